#pragma once
// The rules of the firm record that the firm form applies: the new firm code, the personal tax
// id of a sole trader, the mandatory fields, the switch to automatic employee numbers, the
// closing mark and the seed rows of a new firm.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/date.h"
#include "core/decimal.h"
#include "platform/store/database.h"

namespace dax::setup {

// The refusal of a typed new firm code (trimmed, already in upper case), or nullopt when it
// may be used: exactly three characters, no firm of that code (`exists`), letters A to Z only.
std::optional<std::string> new_code_refusal(std::string_view code,
                                            const std::function<bool(std::string_view)>& exists);

// The personal tax id's check: ten digits whose tenth is the sum of digit i times i
// (i = 1..9) modulo 11. An empty value passes.
bool adosz_cdv(std::string_view adosz);

// The lines of the mandatory-field box, in order; empty when the record may be stored.
struct FirmIdentity {
    std::string nev, irsz, varos, utca, adoig, adosz;
};
std::vector<std::string> missing_firm_fields(const FirmIdentity& f);

// The person number of an employee key: its last twelve characters, trimmed.
std::string person_number(std::string_view azon);

// The outcome of switching a firm to automatic employee numbers.
struct AutoNumbering {
    // The counter to store: -1 without employees, else the highest person number.
    Decimal azonmx;
    // The first person number whose numeric value is 0 (the switch is refused), else empty.
    std::string refused_by;
    bool refused() const { return !refused_by.empty(); }
};
// `keys` are the firm's employee keys in key order.
AutoNumbering auto_numbering(const std::vector<std::string>& keys);

// The closing mark when it is ticked: the month before the latest month (12 down to 1) of the
// pay records' year that holds a pay record of the firm; December of the previous year when
// none does or the latest is January. The pay records' year is the year in the key of the first
// pay record, or the year of `today` when there is none.
std::string closing_mark(platform::store::Database& db, std::string_view cazon, Date today);

// Adds the seed place codes of a new firm, each only when the firm lacks that code.
void add_seed_codes(platform::store::Database& db, std::string_view cazon);

} // namespace dax::setup
