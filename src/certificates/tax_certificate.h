#pragma once
// The leaver's tax certificate ("Adóigazoló adatlap"): `adoig` sums every tax-item row of the
// employee's year, whatever its kind, into the one row of W<ws>AI2, and `aig15plus` lays out
// the month sheet W<ws>A15 of contribution bases, contributions and the family contribution
// allowance from the pay records and the previous employer's allowance rows.
#include <string>

#include "certificates/leaver_papers.h"
#include "platform/store/table_def.h"

namespace dax::certificates {

platform::store::TableDef tax_certificate_table(std::string name); // AI2: 117 fields
platform::store::TableDef month_sheet_table(std::string name);     // A15, tag `ho`

struct TaxCertificateTables {
    std::string ai2, a15;
};

// Creates both work tables anew and fills them, in one transaction of the work file.
TaxCertificateTables adoig(const PaperRun& run);

// `aig15plus`: the month sheet alone (created anew); its table's name.
std::string aig15plus(const PaperRun& run);

} // namespace dax::certificates
