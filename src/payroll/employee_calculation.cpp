/*
 * Calculates one employee's month and stores it as a whole or not at all. The month lock is tested
 * first, then come the caller's first step, the engine, the caller's second step and the month
 * mark, in one transaction. Each early return or caught error leaves before the commit, which
 * drops the writes made so far.
 */
#include "payroll/employee_calculation.h"

#include "core/text.h"
#include "payroll/month_save.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"
#include "setup/month_lock.h"

namespace dax::payroll {

namespace store = platform::store;

EmployeeOutcome calculate_employee(store::Database& db, const EmployeeCalculation& run,
                                   platform::prompt::Ui* ui) {
    EmployeeOutcome out;
    // The text is kept in the outcome even when there is no `ui` to show it.
    auto fail = [&](const std::string& title, const std::string& text) {
        out.error = text;
        if (ui) ui->message(title, text);
    };
    try {
        store::Transaction tx(db);
        setup::guard_month_write(db, run.cazon, run.evho);
        if (run.before && !run.before(db)) {
            out.refused = true;
            return out;
        }
        out.result = run.context ? engine::bersz(*run.context, run.azon, run.options)
                                 : engine::bersz(db, run.cazon, run.evho, run.azon, run.options);
        if (!out.result.calculated) return out; // the transaction drops what came before
        if (run.after) run.after(db, out.result);
        const std::string ev = text::trim(run.evho);
        // "201703" gives month 3; a value of another length gives 0.
        set_month_mark(db, run.azon, ev.size() == 6 ? std::stoi(ev.substr(4)) : 0, 'I');
        tx.commit();
        // Set after the commit, because a commit that throws must not count as stored.
        out.calculated = true;
    } catch (const setup::MonthLockedError& e) {
        out.locked = true;
        fail(setup::k_month_lock_title, e.what());
    } catch (const store::StoreError& e) {
        fail("HIBA", e.what());
    }
    return out;
}

} // namespace dax::payroll
