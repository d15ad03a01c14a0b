#pragma once
// Access rights: the administrator, the rights check of working forms, and the list of forms
// under rights control (`ablak`) built from the main menu.
#include <string>
#include <string_view>
#include <vector>

#include "app/menu.h"
#include "forms/context.h"
#include "platform/prompt/ui.h"
#include "platform/store/database.h"

namespace dax::app {

inline constexpr std::string_view k_administrator = "RENDSZERGAZDA";

// The administrator: a user whose name, without trailing blanks and in upper case, is
// "RENDSZERGAZDA". "RENDSZERGAZDA2" is an ordinary user.
bool is_administrator(std::string_view user);

// The key a form's right is kept under: the name the form declares for itself where it shares
// another form's right (k4te -> K4L, ...), otherwise its own name; upper case.
std::string rights_key(std::string_view form);

// Forms that every user may open: the users form (everyone changes his own password there), the
// about box and the exit form.
bool rights_exempt(std::string_view form);

// True when the user may open the form: the administrator always; anyone else only through a
// `jog` row whose key is exactly the user's name and the form's rights key, with `jog` true.
bool has_right(platform::store::Database& db, std::string_view user, std::string_view form);

// The three-line notice of a refused form, titled "KÖZLEMÉNY".
using forms::k_no_right_text;
using forms::k_no_right_title;

// The rights check of a working form for the session user: false after the notice. Without a
// logged-in session user only the exempt forms pass.
bool check_right(const forms::AppContext& ctx, std::string_view form, platform::prompt::Ui& ui);
// Installs check_right as the context's hook for every working form.
void install_rights_check(forms::AppContext& ctx);

// The forms under rights control as the main menu gives them: each form opened through the
// dispatcher, its name in upper case and its bar's prompt as the description; then the tools.
struct AblakRow {
    std::string ablak;
    std::string megn;
};
// The forms of the main menu, then the forms that no bar opens but that stand in the list under
// their own name (the one-off conversions).
std::vector<AblakRow> menu_ablak_rows(const Menu& menu = main_menu());

// A data directory whose `ablak` has no row gets the menu's forms, so that rights can be given
// from the start. True when it wrote them.
bool seed_ablak(platform::store::Database& db);

// `abkr`: rebuilds the forms list from the menu on an exclusively opened environment. Forms the
// menu lacks are appended, rows of forms the menu does not open (also ones added by hand) are
// deleted with their `jog` rows, both tables are packed and `ablak` gets its tags anew. Returns
// the list as it stands then, in form-name order.
std::vector<AblakRow> abkr(platform::store::Database& exclusive_db, const Menu& menu = main_menu());

} // namespace dax::app
