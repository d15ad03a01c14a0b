// Every form the program registers, opened by a logged-in user without any right: each one is
// refused with the notice and gives the menu back, except the forms open to everybody.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <algorithm>

#include "app/rights.h"
#include "app/ui/application.h"
#include "platform/prompt/scripted_ui.h"
#include "program_dir.h"
#include "support/temp_dir.h"
#include "ui/program_forms.h"

using namespace dax;

namespace {

int visible_windows() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) ++n;
    return n;
}

void close_windows() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) w->close();
    QApplication::processEvents();
}

} // namespace

TEST(RightsOfEveryForm, AUserWithoutRightsOpensOnlyTheFormsOpenToEverybody) {
    static_cast<void>(static_cast<app::ui::Application&>(*qApp));
    dax::testing::TempDir data("dax17w");
    dax::testing::TempDir home("home");
    platform::prompt::ScriptedUi ui;
    forms::AppContext ctx;
    // The workstation's row names the administrator: that grants nothing.
    ASSERT_TRUE(
        dax::testing::prepare_with_firm(ctx, data.path(), home.path(), ui, "RENDSZERGAZDA"));

    app::FormRegistry registry;
    dax::ui::register_program_forms(registry);
    const std::vector<std::string> names = registry.registered();
    for (const char* form : {"cegval", "utkr", "prikrb", "kodkr"})
        EXPECT_NE(std::find(names.begin(), names.end(), form), names.end()) << form;
    const std::vector<std::string> notice = {std::string(app::k_no_right_title) + ": " +
                                             app::k_no_right_text};

    // KATI logged in without a single right; then no login at all (no check installed).
    for (bool logged_in : {true, false}) {
        SCOPED_TRACE(logged_in ? "KATI" : "no login");
        ctx.session_user = logged_in ? "KATI" : "";
        if (logged_in)
            app::install_rights_check(ctx);
        else
            ctx.check_right = nullptr;
        std::vector<std::string> exempt;
        for (const std::string& form : names) {
            if (app::rights_exempt(form)) {
                exempt.push_back(form);
                continue;
            }
            SCOPED_TRACE(form);
            ui.clear();
            int waits_ended = 0;
            app::OpenContext oc{ui, [&] { ++waits_ended; }, &ctx};
            const int before = visible_windows();
            try {
                registry.open(form, oc);
            } catch (const std::exception& e) {
                ADD_FAILURE() << "opening threw: " << e.what();
            }
            QApplication::processEvents();
            EXPECT_EQ(visible_windows(), before) << "the form opened";
            EXPECT_EQ(ui.messages(), notice);
            EXPECT_EQ(waits_ended, 1);
            close_windows();
        }
        EXPECT_EQ(exempt, (std::vector<std::string>{"jog", "nevjegy", "vege"}));
    }
}
