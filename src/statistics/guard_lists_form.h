#pragma once
// The form `sentorl` ("Speciális vagyonőri és alkalmi munkavállalói listák"): the three lists of
// the working month for an employer of security guards, printed with `sentorl1` (the guards) or
// `sentorl2` (the day wages above the maximum) and copied to a spreadsheet when they have rows.
#include <string>

#include "cards/list_form.h"
#include "statistics/guard_lists.h"

namespace dax::statistics {

class GuardListsForm : public cards::ListForm {
public:
    static constexpr const char* k_form = "sentorl";
    static constexpr const char* k_caption = "Speciális vagyonőri és alkalmi munkavállalói listák";

    explicit GuardListsForm(const forms::AppContext& app);

    // The caption with the working month: " * 2017 év 05 hónapban *".
    forms::Form layout() const override;
    // The option group "opcio" ("1" to "3") and the maximum day wage "maxber".
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    std::vector<forms::Choice> choices(const std::string& box) const override;
    forms::BoxState state(const std::string& box) const override;

protected:
    void begin(platform::prompt::Ui& ui) override;
    std::vector<forms::Box> own_boxes() const override;
    bool build(platform::prompt::Ui& ui) override;
    Output output() const override;

private:
    std::string month_caption_; // known once the form has opened
    int option_ = 1;
    Decimal maximum_ = Decimal(k_max_day_wage);
    bool listed_ = false; // the last run's list has rows: "Excelbe" shows
};

} // namespace dax::statistics
