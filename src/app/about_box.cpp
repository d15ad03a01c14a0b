/*
 * Shows a read-only dialog of program, machine and contact data. `current` collects the data once,
 * the constructor keeps it, and `value` words it for the boxes that `layout` names, so the box
 * names in the two must agree.
 */
#include "app/about_box.h"

#include "platform/os/machine.h"
#include "schema/install_settings.h"

namespace dax::app {

using namespace forms;

AboutBoxData AboutBox::current() {
    auto s = schema::InstallSettings::installed();
    // The values are in the order of the fields of `AboutBoxData`, several of which are strings,
    // so a swap would still compile. `__DATE__` is the day this source file was compiled;
    // rebuilding other files doesn't change it.
    return {platform::os::machine_name(), platform::os::current_dir(), s.get("distributor_email"),
            s.get("distributor_phone"),   s.get("developer_email"),    __DATE__};
}

Form AboutBox::layout() const {
    return Form(k_form, "Névjegy")
        .page(Page()
                  .add(Label("cim", "DAX 2017"))
                  .add(Label("leiras", "Munkaügyi és bérszámfejtő program"))
                  .add(Label("verzio", ""))
                  .add(TextBox("gep", "Számitógép neve:", 40).readonly())
                  .add(TextBox("konyvtar", "Aktuális könyvtár:", 60).readonly())
                  .add(TextBox("forgalmazo", "Forgalmazó:", 60).readonly())
                  .add(TextBox("telefon", "Telefon:", 30).readonly())
                  .add(TextBox("fejleszto", "Fejlesztő:", 60).readonly()))
        .with_buttons({Button::of("c_ok")})
        .as_dialog();
}

Value AboutBox::value(const std::string& box) const {
    // Without a stored contact the firm's name stands alone, with no trailing blank.
    auto with_contact = [](std::string firm, const std::string& contact) {
        return contact.empty() ? firm : firm + " " + contact;
    };
    if (box == "verzio") return "Verzió: " + std::string(k_version) + " (" + data_.build_mark + ")";
    if (box == "gep") return data_.machine;
    if (box == "konyvtar") return data_.folder.string();
    if (box == "forgalmazo") return with_contact("Palvex Computer Kft.", data_.distributor_email);
    if (box == "telefon") return data_.distributor_phone;
    if (box == "fejleszto") return with_contact("Tarnix Kft.", data_.developer_email);
    // Reached by the title and description labels, whose text is fixed in `layout`.
    return std::string();
}

void AboutBox::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "c_ok") request_close();
    FormModel::press(button, ui);
}

} // namespace dax::app
