#pragma once
// The absence-pay averages of an employee (`atlag`): one row per kind of variable pay, one
// column per month from the previous year's July (column 1) to this year's November (column
// 17), collected from the stored pay records. A column changed by hand is locked by an "N" at
// its position of `fotorzs.tvvez` and is neither cleared nor collected again. Every write here
// goes to the table at once.
#include <array>
#include <filesystem>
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

// A line of the time sheets that an outside tool keeps for the client firm above in the add-on
// table `mlap` of the data directory: the pay record's key, the item code, hours and amount.
struct TimeSheetRow {
    std::string azon; // employee key + year and month, trimmed
    std::string pkod; // trimmed ("134")
    Decimal ido, ft;
};
// The rows of `mlap` (mlap.dbf in any letter case) in `data_dir`, deleted ones left out; none
// when the file does not exist. A file that cannot be read is a DbfError naming it.
std::vector<TimeSheetRow> read_time_sheet(const std::filesystem::path& data_dir);

struct AverageSettings {
    Date today;        // the working date
    std::string adoig; // ceg.adoig
    // The firm's time-sheet rows; read only for the client firm above.
    std::vector<TimeSheetRow> time_sheet = {};
};

// Whether the firm of tax number `adoig` is the client firm with time sheets.
bool is_time_sheet_firm(std::string_view adoig);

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
