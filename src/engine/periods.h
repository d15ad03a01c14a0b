#pragma once
// Years and months counted with month precision, for the allowances that run for some years from
// a start date or end at an age; and the move of a date by whole months.
#include <compare>
#include <optional>
#include <string>

#include "core/date.h"
#include "platform/store/cursor.h"

namespace dax::engine {

// A month of a year. text() is the month text "2017.05" that callers compare as text.
struct YearMonth {
    int year = 0, month = 0;
    static YearMonth of(Date d) { return {d.year(), d.month()}; }
    // "201705"
    static std::optional<YearMonth> parse_evho(std::string_view evho);
    std::string text() const;
    std::string evho() const;
    YearMonth plus(int months) const;
    Date first_day() const { return Date(year, month, 1); }
    Date last_day() const { return homax(first_day()); }
    friend auto operator<=>(const YearMonth&, const YearMonth&) = default;
};

// The same day number `months` months later (or earlier); the empty date when the target month
// lacks that day, and for the empty date.
Date same_day_months_later(Date d, int months);
inline Date same_day_years_later(Date d, int years) {
    return same_day_months_later(d, 12 * years);
}

// Whole years from `d` to the working date `today`, by years and months. `pay_record_type` is the
// current pay record's allowance type (`t_ny33tip`) when the caller has one: type 47 counts a
// date in the working month of an earlier year a full year more.
int evszam1(Date d, Date today, std::optional<int> pay_record_type = std::nullopt);

// The last month of `years` years counted from the month of `start`.
YearMonth evszam2(Date start, int years);
// The first month after `years` years counted from the month of `start`.
YearMonth evszam2a(Date start, int years);
// The month `months` months after the month of `start`.
YearMonth evszam3(Date start, int months);

// The child-care dates of the month's settings row (`tkieg`).
struct ChildCare {
    Date gyestol, gyesig, gydolg;
    bool haromgy = false;
    static ChildCare read(const platform::store::Cursor& tkieg);
};

// The return window after child care is still open at the working date.
bool gyesok1(const ChildCare& c, Date belep, Date today);
// The pay month lies inside the allowance years after the return to work.
bool gyesok2(const ChildCare& c, Date belep, YearMonth pay_month);
// The year class 2, 3, 5 or 0 of the child-care return allowance at the end of the pay month.
int gyesev1(const ChildCare& c, Date belep, YearMonth pay_month);

} // namespace dax::engine
