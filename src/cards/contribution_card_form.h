#pragma once
// The form `jkar` ("Járulék karton"): the yearly contribution card of a range of employees,
// printed with the report `jkar`.
#include "cards/list_form.h"

namespace dax::cards {

class ContributionCardForm : public ListForm {
public:
    static constexpr const char* k_form = "jkar";
    explicit ContributionCardForm(const forms::AppContext& app);

protected:
    bool build(platform::prompt::Ui& ui) override;
    Output output() const override { return {"JK", "dnev", "jkar"}; }
};

} // namespace dax::cards
