#pragma once
// What the time-data list forms share: the report output dialog's host, the copy dialog of work
// tables and the report context of the workstation's firm and month.
#include <functional>
#include <memory>

#include "forms/report_output.h"
#include "forms/table_copy.h"
#include "forms/working_form.h"

namespace dax::timedata {

class ListForm : public forms::WorkingForm {
public:
    using CopyDialog = std::function<void(platform::store::Database& env, forms::TableCopyRequest,
                                          platform::prompt::Ui&)>;
    using WorkingForm::WorkingForm;

    void set_report_host(std::unique_ptr<forms::LstHost> host) { host_ = std::move(host); }
    // Tests keep the host themselves.
    void set_report_host(forms::LstHost* host) { host_ref_ = host; }
    void set_copy_dialog(CopyDialog d) { copy_dialog_ = std::move(d); }
    void set_reports_dir(std::filesystem::path dir) { reports_dir_ = std::move(dir); }

protected:
    // The workstation's firm and working month; the period is the working month "2017.03".
    forms::ReportContext report_context() const;
    // Shows report `name` over `rows` on screen at once, without the output dialog; a
    // definition that cannot be read is told in a "HIBA" box.
    void preview(std::string_view name, forms::report::RowSource& rows, platform::prompt::Ui& ui);
    // Copies the work table as a spreadsheet through the copy dialog (nothing without one).
    void copy_to_sheet(const std::string& table, platform::prompt::Ui& ui);

private:
    std::unique_ptr<forms::LstHost> host_;
    forms::LstHost* host_ref_ = nullptr;
    CopyDialog copy_dialog_;
    std::filesystem::path reports_dir_ = forms::report::default_reports_dir();
};

} // namespace dax::timedata
