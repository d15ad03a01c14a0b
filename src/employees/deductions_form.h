#pragma once
// The deductions form `levkr` ("Levonás adatok rögzitése belépő dolgozók számára"): an employee's
// deductions booked ahead for the working month or up to three years later, with the year view and
// the breakdown of a deduction.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "employees/id_rows.h"
#include "forms/working_form.h"

namespace dax::employees {

inline constexpr const char* k_levkr_tenth =
    "Egy dolgozónak egy hónapban egy levonás kódból legfeljebb 9 levonása lehet.";

class DeductionsForm : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "levkr";
    enum class Mode {
        Browse, // edits of the shown rows are buffered until OK or Mégsem
        Entry,  // a new row or a deletion waits for OK or Mégsem
    };

    // How the search button runs the employee finder over the form's employee table and the
    // workstation's firm: the finder leaves the table on the chosen employee, whom the form then
    // reads.
    using Finder = std::function<void(platform::store::Cursor& fotorzs, const std::string& cazon,
                                      platform::prompt::Ui&)>;
    // How the form runs its dialogs (the year view and the breakdown) modally.
    using DialogRunner = std::function<void(forms::FormModel&, platform::prompt::Ui&)>;

    explicit DeductionsForm(const forms::AppContext& app);

    void set_finder(Finder f) { finder_ = std::move(f); }
    void set_dialog_runner(DialogRunner r) { run_dialog_ = std::move(r); }

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::BoxState state(const std::string& box) const override;
    std::vector<forms::Choice> choices(const std::string& box) const override;

    int grid_rows(const std::string& grid) const override;
    // The employee list: the employee being edited red and bold, leavers teal, employees
    // calculated in the chosen month on pale yellow.
    forms::CellStyle grid_style(const std::string& grid, int row,
                                const std::string& column) const override;
    forms::Value grid_value(const std::string& grid, int row,
                            const std::string& column) const override;
    int grid_current(const std::string& grid) const override;
    void grid_select(const std::string& grid, int row, platform::prompt::Ui& ui) override;

    void press(const std::string& button, platform::prompt::Ui& ui) override;

    Mode mode() const { return mode_; }
    // The employee being edited (15 characters as stored; empty: none) and the chosen month.
    const std::string& employee() const { return employee_; }
    int year() const { return ev_; }
    int month() const { return ho_; }
    // The shown employee-month's rows in code and sequence order, and the current one (0: none).
    std::vector<TableBuffer::Id> month_rows() const;
    TableBuffer::Id current() const { return current_; }
    const TableBuffer& levonas() const { return *levonas_; }

protected:
    bool start(platform::prompt::Ui& ui) override;
    void moved(platform::prompt::Ui& ui) override;

private:
    struct Code {
        std::string kod, megn;
    };
    struct Person {
        std::int64_t recno;
        std::string azon, tnev;
    };

    void read_employee();
    void go_first();
    void show_row(TableBuffer::Id id);
    bool month_computed(platform::prompt::Ui& ui) const;
    void new_row(int kod, platform::prompt::Ui& ui);
    bool ok(platform::prompt::Ui& ui);
    void cancel();
    void remove(platform::prompt::Ui& ui);
    void year_view(platform::prompt::Ui& ui);
    void breakdown(platform::prompt::Ui& ui);
    void find(platform::prompt::Ui& ui);
    std::optional<std::string> refusal(TableBuffer::Id id) const;
    void load_lists();
    std::string code_name(const std::string& kod) const;
    std::string month_prefix() const;
    int working_year() const;

    mutable std::optional<platform::store::Cursor> fotorzs_; // the firm's employees, name order
    std::optional<TableBuffer> levonas_;
    Mode mode_ = Mode::Browse;
    std::string employee_;
    std::string tnev_;
    int ev_ = 0, ho_ = 0;
    TableBuffer::Id current_ = 0;
    bool code_input_ = false; // the code box waits for a code typed after "Belép"
    std::string kod_box_ = "0";
    // The firm's employees in name order and the deduction codes, read when the form opens.
    std::vector<Person> people_;
    std::vector<Code> codes_;
    RowsMemo month_memo_;
    Finder finder_;
    DialogRunner run_dialog_;
};

} // namespace dax::employees
