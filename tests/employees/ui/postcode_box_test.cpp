// The first keystroke in a postcode box opens the program's postcode finder, whose choice
// fills the postcode and the town.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <map>

#include <QTimer>

#include "employees/dependants_fixture.h"
#include "employees/ui/finder_dialogs.h"
#include "forms/ui/form_view.h"
#include "platform/prompt/scripted_ui.h"

namespace {

using namespace dax::forms;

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
        return it == values.end() ? Value(std::string()) : it->second;
    }
    bool edit(const std::string& box, const Value& v, dax::platform::prompt::Ui&) override {
        values[box] = v;
        return true;
    }
    std::map<std::string, Value> values;
};

std::string text(const Value& v) {
    return std::get<std::string>(v);
}

TEST(PostcodeBox, FirstKeystrokeOpensTheFinder) {
    std::vector<std::string> asked;
    ui::set_postcode_finder([&](const std::string& typed, QWidget*) {
        asked.push_back(typed);
        return ui::PostcodeAnswer{std::pair<std::string, std::string>{"7621", "Pécs"}, {}};
    });
    Address model;
    dax::platform::prompt::ScriptedUi sui;
    ui::FormView view(model, sui);
    auto* irsz = static_cast<QLineEdit*>(view.widget("irsz"));
    QKeyEvent key(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, "7");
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
    view.show();
    QApplication::setActiveWindow(&view);
    auto* irsz = static_cast<QLineEdit*>(view.widget("irsz"));
    irsz->setFocus();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, "1");
    QApplication::sendEvent(irsz, &key);
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    EXPECT_EQ(text(model.value("varos")), "Budapest");
    EXPECT_EQ(QApplication::focusWidget(), view.widget("utca"));
    ui::set_postcode_finder(nullptr);
}

// The program's own finder over an empty postcode list: the digits typed after the first go
// into its search text, and closing it leaves all four in the postcode box.
class PostcodeFinderDialog : public dax::employees::testing::SatelliteData {};

TEST_F(PostcodeFinderDialog, TypedDigitsSurviveAFinderClosedWithoutAChoice) {
    dax::employees::ui::install_postcode_finder(app_, ui_);
    Address model;
    ui::FormView view(model, ui_);
    auto* irsz = static_cast<QLineEdit*>(view.widget("irsz"));
    std::string search;
    QTimer::singleShot(100, [&] {
        QWidget* finder = QApplication::activeModalWidget();
        ASSERT_NE(finder, nullptr);
        auto* keres = finder->findChild<QLineEdit*>("keres");
        ASSERT_NE(keres, nullptr);
        for (const char* d : {"0", "5", "1"}) {
            QKeyEvent k(QEvent::KeyPress, Qt::Key_0 + (d[0] - '0'), Qt::NoModifier, d);
            QApplication::sendEvent(keres, &k);
        }
        search = keres->text().toStdString();
        static_cast<QDialog*>(finder)->reject();
    });
    QKeyEvent key(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, "1");
    QApplication::sendEvent(irsz, &key);
    EXPECT_EQ(search, "1051");
    EXPECT_EQ(irsz->text().toStdString(), "1051");
    ui::set_postcode_finder(nullptr);
}

} // namespace
