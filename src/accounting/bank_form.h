#pragma once
// The bank transfer form `bank` ("Banki utalás"): fetches the working month's deductions of the
// ticked deduction codes into the batch `bble`, lets the clerk tick and correct the items, and
// writes the ticked ones as one bank transfer file in the firm's layout, logged in `bbinf`.
// One workstation at a time holds the batch.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/login.h"
#include "forms/report_output.h"
#include "forms/working_form.h"
#include "payroll/bank_files.h"
#include "platform/os/file_lock.h"

namespace dax::accounting {

// The file writer is the payroll's, shared with the casual workers' group transfer.
using payroll::bank_file_bytes;
using payroll::bank_file_name;
using payroll::bank_layout;
using payroll::BankFile;
using payroll::BankFileError;
using payroll::BankLayout;
using payroll::BankTargets;
using payroll::choose_bank_targets;
using payroll::k_kozl_width;
using payroll::SwiftCode;

inline constexpr const char* k_one_workstation =
    "Ez program egy munkahelyről,vagy egy pld.ban inditható!";

class BankForm : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "bank";
    static constexpr int k_fetch_page = 0, k_review_page = 1, k_export_page = 2;

    explicit BankForm(const forms::AppContext& app);

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::BoxState state(const std::string& box) const override;
    std::vector<forms::Choice> choices(const std::string& box) const override;

    int grid_rows(const std::string& grid) const override;
    forms::Value grid_value(const std::string& grid, int row,
                            const std::string& column) const override;
    forms::CellStyle grid_style(const std::string& grid, int row,
                                const std::string& column) const override;
    int grid_current(const std::string& grid) const override;
    void grid_select(const std::string& grid, int row, platform::prompt::Ui& ui) override;
    bool grid_edit(const std::string& grid, int row, const std::string& column,
                   const forms::Value& v, platform::prompt::Ui& ui) override;

    int current_page() const override { return page_; }
    // The batch's pages open only over a batch fetched for this firm.
    bool page_enabled(int page) const override;
    void page_changed(int page, platform::prompt::Ui& ui) override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    // The steps of the buttons, for the view and for tests.
    void fetch(platform::prompt::Ui& ui);
    void export_file(platform::prompt::Ui& ui);
    void print_list(platform::prompt::Ui& ui);

    // A batch row that has been exported (shown red on page 2).
    bool transferred_row(int row) const;

    // The ticks of the deduction codes, held by this form for this workstation.
    void tick_code(const std::string& kod, bool on);
    void set_payday(int day) { payday_ = day; }
    void set_only_b(bool on) { only_b_ = on; }
    void set_codepage(core::CodePage cp) { codepage_ = cp; }
    void set_note(std::string kozl) { kozl_ = std::move(kozl); }
    void set_debit_account(std::string bbank) { bbank_ = std::move(bbank); }
    void set_debit_date(Date d) { mternap_ = d; }

    // The system clock (the day files are numbered by, and the fetch stamp).
    void set_clock(app::Clock clock) { clock_ = std::move(clock); }
    // The folder that stands for drive A: (default ~/daxwk/a/).
    void set_drive_a(std::filesystem::path folder) { drive_a_ = std::move(folder); }
    void set_report_host(std::unique_ptr<forms::LstHost> host) { host_ = std::move(host); }
    void set_reports_dir(std::filesystem::path dir) { reports_dir_ = std::move(dir); }
    // Shows a work table for reading (the rejections of a fetch); none in tests.
    using TableViewer = std::function<void(platform::store::Database&, const std::string& table)>;
    void set_table_viewer(TableViewer v) { viewer_ = std::move(v); }
    // Told each moment of a file's writing (tests stop the program there).
    void set_file_steps(payroll::BankFileSteps steps) { steps_ = std::move(steps); }

    const std::string& rejection_table() const { return mfila_; }
    const std::string& debit_account() const { return bbank_; }

protected:
    bool start(platform::prompt::Ui& ui) override;

private:
    struct Rec {
        std::int64_t recno;
    };
    std::vector<std::int64_t> batch_rows() const; // bble in name order
    std::vector<std::int64_t> code_rows() const;  // levkod in code order
    std::vector<std::int64_t> swift_rows() const;
    std::vector<std::int64_t> log_rows() const; // the firm's bbinf rows in key order
    bool batch_of_firm() const;
    std::vector<SwiftCode> swift_table() const;
    void add_swift();
    void delete_swift(platform::prompt::Ui& ui);
    void tick_all_items(bool on);

    std::optional<platform::os::FileLock> lock_;
    std::set<std::string> ticked_;
    std::string bbank_;
    Date mternap_;
    std::string mfila_;
    int payday_ = 0;
    bool only_b_ = true;
    core::CodePage codepage_ = core::CodePage::Cp852;
    std::string kozl_;
    std::string progress_;
    int page_ = k_fetch_page;
    int code_row_ = 0, swift_row_ = 0, batch_row_ = 0, log_row_ = 0;
    app::Clock clock_ = app::clock_now;
    std::filesystem::path drive_a_;
    std::unique_ptr<forms::LstHost> host_;
    std::filesystem::path reports_dir_ = platform::report::default_reports_dir();
    TableViewer viewer_;
    payroll::BankFileSteps steps_;
};

// The folder that stands for drive A: the installation's setting "drive_a", else ~/daxwk/a/.
std::filesystem::path drive_a_folder();

} // namespace dax::accounting
