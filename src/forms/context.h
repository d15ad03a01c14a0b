#pragma once
// The program-wide values of start-up, created once by the shell and passed to every form model:
// the year, the data and working directories, the workstation, the logged-in user, the rights
// check, and the quick buttons the main window shows.
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/prompt/ui.h"
#include "platform/store/database.h"

namespace dax::forms {

// Top and left of the quick-button column (fo_top, fo_left).
inline constexpr int k_fo_top = 160;
inline constexpr int k_fo_left = 400;
inline constexpr int k_quick_buttons = 9;

struct QuickButton {
    bool visible = false;
    std::string caption;
    std::string form; // fo_frm1 ... fo_frm9

    bool operator==(const QuickButton&) const = default;
};

// gomb1 ... gomb9; all hidden at start.
struct QuickButtons {
    std::array<QuickButton, k_quick_buttons> buttons{};

    // Button n, 1 to 9 (std::out_of_range otherwise).
    QuickButton& button(int n);
    const QuickButton& button(int n) const;

    bool operator==(const QuickButtons&) const = default;
};

// The index of button n in QuickButtons::buttons; std::out_of_range outside 1 to 9.
std::size_t quick_button_index(int n);

// The notice of a form the user has no right to, titled "KÖZLEMÉNY".
inline constexpr const char* k_no_right_title = "KÖZLEMÉNY";
inline constexpr const char* k_no_right_text = "Ha Ön ezt a programot használni szeretné,\n"
                                               "közölje a rendszergazdával,\n"
                                               "hogy a jogosultságot állitsa be!";

struct AppContext {
    int fo_aktev = 2017;       // the program year
    std::string fo_pth;        // the data directory's path
    std::string fo_cegn = " "; // the name of the workstation's firm, shown on the main window
    QuickButtons fo_frm;       // quick buttons 1..9: caption and form (fo_frm1..fo_frm9)
    int fo_top = k_fo_top;     // top and left of the quick-button column
    int fo_left = k_fo_left;

    std::filesystem::path data_dir;
    std::string workstation; // xw()
    std::string workdir;     // daxdir(), ending in '/'
    // The user of this program's successful login; every rights check reads this, never hvez.
    std::string session_user;
    // The rights check of a working form under its rights name: false when the form may not
    // open (the check has told the user). The login installs it; until then no form passes.
    std::function<bool(const std::string& rights_name, platform::prompt::Ui&)> check_right;

    // The rights check as a working form makes it: without an installed check the form is
    // refused with the notice, so that a missing login never opens a form.
    bool may_open(const std::string& rights_name, platform::prompt::Ui& ui) const;

    // The data directory's database file.
    std::filesystem::path database_file() const { return data_dir / "dax.db"; }
    // A new table environment: a form's private set of tables on the data directory, with the
    // workstation's work tables attached.
    std::unique_ptr<platform::store::Database> open_env(bool exclusive = false) const;
};

// The workstation's file of work tables in the working directory: W<workstation>.db.
std::filesystem::path work_file(const std::string& workdir, std::string_view workstation);

} // namespace dax::forms
