#pragma once
// Record navigation and the hidden search boxes of the class library, on a form's selected table.
#include <string>
#include <string_view>

#include "platform/prompt/ui.h"
#include "platform/store/cursor.h"

namespace dax::forms {

// Moves the cursor as the button named does: "c_elso"/"a_top" first row, "c_utolso"/"a_bott"
// last row, "c_kovetk"/"a_plus"/"next" one row forward but never past the last row,
// "c_elozo"/"a_min"/"prev" one row back but never before the first. On an empty table every
// move leaves the cursor at the end of the table. False (nothing moved) for any other name.
bool navigate(platform::store::Cursor& table, std::string_view button);

// The leading number of a text as xBase VAL reads it: blanks, a sign, digits, a point and
// digits; 0 when the text does not begin with a number.
Decimal leading_number(std::string_view text);

// The search box `a_kertxt`: a text whose leading number is above 0 is sought on tag `azon`
// ("Nincs ilyen azonositó"); a blank text goes to the first row of tag `megn`; any other text
// is sought in upper case on tag `megn` ("Nincs ilyen Név"). Not found: the message titled
// "HIBA" and the first row of that order. True when a row was found.
bool a_kertxt(platform::store::Cursor& table, std::string_view text, platform::prompt::Ui& ui);

// The code box `k_kertxt` of the code-entry set.
enum class KodMode { NewCode, Search };
// NewCode: a text whose number is 0 cancels; a code that the table already holds (tag `kod`)
// gives "Már van ilyen kód" titled "HIBA" and cancels; otherwise a row is appended with `kod`
// set to the text (true). Search: a number is sought on tag `kod` ("Nincs ilyen kód"), a blank
// goes to the first row of tag `megn`, a text is sought in upper case on tag `megn`
// ("Nincs ilyen Név"); not found: the message titled "HIBA" and the first row (false).
bool k_kertxt(platform::store::Cursor& table, KodMode mode, std::string_view text,
              platform::prompt::Ui& ui);

} // namespace dax::forms
