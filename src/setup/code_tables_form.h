#pragma once
// The code-table form `kodkr` ("Kódállományok karbantartása"): every code table on its own page,
// one set of buttons acting on the current table (new code and search through the code box, delete
// with the usage checks, OK and cancel of the table's buffered edits, the printed list), the
// place-code pages with the address cut and paste and the collection-place import, the absence
// codes one at a time, the health-insurance lists and the chart of accounts completed from the
// posting rules.
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "forms/report_output.h"
#include "forms/row_buffer.h"
#include "forms/working_form.h"

namespace dax::setup {

class CodeTablesForm : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "kodkr";
    // Pages, in the order of the page frame.
    enum Page {
        k_berkod,
        k_khelykod,
        k_gyhely,
        k_fizhkod,
        k_levkod,
        k_berszkod,
        k_fogjel,
        k_cskod,
        k_emod,
        k_liskod,
        k_szkkod,
        k_tvok,
        k_feor,
        k_t1041,
        k_apeho,
        k_tukor,
        k_eutal,
        k_kister,
        k_pages
    };
    enum class BoxMode { Hidden, NewCode, Search };
    // What the form knows of each of its tables (kodkr.cpp).
    struct TableLayout;

    explicit CodeTablesForm(const forms::AppContext& app);
    ~CodeTablesForm() override;

    // The fringe-benefit group picker, run when "Béren kivüli j." of a pay item is ticked or
    // cleared (it may set `tj_csop` and `tj_max` of that row of buffer("berkod")), and the
    // propagation run after OK on the pay-item page and on exit when a mark changed.
    using PickFringeBenefits = std::function<void(CodeTablesForm&, int row, platform::prompt::Ui&)>;
    using FringeBenefitPropagation = std::function<void(CodeTablesForm&, platform::prompt::Ui&)>;
    void set_fringe_benefits(PickFringeBenefits pick, FringeBenefitPropagation propagate);
    // The deduction priorities form; the deduction page shows its button only when it is set.
    void set_priorities(std::function<void(platform::prompt::Ui&)> open);
    // Where the printed lists go (the program's report dialog, or a test's host).
    void set_report_host(std::unique_ptr<forms::LstHost> host);
    void set_reports_dir(std::filesystem::path dir) { reports_dir_ = std::move(dir); }

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::BoxState state(const std::string& box) const override;
    std::vector<forms::Choice> choices(const std::string& box) const override;

    int grid_rows(const std::string& grid) const override;
    // Pay items with any of the five flags in bold, fringe benefits in blue; rows added or
    // deleted and not stored yet on their own background (not in the cost-place grid).
    forms::CellStyle grid_style(const std::string& grid, int row,
                                const std::string& column) const override;
    forms::Value grid_value(const std::string& grid, int row,
                            const std::string& column) const override;
    int grid_current(const std::string& grid) const override;
    void grid_select(const std::string& grid, int row, platform::prompt::Ui& ui) override;
    bool grid_edit(const std::string& grid, int row, const std::string& column,
                   const forms::Value& v, platform::prompt::Ui& ui) override;

    int current_page() const override { return page_; }
    void page_changed(int page, platform::prompt::Ui& ui) override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    // What the form works on, for the hooks and the tests.
    forms::RowBuffer& buffer(const std::string& table);
    const std::string& current_table() const { return current_; }
    // The current row of the current table (an index into its buffer), -1 when none.
    int current_row() const;
    BoxMode box_mode() const { return box_mode_; }
    const std::string& box_mask() const { return box_mask_; }
    // "Számlarend ÁLTALÁNOS" or "Számlarend CÉGES" once the chart page was clicked.
    const std::string& chart_label() const { return chart_label_; }

protected:
    bool start(platform::prompt::Ui& ui) override;

private:
    static const TableLayout& table_layout(const std::string& table);
    static const TableLayout* layout_of_page(int page);

    bool per_firm(const std::string& table) const;
    bool fixed(const std::string& table) const;
    std::vector<int> shown(const std::string& table) const;
    std::string grid_table(const std::string& grid) const;
    int& cur(const std::string& table);
    int cur(const std::string& table) const;
    void go_first(const std::string& table);

    void new_code(platform::prompt::Ui& ui);
    void search(platform::prompt::Ui& ui);
    void leave_box(const std::string& typed, platform::prompt::Ui& ui);
    void add_code(const std::string& typed, platform::prompt::Ui& ui);
    void find_code(const std::string& typed, platform::prompt::Ui& ui);
    std::optional<int> find_row(const std::string& table, const std::string& typed,
                                bool prefix) const;
    void remove(platform::prompt::Ui& ui);
    bool refuse_in_use(const std::string& table, int row, platform::prompt::Ui& ui);
    void ok(platform::prompt::Ui& ui);
    void cancel();
    std::vector<forms::RowBuffer*> together(const std::string& table);
    void print(platform::prompt::Ui& ui);
    void import_places(platform::prompt::Ui& ui);
    void import_occupations(platform::prompt::Ui& ui);
    void import_postcodes(platform::prompt::Ui& ui);
    void store_import(platform::prompt::Ui& ui, const std::string& table, int added);
    void show_chart(platform::prompt::Ui& ui);
    void cut_address(const std::string& table);
    void paste_address(const std::string& table);
    void set_priore(const std::string& field, const std::string& value);
    std::string priore_value(const std::string& field) const;
    bool edit_address(const std::string& box, const std::string& text);
    bool edit_absence(const std::string& box, const forms::Value& v);

    std::map<std::string, std::unique_ptr<forms::RowBuffer>> buffers_;
    std::map<std::string, int> rows_; // the current row of each table
    std::string current_ = "berkod";
    int page_ = k_berkod;
    int t1041_option_ = 0;
    std::string firm_; // the chosen firm, as stored
    std::set<std::string> jog_firms_, lev_firms_;
    std::array<std::string, 9> address_{};
    BoxMode box_mode_ = BoxMode::Hidden;
    std::string box_mask_ = "!!!!!!!!";
    std::string box_text_;
    bool chart_firm_ = false;
    std::string chart_label_;
    bool fringe_changed_ = false;
    PickFringeBenefits pick_fringe_;
    FringeBenefitPropagation propagate_fringe_;
    std::function<void(platform::prompt::Ui&)> priorities_;
    std::unique_ptr<forms::LstHost> report_host_;
    std::filesystem::path reports_dir_ = platform::report::default_reports_dir();
};

} // namespace dax::setup
