#pragma once
// The general rule by which a page work table becomes field lines of a return import file:
// each page declares only where it differs (which zeros it keeps, how its rows are numbered,
// which rows it writes).
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/store/cursor.h"
#include "returns/field_codes.h"
#include "returns/import_file.h"

namespace dax::returns {

enum class RowIndex {
    None,    // written without "[n]"
    Record,  // "[record number of the row]"
    Running, // "[1]", "[2]", ... over the rows written
};
enum class DateForm { Ymd, Md };

struct PageRule {
    std::string prefix; // of the map key: "03_"
    std::string page;   // the page's name in its "$d_lap" line ("09", "04-01"); empty: none
    RowIndex index = RowIndex::None;
    std::set<std::string> kept_zeros; // numeric fields whose zero is written
    DateForm dates = DateForm::Ymd;
    std::string order; // the index tag the rows go in; empty: the table's first, else physical
    // The rows written; empty: every row. Only these count as instances of the page.
    std::function<bool(const platform::store::Cursor&)> select;
    // Fields written without "[n]" on an indexed page, by their map row (the 1758 map's `fej`,
    // the 17T1041 map's `jel`); empty: none.
    std::function<bool(const FieldCode&)> unindexed;
    // The map key of a field; empty: the prefix and the field name in capitals.
    std::function<std::string(const platform::store::Cursor&, std::string_view field)> key;
};

// A field written: its map row and the value as the check list shows it (text as stored,
// a number right-aligned in ten characters, a date as yyyy.mm.dd).
using CheckRow = std::function<void(const FieldCode&, const std::string& shown)>;

// Appends the page's field lines: a blank text, an empty date, a logical field and a zero not
// kept are left out, and so is a field whose key the map lacks or whose code is below 10. A page
// of more than one instance raises its count in the "$d_lap" line. Returns the instances (rows
// written). Throws ImportFileError naming a number wider than the ten characters of its line.
long export_page(platform::store::Cursor& page, const PageRule& rule, const FieldCodeMap& map,
                 ReturnLines& lines, const CheckRow& check = {});

// The value text of a field as written into the file: "" for a blank text, an empty date, a
// logical field and a zero not kept. Throws ImportFileError naming `key` for a number wider than
// its line takes.
std::string field_text(const platform::store::Value& v, const platform::store::FieldDef& f,
                       DateForm dates, bool keep_zero, const std::string& key);
// The value as the check list shows it (text as stored, a number right-aligned in ten
// characters, a date as yyyy.mm.dd).
std::string shown_text(const platform::store::Value& v, const platform::store::FieldDef& f);

// The value text of a field as written into the file ("" when the rule leaves it out).
std::string value_text(const platform::store::Cursor& row, const platform::store::FieldDef& f,
                       const PageRule& rule, const std::string& key);

} // namespace dax::returns
