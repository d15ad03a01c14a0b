/*
 * Builds the table catalogue once, on the first call, by passing an empty one through each
 * subsystem's declare function; later calls return a reference to the same constant object, which
 * lives until program exit.
 */
#include "schema/catalogue.h"

namespace dax::schema {

const platform::store::Catalogue& catalogue() {
    static const platform::store::Catalogue c = [] {
        platform::store::Catalogue cat;
        declare_app_tables(cat);
        declare_setup_tables(cat);
        declare_employee_tables(cat);
        declare_timedata_tables(cat);
        declare_engine_tables(cat);
        declare_payroll_tables(cat);
        declare_returns_tables(cat);
        declare_casual_tables(cat);
        declare_certificate_tables(cat);
        declare_accounting_tables(cat);
        declare_statistics_tables(cat);
        return cat;
    }();
    return c;
}

} // namespace dax::schema
