/*
 * Lists the firm's employees by the chosen settlement option, using the previous year's data.
 * begin() prepares the lookup of that data, the option group sets option_, and build() fills the
 * `ADE` work table once the lookup succeeds.
 */
#include "cards/tax_settlement_form.h"

namespace dax::cards {

using forms::Value;

TaxSettlementForm::TaxSettlementForm(const forms::AppContext& app)
    : ListForm(app, k_form, k_caption, "ADOELNY", ListOptions().without_spreadsheet()) {}

std::vector<forms::Box> TaxSettlementForm::own_boxes() const {
    return {forms::OptionGroup("opcio", "")};
}

void TaxSettlementForm::begin(platform::prompt::Ui&) {
    // The program year names the previous year's directory; without one the directory of 2015
    // is looked for.
    const int year = app().fo_aktev > 0 ? app().fo_aktev : 2016;
    previous_.emplace(env().catalogue(), app().data_dir, year);
}

std::vector<forms::Choice> TaxSettlementForm::choices(const std::string& box) const {
    if (box != "opcio") return ListForm::choices(box);
    std::vector<forms::Choice> out;
    // The choice values count from 1, because 0 in option_ means that none is chosen.
    for (std::size_t i = 0; i < k_settlement_options.size(); ++i)
        out.push_back({std::to_string(i + 1), k_settlement_options[i]});
    return out;
}

Value TaxSettlementForm::value(const std::string& box) const {
    if (box == "opcio") return option_ == 0 ? std::string() : std::to_string(option_);
    return ListForm::value(box);
}

bool TaxSettlementForm::edit(const std::string& box, const Value& v, platform::prompt::Ui& ui) {
    if (box != "opcio") return ListForm::edit(box, v, ui);
    const auto* s = std::get_if<std::string>(&v);
    // Just one character from "1" to "4" is accepted; "", "12" or "5" is refused and leaves
    // option_ as it was.
    if (!s || s->size() != 1 || (*s)[0] < '1' || (*s)[0] > '4') return false;
    option_ = (*s)[0] - '0';
    return true;
}

bool TaxSettlementForm::build(platform::prompt::Ui& ui) {
    // The lookup is made at each run; without a result the user gets a message and false is
    // returned before the list is built.
    platform::store::EarlierYear* previous = previous_ ? previous_->find(ui) : nullptr;
    if (!previous) {
        ui.message("KÖZLEMÉNY", "Nincs előző évi állomány,lista nem készül.");
        return false;
    }
    build_tax_settlement_list(env(), work_table("ADE"), cazon(), option_, *previous);
    return true;
}

} // namespace dax::cards
