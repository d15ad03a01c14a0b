#pragma once
// The tax authority's form filler, which runs outside this program: where the workstation keeps
// it (`hvez.abevprog`, `abevbat`, `abevadat`, each in double quotes), the search for its import
// folder, and the hand-over that puts a return's files into that folder and starts it.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/form.h"
#include "platform/os/run_program.h"
#include "platform/prompt/ui.h"
#include "platform/store/cursor.h"

namespace dax::returns {

// Installation settings of the form filler.
struct FormFillerConfig {
    std::string start_name;               // `form_filler_start`: the start script's file name
    std::filesystem::path default_folder; // `form_filler_folder`, "~" expanded
    // From data/install.ini: "abevjava_start" and ~/abevjava unless set.
    static FormFillerConfig installed();
};

// A path setting as readers use it: trimmed, one leading and one trailing double quote removed.
std::string unquoted(std::string_view stored);
std::string quoted_setting(std::string_view path);

// The three settings of the workstation row, quotes removed.
struct FormFillerSettings {
    std::string abevprog, abevbat, abevadat;
    static FormFillerSettings of(const platform::store::Cursor& hvez);
};
// The start script named by the configuration stands in `abevprog`.
bool start_file_present(const FormFillerSettings& s, const FormFillerConfig& cfg);
// What the settings form answers: both folders set and the start script in place.
bool settings_complete(const FormFillerSettings& s, const FormFillerConfig& cfg);

// `import`: the candidate import folders of this platform, in order: the setting `abevadat`,
// then ~/abevjava/import.
std::vector<std::string> import_candidates(const FormFillerSettings& s);
// The last candidate that exists as a folder; none: shows them all titled
// "ITT NÉZTÜK,DE NEM TALÁLTUK" and gives "".
std::string find_import_folder(const FormFillerSettings& s, platform::prompt::Ui& ui);

// The six-line notice of a hand-over whose settings stay incomplete.
std::string incomplete_settings_notice();
// The nine-line advice of `Command1` ("Az import könyvtár üres?"), titled "KÖZLEMÉNY".
std::string empty_import_folder_advice();

// What one return form hands over, and where its copy of the hand-over differs.
struct HandoverCopy {
    // The form's name in the closing instructions ("17T1041"); empty: the short notice.
    std::string form_code;
    // File names in the return folder, each copied when it exists; empty: every ".imp" file.
    std::vector<std::string> files;
    // Shown titled "HIBA" when none of them exists.
    std::string missing_text = "Nincs elkészitett .IMP adatfájl.";
    // The import folder's ".imp" and ".txt" files go to the trash first.
    bool clears_import = false;
    // The second button's closing notice names the import folder and the current folder.
    bool folders_notice = false;
    // A blank `abevbat` takes the start script's name, stored in the row.
    bool fills_blank_start = false;
};
HandoverCopy monthly_return_copy();                        // 1708 and its employer page
HandoverCopy entrepreneurs_return_copy();                  // 1758
HandoverCopy single_file_copy(std::string_view form_code); // "17KIVA01", "17T1041", "17T1042E"

// The two buttons that stand side by side on a return form, `APEH1` and `APEH2`.
std::vector<forms::Button> handover_buttons();
// The monthly return's `Command1`, shown and hidden with them; it shows the advice above.
forms::Button empty_import_folder_button();

class FormFillerHandover {
public:
    // Opens the settings form modally and gives its answer.
    using SettingsDialog = std::function<bool(platform::prompt::Ui&)>;
    // Runs the start script in its folder and waits until it ends.
    using Starter = std::function<platform::os::ProgramResult(const std::filesystem::path& program,
                                                              const std::filesystem::path& folder)>;

    FormFillerHandover(HandoverCopy copy, std::filesystem::path return_folder,
                       FormFillerConfig cfg = FormFillerConfig::installed());
    void set_settings_dialog(SettingsDialog d) { settings_dialog_ = std::move(d); }
    void set_starter(Starter s) { starter_ = std::move(s); }

    // `APEH1`: settings check (the settings form when incomplete), the files, the question, the
    // copies into the stored import folder, the notice, the start.
    void first_button(platform::store::Cursor& hvez, platform::prompt::Ui& ui);
    // `APEH2`: the same into the folder that `import` finds, without the settings check.
    void second_button(platform::store::Cursor& hvez, platform::prompt::Ui& ui);

private:
    std::vector<std::filesystem::path> files_to_hand() const;
    bool hand_over(const std::filesystem::path& import_folder, platform::prompt::Ui& ui);
    void start(const FormFillerSettings& s, platform::prompt::Ui& ui);
    std::string done_notice() const;

    HandoverCopy copy_;
    std::filesystem::path return_folder_;
    FormFillerConfig cfg_;
    SettingsDialog settings_dialog_;
    Starter starter_;
};

// A return form's press of `APEH1` or `APEH2`: the hand-over of `copy` from `folder`, set up by
// `setup` (the desktop's dialog and starter) when given. False for any other button.
bool press_handover(const std::string& button, HandoverCopy copy,
                    const std::filesystem::path& folder,
                    const std::function<void(FormFillerHandover&)>& setup,
                    platform::store::Cursor& hvez, platform::prompt::Ui& ui);

} // namespace dax::returns
