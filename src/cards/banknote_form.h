#pragma once
// `cimlet` "Cimlet jegyzék": the notes and coins a month's cash pay needs per paying place, for
// the employees from their stored breakdowns or for the casual workers from their net pay, in
// summary or worker by worker; the forints no denomination takes are listed after it.
#include "cards/banknote_list.h"
#include "cards/list_form.h"
#include "timedata/month_spinner.h"

namespace dax::cards {

class BanknoteForm : public ListForm {
public:
    static constexpr const char* k_form = "cimlet";
    static constexpr const char* k_caption = "Cimlet jegyzék";

    explicit BanknoteForm(const forms::AppContext& app);

    // The choice of the people first.
    forms::Form layout() const override;
    // "kinek": "1" employees, "2" casual workers; "honap" the month of either.
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::BoxState state(const std::string& box) const override;
    std::vector<forms::Choice> choices(const std::string& box) const override;
    std::optional<forms::SpinBounds> spin_bounds(const std::string& box) const override;

protected:
    void begin(platform::prompt::Ui& ui) override;
    std::vector<forms::Box> own_boxes() const override;
    bool check(platform::prompt::Ui& ui) override;
    bool build(platform::prompt::Ui& ui) override;
    Output output() const override;
    void after_build(platform::prompt::Ui& ui) override;

private:
    // The month bounds of the people chosen: the employees' pay records or the casual workers'
    // period starts.
    void load_months();

    bool casual_ = false;
    timedata::MonthSpinner months_;
    std::vector<std::string> unsplit_;
};

} // namespace dax::cards
