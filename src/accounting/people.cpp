/*
 * Joins fields of one row into a single text; the separating blanks are fixed, so an empty field
 * still leaves its blank.
 */
#include "accounting/people.h"

#include "core/text.h"

namespace dax::accounting {

std::string employee_name(const platform::store::Cursor& f) {
    // An empty dnev1 gives two blanks in a row; dnev2 keeps whatever trailing blanks it is read
    // with.
    return text::trim_right(f.str("titul")) + text::trim_right(f.str("dnev")) + " " +
           text::trim_right(f.str("dnev1")) + " " + f.str("dnev2");
}

std::string firm_street(const platform::store::Cursor& ceg) {
    return text::trim_right(ceg.str("utca")) + " " + text::trim_right(ceg.str("ktjell")) + " " +
           text::trim_right(ceg.str("hazsz"));
}

} // namespace dax::accounting
