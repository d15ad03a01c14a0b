#pragma once
// The users form `jog` ("Felhasználók,jelszavak,jogosultságok"): users and passwords, the forms
// under rights control, form and firm rights, and lifting the workstation's firm's monthly
// closing. Every user opens it to change his own password; all else is the administrator's,
// and the model refuses it to anyone else whatever the view shows.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/login.h"
#include "forms/context.h"
#include "forms/form.h"
#include "platform/store/database.h"

namespace dax::app {

class UsersForm : public forms::FormModel {
public:
    static constexpr const char* k_form = "jog";
    explicit UsersForm(const forms::AppContext& ctx, Pause pause = failed_try_pause);

    enum PageIndex { Felhasznalok = 0, Programok = 1, Jogosultsag = 2, Egyeb = 3 };
    enum class Mode { Browse, New, Change, Delete };

    forms::Form layout() const override;
    // Finds the workstation's row ("Nincs kiválasztott cég(erre a munkahelyre)." when there is
    // none; the form stays open) and asks the administrator to be alone in the network; any
    // answer but Yes: the form does not open.
    bool open(platform::prompt::Ui& ui) override;

    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::BoxState state(const std::string& name) const override;

    int grid_rows(const std::string& grid) const override;
    // Forms added and not stored yet in yellow, the one marked for deletion in red; rights
    // given in green, the others in red.
    forms::CellStyle grid_style(const std::string& grid, int row,
                                const std::string& column) const override;
    forms::Value grid_value(const std::string& grid, int row,
                            const std::string& column) const override;
    int grid_current(const std::string& grid) const override;
    void grid_select(const std::string& grid, int row, platform::prompt::Ui& ui) override;
    bool grid_edit(const std::string& grid, int row, const std::string& column,
                   const forms::Value& v, platform::prompt::Ui& ui) override;

    int current_page() const override { return page_; }
    // Only the administrator sees the other pages, and not the rights while a user is edited.
    bool page_enabled(int page) const override;
    void page_changed(int page, platform::prompt::Ui& ui) override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;
    forms::ContextStrip context() const override;

    // For tests and the view: the current user's name (trimmed) and the modes of pages 1 and 2.
    std::string current_user() const;
    Mode user_mode() const { return user_mode_; }
    Mode form_mode() const { return form_mode_; }
    const std::vector<std::string>& user_names() const { return user_names_; }

private:
    struct UserRow {
        std::int64_t recno;
        std::string usern; // as stored
    };
    struct FormRow {
        std::int64_t recno; // 0: added and not stored yet
        std::string ablak;  // trimmed
        std::string megn;
        bool mindenki = false; // "Mindenki jogosult" as it was ticked when the row was entered
    };
    struct RightRow {
        std::int64_t recno;
        std::string first;  // megn of a form right, cazon of a firm right
        std::string second; // nev of a firm right
        bool jog;
        Decimal prior;
    };
    struct Firm {
        std::string cazon;
        std::string nev;
    };

    bool admin() const;
    bool own_row() const;
    void reload();
    void reload_rights();
    void back_to_browse();
    void first_user();
    void navigate_users(const std::string& button);

    void user_belep();
    void user_modosit(platform::prompt::Ui& ui);
    void user_torol(platform::prompt::Ui& ui);
    void user_ok(platform::prompt::Ui& ui);
    void form_belep();
    void form_torol(platform::prompt::Ui& ui);
    void form_ok();
    void feloldas(platform::prompt::Ui& ui);
    void exit(platform::prompt::Ui& ui);
    void complete_rights(const std::string& usern);
    int administrators() const;
    bool name_taken(const std::string& name) const;
    // The new password typed again; false (after the message on a mismatch) keeps the mode.
    bool password_again(const std::string& user, platform::prompt::Ui& ui);

    const forms::AppContext& ctx_;
    Pause pause_;
    std::unique_ptr<platform::store::Database> env_;
    bool has_hvez_ = false;
    std::string cazon_; // the workstation's firm, as stored

    std::vector<UserRow> users_;
    std::vector<std::string> user_names_;
    int user_ = -1;
    std::vector<FormRow> forms_; // stored rows in name order, then the ones added
    int form_ = -1;
    std::vector<RightRow> jog_rows_, jogc_rows_;
    std::vector<Firm> firms_; // every firm, in name order

    int page_ = Felhasznalok;
    Mode user_mode_ = Mode::Browse;
    Mode form_mode_ = Mode::Browse;
    std::int64_t change_recno_ = 0; // the row whose password is being changed
    std::string new_name_;
    std::string password_;
    bool korlat_ = false;
    std::string new_ablak_, new_megn_;
    bool new_ablak_accepted_ = false;
    bool mindenki_ = false;
};

} // namespace dax::app
