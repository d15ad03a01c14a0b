#pragma once
// The contribution certificate `I3` (W<ws>I3: one row per person): the contribution bases and the
// contributions deducted, each summed over the person's pay months. The leaver's certificate
// (`mu3ig`) and the year-end certificates share the month step and differ in their layout and in
// how the base of the 3 % contribution is added up.
#include <map>
#include <string>

#include "certificates/leaver_papers.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "platform/store/table_def.h"

namespace dax::certificates {

enum class I3Variant { Leaver, YearEnd };

// The leaver's layout (tag `rmez`) or the year-end layout (tags `adosz` and `rmez`).
platform::store::TableDef contribution_certificate_table(std::string name, I3Variant variant);

// The header fields of a person's row in either layout: the firm `cazon`, the employee `azon`,
// the issue date `datum`. `aktev` is the year of the person's first pay record (blank: none).
std::map<std::string, platform::store::Value> contribution_header(platform::store::Database& db,
                                                                  const std::string& cazon,
                                                                  const std::string& azon,
                                                                  Date datum, I3Variant variant);

// Adds one pay month to the work table's current row `i3`: `ber` stands on the pay record,
// `havi` on the month's own tax-item row or is nullptr when the month has none.
void add_pay_month(platform::store::Cursor& i3, const platform::store::Cursor& ber,
                   const platform::store::Cursor* havi, I3Variant variant);

// The month's own tax-item row (blank kind) of the pay record `month_azon`; false when none.
bool seek_own_tax_items(platform::store::Cursor& havi, const std::string& month_azon);

// `mu3ig`: creates W<ws>I3 in the leaver's layout with the leaver's one row, every pay month of
// the table added in month order; its name.
std::string mu3ig(const PaperRun& run);

} // namespace dax::certificates
