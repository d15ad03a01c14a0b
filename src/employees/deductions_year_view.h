#pragma once
// The year view `levkr1` ("A dolgozó éves levonásai") of the deductions form: the employee's
// scheduled deductions of every month held, each with the amount the payroll deducted for it, built
// in the work table "LW1".
#include <string>

#include "employees/id_rows.h"
#include "forms/form.h"
#include "platform/store/database.h"

namespace dax::employees {

inline constexpr const char* k_levkr1_empty =
    "Ebben az évben a dolgozónak nincs előjegyzett és számfejtett levonása.";

// The declaration of the work table "W" + workstation id + "LW1".
platform::store::TableDef lw1_def(const std::string& workstation);

class DeductionsYearView : public forms::FormModel {
public:
    static constexpr const char* k_form = "levkr1";
    // Works on the caller's open tables: the deduction rows as the caller's buffer shows them,
    // and its environment's pay records. `employee` is the 15-character employee key.
    DeductionsYearView(const TableBuffer& levonas, std::string employee, std::string workstation);

    forms::Form layout() const override;
    // Builds the work table afresh.
    bool open(platform::prompt::Ui& ui) override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string&, const forms::Value&, platform::prompt::Ui&) override {
        return false;
    }
    forms::BoxState state(const std::string& box) const override;
    int grid_rows(const std::string& grid) const override;
    forms::Value grid_value(const std::string& grid, int row,
                            const std::string& column) const override;

    bool empty() const { return rows_.empty(); }

private:
    void build();

    const TableBuffer& levonas_;
    std::string employee_;
    std::string workstation_;
    std::string table_;
    std::vector<std::int64_t> rows_; // the work table's rows in tag order
};

} // namespace dax::employees
