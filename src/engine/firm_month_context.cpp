/*
 * Loads the firm-wide records in the constructor and fills schedules, pay-item parameters and
 * prepared writes on first request, keeping them for later employees. Returned references and
 * pointers last as long as the context, since map entries do not move and none is erased.
 */
#include "engine/firm_month_context.h"

#include "core/text.h"
#include "engine/deductions.h"
#include "engine/pay_item_pass.h"
#include "platform/store/cursor.h"
#include "setup/calendar.h"

namespace dax::engine {

namespace store = platform::store;

FirmMonthContext::FirmMonthContext(store::Database& db, std::string_view cazon, YearMonth month)
    : db_(db), cazon_(text::trim(cazon)), month_(month), matrix_(db) {
    ceg_ = RecordValues::seek(db_, "ceg", "cazon", cazon_);
    kkonst_ = RecordValues::read(db_.cursor("kkonst"));
    w2_ = engine::deduction_limits(db_);
    a_mnap_ = schedule(setup::k_alap).mnap;
    matrix_def_ = &db_.def("matrix");
    matrix_count_ = matrix_.count();
    // A scratch context is cleared just to obtain the zeroed sums.
    CalcContext start;
    potfg_clear(start, *matrix_def_);
    zero_sums_ = std::move(start.sums);
}

const timedata::ScheduleMonth& FirmMonthContext::schedule(std::string_view tipus) {
    const std::string key = text::trim(tipus);
    auto it = schedules_.find(key);
    if (it == schedules_.end())
        it = schedules_.emplace(key, timedata::schedule_month(db_, key, month_.month)).first;
    return it->second;
}

const setup::MatrixParams* FirmMonthContext::params(int code) {
    if (code < 1 || code > matrix_count_) return nullptr;
    auto it = params_.find(code);
    // A code without parameters is cached as an empty optional, so it is not looked up again.
    if (it == params_.end()) it = params_.emplace(code, matrix_.params(code)).first;
    return it->second ? &*it->second : nullptr;
}

store::FieldWriter& FirmMonthContext::writer(const std::string& name, std::string_view table,
                                             const std::vector<std::string>& fields) {
    // `table` and `fields` matter only on the first call under a name; later calls get the
    // existing writer, so one name must stand for one table and field list.
    auto it = writers_.find(name);
    if (it == writers_.end())
        it = writers_.emplace(name, std::make_unique<store::FieldWriter>(db_, table, fields)).first;
    return *it->second;
}

setup::CimletWriter& FirmMonthContext::cimlet() {
    if (!cimlet_) cimlet_ = std::make_unique<setup::CimletWriter>(db_);
    return *cimlet_;
}

store::FieldWriter* FirmMonthContext::find_writer(const std::string& name) {
    auto it = writers_.find(name);
    return it == writers_.end() ? nullptr : it->second.get();
}

} // namespace dax::engine
