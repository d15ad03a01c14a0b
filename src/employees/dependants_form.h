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

#include "employees/dependant_rules.h"
#include "employees/dependants_list.h"
#include "forms/table_copy.h"
#include "forms/working_form.h"

namespace dax::employees {

class DependantsForm : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "eltkr";
    enum class Mode { Browse, New, Modify, Delete };
    // The spreadsheet copy dialog over a work table of `env`.
    using CopyDialog = std::function<void(platform::store::Database& env, forms::TableCopyRequest,
                                          platform::prompt::Ui&)>;

    explicit DependantsForm(const forms::AppContext& app);
    void set_finder(FindEmployee f) { finder_ = std::move(f); }
    void set_copy_dialog(CopyDialog d) { copy_dialog_ = std::move(d); }

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::BoxState state(const std::string& box) const override;
    std::vector<forms::Choice> choices(const std::string& box) const override;
    int grid_rows(const std::string& grid) const override;
    // The employee list: the current employee red and bold, leavers teal, employees calculated
    // in the working month on pale yellow.
    forms::CellStyle grid_style(const std::string& grid, int row,
                                const std::string& column) const override;
    forms::Value grid_value(const std::string& grid, int row,
                            const std::string& column) const override;
    int grid_current(const std::string& grid) const override;
    void grid_select(const std::string& grid, int row, platform::prompt::Ui& ui) override;
    bool grid_edit(const std::string& grid, int row, const std::string& column,
                   const forms::Value& v, platform::prompt::Ui& ui) override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    Mode mode() const { return mode_; }
    // The current employee's key (15 characters as stored; empty: none).
    const std::string& employee() const { return key_; }
    // The current employee's dependants (record numbers in the order of entry) and the shown one.
    const std::vector<std::int64_t>& dependants() const { return rows_; }
    int current_dependant() const { return cur_; }
    // The record number of the month record that receives the counts (0: none).
    std::int64_t month_record() const { return tkieg_; }

protected:
    bool start(platform::prompt::Ui& ui) override;
    void moved(platform::prompt::Ui& ui) override;

private:
    using Row = std::map<std::string, forms::Value, std::less<>>;

    void load();
    void load_allowance();
    void fill_template();

    void new_dependant();
    void modify_dependant();
    void delete_dependant(platform::prompt::Ui& ui);
    void ok(platform::prompt::Ui& ui);
    void cancel();
    void export_list(platform::prompt::Ui& ui);
    void new_period_pressed();
    void delete_period();

    bool browsing() const { return mode_ == Mode::Browse; }
    bool editing() const { return mode_ == Mode::New || mode_ == Mode::Modify; }
    forms::Value dependant_field(const std::string& field) const;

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
    std::vector<forms::Choice> apeho_;
    FindEmployee finder_;
    CopyDialog copy_dialog_;
};

} // namespace dax::employees
