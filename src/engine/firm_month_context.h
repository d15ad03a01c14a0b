#pragma once
// What is the same for every employee of a firm-month, read once per run and handed to each
// employee's calculation: the firm's record, the yearly constants, the pay-item parameters with
// their formulas, the deduction limits, the official calendar month and the schedules, and the
// prepared writes of the results. A run over a firm builds one; the calculation of one employee
// from the entry form builds its own for its one call.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/calc_context.h"
#include "engine/fringe_benefits.h"
#include "engine/periods.h"
#include "engine/record_values.h"
#include "platform/store/database.h"
#include "platform/store/field_writer.h"
#include "setup/banknote_breakdown.h"
#include "setup/pay_item_parameters.h"
#include "timedata/schedule_month.h"

namespace dax::engine {

class FirmMonthContext {
public:
    // `cazon` the firm's code (trimmed), `month` the month calculated. A firm that is missing
    // stops each employee's calculation, as the firm's record is read for him.
    FirmMonthContext(platform::store::Database& db, std::string_view cazon, YearMonth month);
    FirmMonthContext(const FirmMonthContext&) = delete;
    FirmMonthContext& operator=(const FirmMonthContext&) = delete;

    platform::store::Database& db() const { return db_; }
    const std::string& cazon() const { return cazon_; }
    YearMonth month() const { return month_; }

    bool has_firm() const { return ceg_.found(); }
    const RecordValues& ceg() const { return ceg_; }
    const RecordValues& kkonst() const { return kkonst_; }
    const std::vector<DeductionLimit>& deduction_limits() const { return w2_; }
    // The official calendar's working days of the month.
    Decimal a_mnap() const { return a_mnap_; }
    // The employee's schedule month of this month, read once per schedule type.
    const timedata::ScheduleMonth& schedule(std::string_view tipus);
    // The parameters of pay-item code n (read and compiled once per run); nullptr for a code
    // outside the parameter table.
    const setup::MatrixParams* params(int code);
    const platform::store::TableDef& matrix_def() const { return *matrix_def_; }
    // The sums of the pay-item pass as its start leaves them (every one 0), built once.
    const std::map<std::string, Decimal, std::less<>>& zero_sums() const { return zero_sums_; }
    // A prepared write of these fields of `table`, built on its first use under `name`.
    platform::store::FieldWriter& writer(const std::string& name, std::string_view table,
                                         const std::vector<std::string>& fields);
    // The write built under `name`, or nullptr before its first use.
    platform::store::FieldWriter* find_writer(const std::string& name);
    // The pay-item codes' fringe-benefit flags and the write of the items' parts.
    FringeRun& fringe() { return fringe_; }
    // The write of the banknote rows, prepared on its first use.
    setup::CimletWriter& cimlet();

private:
    platform::store::Database& db_;
    std::string cazon_;
    YearMonth month_;
    RecordValues ceg_, kkonst_;
    std::vector<DeductionLimit> w2_;
    Decimal a_mnap_;
    const platform::store::TableDef* matrix_def_ = nullptr;
    setup::PayItemParameters matrix_;
    std::int64_t matrix_count_ = 0;
    std::map<std::string, Decimal, std::less<>> zero_sums_;
    std::map<int, std::optional<setup::MatrixParams>> params_;
    std::map<std::string, timedata::ScheduleMonth, std::less<>> schedules_;
    std::map<std::string, std::unique_ptr<platform::store::FieldWriter>> writers_;
    FringeRun fringe_{db_};
    std::unique_ptr<setup::CimletWriter> cimlet_;
};

} // namespace dax::engine
