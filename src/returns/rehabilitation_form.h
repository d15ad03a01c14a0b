#pragma once
// The form `rehab` ("Rehabilitációs hozzájárulás "): a range of months of the working year, the
// run of the rehabilitation contribution over the firm's pay rows and casual-worker periods, the
// print of the month rows with the averages and figures, and an analytic list of the persons of
// the ticked classes.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "forms/report_output.h"
#include "forms/working_form.h"
#include "platform/report/definition.h"
#include "timedata/month_spinner.h"

namespace dax::returns {

class RehabilitationForm : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "rehab";
    static constexpr const char* k_caption = "Rehabilitációs hozzájárulás ";
    static constexpr const char* k_grid = "osztaly";
    // The column heading of the analytic list's person lines.
    static const std::string& fej1();

    explicit RehabilitationForm(const forms::AppContext& app);
    void set_report_host(std::unique_ptr<forms::LstHost> host) { host_ = std::move(host); }
    void set_reports_dir(std::filesystem::path dir) { reports_dir_ = std::move(dir); }

    forms::Form layout() const override;
    // "tolho", "igho" (the months), "hotolig", "haladas" (the progress label).
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::BoxState state(const std::string& box) const override;
    std::optional<forms::SpinBounds> spin_bounds(const std::string& box) const override;
    int grid_rows(const std::string& grid) const override;
    forms::Value grid_value(const std::string& grid, int row,
                            const std::string& column) const override;
    int grid_current(const std::string& grid) const override;
    void grid_select(const std::string& grid, int row, platform::prompt::Ui& ui) override;
    bool grid_editable(const std::string& grid, int row, const std::string& column) const override;
    bool grid_edit(const std::string& grid, int row, const std::string& column,
                   const forms::Value& v, platform::prompt::Ui& ui) override;
    bool page_enabled(int page) const override;
    void page_changed(int page, platform::prompt::Ui& ui) override;
    // "c_info" runs on the first page and lists on the second; "osszes" and "megsem" tick and
    // untick every class.
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    const timedata::MonthSpinner& from() const { return from_; }
    const timedata::MonthSpinner& to() const { return to_; }
    int page() const { return page_; }
    // "W<ws>" + "MST", "MSX", "MZA", "MSL".
    std::string work_table(const std::string& code) const;

protected:
    bool start(platform::prompt::Ui& ui) override;

private:
    void crea1();
    void run(platform::prompt::Ui& ui);
    void lista1(platform::prompt::Ui& ui);
    void prtw1(platform::prompt::Ui& ui);
    void tick_all(bool on);
    void print(platform::prompt::Ui& ui, const std::string& code, const std::string& tag,
               const std::string& report);
    // The class rows in the order of `megn1`, by record number.
    std::vector<std::int64_t> class_rows_;
    int current_ = -1;

    timedata::MonthSpinner from_, to_;
    int page_ = 0;
    bool analytic_enabled_ = false;
    bool running_ = false;
    std::string progress_;
    std::unique_ptr<forms::LstHost> host_;
    std::filesystem::path reports_dir_ = platform::report::default_reports_dir();
};

} // namespace dax::returns
