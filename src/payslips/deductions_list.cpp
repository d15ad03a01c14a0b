/*
 * Builds and prints a list of deductions for one month, either the ticked deduction kinds or the
 * union dues, depending on the page the form shows. The form gathers month, pay day, kinds and
 * range into a DeductionsListRun, and build_deductions_list walks the employees, finds each one's
 * pay record and writes work table rows. A deduction that is split among payees gives one row per
 * payee, otherwise a single row. The table suffix "LL" and the tag `levkod` link the builder to
 * the print call.
 */
#include "payslips/deductions_list.h"

#include "app/workstation.h"
#include "core/text.h"
#include "schema/widths.h"

namespace dax::payslips {

namespace store = platform::store;
using forms::Value;

std::string deductions_list_table(std::string_view workstation) {
    return app::work_table_name(workstation, "LL");
}

long build_deductions_list(store::Database& db, std::string_view workstation,
                           std::string_view cazon, const DeductionsListRun& run,
                           platform::prompt::Ui& ui) {
    using store::C;
    using store::N;
    const std::string name = deductions_list_table(workstation);
    // STR pads the code on the left to three characters, so 5 sorts before 12 although the key is
    // text; employees follow by `nevind` within a code.
    db.create_work_table(
        {name,
         {C("evho", 6),          C("azon", 15),       C("adosz", 11),        C("dnev", 32).cut(),
          C("gyhely", 6),        C("gyhmegn", 20),    C("khely", 7),         C("khmegn", 20),
          C("fogjel1", 1),       C("fogmegn", 20),    N("levkod", 3),        C("megn", 20),
          N("levhav", 10),       C("levked", 40),     C("levcim", 40),       C("levmod", 1),
          C("levbank", 26),      C("levhiv", 50),     C("cegnev", 40).cut(), C("irsz", 4),
          C("varos", 20).cut(),  C("utca", 20).cut(), C("adoig", 11),        C("torzs", 9).cut(),
          C("nevind", 30).cut(), C("tolig", 50)},
         {{"levkod", "STR(levkod,3)+nevind"}}});
    const std::string firm = text::pad_right(cazon, schema::k_cazon_width);
    const FirmLines ceg = firm_lines(db, cazon);
    const std::string tolig = run.range.text();
    HeaderReader headers(db, cazon);
    store::Cursor f = db.cursor("fotorzs");
    // This order sets the sequence in which employees are visited; the printed order comes from
    // the work table's own tag.
    f.set_order(text::trim(run.range.ordx) == "AZON" ? "azon" : "dnev");
    store::Cursor b = db.cursor("ber");
    b.set_order("azon");
    store::Cursor lk = db.cursor("levkod");
    lk.set_order("kod");
    store::Cursor lv = db.cursor("levonas");
    lv.set_order("azon");
    store::Cursor lb = db.cursor("levbont");
    lb.set_order("azon");
    store::Cursor hv = db.cursor("havi");
    hv.set_order("azon");
    store::Cursor w = db.cursor(name);

    // The address is a parameter because the two kinds of list put it together differently.
    auto firm_fields = [&](const std::string& utca) {
        w.replace("cegnev", ceg.cegnev);
        w.replace("irsz", ceg.irsz);
        w.replace("varos", ceg.varos);
        w.replace("utca", utca);
        w.replace("adoig", ceg.adoig);
        w.replace("torzs", ceg.torzs);
        w.replace("tolig", tolig);
        w.replace("evho", run.month_key);
    };
    // `fejup1`: a deduction row with the employee, the places of the pay record and the firm.
    auto deduction_row = [&](const RecordHeader& h, const Decimal& code, const Decimal& amount) {
        // Leaves `w` on the new row, so the caller can go on to fill in the payee fields.
        w.append_blank();
        write_header(w, h);
        w.replace("levkod", code);
        // Reads whatever row `lk` stands on: the caller must have found the deduction kind first
        // and not moved the cursor since.
        w.replace("megn", lk.str("megn"));
        w.replace("levhav", amount);
        firm_fields(ceg.street());
    };

    long rows = 0;
    store::Transaction tx(db);
    for (f.go_top(); !f.eof(); f.skip()) {
        const std::string azon = f.str("azon");
        // Rows of other firms are passed over and do not end the loop, so it works in either order
        // of `fotorzs`.
        if (!text::starts_with(azon, firm)) continue;
        ui.progress(text::trim(f.str("tnev")), 0, 0);
        if (!run.range.passes(f)) continue;
        // An empty month key selects nobody. An employee without a pay record in the month is left
        // out, in the union dues list too.
        if (run.month_key.empty() || !b.seek_exact(azon + run.month_key)) continue;
        if (run.pay_day > 0 && b.num("nap") != Decimal(run.pay_day)) continue;
        const std::string month_azon = b.str("azon");
        // The range, month and pay-day filters above apply to this branch as well, but the ticked
        // kinds do not.
        if (run.union_dues) {
            // `szkup1`: the union dues of the payroll's own tax-item row.
            if (!hv.seek_exact(month_azon) || hv.num("szaksz").is_zero()) continue;
            // No header is read here, so the place fields are not filled; the row gets code 0 and
            // a fixed name in place of a `levkod` entry.
            w.append_blank();
            w.replace("azon", azon);
            w.replace("dnev", person_name(f));
            w.replace("nevind", f.str("nevind"));
            w.replace("levkod", Decimal(0));
            w.replace("megn", std::string("Szakszervezeti tagij"));
            w.replace("levhav", hv.num("szaksz"));
            firm_fields(text::trim(ceg.utca) + " " + ceg.hazsz);
            ++rows;
            continue;
        }
        // `levup1`: the deduction slots of the month.
        const RecordHeader h = headers.read(b);
        // Twelve slots, with code and amount paired by number: `levkod0` with `levert0`, up to
        // `levkod11` with `levert11`.
        for (int slot = 0; slot <= 11; ++slot) {
            const Decimal code = b.num("levkod" + std::to_string(slot));
            // An empty slot is skipped and does not end the loop, as a later one may be filled.
            if (code.is_zero()) continue;
            // Code 7 becomes "  7". The leading k_levkod_width characters are the kind that is
            // ticked and looked up, while all three go into the key for the payee tables.
            const std::string code3 = text::pad_left(code.str(0), 3);
            const std::string kind = text::left(code3, schema::k_levkod_width);
            // Without a kinds grid no deduction is listed. The seek comes last because it also
            // places `lk` for deduction_row; a kind missing from `levkod` is dropped.
            if (!run.kinds || !run.kinds->ticked(kind) || !lk.seek_exact(kind)) continue;
            const std::string key = month_azon + code3;
            Decimal split;
            // A first pass only adds up the split, since the total decides between one row and
            // several. The key is a prefix of employee, month and code, so the loop covers all
            // payees of this deduction.
            for (lb.seek(key); !lb.eof() && lb.key().starts_with(key); lb.skip())
                split += lb.num("teny");
            // Zero means there are no split rows or their amounts add up to nothing; the slot's
            // own amount is then listed.
            if (split.is_zero()) {
                deduction_row(h, code, b.num("levert" + std::to_string(slot)));
                // The payee comes from `levonas`; if it has no matching row, the deduction is
                // still listed with the payee fields unfilled.
                if (lv.seek_exact(key)) {
                    w.replace("levked", lv.str("levked"));
                    w.replace("levcim", lv.str("levcim"));
                    w.replace("levmod", lv.str("levmod"));
                    w.replace("levbank", lv.str("levbank"));
                    w.replace("levhiv", lv.str("levhiv"));
                }
                ++rows;
                continue;
            }
            // The second pass writes a row per payee: a deduction split into 3000 and 2000 gives
            // two rows with those amounts, and the slot's `levert` is not used.
            for (lb.seek(key); !lb.eof() && lb.key().starts_with(key); lb.skip()) {
                if (lb.num("teny").is_zero()) continue;
                deduction_row(h, lb.num("levkod"), lb.num("teny"));
                w.replace("levked", lb.str("knev"));
                w.replace("levcim", lb.str("kcim"));
                w.replace("levmod", std::string("B"));
                w.replace("levbank", lb.str("bank"));
                w.replace("levhiv", lb.str("hivat"));
                ++rows;
            }
        }
    }
    tx.commit();
    ui.progress("", 0, 0);
    return rows;
}

DeductionsListForm::DeductionsListForm(const forms::AppContext& app) : MonthlyListForm(app, true) {}

forms::Form DeductionsListForm::layout() const {
    const forms::Grid kinds = code_grid_layout(k_kinds, "Kiválasztva", 3, 20);
    return forms::Form(k_form, "Levonás lista")
        .with_rights("LEVLIS")
        .page(forms::Page(forms::with_hot_key("Levonás kódok szerint", 'L'))
                  .add(kinds)
                  .add(month_box())
                  .add(pay_day_box())
                  .add(forms::TextBox("kertxt", "", 3))
                  .add(progress_box()))
        .page(forms::Page(forms::with_hot_key("Szakszervezeti tagdij", 't')))
        .page(range_page_layout())
        .with_buttons({forms::Button::of("c_keres"), forms::Button::of("c_sum"),
                       forms::Button::of("c_megs"), forms::Button::of("c_info"),
                       forms::Button::of("exbe"), forms::Button::of("c_exit")})
        .with_context();
}

// The kinds must be loaded before the grid is shown or run asks whether any are ticked.
void DeductionsListForm::begin(platform::prompt::Ui&) {
    kinds_.load(env(), "levkod");
    add_code_grid(k_kinds, kinds_);
}

Value DeductionsListForm::value(const std::string& box) const {
    // The search box reads as blank whatever was typed; its text is used once, in edit, to move
    // the grid.
    if (box == "kertxt") return std::string();
    return MonthlyListForm::value(box);
}

bool DeductionsListForm::edit(const std::string& box, const Value& v, platform::prompt::Ui& ui) {
    if (box == "kertxt") {
        // Cleared before the search, so the box disappears whether or not the code is found.
        searching_ = false;
        const auto* s = std::get_if<std::string>(&v);
        const std::string typed = s ? text::trim(*s) : std::string();
        if (!kinds_.go_to([&](const std::string& k) { return text::trim(k) == typed; }))
            ui.message("HIBA", "Nincs ilyen kód.");
        return true;
    }
    return MonthlyListForm::edit(box, v, ui);
}

forms::BoxState DeductionsListForm::state(const std::string& box) const {
    // The base form's answer comes first and is then overridden for the boxes and buttons this
    // form handles itself.
    forms::BoxState s = MonthlyListForm::state(box);
    if (box == "kertxt") s.visible = searching_;
    if (box == "c_keres" || box == "c_sum" || box == "c_megs") s.visible = page_ == Kinds;
    if (box == "c_info") {
        s.visible = page_ != Range;
        s.enabled = !running_;
    }
    return s;
}

void DeductionsListForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "c_info") {
        // The conditions from state are tested again, so a press that arrives on the range page or
        // during a build has no effect.
        if (page_ != Range && !running_) run(ui);
    } else if (button == "c_sum") {
        if (page_ == Kinds) kinds_.all(true);
    } else if (button == "c_megs") {
        if (page_ == Kinds) kinds_.all(false);
    } else if (button == "c_keres") {
        if (page_ == Kinds) searching_ = true;
    } else if (button == "exbe") {
        spreadsheet(ui, "LL");
    } else {
        MonthlyListForm::press(button, ui);
    }
}

void DeductionsListForm::run(platform::prompt::Ui& ui) {
    const bool dues = page_ == UnionDues;
    // The union dues page needs no ticked kind, and the month is not checked for it here; with an
    // empty month key the builder writes no rows.
    if (!dues) {
        if (!kinds_.any()) {
            ui.message("HIBA", "Nincs kiválasztott levonás.");
            return;
        }
        if (month_.value() == 0) {
            ui.message("HIBA", "Nincs kiválasztott hónap.");
            return;
        }
    }
    running_ = true;
    DeductionsListRun r;
    r.month_key = month_.key();
    r.pay_day = pay_day_;
    r.union_dues = dues;
    // The builder gets a pointer to the form's own grid, not a copy; it uses it only during the
    // call.
    r.kinds = &kinds_;
    r.range = ListRange::of(hvez());
    build_deductions_list(env(), app().workstation, cazon(), r, ui);
    running_ = false;
    // Runs after the build because it prints the table just filled, in the order of the tag
    // `levkod` created with it.
    print(ui, "LL", "levkod", "levlis");
}

} // namespace dax::payslips
