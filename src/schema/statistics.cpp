// Tables of the statistics and reports for public bodies.
#include "schema/catalogue.h"
#include "schema/widths.h"

namespace dax::schema {

using namespace platform::store;

namespace {

// The employment service's May wage survey: the firm sheet (`afszf`) and one row per surveyed
// employee (`afsza`), kept until the clerk clears them. The service's own record layout fixes
// the widths, decimals and the order of the firm sheet that the export files carry; it is not to
// be had here, so the texts take the survey's widths and the numbers the widths that hold what
// the collection writes. This one declaration is what the real layout replaces.
TableDef survey_firm_sheet() {
    std::vector<FieldDef> f = {C("cazon", k_cazon_width), C("eaz", 18), C("tsz", 8), C("szk", 5)};
    for (const char* n : {"ofo", "ffo", "sfo", "rofo", "rffo", "rsfo"})
        f.push_back(N(n, 5));
    // What the clerk types into items 9 to 13: a share or a code.
    for (const char* n : {"ara", "kra", "kol", "kag", "ksz"})
        f.push_back(C(n, 3));
    return {"afszf", std::move(f), {}};
}

TableDef survey_rows() {
    return {"afsza",
            {C("azon", k_azon_width),
             C("dnev", 35),
             C("eaz", 18),
             C("tsz", 8),
             C("szk", 5),
             C("tel", 5),
             C("v02", 1),
             C("v03", 1),
             N("v04", 4),
             C("v05", 1),
             N("v06", 4),
             N("v07", 3),
             N("v08", 2),
             N("v09", 7, 2),
             C("v10", 1),
             N("v11", 7, 2),
             N("v12", 2),
             C("v13", 2),
             C("v14", k_feor_width),
             C("v15", 4),
             N("v16", 4),
             N("v17", 10),
             N("v18", 12),
             N("v19", 12),
             N("v20", 12),
             N("v21", 12),
             N("v22", 12),
             N("v23", 12),
             N("v24", 12),
             N("v25", 12),
             N("v26", 12)},
            {{"dnev", "UPPER(dnev)"}}};
}

} // namespace

void declare_statistics_tables(Catalogue& c) {
    c.add(survey_firm_sheet());
    c.add(survey_rows());
    // The survey's list of codes offered in column V15; the installation delivers its rows.
    c.add({"mum92", {C("kod", 4), C("megn", 100)}, {{"kod", "kod"}}});
}

} // namespace dax::schema
