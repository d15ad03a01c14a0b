/*
 * Finds the folder of another year beside the current one, opens its database as immutable and
 * hands out cursors that answer even where there is nothing to read. EarlierYear turns a failed
 * open into a null database, and cursor() turns a missing table into an EarlierCursor with no
 * inner cursor. Calls on that cursor reach the inner one only when it exists; otherwise they do
 * nothing or give a neutral answer, so callers can loop and read without testing first.
 */
#include "platform/store/earlier_year.h"

#include <cctype>

namespace dax::platform::store {

namespace fs = std::filesystem;

// For "dax17w" and 2016, the end mark stops before the "w", the two digits before it are cut and
// "16" goes in: "dax16w". A folder named "data" has no digits there and gives "dax16w" too.
fs::path earlier_year_dir(const fs::path& data_dir, int year) {
    fs::path dir = data_dir;
    std::string name = dir.filename().string();
    // A path ending in a separator has an empty last part; its parent is the same folder without
    // the separator.
    if (name.empty()) { // "…/dax17w/"
        dir = dir.parent_path();
        name = dir.filename().string();
    }
    // The second modulo brings a negative remainder back into 0..99, so both digits stay digits;
    // 2005 gives 5 and then "05".
    int yy = ((year % 100) + 100) % 100;
    std::string digits = {static_cast<char>('0' + yy / 10), static_cast<char>('0' + yy % 10)};
    std::size_t end = name.size();
    if (end > 0 && (name[end - 1] == 'w' || name[end - 1] == 'W')) --end;
    std::string sibling;
    if (end >= 2 && std::isdigit(static_cast<unsigned char>(name[end - 1])) &&
        std::isdigit(static_cast<unsigned char>(name[end - 2])))
        sibling = name.substr(0, end - 2) + digits + name.substr(end);
    else
        sibling = "dax" + digits + "w";
    return dir.parent_path() / sibling;
}

// ---------------------------------------------------------------- EarlierCursor

EarlierCursor::EarlierCursor(std::optional<Cursor> cursor, const TableDef* current)
    : cursor_(std::move(cursor)), current_(current) {}

// An order that fails only raises the flag and keeps the inner cursor, so a later order that
// succeeds makes the rows readable again.
void EarlierCursor::set_order(std::string_view tag) {
    if (!cursor_) return;
    try {
        cursor_->set_order(tag);
        empty_ = false;
    } catch (const StoreError&) {
        empty_ = true;
    }
}

void EarlierCursor::go_top() {
    if (cursor_ && !empty_) cursor_->go_top();
}
void EarlierCursor::go_bottom() {
    if (cursor_ && !empty_) cursor_->go_bottom();
}
void EarlierCursor::skip(long n) {
    if (cursor_ && !empty_) cursor_->skip(n);
}
bool EarlierCursor::seek(std::string_view key) {
    return cursor_ && !empty_ && cursor_->seek(key);
}
bool EarlierCursor::seek_exact(std::string_view key) {
    return cursor_ && !empty_ && cursor_->seek_exact(key);
}
bool EarlierCursor::eof() const {
    return !cursor_ || empty_ || cursor_->eof();
}
bool EarlierCursor::found() const {
    return cursor_ && !empty_ && cursor_->found();
}
std::int64_t EarlierCursor::count() {
    return cursor_ && !empty_ ? cursor_->count() : 0;
}
std::int64_t EarlierCursor::recno() const {
    return cursor_ && !empty_ ? cursor_->recno() : 1;
}

// A record number needs no order, so going to one lifts the emptiness that a failed set_order()
// left.
void EarlierCursor::go(std::int64_t recno) {
    if (cursor_) {
        empty_ = false;
        cursor_->go(recno);
    }
}
// Unlike count(), this ignores a failed order, so a walk by record number still knows its upper
// bound.
std::int64_t EarlierCursor::reccount() {
    return cursor_ ? cursor_->reccount() : 0;
}

bool EarlierCursor::has_field(std::string_view field) const {
    return cursor_ && cursor_->def().field(field) != nullptr;
}

// At eof() a field the earlier table has gives a blank of that table's own type; only a field it
// lacks falls back to this year's declaration. The inner cursor is thus never asked for a value
// without a row.
Value EarlierCursor::get(std::string_view field) const {
    if (has_field(field) && !eof()) return cursor_->get(field);
    if (has_field(field)) return blank_value(*cursor_->def().field(field));
    if (current_)
        if (const FieldDef* f = current_->field(field)) return blank_value(*f);
    return std::string();
}

// No conversion takes place: a number or date read as text gives an empty text, and num(), date()
// and logical() likewise give their default for another type.
std::string EarlierCursor::str(std::string_view field) const {
    Value v = get(field);
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    return {};
}
Decimal EarlierCursor::num(std::string_view field) const {
    Value v = get(field);
    if (auto* d = std::get_if<Decimal>(&v)) return *d;
    return Decimal();
}
Date EarlierCursor::date(std::string_view field) const {
    Value v = get(field);
    if (auto* d = std::get_if<Date>(&v)) return *d;
    return Date();
}
bool EarlierCursor::logical(std::string_view field) const {
    Value v = get(field);
    if (auto* b = std::get_if<bool>(&v)) return *b;
    return false;
}

// ---------------------------------------------------------------- EarlierYear

EarlierYear::EarlierYear(const Catalogue& catalogue, const fs::path& data_dir, int year)
    : EarlierYear(catalogue, Folder{earlier_year_dir(data_dir, year)}, year) {}

// The catalogue is kept by pointer and used again in cursor(), so it must outlive this object.
EarlierYear::EarlierYear(const Catalogue& catalogue, Folder folder, int year)
    : catalogue_(&catalogue), dir_(std::move(folder.dir)), year_(year) {
    OpenOptions o;
    o.database = dir_ / "dax.db";
    o.immutable = true;
    try {
        db_ = Database::open(catalogue, o);
    } catch (const StoreError&) {
        db_.reset();
    }
}

EarlierYear::~EarlierYear() = default;
EarlierYear::EarlierYear(EarlierYear&&) noexcept = default;
EarlierYear& EarlierYear::operator=(EarlierYear&&) noexcept = default;

std::string EarlierYear::missing_text() const {
    return "Nem található a(z) " + std::to_string(year_) + ". év adatkönyvtára: " + dir_.string() +
           ".";
}

bool EarlierYear::has_table(std::string_view table) const {
    if (!db_) return false;
    try {
        return db_->has_table(table);
    } catch (const StoreError&) {
        return false;
    }
}

// This year's declaration is looked up first, so that even a cursor over a missing table can give
// blanks of the right type.
EarlierCursor EarlierYear::cursor(std::string_view table) {
    const TableDef* current = catalogue_->find(table);
    if (!has_table(table)) return EarlierCursor(std::nullopt, current);
    try {
        return EarlierCursor(db_->cursor(table), current);
    } catch (const StoreError&) {
        return EarlierCursor(std::nullopt, current);
    }
}

} // namespace dax::platform::store
