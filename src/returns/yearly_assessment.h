#pragma once
// `jaado`: the employer's assessment of one person's personal income tax of the previous year.
// It is the monthly return's settlement of that year without the `ehalap` deduction, over the
// same sums and yearly record; the earlier year is only read, so the results stay in memory and
// the clerk sees the base and the tax. No form or menu item runs it; a tool does.
#include <optional>
#include <string>
#include <string_view>

#include "employees/dependants_list.h"
#include "forms/working_form.h"
#include "returns/previous_year.h"

namespace dax::returns {

// The figures of the assessment: those of the settlement of 2016, `ehalap` left alone.
SettlementYear jaado_year();

// The base after the family allowance and the tax on it, as the two notices show them.
inline constexpr const char* k_assessment_title = "KÖZLEMÉNY";

// Assesses the person (`azon` of 15 characters, `adosz`) over the previous year's tables that
// `year` has open and shows the base, then the tax. The results are kept in `year`'s yearly
// record of the person (a record the earlier year lacks is made with "MAGYAR").
PreviousYearTax jaado(PreviousYear& year, std::string_view azon, std::string_view adosz,
                      platform::prompt::Ui& ui);

// The tool: the employee asked for with the finder, the previous year found as the monthly
// return finds it, the person assessed. It shows no window of its own.
class YearlyAssessmentTool : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "jaado";
    static constexpr const char* k_caption = "Munkáltatói adómegállapítás (előző év)";

    explicit YearlyAssessmentTool(const forms::AppContext& app) : WorkingForm(app) {}
    void set_finder(employees::FindEmployee f) { finder_ = std::move(f); }

    forms::Form layout() const override;
    forms::Value value(const std::string&) const override { return std::string(); }
    bool edit(const std::string&, const forms::Value&, platform::prompt::Ui&) override {
        return false;
    }

    // The last assessment (nullopt: none was made), and the year it was made over.
    const std::optional<PreviousYearTax>& assessed() const { return assessed_; }
    std::optional<PreviousYear>& year() { return year_; }

protected:
    // Runs the assessment; false: nothing stays open.
    bool start(platform::prompt::Ui& ui) override;

private:
    employees::FindEmployee finder_;
    std::optional<PreviousYear> year_;
    std::optional<PreviousYearTax> assessed_;
};

} // namespace dax::returns
