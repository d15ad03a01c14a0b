#include "returns/yearly_assessment.h"

#include "core/number_text.h"
#include "core/text.h"
#include "engine/income_tax.h"

namespace dax::returns {

SettlementYear jaado_year() {
    SettlementYear y = settlement_2016();
    y.deduct_ehalap = false;
    return y;
}

PreviousYearTax jaado(PreviousYear& year, std::string_view azon, std::string_view adosz,
                      platform::prompt::Ui& ui) {
    const SettlementYear figures = jaado_year();
    const PreviousYearTax tax = year.jaado15(azon, adosz, figures);
    ui.message(k_assessment_title, "Adóalap: " + core::amount_text(tax.taxable, 0));
    ui.message(k_assessment_title,
               "Adó: " + core::amount_text(engine::ado(tax.taxable, figures.rate), 2));
    return tax;
}

forms::Form YearlyAssessmentTool::layout() const {
    return forms::Form(k_form, k_caption);
}

bool YearlyAssessmentTool::start(platform::prompt::Ui& ui) {
    if (!finder_) return false;
    platform::store::Cursor f = env().cursor("fotorzs");
    f.set_order("dnev");
    if (!finder_(f, cazon(), ui) || f.eof()) return false;
    const std::string azon = f.str("azon");
    const std::string adosz = f.str("adosz");
    year_.emplace(env().catalogue(), std::stoi(evho().substr(0, 4)));
    year_->elozoev1(app().data_dir, text::trim(cazon()), ui);
    if (!year_->available()) return false;
    assessed_ = jaado(*year_, azon, adosz, ui);
    return false;
}

} // namespace dax::returns
