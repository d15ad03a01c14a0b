/*
 * Keeps the list of a firm's employees with one current row, answers the grid's questions about
 * it, and prints averages lists from it. load_people() fills `people_` and sets `current_`;
 * grid_select() and navigate() then move `current_` and call read_row(), so the derived form
 * follows the grid. The grid is a snapshot: employee changes in the store show after the next
 * load_people(). list_averages() goes through the same snapshot, so its candidates are the
 * employees of the grid.
 */
#include "timedata/employee_grid_form.h"

#include <algorithm>

#include "core/text.h"
#include "platform/report/row_source.h"
#include "platform/store/cursor.h"

namespace dax::timedata {

namespace store = platform::store;
using forms::Value;

int EmployeeGridForm::grid_rows(const std::string& grid) const {
    return grid == "dolgozok" ? static_cast<int>(people_.size()) : 0;
}

Value EmployeeGridForm::grid_value(const std::string& grid, int row,
                                   const std::string& column) const {
    if (grid != "dolgozok" || row < 0 || row >= static_cast<int>(people_.size()))
        return std::string();
    const FirmEmployee& e = people_[static_cast<std::size_t>(row)];
    // A column other than `tnev` gets the employee key.
    return column == "tnev" ? e.tnev : e.azon;
}

int EmployeeGridForm::grid_current(const std::string& grid) const {
    return grid == "dolgozok" ? current_ : -1;
}

forms::CellStyle EmployeeGridForm::grid_style(const std::string& grid, int row,
                                              const std::string&) const {
    if (grid != "dolgozok" || row < 0 || row >= static_cast<int>(people_.size())) return {};
    // Month 0 stands for a missing date and makes employee_style() leave out the background.
    return employee_style(people_[static_cast<std::size_t>(row)], row == current_,
                          today().empty() ? 0 : today().month());
}

void EmployeeGridForm::grid_select(const std::string& grid, int row, platform::prompt::Ui&) {
    if (grid != "dolgozok" || locked() || row < 0 || row >= static_cast<int>(people_.size()))
        return;
    current_ = row;
    read_row();
}

// True means the button belongs to this group, even when the lock or an empty list kept it from
// moving; the caller can pass on a button that gave false.
bool EmployeeGridForm::navigate(const std::string& button, platform::prompt::Ui& ui) {
    const int last = static_cast<int>(people_.size()) - 1;
    int to = current_;
    if (button == "c_elso")
        to = 0;
    else if (button == "c_utolso")
        to = last;
    else if (button == "c_elozo")
        to = current_ - 1;
    else if (button == "c_kovetk")
        to = current_ + 1;
    else if (button != "c_keres")
        return false;
    // This has to come before the clamp: with no employees `last` is -1, and std::clamp with an
    // upper bound below the lower one is undefined. It also keeps the finder from opening while
    // the form is locked.
    if (locked() || people_.empty()) return true;
    if (button == "c_keres") to = find_employee(env(), finder_, cazon(), people_, current_, ui);
    // Stepping past an end stays there: "c_elozo" on row 0 asks for -1 and gets 0.
    current_ = std::clamp(to, 0, last);
    read_row();
    return true;
}

void EmployeeGridForm::load_people() {
    people_ = firm_employees(env(), cazon());
    // Sets the row without calling read_row(); a caller that shows the employee's data has to read
    // it afterwards.
    current_ = people_.empty() ? -1 : 0;
}

const FirmEmployee* EmployeeGridForm::current_employee() const {
    return current_ >= 0 && current_ < static_cast<int>(people_.size())
               ? &people_[static_cast<std::size_t>(current_)]
               : nullptr;
}

bool EmployeeGridForm::list_averages(const std::vector<const char*>& averages,
                                     const std::vector<store::FieldDef>& columns,
                                     const std::string& table, const char* report,
                                     platform::prompt::Ui& ui) {
    struct Line {
        // Points into `people_`, which must not be reloaded while the lines are in use.
        const FirmEmployee* e;
        std::vector<Decimal> v;
    };
    std::vector<Line> lines;
    store::Cursor a = env().cursor("atlag");
    for (const FirmEmployee& e : people_) {
        if (!seek_averages_row(a, e.azon)) continue;
        Line l{&e, {}};
        for (const char* f : averages)
            l.v.push_back(a.num(f));
        // One nonzero field is enough to list the employee.
        if (std::any_of(l.v.begin(), l.v.end(), [](Decimal d) { return !d.is_zero(); }))
            lines.push_back(std::move(l));
    }
    if (lines.empty()) {
        ui.message("KÖZLEMÉNY", "A dolgozóknak nincs számitott/bevitt átlagbére.");
        return false;
    }
    std::vector<store::FieldDef> all = {store::C("cegnev", 40).cut(), store::C("cegcim", 50).cut(),
                                        store::C("dnev", 32).cut(), store::D("belep"),
                                        store::D("kilepdat")};
    all.insert(all.end(), columns.begin(), columns.end());
    all.push_back(store::C("abcaz", 20));
    env().create_work_table({table, all, {{"abcaz", "abcaz"}}});
    const FirmHeading h = firm_heading(env(), cazon());
    {
        store::Transaction tx(env());
        store::Cursor w = env().cursor(table);
        for (const Line& l : lines) {
            std::map<std::string, Value> v{
                {"cegnev", h.cegnev},        {"cegcim", h.cegcim},
                {"dnev", l.e->dnev},         {"belep", l.e->belep},
                {"kilepdat", l.e->kilepdat}, {"abcaz", text::left(l.e->nevind, 5) + l.e->azon}};
            // Values and columns are paired by position; the shorter of the two lists ends the
            // pairing.
            for (std::size_t i = 0; i < columns.size() && i < l.v.size(); ++i)
                v[columns[i].name] = l.v[i].round(columns[i].decimals);
            w.append(v);
        }
        tx.commit();
    }
    store::Cursor w = env().cursor(table);
    // The report gets its rows in `abcaz` order: the first 5 characters of `nevind`, then the
    // employee key.
    w.set_order("abcaz");
    w.go_top();
    platform::report::CursorSource rows(w);
    forms::lst(ui, report, rows, report_context());
    return true;
}

} // namespace dax::timedata
