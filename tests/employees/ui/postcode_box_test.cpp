// The first keystroke in a postcode box opens the program's postcode finder, whose choice
// fills the postcode and the town.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <map>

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
        return std::optional<std::pair<std::string, std::string>>({"7621", "Pécs"});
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

    // Closed without a choice: the box takes the keystroke as typed.
    ui::set_postcode_finder(
        [&](const std::string&, QWidget*) -> std::optional<std::pair<std::string, std::string>> {
            return std::nullopt;
        });
    Address other;
    ui::FormView view2(other, sui);
    auto* irsz2 = static_cast<QLineEdit*>(view2.widget("irsz"));
    QKeyEvent key2(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, "1");
    QApplication::sendEvent(irsz2, &key2);
    EXPECT_EQ(irsz2->text().toStdString(), "1");
    EXPECT_EQ(text(other.value("varos")), "");
    ui::set_postcode_finder(nullptr);
}

} // namespace
