#pragma once
// The one generic view of declared forms: lays out the model's Form with Qt widgets, forwards
// every user event to the model and then re-reads every value and state.
#include <QDialog>
#include <QImage>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "forms/form.h"

class QButtonGroup;
class QGridLayout;
class QLabel;
class QModelIndex;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QTimer;
class QRect;

namespace dax::forms::ui {

class GridAdapter;

class FormView : public QDialog {
    Q_OBJECT
public:
    // The model must have passed open(). A modal form is run with exec(); any other is a
    // top-level window shown with show().
    FormView(FormModel& model, platform::prompt::Ui& ui, QWidget* parent = nullptr);
    FormView(std::unique_ptr<FormModel> model, platform::prompt::Ui& ui, QWidget* parent = nullptr);
    ~FormView() override;

    FormModel& model() const { return model_; }
    const Form& form() const { return form_; }

    // Re-reads every box's value, state and choices, every grid, the buttons' states, the
    // context strip and the current page; closes the view when the model asked for it.
    void refresh();

    // Widgets by the names of the declaration (boxes, grids, cell panels, buttons, "cx_today",
    // "cx_cazon", "cx_cegnev"); nullptr when there is none.
    QWidget* widget(const std::string& name) const;

    // The context menu of a box or grid declared with one, at a point of the screen (a right
    // click opens it there); the chosen line goes to the model.
    void open_context_menu(const std::string& name, const QPoint& global);

    // Whether an animation of the model is playing.
    bool animating() const;

signals:
    // The view has closed (c_exit, a closing model or the frame's close box).
    void closed();

public slots:
    // The frame's close box: refused unless the form is frame-closable or the model asked.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A later activation of the window repeats the model's check (the rights of a working form).
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The first show: the window opens whole on the screen of the main window.
    void showEvent(QShowEvent* event) override;

private:
    struct BoxBinding {
        Box box;
        QWidget* widget = nullptr;
        QLabel* caption = nullptr;
        QString shown; // the text last put there from value()
        std::vector<Choice> choices;
        bool shown_read_only = false;
        std::string shown_colour;
        bool blanked = false; // blanked on entry: what is left goes to the model even unchanged
        QButtonGroup* options = nullptr; // an option group's buttons
        bool numeric = false;            // the model gives the option group's value as a number
    };
    struct GridBinding {
        Grid grid;
        QTableView* view = nullptr;
        GridAdapter* adapter = nullptr;
        QGridLayout* layout = nullptr; // where the grid stands, and in which row
        int row = -1;
    };
    struct PanelBinding {
        CellPanel panel;
        QWidget* frame = nullptr;
        std::vector<QWidget*> cells; // caption over box, one widget per cell
        std::vector<QLabel*> captions;
        std::vector<QLineEdit*> boxes;
    };
    struct ButtonBinding {
        std::string name;
        QPushButton* button = nullptr;
    };
    friend class GridAdapter;

    void build();
    QWidget* build_page(const Page& page);
    // How wide a page may open on a screen of `room`.
    int page_width(const Page& page, const QRect& room) const;
    void add_items(QWidget* w, QGridLayout* grid, std::vector<Item>::const_iterator first,
                   std::vector<Item>::const_iterator last);
    QWidget* make_box(BoxBinding& b);
    QPushButton* make_button(const Button& button);
    void make_grid(const Grid& grid, QWidget* parent);
    // Whether a grid is the list of records the form browses.
    bool browse_grid(const Grid& grid) const;
    // A grid shown whole: narrow columns, and a size hint for all its rows and columns.
    static void show_whole(QTableView* view, const Grid& grid);
    QWidget* make_panel(const CellPanel& panel, QWidget* parent);
    void show_panel(PanelBinding& p);
    // A click on a cell's caption or box, a cell's box left; true when the event is used.
    bool panel_event(QObject* watched, QEvent* event);

    // Runs one event of the user on the model, then refreshes (also when the model throws).
    void run(const std::function<void()>& event);
    // The box was left: hands a changed value to edit(). False when the model refused it.
    bool leave(BoxBinding& b);
    bool commit_focused();
    void press(const std::string& button, QPushButton* from);
    // Opens the date picker when the model has it switched on; false when it is off.
    bool pick_date(BoxBinding& b);
    bool grid_edit(const std::string& grid, int row, int column, const Value& v);
    void close_view();

    QString current_text(const BoxBinding& b) const;
    void show_value(BoxBinding& b);
    BoxBinding* binding_of(QObject* widget);

    std::unique_ptr<FormModel> owned_;
    FormModel& model_;
    platform::prompt::Ui& ui_;
    Form form_;
    bool activated_once_ = false;
    std::vector<std::unique_ptr<BoxBinding>> boxes_;
    std::vector<GridBinding> grids_;
    std::vector<PanelBinding> panels_;
    std::vector<ButtonBinding> buttons_;
    QTabWidget* pages_ = nullptr;
    QLineEdit* cx_[3] = {nullptr, nullptr, nullptr};
    bool busy_ = false;
    bool refreshing_ = false;
    bool closing_ = false;
    // A refused edit while a mouse button was down: the click that moved the focus is dropped.
    QPushButton* drop_click_on_ = nullptr;
    // The postcode box whose first keystroke has opened the finder since it got the focus.
    const BoxBinding* postcode_asked_ = nullptr;
    bool open_postcode_finder(BoxBinding& b, const QString& typed);
    GridBinding* grid_of(QObject* watched);
    // A click on an editable date cell: the date picker when the model has it switched on.
    bool pick_grid_date(GridBinding& g, const QModelIndex& at);
    void add_context_menu(QWidget* w, const std::string& name);
    // Boxes, grids or buttons hidden so far show now: the shown window grows for them.
    void grow_for_what_appeared();
    // Sizes and places the window so that it stands whole, title bar included, on the screen
    // that shows the main window, and never grows past it.
    void fit_to_screen();
    bool fitted_ = false;
    // Once the window manager has framed the window: moved so that the frame stands whole on
    // the screen.
    void settle_on_screen();
    bool settling_ = false;
    // Gives the focus to what the model named after its last event.
    void move_focus(const FocusTarget& to);
    QWidget* focus_target_ = nullptr;
    std::vector<std::pair<std::string, QLabel*>> pictures_;
    // The page's floating picture places, over the page widget; returns the page widget.
    QWidget* with_floating_pictures(const Page& page, QWidget* page_widget);
    // The model's animation: played step by step on a timer; each frame shows the pictures the
    // steps have shown or hidden so far, also after a refresh in between.
    void start_animation(std::vector<AnimationStep> steps);
    void animation_step();
    void show_animation_frame();
    QTimer* animation_timer_ = nullptr;
    std::vector<AnimationStep> animation_;
    std::size_t animation_at_ = 0;
    std::map<std::string, bool> animated_; // shown (true) or hidden by the steps so far
    // A click, Enter or Space on the current row picks it again; true when the event is used.
    bool grid_event(GridBinding& g, QEvent* event);
    // The grid on whose current row the left mouse button went down.
    const QTableView* pressed_current_ = nullptr;
};

// What the postcode finder answers: the chosen postcode and town, or none when it was closed
// without a choice; then `typed` is what its search text held, keystrokes typed there
// included.
struct PostcodeAnswer {
    std::optional<std::pair<std::string, std::string>> chosen;
    std::string typed;
};
// The postcode finder that a postcode box opens on its first keystroke, given that keystroke.
// The view puts a choice into the postcode box and the box that follows it, as if typed;
// without a choice the postcode box holds what was typed. Without a finder a postcode box is a
// plain text box.
using FindPostcode = std::function<PostcodeAnswer(const std::string& typed, QWidget* parent)>;
void set_postcode_finder(FindPostcode finder);

// Opens a working form: the model's common start, then a modeless top-level window.
// `on_closed` runs when the window closes, and also when the form does not open, so that the
// shell's event wait ends either way. The view deletes itself after closing; nullptr when the
// form did not open.
FormView* open_working_form(std::unique_ptr<FormModel> model, platform::prompt::Ui& ui,
                            std::function<void()> on_closed, QWidget* parent = nullptr);

// Runs a dialog model modally and returns when it has closed; false when open() refused.
bool run_dialog(FormModel& model, platform::prompt::Ui& ui, QWidget* parent = nullptr);

// A picture of a widget as it is drawn (for tests and for looking at a form's layout).
QImage grab_form(QWidget& widget);
bool grab_to_png(QWidget& widget, const std::string& path);

} // namespace dax::forms::ui
