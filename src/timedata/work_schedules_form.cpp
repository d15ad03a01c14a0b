/*
 * Shows and edits the schedule of one employee at a time, and creates, assigns, checks and deletes
 * schedule types from the same page. Two type names are kept apart: tipus_ is the current
 * employee's own type and drives the month grid, its edits and the month check, while selected_ is
 * the name picked in the type list and goes to inheriting creation, assignment and deletion. olvas
 * copies the employee list's current row into key_ and tipus_, so it has to run again whenever
 * that row moves or changes. Month cells are read from the store on demand and not cached here.
 */
#include "timedata/work_schedules_form.h"

#include <cstdlib>

#include "core/date.h"
#include "core/text.h"
#include "forms/values.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"
#include "setup/calendar.h"
#include "timedata/work_schedules.h"

namespace dax::timedata {

namespace store = platform::store;
using forms::Value;

WorkSchedulesForm::WorkSchedulesForm(const forms::AppContext& app) : WorkingForm(app) {}

// The keys double as field names: grid_value and grid_edit pass them on to `naptar` unchanged.
// Four leading columns, 31 days and the flag make 36; short months keep the full 31 day columns.
std::vector<forms::GridColumn> schedule_month_columns(const std::string& flag_heading) {
    using forms::BoxKind;
    std::vector<forms::GridColumn> cols = {{"ho", "Hó", 3},
                                           {"mnap", "Mnap", 6, BoxKind::Number, 2, true},
                                           {"unnep", "FÜ", 2, BoxKind::Number, 0, true},
                                           {"orak", "Órák", 7, BoxKind::Number, 2, true}};
    for (int d = 1; d <= 31; ++d)
        cols.push_back({setup::ora_field(d), text::two_digits(d), 5, BoxKind::Number, 2, true});
    cols.push_back({"elter", flag_heading, 3, BoxKind::Check, 0, true});
    return cols;
}

forms::Form WorkSchedulesForm::layout() const {
    std::vector<forms::GridColumn> cols = schedule_month_columns("Eltér");
    forms::Page p("");
    // The box, grid and button names are the strings that state, press and the grid methods
    // compare with, so a name changed here must change there too.
    p.add(employees::FirmEmployees::grid())
        .add(forms::Button::of("c_keres"))
        .add(forms::TextBox("aktualis", "Aktuális munkarend neve", 15).readonly())
        .add(forms::Grid{"naptar", std::move(cols)}.shown_whole())
        .group("Jelenlegi munkarendek")
        .add(forms::Grid{"tipusok", {{"tipus", "Munkarend", 15}}})
        .add(forms::ComboBox("mod", "", 30))
        .add(forms::ComboBox("uj", "", 45))
        .add(forms::Button::of("c_ok", "munka1"))
        .add(forms::Button::own("csopcs1", "Dolgozó munkarendjének cseréje"))
        .add(forms::Button::own("ellenor", "Munkanap, munkaóra havi összesítése, ellenőrzés"))
        .add(forms::Button::of("c_torol"));
    return forms::Form(k_form, "Dolgozók munkarendje")
        .page(std::move(p))
        .with_context()
        .with_buttons({forms::Button::of("c_exit")});
}

bool WorkSchedulesForm::start(platform::prompt::Ui&) {
    list_.open(env(), cazon());
    load_types();
    olvas();
    return true;
}

void WorkSchedulesForm::load_types() {
    types_ = schedule_types(env());
}

// The name is trimmed so that an employee without a type gives an empty tipus_, which means no
// month rows and a read-only grid. With no current employee both members end up empty.
void WorkSchedulesForm::olvas() {
    key_ = list_.key();
    tipus_.clear();
    if (!key_.empty()) tipus_ = text::trim_right(list_.cursor().str("tipus"));
}

void WorkSchedulesForm::normal1() {
    mode_ = "1";
    kind_ = "1";
}

bool WorkSchedulesForm::grid_read_only() const {
    return tipus_.empty() || is_official_type(tipus_);
}

Value WorkSchedulesForm::value(const std::string& box) const {
    if (box == "aktualis") return tipus_;
    if (box == "mod") return mode_;
    if (box == "uj") return kind_;
    return std::string();
}

// Any answer other than "2" counts as "1". Going back to mode "1" also resets kind_, because `uj`
// is hidden then and would otherwise keep an unseen choice for the next creation.
bool WorkSchedulesForm::edit(const std::string& box, const Value& v, platform::prompt::Ui&) {
    if (box == "mod") {
        mode_ = forms::text_of(v) == "2" ? "2" : "1";
        if (mode_ == "1") kind_ = "1";
        return true;
    }
    if (box == "uj") {
        kind_ = forms::text_of(v) == "2" ? "2" : "1";
        return true;
    }
    return false;
}

forms::BoxState WorkSchedulesForm::state(const std::string& box) const {
    forms::BoxState s;
    if (box == "uj" || box == "munka1") s.visible = mode_ == "2";
    if (box == "naptar") s.read_only = grid_read_only();
    return s;
}

std::vector<forms::Choice> WorkSchedulesForm::choices(const std::string& box) const {
    if (box == "mod") return {{"1", "Munkarend módosítása"}, {"2", "Új munkarend létrehozása"}};
    if (box == "uj")
        return {{"1", "Üres, órákat nem tartalmazó munkarend nyitása"},
                {"2", "Örökítés korábban létrehozott munkarendből "}};
    return {};
}

int WorkSchedulesForm::grid_rows(const std::string& grid) const {
    if (grid == "dolgozok") return list_.rows();
    if (grid == "tipusok") return static_cast<int>(types_.size());
    // Twelve rows whether or not the month records exist; grid_value fills a missing one with its
    // month number and blanks.
    if (grid == "naptar") return tipus_.empty() ? 0 : 12;
    return 0;
}

Value WorkSchedulesForm::grid_value(const std::string& grid, int row,
                                    const std::string& column) const {
    if (grid == "dolgozok") return list_.value(row, column);
    if (grid == "tipusok")
        return row >= 0 && row < static_cast<int>(types_.size())
                   ? types_[static_cast<std::size_t>(row)]
                   : std::string();
    if (grid == "naptar" && row >= 0 && row < 12) {
        store::Cursor n = env().cursor("naptar");
        n.set_order("tipus");
        // The index key is the type name padded to its field width plus the month, so row 2 looks
        // for "03". Without the padding the trimmed tipus_ would not line up with the key.
        if (!n.seek_exact(text::pad_right(tipus_, schema::k_tipus_width) +
                          text::two_digits(row + 1)))
            return column == "ho" ? Value(text::two_digits(row + 1)) : Value(std::string());
        if (column == "ho") return n.str("ho");
        if (column == "elter") return n.logical("elter");
        const Decimal v = n.num(column);
        // A day with no hours shows no figure.
        if (v.is_zero() && column != "orak" && column.compare(0, 3, "ora") == 0)
            return std::string();
        return v;
    }
    return std::string();
}

// The employees as everywhere; the chosen type in blue; in the calendar the day cells of the
// working year's Saturdays and Sundays tinted, each in its own colour.
forms::CellStyle WorkSchedulesForm::grid_style(const std::string& grid, int row,
                                               const std::string& column) const {
    if (grid == "dolgozok") return list_.style(row, employees::month_of(text::trim(evho())));
    if (grid == "tipusok")
        return row >= 0 && row < static_cast<int>(types_.size()) &&
                       types_[static_cast<std::size_t>(row)] == selected_ && !selected_.empty()
                   ? forms::CellStyle{forms::colours::blue, {}, false}
                   : forms::CellStyle{};
    // Day columns are "ora01" to "ora31". The length test keeps out "orak", which shares the
    // prefix, and the prefix test keeps out "unnep" and "elter", which are also five long.
    if (grid != "naptar" || row < 0 || row >= 12 || column.size() != 5 ||
        column.compare(0, 3, "ora") != 0)
        return {};
    const std::string ev = text::trim(evho());
    const int day = std::atoi(column.c_str() + 3);
    // Only the year of the working month is used here, since the row gives the month: with
    // "201705", row 4 is May 2017 and row 0 January 2017.
    if (ev.size() != 6 || day < 1) return {};
    const int year = std::atoi(ev.substr(0, 4).c_str());
    // Stops before a Date is made of a day the month lacks: in 2017 row 1 ends at 28, so ora29 to
    // ora31 stay plain.
    if (year < 1 || day > days_in_month(year, row + 1)) return {};
    // dowx counts from Sunday as 1 to Saturday as 7; 6 May 2017 (row 4, ora06) gives 7.
    const int dow = dowx(Date(year, row + 1, day));
    if (dow == 7) return {{}, forms::colours::saturday, false};
    if (dow == 1) return {{}, forms::colours::sunday, false};
    return {};
}

int WorkSchedulesForm::grid_current(const std::string& grid) const {
    if (grid == "dolgozok") return list_.current();
    if (grid == "tipusok") {
        for (std::size_t i = 0; i < types_.size(); ++i)
            if (types_[i] == selected_) return static_cast<int>(i);
    }
    return -1;
}

// Moving to another employee leaves selected_ alone, so one picked type can be given to several
// employees in turn.
void WorkSchedulesForm::grid_select(const std::string& grid, int row, platform::prompt::Ui&) {
    if (grid == "dolgozok") {
        list_.select(row);
        olvas();
    } else if (grid == "tipusok" && row >= 0 && row < static_cast<int>(types_.size())) {
        selected_ = types_[static_cast<std::size_t>(row)];
    }
}

bool WorkSchedulesForm::grid_edit(const std::string& grid, int row, const std::string& column,
                                  const Value& v, platform::prompt::Ui& ui) {
    // The read-only rule is tested again here, so a write does not depend on the grid having been
    // drawn as read-only.
    if (grid != "naptar" || grid_read_only() || row < 0 || row >= 12 || column == "ho")
        return false;
    Value stored = v;
    // Input that gives no number is stored as 0, so clearing a day cell means no hours, and
    // grid_value shows that 0 as a blank.
    if (column != "elter") stored = forms::number_of(v).value_or(Decimal(0));
    return store_schedule_cell(env(), ui, tipus_, text::two_digits(row + 1), column, stored);
}

void WorkSchedulesForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "c_keres") {
        // finder_ stays empty until set_finder is called; the button then does nothing.
        if (finder_ && list_.find(finder_, ui)) olvas();
        return;
    }
    if (button == "munka1") {
        // An empty selected_ and nullopt differ: "" means inheriting with no type chosen, which is
        // refused, while nullopt asks for an empty type.
        if (kind_ == "2")
            create_schedule_type(env(), ui, selected_);
        else
            create_schedule_type(env(), ui, std::nullopt);
        // Runs after a refused creation as well, so the form returns to modifying either way.
        load_types();
        normal1();
        return;
    }
    if (button == "csopcs1") {
        if (!key_.empty() && assign_schedule_type(env(), ui, key_, selected_)) {
            // Going to the same record number rereads the row; olvas must follow, as it takes the
            // type from this cursor.
            list_.cursor().go(list_.cursor().recno()); // read the new type
            olvas();
        }
        normal1();
        return;
    }
    if (button == "ellenor") {
        const std::string evho = text::trim(WorkingForm::evho());
        // "201705" gives 5. A working month of any other length gives 0, which the range test
        // below turns away.
        const int month = evho.size() == 6 ? std::stoi(evho.substr(4, 2)) : 0;
        if (month >= 1 && month <= 12) check_schedule_month(env(), ui, tipus_, month);
        return;
    }
    if (button == "c_torol") {
        if (types_.empty()) return;
        if (delete_schedule_type(env(), ui, selected_)) {
            // The deleted name must not stay chosen, or the next assignment or inheriting creation
            // would be handed a type that is gone. After a refusal the choice is kept.
            selected_.clear();
            load_types();
        }
        return;
    }
    WorkingForm::press(button, ui);
}

} // namespace dax::timedata
