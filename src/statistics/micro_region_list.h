#pragma once
// `kisls` "Kistérségi lista": the firm's employees of one month counted by the micro-region
// code of their month (`tkieg.kiskod`), as the number per code or the persons under each code.
#include "cards/list_form.h"

namespace dax::statistics {

class MicroRegionForm : public cards::ListForm {
public:
    static constexpr const char* k_form = "kisls";
    static constexpr const char* k_caption = "Kistérségi lista";

    explicit MicroRegionForm(const forms::AppContext& app);

protected:
    // "KS2" one row per pay record of the month, "KS1" one per code with its count.
    bool build(platform::prompt::Ui& ui) override;
    Output output() const override {
        return detail() ? Output{"KS2", "kod", "kisls2"} : Output{"KS1", "kod", "kisls1"};
    }
};

} // namespace dax::statistics
