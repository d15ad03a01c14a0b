#pragma once
// The yearly day map of one person (`tapev`): for each month of the working year the absence
// code of every day, "!!!" where two absences meet, over all the person's employee records of
// the firm (one tax number). A derived view: each build empties and refills the rows.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/database.h"

namespace dax::payroll {

struct DayMapRow {
    std::string evho;                 // yyyymm
    std::array<std::string, 31> days; // trimmed: "", the code or "!!!"
};

struct DayMap {
    std::vector<DayMapRow> rows; // the twelve months of the year, in month order
    bool overlap = false;        // two absences met on a day (never where overlaps are allowed)
};

// Builds the map of tax number `adosz` in firm `cazon` for `year` (tapevup1): creates missing
// month rows, empties them and writes every absence day of the firm's records of that tax
// number, in one transaction. `overlaps_allowed` (a social-insurance payment place) lets the
// code written last stand instead of "!!!".
DayMap build_day_map(platform::store::Database& db, std::string_view cazon, std::string_view adosz,
                     int year, bool overlaps_allowed);

// The map's rows as stored, in month order, of the firm's rows of the tax number.
std::vector<DayMapRow> read_day_map(platform::store::Database& db, std::string_view cazon,
                                    std::string_view adosz);

// The colours of a day cell: background white when blank, cyan otherwise (bcolor1); text red
// on a Saturday or Sunday of that month, black otherwise, also past the month's end (fcolor1).
std::string bcolor1(std::string_view day);
std::string fcolor1(std::string_view evho, int day);

} // namespace dax::payroll
