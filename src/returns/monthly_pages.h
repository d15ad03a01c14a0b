#pragma once
// The page tables of the monthly return 1708: one table in memory per page of a person's file,
// filled by the page builders while the person is collected and written out by the page
// exporters when the person is complete. Nothing else reads them, so they are plain memory; each
// keeps its fields in the form's order, because the export walks that order and the field names
// are the second half of the field-code map's keys.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/date.h"
#include "core/decimal.h"
#include "platform/store/table_def.h"
#include "platform/store/value.h"
#include "returns/field_codes.h"
#include "returns/import_file.h"
#include "returns/page_export.h"

namespace dax::returns {

class PageTable;

// One row of a page table. Texts are kept blank-padded to their width (a longer text is cut, as
// the store does), numbers rounded to the field's decimals, halves away from zero.
class PageRow {
public:
    std::int64_t recno() const { return recno_; }
    Decimal num(std::string_view field) const;
    std::string str(std::string_view field) const; // trailing blanks cut
    Date date(std::string_view field) const;
    const platform::store::Value& value(std::size_t position) const { return values_[position]; }

    void set(std::string_view field, platform::store::Value v);
    void set(std::string_view field, std::string_view text) {
        set(field, platform::store::Value(std::string(text)));
    }
    void set(std::string_view field, const char* text) { set(field, std::string_view(text)); }
    void set(std::string_view field, const std::string& text) {
        set(field, std::string_view(text));
    }
    void set(std::string_view field, Decimal n) { set(field, platform::store::Value(n)); }
    void set(std::string_view field, int n) { set(field, Decimal(n)); }
    void set(std::string_view field, Date d) { set(field, platform::store::Value(d)); }
    // Adds to a numeric field.
    void add(std::string_view field, Decimal n) { set(field, num(field) + n); }
    // The key of the table's index over this row.
    std::string key() const;

private:
    friend class PageTable;
    PageRow(const PageTable& table, std::int64_t recno);
    std::size_t at(std::string_view field) const;

    const PageTable* table_;
    std::int64_t recno_;
    std::vector<platform::store::Value> values_;
};

class PageTable {
public:
    // `key`: the fields whose padded values, joined, are the index key; empty: physical order.
    PageTable(std::string name, std::vector<platform::store::FieldDef> fields,
              std::vector<std::string> key = {});
    PageTable(const PageTable&) = delete;
    PageTable& operator=(const PageTable&) = delete;

    const std::string& name() const { return name_; }
    const std::vector<platform::store::FieldDef>& fields() const { return fields_; }
    // The position of a field; std::logic_error for a field the page does not have.
    std::size_t position(std::string_view field) const;

    // The first row whose key is `key` (compared with trailing blanks ignored); nullptr: none.
    PageRow* find(std::string_view key);
    // A row of blank values at the end; its record number is its place in creation order.
    PageRow& append();
    void clear() { rows_.clear(); }
    std::size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    // The rows in index order (by key, rows of one key in creation order), or in creation order
    // for a table without key.
    std::vector<const PageRow*> ordered() const;
    std::vector<PageRow*> ordered();
    const std::vector<std::string>& key_fields() const { return key_; }

private:
    std::string name_;
    std::vector<platform::store::FieldDef> fields_;
    std::unordered_map<std::string, std::size_t> positions_;
    std::vector<std::string> key_;
    std::deque<PageRow> rows_;
};

// The key of a page row: the tax number, the insurance-relation code and the relation number,
// each padded to its width (11, 2 and 3 characters).
std::string page_key(std::string_view adosz, std::string_view alkmin, std::string_view jogsor);

// How one page differs in the common export (the generic rule of the return import file).
struct MonthlyPageRule {
    std::string prefix; // of the map key: "09_"
    std::string page;   // the page's name in its "$d_lap" line ("09"); empty: none
    RowIndex index = RowIndex::None;
    DateForm dates = DateForm::Ymd;
    // The rows written; empty: every row. Only these count as instances of the page.
    std::function<bool(const PageRow&)> select;
    // Numeric fields whose zero the row still writes; empty: none.
    std::function<bool(const PageRow&, std::string_view field)> keep_zero;
    // Fields the row never writes, whatever their value; empty: none.
    std::function<bool(const PageRow&, std::string_view field)> leave_out;
    // The value as written, from the value text; empty: as it is.
    std::function<std::string(const PageRow&, std::string_view field, std::string value)> shown;
    // Fields written without "[n]" on an indexed page, by their map row (the 1758 map's `fej`);
    // empty: none.
    std::function<bool(const FieldCode&)> unindexed;
    // Digits of the row index, with leading zeros ("[01]"); 0: the number as it is ("[1]").
    int index_digits = 0;
};

// Appends the page's field lines by the common rule: rows in index order, fields in table
// order, blank texts, empty dates and zeros not kept left out, and so is a field whose key the map
// lacks or whose code is below 10. A page of more than one instance raises its count in its
// "$d_lap" line. Returns the rows written.
long export_page(const PageTable& page, const MonthlyPageRule& rule, const FieldCodeMap& map,
                 ReturnLines& lines, const CheckRow& check = {});

// The pages of a person's file, by their name ("03", "04", "07", "08", "09", "091", "10", "11",
// "12", "13"), each with its table and its export rule. The return's later pages add their
// builders and rules here, in the same list.
struct MonthlyPage {
    std::string code;
    std::unique_ptr<PageTable> table;
    MonthlyPageRule rule;
};

class MonthlyPages {
public:
    explicit MonthlyPages(std::string_view workstation);
    PageTable& operator[](std::string_view code);
    const MonthlyPage& page(std::string_view code) const;
    MonthlyPageRule& rule(std::string_view code);
    // Empties the pages named.
    void clear(const std::vector<std::string>& codes);

private:
    std::vector<MonthlyPage> pages_;
};

// The pages a person's file writes, in their order: kind "N" (collected from pay records) pages
// 03, 04, 07, 08, 09, 091, 11, 12, 10 and page 13 only when a casual period went on it; kind "A"
// (only casual work periods) pages 03, 08, 09, 091, 12 and 13.
std::vector<std::string> exported_pages(char kind, bool page13);

// The page-03 fields whose zero is written, by the row's other amounts.
bool page03_keeps_zero(const PageRow& row, std::string_view field);
// The page-09 rules: which fields a row never writes, and which of its zeros it writes, by its
// insurance-relation code.
bool page09_leaves_out(const PageRow& row, std::string_view field);
bool page09_keeps_zero(const PageRow& row, std::string_view field);
// Page 08 writes only rows that hold a FEOR code, an absence code or scheme hours.
bool page08_kept(const PageRow& row);
// The zeros pages 11, 12 and 13 write: `tst027` of a row wholly in its START parts, `m682c`
// of a row without base above the allowance's, and the pay of a period paid by ticket alone.
bool page11_keeps_zero(const PageRow& row, std::string_view field);
bool page12_keeps_zero(const PageRow& row, std::string_view field);
bool page13_keeps_zero(const PageRow& row, std::string_view field);

} // namespace dax::returns
