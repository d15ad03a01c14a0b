#pragma once
// A small catalogue shaped like the real one (firm + person keys, month keys, joined keys) and a
// data directory made from it in a temporary folder.
#include <map>
#include <memory>
#include <string>

#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "support/temp_dir.h"

namespace dax::platform::store::testing {

inline const Catalogue& test_catalogue() {
    static const Catalogue c = [] {
        Catalogue cat;
        // Employee key: firm code (3) + person number (12).
        cat.add({"fotorzs",
                 {C("azon", 15), C("nev", 30), N("ber", 10)},
                 {{"azon", "azon"}, {"nev", "UPPER(nev)"}}});
        // Month key: employee key (15) + yyyymm.
        cat.add({"havi", {C("azon", 21), N("ft", 12), D("datum")}, {{"azon", "azon"}}});
        cat.add({"kodok", {C("cazon", 3), C("kod", 4), C("megn", 20)}, {{"kod", "cazon+kod"}}});
        cat.add({"levbont",
                 {C("azon", 21), N("levkod", 3), N("sor", 2), N("szl", 4, 1)},
                 {{"azon", "azon+STR(levkod,3)+STR(sor,2)"}}});
        // Keyed as the program's rights table: the exact user name, then the form.
        cat.add({"jog", {C("usern", 20), C("ablak", 8), L("jog")}, {{"usern", "usern+ablak"}}});
        // A wide row as the month tables have: 150 fields.
        TableDef wide{"szeles", {C("azon", 21)}, {{"azon", "azon"}}};
        for (int i = 1; i < 100; ++i)
            wide.fields.push_back(N("n" + std::to_string(i), 12, i % 4 == 0 ? 2 : 0));
        for (int i = 0; i < 50; ++i)
            wide.fields.push_back(C("c" + std::to_string(i), 10));
        cat.add(wide);
        TableDef matrix{"matrix", {C("szl", 1), N("alapsz1", 6, 2)}, {}};
        matrix.by_recno = true;
        cat.add(matrix);
        return cat;
    }();
    return c;
}

struct StoreDir {
    dax::testing::TempDir dir{"dax17w"};
    dax::testing::TempDir work{"daxwk"};

    OpenOptions options(bool exclusive = false, int timeout_ms = 10'000) const {
        OpenOptions o;
        o.database = dir.path() / "dax.db";
        o.work_file = work.path() / "W01.db";
        o.create = true;
        o.exclusive = exclusive;
        o.busy_timeout_ms = timeout_ms;
        return o;
    }
    std::unique_ptr<Database> open(bool exclusive = false, int timeout_ms = 10'000) const {
        auto db = Database::open(test_catalogue(), options(exclusive, timeout_ms));
        db->create_missing_tables();
        return db;
    }
};

// Appends a row with the given C/N values by field name.
inline void add(Cursor& c, std::initializer_list<std::pair<const char*, Value>> values) {
    c.append_blank();
    for (const auto& [field, value] : values)
        c.replace(field, value);
}

// The values of the i-th wide row.
inline std::map<std::string, Value> wide_row(int i) {
    std::map<std::string, Value> v;
    v["azon"] = "001" + std::to_string(100000000000 + i) + "201701";
    for (int k = 1; k < 100; ++k)
        v["n" + std::to_string(k)] = Decimal(i + k);
    for (int k = 0; k < 50; ++k)
        v["c" + std::to_string(k)] = std::string("szoveg");
    return v;
}

} // namespace dax::platform::store::testing
