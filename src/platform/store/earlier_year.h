#pragma once
// The data directory of an earlier year, read beside the current one: the sibling folder named
// with that year's last two digits (`dax16w` beside `dax17w`). It is opened read-only and
// immutable, so neither its file nor its folder is ever changed. A table or a field that the
// earlier year lacks reads as empty (blank, 0, the empty date, false), never as an error: the
// layout of a year may be older than this program's.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/cursor.h"
#include "platform/store/database.h"

namespace dax::platform::store {

// The sibling data directory that holds `year` (2016) beside `data_dir`: the last two digits in
// the folder's name (before a closing "w") replaced by the year's; a name without two such digits
// gives "dax" + the year's digits + "w".
std::filesystem::path earlier_year_dir(const std::filesystem::path& data_dir, int year);

// A reading cursor over one table of an earlier year. Over a table the year lacks it is always at
// eof(); a field the year lacks reads as the blank value this year's declaration gives it (an
// empty text when this year does not declare it either). An order (tag) the year lacks makes the
// cursor empty too, as its rows could not be read in the order asked.
class EarlierCursor {
public:
    void set_order(std::string_view tag);
    void go_top();
    void go_bottom();
    void skip(long n = 1);
    bool seek(std::string_view key);
    bool seek_exact(std::string_view key);
    bool eof() const;
    bool found() const;
    std::int64_t count();
    std::int64_t recno() const;
    // A record number (a table kept by record number); one that does not exist gives eof().
    void go(std::int64_t recno);
    // Every row, deleted ones included; 0 over a table the year lacks.
    std::int64_t reccount();

    Value get(std::string_view field) const;
    std::string str(std::string_view field) const;
    Decimal num(std::string_view field) const;
    Date date(std::string_view field) const;
    bool logical(std::string_view field) const;
    // True when the earlier year's table holds the field.
    bool has_field(std::string_view field) const;

private:
    friend class EarlierYear;
    EarlierCursor(std::optional<Cursor> cursor, const TableDef* current);
    std::optional<Cursor> cursor_;
    const TableDef* current_; // this year's declaration of the table, or nullptr
    bool empty_ = false;      // an order the year lacks
};

class EarlierYear {
public:
    // Never throws: a folder without this program's database file (or with a file that cannot
    // be read) counts as missing.
    EarlierYear(const Catalogue& catalogue, const std::filesystem::path& data_dir, int year);
    // A folder the user chose for `year`, opened the same way.
    struct Folder {
        std::filesystem::path dir;
    };
    EarlierYear(const Catalogue& catalogue, Folder folder, int year);
    ~EarlierYear();
    EarlierYear(EarlierYear&&) noexcept;
    EarlierYear& operator=(EarlierYear&&) noexcept;

    bool available() const { return db_ != nullptr; }
    int year() const { return year_; }
    const std::filesystem::path& dir() const { return dir_; }
    // For callers that report a missing year, titled "HIBA".
    std::string missing_text() const;
    static constexpr const char* k_missing_title = "HIBA";

    // False for every table when the year is missing.
    bool has_table(std::string_view table) const;
    EarlierCursor cursor(std::string_view table);

private:
    const Catalogue* catalogue_;
    std::filesystem::path dir_;
    int year_;
    std::unique_ptr<Database> db_;
};

} // namespace dax::platform::store
