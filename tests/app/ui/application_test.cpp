#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

// Qt's own texts are Hungarian: a yes/no question says "Igen" and "Nem", a cancel "Mégse".
TEST(Application, QtSpeaksHungarian) {
    QMessageBox box(QMessageBox::Question, "KÉRDÉS", "Folytatja?",
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove('&').toStdString(), "Igen");
    EXPECT_EQ(box.button(QMessageBox::No)->text().remove('&').toStdString(), "Nem");
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text().remove('&').toStdString(), "Mégse");
}
