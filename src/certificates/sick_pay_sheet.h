#pragma once
// The sick-pay data sheet (W<ws>AML: one row) made from one sick-pay card of `tapkar`: the
// employee, the card's dates, bases and daily amounts, the sick-leave days, the card's periods
// with their reasons and the non-regular income lines. Cards of the kinds "1" to "4", "7" and
// "U" fill the `b_` group instead of the main one. Memo lines end with CR LF.
#include <map>
#include <string>

#include "core/date.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "platform/store/table_def.h"

namespace dax::certificates {

using AmlRow = std::map<std::string, platform::store::Value>;

platform::store::TableDef sick_pay_sheet_table(std::string name); // AML

// What the sheet takes from outside the card.
struct SickPaySubject {
    std::string azon;  // the employee key (his absences)
    std::string dnev;  // the printed name
    Date kilepdat;     // the leaving date
    std::string varos; // the firm's town
    Date datum;        // the day of the run
    std::string evho;  // the working month
};

// `taprl1`: the sheet's row from the card `tapkar` stands on; every field of AML is in it,
// blank where the branch taken leaves it empty. Reads `tavol`, `tvok` and `berkod` of `db`.
AmlRow taprl1(platform::store::Database& db, const platform::store::Cursor& tapkar,
              const SickPaySubject& subject);
// `taprl2`: fills the `b_` group of `aml` from the card.
void taprl2(platform::store::Database& db, const platform::store::Cursor& tapkar, AmlRow& aml);

// The non-regular income lines of the memo `nrj` under their heading; `full` (the `b_` group)
// prints the item's whole name and four blanks before the daily average.
std::string nrj_lines(platform::store::Database& db, const std::string& nrj, bool full);

} // namespace dax::certificates
