/*
 * Runs one employee's month from checks to warnings and afterwards updates the holiday account.
 * The checks work on records built from the form's buffers; the storing steps are handed to the
 * engine call as hooks before and after it; the later warnings work on records read back from the
 * database. The buffers count as stored only once the calculation has succeeded.
 */
#include "payroll/calculation_run.h"

#include "core/text.h"
#include "engine/periods.h"
#include "payroll/employee_calculation.h"
#include "payroll/master_write_back.h"
#include "payroll/mid_month_payment.h"
#include "payroll/month_checks.h"
#include "payroll/month_store.h"
#include "platform/store/cursor.h"
#include "platform/store/earlier_year.h"
#include "schema/catalogue.h"
#include "schema/widths.h"
#include "timedata/holiday_account.h"

namespace dax::payroll {

namespace store = platform::store;
using platform::prompt::Ui;

std::string start_card_lines(store::Database& db, std::string_view azon, std::string_view evho,
                             Date today) {
    const std::string emp = text::pad_right(azon, schema::k_azon_width);
    store::Cursor t = db.cursor("tkieg");
    t.set_order("azon");
    // Without the month's `tkieg` row, or with `minjaral` unset there, no message is due at all.
    if (!t.seek_exact(emp + text::trim(evho)) || !t.logical("minjaral")) return {};
    std::string lines;
    store::Cursor s = db.cursor("tstb");
    s.set_order("azon");
    const bool has_tstb = s.seek_exact(emp);
    if (has_tstb)
        for (const auto& [from, to] :
             {std::pair{"sktol", "skig"}, std::pair{"sptol", "spig"}, std::pair{"sxtol", "sxig"}}) {
            const Date a = s.date(from), b = s.date(to);
            // A pair with just one date filled still gives a line.
            if (a.empty() && b.empty()) continue;
            lines += "START KÁRTYA=" + a.str() + "-" + b.str() + "\n";
        }
    store::Cursor f = db.cursor("fotorzs");
    f.set_order("azon");
    // `has_tstb` is tested first because `s` stands on the employee's row only after a successful
    // seek.
    if (has_tstb && s.logical("allker") && f.seek_exact(emp)) {
        const Date belep = f.date("belep");
        if (!belep.empty() && belep >= Date(2013, 1, 1) && engine::evszam1(belep, today) <= 3)
            lines += "TART.ÁLLÁSKERESŐNEK JELÖLT\n";
    }
    // The closing sentence is added only to a reason found above, never shown alone.
    if (lines.empty()) return {};
    return lines + "Minimum járulék fizetésre nem kell kijelölni!!";
}

// `ber`, `havi` and `tkieg` are dereferenced at once, so the caller must have set all three.
bool run_calculation(store::Database& db, const CalculationRun& run, Ui& ui) {
    const MonthRecords m =
        held_month(db, run.cazon, run.azon, run.evho, run.today, *run.ber, *run.havi, *run.tkieg);
    // The checks that stop the run, then the warnings, which read earlier results.
    if (sub1(db, m, ui)) return false;
    // The sense turns here: `sub1` stops the run with true, the next two checks with false.
    if (!h_hetiid(m, ui)) return false;
    if (!mrende1(db, m, ui)) return false;
    figyel1(m, ui);
    tavell(db, m, ui);
    ehoell(db, m, ui);
    mszell1(m, ui);
    proell1(m, ui);
    h1kedv(m, ui);

    MidMonthPayment pay;
    pay.azon = run.azon;
    pay.evho = run.evho;
    {
        store::Cursor k = db.cursor("kkonst");
        k.go_top();
        // An empty `kkonst` leaves `hokozi` at its default.
        if (!k.eof()) pay.hokozi = k.str("hokozi");
        pay.bank = m.fotorzs.str("bank");
        pay.besber1 = m.fotorzs.num("besber1");
    }
    EmployeeCalculation calc;
    calc.cazon = run.cazon;
    calc.evho = text::trim(run.evho);
    calc.azon = run.azon;
    calc.options.today = run.today;
    calc.options.ui = &ui;
    calc.options.run_dialog = run.run_dialog;
    // The write-back to the master record goes first, and when it refuses, the held rows are not
    // written.
    calc.before = [&](store::Database& d) {
        return fot_upd(d, m, ui) && write_month(d, run.held, ui);
    };
    calc.after = [&](store::Database& d, const engine::CalcResult&) { hokoz2(d, pay); };
    const EmployeeOutcome out = calculate_employee(db, calc, &ui);
    if (!out.calculated) return false;
    // Settled only now: every earlier return leaves the edits pending in the form.
    for (forms::RowBuffer* b : run.held)
        b->settle();

    // The warnings on the results.
    const MonthRecords after = stored_month(db, run.cazon, run.azon, run.evho, run.today);
    eltell(db, after, ui);
    eltellasz(db, after, ui);
    // With `bizt` 4, amounts of 0, 0 and 1200 sum to 1200 and bring the warning; a sum of 0 does
    // not.
    const Decimal pension =
        after.ber.num("ny2ft") + after.ber.num("ny6ft") + after.ber.num("ny8ft");
    if (after.tkieg.num("bizt") == Decimal(4) && pension > Decimal(0))
        ui.message("FIGYELMEZTETÉS!", "Levont nyugdijjárulék= " + pension.str(0) +
                                          "\nA dolgozó nem biztositottként bejelölt!"
                                          "\nEllentmondás! Ellenőrizze!");
    // Purely informative despite its title: the run still returns true.
    const std::string cards = start_card_lines(db, run.azon, run.evho, run.today);
    if (!cards.empty()) ui.message("HIBA", cards);
    return true;
}

void update_holiday_account(const forms::AppContext& app, store::Database& db,
                            std::string_view evho, Date today, std::string_view azon, Ui& ui) {
    if (text::is_blank(azon)) return;
    const int year = timedata::working_year_of(evho, app.fo_aktev);
    // The earlier year may be absent, in which case the program gets a null pointer for it.
    // `previous` is declared before `program`, which is handed its address.
    store::EarlierYear previous(db.catalogue(), app.data_dir, year - 1);
    timedata::HolidayProgram program({db, previous.available() ? &previous : nullptr, year, today});
    store::Transaction tx(db);
    program.run(azon, timedata::HolidayMode::Reduction, ui);
    tx.commit();
}

} // namespace dax::payroll
