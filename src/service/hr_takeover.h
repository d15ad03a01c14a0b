#pragma once
// The HR data takeover `hrkrb1`: the changes that the HR edition recorded (legal relationship,
// job and occupation code, grade wage, school level, vocational qualification) listed in
// batches of one firm and one recording date, and the ticked batches applied to the employees'
// records where they are not older than what the payroll already holds, each change logged in
// the work table "W" + workstation id + "LXX".
#include <string>
#include <string_view>
#include <vector>

#include "core/date.h"
#include "platform/prompt/ui.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"

namespace dax::service {

// The kinds of change, as the option group numbers them.
enum class HrKind { jog = 1, mkor = 2, besb = 3, iskola = 4, szakkep = 5 };

inline constexpr const char* k_date_problem = "* *Dátum probléma**";
// Logged, and nothing applied, for a change whose person key no employee has.
inline constexpr const char* k_no_employee = "* *Nincs ilyen dolgozó**";

struct HrBatch {
    std::string cazon; // as stored, three characters
    std::string nev;   // the firm's name, trimmed
    Date rdat;
    long tetelszam = 0;
    bool valaszt = false;
};

std::string hr_batch_table(std::string_view workstation); // "W" + id + "WX1"
std::string hr_log_table(std::string_view workstation);   // "W" + id + "LXX"

// The batches of `kind` recorded in `year` for the firms `firms` (trimmed codes; only firms of
// `ceg` count), by firm and date, each with its number of change rows, none ticked; also
// written to the batch work table.
std::vector<HrBatch> hr_batches(platform::store::Database& db, std::string_view workstation,
                                HrKind kind, int year, const std::vector<std::string>& firms);

// The latest date the payroll holds for the employee: his latest occupation row and the last
// day of each month with a pay record; empty when he has neither.
Date latest_payroll_date(platform::store::Database& db, std::string_view azon);

// Keeps `fotorzs` on the employees of firm `cazon`, as the opener of the takeover holds it.
void filter_on_firm(platform::store::Cursor& fotorzs, std::string_view cazon);

// Applies the changes of the ticked batches in the change table's order and logs each one in
// the log table, made anew; the changes and the log are one transaction. `fotorzs` is the
// opener's employee table: its filter is lifted meanwhile so that every firm's employees are
// found, and put back on firm `cazon` whatever happens. Returns the rows logged.
long hr_transfer(platform::store::Database& db, std::string_view workstation, HrKind kind,
                 const std::vector<HrBatch>& batches, platform::store::Cursor& fotorzs,
                 std::string_view cazon, platform::prompt::Ui& ui);

} // namespace dax::service
