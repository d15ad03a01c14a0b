#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "app/ui/main_window.h"
#include "app/ui/program.h"
#include "platform/prompt/scripted_ui.h"
#include "support/temp_dir.h"
#include "ui/program_forms.h"

using namespace dax;
using dax::testing::TempDir;

namespace {
app::ui::Application& application() {
    return static_cast<app::ui::Application&>(*qApp);
}

// Types the password into the login dialog when it is up; true until it is gone. `menu_at_login`
// gets the number of the main window's menu actions while the dialog is up.
bool logging_in(QPointer<QWidget>& login, int* menu_at_login = nullptr) {
    if (QWidget* d = QApplication::activeModalWidget(); d && d->objectName() == "login") {
        login = d;
        if (menu_at_login)
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* mw = qobject_cast<QMainWindow*>(w))
                    *menu_at_login =
                        static_cast<int>(mw->menuBar()->findChildren<QAction*>().size());
        auto* password = d->findChild<QLineEdit*>("jelszo");
        password->setText("titok");
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(password, &enter);
    }
    return !login.isNull();
}
} // namespace

TEST(Program, StartsOnANewDataDirectory) {
    auto& a = application();
    TempDir data("dax17w");
    TempDir home("home");
    platform::prompt::ScriptedUi ui;
    QString title;
    QString firm;
    int hidden_buttons = 0;
    int button1_top = 0;
    int menu_at_login = -1;
    int menu_after_login = 0;
    // The first start asks the administrator's password twice; the login dialog takes it.
    ui.answer_input("titok").answer_input("titok");
    QPointer<QWidget> login;
    std::function<void()> step = [&] {
        // Nothing of the menu can be chosen before the login.
        if (logging_in(login, &menu_at_login)) { // until the dialog is gone and the main loop runs
            QTimer::singleShot(0, step);
            return;
        }
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* mw = qobject_cast<QMainWindow*>(w)) {
                title = mw->windowTitle();
                if (auto* l = mw->findChild<QLabel*>("lab4")) firm = l->text();
                for (int n = 1; n <= 9; ++n)
                    if (auto* b = mw->findChild<QPushButton*>(QString("gomb%1").arg(n));
                        b && b->isHidden())
                        ++hidden_buttons;
                if (auto* b = mw->findChild<QPushButton*>("gomb1")) button1_top = b->y();
                menu_after_login = static_cast<int>(mw->menuBar()->findChildren<QAction*>().size());
            }
        }
        QApplication::exit(0);
    };
    QTimer::singleShot(0, step);
    EXPECT_EQ(
        app::ui::run_program(a, data.path(), home.path(), ui, dax::ui::register_program_forms), 0);
    EXPECT_EQ(title, "Dax2017");
    EXPECT_EQ(firm, " ");
    EXPECT_EQ(hidden_buttons, 9);
    EXPECT_EQ(button1_top, 160 + 20);
    EXPECT_EQ(menu_at_login, 0);
    EXPECT_GT(menu_after_login, 100);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_TRUE(std::filesystem::exists(data.path() / "dax.db"));
}

TEST(Program, RefusesADirectoryWithout17) {
    auto& a = application();
    TempDir data("dax16w");
    TempDir home("home");
    platform::prompt::ScriptedUi ui;
    EXPECT_EQ(
        app::ui::run_program(a, data.path(), home.path(), ui, dax::ui::register_program_forms), 1);
    EXPECT_EQ(ui.messages(),
              std::vector<std::string>{"HIBA: A program ebben a könyvtárban nem futhat."});
    EXPECT_TRUE(std::filesystem::is_empty(data.path()));
}

// Vége > Kilépés > "Viszontlátásra": the logout is stamped and the event loop ends.
TEST(Program, TheFarewellEndsTheProgram) {
    auto& a = application();
    TempDir data("dax17w");
    TempDir home("home");
    platform::prompt::ScriptedUi ui;
    ui.answer_input("titok").answer_input("titok");
    QPointer<QWidget> login;
    bool asked_exit = false, pressed = false, hung = false;
    std::function<void()> step = [&] {
        if (logging_in(login)) {
            QTimer::singleShot(0, step);
            return;
        }
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* mw = qobject_cast<app::ui::MainWindow*>(w); mw && !asked_exit) {
                asked_exit = true;
                mw->choose("vv_p", 1);
            }
            if (w->objectName() == "vege" && w->isVisible() && !pressed) {
                if (auto* b = w->findChild<QPushButton*>("viszont1")) {
                    pressed = true;
                    b->click();
                }
            }
        }
        if (!pressed) QTimer::singleShot(0, step);
    };
    QTimer::singleShot(0, step);
    // A program that does not end is ended here, and the test fails. The timer dies with the
    // test: a watchdog left to the application would write into the next test's stack.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        hung = true;
        QApplication::exit(7);
    });
    watchdog.start(10000);
    EXPECT_EQ(
        app::ui::run_program(a, data.path(), home.path(), ui, dax::ui::register_program_forms), 0);
    EXPECT_TRUE(pressed);
    EXPECT_FALSE(hung);
}
