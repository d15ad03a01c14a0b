/*
 * Walks a page's work table in the chosen order and turns the fields of the selected rows into
 * coded lines of the import file. For each field the map key is built first, then the value text,
 * and last the key is looked up; an empty value or an unusable code drops the field silently. A
 * line written to the file uses the text from value_text, while the optional check callback gets
 * the same stored value formatted anew by shown_text, so the two texts can differ. The instance
 * count goes in after the loop, when the number of rows is known.
 */
#include "returns/page_export.h"

#include "core/text.h"

namespace dax::returns {

namespace store = platform::store;

namespace {

constexpr std::size_t k_number_width = 10;

} // namespace

// Unlike field_text this has no rule for zeros and no width check: 0 comes out as nine spaces and
// "0".
std::string shown_text(const store::Value& v, const store::FieldDef& f) {
    switch (f.type) {
    case store::FieldType::Numeric:
        return text::pad_left(std::get<Decimal>(v).round(0).str(0), k_number_width);
    case store::FieldType::Date:
        return std::get<Date>(v).str();
    case store::FieldType::Logical:
        return {};
    default:
        return std::get<std::string>(v);
    }
}

std::string field_text(const store::Value& v, const store::FieldDef& f, DateForm dates,
                       bool keep_zero, const std::string& key) {
    switch (f.type) {
    case store::FieldType::Logical:
        return {};
    case store::FieldType::Char:
    case store::FieldType::Memo:
        return text::trim_right(std::get<std::string>(v));
    case store::FieldType::Date: {
        const Date d = std::get<Date>(v);
        if (d.empty()) return {};
        // The date text is yyyymmdd, so dropping four characters turns "20160315" into "0315".
        return dates == DateForm::Md ? d.dtos().substr(4) : d.dtos();
    }
    case store::FieldType::Numeric: {
        // Rounding comes before the zero test, so 0.4 counts as zero and is left out unless the
        // field keeps its zeros.
        const Decimal n = std::get<Decimal>(v).round(0);
        if (n.is_zero() && !keep_zero) return {};
        std::string s = n.str(0);
        // A minus sign takes one of the ten places: -123456789 just fits, -1234567890 throws.
        if (s.size() > k_number_width)
            throw ImportFileError("A(z) " + key + " mező értéke nem fér el " +
                                  std::to_string(k_number_width) + " karakteren: " + s);
        return s;
    }
    }
    return {};
}

std::string value_text(const store::Cursor& row, const store::FieldDef& f, const PageRule& rule,
                       const std::string& key) {
    return field_text(row.get(f.name), f, rule.dates, rule.kept_zeros.count(f.name) > 0, key);
}

long export_page(store::Cursor& page, const PageRule& rule, const FieldCodeMap& map,
                 ReturnLines& lines, const CheckRow& check) {
    const auto& def = page.def();
    if (!rule.order.empty())
        page.set_order(rule.order);
    else if (!def.tags.empty())
        page.set_order(def.tags.front().name);
    long written = 0;
    for (page.go_top(); !page.eof(); page.skip()) {
        if (rule.select && !rule.select(page)) continue;
        // The row counts as an instance before its fields are looked at, so a row with nothing to
        // write still uses up a running number.
        ++written;
        std::optional<long> index;
        // Record numbers keep their gaps: if the rule selects records 1 and 3, the indexes are 1
        // and 3, where Running would give 1 and 2.
        if (rule.index == RowIndex::Record) index = static_cast<long>(page.recno());
        if (rule.index == RowIndex::Running) index = written;
        for (const auto& f : def.fields) {
            const std::string key =
                rule.key ? rule.key(page, f.name) : rule.prefix + text::upper(f.name);
            // Formatted before the map lookup, so a number that is too wide stops the export even
            // when the map has no code for its key.
            const std::string value = value_text(page, f, rule, key);
            if (value.empty()) continue;
            const FieldCode* code = map.find(key);
            // A code of one digit is no field of the form.
            if (!code || code->code < 10) continue;
            const bool plain = rule.unindexed && rule.unindexed(*code);
            lines.field(code->code, plain ? std::nullopt : index, value, key);
            if (check) check(*code, shown_text(page.get(f.name), f));
        }
    }
    if (written > 1 && !rule.page.empty()) lines.raise_instances(rule.page, written);
    return written;
}

} // namespace dax::returns
