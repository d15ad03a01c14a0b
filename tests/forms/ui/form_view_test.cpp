/*
 * Drives real FormView and DatePickerDialog widgets with synthetic Qt events and checks what
 * reaches the model behind them. Sample is the model for most tests: the view takes its layout and
 * values from it, hands entries back through edit, grid_edit and press, and the tests then read
 * Sample's public fields. A ScriptedUi collects the messages a user would have seen. Where a call
 * blocks in a modal loop, a zero-delay timer has to be armed first, because only code running
 * inside that loop can close the dialog. Tests that depend on queued work call drain before they
 * look at the result.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

#include "app/error_handler.h"
#include "core/text.h"
#include "forms/row_buffer.h"
#include "forms/ui/date_picker_dialog.h"
#include "forms/ui/form_view.h"
#include "platform/prompt/scripted_ui.h"
#include "platform/store/database.h"
#include "schema/catalogue.h"
#include "support/temp_dir.h"

using namespace dax;
using namespace dax::forms;
using dax::forms::ui::FormView;

namespace {

// The binary's main (tests/support/ui) makes the one application object.
QApplication& application() {
    // Dereferences qApp, so the application object must exist before a test calls this; nothing is
    // created here.
    return *qApp;
}

// Two pages, boxes of several kinds, a grid with one editable column, buttons, both strips.
class Sample : public FormModel {
public:
    std::string nev = "Kiss Anna";
    Decimal ber = Decimal(250000);
    Date belep = Date(2017, 3, 1);
    bool aktiv = false;
    std::vector<std::string> megn = {"Első", "Második", "Harmadik"};
    // Zero-based row, written by grid_select and read back through grid_current.
    int current = 0;
    // Button names in the order they were pressed, including a press that then threw.
    std::vector<std::string> pressed;
    // Read inside layout(), so a test has to set it before the view or dialog is built from this
    // model.
    bool modal = false;

    // Builds a new Form on each call and returns it by value, so a derived test model can take
    // Sample::layout(), change one property and return it without touching this one.
    Form layout() const override {
        Form f =
            Form("minta", "Minta adatlap")
                .page(Page("Alapadatok")
                          .group("Személy")
                          .add(TextBox("nev", "Név", 30))
                          .add(Box("kod", "Kód").w(3).with_mask("!!9"))
                          .add(NumBox("ber", "Bér", 12))
                          .add(DateBox("belep", "Belépés"))
                          .add(CheckBox("aktiv", "Aktív"))
                          .notice("A név nem lehet üres."))
                .page(Page("Sorok").add(Grid{"sorok",
                                             {{"sor", "Sor", 4, BoxKind::Number},
                                              {"megn", "Megnevezés", 20, BoxKind::Text, 0, true}}}))
                .with_buttons({Button::of("c_ok"), Button::of("c_exit")})
                .with_context()
                .with_navigation();
        if (modal) f.as_dialog();
        return f;
    }
    // The alternative put into the Value must be the one edit() takes out for the same box: text
    // for nev, Decimal for ber, Date for belep, bool for aktiv. A box not listed, such as kod,
    // reads as empty text.
    Value value(const std::string& box) const override {
        if (box == "nev") return nev;
        if (box == "ber") return ber;
        if (box == "belep") return belep;
        if (box == "aktiv") return aktiv;
        return std::string();
    }
    // Returning false means the entry was refused and the field keeps its old value. std::get
    // throws if the view hands over another type than the box's own. A box without a branch, such
    // as kod, is accepted but stored nowhere.
    bool edit(const std::string& box, const Value& v, platform::prompt::Ui& ui) override {
        if (box == "nev") {
            const auto& s = std::get<std::string>(v);
            if (s.empty()) {
                ui.message("HIBA", "A név nem lehet üres.");
                return false;
            }
            nev = s;
        } else if (box == "ber") {
            ber = std::get<Decimal>(v);
        } else if (box == "belep") {
            belep = std::get<Date>(v);
        } else if (box == "aktiv") {
            aktiv = std::get<bool>(v);
        }
        return true;
    }
    // The grid's name is ignored here and in the methods below because the layout has just one
    // grid.
    int grid_rows(const std::string&) const override { return static_cast<int>(megn.size()); }
    Value grid_value(const std::string&, int row, const std::string& column) const override {
        // The row number is computed, not stored: row 0 shows 1, row 2 shows 3. That is why
        // grid_edit refuses this column.
        if (column == "sor") return Decimal(row + 1);
        return megn.at(static_cast<std::size_t>(row));
    }
    int grid_current(const std::string&) const override { return current; }
    void grid_select(const std::string&, int row, platform::prompt::Ui&) override { current = row; }
    bool grid_edit(const std::string&, int row, const std::string& column, const Value& v,
                   platform::prompt::Ui&) override {
        if (column != "megn") return false;
        // at() throws std::out_of_range for a row outside the list instead of writing past its
        // end.
        megn.at(static_cast<std::size_t>(row)) = std::get<std::string>(v);
        return true;
    }
    void press(const std::string& button, platform::prompt::Ui& ui) override {
        // Recorded before the possible throw, so a failing c_ok still counts as pressed. Sample
        // has no handling of its own for c_exit, so the base call must stay.
        pressed.push_back(button);
        if (button == "c_ok" && fail_ok) throw std::domain_error("Nullával való osztás");
        FormModel::press(button, ui);
    }
    // When set, c_ok throws the domain_error whose text appears in k_division_report.
    bool fail_ok = false;
    ContextStrip context() const override { return {"2017.03.31", "001", "Minta Kft."}; }
    bool datfg = false;
    // Reads datfg at call time. The picker test switches it off while the form is already shown
    // and expects the next click to obey.
    DatePicking date_picking() const override { return {datfg, Date(2017, 3, 31), ""}; }
};

// How the form reports the sample's failing step: as the shell reports any error of a form.
const char* const k_division_report = "Hiba száma...:1307\n"
                                      "Üzenet.......:Nullával való osztás\n"
                                      "Hiba ok......:Minta adatlap\n"
                                      "Program .....:minta\n"
                                      "Programsor...:0";

// Gives null when the named widget is not a W, so a test that goes on to use the pointer several
// times asserts it first.
template <class W> W* child(FormView& v, const char* name) {
    return qobject_cast<W*>(v.widget(name));
}

// sendEvent delivers at once and does not take ownership, so the event can live on the stack and
// the model can be checked on the very next line. The widget need not have the keyboard focus.
void leave_with_enter(QWidget* w) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

// Several passes, because handling one queued event may queue another. Deferred deletes are not
// covered: without a running event loop processEvents leaves them, and a test that needs them has
// to send them itself.
void drain() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

} // namespace

TEST(FormView, RendersPagesGridButtonsAndStrips) {
    application();
    Sample m;
    platform::prompt::ScriptedUi ui;
    FormView v(m, ui);
    v.show();
    auto* pages = v.findChild<QTabWidget*>("pages");
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->count(), 2);
    EXPECT_EQ(pages->tabText(1), "Sorok");
    EXPECT_EQ(v.windowTitle(), "Minta adatlap");
    EXPECT_EQ(child<QLineEdit>(v, "nev")->text(), "Kiss Anna");
    // The model holds plain 250000; the view groups the digits for display.
    EXPECT_EQ(child<QLineEdit>(v, "ber")->text(), "250 000");
    EXPECT_EQ(child<QLineEdit>(v, "belep")->displayText(), "2017.03.01");
    EXPECT_EQ(child<QLineEdit>(v, "cx_cegnev")->text(), "Minta Kft.");
    EXPECT_TRUE(child<QLineEdit>(v, "cx_today")->isReadOnly());
    // The ampersand is Qt's mnemonic mark: it is part of text() but is drawn as an underline.
    EXPECT_EQ(child<QPushButton>(v, "c_ok")->text(), "&Ok");
    EXPECT_EQ(child<QPushButton>(v, "c_kovetk")->text(), "&Követk.");
    auto* grid = child<QTableView>(v, "sorok");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->model()->rowCount(), 3);
    // Model indexes are zero-based, row first: (1, 1) is the second row's megn cell, while column
    // 0 holds the computed row number.
    EXPECT_EQ(grid->model()->index(1, 1).data().toString(), "Második");
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), "Megnevezés");
}

TEST(FormView, LeftBoxHandsItsValueToTheModel) {
    application();
    Sample m;
    platform::prompt::ScriptedUi ui;
    FormView v(m, ui);
    v.show();

    auto* nev = child<QLineEdit>(v, "nev");
    // setText only changes what the box shows. The Enter sent after it is what makes the view pass
    // the text to edit().
    nev->setText("Nagy Péter");
    leave_with_enter(nev);
    EXPECT_EQ(m.nev, "Nagy Péter");

    auto* ber = child<QLineEdit>(v, "ber");
    ber->setText("312500");
    // The other way out of a box: losing the focus must hand over the value just as Enter does.
    // The number is typed without grouping.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(ber, &out);
    EXPECT_EQ(m.ber, Decimal(312500));

    auto* belep = child<QLineEdit>(v, "belep");
    belep->setText("2017.04.15");
    leave_with_enter(belep);
    EXPECT_EQ(m.belep, Date(2017, 4, 15));

    // A check box has no text to finish, so the click alone must reach the model and turn aktiv
    // from false to true.
    child<QCheckBox>(v, "aktiv")->click();
    EXPECT_TRUE(m.aktiv);

    // The mask turns letters to upper case and refuses a letter where a digit belongs.
    auto* kod = child<QLineEdit>(v, "kod");
    EXPECT_EQ(kod->maxLength(), 3);
    kod->setText("ab1");
    EXPECT_EQ(kod->text(), "AB1");
    // The third character falls on the digit's place. Only the absence of ABC is checked, not what
    // the box keeps instead.
    kod->setText("abc");
    EXPECT_NE(kod->text(), "ABC");
}

TEST(FormView, RefusedEditPutsTheOldValueBack) {
    application();
    Sample m;
    platform::prompt::ScriptedUi ui;
    FormView v(m, ui);
    v.show();
    auto* nev = child<QLineEdit>(v, "nev");
    // Sample::edit refuses empty text, so this runs the whole refusal path: message, false, and
    // the old name back in the box.
    nev->setText("");
    leave_with_enter(nev);
    EXPECT_EQ(m.nev, "Kiss Anna");
    EXPECT_EQ(nev->text(), "Kiss Anna");
    // ScriptedUi joins title and text with a colon. Comparing the whole list also proves that the
    // refusal was reported just once.
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"HIBA: A név nem lehet üres."});

    // An unfinished date is no value: the old one comes back and the model is not asked.
    auto* belep = child<QLineEdit>(v, "belep");
    // The text has the full shape of a date, but February 2017 has 28 days, so no Date can be made
    // from it.
    belep->setText("2017.02.30");
    leave_with_enter(belep);
    EXPECT_EQ(m.belep, Date(2017, 3, 1));
    EXPECT_EQ(belep->displayText(), "2017.03.01");
}

TEST(FormView, ClickOnADateBoxOpensThePickerOnlyWhenSwitchedOn) {
    application();
    Sample m;
    m.datfg = true;
    platform::prompt::ScriptedUi ui;
    FormView v(m, ui);
    v.show();
    auto* belep = child<QLineEdit>(v, "belep");
    // With the picker on, the sendEvent inside does not return until the dialog has closed, so
    // whatever is to act on the dialog must be scheduled before click() is called.
    auto click = [&] {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5),
                          belep->mapToGlobal(QPointF(5, 5)), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(belep, &press);
    };
    bool opened = false;
    // Fires in the dialog's own event loop, since no events are processed between here and the
    // click. The captured locals stay valid because click() returns only after that loop ends.
    QTimer::singleShot(0, [&] {
        // A failure here must end the modal loop, or the test hangs instead of failing.
        QWidget* modal = QApplication::activeModalWidget();
        auto* d = qobject_cast<forms::ui::DatePickerDialog*>(modal);
        if (!d) {
            ADD_FAILURE() << "no date picker opened";
            if (modal) modal->close();
            return;
        }
        opened = true;
        EXPECT_EQ(d->picker().month(), 3); // the box's own date
        // Day buttons count from 1 with Monday first, so Wednesday the 1st sits on button 3 and
        // button 3 + 14 = 17 carries the 15th.
        d->day_button(3 + 14)->click();    // March 2017 begins on a Wednesday: the 15th
    });
    click();
    EXPECT_TRUE(opened);
    EXPECT_EQ(m.belep, Date(2017, 3, 15));

    // Changed with the view still open. This click must return at once, as no timer is waiting to
    // close a dialog.
    m.datfg = false;
    click(); // typed into as any other box: no dialog
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(m.belep, Date(2017, 3, 15));
}

TEST(FormView, GridEditsAndSelectionReachTheModel) {
    application();
    Sample m;
    platform::prompt::ScriptedUi ui;
    FormView v(m, ui);
    v.show();
    auto* grid = child<QTableView>(v, "sorok");
    // The layout does not mark the sor column as editable, so the cell must not offer an editor at
    // all.
    EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, 0)) & Qt::ItemIsEditable);
    // Goes the way a finished cell editor goes: setData on row 2, column 1 becomes grid_edit with
    // row 2 and "megn", and its true comes back as the result.
    EXPECT_TRUE(grid->model()->setData(grid->model()->index(2, 1), "Utolsó"));
    EXPECT_EQ(m.megn[2], "Utolsó");
    grid->selectionModel()->setCurrentIndex(grid->model()->index(1, 0),
                                            QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(m.current, 1);
    // Lets queued work run first, so the cell is read again after any refresh that the edit or the
    // new selection left pending.
    drain();
    EXPECT_EQ(grid->model()->index(2, 1).data().toString(), "Utolsó");
}

TEST(FormView, AnEditableColumnTakesTypingOnlyOnTheRowsTheModelAllows) {
    application();
    struct RowLocked : Sample {
        // Answers by row and ignores the column, so row 0 is allowed even for sor. The last check
        // below shows that the layout must allow the column as well.
        bool grid_editable(const std::string&, int row, const std::string&) const override {
            return row != 1;
        }
    } m;
    platform::prompt::ScriptedUi ui;
    FormView v(m, ui);
    v.show();
    auto* grid = child<QTableView>(v, "sorok");
    EXPECT_TRUE(grid->model()->flags(grid->model()->index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(grid->model()->flags(grid->model()->index(1, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, 0)) & Qt::ItemIsEditable);
}

TEST(FormView, ButtonsPressTheModelAndCexitClosesTheWorkingForm) {
    application();
    Sample m;
    platform::prompt::ScriptedUi ui;
    FormView v(m, ui);
    int closed = 0;
    // Connected before the form is shown, so the count covers its whole life; the test expects
    // exactly one signal for one closing.
    QObject::connect(&v, &FormView::closed, [&] { ++closed; });
    v.show();
    child<QPushButton>(v, "c_kovetk")->click();
    child<QPushButton>(v, "c_ok")->click();
    // c_kovetk is not among the layout's with_buttons, yet its press must reach the model like
    // that of c_ok, and neither may close the form.
    EXPECT_EQ(m.pressed, (std::vector<std::string>{"c_kovetk", "c_ok"}));
    EXPECT_TRUE(v.isVisible());
    child<QPushButton>(v, "c_exit")->click();
    drain();
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(closed, 1);
}

TEST(FormView, FrameCloseOnlyWhenClosable) {
    application();
    class Fixed : public Sample {
        // Private here, but still reached, because the view calls it virtually through the base
        // class.
        Form layout() const override { return Sample::layout().not_frame_closable(); }
    } m;
    platform::prompt::ScriptedUi ui;
    FormView v(m, ui);
    v.show();
    // close() asks the widget in the same way as the window frame does. The form must refuse that
    // and still give way to its own c_exit button.
    v.close();
    drain();
    EXPECT_TRUE(v.isVisible());
    child<QPushButton>(v, "c_exit")->click();
    drain();
    EXPECT_FALSE(v.isVisible());
}

TEST(FormView, AFrameWithoutButtonsShowsOnlyTheTitle) {
    application();
    class Bare : public Sample {
        Form layout() const override { return Sample::layout().without_frame_buttons(); }
    } bare;
    Sample plain;
    platform::prompt::ScriptedUi ui;
    // The plain form is the control: it shows that the missing hints come from
    // without_frame_buttons and not from FormView's defaults.
    FormView b(bare, ui), p(plain, ui);
    for (auto hint :
         {Qt::WindowCloseButtonHint, Qt::WindowMaximizeButtonHint, Qt::WindowMinimizeButtonHint})
        EXPECT_FALSE(b.windowFlags().testFlag(hint)) << hint;
    EXPECT_TRUE(b.windowFlags().testFlag(Qt::WindowTitleHint));
    // Qt needs CustomizeWindowHint to drop single title bar buttons, so an ordinary form must not
    // carry it.
    EXPECT_FALSE(p.windowFlags().testFlag(Qt::CustomizeWindowHint));
    b.show();
    // Hiding the close button is not enough, since a close request can also come from elsewhere,
    // such as a keyboard shortcut; the form has to refuse it too.
    b.close();
    drain();
    EXPECT_TRUE(b.isVisible());
}

TEST(FormView, CexitOnADialogClosesOnlyTheDialog) {
    application();
    Sample working;
    platform::prompt::ScriptedUi ui;
    FormView w(working, ui);
    int working_closed = 0;
    QObject::connect(&w, &FormView::closed, [&] { ++working_closed; });
    w.show();

    Sample dialog;
    // Must come before run_dialog, which blocks: layout() reads the flag when the dialog is built.
    dialog.modal = true;
    bool was_modal = false;
    // Runs inside run_dialog's loop. If no FormView is modal there, the failure branch closes
    // whatever is, so that run_dialog can return.
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* d = qobject_cast<FormView*>(modal);
        if (!d) {
            ADD_FAILURE() << "the dialog is not modal";
            if (modal) modal->close();
            return;
        }
        was_modal = d->isModal();
        qobject_cast<QPushButton*>(d->widget("c_exit"))->click();
    });
    EXPECT_TRUE(ui::run_dialog(dialog, ui, &w));
    drain();
    EXPECT_TRUE(was_modal);
    EXPECT_TRUE(dialog.close_requested());
    // Dialog and working form have separate models, so the request to close must land in the
    // dialog's alone, even though w was passed to run_dialog.
    EXPECT_FALSE(working.close_requested());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(working_closed, 0);
}

TEST(FormView, GrabsTheFormToPng) {
    application();
    Sample m;
    platform::prompt::ScriptedUi ui;
    FormView v(m, ui);
    v.show();
    dax::testing::TempDir dir("forms17");
    const auto png = dir.path() / "minta.png";
    ASSERT_TRUE(ui::grab_to_png(v, png.string()));
    // Loading the file again proves that a readable image was written, which the return value
    // alone would not. The size limits below rule out a tiny, empty grab.
    QImage img(QString::fromStdString(png.string()));
    EXPECT_FALSE(img.isNull());
    EXPECT_GT(img.width(), 300);
    EXPECT_GT(img.height(), 200);
    // When DAX_KEEP_PNG holds a path, a second picture is written there for a person to look at;
    // its result does not affect the test.
    if (const char* keep = std::getenv("DAX_KEEP_PNG")) ui::grab_to_png(v, keep);
}

TEST(DatePickerDialog, ClosedWithoutAClickReturnsThePassedDate) {
    application();
    // Tries an empty date as well as a real one: closing must give back exactly what was passed,
    // not the 31 March handed over as the second argument.
    for (Date passed : {Date(), Date(2017, 5, 10)}) {
        // A single-shot timer fires once, so each round arms a new one before datum blocks.
        QTimer::singleShot(0, [] {
            if (auto* d = QApplication::activeModalWidget()) d->close();
        });
        EXPECT_EQ(forms::ui::datum(passed, Date(2017, 3, 31), ""), passed);
    }
}

TEST(DatePickerDialog, ClickedDayIsTheResultAndMonthButtonsActOnFocus) {
    application();
    forms::ui::DatePickerDialog d(Date(2017, 5, 10), Date(), "%170501");
    // Shown, not executed, so control comes straight back and the buttons can be driven without a
    // timer.
    d.show();
    EXPECT_EQ(d.day_button(10)->text(), "10");
    EXPECT_TRUE(d.day_button(1)->styleSheet().contains("red")); // 1 May
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    // Focus alone must switch the month; no click is sent to the month button.
    QApplication::sendEvent(d.month_button(2), &in);
    EXPECT_EQ(d.picker().month(), 2);
    // 1 February 2017 is a Wednesday, so buttons 1 and 2 stand before the month and stay blank.
    EXPECT_TRUE(d.day_button(1)->text().isEmpty());
    d.day_button(1)->click(); // empty: nothing
    EXPECT_TRUE(d.isVisible());
    // With the 1st on button 3, button 30 carries 30 - 2 = 28, the last day of the month. The
    // click sets the result and closes the dialog.
    d.day_button(30)->click();
    EXPECT_EQ(d.result(), Date(2017, 2, 28));
    EXPECT_FALSE(d.isVisible());
}

TEST(FormView, WorkingFormEndsTheWaitWhenClosedOrRefused) {
    application();
    class Refusing : public Sample {
        bool open(platform::prompt::Ui&) override { return false; }
    };
    platform::prompt::ScriptedUi ui;
    int ended = 0;
    // A model that refuses to open yields no form, but the callback must still run, or a caller
    // waiting for the form to end would wait for good.
    EXPECT_EQ(ui::open_working_form(std::make_unique<Refusing>(), ui, [&] { ++ended; }), nullptr);
    EXPECT_EQ(ended, 1);

    // QPointer turns null when the widget is destroyed, which makes the last check possible; a raw
    // pointer would dangle.
    QPointer<FormView> v = ui::open_working_form(std::make_unique<Sample>(), ui, [&] { ++ended; });
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->isVisible());
    EXPECT_FALSE(v->isModal());
    qobject_cast<QPushButton*>(v->widget("c_exit"))->click();
    drain();
    // drain leaves deferred deletes alone, so they are sent explicitly here. Without this the form
    // would still exist at the isNull check.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // One call from the refused form and one from the closed form.
    EXPECT_EQ(ended, 2);
    EXPECT_TRUE(v.isNull()); // deleted after closing
}

TEST(FormView, AFailedStepIsReportedEveryTimeAndTheFormGoesOn) {
    application();
    // The shell's error handler, as start-up installs it.
    app::install_error_handler();
    Sample m;
    m.fail_ok = true;
    platform::prompt::ScriptedUi ui;
    FormView v(m, ui);
    v.show();
    auto* ok = child<QPushButton>(v, "c_ok");
    ASSERT_NE(ok, nullptr);
    // The same failure twice must give two reports: a repeated error may not be swallowed, and the
    // first may not disable the button.
    ok->click();
    ok->click();
    drain();
    // Asserted, so the text is looked at only when both reports are there.
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.last_title(), "HIBA");
    EXPECT_EQ(ui.last_text(), k_division_report);
    EXPECT_TRUE(v.isVisible());
}

TEST(FormView, AFailedGridEditIsReportedAsTheFormsOwnErrorAndTheGridGoesOn) {
    application();
    app::install_error_handler();
    struct Throwing : Sample {
        bool grid_edit(const std::string& grid, int row, const std::string& column, const Value& v,
                       platform::prompt::Ui& ui) override {
            // Throws before the base method stores anything, so megn[1] keeps "Második". Other
            // texts go through, which allows the good edit at the end.
            if (std::get<std::string>(v) == "Rossz")
                throw std::domain_error("Nullával való osztás");
            return Sample::grid_edit(grid, row, column, v, ui);
        }
    } m;
    platform::prompt::ScriptedUi ui;
    FormView v(m, ui);
    v.show();
    auto* grid = child<QTableView>(v, "sorok");
    ASSERT_NE(grid, nullptr);
    // The error stays inside setData: Qt's event handling never sees it.
    EXPECT_FALSE(grid->model()->setData(grid->model()->index(1, 1), "Rossz"));
    drain();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.last_title(), "HIBA");
    EXPECT_EQ(ui.last_text(), k_division_report);
    EXPECT_EQ(grid->model()->index(1, 1).data().toString(), "Második");
    // The next edit goes through.
    EXPECT_TRUE(grid->model()->setData(grid->model()->index(1, 1), "Jó"));
    drain();
    EXPECT_EQ(grid->model()->index(1, 1).data().toString(), "Jó");
}

TEST(FormView, AControlCharacterInAOneLineBoxOrCellIsRefusedWithTheBoxNamed) {
    application();
    struct WithMemo : Sample {
        std::string megj;
        Form layout() const override {
            Form f = Sample::layout();
            // Goes on the first page beside the one-line boxes, so both kinds live in the same
            // form.
            f.pages[0].add(Box("megj", "Megjegyzés", BoxKind::Memo));
            return f;
        }
        Value value(const std::string& box) const override {
            // The explicit Value gives both branches of the conditional one type.
            return box == "megj" ? Value(megj) : Sample::value(box);
        }
        bool edit(const std::string& box, const Value& v, platform::prompt::Ui& ui) override {
            if (box != "megj") return Sample::edit(box, v, ui);
            megj = std::get<std::string>(v);
            return true;
        }
    } m;
    platform::prompt::ScriptedUi ui;
    FormView v(m, ui);
    v.show();
    auto* nev = child<QLineEdit>(v, "nev");
    auto* grid = child<QTableView>(v, "sorok");
    struct Case {
        QString typed;
        const char* shown;
    };
    // Tab, CR, LF and NUL are reported by name, U+0085 by its code. NUL is added as a QChar
    // because a QString made from a C string ends at the first NUL.
    const Case cases[] = {
        {"Kiss\tAnna", "Kiss<TAB>Anna"},
        {"Kiss\r\n13841=1", "Kiss<CR><LF>13841=1"},
        {QString("Kiss") + QChar(0) + "Anna", "Kiss<NUL>Anna"},
        {QString("Kiss") + QChar(0x85) + "Anna", "Kiss<U+0085>Anna"},
    };
    for (const Case& c : cases) {
        // Drops the previous case's messages, so the comparison below sees exactly two: the box's,
        // then the cell's.
        ui.clear();
        nev->setText(c.typed);
        leave_with_enter(nev);
        EXPECT_EQ(m.nev, "Kiss Anna");
        EXPECT_EQ(nev->text(), "Kiss Anna");
        EXPECT_FALSE(grid->model()->setData(grid->model()->index(0, 1), c.typed));
        drain();
        EXPECT_EQ(m.megn[0], "Első");
        // The messages name the field by its caption, "Név" or "Megnevezés", and not by its key,
        // and they show the control characters in readable form.
        EXPECT_EQ(ui.messages(),
                  (std::vector<std::string>{
                      "HIBA: A(z) \"Név\" mező vezérlőkaraktert (pl. tabulátort, sortörést) "
                      "tartalmaz: \"" +
                          std::string(c.shown) + "\"",
                      "HIBA: A(z) \"Megnevezés\" mező vezérlőkaraktert (pl. tabulátort, "
                      "sortörést) tartalmaz: \"" +
                          std::string(c.shown) + "\""}));
    }
    // A memo holds lines.
    ui.clear();
    auto* megj = v.findChild<QPlainTextEdit*>("megj");
    ASSERT_NE(megj, nullptr);
    megj->setPlainText("Első sor\nMásodik sor");
    // Leaves by losing the focus, because Enter in a multi-line editor starts a new line.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(megj, &out);
    EXPECT_EQ(m.megj, "Első sor\nMásodik sor");
    EXPECT_TRUE(ui.messages().empty());
}

TEST(FormView, ATextPastedIntoAGridCellThatItsFieldCannotHoldIsRefusedWhole) {
    application();
    dax::testing::TempDir dir("dax17w");
    platform::store::OpenOptions o;
    o.database = dir.path() / "dax.db";
    o.create = true;
    auto db = platform::store::Database::open(schema::catalogue(), o);
    // The tables must exist before a cursor can append to tvok. The row appended next becomes row
    // 0 of the grid.
    db->create_missing_tables();
    db->cursor("tvok").append({{"kod", std::string("01")}, {"megn", std::string("Táppénz")}});
    // The absence codes' names in a grid over buffered rows, as the code-table forms hold them.
    struct Codes : FormModel {
        RowBuffer rows;
        // Works on the caller's database, which is declared before the model and therefore
        // destroyed after it.
        explicit Codes(platform::store::Database& db) : rows(db, "tvok", "kod") {}
        Form layout() const override {
            return Form("kodok", "Kódok")
                .page(
                    Page("Kódok").add(Grid{"tvok",
                                           {{"kod", "Kód", 2, BoxKind::Text},
                                            {"megn", "Megnevezés", 20, BoxKind::Text, 0, true}}}));
        }
        Value value(const std::string&) const override { return std::string(); }
        bool edit(const std::string&, const Value&, platform::prompt::Ui&) override {
            return false;
        }
        int grid_rows(const std::string&) const override { return rows.size(); }
        Value grid_value(const std::string&, int row, const std::string& column) const override {
            // Buffered text is padded to the field's width, so the blanks are cut off for display.
            return text::trim_right(rows.str(row, column));
        }
        bool grid_edit(const std::string&, int row, const std::string& column, const Value& v,
                       platform::prompt::Ui&) override {
            // There is no length check here and true follows at once, so a text that is too long
            // has to be stopped before that return.
            rows.set(row, column, v);
            return true;
        }
    } m(*db);
    platform::prompt::ScriptedUi ui;
    FormView v(m, ui);
    v.show();
    auto* grid = child<QTableView>(v, "tvok");
    ASSERT_NE(grid, nullptr);
    // The text has 32 characters for a field of 20. It must be refused as a whole, not cut to its
    // first 20.
    EXPECT_FALSE(
        grid->model()->setData(grid->model()->index(0, 1), "Betegszabadság (gyermek ápolása)"));
    drain();
    EXPECT_EQ(ui.messages(), std::vector<std::string>{
                                 "HIBA: A(z) \"Betegszabadság (gyermek ápolása)\" szöveg nem fér "
                                 "el a(z) tvok tábla megn mezőjében (szélesség 20, a szöveg 32 "
                                 "karakter)."});
    EXPECT_EQ(grid->model()->index(0, 1).data().toString(), "Táppénz");
    // The refused text must not stay in the buffer as a change waiting to be saved.
    EXPECT_FALSE(m.rows.has_pending());
    // What fits goes in.
    EXPECT_TRUE(grid->model()->setData(grid->model()->index(0, 1), "Betegszabadság"));
    // These 14 characters fit into 20. The buffer holds them padded, while the grid shows them
    // trimmed.
    EXPECT_EQ(m.rows.str(0, "megn"), text::pad_right("Betegszabadság", 20));
}
