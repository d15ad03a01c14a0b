#pragma once
// The palette form `gombok`: the common buttons side by side with the workstation's context.
// Nothing in the program opens it.
#include "common/forms/working_form.h"

namespace dax::common::forms {

class Gombok : public WorkingForm {
public:
    explicit Gombok(const app::AppContext& app) : WorkingForm(app, false) {}

    Form layout() const override;
    Value value(const std::string& box) const override;
    bool edit(const std::string&, const Value&, platform::ui::Ui&) override { return false; }
    // "xw" shows the workstation id.
    void press(const std::string& button, platform::ui::Ui& ui) override;
};

} // namespace dax::common::forms
