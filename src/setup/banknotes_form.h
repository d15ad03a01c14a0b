#pragma once
// The banknote form `cimkrb` ("Cimletek karbantartása"): adds and removes denominations; OK
// rebuilds `cimlet` with them.
#include <string>
#include <vector>

#include "forms/working_form.h"

namespace dax::setup {

class BanknotesForm : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "cimkrb";
    explicit BanknotesForm(const forms::AppContext& app);

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::BoxState state(const std::string& box) const override;
    int grid_rows(const std::string& grid) const override;
    forms::Value grid_value(const std::string& grid, int row,
                            const std::string& column) const override;
    int grid_current(const std::string& grid) const override;
    void grid_select(const std::string& grid, int row, platform::prompt::Ui& ui) override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    // The list as it stands, largest first; nothing reaches `cimlet` before OK.
    const std::vector<int>& values() const { return values_; }

protected:
    bool start(platform::prompt::Ui& ui) override;

private:
    bool rebuild(platform::prompt::Ui& ui);

    std::vector<int> values_;
    int selected_ = -1;
    bool asking_ = false;
};

} // namespace dax::setup
