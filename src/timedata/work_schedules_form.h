#pragma once
// The work-schedule form `krb5` ("Dolgozók munkarendje"): the current employee's schedule type
// in a grid of twelve months stored cell by cell, the list of every type, the creation of new
// types, the assignment of a type, the month check and the deletion of unused types.
#include <string>
#include <vector>

#include "employees/dependants_list.h"
#include "forms/working_form.h"

namespace dax::timedata {

// The columns of a schedule type's twelve months: "Hó", "Mnap", "FÜ", "Órák", the hours of each
// day and the own-day-hours flag under `flag_heading`.
std::vector<forms::GridColumn> schedule_month_columns(const std::string& flag_heading);

class WorkSchedulesForm : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "krb5";

    explicit WorkSchedulesForm(const forms::AppContext& app);
    void set_finder(employees::FindEmployee f) { finder_ = std::move(f); }

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::BoxState state(const std::string& box) const override;
    std::vector<forms::Choice> choices(const std::string& box) const override;
    int grid_rows(const std::string& grid) const override;
    forms::Value grid_value(const std::string& grid, int row,
                            const std::string& column) const override;
    forms::CellStyle grid_style(const std::string& grid, int row,
                                const std::string& column) const override;
    int grid_current(const std::string& grid) const override;
    void grid_select(const std::string& grid, int row, platform::prompt::Ui& ui) override;
    bool grid_edit(const std::string& grid, int row, const std::string& column,
                   const forms::Value& v, platform::prompt::Ui& ui) override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    // The current employee's type (trimmed) and whether the grid is read-only.
    const std::string& type() const { return tipus_; }
    bool grid_read_only() const;
    const std::string& selected() const { return selected_; }

protected:
    bool start(platform::prompt::Ui& ui) override;

private:
    void olvas();
    void normal1();
    void load_types();

    employees::FirmEmployees list_;
    employees::FindEmployee finder_;
    std::string key_, tipus_;
    std::vector<std::string> types_;
    std::string selected_;
    std::string mode_ = "1", kind_ = "1";
};

} // namespace dax::timedata
