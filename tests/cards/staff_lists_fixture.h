#pragma once
// The staff lists' data: the certificates' firm of May 2017 with its employees, pay records and
// deductions, and helpers that read a built work table back in an order.
#include <cstdint>
#include <string>
#include <vector>

#include "certificates/certificates_fixture.h"
#include "core/text.h"
#include "platform/store/cursor.h"

namespace dax::cards::testing {

namespace store = platform::store;
using certificates::testing::Fields;
using certificates::testing::k_firm;

class StaffLists : public certificates::testing::CertificateData {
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
    // The values of `fields` of every row of a work table in the tag's order, each row's values
    // trimmed and joined by "|".
    std::vector<std::string> rows(const std::string& table, const std::string& tag,
                                  const std::vector<std::string>& fields) {
        std::vector<std::string> out;
        store::Cursor c = db_->cursor(table);
        if (!tag.empty()) c.set_order(tag);
        for (c.go_top(); !c.eof(); c.skip()) {
            std::string line;
            for (const auto& f : fields) {
                if (!line.empty()) line += '|';
                const store::Value v = c.get(f);
                if (const auto* d = std::get_if<Decimal>(&v))
                    line += d->str();
                else if (const auto* t = std::get_if<Date>(&v))
                    line += t->str();
                else if (const auto* s = std::get_if<std::string>(&v))
                    line += text::trim(*s);
                else
                    line += std::get<bool>(v) ? "T" : "F";
            }
            out.push_back(line);
        }
        return out;
    }
};

} // namespace dax::cards::testing
