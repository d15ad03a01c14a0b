#pragma once
// The form `k58` ("A kiegészitő tevékenységet folytatónak nem minősülő egyéni vállalkozók
// bevallása"): the return 1758 of the workstation's firm and month. Page 1 marks the default
// relation code of each employment kind and of the current person, written straight into the
// tables; page 2 ticks the persons and runs the return.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/decimal.h"
#include "forms/report_output.h"
#include "forms/working_form.h"
#include "returns/entrepreneurs_return.h"
#include "returns/form_filler.h"

namespace dax::returns {

class EntrepreneursReturnForm : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "k58";
    static constexpr int k_codes_page = 0, k_package_page = 1;

    // One row of the person list (`W<ws>FTO`).
    struct PersonRow {
        std::string azon, dnev, nevind, adosz;
        Date kilepdat;
        bool valaszt = false, jel = false;
    };

    explicit EntrepreneursReturnForm(const forms::AppContext& app);
    void set_report_host(std::unique_ptr<forms::LstHost> host) { host_ = std::move(host); }
    void set_reports_dir(std::filesystem::path dir) { reports_dir_ = std::move(dir); }
    void set_rate_prompt(std::function<std::string(platform::prompt::Ui&)> p) {
        ask_rate_ = std::move(p);
    }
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

    std::vector<PersonRow>& persons() { return persons_; }
    const EntrepreneursOutcome& outcome() const { return outcome_; }
    const Decimal& rate() const { return rate_; }
    bool shown(const std::string& button) const;

protected:
    bool start(platform::prompt::Ui& ui) override;

private:
    void build_list();
    void run(platform::prompt::Ui& ui);
    void print(platform::prompt::Ui& ui, const char* code, const char* report);
    void hide_results();

    std::vector<PersonRow> persons_;
    std::vector<std::int64_t> fogjel_;
    int page_ = k_codes_page;
    int current_ = 0;
    bool helyes_ = false;
    bool errors_shown_ = false, results_shown_ = false;
    std::string progress_;
    Decimal rate_; // the EUR rate, kept while the form is open
    EntrepreneursOutcome outcome_;
    std::filesystem::path folder_;
    std::unique_ptr<forms::LstHost> host_;
    std::filesystem::path reports_dir_ = platform::report::default_reports_dir();
    std::function<std::string(platform::prompt::Ui&)> ask_rate_;
    std::function<void(FormFillerHandover&)> handover_setup_;
};

} // namespace dax::returns
