#pragma once
// The form `k08m` ("Magánszemélyenkénti összesitő ..."): the monthly return 1708 of the
// workstation's firm and month. Page 1 marks the pay items and employment kinds the collection
// reads, page 2 ticks the persons and runs the return, page 3 marks the codes of the previous
// year's tax settlement. The marks are written straight into the code tables.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/report_output.h"
#include "forms/table_copy.h"
#include "forms/working_form.h"
#include "returns/form_filler.h"
#include "returns/monthly_return_run.h"
#include "returns/previous_year.h"

namespace dax::returns {

class MonthlyReturnForm : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "k08m";
    static constexpr int k_codes_page = 0, k_package_page = 1, k_settlement_page = 2;

    // One row of the employee selection list (`W<ws>FTO`).
    struct EmployeeRow {
        std::string azon, dnev, nevind, adosz;
        Date kilepdat;
        bool valaszt = false, ujra = false, jel = false;
    };
    // One row of the casual selection list (`W<ws>ATO`).
    struct WorkerRow {
        std::string azon, dnev, nevind;
        bool valaszt = false;
    };
    using CopyDialog = std::function<void(platform::store::Database& env, forms::TableCopyRequest,
                                          platform::prompt::Ui&)>;
    // Opens the employer page with the correction tick and the casual-only mark.
    using EmployerPageOpener =
        std::function<void(bool helyes, const std::string& casual_only, platform::prompt::Ui&)>;

    explicit MonthlyReturnForm(const forms::AppContext& app);
    void set_report_host(std::unique_ptr<forms::LstHost> host) { host_ = std::move(host); }
    void set_reports_dir(std::filesystem::path dir) { reports_dir_ = std::move(dir); }
    void set_copy_dialog(CopyDialog d) { copy_dialog_ = std::move(d); }
    void set_employer_page(EmployerPageOpener o) { employer_page_ = std::move(o); }
    void set_rate_prompt(std::function<std::string(platform::prompt::Ui&)> p) {
        ask_rate_ = std::move(p);
    }
    void set_help_picture(std::function<void(platform::prompt::Ui&)> o) { help_ = std::move(o); }
    // Sets the desktop's settings dialog and starter on each hand-over.
    void set_handover_setup(std::function<void(FormFillerHandover&)> s) {
        handover_setup_ = std::move(s);
    }
    void set_return_folder(std::filesystem::path f) { folder_ = std::move(f); }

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
    bool grid_editable(const std::string& grid, int row, const std::string& column) const override;
    bool grid_edit(const std::string& grid, int row, const std::string& column,
                   const forms::Value& v, platform::prompt::Ui& ui) override;
    std::vector<forms::Choice> grid_choices(const std::string& grid, int row,
                                            const std::string& column) const override;
    forms::CellStyle grid_style(const std::string& grid, int row,
                                const std::string& column) const override;
    int current_page() const override { return page_; }
    void page_changed(int page, platform::prompt::Ui& ui) override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    const std::vector<EmployeeRow>& employees() const { return employees_; }
    const std::vector<WorkerRow>& workers() const { return workers_; }
    std::vector<EmployeeRow>& employees() { return employees_; }
    std::vector<WorkerRow>& workers() { return workers_; }
    const MonthlyReturnOutcome& outcome() const { return outcome_; }
    const TicketReadBack& tickets() const { return tickets_; }
    bool shown(const std::string& button) const;
    // The previous year's folder and what its settlement computed, kept for the form's life.
    PreviousYear* previous_year() { return previous_.get(); }

protected:
    bool start(platform::prompt::Ui& ui) override;

private:
    void build_lists();
    void run(platform::prompt::Ui& ui);
    void clear_selection();
    void print(platform::prompt::Ui& ui, const char* code, const char* report);
    void read_back(platform::prompt::Ui& ui);
    void hide_results();
    std::vector<std::int64_t> code_rows(const std::string& table) const;
    platform::store::Cursor row_of(const std::string& grid, int row) const;

    std::vector<EmployeeRow> employees_;
    std::vector<WorkerRow> workers_;
    std::vector<std::string> files_; // the list box: the file list after a run
    std::vector<std::int64_t> berkod_, fogjel_, levkod_;
    int page_ = k_codes_page;
    int current_employee_ = 0;
    bool helyes_ = false, split_ = false;
    bool info1_ = false, info2_ = false, handover_ = false;
    std::string progress_;
    MonthlyReturnOutcome outcome_;
    TicketReadBack tickets_;
    std::filesystem::path folder_;
    std::unique_ptr<forms::LstHost> host_;
    std::filesystem::path reports_dir_ = platform::report::default_reports_dir();
    CopyDialog copy_dialog_;
    EmployerPageOpener employer_page_;
    std::function<std::string(platform::prompt::Ui&)> ask_rate_;
    std::function<void(platform::prompt::Ui&)> help_;
    std::function<void(FormFillerHandover&)> handover_setup_;
    std::unique_ptr<PreviousYear> previous_;
};

} // namespace dax::returns
