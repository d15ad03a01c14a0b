#pragma once
// The firm finder `kerc` ("Cégadatok"): a grid of the firms in the chosen order with a search box.
// It works on the caller's open firm table, so the firm it leaves current is current in the caller.
#include <string>
#include <vector>

#include "forms/form.h"
#include "platform/store/cursor.h"

namespace dax::setup {

class FirmFinder : public forms::FormModel {
public:
    static constexpr const char* k_form = "kerc";
    explicit FirmFinder(platform::store::Cursor& ceg);

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    std::vector<forms::Choice> choices(const std::string& box) const override;
    int grid_rows(const std::string& grid) const override;
    forms::Value grid_value(const std::string& grid, int row,
                            const std::string& column) const override;
    int grid_current(const std::string& grid) const override;
    void grid_select(const std::string& grid, int row, platform::prompt::Ui& ui) override;

    // The code of the clicked firm; empty when the finder was closed without a click.
    const std::string& result() const { return result_; }

private:
    void reload();
    platform::store::Cursor& ceg_;
    std::string order_ = "nev";
    std::string search_;
    std::vector<std::int64_t> rows_;
    std::string result_;
};

} // namespace dax::setup
