#pragma once
// The payslip of one employee and month as rows of the workstation's payslip table
// "W" + workstation id + "BJ": header items two to a row, then body rows that hold an earnings
// line beside a deduction line, every row carrying the employee's header and memo fields. The
// payslip form, the entry form's preview and hand-over, the character printer and the text copy
// all print this one table.
#include <memory>
#include <string>
#include <string_view>

#include "core/date.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "platform/store/table_def.h"

namespace dax::payslips {

// The payslip form's table, or the entry form's near copy of it (a firm address of 40
// characters, one more field `bgny33a` and a few fields in another order). Readers address the
// fields by name, so both serve every layout.
enum class PayslipTableKind { RunForm, EntryForm };

std::string payslip_table(std::string_view workstation); // "W" + id + "BJ"
platform::store::TableDef payslip_table_def(std::string name,
                                            PayslipTableKind kind = PayslipTableKind::RunForm);
// Creates the table empty with its four tags, replacing an earlier one of that name.
void create_payslip_table(platform::store::Database& db, const std::string& name,
                          PayslipTableKind kind = PayslipTableKind::RunForm);

// What the builder is told by its caller: the employee, the month to print and the working date
// whose year the leave counters count in, and the range order of the caller's list.
struct PayslipMonth {
    std::string azon; // employee key (15 characters)
    std::string evho; // "201703"
    Date today;
    std::string ordx; // "DNEV", "AZON", "FH", "GYHE" or blank
};

// What a range of payslips reads once rather than for every employee: the firm, the yearly
// constants, the code tables and their names, and the cursors the builder seeks with. Made
// after the payslip table; it writes nothing itself.
class PayslipRun {
public:
    PayslipRun(platform::store::Database& db, std::string table);
    ~PayslipRun();
    PayslipRun(const PayslipRun&) = delete;
    PayslipRun& operator=(const PayslipRun&) = delete;

    struct Readers;

private:
    friend int bjegy(PayslipRun& run, const PayslipMonth& month);
    std::unique_ptr<Readers> readers_;
};

// `bjegy`: appends the employee's payslip rows of the month to the run's table and returns how
// many it appended. No pay record of the month: nothing. Writes no other table; the caller
// holds the transaction.
int bjegy(PayslipRun& run, const PayslipMonth& month);
// The same for one employee, with a run of its own.
int bjegy(platform::store::Database& db, const std::string& table, const PayslipMonth& month);

// The firm's address line of the payslips: `irsz`, `varos`, `utca`, `ktjell` trimmed and `hazsz`,
// a blank between each.
std::string payslip_firm_address(const platform::store::Cursor& ceg);
// The employee's street line of the permanent address: street, public-place kind, house number,
// building, floor and door of the master record.
std::string payslip_street(const platform::store::Cursor& fotorzs);

// An amount in the memo picture "999 999 999": 11 characters, right-aligned, blanks between
// groups of three digits; a wider amount whole, sign and all.
std::string memo_amount(Decimal amount);

// The leave counters of the payslip: the year's entitlement, the days and the hours taken up to
// the printed month (`bjegyszb`).
struct LeaveCounters {
    Decimal entitlement, days, hours;
};
// `leaving_day_counts`: whether an absence that starts on the leaving date still counts (it does
// on the payslip; the second layout counts only those before it).
LeaveCounters leave_counters(platform::store::Database& db, std::string_view azon,
                             std::string_view evho, const Date& today, bool leaving_day_counts);

// The sick-leave counters (`bjegybsz`): the days allowed in the year, never below 0, and the
// days taken in every recorded month.
struct SickLeaveCounters {
    Decimal allowed, taken;
};
SickLeaveCounters sick_leave_counters(platform::store::Database& db, std::string_view azon,
                                      const Date& entry, const Date& today);

} // namespace dax::payslips
