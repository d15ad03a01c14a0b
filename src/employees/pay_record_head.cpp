#include "employees/pay_record_head.h"

#include <cstdint>
#include <optional>

#include "core/text.h"
#include "schema/widths.h"

namespace dax::employees {

namespace store = platform::store;

bool latest_row(store::Cursor& c, const std::string& prefix) {
    c.set_order("azon");
    std::optional<std::int64_t> latest;
    for (bool on = c.seek(prefix); on && !c.eof() && text::starts_with(c.str("azon"), prefix);
         c.skip())
        latest = c.recno();
    if (latest) c.go(*latest);
    return latest.has_value();
}

PayRecordHead pay_record_head(store::Database& db, const store::Cursor& fotorzs,
                              const std::string& key, int month,
                              const std::vector<const char*>& feor_fields,
                              const std::vector<const char*>& master_fields) {
    PayRecordHead h;
    h.values["azon"] = key;
    const std::string employee = fotorzs.str("azon");
    store::Cursor feor = db.cursor("tfeor");
    if (latest_row(feor, employee)) {
        for (const char* f : feor_fields)
            h.values[f] = feor.get(f);
    }
    for (const char* f : master_fields)
        h.values[f] = fotorzs.get(f);
    store::Cursor naptar = db.cursor("naptar");
    naptar.set_order("tipus");
    const std::string ho = (month < 10 ? "0" : "") + std::to_string(month);
    if (naptar.seek_exact(text::pad_right(text::trim(fotorzs.str("tipus")), schema::k_tipus_width) +
                          ho)) {
        h.mnap = naptar.num("mnap");
        h.unnep = naptar.num("unnep");
        h.orak = naptar.num("orak");
    }
    return h;
}

} // namespace dax::employees
