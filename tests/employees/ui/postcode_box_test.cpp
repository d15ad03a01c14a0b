// The first keystroke in a postcode box opens the program's postcode finder, whose choice
// fills the postcode and the town.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <map>

#include <QTimer>

#include "employees/dependants_fixture.h"
#include "employees/ui/finder_dialogs.h"
#include "forms/ui/form_view.h"
#include "platform/prompt/scripted_ui.h"

namespace {

using namespace dax::forms;

// A small address form that keeps whatever the view writes into it, so a test can see which boxes
// the finder filled without a database behind them.
class Address : public FormModel {
public:
    Form layout() const override {
        return Form("cim", "Cím")
            .page(Page()
                      .add(Box("irsz", "Irányitó szám", BoxKind::Postcode).w(4))
                      .add(TextBox("varos", "Helységnév", 25))
                      .add(TextBox("utca", "Utca", 25)));
    }
    Value value(const std::string& box) const override {
        auto it = values.find(box);
        // A box never edited reads as an empty string, not as an empty variant, so text() below
        // works on it too.
        return it == values.end() ? Value(std::string()) : it->second;
    }
    bool edit(const std::string& box, const Value& v, dax::platform::prompt::Ui&) override {
        values[box] = v;
        return true;
    }
    std::map<std::string, Value> values;
};

std::string text(const Value& v) {
    // Throws std::bad_variant_access if the value is not a string, which would fail the test.
    return std::get<std::string>(v);
}

TEST(PostcodeBox, FirstKeystrokeOpensTheFinder) {
    std::vector<std::string> asked;
    // Replaces the finder for the whole program, not for one view. The lambda refers to a local
    // vector, so it has to be removed before the test returns.
    ui::set_postcode_finder([&](const std::string& typed, QWidget*) {
        asked.push_back(typed);
        // The first part of the answer is the chosen postcode and town, the second the typed text
        // to keep when nothing was chosen.
        return ui::PostcodeAnswer{std::pair<std::string, std::string>{"7621", "Pécs"}, {}};
    });
    Address model;
    dax::platform::prompt::ScriptedUi sui;
    ui::FormView view(model, sui);
    auto* irsz = static_cast<QLineEdit*>(view.widget("irsz"));
    QKeyEvent key(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, "7");
    // sendEvent delivers the key directly, so the finder has run and the model is filled when it
    // returns.
    QApplication::sendEvent(irsz, &key);
    EXPECT_EQ(asked, std::vector<std::string>{"7"});
    EXPECT_EQ(text(model.value("irsz")), "7621");
    EXPECT_EQ(text(model.value("varos")), "Pécs");

    // Closed without a choice: the box holds what was typed into the finder.
    ui::set_postcode_finder([&](const std::string& first, QWidget*) {
        return ui::PostcodeAnswer{{}, first + "051"};
    });
    Address other;
    ui::FormView view2(other, sui);
    auto* irsz2 = static_cast<QLineEdit*>(view2.widget("irsz"));
    QKeyEvent key2(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, "1");
    QApplication::sendEvent(irsz2, &key2);
    EXPECT_EQ(irsz2->text().toStdString(), "1051");
    // Without a choice only the typed digits "1" + "051" arrive, and the town is left untouched.
    EXPECT_EQ(text(other.value("varos")), "");
    ui::set_postcode_finder(nullptr);
}

// A postcode box may name where the focus goes after the finder: the street, past the district.
TEST(PostcodeBox, TheFocusGoesWhereTheBoxSays) {
    class WithDistrict : public Address {
    public:
        Form layout() const override {
            return Form("cim2", "Cím")
                .page(
                    Page()
                        .add(
                            Box("irsz", "Irányitó szám", BoxKind::Postcode).w(4).then_focus("utca"))
                        .add(TextBox("varos", "Helységnév", 25))
                        .add(TextBox("ker", "Kerület", 5))
                        .add(TextBox("utca", "Utca", 25)));
        }
    } model;
    ui::set_postcode_finder([](const std::string&, QWidget*) {
        return ui::PostcodeAnswer{std::pair<std::string, std::string>{"1051", "Budapest"}, {}};
    });
    dax::platform::prompt::ScriptedUi sui;
    ui::FormView view(model, sui);
    // QApplication::focusWidget() reports a widget only in an active window, so the view is shown
    // and activated before the focus is set.
    view.show();
    QApplication::setActiveWindow(&view);
    auto* irsz = static_cast<QLineEdit*>(view.widget("irsz"));
    irsz->setFocus();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, "1");
    QApplication::sendEvent(irsz, &key);
    // Runs pending events a few times, so that a focus change queued behind the key event can take
    // effect before it is checked.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    EXPECT_EQ(text(model.value("varos")), "Budapest");
    // The town and the district lie between the postcode and the street and must both be passed
    // over.
    EXPECT_EQ(QApplication::focusWidget(), view.widget("utca"));
    ui::set_postcode_finder(nullptr);
}

// The program's own finder over an empty postcode list: the digits typed after the first go
// into its search text, also those that reach the form before the finder has the focus, and
// Escape closes it, leaving all four in the postcode box.
class PostcodeFinderDialog : public dax::employees::testing::SatelliteData {};

// Finds the dialog by its object name among the visible top-level windows. A finder that is closed
// but not yet deleted does not count, so a null result means none is open.
QWidget* open_finder() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "kerir" && w->isVisible()) return w;
    return nullptr;
}

TEST_F(PostcodeFinderDialog, TypedDigitsSurviveAFinderClosedWithoutAChoice) {
    dax::employees::ui::install_postcode_finder(app_, ui_);
    Address model;
    ui::FormView view(model, ui_);
    auto* irsz = static_cast<QLineEdit*>(view.widget("irsz"));
    std::string search;
    bool had_focus = false;
    // Builds the key code from the digit, for example '5' becomes Qt::Key_0 + 5, and sends it
    // straight to the given widget whether or not it has the focus.
    auto type = [](QWidget* to, char d) {
        QKeyEvent k(QEvent::KeyPress, Qt::Key_0 + (d - '0'), Qt::NoModifier, QString(QChar(d)));
        QApplication::sendEvent(to, &k);
    };
    // The timer has to be set before the first digit is typed: that call returns only when the
    // finder is closed, and this code runs meanwhile in the finder's event loop.
    QTimer::singleShot(100, [&] {
        QWidget* finder = open_finder();
        ASSERT_NE(finder, nullptr);
        auto* keres = finder->findChild<QLineEdit*>("keres");
        ASSERT_NE(keres, nullptr);
        // Asks the dialog for its own focus widget, which does not depend on the window being
        // active.
        had_focus = finder->focusWidget() == keres;
        // One key still reaches the form, the next ones the finder.
        type(irsz, '0');
        type(keres, '5');
        type(keres, '1');
        // Read before Escape, while the search box still exists. It holds the opening 1, the 0
        // sent to the form, then 5 and 1.
        search = keres->text().toStdString();
        // Escape also lets the typing call below return, since nothing else in the test closes the
        // finder.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(keres, &escape);
    });
    type(irsz, '1');
    EXPECT_TRUE(had_focus);
    EXPECT_EQ(search, "1051");
    EXPECT_EQ(irsz->text().toStdString(), "1051");
    EXPECT_EQ(open_finder(), nullptr);
    ui::set_postcode_finder(nullptr);
}

// Each digit typed moves the finder's list to the first postcode it begins.
TEST_F(PostcodeFinderDialog, TheListFollowsEveryKeystroke) {
    // Two codes begin with 113, so the third digit leaves the list in place and only the fourth
    // tells them apart.
    for (const char* kod : {"1007", "1134", "1138", "7621"})
        add("oepir", {{"kod", std::string(kod)}, {"megn", std::string("Budapest")}});
    dax::employees::ui::install_postcode_finder(app_, ui_);
    Address model;
    ui::FormView view(model, ui_);
    auto* irsz = static_cast<QLineEdit*>(view.widget("irsz"));
    std::vector<std::string> shown;
    QTimer::singleShot(100, [&] {
        QWidget* finder = open_finder();
        ASSERT_NE(finder, nullptr);
        auto* keres = finder->findChild<QLineEdit*>("keres");
        auto* list = finder->findChild<QTableView*>("helysegek");
        ASSERT_NE(list, nullptr);
        // Takes the first column of the current row, whichever column is current.
        const auto current = [&] {
            return list->currentIndex().siblingAtColumn(0).data().toString().toStdString();
        };
        // Recorded before any further key, to see where the digit that opened the finder has put
        // the list.
        shown.push_back(current());
        for (int key : {Qt::Key_1, Qt::Key_3, Qt::Key_8}) {
            QKeyEvent k(QEvent::KeyPress, key, Qt::NoModifier,
                        QString(QChar('0' + key - Qt::Key_0)));
            QApplication::sendEvent(keres, &k);
            shown.push_back(current());
        }
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(keres, &escape);
    });
    QKeyEvent first(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, "1");
    QApplication::sendEvent(irsz, &first);
    // "1" finds 1007, "11" finds 1134, "113" stays on 1134 and "1138" moves to 1138.
    EXPECT_EQ(shown, (std::vector<std::string>{"1007", "1134", "1134", "1138"}));
    ui::set_postcode_finder(nullptr);
}

} // namespace
