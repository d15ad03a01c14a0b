#pragma once
// User names as the login list shows them: one name, one look. A name is kept composed (NFC),
// so that "é" typed as "e" and an accent is the same name as "é" typed at once; two names that
// look alike (in letter case, in how their accents were typed, or letter for letter, as "KATI"
// and "katı") are the same user.
#include <string>
#include <string_view>

namespace dax::app {

// A new user's name as it is kept: composed, blanks cut at both ends. Empty when the name
// cannot be told apart on the login list: a control, format or zero-width character, a space
// other than the plain blank, a letter of another script than Latin (a Cyrillic "А" looks like
// a Latin "A"), a character outside the identifier profile of Unicode's security mechanisms
// (full-width and mathematical letters, small capitals, a Roman numeral, an overlaid stroke),
// text that is not UTF-8, or longer than the field.
std::string clean_user_name(std::string_view typed);

// What two names are compared by: the confusable skeleton of the name in its compatibility form
// (full-width and mathematical letters as the letters they stand for), case-folded.
std::string user_name_key(std::string_view name);

} // namespace dax::app
