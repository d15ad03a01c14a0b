#pragma once
// What a copy of a data directory must hold, read from the database file with SQLite itself
// rather than through the store: every row of every table as stored (record numbers and deleted
// marks included), and the live rows counted by table.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/store/database.h"
#include "schema/catalogue.h"

namespace dax::testing {

using TableRows = std::map<std::string, std::vector<std::string>>;

// Each row as its columns' texts joined by '|', in rowid order, by table name.
inline TableRows database_rows(const std::filesystem::path& file) {
    TableRows out;
    sqlite3* db = nullptr;
    const std::string uri = "file:" + file.string() + "?immutable=1";
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
        SQLITE_OK) {
        ADD_FAILURE() << file << ": " << sqlite3_errmsg(db);
        sqlite3_close(db);
        return out;
    }
    std::vector<std::string> tables;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name", -1,
                       &s, nullptr);
    while (s && sqlite3_step(s) == SQLITE_ROW)
        tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    for (const std::string& t : tables) {
        std::vector<std::string>& rows = out[t];
        const std::string sql = "SELECT * FROM \"" + t + "\" ORDER BY rowid";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << t << ": " << sqlite3_errmsg(db);
            continue;
        }
        while (sqlite3_step(s) == SQLITE_ROW) {
            std::string row;
            for (int i = 0; i < sqlite3_column_count(s); ++i) {
                const unsigned char* v = sqlite3_column_text(s, i);
                row += (i ? "|" : "") + std::string(v ? reinterpret_cast<const char*>(v) : "");
            }
            rows.push_back(std::move(row));
        }
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return out;
}

// The live rows of every catalogued table that the file holds, by table.
inline std::map<std::string, std::int64_t> live_counts(platform::store::Database& db) {
    std::map<std::string, std::int64_t> out;
    for (const auto& def : db.catalogue().tables())
        if (db.has_table(def.name)) out[def.name] = db.count(def.name);
    return out;
}

} // namespace dax::testing
