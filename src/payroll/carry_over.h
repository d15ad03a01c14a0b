#pragma once
// Carry-over of a month-end run: the previous month's deductions (levplus, with the question
// form levplus1 for a deduction that has reached its total) and pay items (potplus) are copied
// into the new month's buffers, where they stay pending with the rest of the month.
#include <functional>
#include <string>
#include <string_view>

#include "core/date.h"
#include "forms/form.h"
#include "forms/row_buffer.h"

namespace dax::payroll {

// The month before "yyyymm" (December of the year before for January).
std::string previous_evho(std::string_view evho);

struct CarryContext {
    std::string azon; // the employee key, 15 characters
    std::string evho; // the new month
    Date today;       // the working date
    std::string bank; // fotorzs.bank
};

// levplus over the previous month's rows `prev` into the new month's `cur`. `ask` runs the
// question form on a row of `prev` that has reached its total: true when the row is not carried.
void carry_deductions(forms::RowBuffer& prev, forms::RowBuffer& cur, const CarryContext& c,
                      const std::function<bool(int)>& ask);

// potplus over the previous month's pay items `prev` into `cur`; reads `matrix` and `berkod`.
void carry_pay_items(platform::store::Database& db, forms::RowBuffer& prev, forms::RowBuffer& cur,
                     const CarryContext& c);

// levplus1 "Előjegyzett levonás": edits the previous month's row in place. "Program törölje"
// ends with skip() true; "Javitva tovább mehet" checks the row and, when it is sound, calls
// `store` (which stores the deduction buffers at once; false: not stored, the form stays open).
class PlannedDeductionDialog : public forms::FormModel {
public:
    static constexpr const char* k_form = "levplus1";
    PlannedDeductionDialog(forms::RowBuffer& prev, int row, std::string employee_name,
                           std::string kind_name, std::function<bool(platform::prompt::Ui&)> store);

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    // True after "Program törölje"; closing by the window leaves it false.
    bool skip() const { return skip_; }

    // The messages of "Javitva tovább mehet" for the row as it stands, one line each.
    static std::string check(const forms::RowBuffer& b, int row);

private:
    forms::RowBuffer& prev_;
    int row_;
    std::string name_, kind_name_;
    std::function<bool(platform::prompt::Ui&)> store_;
    bool skip_ = false;
};

} // namespace dax::payroll
