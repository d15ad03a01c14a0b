#pragma once
// The banknote list `cimlet` ("Cimlet jegyzék"): how many notes and coins of each denomination a
// month's cash pay needs, per paying place. Employees' counts come from the breakdowns that the
// monthly calculation stored (`cimlet`); casual workers' net pay of their work periods is broken
// down here with the calculation's rule. The summary goes into `CI`, the casual workers' detail
// into `LB`; every breakdown that leaves forints below the smallest denomination is named.
#include <functional>
#include <string>
#include <vector>

#include "platform/store/database.h"
#include "platform/store/table_def.h"

namespace dax::cards {

// The summary's code of the employees' total group: two characters of code 255 in the key's code
// page, so that it sorts after every paying-place code.
inline constexpr const char* k_total_place = "\xcb\x99\xcb\x99";
inline constexpr const char* k_total_name = "* * összesen * *";
// The detail table has room for this many denominations.
inline constexpr int k_detail_slots = 18;

platform::store::TableDef banknote_summary_table(std::string name);
platform::store::TableDef banknote_detail_table(std::string name);

struct BanknoteRun {
    std::string summary;   // "W" + id + "CI", created anew
    std::string detail;    // "W" + id + "LB"; filled by a casual-worker detail run
    std::string cazon;     // the workstation's firm
    std::string cegnev;    // hvez.cegnev
    int year = 2017;       // the year of the working date
    int month = 0;         // the chosen month
    int payday = 0;        // employees only: 0 = every pay day
    std::string from, to;  // the paying-place range, codes as stored (6 characters)
    bool detailed = false; // casual workers: "Analitikus"
    std::function<void(const std::string&)> progress = [](const std::string&) {};
};

struct BanknoteResult {
    int rows = 0; // rows of the table to print (`CI`, or `LB` for the detail)
    // One line per breakdown whose amount was not wholly split: who, which month, how much.
    std::vector<std::string> unsplit;
};

// "Munkaviszonyos": the stored breakdowns of the firm's employee-months of the month.
BanknoteResult build_employee_banknotes(platform::store::Database& db, const BanknoteRun& run);
// "Egyszerűsitett": the net pay of the work periods that end in the month, per paying place,
// worker and start month, broken down and summed per place (and listed per worker when detailed).
BanknoteResult build_casual_banknotes(platform::store::Database& db, const BanknoteRun& run);

// The months of `year` in which some work period of the firm starts: the first and the last (0
// and 0 for a year without periods).
std::pair<int, int> casual_month_bounds(platform::store::Database& db, const std::string& cazon,
                                        int year);

} // namespace dax::cards
