// The service staff's key and name functions, case by case.
#include <gtest/gtest.h>

#include "core/hours.h"
#include "service/maintenance_utilities.h"

namespace dax::service {
namespace {

// cegcon trims, fills with X on the left to three places and turns a 0 into W and the other signs
// into _: " A " gives XXA. In ftkulcs a ÷ becomes K at either end and stays as it is inside. knev8
// drops blanks, _ and accented letters; a name so changed keeps at most six characters before ~1,
// as munka_mappa gives munkam~1.
TEST(MaintenanceUtilities, FirmCodesKeysAndShortNames) {
    struct Case {
        std::string (*f)(std::string_view);
        std::string in, out;
    };
    const std::vector<Case> cases = {
        {cegcon, "", "XXX"},
        {cegcon, " A ", "XXA"},
        {cegcon, "AB", "XAB"},
        {cegcon, "0AB", "WAB"},
        {cegcon, "ÁB-", "AB_"},
        {cegcon, "Ő.&", "O__"},
        {ftkulcs, "÷ab÷", "KABK"},
        {ftkulcs, "ab ", " AB"},
        {ftkulcs, "a÷b", " A÷B"},
        {knev8, "Program Files", "Progra~1"},
        {knev8, "A.B", "A.B ** Nem kezelhető **"},
        {knev8, "dax17w", "dax17w"},
        {knev8, "dax_17w", "dax17w~1"},
        {knev8, "munka_mappa", "munkam~1"},
        {knev8, "Bérek", "Brek~1"}, // é is byte 233 of code page 1250
        {name_key, "Kovács-Szabó Éva", "KOVACSSZABOEVA"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.f(c.in), c.out) << c.in;
}

// 000000000 has a fitting check digit, 0 for a sum of 0, and so needs a refusal of its own. For
// 123456788 the weights 3 and 7 give 188, hence the last 8.
TEST(MaintenanceUtilities, TajTestHoursAndTheLargestOfThree) {
    for (const auto& [taj, ok] : std::vector<std::pair<std::string, bool>>{{"X12", true},
                                                                           {"n", true},
                                                                           {"12345678", false},
                                                                           {"000000000", false},
                                                                           {"123456788", true},
                                                                           {"123456789", false}})
        EXPECT_EQ(tajok(taj), ok) << taj;
    // Half an hour is 30 minutes: 7.5 becomes 7.30.
    EXPECT_EQ(core::k_60(Decimal::parse("7.5")), Decimal::parse("7.30"));
    EXPECT_EQ(core::k_60(Decimal(8)), Decimal(8));
    // On a tie the first wins over the second, but the third wins over the first.
    EXPECT_EQ(amax({"a", Decimal(5)}, {"b", Decimal(5)}, {"c", Decimal(3)}), "a");
    EXPECT_EQ(amax({"a", Decimal(5)}, {"b", Decimal(3)}, {"c", Decimal(5)}), "c");
    EXPECT_EQ(amax({"a", Decimal(1)}, {"b", Decimal(7)}, {"c", Decimal(3)}), "b");
}

} // namespace
} // namespace dax::service
