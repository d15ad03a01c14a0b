/*
 * Builds a firm's payroll for the working month out of the previous month's data. The start button
 * leads through the questions in press() to run(), which gets its rows from previous_rows() and
 * gives them one by one to calculate(). That method prepares a callback which carries last month's
 * records over, and hands it to calculate_employee(). run() sets context_, batch_ and adoig_ for
 * calculate(), so calculate() relies on being called from there. mass_update() is a separate path:
 * it changes the reference of a deduction or the amount of a pay item throughout the month.
 */
#include "payroll/auto_calculation.h"

#include <algorithm>
#include <optional>
#include <set>

#include "core/text.h"
#include "engine/firm_month_context.h"
#include "engine/pay_record.h"
#include "engine/periods.h"
#include "forms/values.h"
#include "payroll/carry_over.h"
#include "payroll/employee_calculation.h"
#include "payroll/month_days.h"
#include "payroll/month_store.h"
#include "platform/store/batched_run.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"
#include "setup/month_lock.h"
#include "timedata/absences.h"
#include "timedata/pay_items.h"
#include "timedata/schedule_month.h"

namespace dax::payroll {

namespace store = platform::store;
using forms::Value;
using platform::prompt::Ui;

// One row of the previous month's pay records that the run walks (the work table `WB<xw>`).
struct AutoCalculation::PrevRow {
    std::string azon; // 21 characters: employee key + previous month
    std::string feorsz, khely, berkod1, fogjel1, gyhely, fh, alkmin;
    Decimal besber1, napiora;
    int nap = 0;

    // The employment fields of a pay record or of the employee record.
    void take_employment(const store::Cursor& c) {
        // Called with a ber cursor by previous_rows() and a fotorzs cursor by client_row(), so
        // each field read here must have the same name in both tables.
        berkod1 = c.str("berkod1");
        besber1 = c.num("besber1");
        fogjel1 = c.str("fogjel1");
        gyhely = c.str("gyhely");
        fh = c.str("fh");
        nap = static_cast<int>(c.num("nap").int_part());
        alkmin = c.str("alkmin");
    }
};

namespace {

// "201705" becomes "2017.05"; a text of any other length comes back unchanged.
std::string dotted(std::string_view evho) {
    return evho.size() == 6 ? std::string(evho.substr(0, 4)) + "." + std::string(evho.substr(4))
                            : std::string(evho);
}

// Lets codes be compared as numbers, so "007", " 7" and "7" are the same code. An empty text, or
// one with a sign or letter in it, gives 0.
int code_number(std::string_view s) {
    const std::string t = text::trim(s);
    if (t.empty() || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    return std::stoi(t);
}

// The employee's last occupation-history row (by date), if any.
struct Occupation {
    bool found = false;
    std::string feorsz, khely;
};
// Each row overwrites the one before, so the last one in index order is what remains. When the
// employee has no row, found stays false, and calculate() then keeps the previous month's khely.
Occupation last_occupation(store::Database& db, const std::string& azon) {
    Occupation o;
    store::Cursor t = db.cursor("tfeor");
    t.set_order("azon");
    for (bool on = t.seek(azon); on && !t.eof() && text::starts_with(t.str("azon"), azon);
         t.skip()) {
        o.found = true;
        o.feorsz = t.str("feorsz");
        o.khely = t.str("khely");
    }
    return o;
}

// Spreads the weekly hours over five days: 40 give 8 and 30 give 6. Zero, which is also what
// callers pass when no weekly hours are stored, becomes 8, so that an employee does not end up
// with a day of no hours.
Decimal weekly_to_daily(Decimal hetiido) {
    const Decimal d = hetiido / Decimal(5);
    return d.is_zero() ? Decimal(8) : d;
}

// The first record holds the constants; an empty table gives an empty text.
std::string kkonst_text(store::Database& db, const char* field) {
    store::Cursor k = db.cursor("kkonst");
    k.go_top();
    return k.eof() ? std::string() : k.str(field);
}

} // namespace

// Counts the public holidays of the employed part of the month, both end days included. An entry
// or leaving date inside the month narrows the range; an empty date, or one outside it, changes
// nothing. With entry on the 10th, a holiday on the 1st is not counted and one on the 20th is. The
// leaving date is compared with the start already moved by the entry date, so the range cannot
// turn around.
int fizunn1(Date first, Date last, Date belep, Date kilepdat, std::string_view unnep) {
    if (!belep.empty() && belep > first && belep <= last) first = belep;
    if (!kilepdat.empty() && kilepdat >= first && kilepdat < last) last = kilepdat;
    int n = 0;
    for (Date d = first; d <= last; d = d.add_days(1))
        if (timedata::is_public_holiday(d, unnep)) ++n;
    return n;
}

// Kept trimmed and in upper case because edit() brings the typed text to the same form before
// comparing.
AutoCalculation::AutoCalculation(const forms::AppContext& app, std::string service_code)
    : WorkingForm(app), service_code_(text::upper(text::trim(service_code))) {}

// ---------------------------------------------------------------- layout

forms::Form AutoCalculation::layout() const {
    forms::Page p;
    p.notice("Ha az automatikus számfejtést kívánja elindítani kattintson a ")
        .add(forms::Button::of("b_start"))
        .notice("gombra!")
        .add(forms::Label("felirat", ""))
        .add(forms::TextBox("szuro", "", schema::k_azon_width))
        .add(forms::Box("jelszo", "", forms::BoxKind::Password).w(10).blanked_on_entry())
        .add(forms::Label("h_levonas", "Levonás"))
        .add(forms::ComboBox("levkod", "", 26))
        .add(forms::Label("h_ujhiv", "Új hivatkozás"))
        .add(forms::TextBox("ujhiv", "", 50))
        .add(forms::Label("h_potlek", "Pótlék"))
        .add(forms::ComboBox("berkod", "", 34))
        .add(forms::Label("h_ujosszeg", "Új összeg"))
        .add(forms::NumBox("ujosszeg", "", 8))
        .add(forms::Button::own("ok", "Ok"));
    forms::Form f(k_form, "Automatikus számfejtés");
    f.rights_name = "AUT";
    f.page(p).with_context().with_buttons({forms::Button::of("c_exit")});
    return f;
}

// The panel's labels are worded here and in layout() alike, so a new wording has to go into both.
Value AutoCalculation::value(const std::string& box) const {
    if (box == "felirat") return label_;
    if (box == "h_levonas") return std::string("Levonás");
    if (box == "h_ujhiv") return std::string("Új hivatkozás");
    if (box == "h_potlek") return std::string("Pótlék");
    if (box == "h_ujosszeg") return std::string("Új összeg");
    if (box == "szuro") return szuro_;
    if (box == "jelszo") return jelszo_;
    if (box == "levkod") return levkod_;
    if (box == "ujhiv") return ujhiv_;
    if (box == "berkod") return berkod_;
    if (box == "ujosszeg") return ujosszeg_;
    return std::string();
}

bool AutoCalculation::edit(const std::string& box, const Value& v, Ui&) {
    if (box == "szuro") {
        szuro_ = text::trim_right(forms::text_of(v));
        return true;
    }
    if (box == "jelszo") {
        jelszo_ = forms::text_of(v);
        // An installation without a code keeps the panel covered.
        if (!service_code_.empty() &&
            text::starts_with(text::upper(text::trim(jelszo_)), service_code_))
            panel_open_ = true;
        return true;
    }
    // The boxes below belong to the panel. While it is covered their edits are refused, even if
    // the view sends one.
    if (!panel_open_) return false;
    if (box == "levkod") {
        levkod_ = text::trim(forms::text_of(v));
        return true;
    }
    if (box == "ujhiv") {
        ujhiv_ = text::trim_right(forms::text_of(v));
        return true;
    }
    if (box == "berkod") {
        berkod_ = text::trim(forms::text_of(v));
        return true;
    }
    if (box == "ujosszeg") {
        const auto n = forms::number_of(v);
        // Whole amounts from 0 to 99999999 are taken, as many digits as the box has places;
        // otherwise the old amount stays. Zero is accepted and makes mass_update() leave the pay
        // items alone.
        if (!n || !n->is_integer() || *n < Decimal(0) || *n > Decimal(99'999'999)) return false;
        ujosszeg_ = *n;
        return true;
    }
    return false;
}

forms::BoxState AutoCalculation::state(const std::string& box) const {
    forms::BoxState s;
    // The panel's boxes with their labels and button. A box added to the panel in layout() must be
    // named here too, or it would show before the panel is opened.
    static const char* const panel[] = {"h_levonas", "levkod",   "h_ujhiv",    "ujhiv", "h_potlek",
                                        "berkod",    "ujosszeg", "h_ujosszeg", "ok"};
    if (forms::is_one_of(panel, box)) s.visible = panel_open_;
    return s;
}

std::vector<forms::Choice> AutoCalculation::choices(const std::string& box) const {
    std::vector<forms::Choice> out;
    // The two combo boxes are named like the tables that fill them. The trimmed code is the
    // choice's value, and that is what edit() keeps and mass_update() later reads as a number.
    const char* table = box == "levkod" ? "levkod" : box == "berkod" ? "berkod" : nullptr;
    if (!table) return out;
    store::Cursor c = env().cursor(table);
    c.set_order("kod");
    for (c.go_top(); !c.eof(); c.skip())
        out.push_back(
            {text::trim(c.str("kod")), text::trim(c.str("kod")) + " " + text::trim(c.str("megn"))});
    return out;
}

void AutoCalculation::progress(Ui& ui, const std::string& text, long done, long total) {
    // Kept as well as sent on, because value() shows it in the form's own felirat label. An empty
    // text clears that label at the end of a run.
    label_ = text;
    ui.progress(text, done, total);
}

// ---------------------------------------------------------------- the start button

void AutoCalculation::press(const std::string& button, Ui& ui) {
    if (button == "ok") {
        // state() merely hides the button, so the panel is tested again before anything is
        // changed.
        if (panel_open_) mass_update(ui);
        return;
    }
    if (button != "b_start") {
        WorkingForm::press(button, ui);
        return;
    }
    const std::string maktdd = text::trim(evho());
    const auto ym = engine::YearMonth::parse_evho(maktdd);
    if (!ym) {
        ui.message("HIBA", "Hibás tárgyhónap: " + maktdd);
        return;
    }
    // The step back may cross a year: for 201801 the source month is 201712.
    const std::string meldd = ym->plus(-1).evho();
    if (!ui.ask_yes_default("Számfejtés",
                            "A program a " + dotted(meldd) +
                                ".havi adatokból\n"
                                "a munkaügyi naptár,a törzsbér,standard pótlékok stb \n"
                                "figyelembevételével elkésziti a " +
                                dotted(maktdd) +
                                ". havi bérszámfejtést.\n"
                                "A távollétek,esetenkénti pótlékok,megváltozott egyéb adatok\n"
                                "rögzitéséről gondoskodjon!\n"
                                "Indulhat?"))
        return;
    // This is a warning and no refusal. If the user goes on, calculate() keeps the pay records it
    // finds and does not create second ones beside them.
    if (!engine::firm_month_pay_records(env(), cazon(), maktdd).empty())
        ui.message("FIGYELEM!", dotted(maktdd) + " hónapra már\ntaláltam számfejtett adatot.");
    // The following month is looked at within the same year, so December brings no such warning.
    if (ym->month < 12) {
        const std::string next = ym->plus(1).evho();
        if (!engine::firm_month_pay_records(env(), cazon(), next).empty())
            ui.message("PROBLÉMA!!!!", "HIBA LEHETŐSÉG!\nMár a " + dotted(next) +
                                           ".hónap \nis számfejtve van.\n"
                                           "Gondolja át a feladatot,\n"
                                           "vagy ellenőrizze a dátum megadást,és döntsön!");
    }
    // A second question after the warnings, so the user can still turn back having read them. Up
    // to here nothing has been written.
    if (!ui.ask(dotted(meldd) + "===>" + dotted(maktdd), "Indulhat?")) return;
    run(ui);
}

// The result decides where previous_rows() takes its rows from and which special rules calculate()
// applies. A firm without a ceg row gives an empty text.
std::string AutoCalculation::firm_tax_number() const {
    store::Cursor c = env().cursor("ceg");
    c.set_order("cazon");
    return c.seek_exact(text::trim_right(cazon())) ? text::trim(c.str("adoig")) : std::string();
}

AutoCalculation::PrevRow AutoCalculation::client_row(const std::string& azon,
                                                     const std::string& meldd) {
    // A row made from the employee record, for the client firms that calculate more than the
    // previous month's pay records.
    PrevRow r;
    // The month is attached without padding, so azon must already have its full width; calculate()
    // cuts the key at that width again.
    r.azon = azon + meldd;
    store::Cursor f = env().cursor("fotorzs");
    f.set_order("azon");
    if (f.seek_exact(azon)) r.take_employment(f);
    const Occupation o = last_occupation(env(), azon);
    r.feorsz = o.feorsz;
    r.khely = o.khely;
    Decimal hetiido;
    store::Cursor t = env().cursor("tkieg");
    t.set_order("azon");
    if (t.seek_exact(azon + meldd)) hetiido = t.num("hetiido");
    // Records that are not found leave their fields blank instead of failing. Without a tkieg row
    // the weekly hours are zero, and the daily hours become 8.
    r.napiora = weekly_to_daily(hetiido);
    return r;
}

std::vector<AutoCalculation::PrevRow> AutoCalculation::previous_rows(Ui& ui) {
    const std::string firm = cazon();
    const std::string maktdd = text::trim(evho());
    const std::string meldd = previous_evho(maktdd);
    const std::string adoig = firm_tax_number();
    std::vector<PrevRow> rows;
    // The row source depends on the tax number. This firm gets a row per pay item, so an employee
    // with three items last month appears three times. Other firms get one row per pay record of
    // last month, and the all-staff firm gets its current employees on top of those.
    if (adoig == k_item_source_firm) {
        // `WEJ`: one row per previous-month pay item of the firm.
        store::Cursor p = env().cursor("potlek");
        p.set_order("azon");
        const long total = static_cast<long>(p.count());
        long n = 0;
        for (bool on = p.seek(firm); on && !p.eof() && text::starts_with(p.str("azon"), firm);
             p.skip()) {
            ++n;
            progress(ui, std::to_string(n) + "/" + std::to_string(total), n, total);
            const std::string key = p.str("azon");
            // The walk covers the firm's items of all months, because the month stands at the end
            // of the key; it has to be tested row by row.
            if (key.substr(schema::k_azon_width) != meldd) continue;
            const std::string azon = key.substr(0, schema::k_azon_width);
            store::Cursor f = env().cursor("fotorzs");
            f.set_order("azon");
            if (!f.seek_exact(azon)) continue;
            rows.push_back(client_row(azon, meldd));
        }
    } else {
        store::Cursor b = env().cursor("ber");
        b.set_order("datum");
        const std::string prefix = firm + meldd;
        const long total = static_cast<long>(b.count());
        long n = 0;
        // In this order the index key is just firm and month, so the walk can stop at the first
        // different key.
        for (bool on = b.seek(prefix); on && !b.eof() && b.key() == prefix; b.skip()) {
            if (++n % 50 == 0)
                progress(ui, std::to_string(n) + "/" + std::to_string(total), n, total);
            PrevRow r;
            r.azon = b.str("azon");
            r.feorsz = b.str("feorsz");
            r.khely = b.str("khely");
            r.take_employment(b);
            r.napiora = b.num("napiora");
            rows.push_back(std::move(r));
        }
    }
    if (adoig == k_all_staff_firm) {
        // Every current employee, after the copied rows of the same key.
        const auto ym = *engine::YearMonth::parse_evho(maktdd);
        store::Cursor f = env().cursor("fotorzs");
        f.set_order("azon");
        for (bool on = f.seek(firm); on && !f.eof() && text::starts_with(f.str("azon"), firm);
             f.skip()) {
            const Date belep = f.date("belep"), kilep = f.date("kilepdat");
            // Months are compared, not days: someone who enters on the 20th or leaves on the 3rd
            // of the month is still included.
            if (!belep.empty() && engine::YearMonth::of(belep) > ym) continue;
            if (!kilep.empty() && engine::YearMonth::of(kilep) < ym) continue;
            rows.push_back(client_row(f.str("azon"), meldd));
        }
    }
    // An employee of the all-staff firm can be in the list twice, with equal keys. The stable sort
    // keeps the copied row ahead of the one made from the employee record, so last month's pay
    // data is used first; calculate() skips the second row once the month's pay record exists.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const PrevRow& a, const PrevRow& b) { return a.azon < b.azon; });
    // The filter is a beginning of the key: a full employee key leaves one person, a shorter one a
    // group.
    if (!szuro_.empty())
        std::erase_if(rows, [&](const PrevRow& r) { return !text::starts_with(r.azon, szuro_); });
    return rows;
}

void AutoCalculation::run(Ui& ui) {
    counts_ = {};
    const std::string firm = cazon();
    const std::string maktdd = text::trim(evho());
    const setup::MonthLock lock = setup::month_lock(env(), firm);
    // A locked month is refused as a whole, before rows are collected or questions about
    // deductions come up.
    if (lock.locks(maktdd)) {
        ui.message(setup::k_month_lock_title, lock.message());
        return;
    }
    const auto ym = engine::YearMonth::parse_evho(maktdd);
    if (!ym) {
        ui.message("HIBA", "Hibás tárgyhónap: " + maktdd);
        return;
    }
    const engine::YearMonth month = *ym;
    const std::vector<PrevRow> rows = previous_rows(ui);
    adoig_ = firm_tax_number();
    progress(ui, "", 0, 0);
    total_ = static_cast<long>(rows.size());
    // done_ counts the rows begun and settled_ those in committed batches. calculate() shows
    // settled_, so the display does not run ahead of what is stored.
    done_ = settled_ = 0;
    // The employees are counted as calculated when their batch is committed.
    int calculated = 0;
    try {
        engine::FirmMonthContext context(env(), firm, month);
        context_ = &context;
        store::BatchedRun batch(env());
        // Moves the employees finished since the last commit into the total. If three are still
        // waiting when the store fails, the handler below adds those three to stopped instead.
        batch.on_commit = [&](int) {
            counts_.calculated += calculated;
            calculated = 0;
            settled_ = done_;
        };
        // calculate() needs the batch to store the pending employees before it opens a question.
        batch_ = &batch;
        for (const PrevRow& row : rows)
            batch.unit([&] {
                ++done_;
                if (calculate(row, ui)) ++calculated;
            });
        // Closes the last batch, which may be partly filled. It stays inside the try so that a
        // store failure here is also reported and counted.
        batch.finish();
    } catch (const store::StoreError& e) {
        counts_.stopped += calculated;
        ui.message("HIBA", e.what());
    }
    // Both pointed to objects of the try block, which no longer exist.
    batch_ = nullptr;
    context_ = nullptr;
    progress(ui, "", 0, 0);
}

// ---------------------------------------------------------------- one employee

bool AutoCalculation::calculate(const PrevRow& row, Ui& ui) {
    const std::string firm = cazon();
    const std::string maktdd = text::trim(evho());
    const std::string meldd = previous_evho(maktdd);
    const auto ym = *engine::YearMonth::parse_evho(maktdd);
    const Date first = ym.first_day(), last = ym.last_day();
    const Date prev_last = ym.plus(-1).last_day();
    // The row's key ends with the previous month. Cut to the employee part, it serves as the base
    // for the keys of both months.
    const std::string azon = row.azon.substr(0, schema::k_azon_width);
    const std::string key = azon + maktdd, prev_key = azon + meldd;
    // The firm's tax number, read once per run.
    const std::string& adoig = adoig_;
    const bool item_source = adoig == k_item_source_firm;

    store::Cursor f = env().cursor("fotorzs");
    f.set_order("azon");
    // The rows may come from last month's pay records, so the employee may be gone from fotorzs by
    // now; such a row is counted as skipped.
    if (!text::starts_with(azon, firm) || !f.seek_exact(azon)) {
        ++counts_.skipped;
        return false;
    }
    // Only those who left before the month are left out: a leaver of the month is paid in it.
    const Date kilepdat = f.date("kilepdat"), belep = f.date("belep");
    if (!kilepdat.empty() && kilepdat < first) {
        ++counts_.skipped;
        return false;
    }
    store::Cursor ber = env().cursor("ber");
    ber.set_order("azon");
    // For this firm an existing pay record of the month is left alone and not calculated again.
    if (adoig == k_all_staff_firm && ber.seek_exact(key)) {
        ++counts_.skipped;
        return false;
    }
    progress(ui, text::trim(f.str("dnev")) + " " + text::trim(f.str("dnev1")), settled_, total_);

    // A deduction that reached its total goes through the question of the entry form first,
    // outside the employee's transaction: "Program törölje" keeps it out of the new month.
    std::set<std::int64_t> not_carried;
    // Without a dialog runner no question is put, and finished deductions are carried over like
    // the others.
    if (run_dialog_) {
        forms::RowBuffer prev = forms::RowBuffer::keyed(env(), "levonas", "azon");
        prev.load(prev_key);
        const bool prev_closed = setup::month_lock(env(), firm).locks(meldd);
        for (int i = 0; i < prev.size(); ++i) {
            const Decimal total = prev.num(i, "levosz"), done = prev.num(i, "leverv");
            if (!prev.date(i, "hokozi").empty()) continue;
            // A total of zero sets no limit, so it cannot be reached. With a total of 50000 the
            // question comes at 50000 deducted, not at 49000.
            if (!(total > Decimal(0) && done >= total)) continue;
            std::string kind_name;
            store::Cursor k = env().cursor("levkod");
            k.set_order("kod");
            if (k.seek_exact(text::trim(prev.str(i, "kod")))) kind_name = text::trim(k.str("megn"));
            // The question may keep the user long: the employees before it are stored first.
            if (batch_) batch_->flush();
            PlannedDeductionDialog levplus1(prev, i, text::trim(f.str("tnev")), kind_name,
                                            [&](Ui& u) {
                                                // A locked previous month must not be written, so
                                                // saving reports success without storing anything.
                                                // The answer still counts for the new month through
                                                // skip().
                                                if (prev_closed) return true;
                                                return store_month(env(), {&prev}, u);
                                            });
            run_dialog_(levplus1, ui);
            // Remembered by the levkod number, the same value that the copying of deductions looks
            // up later.
            if (levplus1.skip()) not_carried.insert(prev.num(i, "levkod").int_part());
        }
    }

    EmployeeCalculation calc;
    calc.cazon = firm;
    calc.evho = maktdd;
    calc.azon = azon;
    calc.options.today = today();
    calc.options.ui = &ui;
    calc.options.run_dialog = run_dialog_;
    calc.context = context_;
    calc.options.stored_rows = false;
    // Called within calculate_employee() at the end of this method, so the captured references are
    // still alive. The steps look first at what the new month already has and add what is missing,
    // so a repeated run does not double the rows. A few fields of existing rows are still brought
    // up to date on the way.
    calc.before = [&](store::Database& db) {
        const std::string fogjel_master = text::trim(f.str("fogjel1"));
        const Occupation occ = last_occupation(db, azon);
        const std::string unnep = kkonst_text(db, "unnep");
        // Settings of the employee (the latest by key), for the daily hours and the copy.
        store::Cursor tk = db.cursor("tkieg");
        tk.set_order("azon");
        std::optional<std::int64_t> latest_tkieg;
        for (bool on = tk.seek(azon); on && !tk.eof() && text::starts_with(tk.str("azon"), azon);
             tk.skip())
            latest_tkieg = tk.recno();

        // 11.6 The pay record.
        store::Cursor b = db.cursor("ber");
        b.set_order("azon");
        const bool existed = b.seek_exact(key);
        if (!existed) {
            engine::NewPayRecord r;
            r.azon = azon;
            r.evho = maktdd;
            r.feorsz = row.feorsz;
            // khely follows the latest occupation row when there is one, and gyhely and fh follow
            // the employee record. The wage fields keep what the source row brought.
            r.khely = occ.found ? occ.khely : row.khely;
            r.berkod1 = row.berkod1;
            r.besber1 = row.besber1;
            r.fogjel1 = row.fogjel1;
            r.gyhely = f.str("gyhely");
            r.fh = f.str("fh");
            r.nap = row.nap;
            r.alkmin = row.alkmin;
            // For kind E in the employee record the daily hours, day counts and ledora are not set
            // here.
            if (fogjel_master != "E") {
                Decimal hetiido;
                if (latest_tkieg) {
                    tk.go(*latest_tkieg);
                    hetiido = tk.num("hetiido");
                }
                const timedata::ScheduleMonth& schedule =
                    context_->schedule(text::trim(f.str("tipus")));
                r.napiora = row.napiora;
                r.lednap = timedata::lednape(first, belep, kilepdat, schedule, hetiido, unnep).days;
                r.fizunn = Decimal(fizunn1(first, last, belep, kilepdat, unnep));
                // Daily hours times days, then rounded: 8 hours on 21 days give 168.
                r.ledora = (r.napiora * r.lednap).round();
            }
            engine::create_pay_record(db, r);
            // Puts b on the new record, because the steps below read and write through b whether
            // the record was found or just made.
            b.seek_exact(key);
        }
        // 11.7 A monthly wage outside the insurance kind 23 has no paid holidays.
        if (text::trim(b.str("berkod1")) == "11" && text::trim(b.str("alkmin")) != "23" &&
            !b.num("fizunn").is_zero())
            b.replace("fizunn", Decimal(0));

        // 11.8 Tax items.
        Decimal erend;
        store::Cursor h = db.cursor("havi");
        h.set_order("azon");
        // Last month's ber plus tarsvall, kept for the erend field of a new settings row in 11.9.
        // It stays zero when last month has no such row.
        if (h.seek_exact(prev_key + " ")) erend = h.num("ber") + h.num("tarsvall");
        h.set_order("az15");
        if (!h.seek(key) || h.eof() || h.str("azon") != key) {
            h.append_blank();
            h.replace("azon", key);
        }

        // 11.9 Settings.
        tk.set_order("azon");
        if (!tk.seek_exact(key)) {
            // The values are taken out before append_blank(), because appending moves the cursor
            // away from the row they come from.
            std::map<std::string, Value> values;
            if (latest_tkieg) {
                tk.go(*latest_tkieg);
                for (const auto& fd : tk.def().fields)
                    values[fd.name] = tk.get(fd.name);
            }
            std::string htsadosz;
            store::Cursor tstb = db.cursor("tstb");
            tstb.set_order("azon");
            if (tstb.seek_exact(azon)) htsadosz = tstb.str("htsadosz");
            tk.append_blank();
            for (const auto& [name, v] : values)
                if (name != "azon") tk.replace(name, v);
            tk.replace("azon", key);
            // erend and htsadosz replace the copied values, so what an older settings row held in
            // them does not live on. htsadosz becomes empty when the employee has no tstb row.
            tk.replace("erend", erend);
            tk.replace("htsadosz", htsadosz);
        }

        // A month that was there already may have been counted before its employee's entry or
        // leaving date changed: its days are counted again, unless the clerk typed them.
        if (existed && b.seek_exact(key) && b.num("ber22") != Decimal(1)) {
            DayStepInput in;
            in.today = last;
            in.employee = azon;
            in.month_key = key;
            in.tipus = f.str("tipus");
            in.belep = belep;
            in.kilepdat = kilepdat;
            in.master_berkod1 = f.str("berkod1");
            if (tk.seek_exact(key)) in.hetiido = tk.num("hetiido");
            store::Cursor ceg = db.cursor("ceg");
            ceg.set_order("cazon");
            if (ceg.seek_exact(text::trim_right(firm))) in.atszoroz = ceg.logical("atszoroz");
            in.adoig = adoig;
            in.unnep = unnep;
            in.fogjel1 = b.str("fogjel1");
            in.berkod1 = b.str("berkod1");
            in.alkmin = b.str("alkmin");
            in.napiora = b.num("napiora");
            DayCounters c;
            // The counters start from the stored figures, so one that day_step() does not touch
            // compares equal below and is not written.
            for (const char* name : k_day_counters)
                day_counter(c, name) = b.num(name);
            day_step(db, in, c);
            for (const char* name : k_day_counters)
                if (b.num(name) != day_counter(c, name)) b.replace(name, day_counter(c, name));
        }

        // 11.10 Pay items.
        store::Cursor p = db.cursor("potlek");
        p.set_order("azon");
        // The items are copied when the month has none at all: a single item already entered stops
        // the copy. Deductions are different, as they are compared one by one.
        if (!p.seek(key) || p.eof() || !text::starts_with(p.str("azon"), key)) {
            store::Cursor berkod = db.cursor("berkod");
            berkod.set_order("kod");
            struct Item {
                std::string kod, megn;
                Value ft, ora, nap;
                bool ekho;
            };
            // Collected first and written later, because the same cursor reads the old items and
            // appends the new ones; appending during the walk would lose its place.
            std::vector<Item> carried;
            for (bool on = p.seek(prev_key);
                 on && !p.eof() && text::starts_with(p.str("azon"), prev_key); p.skip()) {
                const int code = code_number(p.str("kod"));
                // The code's parameters as the run read them; none outside the table.
                const setup::MatrixParams* params = context_->params(code);
                if (!params) continue;
                // Codes flagged torol stay behind, except at the firm whose rows are themselves
                // taken from the pay items.
                if (params->flag("torol") && !item_source) continue;
                // The name comes from the code table and not from last month's item, so a renamed
                // code shows its new name. The ft, ora and nap values are carried unchanged.
                carried.push_back(
                    {p.str("kod"),
                     berkod.seek_exact(timedata::pay_item_code(code)) ? berkod.str("megn")
                                                                      : std::string(),
                     p.get("ft"), p.get("ora"), p.get("nap"), params->flag("ekhoplus")});
            }
            for (const Item& it : carried) {
                // eji_bkod: the client firm's EKHO items set the month's EKHO type.
                if (item_source && it.ekho && tk.seek_exact(key)) {
                    // The settings row can be relied on here because step 11.9 ran before. For
                    // nyugtip 8 or 9 the EKHO type becomes 4, otherwise 2.
                    const int nyugtip = static_cast<int>(tk.num("nyugtip").int_part());
                    tk.replace("ekhotip", nyugtip == 8 || nyugtip == 9 ? 4 : 2);
                }
                p.append_blank();
                p.replace("azon", key);
                p.replace("kod", it.kod);
                p.replace("ft", it.ft);
                p.replace("ora", it.ora);
                p.replace("nap", it.nap);
                p.replace("megn", it.megn);
            }
        }

        // 11.11 Deductions whose code and sequence the month lacks. A mid-month advance is
        // not carried: the engine would deduct last month's payment again.
        store::Cursor l = db.cursor("levonas");
        l.set_order("azon");
        // Whole rows are held by field name, so a field added to the table later is carried
        // without a change here. As with the pay items, reading ends before the first append.
        std::vector<std::map<std::string, Value>> copies;
        for (bool on = l.seek(prev_key);
             on && !l.eof() && text::starts_with(l.str("azon"), prev_key); l.skip()) {
            if (!l.date("hokozi").empty()) continue;
            if (not_carried.count(l.num("levkod").int_part())) continue;
            std::map<std::string, Value> v;
            for (const auto& fd : l.def().fields)
                v[fd.name] = l.get(fd.name);
            copies.push_back(std::move(v));
        }
        for (auto& v : copies) {
            // The index key ends with the number set right in three places, so 7 is sought as two
            // blanks and a 7. Without the padding the existing deduction would not be found, and a
            // repeated run would add it again.
            const std::string levkod = text::pad_left(
                std::to_string(forms::number_of(v["levkod"]).value_or(Decimal()).int_part()), 3);
            if (l.seek_exact(key + levkod)) continue;
            l.append_blank();
            for (const auto& [name, val] : v)
                if (name != "azon") l.replace(name, val);
            l.replace("azon", key);
            // These two start at zero in the new month, while leverv, the amount deducted so far,
            // keeps the figure copied from last month.
            l.replace("levhav", Decimal(0));
            l.replace("havhatr", Decimal(0));
        }

        // 11.12 One month-long absence, the first by code of those ending on the previous
        // month's last day, when the month has none.
        store::Cursor t = db.cursor("tavol");
        t.set_order("azon");
        if (!t.seek(key) || t.eof() || !text::starts_with(t.str("azon"), key)) {
            std::optional<std::pair<std::string, std::string>> carried;
            for (bool on = t.seek(prev_key);
                 on && !t.eof() && text::starts_with(t.str("azon"), prev_key); t.skip())
                if (t.date("ig") == prev_last) {
                    carried = std::make_pair(t.str("kod"), t.str("megn"));
                    break;
                }
            if (carried) {
                t.append_blank();
                t.replace("azon", key);
                t.replace("kod", carried->first);
                t.replace("megn", carried->second);
                t.replace("tol", first);
                t.replace("ig", last);
                // Both end days count: the 1st to the 31st is a difference of 30, plus one, so 31
                // days.
                t.replace("nap", Decimal(static_cast<std::int64_t>(last - first) + 1));
            }
        }
        return true;
    };
    const EmployeeOutcome out = calculate_employee(env(), calc, &ui);
    // An employee who could not be calculated is counted here; the false result keeps him out of
    // the count that run() adds up.
    if (!out.calculated) ++counts_.stopped;
    return out.calculated;
}

// ---------------------------------------------------------------- the mass update

void AutoCalculation::mass_update(Ui& ui) {
    const std::string firm = cazon();
    const std::string maktdd = text::trim(evho());
    // Finds the firm's rows of the month that have this code, comparing codes as numbers so that
    // padding does not matter. The month has to be tested on each row because it stands at the end
    // of the key.
    auto rows_of = [&](const char* table, int code) {
        std::vector<std::int64_t> recnos;
        store::Cursor c = env().cursor(table);
        c.set_order("azon");
        for (bool on = c.seek(firm); on && !c.eof() && text::starts_with(c.str("azon"), firm);
             c.skip())
            if (c.str("azon").substr(schema::k_azon_width) == maktdd &&
                code_number(c.str("kod")) == code)
                recnos.push_back(c.recno());
        return recnos;
    };
    // The common course of both changes: count, ask, write in one transaction, report. One list
    // gives the number shown in the question and the rows written, so the user agrees to just
    // those rows. False means that he refused, nothing matched, the month is locked or the store
    // failed.
    auto change = [&](const char* table, const std::string& heading, const std::string& code_line,
                      const std::string& value_line, int code,
                      const std::function<void(store::Cursor&)>& set) {
        const auto recnos = rows_of(table, code);
        if (!ui.ask("INDULHAT?", "FIGYELEM!!!!!!!\nCÉG=" + firm + "\nÉV=" + maktdd.substr(0, 4) +
                                     "   HÓNAP=" + maktdd.substr(4) + "\n" + heading + "\n" +
                                     code_line + "\n" + value_line + "\nEz " +
                                     std::to_string(recnos.size()) +
                                     " tételt érint\nEllenőrizze,és döntsön!"))
            return false;
        if (recnos.empty()) {
            ui.message("KÖZLEMÉNY", "Nem érint egy tételt sem.\nVégrehajtás felfüggesztve.");
            return false;
        }
        try {
            store::Transaction tx(env());
            // Tested inside the transaction and after the question, so a month locked while the
            // question stood open is still refused before the first write.
            setup::guard_month_write(env(), firm, maktdd);
            store::Cursor c = env().cursor(table);
            for (std::int64_t r : recnos) {
                c.go(r);
                set(c);
            }
            tx.commit();
        } catch (const setup::MonthLockedError& e) {
            ui.message(setup::k_month_lock_title, e.what());
            return false;
        } catch (const store::StoreError& e) {
            ui.message("HIBA", e.what());
            return false;
        }
        ui.message("KÖZLEMÉNY", "Rendben van.");
        return true;
    };
    // Each half runs when its own new value is filled in, so one press of Ok can do both. If the
    // reference change is refused or fails, the amount change is not offered.
    if (!text::is_blank(ujhiv_)) {
        const int code = code_number(levkod_);
        if (!change("levonas", "LEVONÁS HIVATKOZÁS MEGVÁLTOZTATÁSA", "Levonás kód=" + levkod_,
                    "Új hivatkozás=" + ujhiv_, code,
                    [&](store::Cursor& c) { c.replace("levhiv", ujhiv_); }))
            return;
    }
    // Zero counts as not filled in, so amounts cannot be set to zero this way.
    if (ujosszeg_ > Decimal(0)) {
        const int code = code_number(berkod_);
        change("potlek", "KIFIZETÉSI JOGCIM ÖSSZEGÉNEK MEGVÁLTOZTATÁSA", "Jogcim kód=" + berkod_,
               "Új összeg=" + ujosszeg_.str(0), code,
               [&](store::Cursor& c) { c.replace("ft", ujosszeg_); });
    }
}

} // namespace dax::payroll
