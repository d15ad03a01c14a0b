#pragma once
// The holiday form `k4sz` ("Szabadság számitás"): the yearly holiday accounts of a range of the
// firm's employees computed, one account modified by hand, the entitlement and final-settlement
// lists printed from the holiday report table W<xw>K4, and one employee's absences of this and
// the previous year shown from W<xw>KW.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "employees/employee_range.h"
#include "forms/report_output.h"
#include "forms/working_form.h"
#include "timedata/holiday_account.h"

namespace dax::timedata {

// The insurance-relation codes the form computes and lists.
inline constexpr const char* k_holiday_form_codes = "%15%20%21%23%30%40%71%72%83%93%17%46";
// True when "%" + the stored two-character code stands in the list.
bool in_code_list(std::string_view list, std::string_view alkmin);

// The holiday account of an employee just stored on the master form: full mode for the working
// year of the workstation's context row, in one transaction.
void new_employee_account(const forms::AppContext& app, platform::store::Database& db,
                          const std::string& azon, platform::prompt::Ui& ui);

// What a holiday list needs to print its work table W<xw><code> in the order of `tag` with the
// report `report` through the report output dialog: "Nincs értékelhető adat" when it is empty.
struct HolidayPrint {
    forms::LstHost* host = nullptr;
    std::filesystem::path reports_dir;
    std::string cazon, cegnev, evho;
    Date today;
};
void print_holiday_table(const forms::AppContext& app, platform::store::Database& env,
                         const HolidayPrint& print, const char* code, const char* tag,
                         const char* report, platform::prompt::Ui& ui);

class HolidayForm : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "k4sz";

    explicit HolidayForm(const forms::AppContext& app) : WorkingForm(app) {}
    void set_finder(employees::FindEmployee f) { finder_ = std::move(f); }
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
    // "c_ok" runs the task, "c_megs" drops a modification (and clears the range), "c_keres" finds
    // an employee for the range, "c_info" prints the chosen list, "tavollet" shows the viewer.
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    enum class Task { Compute, Modify };
    enum class List { Entitlement, FinalSettlement };
    void set_order(employees::EmployeeRange::Order o);
    void set_task(Task t, platform::prompt::Ui& ui);
    void set_list(List l) { list_ = l; }
    bool modifying() const { return modifying_; }
    bool viewer_visible() const { return viewer_; }

    // The steps behind the buttons.
    void compute(platform::prompt::Ui& ui);
    void ok(platform::prompt::Ui& ui);
    void cancel();
    void inform(platform::prompt::Ui& ui);
    void show_absences(platform::prompt::Ui& ui);

    employees::EmployeeRange& range() { return range_; }
    std::string report_table() const;
    std::string viewer_table() const;

protected:
    bool start(platform::prompt::Ui& ui) override;

private:
    HolidayYears years() const;
    int working_year() const;
    HolidayOrder report_order() const;
    std::vector<std::int64_t> checked_walk(platform::prompt::Ui& ui) const;
    void fill_final_settlement(const std::string& azon, const std::vector<std::int64_t>& lines);

    employees::EmployeeRange range_;
    employees::FindEmployee finder_;
    std::unique_ptr<forms::LstHost> host_;
    std::filesystem::path reports_dir_ = platform::report::default_reports_dir();
    mutable std::optional<platform::store::EarlierYear> previous_;
    std::unique_ptr<HolidayProgram> program_;

    Task task_ = Task::Compute;
    List list_ = List::Entitlement;
    bool modifying_ = false;
    bool running_ = false;
    bool viewer_ = false;
    std::string running_name_;
    // The account being modified: its field values, unsaved until "Ok".
    std::string modified_azon_;
    std::map<std::string, Decimal> buffer_;
    std::string memo_;
    struct ViewerRow {
        Date tol, ig;
        Decimal nap;
        std::string kod, megn;
    };
    std::vector<ViewerRow> viewer_rows_;
};

} // namespace dax::timedata
