#pragma once
// Declarations of tables: fields in order, index tags, record-number addressing.
#include <string>
#include <string_view>
#include <vector>

namespace dax::platform::store {

enum class FieldType : char {
    Char = 'C',    // blank-padded to its width
    Numeric = 'N', // width counts sign, digits and the point; decimals after the point
    Date = 'D',    // the empty date is the empty value
    Logical = 'L',
    Memo = 'M', // free text of any length
};

struct FieldDef {
    std::string name;
    FieldType type = FieldType::Char;
    int width = 0;
    int decimals = 0;
    // A text longer than the width is cut to it instead of refused. Only for a column of a list
    // whose layout is narrower than what it shows (a firm's or a person's name, a name key).
    bool cuts = false;

    // The same field, declared to cut a longer text.
    FieldDef cut() const {
        FieldDef f = *this;
        f.cuts = true;
        return f;
    }
};

// An index tag. The key is an xBase key expression over the table's fields: field names joined
// by '+', with UPPER(f), DTOS(f), STR(f, w[, d]), LEFT(f, n), SUBSTR(f, start, n) (start from 1).
// Keys compare in code-page 1250 byte order.
struct TagDef {
    std::string name;
    std::string key;
};

struct TableDef {
    std::string name;
    std::vector<FieldDef> fields;
    std::vector<TagDef> tags;
    // Rows are addressed by record number (recno = code): a pack never removes or renumbers one.
    bool by_recno = false;

    const FieldDef* field(std::string_view name) const;
    const TagDef* tag(std::string_view name) const;
};

// A numeric field holds at most 12 integer digits (N(12), N(15, 2)): the program's decimal
// numbers reach about 9.2 * 10^12, so a wider field could hold values no form can read.
inline constexpr int k_max_integer_digits = 12;
bool numeric_too_wide(const FieldDef& f);

// Short builders for schema files: C("azon", 15), N("ft", 12), N("kulcs", 6, 2), D("datum"),
// L("zart"), M("megj").
inline FieldDef C(std::string name, int width) {
    return {std::move(name), FieldType::Char, width, 0};
}
inline FieldDef N(std::string name, int width, int decimals = 0) {
    return {std::move(name), FieldType::Numeric, width, decimals};
}
inline FieldDef D(std::string name) {
    return {std::move(name), FieldType::Date, 8, 0};
}
inline FieldDef L(std::string name) {
    return {std::move(name), FieldType::Logical, 1, 0};
}
inline FieldDef M(std::string name) {
    return {std::move(name), FieldType::Memo, 10, 0};
}

// The list of table declarations of a data directory.
class Catalogue {
public:
    // Throws std::logic_error when a table of the same name is declared twice.
    void add(TableDef def);
    const TableDef* find(std::string_view name) const; // case-insensitive
    const std::vector<TableDef>& tables() const { return tables_; }

private:
    std::vector<TableDef> tables_;
};

} // namespace dax::platform::store
