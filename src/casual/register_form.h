#pragma once
// The casual-worker register `efogt` ("Egyszerűsitett foglalkoztatottak nyilvántartása"): the
// firm's casual workers (`alkt`) on the first page, held in a buffer until OK; the current
// worker's work periods (`eber`) on the second, written at once, with their checks, the day
// quota, the calculation, the two period dialogs, the payslips and the certificate; the third
// page is the group transfer's.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "casual/day_quota.h"
#include "casual/group_transfer.h"
#include "casual/period_checks.h"
#include "casual/worker_checks.h"
#include "employees/finders.h"
#include "forms/report_output.h"
#include "forms/row_buffer.h"
#include "forms/working_form.h"

namespace dax::casual {

class RegisterForm : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "efogt";
    static constexpr const char* k_caption = "Egyszerűsitett foglalkoztatottak nyilvántartása";
    static constexpr const char* k_right = "EFOGT";
    // The pages, 0-based as the view counts them.
    enum Page { Workers, Periods, Transfer };

    explicit RegisterForm(const forms::AppContext& app);

    using DialogRunner = std::function<void(forms::FormModel&, platform::prompt::Ui&)>;
    // How the period dialogs and the headcount dialog are shown (the program's run them modally).
    void set_dialog_runner(DialogRunner r) { run_dialog_ = std::move(r); }
    // How the search button runs the worker picker `keralk` (the employee finder over `alkt`).
    void set_finder(std::function<void(employees::EmployeeFinder&, platform::prompt::Ui&)> f) {
        finder_ = std::move(f);
    }
    // Where the payslips and the certificate go.
    void set_report_host(std::unique_ptr<forms::LstHost> host) { host_ = std::move(host); }
    void set_reports_dir(std::filesystem::path dir) { reports_dir_ = std::move(dir); }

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
    // The current worker red and bold; blank-dated periods yellow, calculated ones pale, those
    // starting in the working month bold.
    forms::CellStyle grid_style(const std::string& grid, int row,
                                const std::string& column) const override;
    // The transfer lines' tick column.
    bool grid_edit(const std::string& grid, int row, const std::string& column,
                   const forms::Value& v, platform::prompt::Ui& ui) override;

    int current_page() const override { return page_; }
    // An entry, a change or a deletion keeps its page.
    bool page_enabled(int page) const override { return mtr_ == ' ' || page == page_; }
    void page_changed(int page, platform::prompt::Ui& ui) override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    // ' ' viewing, 'B' entry, 'M' modification, 'T' a deletion waiting for OK.
    char mtr() const { return mtr_; }
    // The current worker's key ("" when none) and the current period (0: none).
    std::string current_key() const;
    std::int64_t brc() const { return brc_; }
    const std::vector<std::int64_t>& periods() const { return periods_; }
    const QuotaBoxes& quota() const { return boxes_; }
    // The kind-06 days the time-slot dialog gets for the current period.
    Decimal days_allowed_now() const;
    // The order the register lists its workers in ("dnev" or "azon").
    const std::string& order() const { return order_; }
    // The group transfer of the third page.
    GroupTransfer& transfer() { return *transfer_; }
    // The system clock the transfer file is dated and stamped by.
    void set_clock(app::Clock clock) { clock_ = std::move(clock); }

protected:
    bool start(platform::prompt::Ui& ui) override;

private:
    int row_of_current() const { return cur_; }
    forms::Value worker_field(const std::string& name) const;
    void put_worker(const std::string& name, forms::Value v);
    forms::Value period_field(const std::string& name) const;
    void put_period(const std::string& name, const forms::Value& v);
    PeriodFacts facts(std::int64_t recno) const;
    std::vector<PeriodFacts> other_periods(std::int64_t recno) const;

    void reload_workers(const std::string& order);
    void reload_periods();
    void olvas();
    void normal1();
    void go_worker(int index);
    const std::vector<int>& live_rows() const;
    void cache_choices();
    void refresh_quota();
    int working_month() const;

    bool edit_worker(const std::string& name, const forms::Value& v, platform::prompt::Ui& ui);
    bool edit_period(const std::string& name, const forms::Value& v, platform::prompt::Ui& ui);

    void new_worker();
    void modify_worker();
    void delete_worker(platform::prompt::Ui& ui);
    bool ok_worker(platform::prompt::Ui& ui);
    void cancel_worker();

    void new_period(platform::prompt::Ui& ui);
    void modify_period(platform::prompt::Ui& ui);
    void delete_period(platform::prompt::Ui& ui);
    bool ok_period(platform::prompt::Ui& ui);
    void cancel_period();

    void find(platform::prompt::Ui& ui);
    void consistency(platform::prompt::Ui& ui);
    void calculate(platform::prompt::Ui& ui);
    void open_period_dialog(bool slots, platform::prompt::Ui& ui);
    void open_headcount(platform::prompt::Ui& ui);
    void print(platform::prompt::Ui& ui);
    void range_button(bool from, platform::prompt::Ui& ui);
    void data_sheets(platform::prompt::Ui& ui);
    forms::ReportContext report_context() const;
    void transfer_button(const std::string& button, platform::prompt::Ui& ui);
    forms::Value transfer_value(const std::string& box) const;
    bool edit_transfer(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui);

    std::string cazon_;
    std::string order_ = "dnev";
    std::optional<forms::RowBuffer> alkt_;
    std::uint64_t loads_ = 0; // how many times the buffer was made anew
    mutable std::vector<int> live_;
    mutable std::pair<std::uint64_t, std::uint64_t> live_at_{~0ULL, ~0ULL};
    int cur_ = -1;           // buffer index of the current worker
    std::int64_t aktrc_ = 0; // his record number (0: none, or not stored yet)
    char mtr_ = ' ';
    int page_ = Workers;
    std::vector<std::int64_t> periods_; // the current worker's periods by start date
    std::int64_t brc_ = 0;
    std::vector<forms::Value> eb_; // the period as the modification found it
    Date datum_;                   // the payslip date
    std::string scope_ = "1", kind_ = "1";
    Date range_from_, range_to_;
    QuotaBoxes boxes_;
    std::map<std::string, std::vector<forms::Choice>> choices_;
    std::optional<GroupTransfer> transfer_;
    bool lines_ready_ = false; // a gathering succeeded: the grid, "Összes" and "Mehet" show
    bool grid_shown_ = false;
    bool file_written_ = false; // "Inform." lists the file
    app::Clock clock_ = app::clock_now;

    DialogRunner run_dialog_;
    std::function<void(employees::EmployeeFinder&, platform::prompt::Ui&)> finder_;
    std::unique_ptr<forms::LstHost> host_;
    std::filesystem::path reports_dir_ = platform::report::default_reports_dir();
};

} // namespace dax::casual
