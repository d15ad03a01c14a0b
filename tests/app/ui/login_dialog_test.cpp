/*
 * Drives the login dialog and its model together over a small database with two users. Key presses
 * go to the password box, the model checks them against the chosen name, and success closes the
 * dialog and puts the name in the context's session_user. The steps build on each other: the count
 * of tries goes on from one entry to the next.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include "app/login.h"
#include "app/ui/login_dialog.h"
#include "platform/prompt/scripted_ui.h"
#include "platform/store/cursor.h"
#include "schema/catalogue.h"
#include "support/temp_dir.h"

using namespace dax;

namespace {

// sendEvent delivers the key before it returns, so the caller can check the model on its next line
// without an event loop.
void enter(QLineEdit* box, const QString& text) {
    box->setText(text);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(box, &key);
}

} // namespace

TEST(LoginDialog, ChecksThePasswordWhenItsBoxIsLeft) {
    dax::testing::TempDir data("dax17w");
    dax::testing::TempDir work("work");
    forms::AppContext ctx;
    ctx.data_dir = data.path();
    ctx.workstation = "GEP1";
    ctx.workdir = work.path().string() + "/";
    {
        platform::store::OpenOptions o;
        o.database = ctx.database_file();
        o.create = true;
        auto db = platform::store::Database::open(schema::catalogue(), o);
        db->create_missing_tables();
        auto log = db->cursor("log");
        for (const char* name : {"ANNA", "KATI"}) {
            log.append_blank();
            log.replace("usern", name);
            // Each password is the name with a 1 after it: ANNA1 and KATI1.
            log.replace("pw", app::password_credential(std::string(name) + "1"));
        }
    }
    platform::prompt::ScriptedUi ui;
    app::Login model(ctx, app::clock_now, [] {});
    model.open();
    app::ui::LoginDialog d(model, ui);
    EXPECT_EQ(d.windowTitle().toStdString(), "Bejelentkezés a DaxBer rendszerbe");
    EXPECT_EQ(d.names()->count(), 2);
    EXPECT_EQ(d.names()->currentText(), "ANNA");
    EXPECT_EQ(d.password()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(d.password()->maxLength(), 10);

    // Blanks alone are not counted as a try.
    enter(d.password(), "   ");
    EXPECT_EQ(model.tries(), 0);
    enter(d.password(), "kati1"); // ANNA's box
    EXPECT_EQ(model.tries(), 1);
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"ÉRVÉNYTELEN: Hibás jelszó"});
    EXPECT_TRUE(d.password()->text().isEmpty());

    d.names()->setCurrentIndex(1);
    // Qt emits activated only when a user picks an entry, not from setCurrentIndex, so the test
    // has to send it itself.
    emit d.names()->activated(1);
    enter(d.password(), "KATI1");
    EXPECT_TRUE(model.logged_in());
    EXPECT_TRUE(d.password()->text().isEmpty()); // nothing of the password stays in the box
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(ctx.session_user, "KATI");
}
