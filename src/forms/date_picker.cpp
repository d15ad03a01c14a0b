/*
 * Keeps the shown year and month, the marked day and the result, and rebuilds the whole grid from
 * them after each change of month or year. Changing the month drops the mark but keeps the result,
 * so closing without a click still returns the passed date.
 */
#include "forms/date_picker.h"

#include <algorithm>
#include <stdexcept>

namespace dax::forms {

bool is_holiday(Date d, std::string_view holidays) {
    if (d.empty()) return false;
    // "%" + yymmdd: the last six digits of the stored yyyymmdd.
    const std::string entry = "%" + d.dtos().substr(2);
    return holidays.find(entry) != std::string_view::npos;
}

DatePicker::DatePicker(Date passed, Date working_date, std::string holidays, Date today)
    : holidays_(std::move(holidays)), marked_(passed), result_(passed) {
    const Date shown = !passed.empty() ? passed : !working_date.empty() ? working_date : today;
    year_ = shown.year();
    month_ = shown.month();
    draw();
}

void DatePicker::show_month(int month) {
    if (month < 1 || month > 12)
        throw std::out_of_range("DatePicker: no month " + std::to_string(month));
    month_ = month;
    marked_ = Date();
    draw();
}

void DatePicker::set_year(int year) {
    // A year outside 1901 to 2099 is pulled to the nearer bound, whereas show_month() throws for a
    // bad month.
    year_ = std::clamp(year, k_min_year, k_max_year);
    marked_ = Date();
    draw();
}

bool DatePicker::click(int button) {
    const Cell& c = cell(button);
    if (c.day == 0) return false;
    result_ = Date(year_, month_, c.day);
    return true;
}

void DatePicker::draw() {
    cells_.fill(Cell{});
    // dowx counts from Sunday 1; the grid's columns from Monday 1 to Sunday 7.
    const int first = (dowx(Date(year_, month_, 1)) + 5) % 7 + 1;
    const int days = days_in_month(year_, month_);
    for (int day = 1; day <= days; ++day) {
        // For March 2017, which starts on a Wednesday, first is 3: day 5 falls on button 7, a
        // Sunday. The highest possible button is 7 + 31 - 1 = 37, within the 42.
        const int button = first + day - 1;
        Cell& c = cells_[static_cast<std::size_t>(button - 1)];
        const Date d(year_, month_, day);
        c.day = day;
        c.marked = d == marked_;
        c.sunday = button % 7 == 0;
        c.holiday = is_holiday(d, holidays_);
    }
}

} // namespace dax::forms
