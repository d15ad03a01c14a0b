#pragma once
// The deduction priorities form `prikrb`: for each deduction code, the limit group and the base
// of its record in `priore` (record n belongs to code n). The code-table form's deduction page
// opens it with a button; the menu does not list it.
#include <optional>
#include <string>
#include <vector>

#include "common/forms/working_form.h"
#include "employees/id_rows.h"

namespace dax::employees {

class Prikrb : public common::forms::WorkingForm {
public:
    explicit Prikrb(const app::AppContext& app);

    common::forms::Form layout() const override;
    common::forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const common::forms::Value& v, platform::ui::Ui& ui) override;
    common::forms::BoxState state(const std::string& box) const override;
    std::vector<common::forms::Choice> choices(const std::string& box) const override;

    int grid_rows(const std::string& grid) const override;
    common::forms::Value grid_value(const std::string& grid, int row,
                                    const std::string& column) const override;
    int grid_current(const std::string& grid) const override;
    void grid_select(const std::string& grid, int row, platform::ui::Ui& ui) override;
    bool grid_edit(const std::string& grid, int row, const std::string& column,
                   const common::forms::Value& v, platform::ui::Ui& ui) override;

    void press(const std::string& button, platform::ui::Ui& ui) override;

    // The `priore` record the lists show (the selected code's number; 0: none).
    std::int64_t record() const { return record_; }

protected:
    bool start(platform::ui::Ui& ui) override;

private:
    const std::vector<std::int64_t>& code_rows() const { return code_rows_; }
    bool has_record(std::int64_t n) const;
    void show_record(std::int64_t n);

    std::optional<TableBuffer> priore_;
    std::vector<std::int64_t> code_rows_; // levkod in stored order, read when the form opens
    std::int64_t record_ = 0;
    std::int64_t selected_row_ = 0; // the clicked levkod row
    std::string selected_kod_;
};

} // namespace dax::employees
