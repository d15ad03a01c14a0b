#pragma once
// `levatir`: the repair that rebuilds missing deduction rows of the months from the deduction
// slots stored in the pay records. Nothing in the menu opens it; it has its own right.
#include <functional>
#include <string>

#include "forms/context.h"
#include "forms/form.h"
#include "platform/prompt/ui.h"
#include "platform/store/database.h"

namespace dax::engine {

// For every pay record of every firm and month, in table order, and each of its twelve deduction
// slots with a code: when the month has no deduction row of that number, one is appended, its
// fields copied from the employee's row of that number with a blank month (blank when there is
// none), with the pay record's key, the slot's number, its code and `levhav` = `leverv` = the
// slot's amount. Existing rows are not changed. `status` is given each pay record's key. One
// transaction; returns the number of rows appended.
int levatir(platform::store::Database& db, const std::function<void(const std::string&)>& status);

class DeductionRepairForm : public forms::FormModel {
public:
    static constexpr const char* k_form = "levatir";
    static constexpr const char* k_caption = "Levonások pótlása a bérrekordokból";

    explicit DeductionRepairForm(forms::AppContext& ctx) : ctx_(ctx) {}

    forms::Form layout() const override;
    bool open(platform::prompt::Ui& ui) override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string&, const forms::Value&, platform::prompt::Ui&) override {
        return false;
    }
    // "start" runs the repair and says how many rows it appended.
    void press(const std::string& button, platform::prompt::Ui& ui) override;

private:
    forms::AppContext& ctx_;
    std::string inf1_;
};

} // namespace dax::engine
