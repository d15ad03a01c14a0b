#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include <QDialog>
#include <QThread>
#include <QTimer>

#include "app/menu.h"
#include "app/rights.h"
#include "app/startup.h"
#include "app/ui/application.h"
#include "app/ui/main_window.h"
#include "platform/prompt/scripted_ui.h"
#include "platform/store/cursor.h"
#include "program_dir.h"
#include "schema/delivered.h"
#include "schema/upgrade.h"
#include "support/temp_dir.h"
#include "ui/program_forms.h"

using namespace dax;

namespace {

app::ui::Application& application() {
    return static_cast<app::ui::Application&>(*qApp);
}

int actions_in_pads(QMainWindow& w) {
    int n = 0;
    for (QMenu* m : w.menuBar()->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly))
        n += static_cast<int>(m->actions().size());
    return n;
}

} // namespace

TEST(MainWindow, EveryBarOpensAndTheMenuComesBack) {
    application();
    forms::AppContext ctx;
    app::FormRegistry forms;
    platform::prompt::ScriptedUi ui;
    app::ui::MainWindow w(ctx, forms, ui);
    EXPECT_EQ(actions_in_pads(w), 0); // nothing to choose before the login
    w.define_menu();
    const int full = actions_in_pads(w);
    ASSERT_GT(full, 0);

    int opened = 0;
    for (const auto& popup : app::main_menu().popups) {
        for (const auto& bar : popup.bars) {
            if (!bar.opens_form() || !bar.dispatched) continue;
            w.choose(popup.name, bar.number);
            ++opened;
            QApplication::processEvents(); // the form ends the event wait: the menu is defined
                                           // again
            EXPECT_FALSE(w.menu_state().emptied()) << bar.form;
            EXPECT_EQ(actions_in_pads(w), full) << bar.form;
        }
    }
    EXPECT_EQ(opened, 113);
    for (const auto& e : ui.log())
        EXPECT_NE(e.title, "HIBA") << e.text;
}

TEST(MainWindow, ChoosingABarFillsTheQuickButtons) {
    application();
    forms::AppContext ctx;
    app::FormRegistry forms;
    platform::prompt::ScriptedUi ui;
    app::ui::MainWindow w(ctx, forms, ui);
    w.define_menu();
    w.choose("x_pa7", 1); // a year-end bar: the X_P group on buttons 6-9
    for (int n = 1; n <= 5; ++n)
        EXPECT_TRUE(w.quick_button(n)->isHidden()) << n;
    EXPECT_EQ(w.quick_button(6)->text().toStdString(), "Banki utalás");
    EXPECT_EQ(w.quick_button(9)->text().toStdString(), "Statisztika");
    EXPECT_EQ(w.quick_button(9)->y(), 160 + 20 * 9);
    QApplication::processEvents();
    // The buttons keep their group after the form closed; a click opens the form directly.
    ui.clear();
    w.click_quick_button(9);
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_NE(ui.last_text().find("oepst"), std::string::npos);
}

TEST(MainWindow, SmokeEveryBarWithTheRegisteredForms) {
    // Opens every bar once with the forms that are built, closes whatever window it opened,
    // and expects no error box.
    application();
    dax::testing::TempDir data("dax17w");
    dax::testing::TempDir home("home");
    platform::prompt::ScriptedUi ui;
    forms::AppContext ctx;
    // The firm-bound forms open on the workstation's chosen firm.
    ASSERT_TRUE(dax::testing::prepare_with_firm(ctx, data.path(), home.path(), ui));
    // The administrator is logged in: every form passes its rights check.
    ctx.session_user = "RENDSZERGAZDA";
    app::install_rights_check(ctx);
    app::FormRegistry forms;
    dax::ui::register_program_forms(forms);
    app::ui::MainWindow w(ctx, forms, ui);
    w.define_menu();

    // Closes a modal box or a working form shortly after it opened.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* m = QApplication::activeModalWidget()) {
            if (auto* d = qobject_cast<QDialog*>(m))
                d->done(QDialog::Rejected);
            else
                m->close();
        }
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t != &w && t->isVisible() && qobject_cast<QDialog*>(t))
                static_cast<QDialog*>(t)->done(QDialog::Rejected); // also a frame-proof form
    });
    closer.start(20);
    for (const auto& popup : app::main_menu().popups)
        for (const auto& bar : popup.bars) {
            if (!bar.opens_form() || !bar.dispatched) continue;
            // Answer "no" to any question a form asks before work.
            for (int i = 0; i < 5; ++i)
                ui.answer(false);
            w.choose(popup.name, bar.number);
            for (int i = 0; i < 20 && w.menu_state().emptied(); ++i) {
                QApplication::processEvents(QEventLoop::AllEvents, 20);
                QThread::msleep(5);
            }
            EXPECT_FALSE(w.menu_state().emptied()) << bar.form;
            while (ui.answers_left())
                ui.ask("", ""); // drop unused answers
        }
    for (const auto& e : ui.log()) {
        if (e.kind == platform::prompt::ScriptedUi::Entry::Message) {
            EXPECT_NE(e.title, "HIBA") << e.text;
        }
    }
}

// The main window has no close box; where the window manager draws one anyway, it asks as
// "Vége" > "Kilépés" does: the exit form opens, the window stays.
TEST(MainWindow, TheFramesCloseBoxOpensTheExitForm) {
    application();
    forms::AppContext ctx;
    app::FormRegistry forms;
    std::vector<std::string> opened;
    forms.add("vege", [&](app::OpenContext& oc) {
        opened.push_back("vege");
        if (oc.end_wait) oc.end_wait();
    });
    platform::prompt::ScriptedUi ui;
    app::ui::MainWindow w(ctx, forms, ui);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
    w.define_menu();
    w.show();
    EXPECT_FALSE(w.close());
    QApplication::processEvents();
    EXPECT_EQ(opened, std::vector<std::string>{"vege"});
    EXPECT_TRUE(w.isVisible());
}
