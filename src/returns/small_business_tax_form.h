/*
 * Keeps the period, the totals and the progress of one return between the calls of the form
 * framework. The overrides read or edit this state, press starts the private steps that change it,
 * and the setters replace the folder, the report settings and the hand-over setup.
 */
#pragma once
// The form `kiva17` ("Bevallás a kisvállalati adóról"): the payroll part of the firm's quarterly
// small-business tax return for a period that defaults to the working date's quarter, written as
// "17KIVA01.IMP" into the return folder, listed, and handed to the form filler.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/report_output.h"
#include "forms/working_form.h"
#include "returns/form_filler.h"
#include "returns/small_business_tax.h"

namespace dax::returns {

class SmallBusinessTaxForm : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "kiva17";

    // Takes the default return folder; the work tables are not created until start.
    explicit SmallBusinessTaxForm(const forms::AppContext& app);
    // The form takes ownership and passes the host on with each print.
    void set_report_host(std::unique_ptr<forms::LstHost> host) { host_ = std::move(host); }
    void set_reports_dir(std::filesystem::path dir) { reports_dir_ = std::move(dir); }
    // A run clears this folder before writing, so it must be set before OK is pressed.
    void set_return_folder(std::filesystem::path f) { folder_ = std::move(f); }
    void set_handover_setup(std::function<void(FormFillerHandover&)> s) {
        handover_setup_ = std::move(s);
    }

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::BoxState state(const std::string& box) const override;
    std::vector<forms::Choice> choices(const std::string& box) const override;
    int grid_rows(const std::string& grid) const override;
    forms::Value grid_value(const std::string& grid, int row,
                            const std::string& column) const override;
    bool grid_editable(const std::string& grid, int row, const std::string& column) const override;
    bool grid_edit(const std::string& grid, int row, const std::string& column,
                   const forms::Value& v, platform::prompt::Ui& ui) override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    const SmallBusinessPeriod& period() const { return period_; }
    const SmallBusinessTotals& totals() const { return totals_; }
    bool shown(const std::string& box) const;
    std::string analytic_table_name() const;
    std::string listing_table_name() const;

protected:
    bool start(platform::prompt::Ui& ui) override;

private:
    void run(platform::prompt::Ui& ui);
    void print(platform::prompt::Ui& ui);
    void results_gone();

    SmallBusinessPeriod period_;
    // Replaced as a whole by each run that passes the period check.
    SmallBusinessTotals totals_;
    // `ran_` means the tables hold a run's rows, `written_` that the file was written too.
    bool ran_ = false, written_ = false;
    // Either "ATAD" for the file's lines or "ANAL" for the analytic rows; edit lets no other value
    // in.
    std::string list_ = "ATAD";
    std::filesystem::path folder_;
    // Null until set_report_host is called.
    std::unique_ptr<forms::LstHost> host_;
    std::filesystem::path reports_dir_ = platform::report::default_reports_dir();
    std::function<void(FormFillerHandover&)> handover_setup_;
};

} // namespace dax::returns
