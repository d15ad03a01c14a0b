#pragma once
// The voluntary funds form `opkr`: the funds (`op`, common to all firms) and the chosen firm's
// employees' memberships (`opd`). Both tables are buffered and stored together by OK.
#include <optional>
#include <string>
#include <vector>

#include "common/forms/working_form.h"
#include "employees/id_rows.h"

namespace dax::employees {

class Opkr : public common::forms::WorkingForm {
public:
    enum class Mode {
        Browse,      // edits of the shown rows are buffered until OK or Mégsem
        NewId,       // the search box asks for a new fund's identifier
        Edit,        // a new fund or membership waits for OK or Mégsem
        AddMember,   // the list of the firm's employees without a membership is shown
        FundDeleted, // a fund's deletion waits for OK or Mégsem
    };
    static constexpr int k_fund_page = 0, k_member_page = 1;

    explicit Opkr(const app::AppContext& app);

    common::forms::Form layout() const override;
    common::forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const common::forms::Value& v, platform::ui::Ui& ui) override;
    common::forms::BoxState state(const std::string& box) const override;

    int grid_rows(const std::string& grid) const override;
    common::forms::Value grid_value(const std::string& grid, int row,
                                    const std::string& column) const override;
    int grid_current(const std::string& grid) const override;
    void grid_select(const std::string& grid, int row, platform::ui::Ui& ui) override;
    bool grid_edit(const std::string& grid, int row, const std::string& column,
                   const common::forms::Value& v, platform::ui::Ui& ui) override;

    int current_page() const override { return page_; }
    void page_changed(int page, platform::ui::Ui& ui) override;
    void press(const std::string& button, platform::ui::Ui& ui) override;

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
    bool start(platform::ui::Ui& ui) override;

private:
    bool has_fund() const;
    std::string fund_key(TableBuffer::Id id) const;
    void show_fund(TableBuffer::Id id);
    void first_fund();
    void search(const std::string& typed, platform::ui::Ui& ui);
    bool new_id(const std::string& typed, platform::ui::Ui& ui);
    std::vector<std::int64_t> read_candidates() const;
    void add_member(std::int64_t employee);
    void remove(platform::ui::Ui& ui);
    bool ok(platform::ui::Ui& ui);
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
