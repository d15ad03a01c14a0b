// The monthly entry form in the generic view: its five pages, the employee grid and the pages
// disabled in a closed month.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBrush>
#include <QElapsedTimer>
#include <QFont>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>

#include "core/helpers.h"
#include "core/text.h"
#include "forms/ui/form_view.h"
#include "payroll/entry_form.h"
#include "payroll/payroll_fixture.h"

namespace {

using namespace dax;
using forms::ui::FormView;
namespace store = platform::store;

// Opens the monthly entry form over a small payroll database and checks what the generic view
// makes of it: widgets, fonts, focus and timed pictures. The rows and constants have to be stored
// before the model is opened, and the model opened before a view is built on it. Each model is
// declared ahead of its view, so the view is destroyed first. Checks on focus and timers also need
// a shown window and processed events.
class EntryFormView : public payroll::testing::PayrollData {};

TEST_F(EntryFormView, PagesGridAndTheClosedMonth) {
    add_employee("000000000001", "Alma Bea");
    add_employee("000000000002", "Barna Cili");
    payroll::EntryForm model(app_);
    ASSERT_TRUE(model.open(ui_));
    FormView view(model, ui_);
    EXPECT_EQ(view.windowTitle().toStdString(), "Adatok rögzitése,számfejtés");
    // The cast is not checked at run time, so the assertion below catches only a missing widget,
    // not one of another type.
    auto* grid = static_cast<QTableView*>(view.widget("dolgozok"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->model()->rowCount(), 2);
    auto* pages = view.findChild<QTabWidget*>("pages");
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->count(), 5);
    // Tab indexes count from zero, so 4 is the last of the five pages.
    EXPECT_EQ(pages->tabText(4).toStdString(), "TÁVOLLÉTI DIJ");
    EXPECT_EQ(pages->tabToolTip(2).toStdString(), "Új havi járandóság");
    EXPECT_TRUE(pages->tabToolTip(1).isEmpty());
    EXPECT_TRUE(view.widget("besber1")->isEnabled());

    // Setting this to the working month closes it. The model already open is left alone; a second
    // one is opened so that the closure is met on opening.
    set_firm("ndat", std::string("201703"));
    payroll::EntryForm locked(app_);
    ASSERT_TRUE(locked.open(ui_));
    FormView locked_view(locked, ui_);
    EXPECT_FALSE(locked_view.widget("besber1")->isEnabled());
    EXPECT_EQ(ui_.last_title(), "TEVÉKENYSÉG LETILTVA");
}

TEST_F(EntryFormView, TheGridDrawsTheMarksAndTheFocusStartsOnTheContractWage) {
    add_employee("000000000001", "Alma Bea");
    const std::string struck = add_employee("000000000002", "Barna Cili");
    // The mark stands in the third place of the field, after two blanks, and is what has the
    // second row drawn struck out.
    set_employee(struck, "szamfejt", std::string("  M"));
    payroll::EntryForm model(app_);
    ASSERT_TRUE(model.open(ui_));
    FormView view(model, ui_);
    view.show();
    // Qt reports a focus widget only for the active window, so the view is activated and the
    // events run before the focus is read.
    QApplication::setActiveWindow(&view);
    QApplication::processEvents();
    auto* grid = static_cast<QTableView*>(view.widget("dolgozok"));
    auto font = [&](int r) { return grid->model()->index(r, 0).data(Qt::FontRole).value<QFont>(); };
    // The first row is the current employee: bold and in the current colour. The second has the
    // strike-out alone, so the two marks do not mix.
    EXPECT_TRUE(font(0).bold());
    EXPECT_EQ(grid->model()->index(0, 0).data(Qt::ForegroundRole).value<QBrush>().color(),
              QColor(forms::colours::current));
    EXPECT_TRUE(font(1).strikeOut());
    EXPECT_FALSE(font(1).bold());
    EXPECT_EQ(QApplication::focusWidget(), view.widget("besber1"));
}

TEST_F(EntryFormView, WeeklyHoursLeftUnchangedResetTheDailyHoursAndPensionOptionsHaveTips) {
    const std::string e = add_employee("000000000001", "Alma Bea");
    // The stored 6 daily hours disagree with the 40 weekly hours on purpose: only a reset on
    // leaving the field can turn them into 8.
    add_row("ber", {{"azon", e + "201703"}, {"napiora", 6}});
    add_row("havi", {{"azon", e + "201703"}});
    add_row("tkieg", {{"azon", e + "201703"}, {"hetiido", 40}});
    payroll::EntryForm model(app_);
    ASSERT_TRUE(model.open(ui_));
    FormView view(model, ui_);
    view.show();
    QApplication::setActiveWindow(&view);
    QApplication::processEvents();
    // The field is entered and left without typing. Events run after each move, so that the
    // handling of the leave is finished before the buffer is read.
    view.widget("hetiido")->setFocus();
    QApplication::processEvents();
    view.widget("besber1")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(model.buffer("ber").num(0, "napiora"), Decimal(8));

    // The pension status is an option group, each option with its tip.
    ASSERT_NE(view.widget("nyugtip"), nullptr);
    const auto options = view.widget("nyugtip")->findChildren<QRadioButton*>();
    ASSERT_EQ(options.size(), 11);
    auto* fifth = view.widget("nyugtip")->findChild<QRadioButton*>("nyugtip_5");
    ASSERT_NE(fifth, nullptr);
    // The tip text separates its lines with carriage returns, while the tool tip has line feeds.
    EXPECT_EQ(fifth->toolTip().toStdString(), text::replace_all(core::nyugtip1(5), "\r", "\n"));
}

TEST_F(EntryFormView, TheHeadcountPlaysTheSmileysOverPageOneOrKeepsTheFifth) {
    add_employee("000000000001", "Alma Bea");
    set_constant("rehab", true);
    // The two sides of the limit: 25 pay records start the animation, 26 leave the fifth picture
    // standing still.
    for (int rows : {25, 26}) {
        SCOPED_TRACE(rows);
        {
            // The delete and the new rows are committed together before the model opens. Without
            // the delete the second round would count 51 records instead of 26.
            store::Transaction tx(*db_);
            db_->exec("DELETE FROM ber");
            for (int i = 0; i < rows; ++i)
                add_row("ber",
                        {{"azon", key(text::pad_left(std::to_string(i + 100), 12)) + "201703"},
                         {"alkmin", "20"}});
            tx.commit();
        }
        payroll::EntryForm model(app_);
        ASSERT_TRUE(model.open(ui_));
        FormView view(model, ui_);
        view.show();
        QApplication::processEvents();
        if (rows == 25) {
            // The first smiley comes once the view runs its timer; the others wait their turn.
            QElapsedTimer clock;
            clock.start();
            // Waits for at most two seconds and stops as soon as the first picture shows, while
            // the second is still hidden. A fixed pause could miss that moment.
            while (!view.widget("Image1")->isVisible() && clock.elapsed() < 2000)
                QApplication::processEvents();
            EXPECT_TRUE(view.animating());
            EXPECT_TRUE(view.widget("Image1")->isVisible());
            EXPECT_FALSE(view.widget("Image2")->isVisible());
        } else {
            EXPECT_FALSE(view.animating());
            EXPECT_TRUE(view.widget("Image5")->isVisible());
            EXPECT_FALSE(view.widget("Image3")->isVisible());
        }
        EXPECT_FALSE(view.widget("imv1")->isVisible());
        EXPECT_TRUE(view.widget("rehab")->isVisible());
        // Pictures of the form are saved only when this environment variable names a folder; a
        // normal run writes none.
        if (const char* dir = std::getenv("DAX_GRAB_DIR"))
            forms::ui::grab_to_png(view,
                                   std::string(dir) + "/rog_rehab" + std::to_string(rows) + ".png");
    }
}

} // namespace
