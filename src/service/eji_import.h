#pragma once
// The EJI takeover: personal master data and royalty data that another system delivers as
// workbooks for the workstation's firm. Each sheet is read by position into its work table,
// every row is checked, a row that passes is written (each in one transaction), and every row
// is listed as accepted or, with the words of its faults, as rejected.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/date.h"
#include "platform/sheet/cell.h"
#include "platform/store/database.h"

namespace dax::service {

// The work tables' codes: the rows read, and the accepted and rejected rows of each import.
inline constexpr const char* k_eja = "EJA";
inline constexpr const char* k_ejb = "EJB";
inline constexpr const char* k_ejrs = "EJRS";
inline constexpr const char* k_ejhs = "EJHS";
inline constexpr const char* k_ejrj = "EJRJ";
inline constexpr const char* k_ejhj = "EJHJ";

// The layouts of the six work tables ("W" + workstation + code).
platform::store::TableDef eji_table(std::string_view workstation, std::string_view code);
// Creates the six work tables empty.
void crea1(platform::store::Database& env, std::string_view workstation);

// The file-name test `x_fnell`: the name after the folder with every ".xls" and ".XLS" taken
// out, and its characters that are neither digits nor letters A-Z, a-z, in their order.
struct FileNameTest {
    std::string name;
    std::string bad;
};
FileNameTest x_fnell(std::string_view path);
// The characters of a name that are neither digits nor letters A-Z, a-z, in their order.
std::string bad_name_characters(std::string_view name);

// A rejected row's error text as `h1` and `h2`: whole in `h1` up to 200 characters, otherwise
// cut after the last ";" within the first 200 (the rest, at most 200, in `h2`).
std::pair<std::string, std::string> split_error(std::string_view text);

// The booking month of a royalty period ("2017.03" or "201703"): the month before, "201702".
std::string elevho1(std::string_view period);

// The eleven titles a personal row may carry, each blank-padded to 7.
const std::vector<std::string>& accepted_titles();

// A sheet's rows into the work table by position. The cells that the table cannot hold (a text
// too long, a number or date that does not read) are returned as lines, and then nothing is
// written. `drop_empty_royalty` drops the rows whose period and tax id are both blank.
std::vector<std::string> fill_work_table(platform::store::Database& env, const std::string& table,
                                         const platform::sheet::Sheet& sheet,
                                         bool drop_empty_royalty);

// What one run works on: the workstation's firm and working month, the working date, and the
// computer's date that the result rows carry.
struct EjiRun {
    std::string workstation;
    std::string cazon; // 3 characters
    std::string evho;  // "201703"
    Date today;        // hvez.today
    Date tested;       // the computer's date
};

// What a run did.
struct EjiOutcome {
    int accepted = 0;
    int rejected = 0;
    // Royalty rows booked into a month that the employee's pay has been calculated for: one
    // line each, for the run's message list.
    std::vector<std::string> recalculate;
};
using EjiProgress = std::function<void(long done, long total)>;

// The personal rows of work table EJA: the defaults `defa1` written into each row, the checks,
// `ok1` for a row that passes; the result rows added to EJRS and EJHS.
EjiOutcome import_personal(platform::store::Database& env, const EjiRun& run,
                           const EjiProgress& progress = {});
// The royalty rows of work table EJB: the checks, `ok2` for a row that passes (rejected with the
// lock's text when its booking or working month is closed); the result rows to EJRJ and EJHJ.
EjiOutcome import_royalty(platform::store::Database& env, const EjiRun& run,
                          const EjiProgress& progress = {});

} // namespace dax::service
