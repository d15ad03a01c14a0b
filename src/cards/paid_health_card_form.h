#pragma once
// The form `megfize` ("Megfizetett egészdégbiztositási járulék"): the health-insurance
// contributions paid for each person of a range and each payroll month, printed with the report
// `megfize`.
#include "cards/list_form.h"

namespace dax::cards {

class PaidHealthCardForm : public ListForm {
public:
    static constexpr const char* k_form = "megfize";
    explicit PaidHealthCardForm(const forms::AppContext& app);

protected:
    bool build(platform::prompt::Ui& ui) override;
    Output output() const override { return {"MGF", "rmez", "megfize"}; }
};

} // namespace dax::cards
