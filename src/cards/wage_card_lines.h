#pragma once
// The lines of the yearly wage card ("Bérkarton") in the order the card shows them: each line's
// kind, caption, the table its month value comes from, the source of that value, its subtotal
// group and its mode. A source is a field of the month's record, a computed line, or one of the
// rules that give a line per pay-item or deduction code; nothing is evaluated from text.
#include <span>
#include <string_view>

#include "core/decimal.h"
#include "engine/record_values.h"

namespace dax::cards {

struct CardMonth;
struct CardEmployee;

// The table whose month record a line reads.
enum class CardTable { Ber, Havi, Potlek };

// How a line finds its month value.
enum class CardMode {
    Value = 0,       // a field or a computed line
    Separator = 1,   // the block's separator line
    Deductions = 11, // the deduction slots whose code begins with the line's code
    PayItems = 13,   // the pay-item slots of the line's code
    SickPayBase = 99 // `tb3alap`
};

// Which firms get a line.
enum class CardFirms { All, HoursFromItems, Others };

// A month value computed from the month's records.
using MonthValue = Decimal (*)(const CardMonth&, const CardEmployee&);

struct CardSource {
    enum class Kind {
        None,          // separators and the sick-pay base
        Field,         // a field of the line's table
        Computed,      // `value` over the month's records
        ListedItems,   // one "C " line per pay item listed on the payslip in a unit
        GrossItems,    // one "F " line per pay item counted in the gross pay
        OtherItems,    // one "G " line per other pay item
        DeductionCodes // one "J " line per deduction code
    };
    Kind kind = Kind::None;
    std::string_view name; // the field, or the computed line's key
    MonthValue value = nullptr;
};

struct WageCardLine {
    std::string_view rm;      // line kind
    std::string_view caption; // cut to the 20 characters of `jogcim` on the card
    CardTable table;
    CardSource source;
    std::string_view group; // "GG", "JG" or blank
    CardMode mode = CardMode::Value;
    CardFirms firms = CardFirms::All;
};

// The card's lines in order.
std::span<const WageCardLine> wage_card_lines();

// The eight day counters of the pay record that the absence detail describes: the day category
// `tvok.berbe` of the absence codes counted in them, and the detail's text.
struct AbsenceKind {
    std::string_view field;
    int berbe;
    std::string_view text;
};
std::span<const AbsenceKind> absence_kinds();

} // namespace dax::cards
