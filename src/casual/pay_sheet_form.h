#pragma once
// The casual workers' pay sheet and payment list `efoglx` ("Egyszerüsitett foglalkoztatottak
// listája", menu "Bér és kifizetési jegyzék"): for one month and a range of workers by name, the
// pay sheet of every period starting in the month (`W<ws>BJX`, the detailed payslip's lines with
// the worker's address), or the month's cash and tickets per worker (`W<ws>BJ5`) as envelope
// slips or as a payment list.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "forms/report_output.h"
#include "forms/working_form.h"

namespace dax::casual {

class PaySheetForm : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "efoglx";
    static constexpr const char* k_caption = "Egyszerüsitett foglalkoztatottak listája";
    static constexpr const char* k_right = "EFOGLX";
    static constexpr const char* k_codes = "kodok";
    static constexpr const char* k_no_range = "Tól-ig választás nem történt.";

    explicit PaySheetForm(const forms::AppContext& app);

    void set_report_host(std::unique_ptr<forms::LstHost> host) { host_ = std::move(host); }
    void set_reports_dir(std::filesystem::path dir) { reports_dir_ = std::move(dir); }

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::BoxState state(const std::string& box) const override;
    std::vector<forms::Choice> choices(const std::string& box) const override;
    std::optional<forms::SpinBounds> spin_bounds(const std::string& box) const override;
    int grid_rows(const std::string& grid) const override;
    forms::Value grid_value(const std::string& grid, int row,
                            const std::string& column) const override;
    int grid_current(const std::string& grid) const override;
    // A click on a worker sets a bound.
    void grid_select(const std::string& grid, int row, platform::prompt::Ui& ui) override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    int month() const { return month_; }
    // Lines written by the last collection: pay sheet lines and workers.
    long sheet_lines() const { return sheet_lines_; }
    long workers() const { return workers_; }

protected:
    bool start(platform::prompt::Ui& ui) override;

private:
    struct Code {
        std::string kod, nev, mgj, azon;
        Date szido;
    };
    void build_codes();
    void collect(platform::prompt::Ui& ui);

    int year_ = 0;
    int low_ = 0, high_ = 0, month_ = 0;
    std::vector<Code> codes_;
    int code_row_ = -1;
    std::string document_ = "1";
    long sheet_lines_ = 0, workers_ = 0;

    std::unique_ptr<forms::LstHost> host_;
    std::filesystem::path reports_dir_ = platform::report::default_reports_dir();
};

} // namespace dax::casual
