/*
 * Keeps the codes of one firm in memory and lets two clicks mark a range among them. load fills
 * the rows and blanks both boxes, click writes trimmed codes into the boxes, and check and
 * contains compare against them in code page 1250 order. A caller is expected to pass check before
 * relying on contains, which matches nothing while a box is empty.
 */
#include "payslips/code_range.h"

#include "core/codepage.h"
#include "core/text.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"

namespace dax::payslips {

namespace store = platform::store;

void CodeRange::load(store::Database& db, std::string_view table, std::string_view cazon) {
    table_ = std::string(table);
    rows_.clear();
    clear();
    store::Cursor c = db.cursor(table);
    c.set_order("kod");
    // Padded to the full key width so that the seek and the comparison in the loop match this firm
    // alone, and the loop stops at the next firm's first row.
    const std::string firm = text::pad_right(std::string(cazon), schema::k_cazon_width);
    for (bool found = c.seek(firm); found && !c.eof() && c.str("cazon") == firm; c.skip())
        rows_.push_back({c.str("kod"), c.str("megn")});
    current_ = rows_.empty() ? -1 : 0;
}

forms::Value CodeRange::value(int row, const std::string& column) const {
    if (row < 0 || row >= rows()) return std::string();
    const Row& r = rows_[static_cast<std::size_t>(row)];
    if (column == "kod") return r.kod;
    if (column == "megn") return r.megn;
    return std::string();
}

void CodeRange::click(int row) {
    if (row < 0 || row >= rows()) return;
    current_ = row;
    const std::string kod = text::trim_right(rows_[static_cast<std::size_t>(row)].kod);
    if (tol_.empty()) {
        tol_ = kod;
    } else if (ig_.empty()) {
        ig_ = kod;
    } else {
        // A third click starts a new range: after 010 and 020, clicking 030 leaves "Tól" at 030
        // and "Ig" blank.
        ig_.clear();
        tol_ = kod;
    }
}

void CodeRange::clear() {
    tol_.clear();
    ig_.clear();
}

bool CodeRange::check(platform::prompt::Ui& ui) const {
    if (tol_.empty() || ig_.empty() || core::compare_cp1250(tol_, ig_) > 0) {
        ui.message("HIBA", k_wrong_choice);
        return false;
    }
    return true;
}

bool CodeRange::contains(std::string_view code) const {
    // Stored codes may carry trailing blanks while the boxes do not, so the code is trimmed before
    // comparing.
    const std::string k = text::trim_right(std::string(code));
    return !tol_.empty() && !ig_.empty() && core::compare_cp1250(k, tol_) >= 0 &&
           core::compare_cp1250(k, ig_) <= 0;
}

forms::Grid CodeRange::grid(std::string name, int kod_width, int megn_width) {
    return {std::move(name), {{"kod", "Kód", kod_width}, {"megn", "Megnevezés", megn_width}}};
}

} // namespace dax::payslips
