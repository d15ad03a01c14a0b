#include "engine/szocho_allowances.h"

#include <gtest/gtest.h>

namespace dax::engine {
namespace {

AllowanceInputs inputs(Decimal base = Decimal(200000)) {
    AllowanceInputs in;
    in.base = base;
    in.alkmin = "20";
    in.feorsz = "2511";
    in.month = {2017, 5};
    in.today = Date(2017, 5, 31);
    in.belep = Date(2010, 1, 1);
    in.szido = Date(1970, 1, 1);
    in.hetiido = Decimal(40);
    in.feor_hetiido = Decimal(40);
    in.k18 = "0.11"_d;
    in.k19 = "0.22"_d;
    in.k22 = Decimal(127500);
    return in;
}

TEST(SzochoAllowances, CapsByKind) {
    struct Case {
        const char* code;
        Decimal hetiido, base, bszber;
        Decimal capped, rest;
    };
    const Decimal h40(40), b(200000);
    const Case cases[] = {
        {"TA", Decimal(36), b, {}, Decimal(90000), Decimal(110000)},
        {"TA", Decimal(37), b, {}, Decimal(100000), Decimal(100000)},
        {"P2", Decimal(0), b, {}, Decimal(100000), Decimal(100000)},
        {"F9", Decimal(20), b, {}, Decimal(50000), Decimal(150000)},
        {"KO", h40, Decimal(120000), Decimal(30000), Decimal(90000), Decimal()},
        {"KU", Decimal(30), Decimal(600000), {}, Decimal(375000), Decimal(225000)},
        {"DK", Decimal(0), b, {}, Decimal(), b},
        {"DK", h40, Decimal(300000), {}, Decimal(200000), Decimal(100000)},
        {"DK", Decimal(20), Decimal(-5000), {}, Decimal(), Decimal()},
        {"KF", h40, b, {}, Decimal(152419), Decimal(47581)},
        {"KF", h40, Decimal(152419), {}, Decimal(152419), Decimal()},
        {"RM", h40, Decimal(300000), {}, Decimal(255000), Decimal(45000)},
        {"MV", h40, Decimal(300000), Decimal(50000), Decimal(250000), Decimal()},
        {"RH", h40, Decimal(300000), {}, Decimal(255000), Decimal(45000)},
        {"GY", Decimal(20), b, {}, Decimal(100000), Decimal()},
        {"GY", Decimal(20), Decimal(80000), Decimal(10000), Decimal(70000), Decimal()},
        {"XX", h40, b, {}, Decimal(), Decimal()},
        // A correction month: the negative base is the capped base.
        {"P2", h40, Decimal(-50000), {}, Decimal(-50000), Decimal()},
    };
    for (const Case& c : cases) {
        AllowanceInputs in = inputs();
        in.hetiido = c.hetiido;
        in.bszber = c.bszber;
        const CapSplit s = alap4x(in, c.base, c.code);
        EXPECT_EQ(s.capped, c.capped) << c.code << " " << c.hetiido.str() << " " << c.base.str();
        EXPECT_EQ(s.rest, c.rest) << c.code << " " << c.hetiido.str() << " " << c.base.str();
    }
    // The divisor is the occupation's weekly hours, 40 when it prescribes none.
    AllowanceInputs in = inputs();
    in.hetiido = Decimal(30);
    in.feor_hetiido = Decimal(36);
    EXPECT_EQ(alap4x(in, Decimal(200000), "TA").capped, Decimal(83333));
    in.feor_hetiido = Decimal();
    EXPECT_EQ(alap4x_text(in, Decimal(200000), "TA"), "     75000    125000");
    EXPECT_EQ(alap4x_text(in, Decimal(200000), "GY"), "    100000");
}

TEST(SzochoAllowances, RehabilitationCardPartMonth) {
    // June 2017 has 22 weekdays; from Wednesday the 21st there are 8.
    AllowanceInputs in = inputs();
    in.month = {2017, 6};
    in.rehabtol = Date(2017, 6, 21);
    in.rehabig = Date(2020, 1, 1);
    const auto part = alap4xa(in, Decimal(220000));
    ASSERT_TRUE(part);
    EXPECT_EQ(part->first, Decimal(46364));  // 127 500 x 8 / 22
    EXPECT_EQ(part->second, Decimal(80000)); // 220 000 x 8 / 22
    // The cap is twice the minimum-wage share, compared with the base share.
    EXPECT_EQ(alap4x(in, Decimal(220000), "RH").capped, Decimal(80000));
    const CapSplit high = alap4x(in, Decimal(440000), "RH");
    EXPECT_EQ(high.capped, Decimal(92728));
    EXPECT_EQ(high.rest, Decimal(160000 - 92728));
    // Ending in the month: the weekdays up to the end; a full month: no part month.
    in.rehabtol = Date(2016, 1, 1);
    in.rehabig = Date(2017, 6, 2);
    EXPECT_EQ(alap4xa(in, Decimal(220000))->second, Decimal(20000));
    in.rehabig = Date(2017, 7, 2);
    EXPECT_FALSE(alap4xa(in, Decimal(220000)));
}

TEST(SzochoAllowances, NoCandidateGivesAZeroResult) {
    AllowanceInputs in = inputs();
    Messages m;
    const Lap12Result r = lap12(in, m);
    EXPECT_EQ(r.best.amount, Decimal());
    EXPECT_EQ(r.best.type, 0);
    EXPECT_EQ(r.text(), "         0           0          ");
    EXPECT_TRUE(m.shown().empty());
}

TEST(SzochoAllowances, RankingByAmountThenPriority) {
    Messages m;
    // Under 25 (P2, 11 000) and a job seeker in the third year (TA at the reduced rate, 11 000).
    AllowanceInputs in = inputs();
    in.szido = Date(1995, 3, 1);
    in.allker = true;
    in.tartol = Date(2015, 3, 10);
    Lap12Result r = lap12(in, m);
    EXPECT_EQ(r.best.code, "P2");
    EXPECT_EQ(r.best.type, 49);
    EXPECT_EQ(r.best.amount, Decimal(11000));
    EXPECT_EQ(r.text(), "     11000P2        4925 év alatti");
    // In the second year TA is at the full rate and wins.
    in.tartol = Date(2016, 3, 10);
    r = lap12(in, m);
    EXPECT_EQ(r.best.code, "TA");
    EXPECT_EQ(r.best.amount, Decimal(22000));
    // Four years on, the job seeker's allowance is 0 and does not compete, whatever the entry.
    in.szido = Date(1970, 1, 1);
    in.tartol = Date(2013, 3, 10);
    r = lap12(in, m);
    EXPECT_EQ(r.best.amount, Decimal());
    EXPECT_EQ(r.best.type, 0);

    // Child care in the third year (type 47, 11 000) beats TA of the same amount.
    in = inputs();
    in.allker = true;
    in.tartol = Date(2015, 3, 10);
    in.child_care.gyestol = Date(2012, 1, 1);
    in.child_care.gyesig = Date(2014, 12, 31);
    r = lap12(in, m);
    EXPECT_EQ(r.record_type, 47); // written before the candidates
    EXPECT_EQ(r.best.code, "GY");
    EXPECT_EQ(r.best.type, 47);
    EXPECT_EQ(r.best.amount, Decimal(11000));

    // A researcher who is also a doctoral student competes only as the latter.
    in = inputs(Decimal(600000));
    in.kutat = true;
    in.doktori = true;
    r = lap12(in, m);
    EXPECT_EQ(r.best.code, "DK");
    EXPECT_EQ(r.best.amount, Decimal(22000));
    EXPECT_EQ(r.alap12, Decimal(200000));
    in.doktori = false;
    r = lap12(in, m);
    EXPECT_EQ(r.best.code, "KU");
    EXPECT_EQ(r.best.amount, Decimal(110000));

    // A negative base: the largest amount in absolute value wins.
    in = inputs(Decimal(-300000));
    in.kftol = Date(2016, 1, 1);
    in.megvalt = true;
    r = lap12(in, m);
    EXPECT_EQ(r.best.code, "MV");
    EXPECT_EQ(r.best.amount, Decimal(-66000));
}

TEST(SzochoAllowances, OccupationCheck) {
    AllowanceInputs in = inputs();
    in.alkmin = "16";
    in.feorsz = "9111";
    in.occupations = {{Date(2010, 1, 1), "2111"}, {Date(2017, 5, 11), "9111"}};
    Messages m;
    Lap12Result r = lap12(in, m);
    ASSERT_EQ(m.shown().size(), 1U);
    EXPECT_EQ(m.shown()[0].title, "FEOR PROBLÉMA");
    EXPECT_EQ(m.shown()[0].text, "2010.01.01-2017.05.10 2111\n2017.05.11-2017.12.31 9111\n"
                                 "A tözsadatban is módosítsa!");
    bool found = false;
    for (const auto& c : r.ranked)
        if (c.code == "F9") {
            found = true;
            EXPECT_EQ(c.amount, Decimal());
            EXPECT_EQ(c.type, 45);
        }
    EXPECT_TRUE(found);
    // The earlier occupation ended before the month: the allowance counts.
    in.occupations = {{Date(2010, 1, 1), "2111"}, {Date(2017, 4, 1), "9111"}};
    Messages quiet;
    r = lap12(in, quiet);
    EXPECT_TRUE(quiet.shown().empty());
    EXPECT_EQ(r.best.code, "F9");
    EXPECT_EQ(r.best.amount, Decimal(11000));
    // Agricultural code from mid-2015; no check for other insurance codes.
    in.alkmin = "15";
    in.feorsz = "6111";
    EXPECT_FALSE(feor9(in, quiet));
    r = lap12(in, quiet);
    EXPECT_EQ(r.ranked.back().amount, Decimal());
    EXPECT_TRUE(quiet.shown().empty());
}

TEST(SzochoAllowances, StepDisplay) {
    AllowanceInputs in = inputs();
    in.lepes5 = true;
    in.megvalt = true;
    in.szido = Date(1995, 3, 1);
    in.hetiido = Decimal(36);
    Messages m;
    lap12(in, m);
    ASSERT_EQ(m.shown().size(), 1U);
    EXPECT_EQ(m.shown()[0].title, "2013-tól ");
    EXPECT_EQ(m.shown()[0].text, "Munkakörre előírt heti munkaidő=40\n"
                                 "Dolgozónál rögzített heti munkaidő=36*\n"
                                 "25 év alatti      9900*\n"
                                 "megvált.mk.vállalkozó     44000*\n");
    // No marked kind: nothing is shown; nor for a firm taxed under KIVA.
    in.szido = Date(1970, 1, 1);
    Messages none;
    lap12(in, none);
    in.szido = Date(1995, 3, 1);
    in.kiva = true;
    lap12(in, none);
    EXPECT_TRUE(none.shown().empty());
}

} // namespace
} // namespace dax::engine
