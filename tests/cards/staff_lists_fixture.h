#pragma once
// The staff lists' data: the lists' firm of May 2017 with its employees, pay records and
// deductions, the employees' record numbers in a walk's order, and a work table read back one
// text per row.
#include <cstdint>
#include <string>
#include <vector>

#include "list_fixture.h"

namespace dax::cards::testing {

class StaffLists : public ListData {
public:
    std::int64_t recno(const std::string& azon) {
        store::Cursor f = db_->cursor("fotorzs");
        f.set_order("azon");
        EXPECT_TRUE(f.seek_exact(azon)) << azon;
        return f.recno();
    }
    std::vector<std::int64_t> recnos(const std::vector<std::string>& keys) {
        std::vector<std::int64_t> out;
        for (const auto& k : keys)
            out.push_back(recno(k));
        return out;
    }
    // The rows of work table "W" + "GEP1" + `code` in the tag's order, each row's `fields`
    // trimmed and joined by "|".
    std::vector<std::string> rows(const std::string& code, const std::string& tag,
                                  const std::vector<std::string>& fields) {
        std::vector<std::string> out;
        for (const auto& r : work_rows(code, fields, tag)) {
            std::string line;
            for (std::size_t i = 0; i < r.size(); ++i)
                line += (i == 0 ? "" : "|") + text::trim(r[i]);
            out.push_back(line);
        }
        return out;
    }
};

} // namespace dax::cards::testing
