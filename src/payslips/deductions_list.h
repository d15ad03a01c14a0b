#pragma once
// The deductions list `levlis` ("Levonás lista"): for one month either the deductions of the
// ticked kinds, a split deduction once per beneficiary with its share, or the union dues, in the
// work table "W" + workstation id + "LL" by deduction code and name.
#include <string>
#include <string_view>

#include "payslips/monthly_list.h"
#include "payslips/monthly_list_form.h"

namespace dax::payslips {

struct DeductionsListRun {
    std::string month_key;
    int pay_day = 0;
    bool union_dues = false;          // the union-dues rows instead of the deductions
    const CodeTicks* kinds = nullptr; // `levkod` kinds as stored (two characters)
    ListRange range;
};

std::string deductions_list_table(std::string_view workstation);

long build_deductions_list(platform::store::Database& db, std::string_view workstation,
                           std::string_view cazon, const DeductionsListRun& run,
                           platform::prompt::Ui& ui);

class DeductionsListForm : public MonthlyListForm {
public:
    static constexpr const char* k_form = "levlis";
    static constexpr const char* k_kinds = "levkod";
    enum Page { Kinds = 0, UnionDues = 1, Range = 2 };

    explicit DeductionsListForm(const forms::AppContext& app);

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::BoxState state(const std::string& box) const override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    CodeTicks& kinds() { return kinds_; }

protected:
    void begin(platform::prompt::Ui& ui) override;
    int range_page() const override { return Range; }
    bool range_page_blanks() const override { return false; }

private:
    void run(platform::prompt::Ui& ui);

    CodeTicks kinds_;
    bool searching_ = false;
    bool running_ = false;
};

} // namespace dax::payslips
