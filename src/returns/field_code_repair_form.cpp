/*
 * Offers one button that opens the database, runs `schema::modimk` on it and reports the number of
 * rows added.
 */
#include "returns/field_code_repair_form.h"

#include "core/text.h"
#include "schema/field_code_maps.h"

namespace dax::returns {

forms::Form FieldCodeRepairForm::layout() const {
    forms::Page p;
    p.notice("Az mksor és mksora mezőkód-táblázatba kerülnek a hiányzó kódok.");
    return forms::Form(k_form, k_caption)
        .page(std::move(p))
        .with_buttons({forms::Button::own("start", "Indít"), forms::Button::of("c_exit")});
}

// The right is asked for under the upper-case form name, "MODIMK".
bool FieldCodeRepairForm::open(platform::prompt::Ui& ui) {
    return ctx_.may_open(text::upper(k_form), ui);
}

void FieldCodeRepairForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button != "start") {
        forms::FormModel::press(button, ui);
        return;
    }
    // Opening the database is inside the try as well, so a failure there or in the repair ends in
    // a message and the form stays usable.
    try {
        auto db = ctx_.open_env();
        const int n = schema::modimk(*db);
        ui.message("KÖZLEMÉNY", "A mezőkód-táblázatok pótlása befejeződött: " + std::to_string(n) +
                                    " sor került beléjük.");
    } catch (const std::exception& e) {
        ui.message("HIBA", e.what());
    }
}

} // namespace dax::returns
