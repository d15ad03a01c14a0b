#pragma once
// Workstation identity, the working directory, work tables and the small date helpers every
// form uses.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/prompt/ui.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"

namespace dax::app {

// The workstation id from a network identification "machine#user": letters A-Z, a-z and digits
// are kept, everything else dropped, and a "#" met after more than three kept characters ends
// it. "01" when nothing is kept (also for a blank identification).
std::string xw(std::string_view identification);
// The workstation id of this machine.
std::string xw();

// The working directory could not be made.
class WorkDirError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The working directory, ending in '/': the whole content of `wkdir.ini` in the data directory
// (a line end and blanks after the path are dropped, as a hand-edited file may hold them), or
// ~/daxwk/ when the file is missing or empty. The folder is created owner-only, and one of this
// user that stands already is made owner-only; throws WorkDirError naming the folder when it
// cannot be made.
std::string daxdir(const std::filesystem::path& data_dir, const std::filesystem::path& home);

// The name of a work table: "W" + workstation id + code.
std::string work_table_name(std::string_view workstation, std::string_view code);

struct OkfilResult {
    bool ok = false;
    std::string filx;                             // "W" + id + code
    std::string filu;                             // working directory + filx
    std::optional<platform::store::Cursor> table; // open when the work table exists
};

// Opens a work table for printing. False, after the notice "Nincs értékelhető adat" titled
// "MEGJEGYZÉS", when the table does not exist or has no rows (deleted rows count as rows);
// an existing empty table is still returned open.
OkfilResult okfil(platform::store::Database& env, platform::prompt::Ui& ui,
                  std::string_view workstation, const std::string& workdir, std::string_view code);

// The error handler of the bank form's exclusive tables: true (quit the program) after the
// message when another workstation or copy holds them; false for any other error.
bool h_nete1(const std::exception& error, platform::prompt::Ui& ui);

// Keeps the current directory and restores it when the scope ends, whatever happens in between
// (forms that start an outside program from its own folder).
class CurrentDirGuard {
public:
    CurrentDirGuard();
    ~CurrentDirGuard();
    CurrentDirGuard(const CurrentDirGuard&) = delete;
    CurrentDirGuard& operator=(const CurrentDirGuard&) = delete;

private:
    std::filesystem::path saved_;
};
using haza = CurrentDirGuard;

// ~/mpad/, created when missing.
std::string dosdir(const std::filesystem::path& home);

} // namespace dax::app
