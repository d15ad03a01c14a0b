// What the view shows and does beyond boxes and buttons: picking rows, row styles, focus moves,
// boxes blanked on entry, pictures, context menus.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QUrl>
#include <map>

#include "forms/ui/date_picker_dialog.h"
#include "forms/ui/form_view.h"
#include "platform/prompt/scripted_ui.h"
#include "support/temp_dir.h"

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

namespace {

// Two pages: an address with a postcode, a combo and an amount blanked on entry; a list of
// people (leavers in teal, the current one red and bold), a picture and a menu.
class Parts : public FormModel {
public:
    std::map<std::string, Value> values = {{"irsz", std::string("7621")},
                                           {"utca", std::string("")},
                                           {"osszeg", Decimal(250000)},
                                           {"jelleg", std::string("1")},
                                           {"foto", std::string("")}};
    std::vector<std::string> names = {"Kiss Anna", "Nagy Béla", "Tóth Ede"};
    int current = 0;
    std::vector<std::string> chosen;
    std::map<std::string, int> edits;

    Form layout() const override {
        return Form("reszek", "Részek")
            .page(Page("Cím")
                      .add(TextBox("irsz", "Irányító szám", 4))
                      .add(TextBox("utca", "Utca", 25))
                      .add(ComboBox("jelleg", "Jelleg", 20))
                      .add(NumBox("osszeg", "Összeg", 12).blanked_on_entry())
                      .add(TextBox("email", "E-mail", 30).with_menu()))
            .page(Page("Személyek")
                      .add(Grid{"nevek", {{"nev", "Név", 30}, {"kilep", "Kilépett", 5}}, true})
                      .picture("foto", "Fénykép", 20))
            .with_buttons({Button::of("c_ok"), Button::of("c_exit")});
    }
    Value value(const std::string& box) const override {
        auto it = values.find(box);
        return it == values.end() ? Value(std::string()) : it->second;
    }
    bool edit(const std::string& box, const Value& v, platform::prompt::Ui&) override {
        values[box] = v;
        ++edits[box];
        // afterwards the focus goes to the street
        if (box == "irsz") move_focus("utca");
        return true;
    }
    std::vector<Choice> choices(const std::string& box) const override {
        if (box == "jelleg") return {{"1", "Kedvezményezett eltartott"}, {"2", "Egyik sem"}};
        return {};
    }
    int grid_rows(const std::string&) const override { return static_cast<int>(names.size()); }
    Value grid_value(const std::string&, int row, const std::string& column) const override {
        if (column == "kilep") return std::string(row == 2 ? "I" : "");
        return names.at(static_cast<std::size_t>(row));
    }
    int grid_current(const std::string&) const override { return current; }
    void grid_select(const std::string&, int row, platform::prompt::Ui&) override { current = row; }
    CellStyle grid_style(const std::string&, int row, const std::string& column) const override {
        if (row == current) return {colours::current, "", true};
        if (row == 2) return {colours::leaver, column == "kilep" ? colours::calculated : "", false};
        return {};
    }
    void press(const std::string& button, platform::prompt::Ui& ui) override {
        // OK sends the focus to the second person's name
        if (button == "c_ok") move_focus("nevek", 1, "nev");
        FormModel::press(button, ui);
    }
    std::vector<MenuEntry> context_menu(const std::string& name) const override {
        if (name == "email") return {{"import", "E-mail címek importálása"}};
        if (name == "nevek") return {{"lista", "Lista"}, {"torles", "Törlés"}};
        return {};
    }
    void context_menu_chosen(const std::string& name, const std::string& entry,
                             platform::prompt::Ui&) override {
        chosen.push_back(name + ":" + entry);
    }
};

template <class W> W* child(FormView& v, const char* name) {
    return qobject_cast<W*>(v.widget(name));
}

} // namespace

TEST(FormViewParts, RowsAndCellsTakeTheModelsStyles) {
    Parts m;
    platform::prompt::ScriptedUi ui;
    FormView v(m, ui);
    auto* grid = child<QTableView>(v, "nevek");
    auto at = [&](int r, int c, int role) { return grid->model()->index(r, c).data(role); };
    EXPECT_EQ(at(0, 0, Qt::ForegroundRole).value<QBrush>().color(), QColor(colours::current));
    EXPECT_TRUE(at(0, 0, Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(at(2, 0, Qt::ForegroundRole).value<QBrush>().color(), QColor(colours::leaver));
    EXPECT_FALSE(at(2, 0, Qt::FontRole).isValid());
    // one cell of the row has its own background
    EXPECT_FALSE(at(2, 0, Qt::BackgroundRole).isValid());
    EXPECT_EQ(at(2, 1, Qt::BackgroundRole).value<QBrush>().color(), QColor(colours::calculated));
    EXPECT_FALSE(at(1, 0, Qt::ForegroundRole).isValid());
    // the styles follow the model's current row
    grid->selectionModel()->setCurrentIndex(grid->model()->index(1, 0),
                                            QItemSelectionModel::ClearAndSelect);
    drain();
    EXPECT_EQ(at(1, 0, Qt::ForegroundRole).value<QBrush>().color(), QColor(colours::current));
    EXPECT_FALSE(at(0, 0, Qt::ForegroundRole).isValid());
}

TEST(FormViewParts, TheFocusGoesWhereTheModelSendsIt) {
    Parts m;
    platform::prompt::ScriptedUi ui;
    FormView v(m, ui);
    v.show();
    QApplication::setActiveWindow(&v);
    auto* irsz = child<QLineEdit>(v, "irsz");
    irsz->setFocus();
    drain();
    irsz->setText("1051");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(irsz, &enter); // Enter would go to the next box: the model says
    drain();                               // the street, which is next here as well
    EXPECT_EQ(QApplication::focusWidget(), v.widget("utca"));

    // a grid cell on another page: the page comes forward, the cell becomes current
    child<QPushButton>(v, "c_ok")->click();
    drain();
    auto* grid = child<QTableView>(v, "nevek");
    EXPECT_EQ(v.findChild<QTabWidget*>("pages")->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(grid->currentIndex().column(), 0);
}

// The amount is 0 whenever the focus enters it; what is typed then replaces it.
TEST(FormViewParts, ABoxBlankedOnEntry) {
    Parts m;
    platform::prompt::ScriptedUi ui;
    FormView v(m, ui);
    v.show();
    QApplication::setActiveWindow(&v);
    auto* osszeg = child<QLineEdit>(v, "osszeg");
    EXPECT_EQ(osszeg->text().toStdString(), "250 000");
    osszeg->setFocus();
    drain();
    EXPECT_EQ(osszeg->text().toStdString(), "0");
    osszeg->setText("300000");
    child<QLineEdit>(v, "utca")->setFocus();
    drain();
    EXPECT_EQ(std::get<Decimal>(m.values["osszeg"]), Decimal(300000));
    // Left at the 0 it showed, the box still hands its 0 over, once per entry (a model's
    // "must be filled" message depends on it), also when the model already held 0.
    for (int round : {1, 2}) {
        osszeg->setFocus();
        drain();
        child<QLineEdit>(v, "utca")->setFocus();
        drain();
        EXPECT_EQ(std::get<Decimal>(m.values["osszeg"]), Decimal(0)) << round;
        EXPECT_EQ(m.edits["osszeg"], 1 + round) << round;
    }
    // other boxes keep their text on entry
    child<QLineEdit>(v, "irsz")->setFocus();
    drain();
    EXPECT_EQ(child<QLineEdit>(v, "irsz")->text().toStdString(), "7621");
}

// The picture place shows the file the model names, not its path, and takes a dropped
// picture file.
TEST(FormViewParts, APictureShowsTheFileAndTakesADroppedOne) {
    dax::testing::TempDir dir("kep");
    const std::string file = (dir.path() / "foto.png").string();
    QImage img(40, 60, QImage::Format_RGB32);
    img.fill(Qt::darkBlue);
    ASSERT_TRUE(img.save(QString::fromStdString(file)));
    Parts m;
    platform::prompt::ScriptedUi ui;
    FormView v(m, ui);
    auto* pic = child<QLabel>(v, "foto");
    ASSERT_NE(pic, nullptr);
    EXPECT_TRUE(pic->pixmap().isNull());
    EXPECT_TRUE(pic->text().isEmpty());

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(file))});
    // (straight to the widget: the application passes drops on only during a real drag)
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    static_cast<QObject*>(pic)->event(&drop);
    EXPECT_EQ(std::get<std::string>(m.values["foto"]), file);
    EXPECT_FALSE(pic->pixmap().isNull());
    EXPECT_TRUE(pic->text().isEmpty());

    // a file that is no picture is not taken
    QMimeData other;
    other.setUrls({QUrl::fromLocalFile("/tmp/level.txt")});
    QDropEvent drop2(QPointF(5, 5), Qt::CopyAction, &other, Qt::LeftButton, Qt::NoModifier);
    static_cast<QObject*>(pic)->event(&drop2);
    EXPECT_EQ(std::get<std::string>(m.values["foto"]), file);
}

TEST(FormViewParts, ContextMenusOfABoxAndAGrid) {
    Parts m;
    platform::prompt::ScriptedUi ui;
    FormView v(m, ui);
    v.show();
    std::vector<std::string> seen;
    auto choose = [&](int n) {
        QTimer::singleShot(50, [&seen, n] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            for (QAction* a : menu->actions())
                seen.push_back(a->text().toStdString());
            menu->actions().at(n)->trigger();
            menu->close();
        });
    };
    EXPECT_EQ(v.widget("email")->contextMenuPolicy(), Qt::CustomContextMenu);
    EXPECT_EQ(v.widget("irsz")->contextMenuPolicy(), Qt::DefaultContextMenu);
    choose(0);
    v.open_context_menu("email", v.mapToGlobal(QPoint(10, 10)));
    choose(1);
    v.open_context_menu("nevek", v.mapToGlobal(QPoint(10, 10)));
    EXPECT_EQ(seen, std::vector<std::string>({"E-mail címek importálása", "Lista", "Törlés"}));
    EXPECT_EQ(m.chosen, std::vector<std::string>({"email:import", "nevek:torles"}));
}

// The wheel over a combo without the focus changes nothing; with the focus it does.
TEST(FormViewParts, TheWheelLeavesAnUnfocusedComboAlone) {
    Parts m;
    platform::prompt::ScriptedUi ui;
    FormView v(m, ui);
    v.show();
    QApplication::setActiveWindow(&v);
    auto* combo = child<QComboBox>(v, "jelleg");
    child<QLineEdit>(v, "irsz")->setFocus();
    drain();
    ASSERT_EQ(combo->currentIndex(), 0);
    auto wheel = [&] {
        QWheelEvent e(QPointF(5, 5), combo->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(combo, &e);
    };
    wheel();
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(std::get<std::string>(m.values["jelleg"]), "1");
    combo->setFocus();
    drain();
    wheel();
    EXPECT_EQ(combo->currentIndex(), 1);
}

// Read-only boxes of every kind look the same: the window's colour behind normal text.
TEST(FormViewParts, ReadOnlyBoxesLookAlike) {
    class Browse : public Parts {
    public:
        BoxState state(const std::string&) const override { return {true, true, true}; }
    } m;
    platform::prompt::ScriptedUi ui;
    FormView v(m, ui);
    const QColor window = v.palette().color(QPalette::Window);
    for (const char* name : {"irsz", "osszeg", "jelleg"}) {
        QWidget* w = v.widget(name);
        EXPECT_EQ(w->palette().color(QPalette::Disabled, QPalette::Base), window) << name;
        EXPECT_EQ(w->palette().color(QPalette::Active, QPalette::Base), window) << name;
        EXPECT_EQ(w->palette().color(QPalette::Disabled, QPalette::Text),
                  v.palette().color(QPalette::Active, QPalette::Text))
            << name;
    }
}

// A library button with a picture shows an icon even without the picture's file.
TEST(FormViewParts, LibraryButtonsShowStandardIcons) {
    Parts m;
    platform::prompt::ScriptedUi ui;
    FormView v(m, ui);
    EXPECT_FALSE(child<QPushButton>(v, "c_ok")->icon().isNull());
    EXPECT_FALSE(child<QPushButton>(v, "c_exit")->icon().isNull());
}

namespace {

// Periods with editable dates, the date picker switched on.
class Periods : public FormModel {
public:
    std::vector<Date> tol = {Date(2017, 3, 1), Date(2017, 5, 2)};
    int current = 0;
    bool read_only = false;
    BoxState state(const std::string&) const override {
        BoxState st;
        st.read_only = read_only;
        return st;
    }
    Form layout() const override {
        return Form("idoszak", "Időszakok")
            .page(Page().add(
                Grid{"sorok", {{"nev", "Név", 20}, {"tol", "Tól", 10, BoxKind::Date, 0, true}}}));
    }
    Value value(const std::string&) const override { return std::string(); }
    bool edit(const std::string&, const Value&, platform::prompt::Ui&) override { return false; }
    int grid_rows(const std::string&) const override { return 2; }
    Value grid_value(const std::string&, int row, const std::string& column) const override {
        if (column == "tol") return tol.at(static_cast<std::size_t>(row));
        return std::string(row == 0 ? "Első" : "Második");
    }
    int grid_current(const std::string&) const override { return current; }
    void grid_select(const std::string&, int row, platform::prompt::Ui&) override { current = row; }
    bool grid_edit(const std::string&, int row, const std::string& column, const Value& v,
                   platform::prompt::Ui&) override {
        if (column != "tol") return false;
        tol.at(static_cast<std::size_t>(row)) = std::get<Date>(v);
        return true;
    }
    DatePicking date_picking() const override { return {true, Date(2017, 3, 31), ""}; }
};

} // namespace

// A click on a date cell opens the picker on the cell's date; the picked day goes to the model.
TEST(FormViewParts, DateCellsOpenTheDatePicker) {
    Periods m;
    platform::prompt::ScriptedUi ui;
    FormView v(m, ui);
    v.show();
    drain();
    auto* grid = qobject_cast<QTableView*>(v.widget("sorok"));
    bool opened = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<forms::ui::DatePickerDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        opened = true;
        EXPECT_EQ(d->picker().month(), 5); // the cell's own date
        d->day_button(0 + 15)->click();    // May 2017 begins on a Monday: the 15th
    });
    mouse(grid->viewport(), QEvent::MouseButtonPress,
          grid->visualRect(grid->model()->index(1, 1)).center());
    drain();
    EXPECT_TRUE(opened);
    EXPECT_EQ(m.tol[1], Date(2017, 5, 15));
    EXPECT_EQ(m.current, 1);
    // the name column opens nothing
    mouse(grid->viewport(), QEvent::MouseButtonPress,
          grid->visualRect(grid->model()->index(0, 0)).center());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // nor does a date cell while the model holds the grid read-only
    m.read_only = true;
    v.refresh();
    bool opened_read_only = false;
    QTimer::singleShot(0, [&] {
        if (QWidget* d = QApplication::activeModalWidget()) {
            opened_read_only = true;
            d->close();
        }
    });
    mouse(grid->viewport(), QEvent::MouseButtonPress,
          grid->visualRect(grid->model()->index(0, 1)).center());
    drain();
    EXPECT_FALSE(opened_read_only);
    EXPECT_EQ(m.tol[0], Date(2017, 3, 1));
}

namespace {

// Six cells, three to a row: the first hidden, the last read-only, the second coloured; a click
// on a box puts the last value left in any box into it.
class Cells : public FormModel {
public:
    std::vector<Decimal> values = std::vector<Decimal>(6);
    Decimal last;
    std::vector<int> captions_clicked;
    Form layout() const override {
        return Form("cellak", "Cellák")
            .page(Page().add(CellPanel{"napok", 6, 3, {"H", "K", "Sze"}, BoxKind::Number, 5, 2}))
            .with_buttons({Button::of("c_exit")});
    }
    Value value(const std::string&) const override { return std::string(); }
    bool edit(const std::string&, const Value&, platform::prompt::Ui&) override { return false; }
    PanelCell panel_cell(const std::string&, int cell) const override {
        PanelCell c;
        c.visible = cell != 0;
        c.caption = std::to_string(cell);
        c.colour = cell == 1 ? colours::rest_day : "";
        c.value = values.at(static_cast<std::size_t>(cell));
        c.editable = cell != 5;
        return c;
    }
    void panel_caption_clicked(const std::string&, int cell, platform::prompt::Ui&) override {
        captions_clicked.push_back(cell);
    }
    void panel_box_clicked(const std::string&, int cell, platform::prompt::Ui&) override {
        values.at(static_cast<std::size_t>(cell)) = last;
    }
    bool panel_edit(const std::string&, int cell, const Value& v, platform::prompt::Ui&) override {
        const Decimal d = std::get<Decimal>(v);
        if (d > Decimal(24)) return false;
        values.at(static_cast<std::size_t>(cell)) = last = d;
        return true;
    }
};

} // namespace

// The cells sit under their headings by position; the model's captions, colours and values
// show; a click on a caption or a box and leaving a box go to the model.
TEST(FormViewParts, ACellPanelLaysOutAndForwardsTheCells) {
    Cells m;
    platform::prompt::ScriptedUi ui;
    FormView v(m, ui);
    v.show();
    QApplication::setActiveWindow(&v);
    drain();
    auto box = [&](int n) { return v.findChild<QLineEdit*>("napok_" + QString::number(n)); };
    auto caption = [&](int n) {
        return v.findChild<QLabel*>("napok_caption_" + QString::number(n));
    };
    // the first cell is hidden but keeps its place: the fourth sits under the first heading
    EXPECT_FALSE(box(1)->isVisible());
    EXPECT_TRUE(box(2)->isVisible());
    const auto at = [&](int n) { return box(n)->mapTo(&v, QPoint()); };
    EXPECT_LT(at(4).x(), at(2).x());
    EXPECT_EQ(at(5).x(), at(2).x());
    EXPECT_GT(at(4).y(), at(2).y());
    EXPECT_EQ(caption(2)->text(), "1");
    EXPECT_EQ(caption(2)->palette().color(QPalette::WindowText), QColor(colours::rest_day));
    EXPECT_TRUE(box(6)->isReadOnly());
    EXPECT_FALSE(box(2)->isReadOnly());
    EXPECT_EQ(box(2)->text(), "0,00");

    mouse(caption(3), QEvent::MouseButtonPress, QPoint(2, 2));
    EXPECT_EQ(m.captions_clicked, std::vector<int>{2});

    // a value left in one box, then a click on another box: the value goes there
    box(2)->setFocus();
    drain();
    box(2)->setText("7.30");
    box(3)->setFocus();
    drain();
    EXPECT_EQ(m.values[1], Decimal::parse("7.30"));
    mouse(box(4), QEvent::MouseButtonPress, QPoint(2, 2));
    drain();
    EXPECT_EQ(box(4)->text(), "7,30");
    EXPECT_EQ(m.values[3], Decimal::parse("7.30"));
    // a refused value goes back to the model's; the read-only box takes no click
    box(2)->setFocus();
    drain();
    box(2)->setText("30");
    box(3)->setFocus();
    drain();
    EXPECT_EQ(box(2)->text(), "7,30");
    mouse(box(6), QEvent::MouseButtonPress, QPoint(2, 2));
    EXPECT_EQ(m.values[5], Decimal(0));
}

namespace {

// A list over a hidden list, a heading and boxes in two columns, as the monthly absence page.
class Columns : public FormModel {
public:
    bool with_hidden = true;
    bool breaks = true;

    Form layout() const override {
        Page p("Távollétek");
        p.add(Grid{"sorok", {{"kod", "Kód", 3}, {"megn", "Megnevezés", 20}}});
        if (with_hidden) p.add(Grid{"rejtett", {{"evho", "Evho", 7}}});
        p.group("Napok").add(NumBox("a", "Első", 6)).add(NumBox("b", "Második", 6));
        if (breaks) p.column_break();
        p.add(NumBox("c", "Harmadik", 6)).add(NumBox("d", "Negyedik", 6));
        return Form("oszlop", "Oszlopok").page(p).with_buttons({Button::of("c_exit")});
    }
    Value value(const std::string&) const override { return Decimal(0); }
    bool edit(const std::string&, const Value&, platform::prompt::Ui&) override { return true; }
    BoxState state(const std::string& box) const override {
        BoxState s;
        if (box == "rejtett") s.visible = false;
        return s;
    }
};

// The view of the model, shown at a size where every page fits.
void show_at_size(FormView& v) {
    v.resize(900, 600);
    v.show();
    drain();
}

QRect placed(FormView& v, const char* name) {
    QWidget* w = v.widget(name);
    return QRect(w->mapTo(&v, QPoint(0, 0)), w->size());
}

} // namespace

TEST(FormViewParts, AColumnBreakSetsTheBoxesBesideEachOtherUnderTheList) {
    Columns m;
    platform::prompt::ScriptedUi ui;
    FormView v(m, ui);
    show_at_size(v);
    const QRect list = placed(v, "sorok"), a = placed(v, "a"), b = placed(v, "b"),
                c = placed(v, "c"), d = placed(v, "d");
    EXPECT_GT(c.left(), a.right()); // the second column stands to the right
    EXPECT_EQ(c.top(), a.top());    // the columns begin together under the heading
    EXPECT_EQ(d.top(), b.top());
    EXPECT_GT(a.top(), list.bottom());

    Columns one;
    one.breaks = false;
    FormView w(one, ui);
    show_at_size(w);
    EXPECT_EQ(placed(w, "c").left(), placed(w, "a").left()); // without a break: one column
    EXPECT_GT(placed(w, "c").top(), placed(w, "b").top());
}

TEST(FormViewParts, AHiddenGridLeavesItsRoomToTheGridShown) {
    platform::prompt::ScriptedUi ui;
    const auto list_height = [&](bool with_hidden) {
        Columns m;
        m.with_hidden = with_hidden;
        FormView v(m, ui);
        show_at_size(v);
        return v.widget("sorok")->height();
    };
    EXPECT_EQ(list_height(true), list_height(false));
}
