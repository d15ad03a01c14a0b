// The Qt side of the questions: the three-way question's buttons, its icon and its safe default,
// and the default of the yes/no questions.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <functional>

#include "platform/prompt/ui/qt_ui.h"

namespace dax::platform::prompt {
namespace {

// Runs `act` on the message box once it is shown.
void on_box(const std::function<void(QMessageBox&)>& act) {
    QTimer::singleShot(0, [act] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        act(*box);
    });
}

TEST(QtUiThreeWay, CancelIsTheDefaultAndEachButtonGivesItsAnswer) {
    struct Case {
        const char* what;
        std::function<void(QMessageBox&)> act;
        Answer answer;
    };
    const Case cases[] = {
        {"Enter takes the default",
         [](QMessageBox& b) {
             QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
             QApplication::sendEvent(&b, &enter);
         },
         Answer::Cancel},
        {"Escape",
         [](QMessageBox& b) {
             QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(&b, &esc);
         },
         Answer::Cancel},
        {"Igen", [](QMessageBox& b) { b.button(QMessageBox::Yes)->click(); }, Answer::Yes},
        {"Nem", [](QMessageBox& b) { b.button(QMessageBox::No)->click(); }, Answer::No},
    };
    QtUi ui;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool looked = false;
        on_box([&](QMessageBox& b) {
            looked = true;
            EXPECT_EQ(b.windowTitle().toStdString(), "INDULHAT?");
            EXPECT_EQ(b.icon(), QMessageBox::Critical);
            EXPECT_EQ(b.defaultButton(), b.button(QMessageBox::Cancel));
            EXPECT_EQ(b.button(QMessageBox::Yes)->text().toStdString(), "Igen");
            EXPECT_EQ(b.button(QMessageBox::No)->text().toStdString(), "Nem");
            EXPECT_EQ(b.button(QMessageBox::Cancel)->text().toStdString(), "Mégsem");
            c.act(b);
        });
        EXPECT_EQ(ui.ask_three("INDULHAT?", "A gyűjtésben valamennyi cége részt vesz!"), c.answer);
        EXPECT_TRUE(looked);
    }
}

TEST(QtUiYesNo, EnterGivesEachQuestionItsOwnDefault) {
    QtUi ui;
    for (const bool yes_default : {false, true}) {
        SCOPED_TRACE(yes_default);
        on_box([&](QMessageBox& b) {
            EXPECT_EQ(b.defaultButton(),
                      b.button(yes_default ? QMessageBox::Yes : QMessageBox::No));
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(&b, &enter);
        });
        const bool answer = yes_default ? ui.ask_yes_default("Számfejtés", "Indulhat?")
                                        : ui.ask("Számfejtés", "Indulhat?");
        EXPECT_EQ(answer, yes_default);
        on_box([](QMessageBox& b) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&b, &esc);
        });
        EXPECT_FALSE(yes_default ? ui.ask_yes_default("Számfejtés", "Indulhat?")
                                 : ui.ask("Számfejtés", "Indulhat?"));
    }
}

// The browse window shows every cell, takes typing in any of them and hands the cells back as
// they stand when it is closed.
TEST(QtUiBrowse, TheEditedCellsComeBackWhenTheWindowCloses) {
    BrowseTable t;
    t.columns = {{"szv", 10}, {"ft", 8}};
    t.rows = {{"Bér", "1000"}, {"Járulék", "-5"}};
    bool looked = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        looked = true;
        EXPECT_EQ(dialog->windowTitle().toStdString(), "Tételes");
        auto* grid = dialog->findChild<QTableWidget*>();
        ASSERT_TRUE(grid);
        EXPECT_EQ(grid->rowCount(), 2);
        EXPECT_EQ(grid->horizontalHeaderItem(1)->text().toStdString(), "ft");
        EXPECT_EQ(grid->item(1, 0)->text().toStdString(), "Járulék");
        EXPECT_TRUE(grid->item(1, 1)->flags() & Qt::ItemIsEditable);
        grid->item(1, 1)->setText("-7");
        dialog->reject();
    });
    QtUi ui;
    ui.browse("Tételes", t);
    EXPECT_TRUE(looked);
    EXPECT_EQ(t.rows[1], (std::vector<std::string>{"Járulék", "-7"}));
    EXPECT_EQ(t.rows[0], (std::vector<std::string>{"Bér", "1000"}));
}

// A window that allows deleting hides the deleted row and reports it; a read-only one takes no
// typing.
TEST(QtUiBrowse, DeletedRowsAreReportedAndAReadOnlyWindowTakesNoTyping) {
    BrowseTable t;
    t.columns = {{"dnev", 20}};
    t.rows = {{"Fejléc"}, {"Kiss Anna"}};
    t.deletable = true;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        auto* grid = dialog->findChild<QTableWidget*>();
        grid->setCurrentCell(0, 0);
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
            if (b->text() == QString::fromUtf8("Töröl")) b->click();
        EXPECT_TRUE(grid->isRowHidden(0));
        dialog->reject();
    });
    QtUi ui;
    ui.browse("proba", t);
    EXPECT_EQ(t.deleted, (std::vector<bool>{true, false}));

    BrowseTable shown;
    shown.columns = {{"megn", 20}};
    shown.rows = {{"Régi sor!!"}};
    shown.read_only = true;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        auto* grid = dialog->findChild<QTableWidget*>();
        EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
        grid->item(0, 0)->setText("más");
        dialog->reject();
    });
    ui.browse("mksor", shown);
    EXPECT_EQ(shown.rows[0][0], "Régi sor!!");
}

} // namespace
} // namespace dax::platform::prompt
