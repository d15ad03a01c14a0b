// The toolkit's controls beyond line boxes: spinners, option groups, combo cells, the cell
// events of grids, box colours, numbers as they are written, disabled pages and a window that
// fits its screen.
#include <gtest/gtest.h>

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <map>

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

template <class W> W* child(FormView& v, const char* name) {
    return qobject_cast<W*>(v.widget(name));
}

class Controls : public FormModel {
public:
    std::map<std::string, Value> values = {{"honap", Decimal(3)},
                                           {"tipus", std::string("2")},
                                           {"bizt", Decimal(1)},
                                           {"ber", Decimal(250000)},
                                           {"ora", Decimal::parse("11363.6")},
                                           {"nev", std::string("Kiss Anna")}};
    std::vector<std::string> kod = {"A1", "B2"};
    std::vector<std::string> entered, keys;
    int low = 2, high = 5;
    bool leaver = false;
    bool page_two = true;

    Form layout() const override {
        return Form("vezerlok", "Vezérlők")
            .page(Page("Első")
                      .add(SpinBox("honap", "Hónap", 0, 12))
                      .add(OptionGroup("tipus", "Típus"))
                      .add(OptionGroup("bizt", "Biztosítás").in_a_row())
                      .add(NumBox("ber", "Bér", 12, 2).in_forints())
                      .add(NumBox("ora", "Órabér", 10, 2))
                      .add(TextBox("nev", "Név", 30))
                      .add(Grid{"sorok",
                                {{"kod", "Kód", 4, BoxKind::Combo, 0, true},
                                 {"megj", "Megjegyzés", 10, BoxKind::Text, 0, true, false, true},
                                 {"osszeg", "Fizetési hely neve", 3, BoxKind::Number, 2}}}))
            .page(Page("Második").add(TextBox("masik", "Másik", 10)))
            .with_buttons({Button::of("c_exit")});
    }
    Value value(const std::string& box) const override {
        const auto it = values.find(box);
        return it == values.end() ? Value(std::string()) : it->second;
    }
    bool edit(const std::string& box, const Value& v, platform::prompt::Ui&) override {
        values[box] = v;
        return true;
    }
    BoxState state(const std::string& box) const override {
        BoxState s;
        if (box == "nev" && leaver) s.colour = colours::leaver;
        return s;
    }
    std::vector<Choice> choices(const std::string& box) const override {
        if (box == "tipus") return {{"1", "Egy"}, {"2", "Kettő"}, {"3", "Három"}};
        if (box == "bizt") return {{"1", "Biztosított"}, {"2", "Nem biztosított"}};
        return {};
    }
    std::optional<SpinBounds> spin_bounds(const std::string& box) const override {
        if (box == "honap") return SpinBounds{low, high};
        return std::nullopt;
    }
    bool page_enabled(int page) const override { return page == 0 || page_two; }
    int grid_rows(const std::string&) const override { return static_cast<int>(kod.size()); }
    Value grid_value(const std::string&, int row, const std::string& column) const override {
        if (column == "kod") return kod.at(static_cast<std::size_t>(row));
        if (column == "osszeg") return Decimal(1234567);
        return std::string("x");
    }
    int grid_current(const std::string&) const override { return 0; }
    std::vector<Choice> grid_choices(const std::string&, int, const std::string&) const override {
        return {{"A1", "A1 Alapbér"}, {"C3", "C3 Prémium"}};
    }
    bool grid_edit(const std::string&, int row, const std::string& column, const Value& v,
                   platform::prompt::Ui&) override {
        if (column != "kod") return false;
        kod.at(static_cast<std::size_t>(row)) = std::get<std::string>(v);
        return true;
    }
    void grid_entered(const std::string&, int row, const std::string& column,
                      platform::prompt::Ui&) override {
        entered.push_back(std::to_string(row) + column);
    }
    bool grid_key(const std::string&, int, const std::string& column, const std::string& key,
                  platform::prompt::Ui&) override {
        keys.push_back(column + ":" + key);
        return key == "F2";
    }
};

} // namespace

// The spinner shows the model's bounds and value; a step goes to the model at once, a typed
// value beyond the bounds is held within them.
TEST(FormViewControls, ASpinnerKeepsTheModelsBounds) {
    Controls m;
    platform::prompt::ScriptedUi ui;
    FormView v(m, ui);
    v.show();
    auto* s = child<QSpinBox>(v, "honap");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->minimum(), 2);
    EXPECT_EQ(s->maximum(), 5);
    EXPECT_EQ(s->value(), 3);
    s->stepUp();
    EXPECT_EQ(std::get<Decimal>(m.values["honap"]), Decimal(4));
    s->setValue(9);
    EXPECT_EQ(std::get<Decimal>(m.values["honap"]), Decimal(5));
    // new bounds follow the model after the next event
    m.high = 12;
    v.refresh();
    EXPECT_EQ(s->maximum(), 12);
    s->stepUp();
    EXPECT_EQ(std::get<Decimal>(m.values["honap"]), Decimal(6));
}

// Each choice is an option button; a click hands the choice over in the kind of value the model
// gives (text or number), and the button checked follows the model.
TEST(FormViewControls, AnOptionGroupOffersTheChoicesAsButtons) {
    Controls m;
    platform::prompt::ScriptedUi ui;
    FormView v(m, ui);
    v.show();
    auto* two = v.findChild<QRadioButton*>("tipus_2");
    auto* three = v.findChild<QRadioButton*>("tipus_3");
    ASSERT_NE(two, nullptr);
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->text(), "Három");
    EXPECT_TRUE(two->isChecked());
    three->click();
    EXPECT_EQ(std::get<std::string>(m.values["tipus"]), "3");
    EXPECT_TRUE(three->isChecked());
    EXPECT_FALSE(two->isChecked());

    auto* nem = v.findChild<QRadioButton*>("bizt_2");
    ASSERT_NE(nem, nullptr);
    nem->click();
    EXPECT_EQ(std::get<Decimal>(m.values["bizt"]), Decimal(2));
    // a value that is none of the choices checks none
    m.values["tipus"] = std::string("9");
    nem->click();
    EXPECT_FALSE(three->isChecked());
    EXPECT_FALSE(v.findChild<QRadioButton*>("tipus_1")->isChecked());
}

// A combo cell opens a drop-down of the model's lines; the line picked is the cell's value.
TEST(FormViewControls, AComboCellOffersTheModelsLines) {
    Controls m;
    platform::prompt::ScriptedUi ui;
    FormView v(m, ui);
    v.show();
    auto* grid = child<QTableView>(v, "sorok");
    const QModelIndex cell = grid->model()->index(1, 0);
    grid->setCurrentIndex(cell);
    grid->edit(cell);
    auto* combo = grid->findChild<QComboBox*>("sorok_kod");
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(1), "C3 Prémium");
    combo->setCurrentIndex(1);
    emit combo->activated(1);
    drain();
    EXPECT_EQ(m.kod[1], "C3");
    EXPECT_EQ(grid->model()->index(1, 0).data().toString(), "C3");
}

// The model hears which cell the focus entered and the keys pressed there; a key it uses starts
// no typing. A column blanked on entry opens its editor empty.
TEST(FormViewControls, GridCellsReportEntryAndKeys) {
    Controls m;
    platform::prompt::ScriptedUi ui;
    FormView v(m, ui);
    v.show();
    QApplication::setActiveWindow(&v);
    auto* grid = child<QTableView>(v, "sorok");
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 1));
    grid->setCurrentIndex(grid->model()->index(1, 1));
    drain();
    ASSERT_GE(m.entered.size(), 2u);
    EXPECT_EQ(m.entered[m.entered.size() - 2], "0megj");
    EXPECT_EQ(m.entered.back(), "1megj");
    // the current column stays after the model's refresh
    EXPECT_EQ(grid->currentIndex().column(), 1);

    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QApplication::sendEvent(grid, &f2);
    drain();
    EXPECT_EQ(m.keys, std::vector<std::string>{"megj:F2"});
    EXPECT_EQ(grid->findChild<QLineEdit*>(), nullptr);

    grid->edit(grid->currentIndex());
    auto* editor = grid->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "");
}

// Numbers are grouped with a blank after a decimal comma, a whole forint amount without
// decimals; a box takes the number typed with or without the blanks.
TEST(FormViewControls, NumbersAreWrittenAsHungariansWriteThem) {
    Controls m;
    platform::prompt::ScriptedUi ui;
    FormView v(m, ui);
    v.show();
    auto* ber = child<QLineEdit>(v, "ber");
    EXPECT_EQ(ber->text(), "250 000");
    EXPECT_EQ(child<QLineEdit>(v, "ora")->text(), "11 363,60");
    auto* grid = child<QTableView>(v, "sorok");
    EXPECT_EQ(grid->model()->index(0, 2).data().toString(), "1 234 567,00");
    for (const char* typed : {"312500", "312 500", "312 500,50"}) {
        ber->setText(typed);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(ber, &enter);
        EXPECT_EQ(std::get<Decimal>(m.values["ber"]),
                  std::string(typed) == "312 500,50" ? Decimal::parse("312500.5") : Decimal(312500))
            << typed;
    }
    EXPECT_EQ(ber->text(), "312 500,50");
}

// A click into an amount that shows 0 lets the digits typed replace the 0; a click into another
// amount puts the insertion point where it was clicked.
TEST(FormViewControls, AClickIntoAZeroAmountTypesOverIt) {
    Controls m;
    m.values["ber"] = Decimal(0);
    platform::prompt::ScriptedUi ui;
    FormView v(m, ui);
    v.show();
    QApplication::setActiveWindow(&v);
    child<QLineEdit>(v, "nev")->setFocus();
    drain();
    const auto click_and_type = [&](const char* box, Qt::Key key, const char* text) {
        auto* e = child<QLineEdit>(v, box);
        // Left of the right-aligned figures, where a click puts the insertion point first.
        const QPoint at(e->width() / 4, e->height() / 2);
        // As the window does with a click: the focus first, then the press.
        e->setFocus(Qt::MouseFocusReason);
        QMouseEvent press(QEvent::MouseButtonPress, at, e->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(e, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, e->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(e, &release);
        drain();
        QKeyEvent k(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(e, &k);
        return e->text().toStdString();
    };
    EXPECT_EQ(click_and_type("ber", Qt::Key_7, "7"), "7");
    EXPECT_EQ(click_and_type("ora", Qt::Key_1, "1"), "111 363,60");
}

// A heading is never cut: the column is as wide as its caption.
TEST(FormViewControls, AHeadingFitsItsColumn) {
    Controls m;
    platform::prompt::ScriptedUi ui;
    FormView v(m, ui);
    v.show();
    auto* grid = child<QTableView>(v, "sorok");
    const int caption =
        grid->horizontalHeader()->fontMetrics().horizontalAdvance("Fizetési hely neve");
    EXPECT_GT(grid->columnWidth(2), caption);
}

// The list a form browses (the read-only grid that opens its first page) shows eight rows; the
// form opens wide enough for all its columns.
TEST(FormViewControls, ABrowseListShowsEightRowsAndAllItsColumns) {
    class Browse : public Controls {
    public:
        Form layout() const override {
            std::vector<GridColumn> columns;
            for (int c = 0; c < 7; ++c)
                columns.push_back({"c" + std::to_string(c), "Oszlop " + std::to_string(c), 9});
            return Form("lista", "Lista")
                .page(Page("Lista").add(Grid{"sorok", columns}).add(TextBox("nev", "Név", 30)))
                .with_buttons({Button::of("c_exit")});
        }
    } m;
    platform::prompt::ScriptedUi ui;
    FormView v(m, ui);
    v.show();
    drain();
    auto* grid = child<QTableView>(v, "sorok");
    EXPECT_GE(grid->viewport()->height(), grid->verticalHeader()->defaultSectionSize() * 8);
    int columns = 0;
    for (int c = 0; c < 7; ++c)
        columns += grid->columnWidth(c);
    EXPECT_GE(grid->viewport()->width(), columns);
}

TEST(FormViewControls, BoxesTakeTheModelsTextColour) {
    Controls m;
    platform::prompt::ScriptedUi ui;
    FormView v(m, ui);
    v.show();
    auto* nev = child<QLineEdit>(v, "nev");
    const QColor usual = nev->palette().color(QPalette::Text);
    m.leaver = true;
    v.refresh();
    EXPECT_EQ(nev->palette().color(QPalette::Text), QColor(colours::leaver));
    m.leaver = false;
    v.refresh();
    EXPECT_EQ(nev->palette().color(QPalette::Text), usual);
}

TEST(FormViewControls, APageThatCannotBeChosenIsDrawnDisabled) {
    Controls m;
    platform::prompt::ScriptedUi ui;
    FormView v(m, ui);
    v.show();
    auto* pages = v.findChild<QTabWidget*>("pages");
    EXPECT_TRUE(pages->isTabEnabled(1));
    m.page_two = false;
    v.refresh();
    EXPECT_FALSE(pages->isTabEnabled(1));
    EXPECT_TRUE(pages->isTabEnabled(0));
}

// A form taller than the screen opens within it, its pages scrolling; it never grows past it.
TEST(FormViewControls, AWindowOpensWholeOnTheScreen) {
    class Tall : public Controls {
    public:
        Form layout() const override {
            Page p("Hosszú");
            for (int i = 0; i < 80; ++i)
                p.add(TextBox("b" + std::to_string(i), "Mező " + std::to_string(i), 20));
            return Form("magas", "Magas").page(p).with_buttons({Button::of("c_exit")});
        }
    } m;
    platform::prompt::ScriptedUi ui;
    FormView v(m, ui);
    v.show();
    drain();
    const QRect room = v.screen()->availableGeometry();
    EXPECT_TRUE(room.contains(v.frameGeometry())) << v.frameGeometry().height();
    EXPECT_LE(v.maximumHeight(), room.height());
}

// A code box that hides itself once a new code is taken hands the focus to the box after it,
// not to the one after that.
TEST(FormViewControls, TheFocusOrderHoldsAfterACodeBox) {
    class Code : public Controls {
    public:
        bool taken = false;
        Form layout() const override {
            return Form("kod", "Kód")
                .page(Page()
                          .add(TextBox("ujkod", "Új kód", 3))
                          .add(TextBox("nev", "Név", 30))
                          .add(TextBox("varos", "Város", 30)))
                .with_buttons({Button::of("c_exit")});
        }
        BoxState state(const std::string& box) const override {
            BoxState s;
            if (box == "ujkod") s.visible = !taken;
            return s;
        }
        bool edit(const std::string& box, const Value& v, platform::prompt::Ui& ui) override {
            if (box == "ujkod") taken = true;
            return Controls::edit(box, v, ui);
        }
    } m;
    platform::prompt::ScriptedUi ui;
    FormView v(m, ui);
    v.show();
    QApplication::setActiveWindow(&v);
    auto* ujkod = child<QLineEdit>(v, "ujkod");
    ujkod->setFocus();
    drain();
    ujkod->setText("ABC");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(ujkod, &enter);
    drain();
    EXPECT_TRUE(m.taken);
    EXPECT_EQ(QApplication::focusWidget(), v.widget("nev"));
}
