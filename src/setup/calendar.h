#pragma once
// The labour calendar's rules that do not depend on a form: month names, the day panel of one
// month (cells Monday first, the kind and hours of each day) and what writing the panel stores.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/decimal.h"
#include "platform/store/cursor.h"

namespace dax::setup {

// The official calendar's type code; "ALAP", "UJMT" and "VALL" begin the standard schedules.
inline constexpr const char* k_alap = "ALAP";
inline constexpr int k_panel_cells = 37;

// "Január" .. "December" for month 1 .. 12.
const std::string& honap_name(int month);

// True for the standard schedules, whose code begins with "ALAP", "UJMT" or "VALL".
bool is_standard_schedule(std::string_view tipus);

// Kinds of a day as the calendar stores them; 0 (not yet set) is shown and treated as Work.
enum class DayKind { Work = 1, Rest = 2, Holiday = 3 };

// The names of a day's fields: "ora07", "jel07".
std::string ora_field(int day);
std::string jel_field(int day);

// One month laid out in 37 cells, seven a row, Monday first.
class DayPanel {
public:
    DayPanel() = default;
    // The month `month` of `year` as the current row of `naptar` stores it. When the stored
    // hours of every day are 0, the Sunday cells show rest days whatever their stored kind.
    static DayPanel load(const platform::store::Cursor& naptar, int year, int month);
    // The month `month` of `year` from its own weekdays: Monday to Friday working days of
    // `hours`, Saturday and Sunday rest days, and the public holidays of a fixed date (1 January,
    // 15 March, 1 May, 20 August, 23 October, 1 November, 25 and 26 December) paid holidays on a
    // weekday, rest days on a weekend. The movable holidays and the swapped days are the clerk's.
    static DayPanel of_weekdays(int year, int month, Decimal hours);

    int days() const { return days_; }
    // The weekday of the 1st, Monday 1 .. Sunday 7: the cell of day 1.
    int first_column() const { return column_; }
    // The cell (1 .. 37) of a day, and the day (0: none, the cell is blank) of a cell.
    int cell_of_day(int day) const { return day + column_ - 1; }
    int day_of_cell(int cell) const;

    DayKind kind(int day) const { return kinds_.at(static_cast<std::size_t>(day - 1)); }
    Decimal hours(int day) const { return hours_.at(static_cast<std::size_t>(day - 1)); }
    // Rest days and paid holidays get 0 hours; a working day keeps its hours.
    void set_kind(int day, DayKind kind);
    // Hours of a working day as hours and minutes; the error text when refused (not hours and
    // minutes, or the day is not a working day).
    std::optional<std::string> set_hours(int day, Decimal hm);

    struct Totals {
        Decimal mnap;  // working days
        Decimal unnep; // paid holidays
        Decimal orak;  // decimal hours: the days' hours through k_100, two decimals
    };
    // Throws std::invalid_argument when a day's hours are not hours and minutes.
    Totals totals() const;
    // Writes the days, their kinds and the totals into the current row of `naptar` at once.
    void write(platform::store::Cursor& naptar) const;

private:
    DayPanel(int year, int month);
    int days_ = 0;
    int column_ = 1;
    std::vector<Decimal> hours_;
    std::vector<DayKind> kinds_;
};

} // namespace dax::setup
