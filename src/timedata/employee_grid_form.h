#pragma once
// What the averages tools share: the grid "dolgozok" of the firm's employees in name order with
// its current row, the record buttons and "Keres", locked while the form edits; and their lists
// of one line per employee under the firm's name and address.
#include <string>
#include <vector>

#include "employees/dependants_list.h"
#include "timedata/firm_employees.h"
#include "timedata/list_form.h"

namespace dax::timedata {

class EmployeeGridForm : public ListForm {
public:
    using ListForm::ListForm;
    void set_finder(employees::FindEmployee f) { finder_ = std::move(f); }

    int grid_rows(const std::string& grid) const override;
    forms::Value grid_value(const std::string& grid, int row,
                            const std::string& column) const override;
    int grid_current(const std::string& grid) const override;
    forms::CellStyle grid_style(const std::string& grid, int row,
                                const std::string& column) const override;
    void grid_select(const std::string& grid, int row, platform::prompt::Ui& ui) override;

    int current() const { return current_; }

protected:
    // The current employee's row is read again after every move.
    virtual void read_row() = 0;
    // True while the form edits or gathers: the grid and the record buttons do nothing.
    virtual bool locked() const = 0;
    // The record buttons and "Keres"; false for any other button.
    bool navigate(const std::string& button, platform::prompt::Ui& ui);
    void load_people(); // the firm's employees, the first current
    const FirmEmployee* current_employee() const;

    // "Inform.": the employees whose averages-row fields `averages` are not all 0, one line
    // each in work table `table` (made anew) with the firm's name and address, the employee's
    // name and dates, the fields into `columns` (in the same order, rounded to their places) and
    // the sort key `abcaz`, printed as `report`. Without such an employee the notice, and false.
    bool list_averages(const std::vector<const char*>& averages,
                       const std::vector<platform::store::FieldDef>& columns,
                       const std::string& table, const char* report, platform::prompt::Ui& ui);

    std::vector<FirmEmployee> people_;
    int current_ = -1;

private:
    employees::FindEmployee finder_;
};

} // namespace dax::timedata
