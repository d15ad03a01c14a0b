#pragma once
// `ellen1`: the persons who stand under two or more firm codes that share one firm tax number.
// A return is filed once per person and firm tax number, so such a person is offered ticked only
// under the first of those firm codes and is marked under every one.
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/database.h"

namespace dax::returns {

class DuplicatePersons {
public:
    // Over the person records whose key begins with `prefix` ("": every firm's).
    DuplicatePersons(platform::store::Database& db, std::string_view prefix);

    // The person (by tax number, trimmed) stands under more than one firm code.
    bool marked(std::string_view adosz) const;
    // The person's record under `cazon` is the one to tick: no duplicate, or `cazon` is the
    // first firm code after the first one of its firm tax number.
    bool ticked(std::string_view adosz, std::string_view cazon) const;

private:
    struct Row {
        std::string adosz, adoig, cazon;
    };
    const Row* first(std::string_view adosz) const;
    std::vector<Row> rows_; // the second and later firm codes, in key order
};

} // namespace dax::returns
