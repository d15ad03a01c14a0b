#pragma once
// The cost-place list `khely`: the cost places of the workstation's firm; choosing one writes
// its code into the cost-place field of the caller's current occupation record.
#include <string>
#include <vector>

#include "common/forms/form.h"
#include "platform/store/cursor.h"

namespace dax::setup {

class Khely : public common::forms::FormModel {
public:
    // `tfeor` is the caller's occupation table on its current row; `cazon` the workstation's
    // firm.
    Khely(platform::store::Cursor& tfeor, std::string cazon);

    common::forms::Form layout() const override;
    common::forms::Value value(const std::string&) const override { return std::string(); }
    bool edit(const std::string&, const common::forms::Value&, platform::ui::Ui&) override {
        return false;
    }
    int grid_rows(const std::string& grid) const override;
    common::forms::Value grid_value(const std::string& grid, int row,
                                    const std::string& column) const override;
    void grid_select(const std::string& grid, int row, platform::ui::Ui& ui) override;

private:
    struct Place {
        std::string kod, megn;
    };
    platform::store::Cursor& tfeor_;
    std::vector<Place> places_;
};

} // namespace dax::setup
