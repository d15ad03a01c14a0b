#pragma once
// The choice of firm and month `cegval` ("Cégadatok"): sets the workstation's firm, working date
// and the year and month bounds in its context row.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/firm_rights.h"
#include "forms/context.h"
#include "forms/form.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"

namespace dax::setup {

class FirmChoiceForm : public forms::FormModel {
public:
    static constexpr const char* k_form = "cegval";
    // OK writes the chosen firm's name into `app.fo_cegn` as well.
    explicit FirmChoiceForm(forms::AppContext& app,
                            app::FirmRightsSource rights = app::jogc_rights);

    forms::Form layout() const override;
    // Finds the workstation's row (appends one when there is none), makes the rights check and
    // offers the firms the logged-in user may choose.
    bool open(platform::prompt::Ui& ui) override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    std::vector<forms::Choice> choices(const std::string& box) const override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;
    forms::DatePicking date_picking() const override;

    const std::vector<app::FirmChoice>& firms() const { return firms_; }

private:
    void load();
    bool ok(platform::prompt::Ui& ui);
    const app::FirmChoice* find_firm(const std::string& cazon) const;
    std::string user() const;

    forms::AppContext& app_;
    app::FirmRightsSource rights_;
    std::unique_ptr<platform::store::Database> env_;
    std::optional<platform::store::Cursor> hvez_;
    std::vector<app::FirmChoice> firms_;
    std::string machine_;
    // The buffered edits of the workstation's row, stored by OK.
    std::string cazon_, cegnev_;
    Date today_;
    bool datfg_ = false;
};

} // namespace dax::setup
