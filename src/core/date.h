#pragma once
// Calendar date with the empty date. Shown and parsed as yyyy.mm.dd.
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace dax {

class Date {
public:
    constexpr Date() = default; // the empty date
    // Throws std::invalid_argument when the day does not exist.
    Date(int year, int month, int day);

    // "2017.03.15" (also "2017-03-15" and "20170315"); blank or "    .  .  " text gives the
    // empty date. nullopt when the text is not a valid date.
    static std::optional<Date> parse(std::string_view text);
    // "20170315" as stored; "" or blanks give the empty date.
    static std::optional<Date> from_dtos(std::string_view text);
    static Date today();

    bool empty() const { return serial_ == 0; }
    int year() const;
    int month() const;
    int day() const;

    // "2017.03.15"; the empty date gives "    .  .  " (the blank date box).
    std::string str() const;
    // "20170315"; the empty date gives "        " (eight blanks), as an index key wants it.
    std::string dtos() const;

    // Days since 0001-01-01 (1-based); 0 for the empty date.
    long serial() const { return serial_; }
    static Date from_serial(long serial);

    Date add_days(long days) const;
    // Same day n months later, clamped to the month's last day (2017.01.31 + 1 -> 2017.02.28).
    Date add_months(int months) const;
    friend long operator-(Date a, Date b) { return a.serial_ - b.serial_; }

    friend constexpr bool operator==(Date a, Date b) = default;
    friend constexpr auto operator<=>(Date a, Date b) = default;

private:
    long serial_ = 0;
};

bool is_leap_year(int year);
int days_in_month(int year, int month);

// The last day of the date's month; the empty date gives the empty date.
Date homax(Date d);
// The first day of the date's month; the empty date gives the empty date.
Date homin(Date d);
// The year-month ("yyyymm") before one: "201612" before "201701"; nullopt for a text that is
// no year-month (a blank working month).
std::optional<std::string> previous_evho(std::string_view evho);
// Day of the week: 1 Sunday, 2 Monday, ... 7 Saturday; 0 for the empty date.
int dowx(Date d);

} // namespace dax
