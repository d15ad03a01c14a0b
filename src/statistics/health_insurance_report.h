#pragma once
// `oepst` "Egészségbiztositási statisztikai jelentés": the firm's calculated employees of one
// month by health-insurance category, as headcounts per category or the persons behind each.
#include "cards/list_form.h"

namespace dax::statistics {

// The categories of a pay record: "05 " when its total earnings are positive, and exactly one
// of "06 " (pays the cash health-insurance contribution), "07 " (else, of employment kind "N"
// or "G") and "11 " (neither).
std::vector<std::string> health_categories(Decimal oszjar, Decimal cash_contribution,
                                           std::string_view fogjel1);

class HealthInsuranceReportForm : public cards::ListForm {
public:
    static constexpr const char* k_form = "oepst";
    static constexpr const char* k_caption = "Egészségbiztositási statisztikai jelentés";

    explicit HealthInsuranceReportForm(const forms::AppContext& app);

protected:
    // "OESA" one row per pay record and category, "OESS" one per category with its count.
    bool build(platform::prompt::Ui& ui) override;
    Output output() const override {
        return detail() ? Output{"OESA", "rmez", "oepst2"} : Output{"OESS", "rmez", "oepst1"};
    }
};

} // namespace dax::statistics
