#pragma once
// The deducted contributions list `jarul` ("Levont járulékok"): every pay record of one month
// (or one pay day) with its gross pay, tax, contributions and pay-out, in the work table "W" +
// workstation id + "JA" by paying place and name. No menu opens it: it stands in the list of
// forms under rights control under its own name.
#include <string>
#include <string_view>

#include "payslips/monthly_list_form.h"

namespace dax::payslips {

std::string contributions_table(std::string_view workstation);

long build_contributions(platform::store::Database& db, std::string_view workstation,
                         std::string_view cazon, std::string_view month_key, int pay_day,
                         platform::prompt::Ui& ui);

class ContributionsForm : public MonthlyListForm {
public:
    static constexpr const char* k_form = "jarul";
    static constexpr const char* k_caption = "Levont járulékok";

    explicit ContributionsForm(const forms::AppContext& app);

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    std::vector<forms::Choice> choices(const std::string& box) const override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    // "Fizetési hely/folyamatos", "Fizetési hely/új lap": 0, 1.
    void set_output(int o) { output_ = o; }

private:
    int output_ = 0;
};

} // namespace dax::payslips
