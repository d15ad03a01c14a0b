/*
 * Builds one employee's scheduled deductions in a work table and serves them to a grid that takes
 * no edits. Opening the view runs build, which copies the rows from the caller's buffer, adds the
 * amounts found in the pay records and then keeps the work table's record numbers in tag order.
 * The grid calls read the table through those numbers, so there are rows to show only after a
 * successful opening. The caller's buffer is held by reference and must outlive the view.
 */
#include "employees/deductions_year_view.h"

#include <algorithm>

#include "app/workstation.h"
#include "core/text.h"
#include "employees/deduction_rows.h"
#include "platform/store/cursor.h"
#include "platform/store/errors.h"

namespace dax::employees {

namespace store = platform::store;
using forms::Value;

// The tag joins the six-character month and the three-character code. Walking it gives the months
// in order with the codes in order inside each, and build seeks the same nine characters to find
// the row a paid amount belongs to.
store::TableDef lw1_def(const std::string& workstation) {
    return {app::work_table_name(workstation, "LW1"),
            {store::C("evho", 6), store::C("kod", 3), store::C("megn", 30), store::N("levmer", 10),
             store::N("levsz", 6, 2), store::C("levked", 35), store::N("teny", 10)},
            {{"kod", "evho+kod"}}};
}

DeductionsYearView::DeductionsYearView(const TableBuffer& levonas, std::string employee,
                                       std::string workstation)
    : levonas_(levonas), employee_(std::move(employee)), workstation_(std::move(workstation)) {}

forms::Form DeductionsYearView::layout() const {
    forms::Page p("");
    p.add(forms::Grid{"lw1",
                      {{"evho", "Dátum", 7},
                       {"kod", "Kód", 4},
                       {"megn", "Megnevezés", 30},
                       {"levmer", "Havi összege", 12, forms::BoxKind::Number},
                       {"levsz", "% mérték", 7, forms::BoxKind::Number, 2},
                       {"levked", "Kedvezményezett", 35},
                       {"teny", "Számfejtett", 12, forms::BoxKind::Number}}})
        .add(forms::Label("ures", ""));
    return forms::Form(k_form, "A dolgozó éves levonásai")
        .page(std::move(p))
        .with_buttons({forms::Button::of("c_exit")})
        .as_dialog();
}

bool DeductionsYearView::open(platform::prompt::Ui& ui) {
    try {
        // A store error is shown to the user and refuses the opening; exceptions of other kinds
        // pass on to the caller.
        build();
    } catch (const store::StoreError& e) {
        ui.message("HIBA", e.what());
        return false;
    }
    return true;
}

void DeductionsYearView::build() {
    store::Database& db = levonas_.database();
    const store::TableDef def = lw1_def(workstation_);
    db.create_work_table(def);
    table_ = def.name;
    store::Cursor w = db.cursor(table_);

    store::Cursor codes = db.cursor("levkod");
    codes.set_order("kod");
    // The stored key is the employee key followed by the month, so comparing the beginning takes
    // in all of the employee's months.
    auto ids = levonas_.rows("azon", employee_, [&](TableBuffer::Id id) {
        return text::starts_with(levonas_.str(id, "azon"), employee_);
    });
    // Rows are ordered by month and then by code as a number. The sort is stable, so several
    // deductions with the same month and code keep the order the buffer gave them.
    std::stable_sort(ids.begin(), ids.end(), [&](TableBuffer::Id a, TableBuffer::Id b) {
        const std::string ka = levonas_.str(a, "azon"), kb = levonas_.str(b, "azon");
        if (ka != kb) return ka < kb;
        return levonas_.num(a, "levkod") < levonas_.num(b, "levkod");
    });
    for (TableBuffer::Id id : ids) {
        const std::string azon = levonas_.str(id, "azon");
        w.append_blank();
        // With a 15-character employee key the month is the six characters after it, for example
        // "202403".
        w.replace("evho", text::substr(azon, employee_.size(), 6));
        w.replace("kod", levkod_text(static_cast<int>(levonas_.num(id, "levkod").int_part())));
        // A code that is missing from the code table leaves the name blank, but the row is still
        // shown.
        if (codes.seek_exact(levonas_.str(id, "kod"))) w.replace("megn", codes.str("megn"));
        w.replace("levmer", levonas_.num(id, "levmer"));
        w.replace("levsz", levonas_.num(id, "levsz"));
        w.replace("levked", levonas_.str(id, "levked"));
    }

    // What the payroll deducted; a performed deduction without a scheduled row is not shown.
    w.set_order("kod");
    store::Cursor ber = db.cursor("ber");
    ber.set_order("azon");
    for (ber.seek(employee_); !ber.eof() && text::starts_with(ber.key(), employee_); ber.skip()) {
        const std::string evho = text::substr(ber.str("azon"), employee_.size(), 6);
        // A pay record has twelve pairs of amount and code, levert0 with levkod0 up to levert11
        // with levkod11. Pairs whose amount is zero or negative are passed over.
        for (int n = 0; n <= 11; ++n) {
            const std::string slot = std::to_string(n);
            const Decimal amount = ber.num("levert" + slot);
            if (amount <= Decimal(0)) continue;
            const int levkod = static_cast<int>(ber.num("levkod" + slot).int_part());
            // The code must go through levkod_text here as it did when the row was written,
            // otherwise the key would not match.
            if (w.seek_exact(evho + levkod_text(levkod))) w.replace("teny", amount);
        }
    }
    rows_.clear();
    // The "kod" order set above is still active, so the record numbers are collected by month and
    // code.
    for (w.go_top(); !w.eof(); w.skip())
        rows_.push_back(w.recno());
}

Value DeductionsYearView::value(const std::string& box) const {
    if (box == "ures") return rows_.empty() ? std::string(k_levkr1_empty) : std::string();
    return std::string();
}

forms::BoxState DeductionsYearView::state(const std::string& box) const {
    forms::BoxState s;
    if (box == "ures") s.visible = rows_.empty();
    return s;
}

int DeductionsYearView::grid_rows(const std::string& grid) const {
    return grid == "lw1" ? static_cast<int>(rows_.size()) : 0;
}

Value DeductionsYearView::grid_value(const std::string& grid, int row,
                                     const std::string& column) const {
    if (grid != "lw1" || row < 0 || row >= static_cast<int>(rows_.size())) return std::string();
    store::Cursor w = levonas_.database().cursor(table_);
    w.go(rows_[static_cast<std::size_t>(row)]);
    return w.get(column);
}

} // namespace dax::employees
