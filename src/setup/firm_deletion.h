#pragma once
// Deleting a firm with everything that belongs to it.
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/database.h"

namespace dax::setup {

// A catalogued table of the file that holds a firm's rows: by its firm code `cazon`, or by an
// employee or month key `azon` that begins with the firm code, or both.
struct FirmKeyedTable {
    std::string name;
    bool by_cazon = false;
    bool by_azon = false;
};
// Every such table that the file holds, in the catalogue's order (`ceg` and `hvez` among them).
std::vector<FirmKeyedTable> firm_keyed_tables(platform::store::Database& db);

// The lines that forbid deleting the firm: one per month table (`ber`, `havi`) that holds a
// record of the firm, the record's year and month followed by " számfejtett adatai vannak.".
std::vector<std::string> firm_deletion_blockers(platform::store::Database& db,
                                                std::string_view cazon);

// The firm's employees in `fotorzs`.
long firm_employee_count(platform::store::Database& db, std::string_view cazon);

// Deletes, in one transaction, the firm record and every row of every catalogued table that
// belongs to the firm: rows whose `cazon` is the firm code (place codes, users' firm rights,
// ...) and rows whose employee or month key `azon` begins with it (employees, their
// supplementary records, month records, holiday accounts, breakdowns, ...); the workstation
// rows that still name the firm lose their firm. Returns the number of employees deleted.
long delete_firm(platform::store::Database& db, std::string_view cazon);

} // namespace dax::setup
