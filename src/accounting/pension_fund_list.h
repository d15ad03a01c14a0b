#pragma once
// The private pension fund list `mpls` ("Havi nyugdijpénztári adatok"): for a chosen month of
// the working year, the employees whose tax items name a ticked private pension fund, by fund,
// in `W<ws>ML`, printed continuously (`mpls`) or with a new page per fund (`mpls1`).
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "accounting/fund_ticks.h"
#include "forms/report_output.h"
#include "forms/working_form.h"

namespace dax::accounting {

class PensionFundListForm : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "mpls";

    explicit PensionFundListForm(const forms::AppContext& app);

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    std::vector<forms::Choice> choices(const std::string& box) const override;
    int grid_rows(const std::string& grid) const override;
    forms::Value grid_value(const std::string& grid, int row,
                            const std::string& column) const override;
    int grid_current(const std::string& grid) const override { return grid == "mp" ? row_ : -1; }
    void grid_select(const std::string&, int row, platform::prompt::Ui&) override { row_ = row; }
    bool grid_edit(const std::string& grid, int row, const std::string& column,
                   const forms::Value& v, platform::prompt::Ui& ui) override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    // "Inform.": builds `W<ws>ML` and prints it.
    void inform(platform::prompt::Ui& ui);
    // Builds `W<ws>ML` for the chosen month; the rows written.
    long build();

    void tick(const std::string& mpaz, bool on) { funds_.tick(mpaz, on); }
    // The chooser: its limits and value (0 when the firm has no pay records in the year).
    int month() const { return month_; }
    int month_low() const { return low_; }
    int month_high() const { return high_; }
    void set_month(int m) { month_ = m; }
    void set_new_page_per_fund(bool on) { per_fund_ = on; }
    void set_report_host(std::unique_ptr<forms::LstHost> host) { host_ = std::move(host); }
    void set_reports_dir(std::filesystem::path dir) { reports_dir_ = std::move(dir); }

protected:
    bool start(platform::prompt::Ui& ui) override;

private:
    FundTicks funds_{"mp"};
    int month_ = 0, low_ = 0, high_ = 0;
    bool per_fund_ = false;
    int row_ = 0;
    std::string status_;
    std::unique_ptr<forms::LstHost> host_;
    std::filesystem::path reports_dir_ = platform::report::default_reports_dir();
};

} // namespace dax::accounting
