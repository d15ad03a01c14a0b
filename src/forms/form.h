#pragma once
// The declarative form toolkit: a form model declares its layout once (pages, boxes bound to
// its values, grids, buttons, the context and navigation strips) and keeps its behaviour in
// plain methods; one generic view renders any declared form and forwards the user's events.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/prompt/ui.h"
#include "platform/store/value.h"

namespace dax::forms {

using Value = platform::store::Value;

enum class BoxKind {
    Text,     // one line; `width` characters at most; `mask` "!" upper case, "9" digit, "X" any
    Number,   // a Decimal with `decimals` places
    Date,     // yyyy.mm.dd; opens the date picker on a click when the workstation's switch is on
    Check,    // a logical value
    Combo,    // one of choices()
    Memo,     // several lines
    Password, // one line, shown as "*"
    Postcode, // a text box that opens the postcode finder on the first keystroke
    Label,    // a caption only (value() gives its text when it changes)
    Spinner,  // a whole number within spin_bounds(), stepped by one with the arrows or typed
    Options,  // one of choices(), as a group of option buttons, one line each (or side by side)
};

struct Choice {
    std::string value;        // what is stored
    std::string caption;      // what the list shows
    std::string tooltip = {}; // shown over the line of the open list; may be empty
};

struct Box {
    std::string name;
    std::string caption;
    BoxKind kind = BoxKind::Text;
    int width = 0; // characters; 0: as wide as the page allows
    int decimals = 0;
    std::string mask;
    std::string tooltip;
    bool read_only = false;
    bool forints = false;        // an amount of forints: no decimals shown when it is whole
    bool blank_on_entry = false; // emptied (a number box: 0) whenever it gets the focus
    // A postcode box: where the focus goes once the finder has filled it and its town (empty:
    // the box after the town).
    std::string focus_after_finder;
    bool has_menu = false; // a right click opens the model's context_menu()
    // Handed to edit() each time the box is left, also unchanged (a value that follows from it
    // is set again).
    bool hand_over_always = false;
    bool side_by_side = false; // option buttons in one row rather than one under the other
    int low = 0, high = 9999;  // a spinner's bounds unless spin_bounds() gives others

    Box() = default;
    Box(std::string n, std::string c, BoxKind k = BoxKind::Text)
        : name(std::move(n)), caption(std::move(c)), kind(k) {}
    Box& w(int chars) {
        width = chars;
        return *this;
    }
    Box& dec(int places) {
        decimals = places;
        return *this;
    }
    Box& with_mask(std::string m) {
        mask = std::move(m);
        return *this;
    }
    Box& tip(std::string t) {
        tooltip = std::move(t);
        return *this;
    }
    Box& readonly() {
        read_only = true;
        return *this;
    }
    Box& in_forints() {
        forints = true;
        return *this;
    }
    Box& blanked_on_entry() {
        blank_on_entry = true;
        return *this;
    }
    Box& with_menu() {
        has_menu = true;
        return *this;
    }
    Box& handed_over_always() {
        hand_over_always = true;
        return *this;
    }
    Box& then_focus(std::string box) {
        focus_after_finder = std::move(box);
        return *this;
    }
    Box& in_a_row() {
        side_by_side = true;
        return *this;
    }
    Box& between(int from, int to) {
        low = from;
        high = to;
        return *this;
    }
};
inline Box TextBox(std::string n, std::string c, int width = 0) {
    return Box(std::move(n), std::move(c)).w(width);
}
inline Box NumBox(std::string n, std::string c, int width = 12, int decimals = 0) {
    return Box(std::move(n), std::move(c), BoxKind::Number).w(width).dec(decimals);
}
inline Box DateBox(std::string n, std::string c) {
    return Box(std::move(n), std::move(c), BoxKind::Date).w(10);
}
inline Box CheckBox(std::string n, std::string c) {
    return Box(std::move(n), std::move(c), BoxKind::Check);
}
inline Box ComboBox(std::string n, std::string c, int width = 0) {
    return Box(std::move(n), std::move(c), BoxKind::Combo).w(width);
}
inline Box Label(std::string n, std::string c) {
    return Box(std::move(n), std::move(c), BoxKind::Label);
}
inline Box SpinBox(std::string n, std::string c, int low, int high) {
    return Box(std::move(n), std::move(c), BoxKind::Spinner).between(low, high);
}
// An option group: the model's choices() are its buttons.
inline Box OptionGroup(std::string n, std::string c) {
    return Box(std::move(n), std::move(c), BoxKind::Options);
}

// A column of a grid: Text, Number, Date, Check, or Combo (a drop-down of grid_choices() in the
// cell; the cell shows the value as stored).
struct GridColumn {
    std::string name;
    std::string heading;
    int width = 10; // characters
    BoxKind kind = BoxKind::Text;
    int decimals = 0;
    bool editable = false;
    bool forints = false;        // an amount of forints: no decimals shown when it is whole
    bool blank_on_entry = false; // an editable cell starts empty when its editing begins
    std::string tooltip = {};    // shown over the heading and the cells
};

struct Grid {
    std::string name;
    std::vector<GridColumn> columns;
    bool has_menu = false; // a right click opens the model's context_menu()
    // Shown whole: the form opens large enough for all its rows and, with columns only as wide
    // as their cells need, as many columns as the screen allows (a year by days, as a rule).
    bool whole = false;

    Grid& shown_whole() {
        whole = true;
        return *this;
    }
};

// A panel of cells laid out `per_row` to a row under their column headings (a month by
// weekdays, as a rule). Each cell is a caption that takes a click over a one-line box of `kind`
// Text or Number (`width` characters, `decimals` places); the model says what every cell shows.
struct CellPanel {
    std::string name;
    int cells = 0;
    int per_row = 7;
    std::vector<std::string> headings; // over the columns, left to right; may be empty
    BoxKind kind = BoxKind::Number;
    int width = 6;
    int decimals = 0;
};

// What one cell of a panel shows; the model decides it after every event.
struct PanelCell {
    bool visible = false; // a hidden cell keeps its place
    std::string caption;  // above the box
    std::string colour;   // the caption's colour ("#rrggbb"); empty: the view's own
    Value value;
    bool editable = false;
};

// How a grid row or cell is drawn; an empty colour ("#rrggbb") keeps the view's own.
struct CellStyle {
    std::string foreground;
    std::string background;
    bool bold = false;
    bool struck = false; // text struck through
};

// The colours that carry a meaning on the program's forms.
namespace colours {
inline constexpr const char* current = "#ff0000";         // the row being worked on (with bold)
inline constexpr const char* leaver = "#008080";          // teal: an employee with a leaving date
inline constexpr const char* calculated = "#eeefc9";      // pale yellow: the month is calculated
inline constexpr const char* blue = "#0000ff";            // fringe benefits, a marked day
inline constexpr const char* pending_new = "#ffff99";     // yellow: a new row not stored yet
inline constexpr const char* pending_deleted = "#ff9999"; // red: a row deleted, not stored yet
inline constexpr const char* granted = "#008000";         // green: a right that is given
inline constexpr const char* refused = "#ff0000";         // red: a right that is not
inline constexpr const char* rest_day = "#ff0000";        // red: a rest day of a schedule
inline constexpr const char* paid_holiday = "#008000";    // green: a paid holiday
inline constexpr const char* transferred = "#ff0000";     // red: an item already sent to the bank
inline constexpr const char* other_month = "#ff0000";     // red: dates outside the row's own month
inline constexpr const char* stored = "#e4ecf4";          // pale blue-grey: a row read from storage
inline constexpr const char* saturday = "#dcecfc";        // pale blue: a Saturday's day cell
inline constexpr const char* sunday = "#fcdcdc";          // pale red: a Sunday's day cell
inline constexpr const char* month_flag = "#80ffff";      // light cyan: the month flagged "M"
} // namespace colours

// One line of a context menu: its name (what context_menu_chosen() receives) and caption.
struct MenuEntry {
    std::string name;
    std::string caption;
};

// Where the focus goes after an event: a box, a button, or a cell of a grid.
struct FocusTarget {
    std::string name;
    int row = -1;       // a grid's row; -1: the grid's current row
    std::string column; // a grid's column; empty: the first
};

// A button: one of the class library's (by its class name: "c_ok", "c_exit", "c_megs", "c_info",
// "c_keres", "exbe", "c_torol", "c_sum", "c_belep", "c_modos", "c_print", "c_previ", "c_exp",
// "b_torol", "b_start", "b_belep", "b_modos", "a_top", "a_plus", "a_min", "a_bott", "hlp") with
// its caption, hot key, picture and tooltip, or a form's own with a caption ('&' marks the hot
// key).
struct Button {
    std::string name;
    std::string caption;
    std::string tooltip;
    std::string picture;
    bool has_menu = false; // a right click opens the model's context_menu()

    Button& with_menu() {
        has_menu = true;
        return *this;
    }

    // A class-library button; `name` defaults to the class name.
    // Throws std::invalid_argument for a class the library does not hold.
    static Button of(const std::string& cls, std::string name = {});
    static Button own(std::string name, std::string caption, std::string tooltip = {});
    // The edit strip `sora`: c_belep, c_modos, c_torol, c_ok, c_megs.
    static std::vector<Button> sora();
};

// The caption with '&' before the hot key: its first occurrence in the caption, matched in the
// same case first, then in any case; the caption unchanged when the letter is not in it.
std::string with_hot_key(const std::string& caption, char key);

// The buttons of the navigation strip `sor`, left to right.
std::vector<Button> sor_buttons();

// One thing placed on a page, in order, top to bottom.
struct Item {
    // Picture: shows the picture file that value(box.name) names (a text), scaled to
    // box.width characters; dropping a picture file onto it hands the file's path to
    // edit(box.name, path).
    enum Kind {
        BoxItem,
        GridItem,
        ButtonItem,
        GroupCaption,
        Notice,
        Picture,
        PanelItem,
        ColumnBreak
    } kind = BoxItem;
    Box box;
    Grid grid;
    Button button;
    std::string text;     // GroupCaption / Notice
    CellPanel panel = {}; // PanelItem
};

struct Page {
    std::string caption;
    std::vector<Item> items;
    // Rows of picture places that float over the page's upper right corner, outside its layout
    // (the page looks the same whether they show or not), top row first, each left to right.
    // value(name) names a picture's file; it shows when state(name) is visible or an animation
    // shows it.
    std::vector<std::vector<std::string>> floating;
    std::string tooltip; // shown over the page's tab

    Page() = default;
    explicit Page(std::string c) : caption(std::move(c)) {}
    Page& add(Box b) {
        items.push_back({Item::BoxItem, std::move(b), {}, {}, {}});
        return *this;
    }
    Page& add(Grid g) {
        items.push_back({Item::GridItem, {}, std::move(g), {}, {}});
        return *this;
    }
    Page& add(Button b) {
        items.push_back({Item::ButtonItem, {}, {}, std::move(b), {}});
        return *this;
    }
    Page& group(std::string caption) {
        items.push_back({Item::GroupCaption, {}, {}, {}, std::move(caption)});
        return *this;
    }
    Page& notice(std::string t) {
        items.push_back({Item::Notice, {}, {}, {}, std::move(t)});
        return *this;
    }
    Page& add(CellPanel c) {
        items.push_back({Item::PanelItem, {}, {}, {}, {}, std::move(c)});
        return *this;
    }
    // The boxes after it stand in a column of their own beside those before it. The columns
    // begin after the last item before the first break that is not a box (a group caption, as a
    // rule); what stands above them keeps the whole width.
    Page& column_break() {
        items.push_back({Item::ColumnBreak, {}, {}, {}, {}});
        return *this;
    }
    // A picture place bound to the model's value `name` (the picture file's path), `width`
    // characters wide, with a caption above it.
    Page& picture(std::string name, std::string caption, int width = 30) {
        items.push_back({Item::Picture, Box(std::move(name), caption).w(width), {}, {}, caption});
        return *this;
    }
    // A row of floating picture places (see `floating`).
    Page& floating_pictures(std::vector<std::string> names) {
        floating.push_back(std::move(names));
        return *this;
    }
};

// One step of an animation of picture places: the places shown and hidden, then the wait
// before the next step.
struct AnimationStep {
    std::vector<std::string> show;
    std::vector<std::string> hide;
    int wait_ms = 0;
    friend bool operator==(const AnimationStep&, const AnimationStep&) = default;
};

struct Form {
    std::string
        name; // the form's name ("ckrb"), also its rights name unless rights_name says otherwise
    std::string caption;         // the window caption
    std::string rights_name;     // empty: the form's own name
    std::vector<Page> pages;     // one page: no page frame
    std::vector<Button> buttons; // the form's button row, left to right
    bool context_strip = false;  // `cx`: working date, firm code and firm name, read-only
    bool navigation = false;     // `sor`: "Első", "Előző", "Követk.", "Utolsó", "Keres"
    bool modal = false;          // a dialog: c_exit closes only the dialog
    bool frame_closable = true;  // false: the window frame's close box does nothing
    bool frame_buttons = true;   // false: the frame shows no close, maximise or minimise button

    Form() = default;
    Form(std::string n, std::string c) : name(std::move(n)), caption(std::move(c)) {}
    // The box of that name on any page (nullptr: none).
    const Box* find_box(const std::string& box) const {
        for (const auto& p : pages)
            for (const auto& item : p.items)
                if (item.kind == Item::BoxItem && item.box.name == box) return &item.box;
        return nullptr;
    }
    Form& page(Page p) {
        pages.push_back(std::move(p));
        return *this;
    }
    Form& with_buttons(std::vector<Button> b) {
        buttons = std::move(b);
        return *this;
    }
    Form& with_context() {
        context_strip = true;
        return *this;
    }
    Form& with_navigation() {
        navigation = true;
        return *this;
    }
    Form& as_dialog() {
        modal = true;
        return *this;
    }
    Form& not_frame_closable() {
        frame_closable = false;
        return *this;
    }
    // A window whose frame has only its title: closed with its own exit button alone.
    Form& without_frame_buttons() {
        frame_buttons = false;
        frame_closable = false;
        return *this;
    }
    // A form that shares another form's right.
    Form& with_rights(std::string r) {
        rights_name = std::move(r);
        return *this;
    }
    const std::string& rights() const { return rights_name.empty() ? name : rights_name; }
};

// What the view shows of a box beyond its declaration; the model decides it after every event.
struct BoxState {
    bool visible = true;
    bool enabled = true;
    bool read_only = false;
    std::string colour = {}; // a box's text colour ("#rrggbb"); empty: the view's own
};

// The bounds of a spinner.
struct SpinBounds {
    int low = 0;
    int high = 0;
};

// Whether a click on an editable date box opens the date picker (the workstation's switch
// `hvez.datfg`), and what the picker needs: the working date for a blank box and the holidays.
struct DatePicking {
    bool enabled = false;
    Date working_date;    // hvez.today; may be empty
    std::string holidays; // "%yymmdd" entries, as kkonst.unnep holds them
};

struct ContextStrip {
    std::string today; // yyyy.mm.dd
    std::string cazon;
    std::string cegnev;
};

// The model behind a form. The view calls these after each user event and then re-reads every
// value and state, so a model never pushes to the view.
class FormModel {
public:
    virtual ~FormModel() = default;

    virtual Form layout() const = 0;

    // Called once when the form opens (the common start: tables, context row, rights check).
    // False: the form does not open (the model has told the user why).
    virtual bool open(platform::prompt::Ui&) { return true; }

    virtual Value value(const std::string& box) const = 0;
    // The user left a box with a new value. False refuses it (the model has said why); the view
    // then shows value() again and keeps the focus in the box.
    virtual bool edit(const std::string& box, const Value& v, platform::prompt::Ui& ui) = 0;
    virtual BoxState state(const std::string&) const { return {}; }
    virtual std::vector<Choice> choices(const std::string&) const { return {}; }
    // A spinner's bounds when they follow from the data (none: the declared ones).
    virtual std::optional<SpinBounds> spin_bounds(const std::string&) const { return std::nullopt; }

    // Grids: rows of text, one current row.
    virtual int grid_rows(const std::string&) const { return 0; }
    virtual Value grid_value(const std::string&, int /*row*/, const std::string& /*column*/) const {
        return std::string();
    }
    virtual int grid_current(const std::string&) const { return -1; }
    virtual void grid_select(const std::string&, int /*row*/, platform::prompt::Ui&) {}
    // Whether a cell of a column declared editable takes typing on this row.
    virtual bool grid_editable(const std::string&, int /*row*/,
                               const std::string& /*column*/) const {
        return true;
    }
    virtual bool grid_edit(const std::string&, int, const std::string&, const Value&,
                           platform::prompt::Ui&) {
        return false;
    }
    // The lines of a combo cell's drop-down.
    virtual std::vector<Choice> grid_choices(const std::string& /*grid*/, int /*row*/,
                                             const std::string& /*column*/) const {
        return {};
    }
    // The focus came to a cell (a click, the arrow keys, Tab), after grid_select() when the row
    // changed.
    virtual void grid_entered(const std::string&, int /*row*/, const std::string& /*column*/,
                              platform::prompt::Ui&) {}
    // A key pressed in a cell that is not being edited: the character typed, or the key's name
    // ("F1" to "F12", "Enter", "Delete", "Insert"). True: the model has used it, and the cell
    // takes no typing from it.
    virtual bool grid_key(const std::string&, int /*row*/, const std::string& /*column*/,
                          const std::string& /*key*/, platform::prompt::Ui&) {
        return false;
    }
    // How a row (or one cell of it) is drawn; the same style for every column draws the row.
    virtual CellStyle grid_style(const std::string& /*grid*/, int /*row*/,
                                 const std::string& /*column*/) const {
        return {};
    }

    // Cell panels: what cell `cell` (0-based) shows; a click on its caption; a click on its box
    // while the box takes typing; its box was left (changed or not) with the value it holds.
    // False from panel_edit refuses the value (the model has said why); the view then shows
    // panel_cell() again.
    virtual PanelCell panel_cell(const std::string& /*panel*/, int /*cell*/) const { return {}; }
    virtual void panel_caption_clicked(const std::string&, int /*cell*/, platform::prompt::Ui&) {}
    virtual void panel_box_clicked(const std::string&, int /*cell*/, platform::prompt::Ui&) {}
    virtual bool panel_edit(const std::string&, int /*cell*/, const Value&, platform::prompt::Ui&) {
        return false;
    }

    // The context menu of a box or grid declared with a menu (its lines, none: no menu), and
    // the line chosen from it.
    virtual std::vector<MenuEntry> context_menu(const std::string&) const { return {}; }
    virtual void context_menu_chosen(const std::string& /*box*/, const std::string& /*entry*/,
                                     platform::prompt::Ui&) {}

    // The current page (0-based) when the model moves it; -1 leaves it to the user.
    virtual int current_page() const { return -1; }
    // Whether a page can be chosen now; a page that cannot is drawn disabled.
    virtual bool page_enabled(int /*page*/) const { return true; }
    virtual void page_changed(int, platform::prompt::Ui&) {}

    // The form became the active window again (not its first activation, which open() covers).
    // A working form repeats its rights check here and asks to be closed when it fails.
    virtual void activated(platform::prompt::Ui&) {}

    // A button of the form, the navigation strip ("c_elozo", "c_elso", "c_kovetk", "c_utolso",
    // "c_keres") or a page was pressed. Here: c_exit asks to be closed (a dialog closes only
    // itself); a model that overrides press passes the buttons it does not handle on.
    virtual void press(const std::string& button, platform::prompt::Ui&) {
        if (button == "c_exit") request_close();
    }

    virtual ContextStrip context() const { return {}; }
    virtual DatePicking date_picking() const { return {}; }

    // The model asks to be closed (c_exit, a successful OK of a dialog, ...).
    bool close_requested() const { return close_requested_; }

    // Where the model has sent the focus since the view last asked (the view asks after every
    // event); an empty name leaves the focus where the user put it.
    FocusTarget take_focus() { return std::exchange(focus_, FocusTarget{}); }

    // The animation the model last asked for and how many it has asked for so far. The view
    // takes each new one after the event that asked for it and plays it on a timer, without
    // holding up the user, with the insertion point switched off meanwhile; a new one replaces
    // one still playing. Afterwards the pictures show as state() says.
    const std::vector<AnimationStep>& animation() const { return animation_; }
    int animations_asked() const { return animations_asked_; }
    // The animation asked for since the view last took it (none: empty).
    std::vector<AnimationStep> take_animation() { return std::exchange(pending_animation_, {}); }

protected:
    void request_close() { close_requested_ = true; }
    // "Afterwards the focus goes to ...": a box, a button, or a grid's cell.
    void move_focus(std::string name, int row = -1, std::string column = {}) {
        focus_ = FocusTarget{std::move(name), row, std::move(column)};
    }
    void animate(std::vector<AnimationStep> steps) {
        animation_ = steps;
        pending_animation_ = std::move(steps);
        ++animations_asked_;
    }

private:
    bool close_requested_ = false;
    FocusTarget focus_;
    std::vector<AnimationStep> animation_, pending_animation_;
    int animations_asked_ = 0;
};

} // namespace dax::forms
