#pragma once
// The voluntary funds form `opkr` ("Önkéntes pénztári adatok karbantartása"): the funds (`op`,
// common to all firms) and the chosen firm's employees' memberships (`opd`). Both tables are
// buffered and stored together by OK.
#include <optional>
#include <string>
#include <vector>

#include "employees/id_rows.h"
#include "forms/working_form.h"

namespace dax::employees {

class FundsForm : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "opkr";
    enum class Mode {
        Browse,      // edits of the shown rows are buffered until OK or Mégsem
        NewId,       // the search box asks for a new fund's identifier
        Edit,        // a new fund or membership waits for OK or Mégsem
        AddMember,   // the list of the firm's employees without a membership is shown
        FundDeleted, // a fund's deletion waits for OK or Mégsem
    };
    static constexpr int k_fund_page = 0, k_member_page = 1;

    explicit FundsForm(const forms::AppContext& app);

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::BoxState state(const std::string& box) const override;

    int grid_rows(const std::string& grid) const override;
    forms::Value grid_value(const std::string& grid, int row,
                            const std::string& column) const override;
    int grid_current(const std::string& grid) const override;
    void grid_select(const std::string& grid, int row, platform::prompt::Ui& ui) override;
    bool grid_edit(const std::string& grid, int row, const std::string& column,
                   const forms::Value& v, platform::prompt::Ui& ui) override;

    int current_page() const override { return page_; }
    bool page_enabled(int page) const override;
    void page_changed(int page, platform::prompt::Ui& ui) override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    Mode mode() const { return mode_; }
    // The funds in the browsing order, the current fund's members of the chosen firm in name
    // order, and the firm's employees (fotorzs records) that have no membership row at all.
    std::vector<TableBuffer::Id> funds() const;
    std::vector<TableBuffer::Id> members() const;
    const std::vector<std::int64_t>& candidates() const { return candidates_; }
    TableBuffer::Id fund() const { return fund_; }
    TableBuffer::Id member() const { return member_; }
    const TableBuffer& op() const { return *op_; }
    const TableBuffer& opd() const { return *opd_; }

protected:
    bool start(platform::prompt::Ui& ui) override;

private:
    bool has_fund() const;
    std::string fund_key(TableBuffer::Id id) const;
    void show_fund(TableBuffer::Id id);
    void first_fund();
    void search(const std::string& typed, platform::prompt::Ui& ui);
    bool new_id(const std::string& typed, platform::prompt::Ui& ui);
    std::vector<std::int64_t> read_candidates() const;
    void add_member(std::int64_t employee);
    void remove(platform::prompt::Ui& ui);
    bool ok(platform::prompt::Ui& ui);
    void cancel();
    void back_to_browse();

    std::optional<TableBuffer> op_;
    std::optional<TableBuffer> opd_;
    std::string order_ = "nev";
    TableBuffer::Id fund_ = 0;
    TableBuffer::Id member_ = 0;
    Mode mode_ = Mode::Browse;
    bool searching_ = false;
    int page_ = k_fund_page;
    std::string kertxt_;
    std::vector<std::int64_t> candidates_; // read when the list is opened
    RowsMemo fund_memo_, member_memo_;
};

} // namespace dax::employees
