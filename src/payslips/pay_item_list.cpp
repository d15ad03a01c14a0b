/*
 * Lists who was paid which pay items in a month: one row per ticked item or wage kind of each pay
 * record, written to the workstation's "BL" work table and printed in one of three orders. The
 * form gathers the choices from two tick lists, the pay-day box and the employee range, and run()
 * hands them to build_pay_item_list before it prints the table. The codes in wage_kinds() serve
 * both as the rows of the second tick list and as the test during the build. The tags of the table
 * definition are the ones run() names when it prints.
 */
#include "payslips/pay_item_list.h"

#include <cctype>

#include "app/workstation.h"
#include "core/text.h"
#include "schema/widths.h"

namespace dax::payslips {

namespace store = platform::store;
using forms::Value;

// Each kind names one or two amount fields of the pay record; a null second field means that the
// first stands alone. Codes starting with "E" are given here and not looked up in `berkod`.
const std::array<WageKind, 7>& wage_kinds() {
    static const std::array<WageKind, 7> kinds = {{
        {"E01", "Időbér", "berido", nullptr},
        {"E02", "Betegszab.bére", "bszber", nullptr},
        {"E03", "Szabadság bére", "berszab", "bertan"},
        {"E04", "Fizetett ünnep", "berfizun", nullptr},
        {"E05", "Törvényes távollét", "bertvtav", nullptr},
        {"E06", "Darabbér", "berdb", nullptr},
        {"E07", "EUR-ban levont jár.", "eujar", nullptr},
    }};
    return kinds;
}

std::string pay_item_list_table(std::string_view workstation) {
    return app::work_table_name(workstation, "BL");
}

namespace {

store::TableDef bl_def(const std::string& name) {
    using store::C;
    using store::N;
    // The three tags match the three outputs of the form: by code, by place and by employee. The
    // first two add the name, so the rows within a code or place come in name order.
    return {name,
            {C("evho", 6),          C("azon", 15),         C("adosz", 11),      C("dnev", 32).cut(),
             C("cegnev", 40).cut(), N("nap", 2),           C("gyhely", 6),      C("gyhmegn", 20),
             C("khely", 7),         C("khmegn", 20),       C("fogjel1", 1),     C("fogmegn", 20),
             C("kod", 3),           C("megn", 20),         N("ft", 10),         C("potbol", 10),
             C("irsz", 4),          C("varos", 20).cut(),  C("utca", 20).cut(), C("adoig", 11),
             C("torzs", 10).cut(),  C("nevind", 30).cut(), C("abc", 20),        C("prg", 1)},
            {{"kod", "kod+nevind"}, {"gyhely", "gyhely+nevind"}, {"abc", "abc"}}};
}

// The typed text read as a number (leading blanks and sign, then digits).
long typed_number(const std::string& typed) {
    const std::string t = text::trim(typed);
    std::size_t i = 0;
    bool minus = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) minus = t[i++] == '-';
    long n = 0;
    // Reading stops at the first character that is no digit, so "12a" gives 12 and "abc" gives 0.
    // The limit on n ends it after six significant digits ("1234567" gives 123456), so a long
    // entry cannot overflow.
    for (; i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])) && n < 100000; ++i)
        n = n * 10 + (t[i] - '0');
    return minus ? -n : n;
}

} // namespace

long build_pay_item_list(store::Database& db, std::string_view workstation, std::string_view cazon,
                         const PayItemListRun& run, platform::prompt::Ui& ui) {
    const std::string name = pay_item_list_table(workstation);
    // The table has to exist before the cursor `w` is opened on it below.
    db.create_work_table(bl_def(name));
    const FirmLines firm = firm_lines(db, cazon);
    HeaderReader headers(db, cazon);
    store::Cursor b = db.cursor("ber");
    store::Cursor bk = db.cursor("berkod");
    bk.set_order("kod");
    store::Cursor p = db.cursor("potlek");
    p.set_order("azon");
    store::Cursor w = db.cursor(name);
    // Only the two ends count here, not the stored order. With both ends blank the test is skipped
    // altogether; passes() would otherwise turn everyone away when only `ordx` is filled.
    const bool range_set = !text::is_blank(run.range.tol) || !text::is_blank(run.range.ig);

    // Starts a row with all that is common to both kinds of row; the caller then adds code, name
    // and amount. It must be called only when the row is certain to be kept, since nothing removes
    // it again.
    auto append = [&](const RecordHeader& h) {
        w.append_blank();
        w.replace("evho", run.month_key);
        write_header(w, h);
        // Five characters of the name and the 15 of the employee key fill the 20 of `abc`: the
        // rows sort by the start of the name, and the key keeps people with the same start apart.
        w.replace("abc", text::left(h.nevind, 5) + h.azon);
        w.replace("cegnev", firm.cegnev);
        w.replace("nap", Decimal(run.pay_day));
        w.replace("irsz", firm.irsz);
        w.replace("varos", firm.varos);
        // `utca` takes the whole street line, joined from three fields of the firm.
        w.replace("utca", firm.street());
        w.replace("adoig", firm.adoig);
        w.replace("torzs", firm.torzs);
        w.replace("prg", std::string("B"));
    };

    long rows = 0;
    const std::vector<std::int64_t> records = month_pay_records(db, cazon, run.month_key);
    store::Transaction tx(db);
    long done = 0;
    for (std::int64_t rec : records) {
        b.go(rec);
        const std::string azon21 = b.str("azon");
        // Counted before the filters, so the progress reaches the full number even when records
        // are skipped.
        ui.progress(text::trim_right(azon21), ++done, static_cast<long>(records.size()));
        // A pay day of 0 lets the records of every day through.
        if (run.pay_day != 0 && b.num("nap") != Decimal(run.pay_day)) continue;
        // Has to come before the range test, which looks at the employee this read has positioned.
        const RecordHeader h = headers.read(b);
        if (range_set && !run.range.passes(headers.employee())) continue;
        // A pay record holds 14 item slots, `bkod0` to `bkod13`, each with its amount in `berft`
        // of the same number. Slots are not merged: the same code in two slots gives two rows.
        for (int slot = 0; slot <= 13; ++slot) {
            const Decimal code = b.num("bkod" + std::to_string(slot));
            if (code.is_zero()) continue;
            // The number is padded on the left to the code width, because the ticks and the `kod`
            // order of `berkod` are matched by the whole stored text.
            const std::string kod = text::pad_left(code.str(0), schema::k_berkod_width);
            if (!run.items || !run.items->ticked(kod)) continue;
            // A code that `berkod` does not know gives no row. An item with a zero amount still
            // does, unlike the wage kinds below.
            if (!bk.seek_exact(kod)) continue;
            append(h);
            w.replace("kod", kod);
            w.replace("ft", b.num("berft" + std::to_string(slot)));
            w.replace("megn", text::trim_right(bk.str("megn")));
            const std::string unit = text::trim(bk.str("me"));
            // The supplement is noted only when the code has a unit and `potlek` has a non-zero
            // value for this record and code: the unit "x" with 12.4 gives "x=12". Otherwise the
            // field stays blank.
            if (!unit.empty() && p.seek(azon21 + kod) && !p.num("ft").is_zero())
                w.replace("potbol", unit + "=" + p.num("ft").round(0).str(0));
            ++rows;
        }
        for (const WageKind& k : wage_kinds()) {
            if (!run.kinds || !run.kinds->ticked(k.kod)) continue;
            Decimal amount = b.num(k.first);
            // Two fields make one row: for E03, 40,000 in `berszab` and 2,500 in `bertan` are
            // listed as 42,500. The zero test follows the sum, so parts that cancel out give no
            // row.
            if (k.second) amount += b.num(k.second);
            if (amount.is_zero()) continue;
            append(h);
            w.replace("kod", std::string(k.kod));
            w.replace("megn", std::string(k.megn));
            w.replace("ft", amount);
            ++rows;
        }
    }
    tx.commit();
    // Clears the progress display after the last record.
    ui.progress("", 0, 0);
    return rows;
}

PayItemListForm::PayItemListForm(const forms::AppContext& app) : MonthlyListForm(app, true) {}

// The order of the pages has to agree with the values Items, Kinds and Range that press() compares
// with page_, and the button names with those it tests.
forms::Form PayItemListForm::layout() const {
    const forms::Grid items = code_grid_layout(k_items, "Választás", 4, 30);
    const forms::Grid kinds = code_grid_layout(k_kinds, "Választás", 4, 20);
    return forms::Form(k_form, "Kifizetési jogcimek listája")
        .with_rights("BERLIS")
        .page(forms::Page("Pótlékok")
                  .add(items)
                  .add(month_box())
                  .add(pay_day_box())
                  .add(forms::TextBox("kertxt", "", 5))
                  .add(forms::ComboBox("kimenet", "", 20))
                  .add(progress_box()))
        .page(forms::Page("Egyéb bérek").add(kinds))
        .page(range_page_layout())
        .with_buttons({forms::Button::of("c_info"), forms::Button::of("c_sum"),
                       forms::Button::of("c_keres"), forms::Button::of("c_megs"),
                       forms::Button::of("exbe"), forms::Button::of("c_exit")})
        .with_context();
}

void PayItemListForm::begin(platform::prompt::Ui&) {
    // No firm is given, so the codes of the whole table are offered, none of them ticked.
    items_.load(env(), "berkod");
    std::vector<CodeTicks::Row> rows;
    for (const WageKind& k : wage_kinds())
        rows.push_back({k.kod, k.megn, false});
    kinds_.assign(std::move(rows));
    // The frame keeps pointers to these two members, which is why they are filled in place and not
    // replaced.
    add_code_grid(k_items, items_);
    add_code_grid(k_kinds, kinds_);
}

Value PayItemListForm::value(const std::string& box) const {
    if (box == "kimenet") return std::to_string(output_);
    if (box == "kertxt") return std::string();
    return MonthlyListForm::value(box);
}

bool PayItemListForm::edit(const std::string& box, const Value& v, platform::prompt::Ui& ui) {
    if (box == "kimenet") {
        const auto* s = std::get_if<std::string>(&v);
        // Other values are ignored and the old choice stays. This keeps output_ within 0 to 2, as
        // run() uses it to index its arrays.
        if (s && (*s == "0" || *s == "1" || *s == "2")) output_ = std::stoi(*s);
        return true;
    }
    if (box == "kertxt") {
        const auto* s = std::get_if<std::string>(&v);
        search(s ? *s : std::string(), ui);
        return true;
    }
    return MonthlyListForm::edit(box, v, ui);
}

std::vector<forms::Choice> PayItemListForm::choices(const std::string& box) const {
    if (box == "kimenet")
        return {{"0", "Jogcim sorrendben"}, {"1", "Gyüjtőhely szerint"}, {"2", "Dolgozó ABC"}};
    return MonthlyListForm::choices(box);
}

forms::BoxState PayItemListForm::state(const std::string& box) const {
    forms::BoxState s = MonthlyListForm::state(box);
    if (box == "kertxt") s.visible = searching_;
    // Greyed out while a run is under way, so the list cannot be started again from within it.
    if (box == "c_info") s.enabled = !running_;
    return s;
}

void PayItemListForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "c_info") {
        run(ui);
    } else if (button == "c_sum") {
        if (page_ == Items)
            items_.all(true);
        else
            kinds_.all(true);
    } else if (button == "c_megs") {
        // The button acts on the page in view: it takes all ticks off the list there, or blanks
        // the employee range on the range page.
        if (page_ == Items)
            items_.all(false);
        else if (page_ == Kinds)
            kinds_.all(false);
        else
            range_clear();
    } else if (button == "c_keres") {
        // On the item page this only shows the box "kertxt"; the search itself runs when edit()
        // receives the typed text. On the page of wage kinds the button does nothing.
        if (page_ == Items)
            searching_ = true;
        else if (page_ == Range)
            range_find(ui);
    } else if (button == "exbe") {
        spreadsheet(ui, "BL");
    } else {
        MonthlyListForm::press(button, ui);
    }
}

void PayItemListForm::search(const std::string& typed, platform::prompt::Ui& ui) {
    // The box disappears after each attempt, whether or not the code was found.
    searching_ = false;
    const std::string kod =
        text::pad_left(std::to_string(typed_number(typed)), schema::k_berkod_width);
    if (!items_.go_to([&](const std::string& k) { return k == kod; }))
        ui.message("HIBA", "Nincs ilyen kód.");
}

void PayItemListForm::run(platform::prompt::Ui& ui) {
    // Both checks come before the build, so a refused run leaves an earlier work table as it was.
    if (!items_.any() && !kinds_.any()) {
        ui.message("HIBA", "Nincs kiválasztott jogcim.");
        return;
    }
    if (month_.value() == 0) {
        ui.message("HIBA", "Nincs kiválasztott hónap.");
        return;
    }
    running_ = true;
    PayItemListRun r;
    r.month_key = month_.key();
    r.pay_day = pay_day_;
    // Pointers to the form's own lists, used only during the call below.
    r.items = &items_;
    r.kinds = &kinds_;
    // Read from the context row at each run, so the range as stored at that moment applies.
    r.range = ListRange::of(hvez());
    build_pay_item_list(env(), app().workstation, cazon(), r, ui);
    running_ = false;
    static const char* const reports[] = {"berlis", "berlis1", "berlis2"};
    static const char* const tags[] = {"kod", "gyhely", "abc"};
    // The two arrays run in step with choices(): output 1 prints "berlis1" in the order of the tag
    // `gyhely`. A new output needs an entry in both, a tag in bl_def and a value that edit()
    // accepts.
    print(ui, "BL", tags[output_], reports[output_]);
}

} // namespace dax::payslips
