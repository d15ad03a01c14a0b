#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "app/exit_form.h"
#include "forms/ui/form_view.h"
#include "platform/prompt/scripted_ui.h"

// Qt's own texts are Hungarian: a yes/no question says "Igen" and "Nem", a cancel "Mégse".
TEST(Application, QtSpeaksHungarian) {
    QMessageBox box(QMessageBox::Question, "KÉRDÉS", "Folytatja?",
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove('&').toStdString(), "Igen");
    EXPECT_EQ(box.button(QMessageBox::No)->text().remove('&').toStdString(), "Nem");
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text().remove('&').toStdString(), "Mégse");
}

// The exit form's two farewells differ in their pictures.
TEST(Application, TheTwoFarewellsShowDifferentIcons) {
    dax::forms::AppContext ctx;
    dax::app::ExitForm model(ctx, [] {});
    dax::platform::prompt::ScriptedUi ui;
    dax::forms::ui::FormView v(model, ui);
    const QIcon a = qobject_cast<QPushButton*>(v.widget("viszont1"))->icon();
    const QIcon b = qobject_cast<QPushButton*>(v.widget("viszont2"))->icon();
    ASSERT_FALSE(a.isNull());
    ASSERT_FALSE(b.isNull());
    EXPECT_NE(a.pixmap(16).toImage(), b.pixmap(16).toImage());
}

// What Qt's own Hungarian file leaves in English comes from the program: the print dialog's
// page range says "Oldalak".
TEST(Application, ThePrintDialogsRemainingTextsAreHungarian) {
    EXPECT_EQ(QCoreApplication::translate("QPrintSettingsOutput", "Pages").toStdString(),
              "Oldalak");
    EXPECT_EQ(QCoreApplication::translate("QPrintSettingsOutput", "Print range").toStdString(),
              "Nyomtatási tartomány");
}
