#pragma once
// The cost-place list `khely` ("Költséghelyek"): the cost places of the workstation's firm;
// choosing one writes its code into the cost-place field of the caller's current occupation record.
#include <string>
#include <vector>

#include "forms/form.h"
#include "platform/store/cursor.h"

namespace dax::setup {

class CostPlacePicker : public forms::FormModel {
public:
    static constexpr const char* k_form = "khely";
    // `tfeor` is the caller's occupation table on its current row; `cazon` the workstation's
    // firm.
    CostPlacePicker(platform::store::Cursor& tfeor, std::string cazon);

    forms::Form layout() const override;
    forms::Value value(const std::string&) const override { return std::string(); }
    bool edit(const std::string&, const forms::Value&, platform::prompt::Ui&) override {
        return false;
    }
    int grid_rows(const std::string& grid) const override;
    forms::Value grid_value(const std::string& grid, int row,
                            const std::string& column) const override;
    void grid_select(const std::string& grid, int row, platform::prompt::Ui& ui) override;

private:
    struct Place {
        std::string kod, megn;
    };
    platform::store::Cursor& tfeor_;
    std::vector<Place> places_;
};

} // namespace dax::setup
