/*
 * Declares a form of sample buttons and fills its one box with the machine name. Its only button
 * action of its own is "xw", which shows the workstation from the application context; other
 * presses go to WorkingForm.
 */
#include "forms/button_palette.h"

#include "platform/os/machine.h"

namespace dax::forms {

Form ButtonPalette::layout() const {
    Button zaras = Button::own("zaras", "Zárás");
    // own() has no parameter for a picture, so it is set before the button is copied into the
    // page.
    zaras.picture = "key.bmp";
    return Form(k_form, "Gombok")
        .page(Page()
                  .add(Box("gepnev", "Gép").readonly())
                  .add(Button::own("exit", "E&xit"))
                  .add(zaras)
                  .add(Button::of("c_ment"))
                  .add(Button::of("exbe"))
                  .add(Button::of("c_exp"))
                  .add(Button::own("xw", "xw")))
        .with_buttons({Button::of("c_exit")})
        .with_context();
}

Value ButtonPalette::value(const std::string& box) const {
    if (box == "gepnev") return platform::os::machine_name();
    return std::string();
}

void ButtonPalette::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "xw") {
        ui.message("", app().workstation);
        return;
    }
    // Without this call the base class would never see c_exit.
    WorkingForm::press(button, ui);
}

} // namespace dax::forms
