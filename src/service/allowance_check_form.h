#pragma once
// The 2013 allowance check `uzen1` ("ELLENŐRZÉS"): a modal tool without a menu entry that
// lists, each time it becomes active, the January 2013 pay records of every firm that took the
// age-bound contribution allowance for a worker whose age did not allow it.
#include <string>

#include "timedata/list_form.h"

namespace dax::service {

// Fills the work table "W" + workstation id + "E2B"; its rows.
long check_age_allowance(platform::store::Database& db, std::string_view workstation,
                         platform::prompt::Ui& ui);
std::string age_allowance_table(std::string_view workstation);

class AllowanceCheckForm : public timedata::ListForm {
public:
    static constexpr const char* k_form = "uzen1";

    explicit AllowanceCheckForm(const forms::AppContext& app);

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string&, const forms::Value&, platform::prompt::Ui&) override {
        return false;
    }
    forms::BoxState state(const std::string& box) const override;
    void activated(platform::prompt::Ui& ui) override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    std::string result() const { return {}; }
    long rows() const { return rows_; }

protected:
    bool start(platform::prompt::Ui& ui) override;

private:
    // False when nothing was found (the notice told so).
    bool check(platform::prompt::Ui& ui);

    long rows_ = 0;
};

} // namespace dax::service
