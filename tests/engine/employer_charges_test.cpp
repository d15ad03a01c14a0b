// The health-service contribution of pensioner members, the prorated minimum bases and the
// vocational training base.
#include <gtest/gtest.h>

#include "engine/employer_charges.h"

namespace dax::engine {
namespace {

// The first member is the same "99" for every absence here, so the results differ only through
// tbkod and the dates.
InsuredAbsence absent(std::string tbkod, Date tol, Date ig) {
    return {"99", std::move(tbkod), tol, ig};
}

// The full amount of 7 110 is 30 days of 237, and the expected values are insured days times 237,
// never above the full amount. One absent day in March leaves 30 days and costs nothing, while in
// April it leaves 29, which is 6 873. In the last case the two absences cover the 7th to the 30th,
// 24 different days, so 6 remain.
TEST(Koppny, ProratedByInsuredDays) {
    struct Case {
        int month;
        Date belep, kilepdat;
        std::vector<InsuredAbsence> absences;
        int expected;
    };
    const Date old(2010, 1, 1);
    const Case cases[] = {
        {3, old, {}, {}, 7110},
        {3, old, {}, {absent("11", Date(2017, 3, 7), Date(2017, 3, 7))}, 7110}, // 30 of 31
        {4, old, {}, {absent("11", Date(2017, 4, 7), Date(2017, 4, 7))}, 6873}, // 29 of 30
        {2, old, {}, {absent("11", Date(2017, 2, 7), Date(2017, 2, 7))}, 6399}, // 27 days
        {4, Date(2017, 4, 10), {}, {}, 4977},                                   // 21 days
        {3, Date(2017, 3, 10), {}, {}, 5214},                                   // 22 days
        {3, Date(2017, 3, 2), {}, {}, 7110},                                    // 30, capped
        {3, Date(2017, 3, 5), Date(2017, 3, 31), {}, 6162},                     // 26 days
        {3, old, Date(2017, 3, 20), {}, 4740},                                  // 20 days
        {4, old, Date(2017, 4, 30), {}, 7110},
        {3, old, {}, {absent("11", Date(2017, 3, 1), Date(2017, 3, 31))}, 0},
        {3, old, {}, {absent("", Date(2017, 3, 7), Date(2017, 3, 7))}, 7110}, // not insured
        // the same day in two rows counts once; a row beyond the month stops at its end
        {4,
         old,
         {},
         {absent("23", Date(2017, 4, 7), Date(2017, 4, 8)),
          absent("42", Date(2017, 4, 8), Date(2017, 5, 3))},
         237 * 6},
    };
    for (const Case& c : cases) {
        const InsuredPerson p{c.belep, c.kilepdat, "53"};
        EXPECT_EQ(koppny("53", Decimal(2), {2017, c.month}, p, c.absences), Decimal(c.expected))
            << c.month << " " << c.belep.str() << " " << c.kilepdat.str();
    }
    const InsuredPerson p{Date(2010, 1, 1), {}, "53"};
    // Outside the right pair of code and second argument the result is zero, not a prorated part.
    // The first argument decides about the code: the last call passes "29" with a person whose own
    // alkmin is still "53".
    EXPECT_EQ(koppny("53", Decimal(3), {2017, 3}, p, {}), Decimal());
    EXPECT_EQ(koppny("20", Decimal(2), {2017, 3}, p, {}), Decimal());
    EXPECT_EQ(koppny("29", Decimal(1), {2017, 3}, p, {}), Decimal(7110));
}

// The daily amount is 150 000 / 30 = 5 000. For "21" an entry on the 16th leaves 15 days, 75 000,
// since the 31st is not counted; for "20" it leaves 16, 80 000. Absence "69" of three days takes
// off 15 000, whereas "01" takes off nothing.
TEST(Csokk12, MembersCountTheMonthToThe30th) {
    struct Case {
        std::string alkmin;
        Date belep, kilepdat;
        std::vector<InsuredAbsence> absences;
        int expected;
    };
    const Date old(2010, 1, 1);
    const Case cases[] = {
        {"21", Date(2017, 3, 16), {}, {}, 75000},
        {"30", old, Date(2017, 3, 31), {}, 150000},
        {"21", old, {}, {absent("12", Date(2017, 3, 1), Date(2017, 3, 31))}, 0},
        {"21", old, {}, {absent("69", Date(2017, 3, 1), Date(2017, 3, 3))}, 135000},
        {"20", Date(2017, 3, 16), {}, {}, 80000}, // the 31st counts, 16 days
        {"21", Date(2017, 3, 1), {}, {absent("01", Date(2017, 3, 1), Date(2017, 3, 3))}, 150000},
    };
    for (const Case& c : cases) {
        // csokk12 writes its explanation through this reference, so a fresh string per case keeps
        // the check of the opening line valid.
        std::string lines;
        const InsuredPerson p{c.belep, c.kilepdat, c.alkmin};
        EXPECT_EQ(csokk12(Decimal(150000), "1", "E", {2017, 3}, p, c.absences, lines).round(),
                  Decimal(c.expected))
            << c.alkmin << c.belep.str();
        // rfind with position 0 can only match at the start, so this checks that the text begins
        // with the heading.
        EXPECT_EQ(lines.rfind("Egészségbiztositási alap(Elvárt)150000\r", 0), 0u);
        EXPECT_NE(lines.find("Járulék alap=" + std::to_string(c.expected) + "\r"),
                  std::string::npos);
    }
    std::string lines;
    const InsuredPerson p{Date(2017, 3, 16), {}, "21"};
    csokk12(Decimal(150000), "3", "T", {2017, 3}, p, {}, lines);
    // The whole explanation is fixed here, in order: each line ends in a bare carriage return, the
    // second maximum is the one after the entry date (15 days of 5 000), and a rule of 35 dashes
    // closes the block. "3" and "T" select the heading, as "1" and "E" did above.
    EXPECT_EQ(lines, "Szoc.hozzájárulási alap(Tényleges)150000\rEgy napi Ft=5000\r"
                     "Maximum Ft=150000\rBiztositott napok=15\rBelépés dátuma=2017.03.16\r"
                     "Maximum Ft=75000\rTávollét napjai=0\rJárulék alap=75000\r" +
                         std::string(35, '-') + "\r");
}

TEST(Szochal, MembersAtLeastTheirMinimum) {
    std::string lines;
    const InsuredPerson p{Date(2010, 1, 1), {}, "21"};
    // A base of 100 is far below the minimum, so the minimum is what comes back: 127 500 times
    // 1.125 is 143 437.5, rounded up to 143 438. The next call returns the 200 000 passed as the
    // second amount, and for "53" the base stays 100 because no minimum applies.
    EXPECT_EQ(
        szochal(Decimal(100), "21", false, Decimal(127500), Decimal(), {2017, 3}, p, {}, lines),
        Decimal(143438));
    EXPECT_EQ(szochal(Decimal(100), "30", true, Decimal(127500), Decimal(200000), {2017, 3}, p, {},
                      lines),
              Decimal(200000));
    EXPECT_EQ(szochal(Decimal(100), "53", true, Decimal(127500), Decimal(200000), {2017, 3}, p, {},
                      lines),
              Decimal(100));
}

// Mode 1 gives the allowance base whatever the exemptions, only never below zero. Mode 2 gives the
// vocational base: zero when exempt, twice k22 (255 000) for the simplified tax number, and for an
// allowance still in force only the part above alap12, 200 000 - 150 000 = 50 000.
TEST(Fxmunal, VocationalBaseByExemptionAndAllowance) {
    VocationalInputs base;
    base.alkmin = "20";
    base.t_ny33al = Decimal(200000);
    base.alap12 = Decimal(150000);
    base.szakkep = true;
    // The ninth digit matters: the simplified cases change it from 2 to 3 and nothing else in the
    // number.
    base.adoig = "12345678242";
    base.belep = Date(2015, 1, 1);
    base.k22 = Decimal(127500);
    base.month = {2017, 3};
    base.today = Date(2017, 3, 31);
    struct Case {
        const char* what;
        std::function<void(VocationalInputs&)> change;
        int mode1, mode2;
    };
    const Case cases[] = {
        {"plain", [](VocationalInputs&) {}, 200000, 200000},
        {"kiva", [](VocationalInputs& v) { v.kiva = true; }, 200000, 0},
        {"not liable", [](VocationalInputs& v) { v.szakkep = false; }, 200000, 0},
        {"member", [](VocationalInputs& v) { v.alkmin = "21"; }, 200000, 0},
        {"simplified", [](VocationalInputs& v) { v.adoig = "12345678342"; }, 200000, 255000},
        {"simplified 53",
         [](VocationalInputs& v) {
             // Both conditions hold here and the result is 0, so the exemption by alkmin wins over
             // the doubled k22.
             v.adoig = "12345678342";
             v.alkmin = "53";
         },
         200000, 0},
        {"type 48", [](VocationalInputs& v) { v.t_ny33tip = 48; }, 200000, 50000},
        // child-care return from 2014-06: class 5 in 2017-03 (33 months is class 3)
        {"type 57 class 3",
         [](VocationalInputs& v) {
             v.t_ny33tip = 57;
             v.gyesig = Date(2014, 6, 1);
         },
         200000, 50000},
        {"type 57 class 5",
         [](VocationalInputs& v) {
             v.t_ny33tip = 57;
             v.gyesig = Date(2013, 6, 1);
         },
         200000, 200000},
        {"type 51 third year", [](VocationalInputs& v) { v.t_ny33tip = 51; }, 200000, 50000},
        {"type 51 after",
         [](VocationalInputs& v) {
             // With the base entry of January 2015 the month falls in the third year and the
             // allowance still applies; an entry in 2010 is past it, so the full 200 000 counts.
             v.t_ny33tip = 51;
             v.belep = Date(2010, 1, 1);
         },
         200000, 200000},
        {"negative", [](VocationalInputs& v) { v.t_ny33al = Decimal(-5); }, 0, 0},
    };
    for (const Case& c : cases) {
        // Each case changes its own copy, so no change reaches the next one.
        VocationalInputs v = base;
        c.change(v);
        EXPECT_EQ(fxmunal(1, v), Decimal(c.mode1)) << c.what;
        EXPECT_EQ(fxmunal(2, v), Decimal(c.mode2)) << c.what;
    }
}

// Classes go by whole calendar months up to March 2017, whatever the day: April 2015 is 23 months
// back, class 2, March 2015 is 24, class 3, and 31 March 2014 is 36, class 5. A start of July 2011
// or an empty one gives 0.
TEST(Szakev, YearClassOfTheAllowance) {
    VocationalInputs v;
    v.month = {2017, 3};
    v.t_ny33tip = 46;
    for (const auto& [start, cls] : std::vector<std::pair<Date, int>>{{Date(2015, 4, 1), 2},
                                                                      {Date(2015, 3, 1), 3},
                                                                      {Date(2014, 3, 31), 5},
                                                                      {Date(2011, 8, 1), 5},
                                                                      {Date(2011, 7, 1), 0},
                                                                      {Date(), 0}}) {
        v.belep = start;
        EXPECT_EQ(szakev(v), cls) << start.str();
    }
    // belep is still empty from the last round of the loop, so class 2 can only come from tartol,
    // 14 months back.
    v.tartol = Date(2016, 1, 1);
    EXPECT_EQ(szakev(v), 2);
}

} // namespace
} // namespace dax::engine
