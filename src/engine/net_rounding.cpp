#include "engine/net_rounding.h"

#include "setup/banknote_breakdown.h"

namespace dax::engine {

Rounded kerekit(Decimal kifiz) {
    const Decimal whole = kifiz.round();
    const std::int64_t digit = whole.to_int() % 10;
    // A negative net is never stored; its last digit is taken by its absolute value.
    const std::int64_t d = digit < 0 ? -digit : digit;
    Decimal kerek;
    if (d == 1 || d == 2)
        kerek = Decimal(-static_cast<int>(d));
    else if (d == 3 || d == 4 || d == 6 || d == 7)
        kerek = Decimal(5 - static_cast<int>(d));
    else if (d == 8 || d == 9)
        kerek = Decimal(10 - static_cast<int>(d));
    return {whole + kerek, kerek};
}

void berszcim(platform::store::Database& db, std::string_view azon, Decimal kifiz) {
    setup::write_cimlet(db, azon, kifiz);
}

} // namespace dax::engine
