#pragma once
// `tvosz` "Távollét összesitő": the absences of the ticked kinds of a range of employees and
// months, joined into periods. The ticks are this form's own, so that two workstations listing at
// once never change each other's choice.
#include "cards/absence_summary.h"
#include "cards/list_form.h"

namespace dax::cards {

class AbsenceSummaryForm : public ListForm {
public:
    static constexpr const char* k_form = "tvosz";
    static constexpr const char* k_caption = "Távollét összesitő";

    explicit AbsenceSummaryForm(const forms::AppContext& app);

    forms::Form layout() const override;
    // "tolho" and "igho" the months, "oksor" the order by reason.
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::BoxState state(const std::string& box) const override;
    std::optional<forms::SpinBounds> spin_bounds(const std::string& box) const override;
    // "Mégsem" also sets the months to the unbroken run of months from January.
    void press(const std::string& button, platform::prompt::Ui& ui) override;

protected:
    void begin(platform::prompt::Ui& ui) override;
    std::vector<forms::Box> own_boxes() const override;
    bool check(platform::prompt::Ui& ui) override;
    bool build(platform::prompt::Ui& ui) override;
    Output output() const override;

private:
    // A month spinner of its own: "Mégsem" narrows its upper bound to the unbroken run of
    // months from January.
    struct Spin {
        int low = 0, high = 0, value = 0;
        void set(int m) { value = m < low ? low : m > high ? high : m; }
    };
    // Both spinners on the month bounds of the pay records, at set-up.
    void load_months();

    Spin from_, to_;
    bool by_reason_ = false;
    bool run_once_ = false; // "Excelbe" shows after the first run
};

} // namespace dax::cards
