#pragma once
// The form `kar` ("Bérkarton"): the yearly wage card of a range of employees, printed in the
// portrait or the landscape layout by its two picture buttons or copied to a spreadsheet, with
// the absence detail of the day counters when "Távollétek részletezve" is ticked.
#include <string>

#include "cards/list_form.h"

namespace dax::cards {

class WageCardForm : public ListForm {
public:
    static constexpr const char* k_form = "kar";
    explicit WageCardForm(const forms::AppContext& app);

    // The skeleton's layout without "Inform.": the picture buttons print.
    forms::Form layout() const override;

    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    // The picture buttons are disabled while a run builds the card.
    forms::BoxState state(const std::string& box) const override;
    // "c_allo" and "c_fekvo" run and print; "exbe" runs and copies the table it built.
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    bool absence_detail() const { return detail_; }

protected:
    std::vector<forms::Box> own_boxes() const override;
    std::vector<forms::Button> own_buttons() const override;
    forms::Grid employee_grid() const override;
    // "A cégre még nem volt számfejtés" titled "Figyelem!" for a year without payroll.
    bool check(platform::prompt::Ui& ui) override;
    bool build(platform::prompt::Ui& ui) override;
    Output output() const override { return {"KA", "dnev", report_}; }
    void after_build(platform::prompt::Ui& ui) override;

private:
    bool detail_ = false;
    bool copy_ = false;
    int last_month_ = 0;
    std::string report_ = "kar";
};

} // namespace dax::cards
