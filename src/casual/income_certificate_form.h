#pragma once
// The certificate of income from simplified employment `efogi` ("Igazolás az egyszerüsitett
// foglalkozásból származó bevételekről"): for each casual worker of a range picked in one of
// seven orders, one certificate of the income received, the days worked, the days of work that
// needs qualification, the public charge paid and the first and last day worked over all of the
// worker's periods of the year (`W<ws>EA`), in a plain or an envelope layout.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "casual/firm_periods.h"
#include "forms/report_output.h"
#include "forms/working_form.h"

namespace dax::casual {

class IncomeCertificateForm : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "efogi";
    static constexpr const char* k_caption =
        "Igazolás az egyszerüsitett foglalkozásból származó bevételekről";
    static constexpr const char* k_right = "EFOGI";
    static constexpr const char* k_workers = "dolgozok";

    using Finder = CasualFinder;

    explicit IncomeCertificateForm(const forms::AppContext& app);

    void set_report_host(std::unique_ptr<forms::LstHost> host) { host_ = std::move(host); }
    void set_reports_dir(std::filesystem::path dir) { reports_dir_ = std::move(dir); }
    void set_finder(Finder f) { finder_ = std::move(f); }

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::BoxState state(const std::string& box) const override;
    std::vector<forms::Choice> choices(const std::string& box) const override;
    int grid_rows(const std::string& grid) const override;
    forms::Value grid_value(const std::string& grid, int row,
                            const std::string& column) const override;
    int grid_current(const std::string& grid) const override;
    // A click on a worker sets a bound.
    void grid_select(const std::string& grid, int row, platform::prompt::Ui& ui) override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    int order() const { return order_; }
    // Certificates written by the last "Inform.".
    long built() const { return built_; }

protected:
    bool start(platform::prompt::Ui& ui) override;

private:
    struct Row {
        std::int64_t recno = 0;
        std::string azon, tnev, fh, gyhely, khely, nevind;
        Date szido;
    };
    void load_workers();
    void take_row(int row, bool keep_full);
    void find(platform::prompt::Ui& ui);
    void inform(platform::prompt::Ui& ui);

    int order_ = 1;
    std::vector<Row> rows_;
    int row_ = -1;
    Date datum_;
    std::string layout_ = "1";
    bool running_ = false;
    long built_ = 0;
    std::string progress_;

    std::unique_ptr<forms::LstHost> host_;
    std::filesystem::path reports_dir_ = platform::report::default_reports_dir();
    Finder finder_;
};

} // namespace dax::casual
