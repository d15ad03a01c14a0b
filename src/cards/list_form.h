#pragma once
// The list form that the yearly cards, the staff lists and the statistics share: a working form
// with its private tables, the firm positioned, the choices a list offers (employee range, code
// range, months, pay day, summary or detail, item choice, a date box), one run that checks every
// choice before anything is built, and the output of its work table through `okfil` and `lst`
// or "Excelbe".
//
// How a list uses it:
//
//     class HeadcountForm : public cards::ListForm {
//     public:
//         static constexpr const char* k_form = "letsz";
//         explicit HeadcountForm(const forms::AppContext& app)
//             : ListForm(app, k_form, "Létszám adatok", "LETSZ",
//                        ListOptions().month_range().code_range("gyhely").with_pay_day()) {}
//     protected:
//         // Every choice is checked by then; the list builds its work tables, each in one
//         // transaction (fill_work_table, or write_work_table over payslips::WorkRows).
//         bool build(platform::prompt::Ui& ui) override;
//         // The work table printed after the build and copied by "Excelbe".
//         Output output() const override { return {"LT", "gyhely", "letsz"}; }
//     };
//
// The choices are read through from_key()/to_key(), pay_day_passes(), range_employees(),
// codes(), items() and detail(); a list's own boxes come from own_boxes() and are handled by
// overriding value()/edit() and passing the others on; its own checks go into check(), its own
// set-up steps into begin(). The Qt side opens a list with cards::ui::list_form<HeadcountForm>()
// (src/cards/ui/list_form_opener.h).
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "employees/employee_range.h"
#include "forms/report_output.h"
#include "forms/table_copy.h"
#include "forms/working_form.h"
#include "payslips/analytics_frame.h"
#include "payslips/code_range.h"
#include "payslips/monthly_list.h"
#include "platform/report/definition.h"
#include "platform/store/table_def.h"

namespace dax::cards {

using Order = employees::EmployeeRange::Order;

inline constexpr const char* k_wrong_choice = "Hibás választás.";
inline constexpr const char* k_no_payroll = "Erre a cégre még nem volt számfejtés?!";
inline constexpr const char* k_no_payroll_title = "NEM INDITHATÓ";
inline constexpr const char* k_wrong_year = "Hibás dátum/cég kiválasztás";

// Which months a list chooses: none, one month or a range within the months of the working year
// that hold pay records, or a free range of 1 to 12.
enum class MonthChoice { None, Single, Range, Free };

// The options of a list, each a piece of its own; a list names those it uses.
struct ListOptions {
    // Employee range: the orders offered with their captions, the first chosen at set-up.
    std::vector<std::pair<Order, std::string>> orders;
    // Code range over "fizhkod" or "gyhely" (empty: none).
    std::string code_table;
    MonthChoice months = MonthChoice::None;
    // The text (titled "HIBA") of a free range whose from-month is above its to-month.
    std::string free_range_message = k_wrong_choice;
    bool pay_day = false;
    // Summary or detail: the two captions of the drop-down (empty: none).
    std::vector<std::string> kinds;
    // Item choice: the items' table (a code table) and whether only the firm's rows (`cazon`)
    // are items; whether "Mégsem" clears the ticks.
    std::string item_table;
    bool item_firm_only = false;
    bool items_cleared_by_cancel = false;
    bool item_choice = false;
    bool year_bounds = false;
    bool check_once = false;
    // Prepared work tables, each named by its code ("KS1"): created at set-up, emptied at runs.
    std::vector<platform::store::TableDef> prepared;
    // Date box: its name and caption (empty name: none).
    std::string date_box, date_caption;
    bool firm_strip = true;
    // "Excelbe" copies the printed work table (off: the list has no spreadsheet copy).
    bool spreadsheet = true;

    // The orders with the captions of the employee orders ("ABC", "Azonositó", "Fizetési hely",
    // "Gyűjtőhely").
    ListOptions& employee_range(std::vector<Order> offered);
    // The same with captions of the list's own ("Fiz.hely").
    ListOptions& employee_range(std::vector<std::pair<Order, std::string>> offered);
    ListOptions& code_range(std::string table);
    ListOptions& single_month();
    ListOptions& month_range();
    ListOptions& free_month_range(std::string message = k_wrong_choice);
    ListOptions& with_pay_day();
    ListOptions& summary_or_detail(std::string summary, std::string detail);
    // Items from `table` (loaded by ListForm::load_items unless the list loads its own).
    ListOptions& with_item_choice(std::string table = {}, bool firm_only = false,
                                  bool cleared_by_cancel = false);
    ListOptions& with_year_bounds();
    ListOptions& checked_once();
    ListOptions& prepared_table(platform::store::TableDef by_code);
    ListOptions& with_date_box(std::string name, std::string caption);
    ListOptions& without_firm_strip();
    ListOptions& without_spreadsheet();

    static std::string caption_of(Order o);
};

class ListForm : public forms::WorkingForm {
public:
    using CopyDialog = std::function<void(platform::store::Database& env, forms::TableCopyRequest,
                                          platform::prompt::Ui&)>;

    // `form` is the registered name, `rights` the rights key ("LETSZ").
    ListForm(const forms::AppContext& app, std::string form, std::string caption,
             std::string rights, ListOptions options);

    void set_report_host(std::unique_ptr<forms::LstHost> host) { host_ = std::move(host); }
    void set_reports_dir(std::filesystem::path dir) { reports_dir_ = std::move(dir); }
    void set_copy_dialog(CopyDialog d) { copy_dialog_ = std::move(d); }
    void set_finder(employees::FindEmployee f) { finder_ = std::move(f); }

    // The choices on one page: the firm strip, the months ("honap", or "tolho" and "igho"),
    // "fiznap", the drop-down "tipus", the list's own boxes, the code range (grid "kodok",
    // boxes "ktol" and "kig"), the employee range ("rend", "tol", "ig", grid "dolgozok"), the
    // items (grid "tetelek"), the date box, the progress label "haladas"; the buttons
    // "Inform.", "Keres", "Mégsem", "Összes" as the options ask, the list's own, "Excelbe" (unless
    // the list has no spreadsheet copy), "Kilép".
    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::BoxState state(const std::string& box) const override;
    std::vector<forms::Choice> choices(const std::string& box) const override;
    std::optional<forms::SpinBounds> spin_bounds(const std::string& box) const override;
    int grid_rows(const std::string& grid) const override;
    forms::Value grid_value(const std::string& grid, int row,
                            const std::string& column) const override;
    // Leavers are teal in the employee grid.
    forms::CellStyle grid_style(const std::string& grid, int row,
                                const std::string& column) const override;
    int grid_current(const std::string& grid) const override;
    void grid_select(const std::string& grid, int row, platform::prompt::Ui& ui) override;
    // The tick column "jel" of the items.
    bool grid_edit(const std::string& grid, int row, const std::string& column,
                   const forms::Value& v, platform::prompt::Ui& ui) override;
    // "c_info" runs, "c_keres" finds, "c_megs" clears the ranges, "c_sum" ticks every item,
    // "exbe" copies the work table when it exists; the others pass on.
    void press(const std::string& button, platform::prompt::Ui& ui) override;
    // The year bounds and the rights check again, or nothing after the first with check once.
    void activated(platform::prompt::Ui& ui) override;

    // The run: every check, then build() with the run button disabled, then the output.
    void run(platform::prompt::Ui& ui);

    const ListOptions& options() const { return options_; }
    employees::EmployeeRange& range() { return range_; }
    payslips::CodeRange& codes() { return codes_; }
    const payslips::CodeRange& codes() const { return codes_; }
    payslips::CodeTicks& items() { return items_; }
    const payslips::CodeTicks& items() const { return items_; }
    // The month spinners (single month, month range): bounds and values.
    const payslips::MonthSpinner& month_spinner() const { return from_; }
    const payslips::MonthSpinner& to_spinner() const { return to_; }
    // The chosen months (1 to 12, 0 for none); a single month is both.
    int from_month() const;
    int to_month() const;
    // The chosen months as month keys ("201703").
    std::string from_key() const { return month_key(from_month()); }
    std::string to_key() const { return month_key(to_month()); }
    // The year of the working month ("2017") followed by the month in two digits.
    std::string month_key(int month) const;
    std::string year() const;
    int pay_day() const { return pay_day_; }
    // Whether a `ber` row counts under the pay day chosen (0: every row).
    bool pay_day_passes(const platform::store::Cursor& ber) const;
    // Summary (0) or detail (1).
    int kind() const { return kind_; }
    bool detail() const { return kind_ == 1; }
    Date date() const { return date_; }
    void set_date(Date d) { date_ = d; }
    bool running() const { return running_; }
    const std::string& progress_text() const { return progress_; }
    // The work table "W" + workstation id + code.
    std::string work_table(std::string_view code) const;

    // What a run prints: the work table's code, the tag it is printed in, the report, and the
    // period of the page header (empty: the months chosen, else the working month).
    struct Output {
        std::string code, tag, report, period = {};
    };

protected:
    // Set-up: the range cleared, `ceg` positioned, the employees in name order, the prepared
    // work tables, the month bounds, the items; then begin().
    bool start(platform::prompt::Ui& ui) override;
    // The year bounds: "Hibás dátum/cég kiválasztás" titled "HIBA" when the working month's
    // year has no valid first or last day.
    bool before_rights(platform::prompt::Ui& ui) override;

    // The list's own set-up steps, after the skeleton's.
    virtual void begin(platform::prompt::Ui&) {}
    // The list's own boxes (after the months, pay day and drop-down) and buttons (before
    // "Excelbe").
    virtual std::vector<forms::Box> own_boxes() const { return {}; }
    virtual std::vector<forms::Button> own_buttons() const { return {}; }
    // The employee grid: with the places in front when a place order is offered.
    virtual forms::Grid employee_grid() const;
    // The items of the item choice (default: the option's table, the firm's rows only when it
    // says so).
    virtual void load_items(payslips::CodeTicks& items);
    // The list's own checks, after the skeleton's (false: refused; the list has said why).
    virtual bool check(platform::prompt::Ui&) { return true; }
    // Builds the work tables. False: nothing to print (the list has said why).
    virtual bool build(platform::prompt::Ui& ui) = 0;
    virtual Output output() const = 0;
    // Prints after a successful build; by default output() through okfil and lst.
    virtual void after_build(platform::prompt::Ui& ui) { print(ui, output()); }

    // The work table of `by_code` (whose name is its code) made anew, or emptied when it is
    // prepared, and filled by `fill` in the same transaction: a failure leaves the previous
    // table as it was.
    void fill_work_table(const platform::store::TableDef& by_code,
                         const std::function<void(platform::store::Cursor&)>& fill);
    // Rows gathered in memory, written as their work table in one transaction.
    void write_work_table(const payslips::WorkRows& rows);
    // The definition with the work table's name in place of its code.
    platform::store::TableDef named(platform::store::TableDef by_code) const;
    // `okfil` on the code, the table in the tag's order, `lst` with the report and a blank
    // flag.
    void print(platform::prompt::Ui& ui, const Output& out);
    // The run's message list: `lines` under `heading` in the work table "MGJ", printed with
    // "mgj" (nothing when there are no lines).
    void message_list(platform::prompt::Ui& ui, const std::string& heading,
                      const std::vector<std::string>& lines);
    // "Excelbe": the copy dialog on the work table when it exists.
    void spreadsheet(platform::prompt::Ui& ui, const std::string& code);
    // The progress label and the Ui's progress.
    void show_progress(platform::prompt::Ui& ui, const std::string& text, long done = 0,
                       long total = 0);
    // "    5/  120": the rows read and the count, five characters each.
    static std::string counter(long done, long total);
    // The firm's pay records of the month `month_key` ("201703") in the order `datum`: the
    // caller's `ber` cursor (with the fields it reads) stands on each while `each` runs.
    void each_pay_record(platform::store::Cursor& ber, const std::string& month_key,
                         const std::function<void()>& each) const;
    // The checked employee range's employees (`fotorzs` record numbers) in its order.
    std::vector<std::int64_t> range_employees() const;
    // The firm's lines of every row.
    payslips::FirmLines firm() const;
    // The firm header columns that the row's table holds (`cegnev`, `irsz`, `varos`, `utca`
    // with the street, `adoig`, `torzs`).
    static void firm_columns(const payslips::WorkRows& rows, payslips::WorkRows::Row& r,
                             const payslips::FirmLines& ceg);
    // `ceg` on the firm (eof() when the firm is missing).
    platform::store::Cursor& ceg() { return *ceg_; }
    // The period that the page header shows for the months chosen.
    std::string period() const;

private:
    bool year_valid() const;
    bool check_months(platform::prompt::Ui& ui) const;
    std::string ordx_choice() const;
    bool has_order(Order o) const;

    std::string form_, caption_, rights_;
    ListOptions options_;
    employees::EmployeeRange range_;
    payslips::CodeRange codes_;
    payslips::CodeTicks items_;
    payslips::MonthSpinner from_, to_;
    int free_from_ = 1, free_to_ = 1;
    int pay_day_ = 0;
    int kind_ = 0;
    Date date_;
    bool running_ = false;
    bool checked_ = false;
    std::string progress_;
    std::optional<platform::store::Cursor> ceg_;
    std::unique_ptr<forms::LstHost> host_;
    std::filesystem::path reports_dir_ = platform::report::default_reports_dir();
    CopyDialog copy_dialog_;
    employees::FindEmployee finder_;
};

} // namespace dax::cards
