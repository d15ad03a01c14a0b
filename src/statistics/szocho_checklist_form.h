#pragma once
// The form `szocls` ("SZOCHO kedvezményben résztvevő dolgozók "): the checklist of the firm's
// employees who may be entitled to a social contribution tax allowance.
#include "cards/list_form.h"

namespace dax::statistics {

class SzochoChecklistForm : public cards::ListForm {
public:
    static constexpr const char* k_form = "szocls";
    static constexpr const char* k_caption = "SZOCHO kedvezményben résztvevő dolgozók ";

    explicit SzochoChecklistForm(const forms::AppContext& app);

protected:
    bool build(platform::prompt::Ui& ui) override;
    Output output() const override { return {"SZL", "neviaz", "szocls"}; }
};

} // namespace dax::statistics
