#pragma once
// `jarlis` "Név szerinti járulék lista": for one month every employee with a pay record, with
// the social contribution tax base, the tax without and with allowances, the sick-pay base and
// the health-insurance contributions in kind and in cash, in name order.
#include "cards/list_form.h"

namespace dax::cards {

class ContributionByNameForm : public ListForm {
public:
    static constexpr const char* k_form = "jarlis";
    static constexpr const char* k_caption = "Név szerinti járulék lista";

    explicit ContributionByNameForm(const forms::AppContext& app);

protected:
    // One row of "JRLI" per pay record of the month.
    bool build(platform::prompt::Ui& ui) override;
    Output output() const override { return {"JRLI", "nevind", "jarlis"}; }
};

} // namespace dax::cards
