#pragma once
// The steps the two registration forms (17T1041 and 17T1042E) share: the date range of the
// workstation, the return folder, the check list and its report, the file and the hand-over.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/date.h"
#include "forms/context.h"
#include "forms/report_output.h"
#include "platform/prompt/ui.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "returns/form_filler.h"
#include "returns/import_file.h"
#include "returns/registration_check_list.h"

namespace dax::returns {

// Both ends given, the end not before the start.
bool range_is_valid(Date from, Date to);
inline constexpr const char* k_bad_range = "Hibás dátum megadás.";
inline constexpr const char* k_nothing_ticked = "Nincs kiválasztott adat.";
// The opening of both registration forms: the workstation's list bounds blanked, the range from
// the first day of the working month to the working date.
void open_range(platform::store::Cursor& hvez, const std::string& evho, Date today);
// The return folder, or nullopt after a "HIBA" naming the folder that cannot be made.
std::optional<std::filesystem::path> registration_folder(platform::prompt::Ui& ui);
// The check list `W<ws>L41` through the report `t1041`, in the order of its tag; nothing when
// no export has written a row yet (`quiet`) or after the notice of an empty list.
void show_check_list(platform::store::Database& env, const forms::AppContext& app,
                     forms::ReportContext ctx, bool quiet, platform::prompt::Ui& ui);

// `APEH1` (`first`) or `APEH2` with the registration return's file "<form_code>.IMP" of the
// return folder (`folder`, or the installation's).
void hand_over_file(const std::string& form_code,
                    const std::optional<std::filesystem::path>& folder,
                    const std::function<void(FormFillerHandover&)>& setup,
                    platform::store::Cursor& hvez, bool first, platform::prompt::Ui& ui);

// The return file `file` written and, with it, the check list's rows in one transaction with
// what the caller began; false after a "HIBA" naming what stopped it (nothing is then kept).
bool write_registration_file(platform::store::Database& env, const ReturnLines& lines,
                             const std::vector<CheckLine>& checks,
                             const std::filesystem::path& file, const RegistrationCheck& run,
                             const std::string& check_list, platform::prompt::Ui& ui);

} // namespace dax::returns
