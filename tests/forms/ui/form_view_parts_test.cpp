// What the view shows and does beyond boxes and buttons: picking rows, row styles, focus moves,
// boxes blanked on entry, pictures, context menus.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableView>

#include "forms/ui/form_view.h"
#include "platform/prompt/scripted_ui.h"

using namespace dax;
using namespace dax::forms;
using dax::forms::ui::FormView;

namespace {

void drain() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// A list of names; every pick is counted.
class Picks : public FormModel {
public:
    std::vector<std::string> names = {"Kiss Anna"};
    int current = 0;
    std::vector<int> picked;

    Form layout() const override {
        return Form("valaszt", "Választás")
            .page(Page().add(Grid{"nevek", {{"nev", "Név", 30}}}))
            .with_buttons({Button::of("c_exit")});
    }
    Value value(const std::string&) const override { return std::string(); }
    bool edit(const std::string&, const Value&, platform::prompt::Ui&) override { return false; }
    int grid_rows(const std::string&) const override { return static_cast<int>(names.size()); }
    Value grid_value(const std::string&, int row, const std::string&) const override {
        return names.at(static_cast<std::size_t>(row));
    }
    int grid_current(const std::string&) const override { return current; }
    void grid_select(const std::string&, int row, platform::prompt::Ui&) override {
        current = row;
        picked.push_back(row);
    }
};

void mouse(QWidget* w, QEvent::Type type, QPoint at) {
    QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void key(QWidget* w, int k) {
    QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, k == Qt::Key_Space ? " " : "");
    QApplication::sendEvent(w, &e);
}

} // namespace

// The only row of a list is current from the start: a click, a double click, Enter or Space on
// it picks it, each once; a click on another row picks that row once.
TEST(FormViewParts, TheCurrentRowCanBePicked) {
    Picks m;
    platform::prompt::ScriptedUi ui;
    FormView v(m, ui);
    v.show();
    drain();
    auto* grid = qobject_cast<QTableView*>(v.widget("nevek"));
    ASSERT_NE(grid, nullptr);
    const QPoint row0 = grid->visualRect(grid->model()->index(0, 0)).center();
    QWidget* port = grid->viewport();

    mouse(port, QEvent::MouseButtonPress, row0);
    mouse(port, QEvent::MouseButtonRelease, row0);
    EXPECT_EQ(m.picked, std::vector<int>({0}));

    mouse(port, QEvent::MouseButtonPress, row0);
    mouse(port, QEvent::MouseButtonRelease, row0);
    mouse(port, QEvent::MouseButtonDblClick, row0);
    mouse(port, QEvent::MouseButtonRelease, row0);
    EXPECT_EQ(m.picked, std::vector<int>({0, 0}));

    key(grid, Qt::Key_Return);
    key(grid, Qt::Key_Space);
    EXPECT_EQ(m.picked, std::vector<int>({0, 0, 0, 0}));

    m.names.push_back("Nagy Béla");
    m.picked.clear();
    v.refresh();
    const QPoint row1 = grid->visualRect(grid->model()->index(1, 0)).center();
    mouse(port, QEvent::MouseButtonPress, row1);
    mouse(port, QEvent::MouseButtonRelease, row1);
    EXPECT_EQ(m.picked, std::vector<int>({1}));
}
