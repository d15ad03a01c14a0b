#pragma once
// Splitting an address kept in one text: the street with its house number (`autca` as a
// spreadsheet brings it), and the whole home address in one line (postcode, town, comma, street).
#include <string>
#include <string_view>

namespace dax::service {

// `ut_xx`: the street text split into the name of the public space, its kind ("utca", "út",
// ...; empty when no word of kind is in it), the house number (every digit and "/" with the
// character after a "/") and the floor ("Fsz" for a ground floor, else empty).
struct StreetParts {
    std::string autca, kozter, hazszam, emelet;
};
StreetParts split_street(std::string_view autca);

// `lak1`: one line "1234 Budapest, Fő utca 5." split. The street name keeps the blank before
// it and after it, the house number the blank before it, as the line holds them.
struct AddressParts {
    std::string irsz, varos, utca, kozter, hazszam;
};
AddressParts parse_address(std::string_view line);

} // namespace dax::service
