#pragma once
// The form `nye08` ("Nyenyi 2016"): the pension-insurance record sheet of the person chosen in
// the employee grid, for the range typed or set by the choice, with the pay codes whose items
// are the bonus and year-end-share part of the base ticked in "Jut+évv.rész".
#include <cstdint>
#include <string>
#include <vector>

#include "core/date.h"
#include "timedata/employee_grid_form.h"

namespace dax::cards {

class PensionRecordSheetForm : public timedata::EmployeeGridForm {
public:
    static constexpr const char* k_form = "nye08";
    static constexpr const char* k_wrong_range = "Hibás (tól,ig) választás.";
    static constexpr const char* k_no_taj = "Nincs TAJ száma.";
    static constexpr const char* k_nothing = "Nincs értékelhető adat.";

    using EmployeeGridForm::EmployeeGridForm;

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::BoxState state(const std::string& box) const override;

    // The employee grid "dolgozok" and the pay-code grid "berkod".
    int grid_rows(const std::string& grid) const override;
    forms::Value grid_value(const std::string& grid, int row,
                            const std::string& column) const override;
    int grid_current(const std::string& grid) const override;
    // The employee grid marks the calculated months by the working month.
    forms::CellStyle grid_style(const std::string& grid, int row,
                                const std::string& column) const override;
    void grid_select(const std::string& grid, int row, platform::prompt::Ui& ui) override;
    bool grid_edit(const std::string& grid, int row, const std::string& column,
                   const forms::Value& v, platform::prompt::Ui& ui) override;

    // The rights check of the opening holds while the form is open.
    void activated(platform::prompt::Ui&) override {}
    // "Inform.": the sheet of the chosen person and range, printed.
    void press(const std::string& button, platform::prompt::Ui& ui) override;

protected:
    bool start(platform::prompt::Ui& ui) override;
    void read_row() override;
    bool locked() const override { return running_; }

private:
    struct PayCode {
        std::int64_t recno = 0;
        std::string kod, megn;
        bool jevvr = false;
    };
    void run(platform::prompt::Ui& ui);

    Date mtol_, mig_;
    std::vector<PayCode> codes_;
    int code_row_ = 0;
    bool running_ = false;
};

} // namespace dax::cards
