#pragma once
// The banknote form `cimkrb`: adds and removes denominations; OK rebuilds `cimlet` with them.
#include <string>
#include <vector>

#include "common/forms/working_form.h"

namespace dax::setup {

class Cimkrb : public common::forms::WorkingForm {
public:
    explicit Cimkrb(const app::AppContext& app);

    common::forms::Form layout() const override;
    common::forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const common::forms::Value& v, platform::ui::Ui& ui) override;
    common::forms::BoxState state(const std::string& box) const override;
    int grid_rows(const std::string& grid) const override;
    common::forms::Value grid_value(const std::string& grid, int row,
                                    const std::string& column) const override;
    int grid_current(const std::string& grid) const override;
    void grid_select(const std::string& grid, int row, platform::ui::Ui& ui) override;
    void press(const std::string& button, platform::ui::Ui& ui) override;

    // The list as it stands, largest first; nothing reaches `cimlet` before OK.
    const std::vector<int>& values() const { return values_; }

protected:
    bool start(platform::ui::Ui& ui) override;

private:
    bool rebuild(platform::ui::Ui& ui);

    std::vector<int> values_;
    int selected_ = -1;
    bool asking_ = false;
};

} // namespace dax::setup
