/*
 * Adds one option group, csoport, to the general list form and passes the chosen grouping on when
 * the list is built. The constructor registers AKE as a prepared table, and build() names that
 * same table for build_family_allowance_list to fill. The box methods handle csoport themselves
 * and leave other names to ListForm.
 */
#include "cards/family_allowance_list_form.h"

#include "forms/values.h"

namespace dax::cards {

FamilyAllowanceListForm::FamilyAllowanceListForm(const forms::AppContext& app)
    : ListForm(app, k_form, k_caption, "ADOKEDV",
               ListOptions().prepared_table(family_allowance_table("AKE"))) {}

std::vector<forms::Box> FamilyAllowanceListForm::own_boxes() const {
    return {forms::OptionGroup("csoport", "")};
}

std::vector<forms::Choice> FamilyAllowanceListForm::choices(const std::string& box) const {
    if (box == "csoport")
        return forms::numbered({"Dolgozói ABC", "Gyűjtőhely", "Fizetési hely", "Költségnem"});
    return ListForm::choices(box);
}

forms::Value FamilyAllowanceListForm::value(const std::string& box) const {
    if (box == "csoport") return std::to_string(static_cast<int>(grouping_) + 1);
    return ListForm::value(box);
}

bool FamilyAllowanceListForm::edit(const std::string& box, const forms::Value& v,
                                   platform::prompt::Ui& ui) {
    if (box != "csoport") return ListForm::edit(box, v, ui);
    const auto n = forms::number_of(v);
    if (!n || *n < Decimal(1) || *n > Decimal(4)) return false;
    // Screen choices count from 1 and the enumerator from 0, so choice 3 is stored as value 2. The
    // range check above keeps the cast within the four choices.
    grouping_ = static_cast<AllowanceGrouping>(n->int_part() - 1);
    return true;
}

bool FamilyAllowanceListForm::build(platform::prompt::Ui& ui) {
    show_progress(ui, "");
    build_family_allowance_list(env(), work_table("AKE"), cazon(), evho(), grouping_);
    return true;
}

} // namespace dax::cards
