/*
 * Lists the tables of a database file and moves one table out into a new file of its own. The move
 * copies the rows and the table's entry in the meta table, commits, and only then drops the
 * original.
 */
#include "platform/store/file_tables.h"

#include "platform/store/layout.h"

namespace dax::platform::store {

namespace {

// Doubles each quote inside the name, so a"b becomes "a""b" and stays one SQL identifier.
std::string quoted(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// Detaches the target file whatever happens.
class Attached {
public:
    Attached(Database& db, const std::filesystem::path& file) : db_(db) {
        db_.exec("ATTACH DATABASE ?1 AS dax_out", {file.string()});
    }
    // An exception leaving a destructor would end the program, and this one also runs while
    // another error is unwinding.
    ~Attached() {
        try {
            db_.exec("DETACH DATABASE dax_out");
        } catch (const std::exception&) {
            // The connection closes later and lets the file go then.
        }
    }
    Attached(const Attached&) = delete;
    Attached& operator=(const Attached&) = delete;

private:
    Database& db_;
};

} // namespace

// In LIKE a bare underscore matches any character; escaped with "!", it leaves out sqlite_sequence
// but keeps a table named sqlitex.
std::vector<std::string> file_tables(Database& db) {
    std::vector<std::string> out;
    for (const auto& r : db.query("SELECT name FROM main.sqlite_master WHERE type='table' AND "
                                  "name NOT LIKE 'sqlite!_%' ESCAPE '!' ORDER BY name"))
        out.push_back(r.text(0));
    return out;
}

void move_table_to_file(Database& db, std::string_view table, const std::filesystem::path& target) {
    // SQLite cannot detach a file while a transaction is open.
    if (db.in_transaction())
        throw StoreError("A(z) " + std::string(table) + " tábla nem írható ki szerkesztés közben.");
    std::error_code ec;
    // Checked before the try block, whose handler deletes the target: a file that was already
    // there must never get that far.
    if (std::filesystem::exists(target, ec))
        throw StoreError("A(z) " + target.string() + " fájl már létezik.");
    const std::string name = quoted(table);
    const std::string meta = quoted(detail::k_meta_table);
    try {
        // Declared before the transaction and so destroyed after it, which lets the detach come
        // last.
        Attached out(db, target);
        Transaction tx(db);
        db.exec("CREATE TABLE dax_out." + name + " AS SELECT * FROM main." + name);
        db.exec("CREATE TABLE dax_out." + meta + " (name TEXT PRIMARY KEY, def TEXT NOT NULL)");
        db.exec("INSERT INTO dax_out." + meta + " SELECT name, def FROM main." + meta +
                    " WHERE name=lower(?1)",
                {std::string(table)});
        tx.commit();
    } catch (...) {
        // The file is already detached here, and the error code keeps a failed removal from
        // replacing the first error.
        std::filesystem::remove(target, ec);
        throw;
    }
    // A failure from here on leaves the finished target file in place.
    Transaction tx(db);
    db.exec("DROP TABLE main." + name);
    db.exec("DELETE FROM main." + meta + " WHERE name=lower(?1)", {std::string(table)});
    tx.commit();
}

} // namespace dax::platform::store
