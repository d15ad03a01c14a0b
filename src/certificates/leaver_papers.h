#pragma once
// What the builders of a leaver's papers share: the chosen employee, the firm, the issue date and
// the working month they are given, and the name and address texts they print.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/date.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "platform/store/table_def.h"

namespace dax::certificates {

// One builder's input: every builder works on the employee chosen on the form, never on the row
// a list happens to stand on.
struct PaperRun {
    platform::store::Database& db;
    std::string workstation;
    std::string azon;  // the employee key as stored (15 characters)
    std::string cazon; // the workstation's firm
    Date datum;        // the issue date (hvez.wd1)
    std::string evho;  // the working month (hvez.evho)
    Date today;        // the working date (hvez.today)

    std::string work_table(std::string_view code) const;
};

// The title joined to the family name, a blank, the first given name, a blank and the second.
std::string printed_name(const platform::store::Cursor& fotorzs);

// "Family name first second" (mother's and birth names): the first two trimmed, the last as
// stored.
std::string three_names(const std::string& a, const std::string& b, const std::string& c);

// Positions `c` on the row whose tag `tag` key is exactly `key`; false when there is none.
bool seek_row(platform::store::Cursor& c, std::string_view tag, std::string_view key);

// The year and month of a date as the month keys write them ("201703"); "" for the empty date.
std::string month_key(Date d);

// One row of a work table being built, by field name.
using WorkRow = std::map<std::string, platform::store::Value>;

// The person's columns of a notice or certificate row: `dnev` (printed_name), `anev`, `adosz`,
// `lakcim`, `belep`, `beoszt` of the latest occupation row (`tfeor`) and the report key `rmez`
// (the first five letters of the name key, then the employee key).
void put_person(WorkRow& row, const platform::store::Cursor& fotorzs,
                platform::store::Cursor& tfeor);

// Creates the work table `def` anew and appends `rows` in one transaction; returns their count.
int write_work_table(platform::store::Database& db, const platform::store::TableDef& def,
                     const std::vector<WorkRow>& rows);

} // namespace dax::certificates
