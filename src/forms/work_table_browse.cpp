/*
 * Lets the user edit a store table as a grid of texts and writes back the cells that changed.
 * browse_work_table() copies the table into text rows, gives a second copy to the browse window
 * and compares the two afterwards; cell_text() and cell_value() convert in the two directions. The
 * changed cells are all checked before the first write, so a refused cell leaves the table as it
 * was.
 */
#include "forms/work_table_browse.h"

#include <optional>
#include <vector>

#include "core/text.h"
#include "forms/unfit_values.h"
#include "platform/store/cursor.h"

namespace dax::forms {

namespace store = platform::store;
using platform::prompt::BrowseTable;

namespace {

// The last line throws for a value that is not a bool, so a new value type needs its own branch
// above it.
std::string cell_text(const store::Value& v, const store::FieldDef& f) {
    if (const auto* s = std::get_if<std::string>(&v)) return text::trim_right(*s);
    if (const auto* d = std::get_if<Decimal>(&v)) return d->str(f.decimals);
    if (const auto* d = std::get_if<Date>(&v)) return d->str();
    return std::get<bool>(v) ? "T" : "F";
}

// The value a typed cell gives its field; none when the field cannot hold it.
std::optional<store::Value> cell_value(const std::string& typed, const store::FieldDef& f) {
    const std::string t = text::trim(typed);
    switch (f.type) {
    case store::FieldType::Char:
        // Blanks at the end do not count: "abc" and four blanks fit a field of width 3. Leading
        // blanks do count and are stored.
        if (static_cast<int>(text::width(text::trim_right(typed))) > f.width) return std::nullopt;
        return store::Value(text::trim_right(typed));
    case store::FieldType::Memo:
        return store::Value(typed);
    case store::FieldType::Numeric: {
        Decimal d;
        // An emptied cell is not refused: it stores zero here, the empty date for a date and false
        // for a logical.
        if (t.empty()) return store::Value(Decimal());
        if (!Decimal::try_parse(t, d)) return std::nullopt;
        // The width is tested on the printed number, so a sign and a decimal point take places
        // too: "-12.5" needs 5.
        if (static_cast<int>(d.str(f.decimals).size()) > f.width) return std::nullopt;
        return store::Value(d);
    }
    case store::FieldType::Date: {
        if (t.empty()) return store::Value(Date());
        const std::optional<Date> d = Date::parse(t);
        if (!d) return std::nullopt;
        return store::Value(*d);
    }
    case store::FieldType::Logical: {
        const std::string u = text::upper(t);
        if (u == "T" || u == "I" || u == "Y") return store::Value(true);
        if (u == "F" || u == "N" || u.empty()) return store::Value(false);
        return std::nullopt;
    }
    }
    return std::nullopt;
}

} // namespace

bool browse_work_table(store::Database& db, const std::string& table, const std::string& title,
                       platform::prompt::Ui& ui) {
    store::Cursor c = db.cursor(table);
    const std::vector<store::FieldDef>& fields = c.def().fields;
    BrowseTable shown;
    for (const store::FieldDef& f : fields)
        shown.columns.push_back({f.name, f.width});
    std::vector<std::int64_t> recnos;
    for (c.go_top(); !c.eof(); c.skip()) {
        std::vector<std::string> row;
        for (const store::FieldDef& f : fields)
            row.push_back(cell_text(c.get(f.name), f));
        shown.rows.push_back(std::move(row));
        recnos.push_back(c.recno());
    }
    // The window changes this copy; shown stays as the state to compare with.
    BrowseTable edited = shown;
    ui.browse(title, edited);

    struct Change {
        std::int64_t recno;
        std::string field;
        store::Value value;
    };
    std::vector<Change> changes;
    // Rows are matched by position, so the window must keep their order; rows beyond the shorter
    // list are ignored.
    for (std::size_t r = 0; r < shown.rows.size() && r < edited.rows.size(); ++r)
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const std::string& typed = edited.rows[r][i];
            // Texts are compared, not values, so an untouched cell is not parsed and cannot block
            // the others.
            if (typed == shown.rows[r][i]) continue;
            // Asked first because it can name the reason, such as bad UTF-8 or a control
            // character; cell_value() only refuses.
            if (fields[i].type == store::FieldType::Char)
                if (const auto unfit = unfit_value(c.def(), fields[i].name, r + 1, typed)) {
                    ui.message("HIBA", unfit_lines({*unfit}));
                    return false;
                }
            const std::optional<store::Value> v = cell_value(typed, fields[i]);
            if (!v) {
                ui.message("HIBA", "A(z) " + std::to_string(r + 1) + ". sor " + fields[i].name +
                                       " mezője nem fogadja el: \"" + typed + "\"");
                return false;
            }
            changes.push_back({recnos[r], fields[i].name, *v});
        }
    if (changes.empty()) return true;
    // Commit is reached only after all the replacements have gone through.
    store::Transaction tx(db);
    for (const Change& ch : changes) {
        c.go(ch.recno);
        c.replace(ch.field, ch.value);
    }
    tx.commit();
    return true;
}

} // namespace dax::forms
