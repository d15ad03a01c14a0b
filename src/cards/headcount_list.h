#pragma once
// `letsz` "Létszám adatok": the firm's pay records of a month range by collection place and
// month, one row per head, so that the list counts the headcount of each place and month.
#include "cards/list_form.h"

namespace dax::cards {

class HeadcountForm : public ListForm {
public:
    static constexpr const char* k_form = "letsz";
    static constexpr const char* k_caption = "Létszám adatok";

    explicit HeadcountForm(const forms::AppContext& app);

protected:
    // One row of "LT" per pay record of the range, of the pay day and of the places chosen.
    bool build(platform::prompt::Ui& ui) override;
    Output output() const override { return {"LT", "gyhely", "letsz"}; }
};

} // namespace dax::cards
