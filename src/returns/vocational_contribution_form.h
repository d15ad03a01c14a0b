#pragma once
// The form `szks10` ("Szakképzési hozzájárulás 2012"): the firm's vocational training
// contribution month by month from January to a chosen month of the working year, the bases and
// the contribution carried to thousand forints month by month, quarter and year totals, and
// `keft`, the thousands of the last two quarters (of the fourth alone for some firms).
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/decimal.h"
#include "forms/report_output.h"
#include "forms/working_form.h"

namespace dax::returns {

// One line of the month table `W<ws>UTB`: forints and thousand forints of each month.
struct VocationalLine {
    std::string sor, megn;
    std::array<Decimal, 12> ft{}, eft{};
};

// One row of the summary `W<ws>UTA`.
struct VocationalSummaryRow {
    std::string ne, ho, jel;
    Decimal a_m, a_c, a_s, a_se, ft, eft, keft;
};

struct VocationalYear {
    std::vector<VocationalLine> lines; // 000051, 000052, 000060, 000065
    std::vector<VocationalSummaryRow> summary;
    Decimal keft;
};

// The year from the employees' monthly bases up to `last_month` (0: nothing); `adoig` decides
// which quarters make up `keft`.
VocationalYear vocational_year(const std::array<Decimal, 12>& bases, int last_month,
                               std::string_view adoig);

class VocationalContributionForm : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "szks10";
    static constexpr int k_collect_page = 0, k_summary_page = 1;

    explicit VocationalContributionForm(const forms::AppContext& app);
    void set_report_host(std::unique_ptr<forms::LstHost> host) { host_ = std::move(host); }
    void set_reports_dir(std::filesystem::path dir) { reports_dir_ = std::move(dir); }

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::BoxState state(const std::string& box) const override;
    std::optional<forms::SpinBounds> spin_bounds(const std::string& box) const override;
    int grid_rows(const std::string& grid) const override;
    forms::Value grid_value(const std::string& grid, int row,
                            const std::string& column) const override;
    int current_page() const override { return page_; }
    void page_changed(int page, platform::prompt::Ui& ui) override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    int first_month() const { return first_; }
    int chosen_month() const { return month_; }
    const VocationalYear& year() const { return year_; }
    std::string summary_table_name() const;

protected:
    bool start(platform::prompt::Ui& ui) override;

private:
    void collect();

    int first_ = 0, last_ = 0, month_ = 0;
    bool fixed_ = false, done_ = false;
    int page_ = k_collect_page;
    std::string progress_;
    VocationalYear year_;
    std::unique_ptr<forms::LstHost> host_;
    std::filesystem::path reports_dir_ = platform::report::default_reports_dir();
};

} // namespace dax::returns
