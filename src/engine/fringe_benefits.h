#pragma once
// The yearly frames of fringe benefits: every fringe-benefit item of an employee-month is split
// into the part within the frames (`eho10`, the lower health contribution) and the part above
// them (`eho27`); the cash frame's excess may be moved from item 252 to item 253; a leaver's
// reduced frame gives back what the earlier months used above it.
#include <string>
#include <string_view>

#include "core/date.h"
#include "core/decimal.h"
#include "engine/messages.h"
#include "engine/periods.h"
#include "platform/store/database.h"

namespace dax::engine {

// The two yearly frames of an employee, prorated by the days employed in the year.
struct FringeFrames {
    long days = 0, year_days = 365;
    Decimal general, cash; // not rounded
    Decimal full;          // 450 000 or 200 000
};
// `tjutkeret` 1: a frame of 450 000 Ft, any other value 200 000 Ft; the cash frame 100 000 Ft.
FringeFrames fringe_frames(int year, Decimal tjutkeret, Date belep, Date kilepdat);

// The yearly limits of the categories 1 .. 4 (0 outside them).
Decimal fringe_category_limit(int category);

struct FringeInputs {
    std::string azon21; // the employee-month
    YearMonth month;    // the working month
    Date belep, kilepdat;
    Decimal tjutkeret;
    bool lepes3 = false;
};

// The frame step (tjutxx): rewrites `eho10` and `eho27` of the month's fringe-benefit items,
// asks about a cash excess ("PROBLÉMA"; no user interface answers No) and on Yes moves it from
// item 252 to item 253. Returns the excess a leaver's earlier months used above the frame.
Decimal tjutxx(platform::store::Database& db, const FringeInputs& in, Messages& m);

} // namespace dax::engine
