#pragma once
// The form `fld` ("Főkönyvi feladás"): the general-ledger posting of the chosen firm over a
// range of months of the year (the posting work table, its list, its spreadsheet copy and the
// export that the firm's posting type selects), and three pages of posting rules edited in
// place: by line, by pay item and by deduction kind.
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "accounting/posting_exports.h"
#include "accounting/posting_rules.h"
#include "forms/report_output.h"
#include "forms/table_copy.h"
#include "forms/working_form.h"
#include "payslips/monthly_list.h"

namespace dax::accounting {

class PostingForm : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "fld";
    static constexpr int k_run_page = 0;
    // The background of the general rules' rows on the rules pages.
    static constexpr const char* k_general_colour = "#fff4d6";
    // The grids of the rules pages ("flds", "fldjog", "fldlev") and their account look-ups.
    static std::string rules_grid(int rules_page) { return k_rule_tables[rules_page]; }
    static std::string lookup_grid(int rules_page) {
        return "tukor" + std::to_string(rules_page + 2);
    }
    static std::string choice_box(int rules_page) {
        return "wop1_" + std::to_string(rules_page + 2);
    }

    using CopyDialog = std::function<void(platform::store::Database& env, forms::TableCopyRequest,
                                          platform::prompt::Ui&)>;

    using DialogRunner = std::function<void(forms::FormModel&, platform::prompt::Ui&)>;

    explicit PostingForm(const forms::AppContext& app);
    // Runs the individual exports' dialog modally.
    void set_dialog_runner(DialogRunner r) { run_dialog_ = std::move(r); }
    void set_report_host(std::unique_ptr<forms::LstHost> host) { host_ = std::move(host); }
    void set_reports_dir(std::filesystem::path dir) { reports_dir_ = std::move(dir); }
    void set_copy_dialog(CopyDialog d) { copy_dialog_ = std::move(d); }

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::BoxState state(const std::string& box) const override;
    std::vector<forms::Choice> choices(const std::string& box) const override;
    int grid_rows(const std::string& grid) const override;
    forms::Value grid_value(const std::string& grid, int row,
                            const std::string& column) const override;
    bool grid_editable(const std::string& grid, int row, const std::string& column) const override;
    bool grid_edit(const std::string& grid, int row, const std::string& column,
                   const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::CellStyle grid_style(const std::string& grid, int row,
                                const std::string& column) const override;
    int grid_current(const std::string& grid) const override;
    void grid_select(const std::string& grid, int row, platform::prompt::Ui& ui) override;
    // The first character typed into a debit or credit cell opens the look-up on it; the cell
    // keeps the typing.
    bool grid_key(const std::string& grid, int row, const std::string& column,
                  const std::string& key, platform::prompt::Ui& ui) override;
    int current_page() const override { return page_; }
    void page_changed(int page, platform::prompt::Ui& ui) override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    // The month spinners and their bounds.
    int from() const { return from_; }
    int to() const { return to_; }
    int low() const { return months_.low(); }
    int high() const { return months_.high(); }
    const std::string& mcazon() const { return mcazon_; }
    const std::string& mcaz1() const { return mcaz1_; }
    const std::string& m_tolig() const { return m_tolig_; }
    const std::string& status() const { return status_; }
    // The transfer account as typed (upper-cased, 8 characters).
    const std::string& atvez() const { return atvez_; }
    // The rules page's choice: 1 the general rules, 2 the firm's own.
    int choice(int rules_page) const { return choice_[static_cast<std::size_t>(rules_page)]; }
    // The account look-up: shown on a rules page (-1: hidden) and its current account.
    int lookup_page() const { return lookup_page_; }
    std::optional<int> lookup_current() const { return lookup_current_; }
    // `intch1`: the text typed into a debit ("T") or credit ("K") cell of a rules page.
    void intch1(int rules_page, char side, const std::string& typed);

protected:
    bool start(platform::prompt::Ui& ui) override;

private:
    int feladas() const;
    void run(platform::prompt::Ui& ui);
    void export_run(platform::prompt::Ui& ui);
    void spreadsheet(platform::prompt::Ui& ui);
    void error_list(platform::prompt::Ui& ui);
    void print(platform::prompt::Ui& ui, const std::string& code, const std::string& report);
    ExportContext export_context(int type) const;
    std::optional<CollectedExportResult> collected(CollectedExport kind, int type,
                                                   platform::prompt::Ui& ui);
    void fel67(platform::prompt::Ui& ui);
    void felgyh(platform::prompt::Ui& ui);
    void fel67m(platform::prompt::Ui& ui);
    bool individual_client() const;
    void individual_exports(platform::prompt::Ui& ui);
    void load_rules(int rules_page, bool own);
    void choose(int rules_page, int choice, platform::prompt::Ui& ui);
    bool general_row(int rules_page, int row) const;
    std::string work(const std::string& code) const;
    std::string range_from_spinners() const;

    payslips::MonthSpinner months_;
    int from_ = 0, to_ = 0;
    bool osszes_ = false;
    bool built_summarised_ = false; // the switch as the last run built the work table
    std::string status_;
    int page_ = k_run_page;
    bool ran_ = false, errors_shown_ = false;
    bool atvez_shown_ = false;
    std::string atvez_ = std::string(8, ' ');
    std::string mcazon_, mcaz1_, m_tolig_;
    std::string mcmd1_;
    bool all_firms_ = false;
    std::array<int, 3> choice_{1, 1, 1};
    // The rows a rules page shows, read again after every change.
    struct RuleRow {
        std::int64_t recno = 0;
        bool general = false;
        std::string code, megn, tfk, kfk;
        bool khbont = false;
    };
    void reread(int rules_page);
    std::array<std::vector<RuleRow>, 3> rules_;
    std::array<int, 3> current_{-1, -1, -1};
    std::vector<ChartAccount> chart_;
    int lookup_page_ = -1;
    std::optional<int> lookup_current_;
    std::unique_ptr<forms::LstHost> host_;
    std::filesystem::path reports_dir_ = platform::report::default_reports_dir();
    CopyDialog copy_dialog_;
    DialogRunner run_dialog_;
};

} // namespace dax::accounting
