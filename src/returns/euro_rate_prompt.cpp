/*
 * Collects a rate as two whole numbers and joins them into one text when the user leaves with
 * `c_exit`; `euro_rate` turns that text back into a number. Until then the result stays a single
 * blank, which reads as 0.
 */
#include "returns/euro_rate_prompt.h"

#include <cstdio>

#include "core/text.h"
#include "schema/install_settings.h"

namespace dax::returns {

EuroRatePrompt::EuroRatePrompt(std::string site) : site_(std::move(site)) {}

std::string EuroRatePrompt::installed_site() {
    return schema::InstallSettings::installed().get("mnb_rate_site", "https://www.mnb.hu");
}

forms::Form EuroRatePrompt::layout() const {
    forms::Page p;
    p.notice("A 58/NY  18 sorához,vagy a 08A 21.sorához szükséges");
    p.notice("A megelőző hónap utolsó napján közzétett MNB EUR árfolyam");
    p.add(forms::NumBox("egesz", "", 3));
    p.add(forms::Label("pont", "."));
    p.add(forms::NumBox("szazad", "", 2));
    p.add(forms::Button::own("mnb", "Ha van internet,akkor itt az árfolyamot megnézheti"));
    return forms::Form(k_form, "MNB deviza EURO árfolyam")
        .page(std::move(p))
        .with_buttons({forms::Button::of("c_exit")})
        .as_dialog();
}

forms::Value EuroRatePrompt::value(const std::string& box) const {
    if (box == "egesz") return Decimal(whole_);
    if (box == "szazad") return Decimal(hundredths_);
    if (box == "pont") return std::string(".");
    return std::string();
}

// Each box takes whole numbers only, up to 500 before the point and 99 after it, so 310.5 is
// refused. The second box counts hundredths: 5 means .05, not .50.
bool EuroRatePrompt::edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) {
    const auto* d = std::get_if<Decimal>(&v);
    const int top = box == "egesz" ? 500 : 99;
    if (!d || d->round(0) != *d || *d < Decimal(0) || *d > Decimal(top)) {
        ui.message("HIBA", "Itt 0 és " + std::to_string(top) + " közötti egész szám adható meg.");
        return false;
    }
    (box == "egesz" ? whole_ : hundredths_) = static_cast<int>(d->to_int());
    return true;
}

void EuroRatePrompt::press(const std::string& button, platform::prompt::Ui& ui) {
    // Opening the page returns early, so the prompt stays open with its numbers.
    if (button == "mnb") {
        ui.open_url(site_ + k_rate_page);
        return;
    }
    if (button == "c_exit") {
        char buf[16];
        // 310 and 5 give "310.05"; 7 and 50 give "  7.50", whose leading blanks `euro_rate` trims.
        // The text is stored before the base class handles the exit.
        std::snprintf(buf, sizeof buf, "%3d.%02d", whole_, hundredths_);
        result_ = buf;
    }
    forms::FormModel::press(button, ui);
}

// A text that does not parse and a typed "  0.00" both come back as 0, so callers cannot tell them
// apart.
Decimal euro_rate(const std::string& answer) {
    Decimal d;
    return Decimal::try_parse(text::trim(answer), d) ? d : Decimal(0);
}

} // namespace dax::returns
