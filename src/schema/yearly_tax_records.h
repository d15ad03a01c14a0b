#pragma once
// The yearly tax-settlement records `eves`: finding an employee's row, and `fmodia`, which gives
// every employee without one his initial row.
#include <string_view>

#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "platform/store/earlier_year.h"

namespace dax::schema {

// Puts `eves` on the row of an employee (key `azon`, tax id `adosz`) and returns true, or
// returns false. The row is found on the tag `adosz` by the firm code (the first three
// characters of the key) and the tax id; an employee without a tax id has a row of his own,
// found by his key among the firm's rows with a blank tax id, so two such people never share one.
bool seek_eves(platform::store::Cursor& eves, std::string_view azon, std::string_view adosz);
// The same over an earlier year's `eves`.
bool seek_eves(platform::store::EarlierCursor& eves, std::string_view azon, std::string_view adosz);

// `fmodia`: for every employee of every firm whose row `seek_eves` does not find, appends one
// with the firm code, the tax id, the key, "Magyar", the brought-data flag (1 when he entered in
// 2017 and a tax-item row of his came from a previous employer: `torthavi` neither blank nor
// "+") and the deducted taxes of his tax-item rows: 15 % of `arfbrj`, 10 % of `oszt10eu` and
// 15 % of `oszt27`, each to the whole forint. Existing rows stay as they are. One transaction.
void fmodia(platform::store::Database& db);

} // namespace dax::schema
