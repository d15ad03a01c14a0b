#include "returns/help_picture_form.h"

#include "schema/delivered.h"

namespace dax::returns {

forms::Form HelpPictureForm::layout() const {
    forms::Page p;
    p.picture("kep", "", 72);
    return forms::Form(k_form, "NAV csatlakozáshoz (Főleg rendszergazdáknak)")
        .page(std::move(p))
        .as_dialog();
}

forms::Value HelpPictureForm::value(const std::string& box) const {
    if (box == "kep") return (schema::delivered_dir() / "pictures" / k_picture).string();
    return std::string();
}

forms::Button help_picture_button() {
    auto b = forms::Button::own("APEH3", "", "Click ide! Fontos dolgok");
    b.picture = "abevjx.bmp";
    return b;
}

} // namespace dax::returns
