#pragma once
// The firm's pay records of a span of months of one year, each with the rows the returns read
// beside it: its own tax row, the employee, the further data and the month's settings.
#include <string>

#include "core/text.h"
#include "engine/record_values.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"

namespace dax::returns {

struct PayRecord {
    engine::RecordValues ber, havi, fotorzs, tstb, tkieg;
    int month = 0;
};

// The firm's pay records of `year` from `first_month` to `last_month`, in key order.
template <class Each>
void pay_records(platform::store::Database& db, const std::string& cazon, const std::string& year,
                 int first_month, int last_month, Each each) {
    using engine::RecordValues;
    constexpr std::size_t k_azon = 15;
    platform::store::Cursor b = db.cursor("ber");
    b.set_order("azon");
    for (b.seek(cazon); !b.eof() && text::starts_with(b.str("azon"), cazon); b.skip()) {
        const std::string azon = b.str("azon");
        if (azon.size() < k_azon + 6 || azon.substr(k_azon, 4) != year) continue;
        const int m = std::stoi(azon.substr(k_azon + 4, 2));
        if (m < first_month || m > last_month) continue;
        PayRecord r;
        r.ber = RecordValues::read(b);
        r.month = m;
        r.havi = RecordValues::seek(db, "havi", "azon", azon + " ");
        r.fotorzs = RecordValues::seek(db, "fotorzs", "azon", azon.substr(0, k_azon));
        r.tstb = RecordValues::seek(db, "tstb", "azon", azon.substr(0, k_azon));
        r.tkieg = RecordValues::seek(db, "tkieg", "azon", azon);
        each(r);
    }
}

} // namespace dax::returns
