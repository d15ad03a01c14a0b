// The view plays a model's animation of floating pictures on a timer: the event that asked for
// it ends at once, the frames follow while other events run, the box with the focus takes no
// typing meanwhile, and afterwards the pictures show as the model says.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include "forms/ui/form_view.h"
#include "platform/prompt/scripted_ui.h"

using namespace dax;
using namespace dax::forms;
using dax::forms::ui::FormView;

namespace {

class Pictures : public FormModel {
public:
    bool b_at_rest = true; // the model shows "b" when no animation runs

    Form layout() const override {
        return Form("kepek", "Képek")
            .page(Page("Egy").add(TextBox("nev", "Név", 20)).floating_pictures({"a", "b"}))
            .with_buttons({Button::own("go", "Mehet"), Button::of("c_exit")});
    }
    Value value(const std::string& box) const override {
        if (box == "a" || box == "b")
            return std::string(DAX_SOURCE_DIR) + "/data/pictures/virag" + (box == "a" ? "1" : "2") +
                   ".png";
        return std::string("Kiss Anna");
    }
    bool edit(const std::string&, const Value&, platform::prompt::Ui&) override { return true; }
    BoxState state(const std::string& box) const override {
        BoxState s;
        if (box == "a") s.visible = false;
        if (box == "b") s.visible = b_at_rest;
        return s;
    }
    void press(const std::string& button, platform::prompt::Ui& ui) override {
        if (button == "go")
            animate({{{"a"}, {"b"}, 60}, {{"b"}, {"a"}, 60}, {{}, {"b"}, 60}});
        else
            FormModel::press(button, ui);
    }
};

// What shows of the two pictures: "", "a", "b" or "ab".
std::string frame(const FormView& v) {
    std::string f;
    if (v.widget("a")->isVisible()) f += "a";
    if (v.widget("b")->isVisible()) f += "b";
    return f;
}

TEST(FormViewAnimation, PlaysOnATimerWithoutHoldingTheEventLoop) {
    Pictures m;
    platform::prompt::ScriptedUi ui;
    FormView v(m, ui);
    v.show();
    QApplication::processEvents();
    auto* pic = qobject_cast<QLabel*>(v.widget("a"));
    ASSERT_NE(pic, nullptr);
    EXPECT_FALSE(pic->pixmap().isNull());
    auto* nev = qobject_cast<QLineEdit*>(v.widget("nev"));
    nev->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(frame(v), "b");

    QElapsedTimer clock;
    clock.start();
    qobject_cast<QPushButton*>(v.widget("go"))->click();
    // The press has returned before any step ran.
    EXPECT_TRUE(v.animating());
    EXPECT_EQ(frame(v), "b");
    EXPECT_EQ(m.animations_asked(), 1);

    int ticks = 0;
    QTimer other;
    QObject::connect(&other, &QTimer::timeout, [&] { ++ticks; });
    other.start(5);
    std::vector<std::string> frames{frame(v)};
    bool read_only_meanwhile = false;
    bool refreshed = false;
    while (v.animating() && clock.elapsed() < 3000) {
        QApplication::processEvents();
        QThread::msleep(2);
        if (frame(v) != frames.back()) frames.push_back(frame(v));
        read_only_meanwhile = read_only_meanwhile || nev->isReadOnly();
        // A refresh in between keeps the frame the steps have reached.
        if (!refreshed && frames.back() == "a") {
            v.refresh();
            refreshed = true;
            EXPECT_EQ(frame(v), "a");
        }
    }
    QApplication::processEvents();
    if (frame(v) != frames.back()) frames.push_back(frame(v));
    EXPECT_FALSE(v.animating());
    EXPECT_EQ(frames, (std::vector<std::string>{"b", "a", "b", "", "b"}));
    EXPECT_GE(clock.elapsed(), 150);
    EXPECT_GE(ticks, 5); // other events ran while it played
    EXPECT_TRUE(read_only_meanwhile);
    EXPECT_FALSE(nev->isReadOnly());
}

TEST(FormViewAnimation, ANewAnimationReplacesTheOneStillPlaying) {
    Pictures m;
    m.b_at_rest = false;
    platform::prompt::ScriptedUi ui;
    FormView v(m, ui);
    v.show();
    auto* go = qobject_cast<QPushButton*>(v.widget("go"));
    go->click();
    QElapsedTimer clock;
    clock.start();
    while (frame(v) != "a" && clock.elapsed() < 1000)
        QApplication::processEvents();
    go->click();
    while (v.animating() && clock.elapsed() < 3000) {
        QApplication::processEvents();
        QThread::msleep(2);
    }
    EXPECT_EQ(m.animations_asked(), 2);
    EXPECT_EQ(frame(v), "");
    EXPECT_GE(clock.elapsed(), 150);
}

} // namespace
