#pragma once
// The yearly frames of fringe benefits: every fringe-benefit item of an employee-month is split
// into the part within the frames (`eho10`, the lower health contribution) and the part above
// them (`eho27`); the cash frame's excess may be moved from item 252 to item 253; a leaver's
// reduced frame gives back what the earlier months used above it.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/date.h"
#include "core/decimal.h"
#include "engine/messages.h"
#include "engine/periods.h"
#include "platform/store/database.h"
#include "platform/store/field_writer.h"
#include "timedata/pay_items.h"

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

// What the frame step reads and prepares once: the fringe-benefit flag (`tj`) and category
// (`tj_max`) of the pay-item codes (`berkod`), each code read on its first use, and the write of
// an item's two parts (`eho10`, `eho27` of `potlek`), built on its first use. A run over a firm
// keeps one for all its employees.
class FringeRun {
public:
    struct Code {
        bool tj = false;
        int category = 0;
    };
    explicit FringeRun(platform::store::Database& db) : db_(db) {}
    const Code& code(int kod);
    platform::store::FieldWriter& parts();

private:
    platform::store::Database& db_;
    std::map<int, Code> codes_;
    std::optional<platform::store::FieldWriter> parts_;
};

struct FringeInputs {
    std::string azon21; // the employee-month
    YearMonth month;    // the working month
    Date belep, kilepdat;
    Decimal tjutkeret;
    bool lepes3 = false;
    // The run's; the step makes its own when none is given.
    FringeRun* run = nullptr;
    // When given, receives the month's items as the step leaves them.
    std::vector<timedata::PayItemRow>* items = nullptr;
};

// The frame step (tjutxx): rewrites `eho10` and `eho27` of the month's fringe-benefit items,
// asks about a cash excess ("PROBLÉMA"; no user interface answers No) and on Yes moves it from
// item 252 to item 253. Returns the excess a leaver's earlier months used above the frame.
Decimal tjutxx(platform::store::Database& db, const FringeInputs& in, Messages& m);

} // namespace dax::engine
