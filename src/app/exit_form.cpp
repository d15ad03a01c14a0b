#include "app/exit_form.h"

#include "core/text.h"
#include "platform/store/cursor.h"

namespace dax::app {

namespace store = platform::store;

bool stamp_logout(store::Database& db, const std::string& user, const Stamp& now) {
    if (text::is_blank(user)) return false;
    store::Cursor log = db.cursor("log");
    for (log.go_top(); !log.eof(); log.skip()) {
        if (text::trim_right(log.str("usern")) != text::trim_right(user)) continue;
        if (log.date("datum") != now.date || !text::is_blank(log.str("kijel"))) continue;
        log.replace("kijel", now.time);
        return true;
    }
    return false;
}

void kijel(const forms::AppContext& ctx, const std::function<void()>& quit, const Clock& clock) {
    {
        // The session user, not the workstation row: another copy of the program on this
        // machine shares that row.
        auto env = ctx.open_env();
        stamp_logout(*env, ctx.session_user, clock());
    }
    if (quit) quit();
}

ExitForm::ExitForm(const forms::AppContext& ctx, std::function<void()> quit, Clock clock)
    : ctx_(ctx), quit_(std::move(quit)), clock_(std::move(clock)) {}

forms::Form ExitForm::layout() const {
    // The two farewell buttons differ only in their pictures; the hot key V is the first's,
    // as one letter on two buttons would press neither.
    forms::Button first = forms::Button::own("viszont1", "&Viszontlátásra");
    first.picture = "viszont1.bmp";
    forms::Button second = forms::Button::own("viszont2", "Viszontlátásra");
    second.picture = "viszont2.bmp";
    return forms::Form(k_form, "Kilépés")
        .with_buttons({forms::Button::own("vissza", "Vissza a &menübe"), first, second});
}

void ExitForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "vissza") {
        request_close();
    } else if (button == "viszont1" || button == "viszont2") {
        kijel(ctx_, quit_, clock_);
    } else {
        FormModel::press(button, ui);
    }
}

} // namespace dax::app
