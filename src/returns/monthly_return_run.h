#pragma once
// The run of the monthly return 1708: the firm checked, the maps checked, the return folder
// cleared, every ticked person collected into a file, then the error list or the import list.
// Also the work tables the form keeps for the run's lists, and the read-back of the public-charge
// ticket lines of the written files.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/prompt/ui.h"
#include "platform/store/database.h"
#include "returns/monthly_return.h"
#include "returns/previous_year.h"

namespace dax::returns {

inline constexpr const char* k_bad_firm_tax_number = "A cég adószáma hibás.";
inline constexpr const char* k_error_list_made = "Hibalista készült.";
inline constexpr const char* k_files_written = "A felirt fájlok száma:";
// The split list takes over from this many files on, when the clerk asks for it.
inline constexpr long k_split_above = 100;

// The return month "yyyymm" of the workstation; otherwise "Hibás tárgyhónap: "…"" titled
// "HIBA" and false.
bool return_month_known(const std::string& evho, platform::prompt::Ui& ui);

// The run's real work tables: the error list `W<ws>MGJ`, the file list `W<ws>TXT`, the check
// list `W<ws>L08` (each printed or read by the next step) and the ticket check table
// `W<ws>ZEL`; created empty, an older one replaced.
void create_monthly_work_tables(platform::store::Database& db, std::string_view ws);
// The error list, the file list and the check list emptied for a run.
void reset_run_lists(platform::store::Database& db, std::string_view ws);

struct MonthlyReturnRequest {
    std::string ws, cazon, evho;
    bool helyes = false;                // "Helyesbités"
    bool split = false;                 // "Implista bontása 3 részre"
    std::vector<std::string> employees; // the ticked employee keys, in list order
    std::vector<std::string> workers;   // the ticked casual worker keys, in list order
    std::vector<std::string> again;     // employee keys ticked "2016.újra" (April only)
    std::filesystem::path folder;       // the return folder
    // The previous year's step of January and April; it may set the run's `elozdir`.
    std::function<void(MonthlyRun&, platform::prompt::Ui&)> previous_year;
    // Called with each person's name as the run reaches it ("" at the end).
    std::function<void(const std::string&)> progress;
};

struct MonthlyReturnOutcome {
    bool ran = false;                         // false: stopped before anything was deleted
    bool errors = false;                      // the error list has rows
    long files = 0;                           // files written
    std::vector<std::filesystem::path> lists; // the import lists written
    long mtszn = 0, mtsze = 0;
    // The employer page's second value: "X" when only casual periods went on page 13.
    std::string casual_only = " ";
};

// `elozoev1` of the form's previous year for a run: the run gets the folder, the tables and the
// previous year's `tstb.forras` of the firm's employees.
void open_previous_year(PreviousYear& year, MonthlyRun& run, const std::filesystem::path& data_dir,
                        platform::prompt::Ui& ui);

MonthlyReturnOutcome run_monthly_return(platform::store::Database& db,
                                        const MonthlyReturnRequest& request,
                                        platform::prompt::Ui& ui);

// The import list (or the three lists) of the file list `W<ws>TXT`, in path order, in code page
// 1250; "IMPLISTA.TXT" is written unless the split is asked for and more than 100 files stand.
// Returns the lists written with their line counts.
std::vector<std::pair<std::filesystem::path, long>>
write_import_lists(platform::store::Database& db, std::string_view ws,
                   const std::filesystem::path& folder, bool split);

// The public-charge ticket lines of the folder's ".imp" files, kept in `W<ws>ZEL`, and their
// total: the number after the first "=" of each kept line.
struct TicketReadBack {
    std::vector<std::string> lines;
    long long total = 0;
    // The lines that cannot be read (a control character, UTF-8 where ISO-8859-2 is written),
    // each naming its file and line; they are left out.
    std::vector<std::string> unreadable = {};
};
TicketReadBack read_back_tickets(platform::store::Database& db, std::string_view ws,
                                 const std::filesystem::path& folder);

} // namespace dax::returns
