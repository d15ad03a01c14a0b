#include "core/date.h"

#include <cctype>
#include <ctime>
#include <stdexcept>

#include <fmt/format.h>

namespace dax {
namespace {

// Days from civil (Howard Hinnant's algorithm), shifted so 0001-01-01 is 1.
long days_from_civil(int y, int m, int d) {
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long>(doe) - 719468 + 719163;
}

void civil_from_days(long z, int& y, int& m, int& d) {
    z += 719468 - 719163;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long yy = static_cast<long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

bool all_blank(std::string_view t) {
    for (char c : t)
        if (c != ' ' && c != '.' && c != '-') return false;
    return true;
}

} // namespace

bool is_leap_year(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int days_in_month(int year, int month) {
    static constexpr int k_days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && is_leap_year(year) ? 29 : k_days[month - 1];
}

Date::Date(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > days_in_month(year, month))
        throw std::invalid_argument(
            fmt::format("Hibás dátum: {:04}.{:02}.{:02}", year, month, day));
    serial_ = days_from_civil(year, month, day);
}

std::optional<Date> Date::parse(std::string_view text) {
    if (all_blank(text)) return Date();
    std::string digits;
    std::string_view t = text;
    while (!t.empty() && t.front() == ' ')
        t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ')
        t.remove_suffix(1);
    int y = 0, m = 0, d = 0;
    if (t.size() == 10 && (t[4] == '.' || t[4] == '-') && t[7] == t[4]) {
        for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
            if (!std::isdigit(static_cast<unsigned char>(t[i]))) return std::nullopt;
        y = std::stoi(std::string(t.substr(0, 4)));
        m = std::stoi(std::string(t.substr(5, 2)));
        d = std::stoi(std::string(t.substr(8, 2)));
    } else if (t.size() == 8) {
        for (char c : t)
            if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        y = std::stoi(std::string(t.substr(0, 4)));
        m = std::stoi(std::string(t.substr(4, 2)));
        d = std::stoi(std::string(t.substr(6, 2)));
    } else {
        return std::nullopt;
    }
    if (y < 1 || m < 1 || m > 12 || d < 1 || d > days_in_month(y, m)) return std::nullopt;
    return Date(y, m, d);
}

std::optional<Date> Date::from_dtos(std::string_view text) {
    bool blank = true;
    for (char c : text)
        if (c != ' ') blank = false;
    if (blank) return Date();
    if (text.size() != 8) return std::nullopt;
    return parse(text);
}

Date Date::today() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return Date(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

int Date::year() const {
    if (empty()) return 0;
    int y, m, d;
    civil_from_days(serial_, y, m, d);
    return y;
}

int Date::month() const {
    if (empty()) return 0;
    int y, m, d;
    civil_from_days(serial_, y, m, d);
    return m;
}

int Date::day() const {
    if (empty()) return 0;
    int y, m, d;
    civil_from_days(serial_, y, m, d);
    return d;
}

std::string Date::str() const {
    if (empty()) return "    .  .  ";
    int y, m, d;
    civil_from_days(serial_, y, m, d);
    return fmt::format("{:04}.{:02}.{:02}", y, m, d);
}

std::string Date::dtos() const {
    if (empty()) return "        ";
    int y, m, d;
    civil_from_days(serial_, y, m, d);
    // Every stored date and date key passes here: the digits are written directly.
    if (y >= 0 && y <= 9999) {
        const char digits[8] = {
            static_cast<char>('0' + y / 1000),    static_cast<char>('0' + y / 100 % 10),
            static_cast<char>('0' + y / 10 % 10), static_cast<char>('0' + y % 10),
            static_cast<char>('0' + m / 10),      static_cast<char>('0' + m % 10),
            static_cast<char>('0' + d / 10),      static_cast<char>('0' + d % 10)};
        return std::string(digits, sizeof digits);
    }
    return fmt::format("{:04}{:02}{:02}", y, m, d);
}

Date Date::from_serial(long serial) {
    Date d;
    d.serial_ = serial < 0 ? 0 : serial;
    return d;
}

Date Date::add_days(long days) const {
    if (empty()) return *this;
    return from_serial(serial_ + days);
}

Date Date::add_months(int months) const {
    if (empty()) return *this;
    int y, m, d;
    civil_from_days(serial_, y, m, d);
    int total = y * 12 + (m - 1) + months;
    int ny = total / 12, nm = total % 12 + 1;
    int nd = std::min(d, days_in_month(ny, nm));
    return Date(ny, nm, nd);
}

Date homax(Date d) {
    if (d.empty()) return d;
    return Date(d.year(), d.month(), days_in_month(d.year(), d.month()));
}

Date homin(Date d) {
    if (d.empty()) return d;
    return Date(d.year(), d.month(), 1);
}

std::optional<std::string> previous_evho(std::string_view evho) {
    const auto digits = [](std::string_view t) {
        return !t.empty() && t.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (evho.size() != 6 || !digits(evho)) return std::nullopt;
    const int year = std::stoi(std::string(evho.substr(0, 4)));
    const int month = std::stoi(std::string(evho.substr(4, 2)));
    if (month < 1 || month > 12) return std::nullopt;
    const int y = month == 1 ? year - 1 : year;
    const int m = month == 1 ? 12 : month - 1;
    return std::to_string(y) + (m < 10 ? "0" : "") + std::to_string(m);
}

int dowx(Date d) {
    if (d.empty()) return 0;
    // 0001-01-01 (serial 1) was a Monday.
    long w = (d.serial() - 1) % 7; // 0 Monday .. 6 Sunday
    return static_cast<int>((w + 1) % 7) + 1;
}

} // namespace dax
