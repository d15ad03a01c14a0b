#pragma once
// The statistical headcount of a firm's month from the regular payroll: one employee's day share
// of a month, who counts in a month, and the month's headcount, read from the working year's
// tables or from an earlier year's. The rehabilitation contribution reuses the day share.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/date.h"
#include "core/decimal.h"
#include "platform/store/database.h"
#include "platform/store/earlier_year.h"

namespace dax::casual {

// One absence of an employee (`tavol`) with the insurance code of its kind (`tvok.tbkod`).
struct AbsenceSpan {
    std::string kod;
    std::string tbkod;
    Date tol, ig;
};

// A continuous run of absences.
struct AbsenceRun {
    Date start, end;
};

// True for the insurance codes whose days leave the headcount.
bool leaves_headcount(std::string_view tbkod);

// The last continuous absence run of a month's absences, in order of start: an absence takes
// part when its kind is "01" or its insurance code leaves the headcount; one that starts the day
// after the run's end extends it, any other starts a new run.
std::optional<AbsenceRun> last_absence_run(const std::vector<AbsenceSpan>& absences);

// The days of month `month` of `year` for which one employee counts: the month's days less the
// absences counted (as the day share below counts them), the days before `from` and the days
// after `to` when they lie in the month. `month_days` is the month's number of days.
struct CountedDays {
    long counted = 0;
    long month_days = 0;
};
CountedDays headcount_days(int year, int month, Date from, Date to,
                           const std::vector<AbsenceSpan>& absences,
                           const std::optional<AbsenceRun>& previous);

// The share of month `month` of `year` for which one employee counts, four decimals: the month's
// days less the absences counted (a continuing absence from the first day counts only from the
// 32nd day of the run that `previous` ended on the day before), the days before the entry and
// after the leaving; 0 for an employee who left before the month.
Decimal headcount_day_share(int year, int month, Date belep, Date kilepdat,
                            const std::vector<AbsenceSpan>& absences,
                            const std::optional<AbsenceRun>& previous);

// The pay tables of one year (the working year's or an earlier one's) as the headcount reads
// them. Field positions and the absence codes are resolved once.
class YearTables {
public:
    virtual ~YearTables() = default;
    struct PayRow {
        std::string person; // the employee key, 15 characters
        std::string alkmin;
        int hetiido = 0;
    };
    // The firm's pay rows of a month with the weekly hours of the month's settings row.
    virtual std::vector<PayRow> pay_rows(const std::string& cazon, int year, int month) = 0;
    virtual std::pair<Date, Date> entry_and_leaving(const std::string& person) = 0;
    // The person's absences that start in the month, in order of start.
    virtual std::vector<AbsenceSpan> absences(const std::string& person, int year, int month) = 0;
};

std::unique_ptr<YearTables> working_year_tables(platform::store::Database& db);
// nullptr when the earlier year is missing or has no `ber`.
std::unique_ptr<YearTables> earlier_year_tables(platform::store::EarlierYear& year);

// A month's statistical headcount: the sum of the day shares of the rows of relation "20" or
// "15" when the month has one of them with more than 35 weekly hours, else 0. Counted months
// are kept, so a window over the year reads each month once.
class HeadcountCounter {
public:
    // `earlier` may be null (no earlier year); `year` is the working year.
    HeadcountCounter(platform::store::Database& db, std::string cazon, int year,
                     platform::store::EarlierYear* earlier);
    ~HeadcountCounter();
    bool earlier_available() const { return earlier_ != nullptr; }
    // Month `month` of the working year (`earlier_year` false) or of the year before.
    Decimal month_headcount(int month, bool earlier_year);

private:
    std::string cazon_;
    int year_;
    std::unique_ptr<YearTables> current_;
    std::unique_ptr<YearTables> earlier_;
    std::map<std::pair<bool, int>, Decimal> counted_;
};

} // namespace dax::casual
