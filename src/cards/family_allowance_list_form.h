#pragma once
// The form `adokedv` ("Adókedvezmények listája"): the family tax allowance list of the year,
// grouped as the option group chooses.
#include "cards/family_allowance_list.h"
#include "cards/list_form.h"

namespace dax::cards {

class FamilyAllowanceListForm : public ListForm {
public:
    static constexpr const char* k_form = "adokedv";
    static constexpr const char* k_caption = "Adókedvezmények listája";

    explicit FamilyAllowanceListForm(const forms::AppContext& app);

    // The option group "csoport": 1 "Dolgozói ABC" ... 4 "Költségnem".
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    std::vector<forms::Choice> choices(const std::string& box) const override;

protected:
    std::vector<forms::Box> own_boxes() const override;
    bool build(platform::prompt::Ui& ui) override;
    Output output() const override { return {"AKE", "rmez", "adokedv"}; }

private:
    AllowanceGrouping grouping_ = AllowanceGrouping::None;
};

} // namespace dax::cards
