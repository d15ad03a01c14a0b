/*
 * Reads the tab-separated data files delivered with the program and puts their rows into database
 * tables. read_delivered turns one file into typed rows with the help of the table's definition,
 * and both loaders build on it. load_delivered appends every row it gets, while
 * add_missing_delivered appends only those whose key the table lacks. Each loader commits once at
 * its end, and a malformed cell raises a StoreError naming the file and line.
 */
#include "schema/delivered.h"

#include <fstream>
#include <set>

#include "core/text.h"
#include "platform/os/machine.h"
#include "platform/store/cursor.h"

namespace dax::schema {

namespace store = platform::store;

// Climbs from the program's own folder, stopping short of the root, and takes the first match: a
// source tree (`data` beside CMakeLists.txt) or an installed share folder. A program in /usr/bin
// finds nothing there, then tries /usr and gets /usr/share/dax2017/data. If the link cannot be
// read or nothing matches, the source path fixed at build time is used.
std::filesystem::path delivered_dir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (auto dir = exe.parent_path(); !dir.empty() && dir != dir.root_path();
             dir = dir.parent_path()) {
            if (std::filesystem::is_directory(dir / "data", ec) &&
                std::filesystem::exists(dir / "CMakeLists.txt", ec))
                return dir / "data";
            if (std::filesystem::is_directory(dir / "share" / "dax2017" / "data", ec))
                return dir / "share" / "dax2017" / "data";
        }
    }
    return std::filesystem::path(DAX_SOURCE_DIR) / "data";
}

namespace {

store::Value parse_value(const store::FieldDef& f, const std::string& raw,
                         const std::string& where) {
    switch (f.type) {
    case store::FieldType::Char:
    case store::FieldType::Memo:
        return raw;
    case store::FieldType::Numeric: {
        Decimal d;
        if (!Decimal::try_parse(raw, d))
            throw store::StoreError(where + ": hibás szám a(z) " + f.name + " mezőben: " + raw);
        return d;
    }
    case store::FieldType::Date: {
        auto d = Date::parse(raw);
        if (!d)
            throw store::StoreError(where + ": hibás dátum a(z) " + f.name + " mezőben: " + raw);
        return *d;
    }
    case store::FieldType::Logical: {
        std::string u = text::upper(text::trim(raw));
        // Everything else, an empty cell included, reads as false without an error, unlike a bad
        // number or date.
        return u == "T" || u == ".T." || u == "1" || u == "Y" || u == "I" || u == "IGAZ";
    }
    }
    return raw;
}

} // namespace

std::vector<DeliveredRow> read_delivered(const store::TableDef& def,
                                         const std::filesystem::path& file) {
    std::vector<DeliveredRow> rows;
    std::ifstream in(file);
    // A file that is missing or cannot be opened counts as having no rows, so a table may go
    // without one.
    if (!in) return rows;
    std::vector<const store::FieldDef*> columns;
    std::string line;
    int lineno = 0;
    bool header = true;
    while (std::getline(in, line)) {
        // Counted before blank and comment lines are skipped, so the number in an error message
        // matches the line in the file.
        ++lineno;
        // On systems that do not translate line ends, a CR LF file would otherwise leave the CR in
        // the last cell.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        auto cells = text::split(line, '\t');
        std::string where = file.filename().string() + " " + std::to_string(lineno) + ". sor";
        if (header) {
            for (const auto& name : cells) {
                const auto* f = def.field(text::trim(name));
                if (!f) throw store::StoreError(where + ": ismeretlen mező: " + name);
                columns.push_back(f);
            }
            header = false;
            continue;
        }
        if (cells.size() > columns.size())
            throw store::StoreError(where + ": több oszlop, mint a fejlécben");
        DeliveredRow row;
        // A line may have fewer cells than the header: with four columns and two cells the row
        // holds two fields, and the loaders leave the other two as append_blank set them. The
        // names come from the definition, not from the header's spelling.
        for (std::size_t i = 0; i < cells.size(); ++i)
            row.emplace_back(columns[i]->name, parse_value(*columns[i], cells[i], where));
        rows.push_back(std::move(row));
    }
    return rows;
}

void load_delivered(store::Database& db, const std::vector<std::string>& tables,
                    const std::filesystem::path& dir) {
    // One transaction spans all the tables, so a bad file late in the list throws before anything
    // is committed. Existing rows are not looked at; loading twice appends the rows twice.
    store::Transaction tx(db);
    for (const auto& table : tables) {
        const auto rows = read_delivered(db.def(table), dir / (table + ".tsv"));
        auto cur = db.cursor(table);
        for (const auto& row : rows) {
            cur.append_blank();
            for (const auto& [field, value] : row)
                cur.replace(field, value);
        }
    }
    tx.commit();
}

namespace {

// Brings stored values and file values to the same text so that their keys can be compared;
// trimming removes padding that only one side may have.
std::string text_of(const store::Value& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return text::trim(*s);
    if (const auto* d = std::get_if<Decimal>(&v)) return d->str();
    if (const auto* d = std::get_if<Date>(&v)) return d->empty() ? std::string() : d->str();
    return std::get<bool>(v) ? "T" : "F";
}

} // namespace

long add_missing_delivered(store::Database& db, const std::string& table, const RowKey& key,
                           const std::filesystem::path& dir) {
    const auto rows = read_delivered(db.def(table), dir / (table + ".tsv"));
    if (rows.empty()) return 0;
    store::Transaction tx(db);
    auto cur = db.cursor(table);
    std::set<std::string> have;
    for (cur.go_top(); !cur.eof(); cur.skip())
        have.insert(key([&cur](std::string_view f) { return text_of(cur.get(f)); }));
    long added = 0;
    for (const auto& row : rows) {
        const std::string k = key([&row](std::string_view f) {
            for (const auto& [field, value] : row)
                if (field == f) return text_of(value);
            return std::string();
        });
        // A file that names an entry twice adds it once.
        if (!have.insert(k).second) continue;
        cur.append_blank();
        for (const auto& [field, value] : row)
            cur.replace(field, value);
        ++added;
    }
    tx.commit();
    return added;
}

} // namespace dax::schema
