#pragma once
// Leaving the program: the exit form `vege` ("Kilépés") and the logout routine `kijel`, which stamp
// the logout time of this program's logged-in user before quitting.
#include <functional>
#include <string>

#include "app/login.h"
#include "forms/context.h"
#include "forms/form.h"
#include "platform/store/database.h"

namespace dax::app {

// Writes `now.time` into `kijel` of the first `log` row whose `usern` is the user, whose `datum`
// is today and whose `kijel` is blank. False when there is no such row (nothing written).
bool stamp_logout(platform::store::Database& db, const std::string& user, const Stamp& now);

// `kijel`: the logout stamp of the session user, then `quit`. Nothing calls it.
void kijel(const forms::AppContext& ctx, const std::function<void()>& quit,
           const Clock& clock = clock_now);

// The exit form "Kilépés": "Vissza a menübe" closes it (the menu comes back); "Viszontlátásra",
// twice, stamps the logout and quits the program. No rights check: everybody may leave.
class ExitForm : public forms::FormModel {
public:
    static constexpr const char* k_form = "vege";
    ExitForm(const forms::AppContext& ctx, std::function<void()> quit, Clock clock = clock_now);

    forms::Form layout() const override;
    forms::Value value(const std::string&) const override { return std::string(); }
    bool edit(const std::string&, const forms::Value&, platform::prompt::Ui&) override {
        return false;
    }
    void press(const std::string& button, platform::prompt::Ui& ui) override;

private:
    const forms::AppContext& ctx_;
    std::function<void()> quit_;
    Clock clock_;
};

} // namespace dax::app
