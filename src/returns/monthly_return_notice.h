#pragma once
// `startb` ("Fontos! "): the notice of the three tasks a clerk does before the monthly return
// of 2016 can be made without trouble. It shows fixed lines and reads nothing.
#include <string>
#include <vector>

#include "forms/working_form.h"

namespace dax::returns {

class MonthlyReturnNotice : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "startb";

    explicit MonthlyReturnNotice(const forms::AppContext& app) : WorkingForm(app, false) {}
    // The seventeen lines, in order.
    static const std::vector<std::string>& lines();

    forms::Form layout() const override;
    forms::Value value(const std::string&) const override { return std::string(); }
    bool edit(const std::string&, const forms::Value&, platform::prompt::Ui&) override {
        return false;
    }
    int grid_rows(const std::string& grid) const override;
    forms::Value grid_value(const std::string& grid, int row,
                            const std::string& column) const override;
    bool grid_editable(const std::string&, int, const std::string&) const override { return false; }
};

} // namespace dax::returns
