/*
 * Keeps one month of a labour calendar as kinds and hours per day, and moves it between memory and
 * the numbered fields of a calendar row. A panel comes from load(), which reads the row the cursor
 * stands on, or from of_weekdays(), which derives it from the date alone. Changes through
 * set_kind() and set_hours() stay in memory until write() stores days and totals together; the
 * caller positions the cursor first.
 */
#include "setup/calendar.h"

#include <stdexcept>

#include "core/date.h"
#include "core/hours.h"
#include "core/text.h"

namespace dax::setup {

const std::string& honap_name(int month) {
    static const std::array<std::string, 12> k_names = {
        "Január", "Február",   "Március",    "Április", "Május",    "Június",
        "Július", "Augusztus", "Szeptember", "Október", "November", "December"};
    if (month < 1 || month > 12) throw std::out_of_range("honap_name: no such month");
    return k_names[static_cast<std::size_t>(month - 1)];
}

bool is_standard_schedule(std::string_view tipus) {
    return text::starts_with(tipus, "ALAP") || text::starts_with(tipus, "UJMT") ||
           text::starts_with(tipus, "VALL");
}

std::string ora_field(int day) {
    return (day < 10 ? "ora0" : "ora") + std::to_string(day);
}

std::string jel_field(int day) {
    return (day < 10 ? "jel0" : "jel") + std::to_string(day);
}

DayPanel::DayPanel(int year, int month) {
    days_ = days_in_month(year, month);
    // dowx counts from Sunday (1); the panel from Monday.
    const int dow = dowx(Date(year, month, 1));
    // Sunday moves from 1 to 7 and the rest down by one. For March 2024, which began on a Friday,
    // dowx gives 6 and the column is 5, so day 31 falls in cell 35.
    column_ = dow == 1 ? 7 : dow - 1;
    hours_.assign(static_cast<std::size_t>(days_), Decimal(0));
    kinds_.assign(static_cast<std::size_t>(days_), DayKind::Work);
}

int DayPanel::day_of_cell(int cell) const {
    const int day = cell - column_ + 1;
    // A 31-day month starting on a Sunday runs from cell 7 to cell 37, the last one; cells before
    // the 1st or after the month's end give 0.
    return day >= 1 && day <= days_ ? day : 0;
}

DayPanel DayPanel::load(const platform::store::Cursor& naptar, int year, int month) {
    DayPanel p(year, month);
    bool all_zero = true;
    for (int d = 1; d <= p.days_; ++d) {
        const auto i = static_cast<std::size_t>(d - 1);
        p.hours_[i] = naptar.num(ora_field(d));
        const auto jel = naptar.num(jel_field(d)).int_part();
        p.kinds_[i] = jel == 2 ? DayKind::Rest : jel == 3 ? DayKind::Holiday : DayKind::Work;
        all_zero = all_zero && p.hours_[i].is_zero();
    }
    // Cells 7, 14, 21, 28 and 35 are the Sundays. This changes the panel in memory; the row keeps
    // its stored kinds until write().
    if (all_zero) {
        for (int cell = 7; cell <= k_panel_cells; cell += 7)
            if (int d = p.day_of_cell(cell))
                p.kinds_[static_cast<std::size_t>(d - 1)] = DayKind::Rest;
    }
    return p;
}

DayPanel DayPanel::of_weekdays(int year, int month, Decimal hours) {
    static constexpr std::array<std::array<int, 2>, 8> k_fixed_holidays = {
        {{1, 1}, {3, 15}, {5, 1}, {8, 20}, {10, 23}, {11, 1}, {12, 25}, {12, 26}}};
    DayPanel p(year, month);
    for (int d = 1; d <= p.days_; ++d) {
        const auto i = static_cast<std::size_t>(d - 1);
        const int dow = dowx(Date(year, month, d)); // Sunday 1 .. Saturday 7
        const bool weekend = dow == 1 || dow == 7;
        bool holiday = false;
        for (const auto& [m, day] : k_fixed_holidays)
            holiday = holiday || (m == month && day == d);
        // The weekend is tested first, so a fixed holiday on a Saturday counts as a rest day and
        // stays out of the unnep total.
        p.kinds_[i] = weekend ? DayKind::Rest : holiday ? DayKind::Holiday : DayKind::Work;
        p.hours_[i] = p.kinds_[i] == DayKind::Work ? hours : Decimal(0);
    }
    return p;
}

void DayPanel::set_kind(int day, DayKind kind) {
    const auto i = static_cast<std::size_t>(day - 1);
    kinds_.at(i) = kind;
    if (kind != DayKind::Work) hours_[i] = Decimal(0);
}

std::optional<std::string> DayPanel::set_hours(int day, Decimal hm) {
    const auto i = static_cast<std::size_t>(day - 1);
    // The checked at() also covers the unchecked hours_[i] below, as both vectors have the same
    // length.
    if (kinds_.at(i) != DayKind::Work) return "Csak munkanapnak lehet órája.";
    if (auto e = core::hours_minutes_error(hm)) return e;
    hours_[i] = hm;
    return std::nullopt;
}

DayPanel::Totals DayPanel::totals() const {
    Totals t;
    for (int d = 1; d <= days_; ++d) {
        const DayKind k = kind(d);
        if (k == DayKind::Work) t.mnap += Decimal(1);
        if (k == DayKind::Holiday) t.unnep += Decimal(1);
    }
    t.orak = core::sum_day_hours(hours_).round(2);
    return t;
}

void DayPanel::write(platform::store::Cursor& naptar) const {
    const Totals t = totals(); // before any write: a bad day leaves the row as it was
    for (int d = 1; d <= days_; ++d) {
        naptar.replace(ora_field(d), hours(d));
        naptar.replace(jel_field(d), static_cast<int>(kind(d)));
    }
    naptar.replace("mnap", t.mnap);
    naptar.replace("unnep", t.unnep);
    naptar.replace("orak", t.orak);
}

} // namespace dax::setup
