/*
 * Decides which amount counts for a pay-item entry: its own, or the one an add-on table holds for
 * certain firms. `potft1` makes the choice, and `AddOnItemValues` answers from a map that the
 * first `find` fills. A lookup without a match falls back on the entry's own amount.
 */
#include "accounting/pay_item_value.h"

#include <utility>
#include <variant>

#include "core/text.h"
#include "engine/firm_rules.h"
#include "platform/store/dbf/dbf.h"
#include "schema/widths.h"

namespace dax::accounting {

namespace store = platform::store;
namespace dbf = store::dbf;

namespace {

// Loading and lookup must both build their keys here, or padding would keep equal keys apart: code
// "7" becomes two blanks and 7, and a shorter `azon` is filled to full width.
std::string value_key(std::string_view azon, std::string_view code) {
    return text::pad_right(text::left(azon, schema::k_month_azon_width),
                           schema::k_month_azon_width) +
           text::pad_left(text::trim(code), 3);
}

} // namespace

bool add_on_item_value_firm(std::string_view adoig) {
    return engine::item54_firm(adoig);
}

AddOnItemValues::AddOnItemValues(std::filesystem::path data_dir) : data_dir_(std::move(data_dir)) {}

void AddOnItemValues::load() {
    // Set before the read can fail, so a missing or unreadable table is tried once and not at
    // every lookup.
    loaded_ = true;
    const std::optional<std::filesystem::path> file = dbf::find_table(data_dir_, "vmsztet");
    if (!file) return;
    try {
        const dbf::Table t = dbf::read(*file, {core::CodePage::Cp1250, std::nullopt});
        // Collected apart from `values_`: a row whose `ft` is not a number throws, and then none
        // of the rows read so far are used.
        std::map<std::string, Decimal, std::less<>> values;
        for (const dbf::Row& r : t.rows) {
            if (r.deleted) continue;
            const store::Value& kod = t.get(r, "kod");
            const std::string code = std::holds_alternative<Decimal>(kod)
                                         ? timedata::pay_item_code(std::get<Decimal>(kod).to_int())
                                         : t.str(r, "kod");
            // The first row of a key is the one the add-on's index finds.
            values.emplace(value_key(t.str(r, "azon"), code), std::get<Decimal>(t.get(r, "ft")));
        }
        values_ = std::move(values);
    } catch (const std::exception&) {
        // Not a table of the add-on's layout: every entry keeps its own value.
        values_.clear();
    }
}

std::optional<Decimal> AddOnItemValues::find(std::string_view azon, int kod) {
    if (!loaded_) load();
    const auto it = values_.find(value_key(azon, timedata::pay_item_code(kod)));
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

Decimal potft1(const timedata::PayItemRow* entry, std::string_view adoig, AddOnItemValues& add_on) {
    if (!entry) return Decimal();
    if (!add_on_item_value_firm(adoig)) return entry->ft;
    return add_on.find(entry->azon, entry->kod).value_or(entry->ft);
}

} // namespace dax::accounting
