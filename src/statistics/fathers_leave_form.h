#pragma once
// The form `apanap` ("Apa nap összesítő"): the fathers' extra leave of a range of employees and
// months of the working year. Its right is that of `tvosz`, the key the rights table holds.
#include "cards/list_form.h"

namespace dax::statistics {

class FathersLeaveForm : public cards::ListForm {
public:
    static constexpr const char* k_form = "apanap";
    static constexpr const char* k_caption = "Apa nap összesítő";
    static constexpr const char* k_no_code = "Nincs megfelelő távollét kód!";

    explicit FathersLeaveForm(const forms::AppContext& app);

    // The month spinners "tolho" and "igho" ("Hónap tól-ig").
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    std::optional<forms::SpinBounds> spin_bounds(const std::string& box) const override;
    // "Mégsem" also resets the months: from January to the last month of the firm's unbroken
    // run of payroll months that starts in January.
    void press(const std::string& button, platform::prompt::Ui& ui) override;

protected:
    void begin(platform::prompt::Ui& ui) override;
    std::vector<forms::Box> own_boxes() const override;
    bool build(platform::prompt::Ui& ui) override;
    Output output() const override;

private:
    bool has_payroll(int month) const;
    int low_ = 0, high_ = 0, from_ = 0, to_ = 0;
};

} // namespace dax::statistics
