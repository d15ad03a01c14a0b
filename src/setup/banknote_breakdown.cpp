/*
 * Splits an amount into banknote counts and stores them in `cimlet`, whose own column names say
 * which denominations exist. `denominations` reads the values from the layout, `breakdown` divides
 * the amount, and `CimletWriter` stores the result. Values and counts share one index, while the
 * field list has `ft` in front of them, so the three must stay aligned. The writer reads the
 * layout once, when it is built, so a rebuilt table needs a new writer.
 */
#include "setup/banknote_breakdown.h"

#include <algorithm>
#include <functional>

#include "platform/store/cursor.h"

namespace dax::setup {

namespace store = platform::store;

namespace {

// `name` in lower case ASCII; the field's name in any case.
bool named(const store::FieldDef& f, std::string_view name) {
    if (f.name.size() != name.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = f.name[i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c) != name[i])
            return false;
    }
    return true;
}

} // namespace

int denomination_of(const store::FieldDef& f) {
    if (f.type != store::FieldType::Numeric || f.name.size() < 2 ||
        (f.name[0] != 'C' && f.name[0] != 'c'))
        return 0;
    int value = 0;
    for (std::size_t i = 1; i < f.name.size(); ++i) {
        const char c = f.name[i];
        // The size is tested before the next digit is added, so a value has at most six digits:
        // "C100000" gives 100000 and "C1000000" gives 0.
        if (c < '0' || c > '9' || value > 99999) return 0;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::string denomination_field(int value) {
    return "C" + std::to_string(value);
}

std::vector<int> denominations(const store::TableDef& cimlet) {
    std::vector<int> out;
    for (const auto& f : cimlet.fields) {
        if (named(f, "datum")) break;
        if (named(f, "cazon")) continue;
        if (const int v = denomination_of(f); v > 0) out.push_back(v);
    }
    return out;
}

std::vector<int> denominations(store::Database& db) {
    return denominations(db.def("cimlet"));
}

std::vector<Decimal> breakdown(Decimal amount, const std::vector<int>& values) {
    std::vector<Decimal> counts(values.size(), Decimal(0));
    Decimal left = amount.trunc();
    if (left <= Decimal(0)) return counts;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const Decimal v(values[i]);
        // With 500, 200 and 100, an amount of 1380 gives 2, 1 and 1; the 80 left over is not
        // recorded. The values must not be 0, which `denominations` ensures.
        counts[i] = (left / v).trunc();
        left -= counts[i] * v;
    }
    return counts;
}

void write_cimlet(store::Database& db, std::string_view azon, Decimal ft) {
    CimletWriter(db).write(azon, ft);
}

CimletWriter::CimletWriter(store::Database& db) : db_(db), values_(denominations(db)) {
    fields_.push_back("ft");
    for (const int v : values_)
        fields_.push_back(denomination_field(v));
}

void CimletWriter::write(std::string_view azon, Decimal ft) {
    store::Cursor c = db_.cursor("cimlet");
    c.set_order("azon");
    const std::vector<Decimal> counts = breakdown(ft, values_);
    if (!c.seek_exact(azon)) {
        // A new row: its values are taken in memory until its one INSERT.
        c.append_blank();
        c.replace("azon", std::string(azon));
        c.replace("ft", ft);
        // Index 0 of the field list is `ft`, hence the shift by one.
        for (std::size_t i = 0; i < values_.size(); ++i)
            c.replace(fields_[i + 1], counts[i]);
        return;
    }
    // Prepared at the first row that already exists, so a run that only appends does without it.
    if (!existing_) existing_ = std::make_unique<store::FieldWriter>(db_, "cimlet", fields_);
    // Drops the previous row's values and puts `ft` first, in the order of `fields_`.
    row_.assign(1, ft);
    row_.insert(row_.end(), counts.begin(), counts.end());
    existing_->write(c.recno(), row_);
}

store::TableDef cimlet_layout(const store::TableDef& current, std::vector<int> values) {
    // `unique` removes only neighbours, so the sort has to come first: 500, 1000, 500 gives C1000,
    // C500.
    std::sort(values.begin(), values.end(), std::greater<>());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    store::TableDef def = current;
    def.fields.clear();
    for (int v : values) {
        if (v <= 0) continue;
        const std::string name = denomination_field(v);
        const store::FieldDef* kept = current.field(name);
        def.fields.push_back(kept ? *kept : store::N(name, 6));
    }
    // Only fields that are no denomination are copied here, so a denomination column missing from
    // `values` drops out of the layout.
    for (const auto& f : current.fields)
        if (denomination_of(f) == 0) def.fields.push_back(f);
    return def;
}

void rebuild_cimlet(store::Database& db, const std::vector<int>& values) {
    db.restructure("cimlet", cimlet_layout(db.def("cimlet"), values));
}

} // namespace dax::setup
