#pragma once
// The dependants form `eltkr` ("Eltartottak adatainak rögzitése"): an employee's dependants with
// the sharing of the family allowance, held until OK, which counts them into the month record;
// the single-parent periods, stored at once; the firm's dependants copied to a spreadsheet.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/exbe.h"
#include "common/forms/working_form.h"
#include "employees/eltkr_list.h"
#include "employees/eltkr_rules.h"

namespace dax::employees {

class Eltkr : public common::forms::WorkingForm {
public:
    enum class Mode { Browse, New, Modify, Delete };
    // The spreadsheet copy dialog over a work table of `env`.
    using CopyDialog =
        std::function<void(platform::store::Database& env, common::ExbeRequest, platform::ui::Ui&)>;

    explicit Eltkr(const app::AppContext& app);
    void set_finder(EmployeeFinder f) { finder_ = std::move(f); }
    void set_copy_dialog(CopyDialog d) { copy_dialog_ = std::move(d); }

    common::forms::Form layout() const override;
    common::forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const common::forms::Value& v, platform::ui::Ui& ui) override;
    common::forms::BoxState state(const std::string& box) const override;
    std::vector<common::forms::Choice> choices(const std::string& box) const override;
    int grid_rows(const std::string& grid) const override;
    common::forms::Value grid_value(const std::string& grid, int row,
                                    const std::string& column) const override;
    int grid_current(const std::string& grid) const override;
    void grid_select(const std::string& grid, int row, platform::ui::Ui& ui) override;
    bool grid_edit(const std::string& grid, int row, const std::string& column,
                   const common::forms::Value& v, platform::ui::Ui& ui) override;
    void press(const std::string& button, platform::ui::Ui& ui) override;

    Mode mode() const { return mode_; }
    // The current employee's key (15 characters as stored; empty: none).
    const std::string& employee() const { return key_; }
    // The current employee's dependants (record numbers in the order of entry) and the shown one.
    const std::vector<std::int64_t>& dependants() const { return rows_; }
    int current_dependant() const { return cur_; }
    // The record number of the month record that receives the counts (0: none).
    std::int64_t month_record() const { return tkieg_; }

protected:
    bool start(platform::ui::Ui& ui) override;
    void moved(platform::ui::Ui& ui) override;

private:
    using Row = std::map<std::string, common::forms::Value, std::less<>>;

    void load();
    void load_allowance();
    void fill_template();

    void new_dependant();
    void modify_dependant();
    void delete_dependant(platform::ui::Ui& ui);
    void ok(platform::ui::Ui& ui);
    void cancel();
    void export_list(platform::ui::Ui& ui);
    void new_period_pressed();
    void delete_period();

    bool browsing() const { return mode_ == Mode::Browse; }
    bool editing() const { return mode_ == Mode::New || mode_ == Mode::Modify; }
    common::forms::Value dependant_field(const std::string& field) const;

    FirmEmployees list_;
    std::string key_;
    std::int64_t tkieg_ = 0, tstb_ = 0;
    std::vector<std::int64_t> rows_;
    int cur_ = -1;
    Mode mode_ = Mode::Browse;
    Row edit_;      // the dependant being entered or modified
    Row allowance_; // tkieg.eltft, tkieg.cskedoszt, tstb.htsnev, tstb.htsadosz as edited
    Row ww_;        // the template of a new dependant
    std::vector<std::int64_t> egyedul_;
    int egy_cur_ = -1;
    std::vector<common::forms::Choice> apeho_;
    EmployeeFinder finder_;
    CopyDialog copy_dialog_;
};

} // namespace dax::employees
