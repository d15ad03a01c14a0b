#pragma once
// The START card allowance: the month's social contribution tax base split into a part at 10 %
// (the card's first period), a part at 20 % (its second period) and a part at the full rate
// (after expiry, after the age limit, above the monthly cap).
#include <optional>
#include <string>

#include "core/date.h"
#include "core/decimal.h"
#include "engine/messages.h"
#include "engine/periods.h"

namespace dax::engine {

struct StartCard {
    Date sktol, skig;   // card valid from, to
    std::string liskod; // school level; "08" and "09" are higher education
    Date szido;         // birth date
};

struct StartSplit {
    bool parts = false; // false: the card gives nothing this month (the whole base at full rate)
    Decimal p10, p20, full;
    // The step display: the lines and the title of the box they are shown in; no title when
    // the step shows nothing (a card not yet started).
    std::string display, title;
};

// The split of `base` for the month of `today`.
StartSplit startft1(const StartCard& card, Decimal base, Date today, Decimal k22);
// The text form: three 10-character numbers, or 20 blanks and the base.
std::string startft1_text(const StartSplit& s, Decimal base);

// The START step of a calculation.
struct StartResult {
    bool in_force = false; // the card is valid in the pay month (START flag "01")
    Decimal start00a, start15a, start25a;
    Decimal full;   // the part at the full rate
    Decimal amount; // the allowance (kedv12 "ST27" + "ST17" + "ST07"), 0 without START parts
};
// The split is of the pay month; `k19` prices the START base charged at the full rate (`start00a`,
// always 0 here).
StartResult lap11(const StartCard& card, Decimal base, YearMonth month, Decimal k22, Decimal k19,
                  bool lepes3, Messages& m);

} // namespace dax::engine
