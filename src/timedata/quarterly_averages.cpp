/*
 * Divides each employee's pay in a quarter by its days or hours, and keeps the four quarters and
 * their mean in the table `atlag`. `compute` picks the quarter from today's date and reads this
 * year's pay tables or, in January, the previous year's; the results go to this year's storage
 * either way, which is why the calculation is templated on the cursor type. The form also lets a
 * user change one employee's figures: `modify` or `clear` opens the editing state, then `ok`
 * stores or `cancel` drops what was typed.
 */
#include "timedata/quarterly_averages.h"

#include "app/workstation.h"
#include "core/text.h"
#include "forms/values.h"
#include "platform/report/row_source.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"
#include "timedata/pay_items.h"

namespace dax::timedata {

namespace store = platform::store;
using forms::Value;
using platform::prompt::Ui;

// Only the first month of a quarter qualifies: January 2017 gives the fourth quarter of 2016,
// April 2017 the first of 2017, and May gives nothing.
std::optional<Quarter> quarter_before(int year, int month) {
    switch (month) {
    case 1:
        return Quarter{year - 1, 4};
    case 4:
        return Quarter{year, 1};
    case 7:
        return Quarter{year, 2};
    case 10:
        return Quarter{year, 3};
    default:
        return std::nullopt;
    }
}

std::string quarter_field(int q) {
    return "natlag" + std::to_string(q);
}

namespace {

// Makes the month part of a key: 2017 and 3 give "201703".
std::string ym(int year, int month) {
    return std::to_string(year * 100 + month);
}

// Takes `ft` of the first row alone, even when the item has several in the month, and 0 when it
// has none. The row found is compared with the whole key, so a neighbouring code or month is not
// taken for it.
template <class C> Decimal first_item_value(C& potlek, const std::string& key, int code) {
    potlek.set_order("azon");
    const std::string k = key + pay_item_code(code);
    return potlek.seek(k) && !potlek.eof() &&
                   text::starts_with(potlek.str("azon") + potlek.str("kod"), k)
               ? potlek.num("ft")
               : Decimal(0);
}

// Zeros count as values: 100, 200, 0 and 0 give 75. An empty list gives 0 without dividing.
Decimal mean(const std::vector<Decimal>& v) {
    if (v.empty()) return Decimal(0);
    Decimal s;
    for (Decimal d : v)
        s += d;
    return (s / Decimal(static_cast<long>(v.size()))).round(2);
}

// Entry on 10 July 2016 is 265 days before 1 April 2017 and counts as recent; at 365 days it no
// longer does. A missing entry date counts as not recent.
bool recent_entrant(Date belep, Date reference) {
    return !belep.empty() && reference - belep < 365;
}

int quarter_of(int month) {
    return (month - 1) / 3 + 1;
}

} // namespace

// Two separate flags steer the sums: `oszto` in `berkod` adds an item's quantity to the divisor,
// and `atlag` in `matrix` adds its amount to the dividend. One item may do both or neither. The
// cursors are moved and reordered, so a caller cannot rely on their positions afterwards.
template <class C>
Decimal quarter_average(C& ber, C& potlek, C& matrix, C& berkod, const std::string& azon,
                        Quarter q) {
    ber.set_order("azon");
    berkod.set_order("kod");
    const std::int64_t items = matrix.reccount();
    Decimal amount, divisor;
    for (int m = (q.q - 1) * 3 + 1; m <= q.q * 3; ++m) {
        const std::string key = azon + ym(q.year, m);
        if (!ber.seek_exact(key)) continue; // no record: everything 0
        // These are taken as days, hence the factor 8 wherever the divisor is in hours.
        const Decimal paid = ber.num("fizunn") + ber.num("szabnap") + ber.num("tanszab") +
                             ber.num("etvfiz") + ber.num("t_etvfiz");
        Decimal quantity;
        for (int n = 0; n <= 13; ++n) {
            const Decimal code = ber.num("bkod" + std::to_string(n));
            if (code <= Decimal(0) || !code.is_integer()) continue;
            const int c = static_cast<int>(code.to_int());
            if (berkod.seek_exact(pay_item_code(c)) && berkod.logical("oszto"))
                quantity += first_item_value(potlek, key, c);
            // The code is the record number in `matrix`. One beyond the table adds no amount,
            // though its quantity may already have been counted.
            if (c <= items) {
                matrix.go(c);
                if (!matrix.eof() && matrix.logical("atlag"))
                    amount += ber.num("berft" + std::to_string(n));
            }
        }
        // The divisor is in hours for "31" and "19" and in days otherwise. With a quantity of 16
        // and 1 paid day, `ledora` 160 gives 160 + 16 + 8 = 184 under "19", while `lednap` 20
        // gives 20 + 2 + 1 = 23 under another code.
        const std::string form = text::trim(ber.str("berkod1"));
        if (form == "31")
            divisor += ber.num("telora") + ber.num("alloora") + quantity + paid * Decimal(8);
        else if (form == "19")
            divisor += ber.num("ledora") + quantity + paid * Decimal(8);
        else
            divisor += ber.num("lednap") + quantity / Decimal(8) + paid;
    }
    // An amount of 46000 over 184 gives 250; a zero divisor gives 0.
    return divisor.is_zero() ? Decimal(0) : (amount / divisor).round(2);
}

// The template bodies are in this source file, so each cursor type that callers use has to be
// instantiated here.
template Decimal quarter_average<store::Cursor>(store::Cursor&, store::Cursor&, store::Cursor&,
                                                store::Cursor&, const std::string&, Quarter);
template Decimal quarter_average<store::EarlierCursor>(store::EarlierCursor&, store::EarlierCursor&,
                                                       store::EarlierCursor&, store::EarlierCursor&,
                                                       const std::string&, Quarter);

Decimal four_quarter_mean(const std::array<Decimal, 4>& natlag, Date belep, Date reference,
                          int computed) {
    if (!recent_entrant(belep, reference)) return mean({natlag.begin(), natlag.end()});
    // The quarters that have passed since the entry: from the entry's quarter to the one just
    // computed (the quarter of the working month has not passed yet and its field holds
    // nothing of this employment).
    const int computed_year =
        computed == 4 && reference.month() <= 3 ? reference.year() - 1 : reference.year();
    // Quarters are numbered in one run so that they compare across years. For entry on 10 August
    // 2016 and the fourth quarter computed in January 2017, `last` is 2016 * 4 + 3 = 8067 and
    // `first` is 8066. Modulo 4 these are indexes 3 and 2, so the mean covers the fourth and third
    // quarters.
    const int last = computed_year * 4 + computed - 1;
    const int first = belep.year() * 4 + quarter_of(belep.month()) - 1;
    if (first > last) return Decimal(0);
    std::vector<Decimal> v;
    // The second limit stops after four steps, so no field is used twice.
    for (int i = last; i >= first && i > last - 4; --i)
        v.push_back(natlag[static_cast<std::size_t>(i % 4)]);
    return mean(v);
}

// A recent entrant gets no mean here but the value of the quarter before the reference date's: a
// January date gives 3 % 4 + 1 = 4, an April date 4 % 4 + 1 = 1.
Decimal edited_mean(const std::array<Decimal, 4>& natlag, Date belep, Date reference) {
    if (!recent_entrant(belep, reference)) return mean({natlag.begin(), natlag.end()});
    const int before = (quarter_of(reference.month()) + 2) % 4 + 1;
    return natlag[static_cast<std::size_t>(before - 1)];
}

// Writes go to `db`, while the pay cursors may belong to another year's storage. Each employee has
// a separate transaction, so results already committed stay if a later one fails. Returns how many
// employees were stored.
template <class C>
int compute_quarter(store::Database& db, C& ber, C& potlek, C& matrix, C& berkod,
                    const std::vector<QuarterEmployee>& employees, Quarter q, Date reference,
                    Ui& ui) {
    int stored = 0;
    long done = 0;
    const std::string field = quarter_field(q.q);
    for (const QuarterEmployee& e : employees) {
        ui.progress(text::trim(e.name), ++done, static_cast<long>(employees.size()));
        const Decimal avg = quarter_average(ber, potlek, matrix, berkod, e.azon, q);
        store::Transaction tx(db);
        store::Cursor a = db.cursor("atlag");
        if (!seek_averages_row(a, e.azon)) {
            // With no averages row and no positive result nothing is written, so no empty row
            // appears.
            if (avg <= Decimal(0)) continue;
            // A new row knows only this quarter, so its value also stands as the overall mean,
            // undivided.
            a.append({{"azon", e.azon}, {field, avg}, {"negyatl", avg}});
        } else {
            // The quarter is stored before the four are read back, so the mean includes it. An
            // average of 0 is stored too and replaces an older value.
            a.replace(field, avg);
            std::array<Decimal, 4> n{};
            for (int i = 1; i <= 4; ++i)
                n[static_cast<std::size_t>(i - 1)] = a.num(quarter_field(i));
            a.replace("negyatl", four_quarter_mean(n, e.belep, reference, q.q));
        }
        tx.commit();
        ++stored;
    }
    ui.progress("", 0, 0);
    return stored;
}

template int compute_quarter<store::Cursor>(store::Database&, store::Cursor&, store::Cursor&,
                                            store::Cursor&, store::Cursor&,
                                            const std::vector<QuarterEmployee>&, Quarter, Date,
                                            Ui&);
template int compute_quarter<store::EarlierCursor>(store::Database&, store::EarlierCursor&,
                                                   store::EarlierCursor&, store::EarlierCursor&,
                                                   store::EarlierCursor&,
                                                   const std::vector<QuarterEmployee>&, Quarter,
                                                   Date, Ui&);

// ---------------------------------------------------------------- the form

namespace {
// Disabled during editing, because the typed figures belong to the employee who was current when
// it began.
const char* const k_browse[] = {"dolgozok", "c_elso",  "c_elozo", "c_kovetk", "c_utolso",
                                "c_keres",  "b_start", "c_info",  "c_modos",  "c_torol"};
}

QuarterlyAveragesForm::QuarterlyAveragesForm(const forms::AppContext& app)
    : EmployeeGridForm(app) {}
QuarterlyAveragesForm::~QuarterlyAveragesForm() = default;

std::string QuarterlyAveragesForm::list_table() const {
    return app::work_table_name(app().workstation, "ATL");
}

// The boxes `natlag1` to `natlag4` bear the names that `quarter_field` builds; `value` and `edit`
// find them that way.
forms::Form QuarterlyAveragesForm::layout() const {
    forms::Page p("");
    p.add(forms::Grid{"dolgozok", {{"tnev", "Dolgozó neve", 35}, {"azon", "Azonositó", 15}}})
        .add(forms::DateBox("belep", "Belépés dátuma:").readonly())
        .add(forms::DateBox("kilepdat", "Kilépés dátuma:").readonly())
        .add(
            forms::NumBox("besber1", "Munkaszerződés szerinti (személyi) alapbére:", 12).readonly())
        .group("Az Mt 152 §-ra szerinti átlagbér a személyi alapbér nélkül")
        .add(forms::NumBox("natlag1", "1. negyedév", 10, 2))
        .add(forms::NumBox("natlag2", "2. negyedév", 10, 2))
        .add(forms::NumBox("natlag3", "3. negyedév", 10, 2))
        .add(forms::NumBox("natlag4", "4. negyedév", 10, 2))
        .add(forms::NumBox("negyatl", "Négy negyedéves", 10, 2))
        .add(forms::Label("folyamat", ""));
    forms::Button start = forms::Button::of("b_start");
    start.tooltip = "Átlag számitás inditása";
    return forms::Form(k_form, "Dolgozók bérátlagai")
        .page(std::move(p))
        .with_context()
        .with_navigation()
        .with_buttons({start, forms::Button::of("c_modos"), forms::Button::of("c_torol"),
                       forms::Button::of("c_ok"), forms::Button::of("c_megs"),
                       forms::Button::of("c_info"), forms::Button::of("exbe"),
                       forms::Button::of("c_exit")});
}

// The computed and the hand-edited mean both measure the entry date against this date.
Date QuarterlyAveragesForm::reference() const {
    return homin(today());
}

bool QuarterlyAveragesForm::start(Ui&) {
    hvez().replace("tol", std::string());
    hvez().replace("ig", std::string());
    hvez().replace("ordx", std::string());
    load_people();
    read_row();
    return true;
}

void QuarterlyAveragesForm::read_row() {
    // Cleared first, so that an employee without an averages row shows zeros and not the last
    // employee's figures.
    natlag_ = {};
    negyatl_ = Decimal(0);
    if (current_ < 0) return;
    store::Cursor a = env().cursor("atlag");
    if (!seek_averages_row(a, people_[static_cast<std::size_t>(current_)].azon)) return;
    for (int i = 1; i <= 4; ++i)
        natlag_[static_cast<std::size_t>(i - 1)] = a.num(quarter_field(i));
    negyatl_ = a.num("negyatl");
}

Value QuarterlyAveragesForm::value(const std::string& box) const {
    const FirmEmployee* e = current_ >= 0 ? &people_[static_cast<std::size_t>(current_)] : nullptr;
    if (box == "belep") return e ? e->belep : Date();
    if (box == "kilepdat") return e ? e->kilepdat : Date();
    if (box == "besber1") return e ? e->besber1 : Decimal(0);
    if (box == "negyatl") return negyatl_;
    if (box == "folyamat") return progress_;
    for (int i = 1; i <= 4; ++i)
        if (box == quarter_field(i)) return natlag_[static_cast<std::size_t>(i - 1)];
    return std::string();
}

bool QuarterlyAveragesForm::edit(const std::string& box, const Value& v, Ui&) {
    if (!editing_) return false;
    const Decimal n = forms::number_of(v).value_or(Decimal(0));
    if (box == "negyatl") {
        // A mean typed by hand holds only until a quarter is changed, which works it out again.
        negyatl_ = n;
        return true;
    }
    for (int i = 1; i <= 4; ++i)
        if (box == quarter_field(i)) {
            natlag_[static_cast<std::size_t>(i - 1)] = n;
            // The index is valid because `modify` and `clear` begin editing only with a current
            // employee.
            const FirmEmployee& e = people_[static_cast<std::size_t>(current_)];
            negyatl_ = edited_mean(natlag_, e.belep, reference());
            return true;
        }
    return false;
}

forms::BoxState QuarterlyAveragesForm::state(const std::string& box) const {
    forms::BoxState s;
    if (box == "exbe") s.visible = listed_;
    if (box == "natlag1" || box == "natlag2" || box == "natlag3" || box == "natlag4" ||
        box == "negyatl")
        s.read_only = !editing_;
    if (editing_ && forms::is_one_of(k_browse, box)) s.enabled = false;
    if ((box == "c_ok" || box == "c_megs") && !editing_) s.enabled = false;
    return s;
}

void QuarterlyAveragesForm::press(const std::string& button, Ui& ui) {
    if (navigate(button, ui)) return;
    if (button == "b_start") return compute(ui);
    if (button == "c_modos") return modify();
    if (button == "c_torol") return clear();
    if (button == "c_ok") return ok(ui);
    if (button == "c_megs") return cancel();
    if (button == "c_info") return inform(ui);
    if (button == "exbe") return copy_to_sheet(list_table(), ui);
    ListForm::press(button, ui);
}

void QuarterlyAveragesForm::compute(Ui& ui) {
    const Date d = today();
    const auto q = quarter_before(d.year(), d.month());
    if (!q) {
        ui.message("HIBA", d.str() + "\nA beállitott dátum nem alkalmas átlag számitásra.");
        return;
    }
    if (!ui.ask("INDUL", "A " + std::to_string(q->year) + "." + std::to_string(q->q) +
                             ". negyedévi számitás következik.\nRendben van?"))
        return;
    const std::string firm = text::pad_right(cazon(), schema::k_cazon_width);
    // An earlier list holds averages from before this run, so its copy button `exbe` is hidden
    // again.
    listed_ = false;
    if (q->year < d.year()) {
        // A year once opened is kept for later runs. Otherwise the one found from the data
        // directory is tried, and the user is asked for a folder only if it has no `ber` table; a
        // cancelled or unsuitable choice leaves `previous_` empty.
        if (!previous_ || !previous_->has_table("ber")) {
            store::EarlierYear sibling(env().catalogue(), app().data_dir, q->year);
            if (sibling.has_table("ber")) {
                previous_ = std::move(sibling);
            } else {
                previous_.reset();
                if (const auto dir = ui.choose_folder("ELŐZŐ ÉVI ADATOK?")) {
                    store::EarlierYear chosen(env().catalogue(), store::EarlierYear::Folder{*dir},
                                              q->year);
                    if (chosen.has_table("ber")) previous_ = std::move(chosen);
                }
            }
        }
        if (!previous_) {
            ui.message("HIBA", "Nem találtam előző évi adatokat.");
            return;
        }
        // The people come from the previous year's `fotorzs`, so who is computed depends on that
        // year's records and not on the list shown.
        std::vector<QuarterEmployee> people;
        store::EarlierCursor f = previous_->cursor("fotorzs");
        f.set_order("dnev");
        for (f.go_top(); !f.eof(); f.skip())
            if (text::starts_with(f.str("azon"), firm))
                people.push_back({f.str("azon"), f.str("tnev"), f.date("belep")});
        store::EarlierCursor ber = previous_->cursor("ber"), pot = previous_->cursor("potlek"),
                             mx = previous_->cursor("matrix"), bk = previous_->cursor("berkod");
        compute_quarter(env(), ber, pot, mx, bk, people, *q, reference(), ui);
    } else {
        std::vector<QuarterEmployee> people;
        for (const FirmEmployee& e : people_)
            people.push_back({e.azon, e.tnev, e.belep});
        store::Cursor ber = env().cursor("ber"), pot = env().cursor("potlek"),
                      mx = env().cursor("matrix"), bk = env().cursor("berkod");
        compute_quarter(env(), ber, pot, mx, bk, people, *q, reference(), ui);
    }
    progress_.clear();
    read_row();
}

void QuarterlyAveragesForm::modify() {
    if (current_ < 0) return;
    editing_ = true;
}

// Empties the boxes only; the zeros reach storage with `ok`, and `cancel` brings the stored
// figures back.
void QuarterlyAveragesForm::clear() {
    if (current_ < 0) return;
    editing_ = true;
    natlag_ = {};
    negyatl_ = Decimal(0);
}

void QuarterlyAveragesForm::ok(Ui& ui) {
    if (!editing_) return;
    try {
        store::Transaction tx(env());
        store::Cursor a = env().cursor("atlag");
        const std::string& azon = people_[static_cast<std::size_t>(current_)].azon;
        // A missing row is appended with its key alone and filled by the lines below, in the same
        // transaction.
        if (!seek_averages_row(a, azon)) a.append({{"azon", azon}});
        for (int i = 1; i <= 4; ++i)
            a.replace(quarter_field(i), natlag_[static_cast<std::size_t>(i - 1)]);
        a.replace("negyatl", negyatl_);
        tx.commit();
    } catch (const store::StoreError& e) {
        // On failure editing stays on and the typed figures are kept, so `ok` can be pressed
        // again.
        ui.message("HIBA", e.what());
        return;
    }
    editing_ = false;
    read_row();
}

void QuarterlyAveragesForm::cancel() {
    editing_ = false;
    read_row();
}

void QuarterlyAveragesForm::inform(Ui& ui) {
    // If `list_averages` returns false, a list made before stays available to `exbe`.
    listed_ = list_averages({"natlag1", "natlag2", "natlag3", "natlag4", "negyatl"},
                            {store::N("natlag1", 10, 2), store::N("natlag2", 10, 2),
                             store::N("natlag3", 10, 2), store::N("natlag4", 10, 2),
                             store::N("negyatl", 10, 2)},
                            list_table(), "atlsz", ui) ||
              listed_;
}

} // namespace dax::timedata
