#pragma once
// The absence-pay averages of an employee (`atlag`): one row per kind of variable pay, one
// column per month from the previous year's July (column 1) to this year's November (column
// 17), collected from the stored pay records. A column changed by hand is locked by an "N" at
// its position of `fotorzs.tvvez` and is neither cleared nor collected again. Every write here
// goes to the table at once.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/date.h"
#include "platform/store/database.h"
#include "platform/store/earlier_year.h"

namespace dax::payroll {

inline constexpr int k_average_columns = 17;

// The eight category rows, each exactly twelve characters.
inline constexpr std::array<const char*, 8> k_average_rows = {
    "MÜSZ+ÉJSZ.P.", "MÜSZ+ÉJSZ.Ó.", "KÉSZENLÉTI D", "KÉSZ+ÜGY.ÓRA",
    "ÁTALÁNY     ", "VASÁRNAPI.P ", "LEDOLGOZ.ÓRA", "TELJESITMBÉR"};
inline constexpr const char* k_sunday_row = "VASÁRNAPI.P ";

// The client firm whose performance wage and time sheets feed the averages in its own way.
inline constexpr const char* k_time_sheet_firm = "52807316";

// "2016.07" … "2017.11" for the program year 2017.
std::string average_column_heading(int year, int column);
// tvx01 … tvx17
std::string average_field(int column);

struct AverageEmployee {
    std::string azon; // 15 characters
    Date belep, kilepdat;
    std::string tipus;
};

struct AverageSettings {
    Date today;        // the working date
    std::string adoig; // ceg.adoig
};

// tvdij1: columns 1 to 6 from the previous year's directory (`prev`); only the category rows
// when that year or its `ber` is missing.
void collect_previous_year(platform::store::Database& db, platform::store::EarlierYear& prev,
                           const AverageEmployee& e, const AverageSettings& s);
// tvdij2: columns 7 up to the month before the working month; nothing in January but the rows.
void collect_current_year(platform::store::Database& db, const AverageEmployee& e,
                          const AverageSettings& s);
// kinyw1: locks column 1 … 17 for the employee.
void lock_average_column(platform::store::Database& db, std::string_view azon, int column);
bool average_column_locked(platform::store::Database& db, std::string_view azon, int column);
// "Távolléti dijak újra gyűjtése" after its question: clears every lock, every column and the
// Sunday digits of the employee's rows, then collects both years.
void recollect_averages(platform::store::Database& db, platform::store::EarlierYear& prev,
                        const AverageEmployee& e, const AverageSettings& s);

// The Sunday grid of page 5 (vasupd): one row per column, its heading and the worked digit.
struct SundayRow {
    std::string evho;
    int teny = 0;
};
std::vector<SundayRow> worked_sundays(platform::store::Database& db, std::string_view azon,
                                      int year);
// "Ledolg.vasárnap ok": the digits back into `vasteny`; nothing without the Sunday row.
void store_worked_sundays(platform::store::Database& db, std::string_view azon,
                          const std::vector<SundayRow>& rows);

} // namespace dax::payroll
