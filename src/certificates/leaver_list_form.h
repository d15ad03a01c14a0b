#pragma once
// What the two forms of a leaving share: the firm's employees with the record strip and the
// finder, drawn as the working forms draw them (the current one red and bold, leavers teal,
// those calculated in the working month on pale yellow), and where their reports go.
#include <filesystem>
#include <memory>
#include <string>

#include "employees/dependants_list.h"
#include "forms/report_output.h"
#include "forms/working_form.h"
#include "platform/report/row_source.h"

namespace dax::certificates {

class LeaverListForm : public forms::WorkingForm {
public:
    using WorkingForm::WorkingForm;
    // The direct outputs of the print buttons.
    enum class Output { Preview, Printer, Other };
    void set_finder(employees::FindEmployee f) { finder_ = std::move(f); }
    void set_report_host(std::unique_ptr<forms::LstHost> host) { host_ = std::move(host); }
    void set_reports_dir(std::filesystem::path dir) { reports_dir_ = std::move(dir); }

    // The grid "dolgozok".
    int grid_rows(const std::string& grid) const override;
    forms::Value grid_value(const std::string& grid, int row,
                            const std::string& column) const override;
    int grid_current(const std::string& grid) const override;
    forms::CellStyle grid_style(const std::string& grid, int row,
                                const std::string& column) const override;

protected:
    // The record strip's buttons and "Keres".
    static bool is_nav(const std::string& button);
    // Blanks the workstation's list range (and sets the issue date to the system date when
    // `from_today`), then lists the firm's employees in the order of `tag` from the first.
    void open_list(const std::string& tag, bool from_today);
    // Lays out the report `name` over `rows` (with the form's own names `names`, may be null)
    // and sends it to `out`; a report or output failure is told, titled "HIBA".
    void send_report(const std::string& name, platform::report::RowSource& rows, Output out,
                     platform::prompt::Ui& ui, const platform::expr::Scope* names = nullptr);

    employees::FirmEmployees list_;
    employees::FindEmployee finder_;
    std::unique_ptr<forms::LstHost> host_;
    std::filesystem::path reports_dir_ = platform::report::default_reports_dir();
};

} // namespace dax::certificates
