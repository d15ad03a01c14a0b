#pragma once
// The yearly wage card ("Bérkarton"): for each employee one card of the working year, a line per
// pay element with its twelve month amounts and the year's total, in blocks with separator lines
// and the two subtotals "Összes egyéb" and "Összes levonás", written as the work table "KA".
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cards/wage_card_lines.h"
#include "core/date.h"
#include "core/decimal.h"
#include "engine/employer_charges.h"
#include "engine/record_values.h"
#include "payslips/monthly_list.h"
#include "platform/store/database.h"
#include "platform/store/table_def.h"

namespace dax::cards {

// The work table "W" + workstation + "KA", tags `azon` (`azon` + `rm`) and `dnev` (`rmez` +
// `nevind` + `azon` + `rm`).
platform::store::TableDef wage_card_table(const std::string& name);

// The subtotal captions.
inline constexpr const char* k_other_total = "Összes egyéb =====>:";
inline constexpr const char* k_deduction_total = "Összes levonás====>:";

// A code of `berkod` or `levkod` with the caption of its line.
struct CodeLine {
    std::string kod; // as stored: three (pay item) or two (deduction) characters
    int code = 0;    // its number
    std::string caption;
};

// What stays the same for every employee of a run.
struct WageCardRun {
    std::string cazon;
    int year = 0;
    int last_month = 0; // the last month of the year with a pay record of the firm
    bool absence_detail = false;
    bool place_order = false; // the order "Fiz.hely": `rmez` holds the paying place
    Date today;
    engine::RecordValues ceg, kkonst;
    payslips::FirmLines firm;
    bool hours_from_items = false;
    // the lines of the code rules, in the code tables' stored order
    std::vector<CodeLine> listed_items, gross_items, other_items, deductions;
    std::map<std::string, bool> listed;       // pay-item code -> `berkod.jegyzekre`
    std::map<std::string, int> berbe;         // absence code -> `tvok.berbe`
    std::map<std::string, std::string> tbkod; // absence code -> `tvok.tbkod`
};

// The last month 1 to 12 of `year` in which `ber` holds a row of the firm; 0 when none does.
int last_payroll_month(platform::store::Database& db, std::string_view cazon, int year);

// The run's constant part: the firm, the yearly constants and the code tables.
WageCardRun wage_card_run(platform::store::Database& db, std::string_view cazon, int year,
                          int last_month, Date today);

// A pay-item row of the month.
struct CardItem {
    std::string kod;
    Decimal ft, ora;
};
// An absence row of the month.
struct CardAbsence {
    std::string kod;
    Date tol, ig;
};

// The records of one month of the employee that the lines read.
struct CardMonth {
    int month = 0;
    std::string key;                                // employee key + yyyymm
    const engine::RecordValues* ber = nullptr;      // the month's pay record
    const engine::RecordValues* havi = nullptr;     // the month's first tax-item record
    const engine::RecordValues* havi_own = nullptr; // the payroll's own tax-item record
    const engine::RecordValues* tkieg = nullptr;    // the month's own settings
    std::vector<CardItem> items;                    // in key order
    std::vector<CardAbsence> absences;              // in key order (code)
    // the pay record's pay-item and deduction slots, read once
    std::array<int, 14> bkod{};
    std::array<Decimal, 14> berft{};
    std::array<int, 12> levkod{};
    std::array<Decimal, 12> levert{};
};

struct CardEmployee {
    const engine::RecordValues& fotorzs;
    const WageCardRun& run;
};

// One line of a card as the work table takes it.
struct CardLine {
    std::string rm, jogcim;
    std::array<Decimal, 12> ho{};
    Decimal osszesen;
    bool ur = false;
    std::string tvsor1, tvsor2;
    std::vector<std::string> mp; // the twelve months, on the separator of the allowance block only
    std::string mpszov;
};

// The records of one employee for the year, read once.
struct EmployeeYear {
    engine::RecordValues fotorzs;
    std::map<int, engine::RecordValues> ber;               // by month
    std::map<int, std::vector<engine::RecordValues>> havi; // by month, in key order
    std::map<int, engine::RecordValues> tkieg;             // by month
    std::map<int, std::vector<CardItem>> items;
    std::map<int, std::vector<CardAbsence>> absences;
    bool any_havi = false, any_items = false;
};

// The settings row of month `m` among an employee's rows by month: the month's own row, else the
// latest row before it, else the first (nullptr when there is none).
const engine::RecordValues* month_settings(const std::map<int, engine::RecordValues>& tkieg, int m);

// The card of one employee: its lines in the order added, subtotals where their first line is.
std::vector<CardLine> wage_card(const EmployeeYear& e, const WageCardRun& run);

// Reads the employee's records of the run's year.
class EmployeeYearReader {
public:
    EmployeeYearReader(platform::store::Database& db, int year);
    EmployeeYear read(const engine::RecordValues& fotorzs);

private:
    int year_;
    platform::store::Cursor ber_, havi_, tkieg_, potlek_, tavol_;
};

// The columns every line of an employee's card carries.
struct CardPerson {
    std::string azon, dnev, anev, nevind, taj, adosz, szhely, fh, gyhely, khely, rmez;
    Decimal besber1, fotrc;
    Date belep, kilepdat, szido;
};

// The whole run: the work table `name` made anew and the cards of `employees` (record numbers of
// `fotorzs`, in the range's order) written in one transaction; `progress` gets each display
// name. Returns how many cards were written.
long build_wage_cards(platform::store::Database& db, const WageCardRun& run,
                      const std::string& name, const std::vector<std::int64_t>& employees,
                      const std::function<void(const std::string&)>& progress = {});

} // namespace dax::cards
