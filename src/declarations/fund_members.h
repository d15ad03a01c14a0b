#pragma once
// The private pension fund members of a firm, for the pension-fund declaration: each employee's
// fund code (that of the latest own month of `havi` naming a fund, else of the last open `mpd`
// row) written into `fotorzs.szemelyia`, blanks for a non-member.
#include <string>

#include "platform/store/cursor.h"
#include "platform/store/database.h"

namespace dax::declarations {

// The fund code of one employee; blank when he is no member.
std::string fund_code(platform::store::Cursor& havi, platform::store::Cursor& mpd,
                      const std::string& azon);
// Marks every employee of the firm, leavers included, in one transaction; a mark that already
// holds the code is not written again. Returns the number of records written. Throws the store's
// BusyError (nothing written) when another workstation holds the table too long.
int mark_fund_members(platform::store::Database& db, const std::string& cazon);

} // namespace dax::declarations
