#pragma once
// Splitting a name kept in one field (as spreadsheets and older folders bring it) into the
// surname and the two given names, with the title and the married-name form (-né) recognised.
#include <string>
#include <string_view>

namespace dax::service {

// The parts of one split name: `nev` the surname (`dnev`, `anev`, `lnev`), `nev1` and `nev2`
// the given names; `titul` only for the employee's own name.
struct NameParts {
    std::string titul;
    std::string nev, nev1, nev2;
};

// How a name is split. The employee's own name folds double blanks, removes the four titles
// (and stores them) and knows the married-name forms; a parent's or the birth name removes only
// "DR." and always takes the first word as the surname.
struct NameRules {
    bool fold_blanks = true;
    bool titles = false;  // "DR.", "ID.", "IFJ.", "ÖZV." removed and the last one stored
    bool only_dr = false; // "DR." removed, nothing stored
    bool married_kind = false;
};
inline constexpr NameRules k_employee_name{true, true, false, true};
inline constexpr NameRules k_parent_name{true, false, true, false};
// The casual workers' register: no titles; the mother's name keeps "DR.", the birth name is
// taken as imported.
inline constexpr NameRules k_casual_name{true, false, false, true};
inline constexpr NameRules k_casual_mother{true, false, false, false};
inline constexpr NameRules k_casual_birth{false, false, false, false};

// The split of `name` (`modinev1`). A title found puts the parts in capitals. A name of more
// than three words keeps the words after the third in the second given name, so none is lost.
// A one-word name stays as it was (blanks folded).
NameParts split_name(std::string_view name, NameRules rules);

} // namespace dax::service
