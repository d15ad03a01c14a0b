#pragma once
// What the builders of a leaver's papers share: the chosen employee, the firm, the issue date and
// the working month they are given, and the name and address texts they print.
#include <string>
#include <string_view>

#include "core/date.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"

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

} // namespace dax::certificates
