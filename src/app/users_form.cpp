/*
 * Keeps users, forms and their rights in the tables log, ablak, jog and jogc behind a form of four
 * pages. open() fills row lists that the boxes and grids read from. Presses and edits move two
 * modes, one for users and one for forms; an addition, change or deletion waits in its mode or in
 * memory until the OK button writes it in a transaction. Ticks in the rights grids and the release
 * of a closed month are written at once. Closing lets go of the tables first and then packs those
 * with deleted rows.
 */
#include "app/users_form.h"

#include <algorithm>

#include "app/rights.h"
#include "app/user_names.h"
#include "core/text.h"
#include "forms/working_form.h"
#include "platform/store/cursor.h"
#include "platform/store/errors.h"
#include "schema/widths.h"

namespace dax::app {

namespace store = platform::store;
using forms::BoxKind;
using forms::Value;

namespace {

constexpr std::size_t k_ablak_width = 8;
constexpr std::size_t k_usern_width = schema::k_usern_width;

// The stored, blank-filled name and the typed one must give the same key, so "KATI" and "KATI  "
// both become KATI filled up to k_usern_width. The fixed width also puts the form or firm part of
// a longer key at the same place for every user.
std::string padded_user(std::string_view usern) {
    return text::pad_right(text::trim_right(usern), k_usern_width);
}

// Second part of a jog key, after padded_user(): "ABC" gets five blanks to make 8.
std::string padded_form(std::string_view ablak) {
    return text::pad_right(ablak, k_ablak_width);
}

bool is_nav(const std::string& b) {
    return b == "c_elozo" || b == "c_elso" || b == "c_kovetk" || b == "c_utolso";
}

bool is_sora(const std::string& b) {
    return b == "c_belep" || b == "c_modos" || b == "c_torol" || b == "c_ok" || b == "c_megs";
}

const char* const k_alone = "Ön rendszergazdaként van bejelentkezve.\n"
                            "Ilyenkor csak egyedül lehet a hálózatban.\n"
                            "Mindenki kilépett a programból?\n"
                            "Rendben van?";
const char* const k_korlat = "Ha Ön rendszergazdaként ezt a funkciót bejelöli,\n"
                             "a felhasználó cégek szerint korlátozva lesz.\n"
                             "A korlátok a következő kartonfülön állithatók be.\n"
                             "FONTOS!\n"
                             "A korlátozás inditása és megszüntetése csak a felhasználó\n"
                             "törlésével,majd újra beléptetésével lehetséges.\n"
                             "Rendben van?";
const char* const k_feloldas = "\nFigyelmeztetés!\n"
                               "Bizonyára tudja,hogy a feladásokat,összesitőket stb.\n"
                               "újra el kell késziteni,vagy korrigálni\n"
                               "ha ismételt számfejtést hajt végre lezárt hónapon.\n"
                               "Ennek figyelembevételével döntsön!\n"
                               "Rendben van?";

} // namespace

// Opens no table; that is left to open(), which can refuse.
UsersForm::UsersForm(const forms::AppContext& ctx, Pause pause)
    : ctx_(ctx), pause_(std::move(pause)) {}

// The names given here are the strings that value(), state(), edit(), press() and the grid
// functions compare with. A box renamed only here would fall through to their defaults without an
// error.
forms::Form UsersForm::layout() const {
    using forms::GridColumn;
    forms::Page users("Felhasználók");
    users.add(forms::TextBox("usern", "Név:", static_cast<int>(k_usern_width)))
        .add(forms::Box("pw", "Jelszó:", BoxKind::Password).w(k_password_max))
        .add(forms::CheckBox("korlat", "Cég választás jogosultság korlátozása"));

    forms::Page programs("Programok");
    programs.add(forms::Grid{"ablak", {{"ablak", "Ablak", 8}, {"megn", "Megnevezés", 40}}})
        .add(forms::Grid{"cegek", {{"cazon", "Cazon", 3}, {"nev", "Cég neve", 40}}})
        .add(forms::TextBox("uj_ablak", "Ablak:", static_cast<int>(k_ablak_width)).with_mask("!"))
        .add(forms::TextBox("uj_megn", "Megnevezés:", 40))
        .add(forms::CheckBox("mindenki", "Mindenki jogosult"));

    // The three grid columns that end in true are the ones grid_edit() takes values for. The label
    // usern3 is left empty because value() supplies the current user's name.
    forms::Page rights("Jogosultság");
    rights.add(forms::Label("usern3", ""))
        .add(forms::Grid{"jog",
                         {{"megn", "Megnevezés", 40},
                          GridColumn{"jog", "Jog", 4, BoxKind::Check, 0, true},
                          GridColumn{"prior", "Prior", 5, BoxKind::Number, 0, true}}})
        .add(forms::Grid{"jogc",
                         {{"cazon", "Cazon", 3},
                          {"nev", "Cég neve", 40},
                          GridColumn{"jog", "Jog", 4, BoxKind::Check, 0, true}}});

    forms::Page other("Egyéb megfontolandó");
    other.add(forms::Button::own("feloldas", "Feloldása"));

    std::vector<forms::Button> buttons = forms::Button::sora();
    buttons.push_back(forms::Button::of("c_exit"));
    return forms::Form(k_form, "Felhasználók,jelszavak,jogosultságok")
        .page(users)
        .page(programs)
        .page(rights)
        .page(other)
        .with_buttons(buttons)
        .with_context()
        .with_navigation();
}

// False means the form must not be shown, and the environment is dropped before returning it. A
// workstation without a row in hvez is no such case: it brings a message and the form still opens.
bool UsersForm::open(platform::prompt::Ui& ui) {
    try {
        env_ = ctx_.open_env();
        store::Cursor hvez = env_->cursor("hvez");
        hvez.set_order("gep");
        has_hvez_ = hvez.seek_exact(text::pad_right(ctx_.workstation, schema::k_gep_width));
        reload();
    } catch (const store::StoreError& e) {
        ui.message("HIBA", e.what());
        env_.reset();
        return false;
    }
    if (!has_hvez_) ui.message("HIBA", forms::k_no_firm);
    // Only an administrator is asked to be alone. A "no" gives the tables back, so that a refused
    // form does not keep them open.
    if (admin() && !ui.ask("FIGYELEM!!!!", k_alone)) {
        env_.reset();
        return false;
    }
    return true;
}

bool UsersForm::admin() const {
    return is_administrator(ctx_.session_user);
}

// An empty session user owns no row, so a blank stored name can't match a missing login. The
// stored name is cut at its right end before the comparison, which is exact in letter case.
bool UsersForm::own_row() const {
    return user_ >= 0 && !ctx_.session_user.empty() &&
           text::trim_right(users_[static_cast<std::size_t>(user_)].usern) == ctx_.session_user;
}

std::string UsersForm::current_user() const {
    return user_ >= 0 ? text::trim_right(users_[static_cast<std::size_t>(user_)].usern)
                      : std::string();
}

// Reads every list again and puts the selection back: the user by record number, the form by name,
// because a form entered but not stored has no record number yet. If the old one is gone, the
// first row is chosen, or -1 when the list is empty.
void UsersForm::reload() {
    const std::int64_t user_recno = user_ >= 0 ? users_[static_cast<std::size_t>(user_)].recno : 0;
    users_.clear();
    user_names_.clear();
    store::Cursor log = env_->cursor("log");
    for (log.go_top(); !log.eof(); log.skip()) {
        users_.push_back({log.recno(), log.str("usern")});
        user_names_.push_back(text::trim_right(log.str("usern")));
    }
    user_ = users_.empty() ? -1 : 0;
    for (std::size_t i = 0; i < users_.size(); ++i)
        if (users_[i].recno == user_recno) user_ = static_cast<int>(i);

    const std::string form_name = form_ >= 0 ? forms_[static_cast<std::size_t>(form_)].ablak : "";
    // Rows with recno 0 exist only in this list, so clearing it would lose what was entered. They
    // are set aside and put back behind the stored ones: with two stored forms and one entered,
    // the entered one is row 2.
    std::vector<FormRow> held;
    for (const FormRow& f : forms_)
        if (f.recno == 0) held.push_back(f);
    forms_.clear();
    store::Cursor ablak = env_->cursor("ablak");
    ablak.set_order("ablak");
    for (ablak.go_top(); !ablak.eof(); ablak.skip())
        forms_.push_back(
            {ablak.recno(), text::trim(ablak.str("ablak")), text::trim_right(ablak.str("megn"))});
    forms_.insert(forms_.end(), held.begin(), held.end());
    form_ = forms_.empty() ? -1 : 0;
    for (std::size_t i = 0; i < forms_.size(); ++i)
        if (forms_[i].ablak == form_name) form_ = static_cast<int>(i);

    firms_.clear();
    store::Cursor ceg = env_->cursor("ceg");
    ceg.set_order("nev");
    for (ceg.go_top(); !ceg.eof(); ceg.skip())
        firms_.push_back({ceg.str("cazon"), text::trim_right(ceg.str("nev"))});
    // Last, because the rights shown depend on the user_ chosen above.
    reload_rights();
}

void UsersForm::reload_rights() {
    jog_rows_.clear();
    jogc_rows_.clear();
    // Another user's rights are the administrator's business alone.
    if (user_ < 0 || !env_ || (!admin() && !own_row())) return;
    // The key holds the user part alone, while the order goes on with the form or firm. The seek
    // therefore lands on the user's first row, and the loop runs until the name changes. The key
    // must be padded, as it is compared with the whole stored field.
    const std::string key = padded_user(users_[static_cast<std::size_t>(user_)].usern);
    store::Cursor jog = env_->cursor("jog");
    jog.set_order("usern");
    for (jog.seek(key); !jog.eof() && jog.str("usern") == key; jog.skip())
        jog_rows_.push_back({jog.recno(),
                             text::trim_right(jog.str("megn")),
                             {},
                             jog.logical("jog"),
                             jog.num("prior")});
    store::Cursor jogc = env_->cursor("jogc");
    jogc.set_order("usern");
    for (jogc.seek(key); !jogc.eof() && jogc.str("usern") == key; jogc.skip())
        jogc_rows_.push_back({jogc.recno(),
                              text::trim(jogc.str("cazon")),
                              text::trim_right(jogc.str("nev")),
                              jogc.logical("jog"),
                              {}});
}

// Ends any entry or pending deletion on both pages and drops what was typed. The selection, the
// unsaved rows of forms_ and korlat_ stay as they are. A caller that starts a new mode must call
// this first and set the mode after it.
void UsersForm::back_to_browse() {
    user_mode_ = Mode::Browse;
    form_mode_ = Mode::Browse;
    change_recno_ = 0;
    new_name_.clear();
    wipe_password(password_);
    new_ablak_.clear();
    new_megn_.clear();
    new_ablak_accepted_ = false;
    // Hidden from here on: a tick nobody sees must not grant anything.
    mindenki_ = false;
}

void UsersForm::first_user() {
    user_ = users_.empty() ? -1 : 0;
    reload_rights();
}

// Counted in the table and not in users_, which is only as fresh as the last reload().
int UsersForm::administrators() const {
    int n = 0;
    store::Cursor log = env_->cursor("log");
    for (log.go_top(); !log.eof(); log.skip())
        if (is_administrator(log.str("usern"))) ++n;
    return n;
}

bool UsersForm::name_taken(const std::string& name) const {
    // Names that differ only in letter case or in how their accents were typed look alike on
    // the login list: one of them is enough.
    const std::string wanted = user_name_key(name);
    // The comparison key is worked out for each stored name on the spot, so the table is read row
    // by row up to the first match.
    store::Cursor log = env_->cursor("log");
    for (log.go_top(); !log.eof(); log.skip())
        if (user_name_key(log.str("usern")) == wanted) return true;
    return false;
}

// While a new user is entered, usern shows the typed name instead of the selected one. A box not
// listed here gets an empty string.
Value UsersForm::value(const std::string& box) const {
    if (box == "usern") return user_mode_ == Mode::New ? new_name_ : current_user();
    if (box == "usern3") return current_user();
    if (box == "pw") return password_;
    if (box == "korlat") return korlat_;
    if (box == "uj_ablak") return new_ablak_;
    if (box == "uj_megn") return new_megn_;
    if (box == "mindenki") return mindenki_;
    return std::string();
}

// Decides only what is shown and what can be pressed. edit(), press() and the functions behind
// them test mode and rights again, so a change here does not open or close an action by itself.
forms::BoxState UsersForm::state(const std::string& name) const {
    forms::BoxState s;
    const bool editing_user = user_mode_ == Mode::New || user_mode_ == Mode::Change;
    if (name == "usern") {
        s.read_only = user_mode_ != Mode::New;
    } else if (name == "pw") {
        s.visible = editing_user;
    } else if (name == "korlat") {
        s.visible = admin();
    } else if (name == "uj_ablak") {
        s.visible = form_mode_ == Mode::New;
        s.read_only = new_ablak_accepted_;
    } else if (name == "uj_megn" || name == "mindenki") {
        s.visible = form_mode_ == Mode::New;
    } else if (is_sora(name)) {
        s.visible = page_ == Felhasznalok || page_ == Programok;
        // Each page has its own mode. While something is entered, the three buttons that start an
        // action are off and c_ok and c_megs stay on. A pending deletion doesn't count as
        // entering.
        const bool entering = page_ == Felhasznalok ? editing_user : form_mode_ == Mode::New;
        if (name == "c_belep" || name == "c_modos" || name == "c_torol") s.enabled = !entering;
    } else if (is_nav(name)) {
        s.visible = page_ == Felhasznalok || page_ == Jogosultsag;
        s.enabled = !editing_user;
    } else if (name == "c_keres") {
        // Users are few: the strip's search has nothing to look for here.
        s.visible = false;
    }
    return s;
}

// Box name, value type and mode must all fit for a branch to be taken; anything else ends in
// false. True means the value was dealt with, which includes a name already in use, where the
// entry is given up.
bool UsersForm::edit(const std::string& box, const Value& v, platform::prompt::Ui& ui) {
    const std::string* text_value = std::get_if<std::string>(&v);
    const bool* flag = std::get_if<bool>(&v);
    if (box == "usern" && text_value && user_mode_ == Mode::New) {
        // An empty result stands for a blank box as well as a refused name, so the typed text is
        // looked at again. A blank one is kept without a message here and refused by user_ok().
        const std::string name = clean_user_name(*text_value);
        if (name.empty() && !text::is_blank(*text_value)) {
            ui.message("HIBA", "Érvénytelen felhasználó név.");
            new_name_.clear();
            return false;
        }
        // An early answer while the user is still typing; user_ok() asks again, since the name may
        // be added to the table in between.
        if (!name.empty() && name_taken(name)) {
            ui.message("HIBA", "Már van ilyen USER név.");
            back_to_browse();
            first_user();
            return true;
        }
        new_name_ = name;
        return true;
    }
    if (box == "pw" && text_value && (user_mode_ == Mode::New || user_mode_ == Mode::Change)) {
        // Wiped before the new text is assigned, because an assignment need not overwrite every
        // character of the old one.
        wipe_password(password_);
        password_ = *text_value;
        return true;
    }
    if (box == "korlat" && flag) {
        if (!admin()) return false;
        korlat_ = ui.ask("FIGYELEM!", k_korlat);
        return true;
    }
    if (box == "uj_ablak" && text_value && form_mode_ == Mode::New && !new_ablak_accepted_) {
        // Cut to 8 characters, trimmed and then put in capitals: "szamla2024" becomes "SZAMLA20".
        // The check for duplicates below compares this form of the name, and looks at unsaved
        // entries as well.
        const std::string name = text::upper(text::trim(text::left(*text_value, k_ablak_width)));
        if (name.empty()) {
            new_ablak_.clear();
            return true;
        }
        if (std::any_of(forms_.begin(), forms_.end(),
                        [&](const FormRow& f) { return f.ablak == name; })) {
            ui.message("HIBA", "Már van ilyen program név.");
            back_to_browse();
            return true;
        }
        new_ablak_ = name;
        // From here the name box is read-only until back_to_browse(), so the name checked is the
        // name that is stored.
        new_ablak_accepted_ = true;
        return true;
    }
    // The description closes the entry. With a name and a description, a row goes to the end of
    // forms_ with recno 0 and becomes the current one; otherwise the entry is dropped. mindenki_
    // must be copied into the row now, because back_to_browse() clears it.
    if (box == "uj_megn" && text_value && form_mode_ == Mode::New) {
        const std::string megn = text::trim(text::left(*text_value, 40));
        if (!new_ablak_.empty() && !megn.empty()) {
            forms_.push_back({0, new_ablak_, megn, mindenki_});
            form_ = static_cast<int>(forms_.size()) - 1;
        }
        back_to_browse();
        return true;
    }
    if (box == "mindenki" && flag) {
        if (!admin()) return false;
        mindenki_ = *flag;
        return true;
    }
    return false;
}

// The two firm grids have rows only while korlat_ is set. grid_value(), grid_style() and
// grid_edit() take their bounds from here, so the hidden rows can't be read or changed through
// them either.
int UsersForm::grid_rows(const std::string& grid) const {
    if (grid == "ablak") return static_cast<int>(forms_.size());
    if (grid == "cegek") return korlat_ ? static_cast<int>(firms_.size()) : 0;
    if (grid == "jog") return static_cast<int>(jog_rows_.size());
    if (grid == "jogc") return korlat_ ? static_cast<int>(jogc_rows_.size()) : 0;
    return 0;
}

Value UsersForm::grid_value(const std::string& grid, int row, const std::string& column) const {
    if (row < 0 || row >= grid_rows(grid)) return std::string();
    const auto r = static_cast<std::size_t>(row);
    if (grid == "ablak") return column == "ablak" ? forms_[r].ablak : forms_[r].megn;
    if (grid == "cegek") return column == "cazon" ? text::trim(firms_[r].cazon) : firms_[r].nev;
    // Both rights lists share one row type: first is the description for jog and the firm code for
    // jogc, and second is filled for jogc only. A grid of another name never gets this far, as it
    // has 0 rows.
    const RightRow& x = grid == "jog" ? jog_rows_[r] : jogc_rows_[r];
    if (column == "jog") return x.jog;
    if (column == "prior") return x.prior;
    if (column == "nev") return x.second;
    return x.first;
}

// A form both unsaved and marked for deletion shows as deleted, because that test comes first.
forms::CellStyle UsersForm::grid_style(const std::string& grid, int row, const std::string&) const {
    if (row < 0 || row >= grid_rows(grid)) return {};
    const auto r = static_cast<std::size_t>(row);
    if (grid == "ablak") {
        if (form_mode_ == Mode::Delete && row == form_)
            return {"", forms::colours::pending_deleted};
        if (forms_[r].recno == 0) return {"", forms::colours::pending_new};
        return {};
    }
    if (grid == "jog")
        return {jog_rows_[r].jog ? forms::colours::granted : forms::colours::refused, ""};
    return {};
}

int UsersForm::grid_current(const std::string& grid) const {
    return grid == "ablak" ? form_ : -1;
}

// A deletion was confirmed for one row, so choosing another withdraws it. Choosing the same row
// again keeps it.
void UsersForm::grid_select(const std::string& grid, int row, platform::prompt::Ui&) {
    if (grid != "ablak" || row < 0 || row >= static_cast<int>(forms_.size())) return;
    if (row != form_ && form_mode_ == Mode::Delete) form_mode_ = Mode::Browse;
    form_ = row;
}

bool UsersForm::grid_edit(const std::string& grid, int row, const std::string& column,
                          const Value& v, platform::prompt::Ui&) {
    // Granting and revoking are the administrator's, whatever the view lets through.
    if (!admin() || !env_ || row < 0 || row >= grid_rows(grid)) return false;
    const auto r = static_cast<std::size_t>(row);
    if (grid == "jog") {
        store::Cursor jog = env_->cursor("jog");
        // The record number comes from the row list, so row and list must belong together. The
        // value is written straight away, and a column or type that doesn't fit returns false
        // before anything is written.
        jog.go(jog_rows_[r].recno);
        if (column == "jog" && std::holds_alternative<bool>(v))
            jog.replace("jog", std::get<bool>(v));
        else if (column == "prior" && std::holds_alternative<Decimal>(v))
            jog.replace("prior", std::get<Decimal>(v));
        else
            return false;
    } else if (grid == "jogc" && column == "jog" && std::holds_alternative<bool>(v)) {
        store::Cursor jogc = env_->cursor("jogc");
        jogc.go(jogc_rows_[r].recno);
        jogc.replace("jog", std::get<bool>(v));
    } else {
        return false;
    }
    // Read back from the table, so that the grid shows what is stored.
    reload_rights();
    return true;
}

// The first page is open to everybody, the others to the administrator. While a user is entered or
// changed, the pages for forms and rights are closed, since both would work beside an unfinished
// user.
bool UsersForm::page_enabled(int page) const {
    const bool editing_user = user_mode_ == Mode::New || user_mode_ == Mode::Change;
    return page == Felhasznalok ||
           (admin() && !(editing_user && (page == Programok || page == Jogosultsag)));
}

// A refused page puts page_ back to the first, which matters because press() uses page_ to tell
// whether OK means a user or a form.
void UsersForm::page_changed(int page, platform::prompt::Ui&) {
    if (!page_enabled(page)) {
        page_ = Felhasznalok;
        return;
    }
    page_ = page;
    if (env_) reload_rights();
}

void UsersForm::navigate_users(const std::string& button) {
    if (user_mode_ == Mode::New || user_mode_ == Mode::Change || users_.empty()) return;
    // A deletion confirmed for one user is not carried out on another.
    if (user_mode_ == Mode::Delete) user_mode_ = Mode::Browse;
    // The ends hold: with three users last is 2, and c_kovetk on user 2 stays there.
    const int last = static_cast<int>(users_.size()) - 1;
    if (button == "c_elso") user_ = 0;
    if (button == "c_utolso") user_ = last;
    if (button == "c_kovetk") user_ = std::min(user_ + 1, last);
    if (button == "c_elozo") user_ = std::max(user_ - 1, 0);
    reload_rights();
}

// Exit comes before the test of env_, so the form can be closed without an open environment. The
// other buttons need the tables.
void UsersForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "c_exit") {
        exit(ui);
        return;
    }
    if (!env_) return;
    if (is_nav(button)) {
        if (page_ == Felhasznalok || page_ == Jogosultsag) navigate_users(button);
        return;
    }
    if (button == "feloldas") {
        feloldas(ui);
        return;
    }
    if (page_ == Felhasznalok) {
        if (button == "c_belep") user_belep();
        if (button == "c_modos") user_modosit(ui);
        if (button == "c_torol") user_torol(ui);
        if (button == "c_ok") user_ok(ui);
        if (button == "c_megs") {
            back_to_browse();
            first_user();
        }
    } else if (page_ == Programok) {
        if (button == "c_belep") form_belep();
        if (button == "c_torol") form_torol(ui);
        if (button == "c_ok") form_ok();
        if (button == "c_megs") {
            // Cancelling throws away every unsaved form, not just the latest. Row numbers shift
            // with that, so the selection goes back to the first row.
            forms_.erase(std::remove_if(forms_.begin(), forms_.end(),
                                        [](const FormRow& f) { return f.recno == 0; }),
                         forms_.end());
            form_ = forms_.empty() ? -1 : 0;
            back_to_browse();
        }
    }
}

void UsersForm::user_belep() {
    if (!admin() || user_mode_ == Mode::New || user_mode_ == Mode::Change) return;
    // back_to_browse() sets Browse, so New has to come after it.
    back_to_browse();
    user_mode_ = Mode::New;
}

// Works on the session user's own row only, for an administrator too. The present password is
// asked for first; cancelling that question changes nothing.
void UsersForm::user_modosit(platform::prompt::Ui& ui) {
    if (user_mode_ == Mode::New || user_mode_ == Mode::Change || !own_row()) return;
    const std::int64_t recno = users_[static_cast<std::size_t>(user_)].recno;
    // Whoever sits at an unattended desk must not change the password of its user.
    auto current = ui.input("Jelszó módosítása", "A jelenlegi jelszó:", {}, true);
    if (!current) return;
    store::Cursor log = env_->cursor("log");
    log.go(recno);
    // The record is read afresh and may be gone by now, hence the test of eof() before the
    // password is compared. The typed text is wiped next, whatever the result.
    const bool matches = !log.eof() && password_matches(log.str("pw"), *current);
    wipe_password(*current);
    if (!matches) {
        ui.message("ÉRVÉNYTELEN", "Hibás jelszó");
        if (pause_) pause_();
        return;
    }
    back_to_browse();
    user_mode_ = Mode::Change;
    // Set after back_to_browse(), which zeroes it. user_ok() finds the record by this number and
    // not by the selection.
    change_recno_ = recno;
}

// Deletes nothing yet: a "yes" only sets the mode, and c_ok carries it out. The test for the last
// administrator is made again there, as the count may have changed.
void UsersForm::user_torol(platform::prompt::Ui& ui) {
    if (!admin() || user_ < 0 || user_mode_ == Mode::New || user_mode_ == Mode::Change) return;
    const std::string name = current_user();
    if (is_administrator(name) && administrators() <= 1) {
        ui.message("HIBA", "Az utolsó rendszergazda nem törölhető.");
        return;
    }
    if (ui.ask(name, "A felhasználó törölhető?")) user_mode_ = Mode::Delete;
}

// Adds the rights rows the user lacks, all refused, and leaves existing ones alone, so it can run
// again without taking a right away. It opens no transaction of its own; each caller in user_ok()
// holds one.
void UsersForm::complete_rights(const std::string& usern) {
    const std::string key = padded_user(usern);
    store::Cursor jog = env_->cursor("jog");
    jog.set_order("usern");
    store::Cursor ablak = env_->cursor("ablak");
    ablak.set_order("ablak");
    for (ablak.go_top(); !ablak.eof(); ablak.skip()) {
        // The key is user and form at full width, such as KATI filled to k_usern_width and then
        // SZAMLA with two blanks.
        if (jog.seek_exact(key + padded_form(ablak.str("ablak")))) continue;
        jog.append_blank();
        jog.replace("usern", key);
        jog.replace("ablak", ablak.str("ablak"));
        jog.replace("megn", ablak.str("megn"));
        jog.replace("jog", false);
    }
    // Firm rows are made only while the restriction is ticked.
    if (!korlat_) return;
    store::Cursor jogc = env_->cursor("jogc");
    jogc.set_order("usern");
    store::Cursor ceg = env_->cursor("ceg");
    ceg.set_order("nev");
    for (ceg.go_top(); !ceg.eof(); ceg.skip()) {
        if (jogc.seek_exact(key + ceg.str("cazon"))) continue;
        jogc.append_blank();
        jogc.replace("usern", key);
        jogc.replace("cazon", ceg.str("cazon"));
        jogc.replace("nev", ceg.str("nev"));
        jogc.replace("jog", false);
    }
}

void UsersForm::user_ok(platform::prompt::Ui& ui) {
    store::Cursor log = env_->cursor("log");
    switch (user_mode_) {
    case Mode::Delete: {
        if (!admin() || user_ < 0) return;
        // A copy, since reload() below rebuilds users_.
        const UserRow victim = users_[static_cast<std::size_t>(user_)];
        if (is_administrator(victim.usern) && administrators() <= 1) {
            ui.message("HIBA", "Az utolsó rendszergazda nem törölhető.");
            back_to_browse();
            return;
        }
        const std::string key = padded_user(victim.usern);
        // The rights and the user go in one transaction, so that no rights rows are left for a
        // name that could later be given to somebody else.
        store::Transaction tx(*env_);
        for (const char* table : {"jog", "jogc"}) {
            store::Cursor c = env_->cursor(table);
            c.set_order("usern");
            for (c.seek(key); !c.eof() && c.str("usern") == key; c.skip())
                c.del();
        }
        log.go(victim.recno);
        if (!log.eof()) log.del();
        tx.commit();
        reload();
        back_to_browse();
        first_user();
        return;
    }
    case Mode::New: {
        if (!admin()) return;
        if (new_name_.empty()) {
            ui.message("HIBA", "Érvénytelen felhasználó név.");
            return;
        }
        // Asked again right before writing, because the table may have changed since the name was
        // typed.
        if (name_taken(new_name_)) {
            ui.message("HIBA", "Már van ilyen USER név.");
            back_to_browse();
            first_user();
            return;
        }
        if (!password_acceptable(password_)) {
            ui.message("HIBA", "Érvénytelen jelszó");
            return;
        }
        if (!password_again(new_name_, ui)) return;
        // The credential is made from the plain password, which is then wiped before any writing,
        // so a store error leaves no plain text in password_.
        const std::string credential = password_credential(password_);
        wipe_password(password_);
        store::Transaction tx(*env_);
        log.append_blank();
        log.replace("usern", new_name_);
        log.replace("pw", credential);
        const std::int64_t recno = log.recno();
        complete_rights(new_name_);
        tx.commit();
        // reload() keeps the selection by record number, so the new user is put in the list and
        // chosen first. Without this the selection would stay on the user chosen before.
        users_.push_back({recno, new_name_});
        user_ = static_cast<int>(users_.size()) - 1;
        reload();
        back_to_browse();
        return;
    }
    case Mode::Change: {
        log.go(change_recno_);
        // The record must still exist and still carry the session user's name; otherwise the
        // change is given up without writing.
        if (log.eof() || text::trim_right(log.str("usern")) != ctx_.session_user) {
            back_to_browse();
            return;
        }
        if (!password_acceptable(password_)) {
            ui.message("HIBA", "Érvénytelen jelszó");
            return;
        }
        if (!password_again(ctx_.session_user, ui)) return;
        const std::string credential = password_credential(password_);
        wipe_password(password_);
        store::Transaction tx(*env_);
        log.replace("pw", credential);
        // A password change also brings the user's rights rows up to date with the forms stored
        // since.
        complete_rights(log.str("usern"));
        tx.commit();
        reload();
        back_to_browse();
        return;
    }
    // With nothing pending, OK fills in the missing rights rows of the selected user.
    case Mode::Browse: {
        if (user_ < 0) return;
        store::Transaction tx(*env_);
        complete_rights(users_[static_cast<std::size_t>(user_)].usern);
        tx.commit();
        reload_rights();
        return;
    }
    }
}

// True leaves password_ in place for the caller to use. Cancelling returns false and keeps it, so
// OK can be pressed again; a mismatch returns false and wipes it.
bool UsersForm::password_again(const std::string& user, platform::prompt::Ui& ui) {
    auto again = ui.input(user, "A jelszó még egyszer:", {}, true);
    if (!again) return false;
    const bool same = *again == password_;
    wipe_password(*again);
    if (same) return true;
    // Typed anew from the start: the first one may be the mistyped one.
    ui.message("HIBA", "A két jelszó nem egyezik.");
    wipe_password(password_);
    return false;
}

void UsersForm::form_belep() {
    if (!admin() || form_mode_ == Mode::New) return;
    back_to_browse();
    form_mode_ = Mode::New;
    mindenki_ = false;
}

void UsersForm::form_torol(platform::prompt::Ui& ui) {
    if (!admin() || form_ < 0 || form_mode_ == Mode::New) return;
    if (ui.ask(forms_[static_cast<std::size_t>(form_)].ablak, "A program törölhető?"))
        form_mode_ = Mode::Delete;
}

void UsersForm::form_ok() {
    if (!admin()) return;
    if (form_mode_ == Mode::Delete) {
        if (form_ < 0) return;
        // Copied before the row is erased. An entered form has recno 0 and is in no table, so
        // removing it from the list is all it needs.
        const FormRow victim = forms_[static_cast<std::size_t>(form_)];
        forms_.erase(forms_.begin() + form_);
        if (victim.recno != 0) {
            store::Transaction tx(*env_);
            store::Cursor jog = env_->cursor("jog");
            // The jog order begins with the user, so the rows of one form lie scattered and the
            // whole table is read.
            for (jog.go_top(); !jog.eof(); jog.skip())
                if (text::trim(jog.str("ablak")) == victim.ablak) jog.del();
            store::Cursor ablak = env_->cursor("ablak");
            ablak.go(victim.recno);
            if (!ablak.eof()) ablak.del();
            tx.commit();
        }
        // reload() looks up the name at form_, which may now be past the end: after deleting the
        // last of three forms, form_ is 2 and the list has 2 rows.
        form_ = -1;
        reload();
        back_to_browse();
        return;
    }
    // "Mindenki jogosult" counts only for the form entered with the box in sight; a stored form
    // chosen in the list gives no right to anybody.
    const bool everyone = form_ >= 0 && forms_[static_cast<std::size_t>(form_)].recno == 0 &&
                          forms_[static_cast<std::size_t>(form_)].mindenki;
    // everyone must be worked out before the loop below, which gives each entered form its record
    // number. After that, recno == 0 no longer tells a new form from a stored one.
    store::Transaction tx(*env_);
    store::Cursor ablak = env_->cursor("ablak");
    for (FormRow& f : forms_) {
        if (f.recno != 0) continue;
        ablak.append_blank();
        ablak.replace("ablak", f.ablak);
        ablak.replace("megn", f.megn);
        f.recno = ablak.recno();
    }
    // Each user gets a row for the current form if there is none. Existing rows are skipped, so
    // rights given earlier stay; for a stored form the added rows are refused.
    if (form_ >= 0) {
        const FormRow& f = forms_[static_cast<std::size_t>(form_)];
        store::Cursor jog = env_->cursor("jog");
        jog.set_order("usern");
        store::Cursor log = env_->cursor("log");
        for (log.go_top(); !log.eof(); log.skip()) {
            const std::string key = padded_user(log.str("usern"));
            if (jog.seek_exact(key + padded_form(f.ablak))) continue;
            jog.append_blank();
            jog.replace("usern", key);
            jog.replace("ablak", f.ablak);
            jog.replace("megn", f.megn);
            jog.replace("jog", everyone);
        }
    }
    tx.commit();
    reload();
    back_to_browse();
}

void UsersForm::feloldas(platform::prompt::Ui& ui) {
    if (!admin()) return;
    // The firm of the workstation as it is now: the firm choice may have changed it meanwhile.
    std::string ndat;
    store::Cursor hvez = env_->cursor("hvez");
    hvez.set_order("gep");
    store::Cursor ceg = env_->cursor("ceg");
    ceg.set_order("cazon");
    // Goes from the workstation's row to its firm code, and from there to the firm's row. A miss
    // at any step leaves ndat empty and ends in the message below. On success ceg stays on that
    // firm, and the write at the end relies on it.
    if (hvez.seek_exact(text::pad_right(ctx_.workstation, schema::k_gep_width)) &&
        !text::is_blank(hvez.str("cazon")) && ceg.seek_exact(hvez.str("cazon")))
        ndat = text::trim(ceg.str("ndat"));
    if (ndat.empty()) {
        ui.message("KÖZLEMÉNY", "Nincs zárással jelölt hónap.");
        return;
    }
    // Year and month are cut from the start of the text: 202403 is shown as 2024.03.
    const std::string month = text::left(ndat, 4) + "." + text::substr(ndat, 4, 2);
    if (!ui.ask("FELOLDHATÓ?", "Az utolsó zárt hónap:" + month + k_feloldas)) return;
    ceg.replace("ndat", std::string());
    ui.message("KÖZLEMÉNY", "A zárás feldoldva.");
}

// Read from hvez on each call, so a firm chosen meanwhile shows up. Without an environment or a
// row for the workstation the strip is empty.
forms::ContextStrip UsersForm::context() const {
    if (!env_) return {};
    store::Cursor hvez = env_->cursor("hvez");
    hvez.set_order("gep");
    if (!hvez.seek_exact(text::pad_right(ctx_.workstation, schema::k_gep_width))) return {};
    return {hvez.date("today").str(), text::trim_right(hvez.str("cazon")),
            text::trim_right(hvez.str("cegnev"))};
}

void UsersForm::exit(platform::prompt::Ui& ui) {
    std::vector<std::string> to_pack;
    if (env_) {
        for (const char* table : {"log", "ablak", "jog", "jogc"}) {
            store::Cursor c = env_->cursor(table);
            // reccount() is compared with count() to find tables with deleted rows: 10 against 8
            // means two to pack, and equal numbers mean nothing to do.
            if (c.reccount() > c.count()) to_pack.emplace_back(table);
        }
    }
    // This form's own environment has to go first, or it would stand in the way of the exclusive
    // opening below.
    env_.reset();
    // Packing needs the tables alone; only the administrator was asked to be alone.
    if (!to_pack.empty() && admin()) {
        try {
            auto exclusive = ctx_.open_env(true);
            for (const std::string& table : to_pack)
                exclusive->pack(table);
        } catch (const store::StoreError& e) {
            // The deleted rows stay hidden; the next exit packs them.
            ui.message("HIBA", e.what());
        }
    }
    // Reached after a packing error too, so a table in use elsewhere doesn't keep the form open.
    request_close();
}

} // namespace dax::app
