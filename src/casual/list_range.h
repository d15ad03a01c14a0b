#pragma once
// What the casual workers' lists share: the range they print, kept in the workstation's context
// row (`hvez.tol` and `hvez.ig` the bounds as text, `hvez.ordx` the field the bounds apply to,
// `hvez.wd1` and `hvez.wd2` the birth dates of the workers taken as bounds in name order), its
// checks, and the months of the year in which the firm's periods start.
#include <string>
#include <string_view>

#include "core/date.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"

namespace dax::casual {

inline constexpr const char* k_no_range = "Dolgozó,fizh,gyüjtőh stb. tól-ig választás nem történt.";
inline constexpr const char* k_reversed_range = "Helytelen választás (Tól>ig!)";

struct ListRange {
    std::string tol, ig, ordx; // trimmed
    Date wd1, wd2;
    // Name order with one worker row as both bounds: namesakes are told apart by the birth date.
    bool one_namesake() const { return ordx == "DNEV" && tol == ig && wd1 == wd2; }
};

ListRange read_range(const platform::store::Cursor& hvez);
// Bounds, kind and birth dates blank.
void clear_range(platform::store::Cursor& hvez);
// A picked row as a bound: the lower bound when none is set, else the upper when none is set;
// with both set the range is cleared and the row sets the lower bound, unless `keep_full` (the
// worker finder leaves a full range as it is).
void take_bound(platform::store::Cursor& hvez, const std::string& value, const std::string& ordx,
                Date birth, bool keep_full = false);

// The lines of a wrong range joined by line breaks, "" when it is right: `missing` when a bound
// is blank, k_reversed_range when the lower bound lies above the upper as text (a blank upper
// bound lies below any lower one, so both lines come together).
std::string range_errors(const ListRange& r, std::string_view missing);

// Whether `key` lies inside the bounds: not below the lower, and, cut to the upper bound's
// length, not above it, so that every key that begins with the upper bound is inside.
bool within(std::string_view key, std::string_view lo, std::string_view hi);

// The first and the last month of `year` in which a period of the firm starts (both 0 when
// none), and where the spinners start: the last one, or the working date's month when it lies
// between them.
struct MonthSpan {
    int first = 0, last = 0, start = 0;
};
MonthSpan period_months(platform::store::Database& db, std::string_view cazon, int year,
                        Date today);

// The year of the context's working month (`hvez.evho`); `fallback` when it holds none.
int context_year(const platform::store::Cursor& hvez, int fallback);

} // namespace dax::casual
