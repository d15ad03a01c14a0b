#include "payroll/employee_calculation.h"

#include "core/text.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"
#include "setup/month_lock.h"

namespace dax::payroll {

namespace store = platform::store;

std::string with_month_mark(std::string szamfejt, std::string_view evho, char mark) {
    const std::string ev = text::trim(evho);
    int month = 0;
    if (ev.size() == 6) month = (ev[4] - '0') * 10 + (ev[5] - '0');
    if (month < 1 || month > 12) return szamfejt;
    if (szamfejt.size() < 12) szamfejt.resize(12, ' ');
    szamfejt[static_cast<std::size_t>(month - 1)] = mark;
    return szamfejt;
}

void mark_month(store::Database& db, std::string_view azon, std::string_view evho) {
    store::Cursor f = db.cursor("fotorzs");
    f.set_order("azon");
    if (!f.seek_exact(text::pad_right(azon, schema::k_azon_width))) return;
    const std::string marked = with_month_mark(f.str("szamfejt"), evho);
    if (marked != f.str("szamfejt")) f.replace("szamfejt", marked);
}

EmployeeOutcome calculate_employee(store::Database& db, const EmployeeCalculation& run,
                                   platform::prompt::Ui* ui) {
    EmployeeOutcome out;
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
        out.result = engine::bersz(db, run.cazon, run.evho, run.azon, run.options);
        if (!out.result.calculated) return out; // the transaction drops what came before
        if (run.after) run.after(db, out.result);
        mark_month(db, run.azon, run.evho);
        tx.commit();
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
