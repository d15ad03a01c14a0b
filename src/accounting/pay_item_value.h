#pragma once
// The value of one pay-item entry (`potft1`) as the wage summaries and the labour statistics
// take it: the entry's own `ft`, or for the firms that keep their pay items in the work-number
// add-on the add-on's value of the entry.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/decimal.h"
#include "timedata/pay_items.h"

namespace dax::accounting {

// The firms whose pay-item values come from the add-on's `vmsztet` (the same five firms as the
// engine's euro contributions of item 54).
bool add_on_item_value_firm(std::string_view adoig);

// The add-on's table `vmsztet` in the data directory, read at the first lookup and kept for
// the rest of the run; read only.
class AddOnItemValues {
public:
    explicit AddOnItemValues(std::filesystem::path data_dir);

    // `ft` of the first row (in record order) with the person-month key `azon` (21 characters)
    // and the pay item `kod`; none when there is no such row or the table cannot be read.
    std::optional<Decimal> find(std::string_view azon, int kod);

private:
    void load();

    std::filesystem::path data_dir_;
    bool loaded_ = false;
    std::map<std::string, Decimal, std::less<>> values_; // by azon (21) + code (3)
};

// `potft1`: the value of the current `potlek` entry; 0 without one (past the last entry).
// `adoig` is the current firm's tax number. A firm of the add-on whose `vmsztet` lacks the row,
// or cannot be read, takes the entry's own `ft`.
Decimal potft1(const timedata::PayItemRow* entry, std::string_view adoig, AddOnItemValues& add_on);
inline Decimal potft1(const std::optional<timedata::PayItemRow>& entry, std::string_view adoig,
                      AddOnItemValues& add_on) {
    return potft1(entry ? &*entry : nullptr, adoig, add_on);
}

} // namespace dax::accounting
