#pragma once
// The breakdown dialog `levbont1` ("A dolgozó megbontandó levonása … hónapban"): the components of
// one scheduled deduction (the bailiff's fee, costs, the main claim, ...), each with its own payee
// and account. The components are buffered and stored by OK.
#include <optional>
#include <string>
#include <vector>

#include "employees/deduction_spreading.h"
#include "employees/id_rows.h"
#include "forms/form.h"

namespace dax::employees {

class DeductionBreakdownForm : public forms::FormModel {
public:
    static constexpr const char* k_form = "levbont1";
    // The seven names offered for a new component, in order.
    static const std::vector<std::string>& component_names();

    // `deduction` is the caller's current deduction row (its payee fields are copied into a new
    // component); `tnev` the employee's name; `evho` the working month ("201703").
    DeductionBreakdownForm(platform::store::Database& env, Deduction deduction, std::string tnev,
                           std::string evho);

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::BoxState state(const std::string& box) const override;

    int grid_rows(const std::string& grid) const override;
    forms::Value grid_value(const std::string& grid, int row,
                            const std::string& column) const override;
    int grid_current(const std::string& grid) const override;
    void grid_select(const std::string& grid, int row, platform::prompt::Ui& ui) override;

    void press(const std::string& button, platform::prompt::Ui& ui) override;

    // The components the dialog shows, in serving order (stored and buffered).
    std::vector<TableBuffer::Id> components() const;
    TableBuffer::Id current() const { return current_; }
    bool list_shown() const { return list_shown_; }

private:
    bool ok(platform::prompt::Ui& ui);
    void cancel();
    void remove(platform::prompt::Ui& ui);
    void add(const std::string& name);
    void go_first();
    std::vector<std::string> refusals(TableBuffer::Id id) const;

    Deduction deduction_;
    std::string tnev_;
    std::string evho_;
    TableBuffer levbont_;
    RowsMemo memo_;
    TableBuffer::Id current_ = 0;
    bool list_shown_ = false;
    bool choosing_ = false; // the list waits for a name; every other control is off
    bool deleting_ = false; // a deletion waits for OK or Cancel
};

} // namespace dax::employees
