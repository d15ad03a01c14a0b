#pragma once
// The date picker `datum`: one month as a grid of 42 day buttons, Monday first, Sundays and
// public holidays in red, the passed day marked; a click on a day is the result.
#include <array>
#include <string>
#include <string_view>

#include "core/date.h"

namespace dax::forms {

// True when "%" + the date's two-digit year, month and day stands in the holiday string
// (kkonst.unnep: "%170315%170414...").
bool is_holiday(Date d, std::string_view holidays);

class DatePicker {
public:
    static constexpr int k_buttons = 42;
    static constexpr int k_min_year = 1901;
    static constexpr int k_max_year = 2099;

    enum class Colour { Black, Red, Blue };
    struct Cell {
        int day = 0; // 0: an empty button
        bool sunday = false;
        bool holiday = false;
        bool marked = false; // the passed day, written bold
        // A holiday is red even when marked; the marked day is blue; a Sunday red.
        Colour colour() const {
            return holiday  ? Colour::Red
                   : marked ? Colour::Blue
                   : sunday ? Colour::Red
                            : Colour::Black;
        }
    };

    // A blank `passed` shows the month of `working_date` (hvez.today), or of `today` when that is
    // blank too, with no day marked.
    DatePicker(Date passed, Date working_date, std::string holidays, Date today = Date::today());

    int year() const { return year_; }
    int month() const { return month_; }
    // Button 1..42.
    const Cell& cell(int button) const { return cells_.at(static_cast<std::size_t>(button - 1)); }

    // A month button got the focus: that month of the shown year, no day marked.
    void show_month(int month);
    // The year spinner changed: the same month of that year, no day marked.
    void set_year(int year);
    // A day button was clicked: true (the dialog closes) when it holds a day, which becomes the
    // result; an empty button does nothing.
    bool click(int button);
    // The clicked day, or the passed date when no day was clicked.
    Date result() const { return result_; }

private:
    void draw();

    std::string holidays_;
    int year_ = 0;
    int month_ = 0;
    Date marked_;
    Date result_;
    std::array<Cell, k_buttons> cells_{};
};

} // namespace dax::forms
