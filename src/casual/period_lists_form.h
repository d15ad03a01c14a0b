#pragma once
// The casual workers' lists `efogl` ("Egyszerüsitett foglalkoztatottak listája"): over a range
// of months and a range of one of seven groupings, the employee-side list of each period's
// earnings, tax, contributions and payments (`W<ws>EA`), the employer-side list of its public
// charges (`W<ws>EB`), the daily payment list of the periods ending on the ticked payment days
// (`W<ws>NP`), and a spreadsheet copy of those workers' records (`W<ws>WX2`).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "casual/firm_periods.h"
#include "forms/report_output.h"
#include "forms/table_copy.h"
#include "forms/working_form.h"

namespace dax::casual {

class PeriodListsForm : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "efogl";
    static constexpr const char* k_caption = "Egyszerüsitett foglalkoztatottak listája";
    static constexpr const char* k_right = "EFOGL";
    static constexpr const char* k_codes = "kodok";
    static constexpr const char* k_days = "napok";
    static constexpr const char* k_no_day = "Ön nem választott a napi adatok közül.";

    // The groupings, as the option group numbers them.
    enum Grouping {
        Abc = 1,
        Id,
        PayingPlace,
        CollectionPlace,
        CostPlace,
        PayingAndCollection,
        CollectionAndPaying
    };
    static std::string grouping_caption(int g);

    using CopyDialog = std::function<void(platform::store::Database& env, forms::TableCopyRequest,
                                          platform::prompt::Ui&)>;
    using Finder = CasualFinder;

    explicit PeriodListsForm(const forms::AppContext& app);

    void set_report_host(std::unique_ptr<forms::LstHost> host) { host_ = std::move(host); }
    void set_reports_dir(std::filesystem::path dir) { reports_dir_ = std::move(dir); }
    void set_copy_dialog(CopyDialog d) { copy_dialog_ = std::move(d); }
    void set_finder(Finder f) { finder_ = std::move(f); }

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
    // A click on the code list sets a bound.
    void grid_select(const std::string& grid, int row, platform::prompt::Ui& ui) override;
    // The tick of a payment day.
    bool grid_edit(const std::string& grid, int row, const std::string& column,
                   const forms::Value& v, platform::prompt::Ui& ui) override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    int first_month() const { return m1_; }
    int last_month() const { return m2_; }
    int grouping() const { return grouping_; }
    // The payment days in date order.
    const std::vector<Date>& days() const { return days_; }
    // Lines written by the last build of the contribution lists.
    long built() const { return built_; }

protected:
    bool start(platform::prompt::Ui& ui) override;

private:
    struct Code {
        std::string kod, nev, mgj;
        std::string azon;
        Date szido;
    };

    void build_codes();
    void gather_days();
    void take_row(int row, bool keep_full);
    void find(platform::prompt::Ui& ui);
    void inform(platform::prompt::Ui& ui);
    // Marks the daily lines of the ticked days; false after the message when none is ticked.
    bool mark_days(platform::prompt::Ui& ui);
    void daily_list(platform::prompt::Ui& ui);
    void spreadsheet(platform::prompt::Ui& ui);
    void cancel();
    bool ticked(const Date& d) const;
    std::string table(const char* code) const;
    forms::ReportContext report_context() const;
    std::string lekerd() const;

    int year_ = 0;
    int low_ = 0, high_ = 0; // the spinners' bounds
    int m1_ = 0, m2_ = 0;
    int grouping_ = Abc;
    std::string list_ = "1";
    std::vector<Code> codes_;
    int code_row_ = -1;
    std::vector<Date> days_;
    std::vector<bool> ticks_;
    int day_row_ = -1;
    bool running_ = false;
    long built_ = 0;
    std::string progress_;

    std::unique_ptr<forms::LstHost> host_;
    std::filesystem::path reports_dir_ = platform::report::default_reports_dir();
    CopyDialog copy_dialog_;
    Finder finder_;
};

} // namespace dax::casual
