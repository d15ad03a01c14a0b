/*
 * Copies one month of a schedule type from `naptar` into a plain value that answers day questions
 * without further reads; a missing row leaves `found` false and the hours at zero.
 */
#include "timedata/schedule_month.h"

#include "core/text.h"
#include "forms/date_picker.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"
#include "setup/calendar.h"

namespace dax::timedata {

bool ScheduleMonth::standard_type() const {
    return setup::is_standard_schedule(tipus);
}

bool ScheduleMonth::standard() const {
    return found && standard_type();
}

Decimal ScheduleMonth::hours(int day) const {
    if (day < 1 || day > 31) return {};
    return ora[static_cast<std::size_t>(day - 1)];
}

ScheduleMonth schedule_month(platform::store::Database& db, std::string_view tipus, int month) {
    ScheduleMonth s;
    s.tipus = text::trim(tipus);
    platform::store::Cursor n = db.cursor("naptar");
    n.set_order("tipus");
    // The key is the padded type followed by a two-digit month, so March is sought as "03";
    // without the padding the month would stand at the wrong place in the key.
    const std::string ho = (month < 10 ? "0" : "") + std::to_string(month);
    if (!n.seek_exact(text::pad_right(s.tipus, schema::k_tipus_width) + ho)) return s;
    s.found = true;
    s.mnap = n.num("mnap");
    s.orak = n.num("orak");
    s.unnep = n.num("unnep");
    s.elter = n.logical("elter");
    for (int d = 1; d <= 31; ++d)
        s.ora[static_cast<std::size_t>(d - 1)] = n.num(setup::ora_field(d));
    return s;
}

bool is_public_holiday(Date d, std::string_view unnep) {
    return forms::is_holiday(d, unnep);
}

bool is_weekday(Date d) {
    // `dowx` counts from Sunday = 1, so Monday is 2, Friday 6 and Saturday 7.
    const int w = dowx(d);
    return w >= 2 && w <= 6;
}

} // namespace dax::timedata
