#pragma once
// The deduction priorities form `prikrb` ("Levonás prioritások"): for each deduction code, the
// limit group and the base of its record in `priore` (record n belongs to code n). The code-table
// form's deduction page opens it with a button; the menu does not list it.
#include <optional>
#include <string>
#include <vector>

#include "employees/id_rows.h"
#include "forms/working_form.h"

namespace dax::employees {

class DeductionPrioritiesForm : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "prikrb";
    explicit DeductionPrioritiesForm(const forms::AppContext& app);

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::BoxState state(const std::string& box) const override;
    std::vector<forms::Choice> choices(const std::string& box) const override;

    int grid_rows(const std::string& grid) const override;
    forms::Value grid_value(const std::string& grid, int row,
                            const std::string& column) const override;
    int grid_current(const std::string& grid) const override;
    void grid_select(const std::string& grid, int row, platform::prompt::Ui& ui) override;
    bool grid_edit(const std::string& grid, int row, const std::string& column,
                   const forms::Value& v, platform::prompt::Ui& ui) override;

    void press(const std::string& button, platform::prompt::Ui& ui) override;

    // The `priore` record the lists show (the selected code's number; 0: none).
    std::int64_t record() const { return record_; }

protected:
    bool start(platform::prompt::Ui& ui) override;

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
