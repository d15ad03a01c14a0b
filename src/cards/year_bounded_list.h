#pragma once
// A list form whose working month must fall in a valid year before the rights check. A
// workstation without a context row has no working month to check: the rights check alone
// speaks then, as it does for every other form.
#include "cards/list_form.h"

namespace dax::cards {

class YearBoundedList : public ListForm {
public:
    using ListForm::ListForm;
    void activated(platform::prompt::Ui& ui) override {
        if (context_row()) {
            ListForm::activated(ui);
            return;
        }
        forms::WorkingForm::activated(ui);
    }

protected:
    bool before_rights(platform::prompt::Ui& ui) override {
        return !context_row() || ListForm::before_rights(ui);
    }

private:
    bool context_row() const { return !hvez().eof(); }
};

} // namespace dax::cards
