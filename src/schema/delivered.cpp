#include "schema/delivered.h"

#include <fstream>

#include "core/text.h"
#include "platform/os/machine.h"
#include "platform/store/cursor.h"

namespace dax::schema {

namespace store = platform::store;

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
        return u == "T" || u == ".T." || u == "1" || u == "Y" || u == "I" || u == "IGAZ";
    }
    }
    return raw;
}

} // namespace

void load_delivered(store::Database& db, const std::vector<std::string>& tables,
                    const std::filesystem::path& dir) {
    store::Transaction tx(db);
    for (const auto& table : tables) {
        auto file = dir / (table + ".tsv");
        std::ifstream in(file);
        if (!in) continue;
        const store::TableDef& def = db.def(table);
        std::vector<const store::FieldDef*> columns;
        auto cur = db.cursor(table);
        std::string line;
        int lineno = 0;
        bool header = true;
        while (std::getline(in, line)) {
            ++lineno;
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
            cur.append_blank();
            for (std::size_t i = 0; i < cells.size(); ++i)
                cur.replace(columns[i]->name, parse_value(*columns[i], cells[i], where));
        }
    }
    tx.commit();
}

} // namespace dax::schema
