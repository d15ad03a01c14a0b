#pragma once
// The form `bkjut` ("Szja tv. 71 § szerinti béren kívüli juttatások"): the fringe benefits of a
// range of employees with their yearly frames, printed with the report `bkjut`; "Excelbe" shows
// after the first run and copies the last table built.
#include "cards/list_form.h"

namespace dax::cards {

class FringeBenefitCardForm : public ListForm {
public:
    static constexpr const char* k_form = "bkjut";
    explicit FringeBenefitCardForm(const forms::AppContext& app);

    forms::BoxState state(const std::string& box) const override;

protected:
    bool build(platform::prompt::Ui& ui) override;
    Output output() const override { return {"BKJ", "rmez", "bkjut"}; }

private:
    bool copy_shown_ = false;
};

} // namespace dax::cards
