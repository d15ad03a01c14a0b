#pragma once
// The firm's casual workers and work periods as the lists read them: one narrow read of each
// table, the place names of the firm's code tables, and the worker's texts the lists print.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/date.h"
#include "core/decimal.h"
#include "employees/finders.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"

namespace dax::casual {

struct CasualWorker {
    std::string azon, nevind, tnev, adosz;
    Date szido;
    std::string fh, gyhely, khely, feorsz;
    bool kozepfok = false;
    std::string irsz, varos, utca, kozter, hazsz, epulet, lepcso, emelet, ajto;
};

// A period with the fields the lists read; amounts by their `eber` names.
struct CasualPeriod {
    std::int64_t recno = 0;
    std::string azon, kod, fh, gyhely, khely;
    Date tol, ig;
    std::map<std::string, Decimal, std::less<>> amounts;
    Decimal num(std::string_view f) const {
        auto it = amounts.find(f);
        return it == amounts.end() ? Decimal(0) : it->second;
    }
};

// The `eber` amounts CasualPeriod holds.
const std::vector<std::string>& period_amount_fields();

// Every period of the firm, in the order of the tag `evho` (by start month), then by record.
std::vector<CasualPeriod> firm_periods(platform::store::Database& db, std::string_view cazon);
// The firm's workers by their key.
std::map<std::string, CasualWorker> firm_workers(platform::store::Database& db,
                                                 std::string_view cazon);
// The names of one code table of the firm ("fizhkod", "gyhely", "khelykod") by code, trimmed.
std::map<std::string, std::string> place_names(platform::store::Database& db,
                                               std::string_view table, std::string_view cazon);
std::string name_of(const std::map<std::string, std::string>& names, const std::string& kod);

// The worker's street line: street, kind of public place, house number, building, staircase,
// floor and door, each trimmed, joined by single blanks (an empty part still leaves its blank).
std::string street_line(const CasualWorker& w);

// The firm's name, address and tax number as the slips print them; the address is the trimmed
// postcode, town, street and kind of public place, then the house number, joined by blanks.
struct FirmLine {
    std::string nev, ccim, adoig;
};
FirmLine firm_line(platform::store::Database& db, std::string_view cazon);

// How a form runs the worker finder `keralk` (the program shows it as a dialog).
using CasualFinder = std::function<void(employees::EmployeeFinder&, platform::prompt::Ui&)>;
// The finder over the firm's casual workers; a cursor of `alkt` on the worker it stands on
// afterwards, nullopt when it stands on none.
std::optional<platform::store::Cursor> find_casual_worker(platform::store::Database& db,
                                                          std::string_view cazon,
                                                          const CasualFinder& finder,
                                                          platform::prompt::Ui& ui);

} // namespace dax::casual
