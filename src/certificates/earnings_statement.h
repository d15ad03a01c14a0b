#pragma once
// The earnings statement and the employment certificate of a range of employees (work table
// `KER`, report `kerki`): for the statement, each month of a period of up to three calendar
// years with its earnings, deductions and net pay, their monthly average, the other pay items of
// the period and the court-ordered deductions of its last month; for the certificate, one row of
// the firm's and the employee's data. Months outside the working year are read from the
// previous year's data directory; one employee's statement also fills a document template.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/date.h"
#include "core/decimal.h"
#include "platform/docs/template_filler.h"
#include "platform/store/database.h"
#include "platform/store/earlier_year.h"
#include "platform/store/table_def.h"

namespace dax::certificates {

struct StatementPeriod {
    int from_year = 0, from_month = 0, to_year = 0, to_month = 0;
};

// The period preset from the working date: the end is its month, the start three months
// earlier (November and December of the year before for January and February; December of the
// year before for March too, so that the preset is always a valid period).
StatementPeriod preset_period(Date today);

// Whether the period may be run: both years at most one away from `year` (the working date's),
// no month 0, and the start not after the end.
bool period_ok(const StatementPeriod& p, int year);

// `KER`, tag `rmez`.
platform::store::TableDef earnings_table(std::string name);

enum class StatementKind { Earnings = 1, Certificate = 2 };

struct StatementRun {
    platform::store::Database& db;
    std::string table;    // the `KER` to append to
    std::string cazon;    // the workstation's firm
    Date today;           // the working date
    int working_year = 0; // the year of the working month: read from the current tables
    StatementPeriod period;
    StatementKind kind = StatementKind::Earnings;
    // The previous year's tables (the months of any other year); nullptr when not needed.
    platform::store::EarlierYear* previous = nullptr;
};

// Appends the rows of the employees `recnos` (in their order) to the run's table in one
// transaction. `progress` gets each family name, and "" at the end.
void build_statements(StatementRun& run, const std::vector<std::int64_t>& recnos,
                      const std::function<void(const std::string&)>& progress);

// Whether `KER` holds exactly one average row: a single employee's statement.
bool one_statement(platform::store::Database& db, const std::string& table);

// What the document of one statement gets, in the order of filling, and the rows it has no
// place for (each a line naming the row and its amounts).
struct StatementDocument {
    std::vector<platform::docs::Replacement> fills;
    std::vector<std::string> left_out;
};
// `varos_date`: the firm's town, "," and the working date ("#V11").
StatementDocument statement_document(platform::store::Database& db, const std::string& table,
                                     const std::string& varos_date);

} // namespace dax::certificates
