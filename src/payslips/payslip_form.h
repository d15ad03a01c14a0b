#pragma once
// The payslip form `bjegy` ("Bérjegyzék"): a range of the firm's employees in one of four
// orders, a month and a pay day, and one of four outputs of the payslip table: the Windows
// report, the character printer, the plain text and the envelope report. The form works on its
// own copy of the workstation row: the range, and the month and date of each printed employee,
// are seen by the builder, the context strip and the second layout, and never stored.
#include <functional>
#include <optional>
#include <string>

#include "payslips/monthly_list_form.h"
#include "payslips/second_payslip.h"

namespace dax::payslips {

class PayslipForm : public MonthlyListForm {
public:
    static constexpr const char* k_form = "bjegy";
    enum Output { Windows = 0, CharPrinter = 1, Text = 2, Envelope = 3 };
    using DialogRunner = std::function<void(forms::FormModel&, platform::prompt::Ui&)>;

    explicit PayslipForm(const forms::AppContext& app);

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    std::vector<forms::Choice> choices(const std::string& box) const override;
    forms::BoxState state(const std::string& box) const override;
    forms::CellStyle grid_style(const std::string& grid, int row,
                                const std::string& column) const override;
    forms::ContextStrip context() const override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    // The text copy ("TXT ASCII") through the copy dialog with the kind "REP".
    void set_text_copy(CopyDialog d) { text_copy_ = std::move(d); }
    void set_dialog_runner(DialogRunner r) { run_dialog_ = std::move(r); }
    void set_output(Output o) { output_ = o; }

    // The form's copy of the workstation row: its month and working date.
    std::string copy_evho() const;
    Date copy_today() const;
    // Prints a work table of the form (for the second layout).
    void print_table(platform::prompt::Ui& ui, const std::string& code, const std::string& tag,
                     const std::string& report) {
        print(ui, code, tag, report);
    }

protected:
    bool start(platform::prompt::Ui& ui) override;

private:
    void run(platform::prompt::Ui& ui);
    void output(platform::prompt::Ui& ui);
    void second_layout(platform::prompt::Ui& ui);

    std::optional<platform::store::Cursor> copy_;
    Output output_ = Windows;
    std::string progress_;
    bool running_ = false;
    CopyDialog text_copy_;
    DialogRunner run_dialog_;
};

// The dialog "Bérjegyzék II." over the payslip form's range and its copy of the workstation
// row: the overtime ticks of the pay items and the print of the second layout.
class SecondPayslipDialog : public forms::FormModel {
public:
    SecondPayslipDialog(PayslipForm& form, platform::store::Database& env, std::string workstation,
                        employees::EmployeeRange& range);

    forms::Form layout() const override;
    bool open(platform::prompt::Ui& ui) override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string&, const forms::Value&, platform::prompt::Ui&) override {
        return false;
    }
    forms::BoxState state(const std::string& box) const override;
    int grid_rows(const std::string& grid) const override;
    forms::Value grid_value(const std::string& grid, int row,
                            const std::string& column) const override;
    bool grid_edit(const std::string& grid, int row, const std::string& column,
                   const forms::Value& v, platform::prompt::Ui& ui) override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    // "Inform.": builds the rows of the range and prints `bjegy1`; the rows built.
    int run(platform::prompt::Ui& ui);

private:
    void load();

    PayslipForm& form_;
    platform::store::Database& env_;
    std::string workstation_;
    employees::EmployeeRange& range_;
    struct Tick {
        std::int64_t recno;
        std::string kod, megn;
        bool tulo, hetv;
    };
    std::vector<Tick> ticks_;
    std::string progress_;
    bool running_ = false;
};

} // namespace dax::payslips
