#pragma once
// `levkar` "Levonás nyilvántartó karton": the deductions performed in the working year for a
// range of employees and the ticked deduction codes.
#include "cards/deduction_card.h"
#include "cards/list_form.h"

namespace dax::cards {

class DeductionCardForm : public ListForm {
public:
    static constexpr const char* k_form = "levkar";
    static constexpr const char* k_caption = "Levonás nyilvántartó karton";

    explicit DeductionCardForm(const forms::AppContext& app);
    forms::Form layout() const override;

protected:
    bool build(platform::prompt::Ui& ui) override;
    Output output() const override { return {"LNK", "abcaz", "levkar"}; }
};

} // namespace dax::cards
