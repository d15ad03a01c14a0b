/*
 * Finds the month bounds with twelve seeks in `ber` and keeps the chosen month between them.
 * load() resets all state and ends in place(); include() leaves the value alone, so place() must
 * follow it.
 */
#include "timedata/month_spinner.h"

#include <algorithm>

#include "core/text.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"

namespace dax::timedata {

namespace store = platform::store;

void MonthSpinner::load(store::Database& db, std::string_view cazon, std::string_view evho,
                        const Date& today) {
    year_ = text::left(evho, 4);
    low_ = high_ = value_ = 0;
    store::Cursor b = db.cursor("ber");
    b.set_order("datum");
    const std::string firm = text::pad_right(cazon, schema::k_cazon_width);
    for (int m = 1; m <= 12; ++m) {
        if (!b.seek(firm + year_ + text::two_digits(m))) continue;
        if (low_ == 0) low_ = m;
        // The last hit stays: records in months 2, 3 and 7 give 2 to 7, gap included.
        high_ = m;
    }
    place(today);
}

void MonthSpinner::include(int month) {
    if (month < 1 || month > 12) return;
    if (low_ == 0 || month < low_) low_ = month;
    high_ = std::max(high_, month);
}

void MonthSpinner::place(const Date& today) {
    value_ = high_;
    if (low_ > 0 && !today.empty() && today.month() >= low_ && today.month() <= high_)
        value_ = today.month();
}

void MonthSpinner::set(int month) {
    // Without records both bounds are 0, so any input becomes 0 and key() stays empty.
    value_ = std::clamp(month, low_, high_);
}

std::string MonthSpinner::key() const {
    return value_ == 0 ? std::string() : year_ + text::two_digits(value_);
}

} // namespace dax::timedata
