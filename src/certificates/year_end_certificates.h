#pragma once
// The year-end certificates of a range of employees, one row per tax number with every pay month
// of the year summed: the contribution certificate `I3` in its year-end layout and the EKHO
// income certificate `I07`. Only the employees of the range are read; an employee without a tax
// number is a person of his own, keyed by his employee key.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/date.h"
#include "core/decimal.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "platform/store/table_def.h"

namespace dax::certificates {

// The progress of a run: the employee being collected, how many of how many; "" at the end.
using RunProgress = std::function<void(const std::string&, long, long)>;

// The EKHO income certificate `I07`, tags `adosz` and `rmez`.
platform::store::TableDef ekho_certificate_table(std::string name);

// One person's EKHO amounts, by group (0: code "20", 1: other codes, 2: code "41").
struct EkhoAmounts {
    Decimal b[3], c[3], d[3], e[3]; // base and EKHO at 15 %, base and EKHO at 11.1 %
    std::string ekhomax = "0";
    int jogho = 0;
    // Whether the no-data step keeps the row.
    bool has_data() const;
};

// The EKHO month step: one pay month (`ber` on its record, `tkieg` on its supplementary
// settings or nullptr) into the person's amounts.
void add_ekho_month(EkhoAmounts& a, const platform::store::Cursor& ber,
                    const platform::store::Cursor* tkieg);

// Builds `I3` (year-end layout) under `name` over the employees `recnos`; rows without data are
// deleted. Returns the rows left.
int build_year_end_contributions(platform::store::Database& db, const std::string& name,
                                 const std::string& cazon, const std::vector<std::int64_t>& recnos,
                                 Date datum, const RunProgress& progress);
// Builds `I07` under `name` over the employees `recnos`, only the rows with data. Returns them.
int build_ekho_certificates(platform::store::Database& db, const std::string& name,
                            const std::string& cazon, const std::vector<std::int64_t>& recnos,
                            Date datum, const RunProgress& progress);

} // namespace dax::certificates
