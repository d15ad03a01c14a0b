#pragma once
// `hlp8x` ("NAV csatlakozáshoz (Főleg rendszergazdáknak)"): the picture of how the returns reach
// the form filler, opened by the monthly return's `APEH3` ("Click ide! Fontos dolgok").
#include <string>

#include "forms/form.h"

namespace dax::returns {

class HelpPictureForm : public forms::FormModel {
public:
    static constexpr const char* k_form = "hlp8x";
    static constexpr const char* k_picture = "hlp8.png";

    forms::Form layout() const override;
    // "kep": the picture's path among the delivered pictures.
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string&, const forms::Value&, platform::prompt::Ui&) override {
        return false;
    }
};

// The monthly return's button that opens it.
forms::Button help_picture_button();

} // namespace dax::returns
