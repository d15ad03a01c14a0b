#pragma once
// The palette form `gombok` ("Gombok"): the common buttons side by side with the workstation's
// context. Nothing in the program opens it.
#include "forms/working_form.h"

namespace dax::forms {

class ButtonPalette : public WorkingForm {
public:
    static constexpr const char* k_form = "gombok";
    explicit ButtonPalette(const forms::AppContext& app) : WorkingForm(app, false) {}

    Form layout() const override;
    Value value(const std::string& box) const override;
    bool edit(const std::string&, const Value&, platform::prompt::Ui&) override { return false; }
    // "xw" shows the workstation id.
    void press(const std::string& button, platform::prompt::Ui& ui) override;
};

} // namespace dax::forms
