#pragma once
// The HR data takeover `hrkrb1` ("HR adatexport a bérszámfejtő rendszerbe"): a modal tool
// without a menu entry. "Ok" lists the batches of the chosen kind and year of every firm the
// user may choose; "Export" applies the ticked ones and logs them; "Inform." prints the log.
#include <optional>
#include <string>
#include <vector>

#include "platform/store/cursor.h"
#include "service/hr_takeover.h"
#include "timedata/list_form.h"

namespace dax::service {

class HrTakeoverForm : public timedata::ListForm {
public:
    static constexpr const char* k_form = "hrkrb1";

    explicit HrTakeoverForm(const forms::AppContext& app);

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::BoxState state(const std::string& box) const override;
    std::vector<forms::Choice> choices(const std::string& box) const override;
    int grid_rows(const std::string& grid) const override;
    forms::Value grid_value(const std::string& grid, int row,
                            const std::string& column) const override;
    int grid_current(const std::string&) const override { return current_; }
    void grid_select(const std::string&, int row, platform::prompt::Ui&) override {
        current_ = row;
    }
    bool grid_edit(const std::string& grid, int row, const std::string& column,
                   const forms::Value& v, platform::prompt::Ui& ui) override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    // What the dialog returns to its opener: always an empty text.
    std::string result() const { return {}; }
    const std::vector<HrBatch>& batches() const { return batches_; }
    // The employee table as the opener keeps it: filtered on the workstation's firm.
    platform::store::Cursor& fotorzs() { return *fotorzs_; }

protected:
    bool start(platform::prompt::Ui& ui) override;

private:
    void keres1();
    void transfer(platform::prompt::Ui& ui);
    void inform(platform::prompt::Ui& ui);
    void unlist();

    int kind_ = 1;
    int year_ = 2017;
    bool listed_ = false;
    int current_ = -1;
    std::vector<HrBatch> batches_;
    std::optional<platform::store::Cursor> fotorzs_;
};

} // namespace dax::service
