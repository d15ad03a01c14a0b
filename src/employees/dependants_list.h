#pragma once
// The employee list of the satellite forms of the master data (dependants, previous employer's
// data): the chosen firm's employees in name order, leavers included, with the navigation
// strip's table and the finder.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/date.h"
#include "forms/form.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"

namespace dax::employees {

// Runs the employee finder over `fotorzs` (the firm's employees) and leaves the table on the
// employee chosen; `cazon` is the workstation's firm. False when none was chosen.
using FindEmployee = std::function<bool(platform::store::Cursor& fotorzs, const std::string& cazon,
                                        platform::prompt::Ui&)>;

// Moves `c` to the employee's latest row on its tag `azon` (the last whose key begins with
// `key`: the latest month or change); false, and the cursor anywhere, when there is none.
bool go_latest(platform::store::Cursor& c, const std::string& key);

// The parts trimmed and joined by one blank, the empty ones left out (names, addresses).
std::string joined(std::initializer_list<std::string> parts);

// The first day of the working month "201705"; the empty date for a malformed month.
Date month_start(std::string_view evho);

// The month (1 to 12) of a working month "201705"; 0 for a malformed one.
int month_of(std::string_view evho);

// How an employee list draws the employee of `fotorzs` record `recno`: the current one red and
// bold, a leaver (leaving date set) teal, one whose month `month` is calculated ("I" at that
// place of `szamfejt`) on pale yellow; `month` 0 marks no month.
forms::CellStyle employee_style(platform::store::Database& db, std::int64_t recno, int month,
                                bool current);

class FirmEmployees {
public:
    // Opens the list on `env`'s employee table, filtered on the firm, in `order`, at its top.
    void open(platform::store::Database& env, const std::string& cazon,
              const std::string& order = "dnev");
    bool is_open() const { return cursor_.has_value(); }

    // The table the navigation strip moves.
    platform::store::Cursor& cursor() { return *cursor_; }
    const platform::store::Cursor& cursor() const { return *cursor_; }
    // The current employee's key as stored (15 characters); empty when the list is empty.
    std::string key() const;

    // The grid "dolgozok": columns "tnev" and "azon" (also "fh" and "gyhely", the places).
    int rows() const { return static_cast<int>(rows_.size()); }
    forms::Value value(int row, const std::string& column) const;
    int current() const;
    void select(int row);
    // The row's look (see employee_style), the current row marked when `mark_current`.
    forms::CellStyle style(int row, int month, bool mark_current = true) const;
    // Reads the list again (names may have changed).
    void reload();
    // Keeps only the employees `keep` accepts, from now on (also after a new open()).
    void restrict_to(std::function<bool(const platform::store::Cursor&)> keep);
    // Runs the finder and restores the list's order; true when an employee was chosen.
    bool find(const FindEmployee& finder, platform::prompt::Ui& ui);

    static forms::Grid grid();

private:
    struct Row {
        std::int64_t recno;
        std::string tnev, azon, fh, gyhely;
    };
    std::optional<platform::store::Cursor> cursor_;
    std::string cazon_;
    std::string order_;
    std::vector<Row> rows_;
    std::function<bool(const platform::store::Cursor&)> keep_;
};

} // namespace dax::employees
