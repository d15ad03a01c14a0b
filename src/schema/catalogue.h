#pragma once
// The catalogue of the data directory: every table the program keeps, each declared once in
// the schema file of the subsystem that owns it.
#include <string>

#include "platform/store/table_def.h"

namespace dax::schema {

const platform::store::Catalogue& catalogue();

// One function per schema file; catalogue() calls each.
void declare_app_tables(platform::store::Catalogue& c);
void declare_setup_tables(platform::store::Catalogue& c);
void declare_employee_tables(platform::store::Catalogue& c);
void declare_timedata_tables(platform::store::Catalogue& c);
void declare_engine_tables(platform::store::Catalogue& c);
void declare_payroll_tables(platform::store::Catalogue& c);
void declare_returns_tables(platform::store::Catalogue& c);
void declare_casual_tables(platform::store::Catalogue& c);
void declare_certificate_tables(platform::store::Catalogue& c);
void declare_accounting_tables(platform::store::Catalogue& c);
void declare_statistics_tables(platform::store::Catalogue& c);

// The layout of a bank transfer log (`bbinf`, and the casual workers' `ebinf`).
platform::store::TableDef transfer_log(const std::string& name);

} // namespace dax::schema
