#pragma once
// "2018. év nyitása": the next year's data directory made beside this one from a consistent copy
// of the database and the pictures, pruned to what 2018 starts from. The 2017 directory stays as
// it is; the next year's program reads it as the previous year.
#include <filesystem>
#include <functional>
#include <string>

#include "platform/prompt/ui.h"
#include "platform/store/database.h"

namespace dax::service {

// The installation setting of the next year's program file; the default lies beside this
// program.
inline constexpr const char* k_next_year_program_setting = "next_year_program";
inline constexpr const char* k_next_year_program_default = "dax18";
// The next year's data directory, a sibling of the data directory.
inline constexpr const char* k_next_year_folder = "dax18w";

// The next year's program file: the setting's path ("~/" is the home folder), or the default
// beside this program when the setting is empty.
std::filesystem::path next_year_program(const std::string& setting);

std::filesystem::path next_year_folder(const std::filesystem::path& data_dir);
// True once the opening has been done: the folder's database holds the `ber` table.
bool next_year_opened(const std::filesystem::path& folder);

using NewYearStatus = std::function<void(const std::string&)>;

// The pruning of the copy `db` (opened exclusively), in one transaction: the employees still
// employed after 2017 kept with cleared calculation marks, everybody else gone with his rows of
// the person tables (dependants, further data, jobs, pay items, supplements, deductions,
// absences); December's pay items and supplements and the deductions from December on kept; the
// month tables emptied; two constants of 2018; every schedule of the calendar laid out on the
// days of 2018. The casual workers' register and every other table stay as they are.
void prune_for_next_year(platform::store::Database& db, const NewYearStatus& status);

// The opening: refused without the next year's program `program` or once done; a plain file in
// the folder's place goes to the trash. The folder is built under a temporary name from the
// database's snapshot and the files beside it that the new year takes (the add-on's tables, the
// scripts, the pictures), and takes its own name only when the pruning succeeded; a failure
// removes it and throws. True when opened, after the notice titled "KÖZLEMÉNY", which also
// asks for the movable holidays and the swapped days of the new calendar.
bool open_next_year(platform::store::Database& db, const std::filesystem::path& data_dir,
                    const std::filesystem::path& program, platform::prompt::Ui& ui,
                    const NewYearStatus& status);

} // namespace dax::service
