/*
 * Looks up tables, fields and tags by name without regard to case, and checks a declaration before
 * the catalogue takes it in. Lookups are linear and return pointers into the vectors.
 */
#include "platform/store/table_def.h"

#include <stdexcept>
#include <strings.h>

namespace dax::platform::store {
namespace {
bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // Most other names differ in the first letter, case aside: they are passed over before
    // the full comparison.
    if (!a.empty()) {
        const auto x = static_cast<unsigned char>(a[0]), y = static_cast<unsigned char>(b[0]);
        // Setting bit 0x20 folds 'A' (0x41) onto 'a' (0x61). Bytes from 0x80 up skip this shortcut
        // and are left to the full comparison.
        if (x < 0x80 && y < 0x80 && (x | 0x20) != (y | 0x20)) return false;
    }
    return strncasecmp(a.data(), b.data(), a.size()) == 0;
}
} // namespace

bool numeric_too_wide(const FieldDef& f) {
    // The point takes one place: N(15, 2) leaves 15 - 2 - 1 = 12 digits and fits, N(16, 2) leaves
    // 13 and does not.
    const int integer_digits = f.decimals > 0 ? f.width - f.decimals - 1 : f.width;
    return integer_digits > k_max_integer_digits;
}

const FieldDef* TableDef::field(std::string_view n) const {
    for (const auto& f : fields)
        if (same_name(f.name, n)) return &f;
    return nullptr;
}

const TagDef* TableDef::tag(std::string_view n) const {
    for (const auto& t : tags)
        if (same_name(t.name, n)) return &t;
    return nullptr;
}

void Catalogue::add(TableDef def) {
    if (find(def.name)) throw std::logic_error("A tábla kétszer van deklarálva: " + def.name);
    for (const auto& f : def.fields)
        if (f.type == FieldType::Numeric && numeric_too_wide(f))
            throw std::logic_error("A(z) " + def.name + " tábla " + f.name +
                                   " mezője szélesebb, mint amit a program számai tárolni tudnak.");
    // Reached only after the checks, so a refused declaration leaves the list unchanged. Growth
    // may move the tables and invalidate pointers returned earlier by find.
    tables_.push_back(std::move(def));
}

const TableDef* Catalogue::find(std::string_view name) const {
    for (const auto& t : tables_)
        if (same_name(t.name, name)) return &t;
    return nullptr;
}

} // namespace dax::platform::store
