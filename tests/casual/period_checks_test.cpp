// The checks of a work period on save: errors, overlaps, limits and pay ceilings, required
// fields, and the kind-06 days the time-slot dialog allows.
#include <gtest/gtest.h>

#include "casual/period_checks.h"

namespace dax::casual {
namespace {

// The three place fields are filled in advance, so that a test of required fields complains only
// about what it empties itself.
PeriodFacts period(Date tol, Date ig, std::string kod = "06") {
    PeriodFacts p;
    p.tol = tol;
    p.ig = ig;
    p.kod = std::move(kod);
    p.fh = p.gyhely = p.khely = "01";
    return p;
}

Date mar(int day) {
    return Date(2017, 3, day);
}

TEST(PeriodChecks, DatesAndOverlapsStopTheSave) {
    struct Case {
        const char* name;
        PeriodFacts p;
        std::vector<PeriodFacts> others;
        // errors come from the period's own dates and kind, overlaps from comparing it with the
        // others. They are separate texts, so every case checks that the other one stays empty.
        std::string errors, overlaps;
    };
    const PeriodFacts first_to_fifth = period(mar(1), mar(5));
    // Both end days belong to a period: 5-6 March collides with 1-5 March, 6-7 March does not. A
    // start inside the other gives the first overlap line, lying wholly inside gives both lines,
    // and reaching around it gives the second line alone.
    const Case cases[] = {
        {"across a month",
         period(mar(28), Date(2017, 4, 2)),
         {},
         "A dátumot éven,hónapon belül kell lezárni.",
         ""},
        {"the year before",
         period(Date(2016, 5, 1), Date(2016, 5, 2)),
         {},
         "Hibás év(tól)\nHibás év(ig)",
         ""},
        {"no dates, no kind",
         period(Date(), Date(), ""),
         {},
         "Tól dátum kitöltetlen.\nIg dátum kitöltetlen.\nMunka jellege kitöltés kötelező.",
         ""},
        {"end before start", period(mar(5), mar(3)), {}, "ig dátum <tól", ""},
        {"starts on the other's last day",
         period(mar(5), mar(6)),
         {first_to_fifth},
         "",
         "2017.03.05 Tól dátum átfedés!"},
        {"inside the other",
         period(mar(1), mar(3)),
         {first_to_fifth},
         "",
         "2017.03.01 Tól dátum átfedés!\n2017.03.01 Tól-ig dátum átfedés!"},
        {"around the other",
         period(mar(8), mar(15)),
         {period(mar(10), mar(12))},
         "",
         "2017.03.08 Tól-ig dátum átfedés!"},
        {"beside the other", period(mar(6), mar(7)), {first_to_fifth}, "", ""},
    };
    for (const auto& c : cases) {
        const PeriodCheck r = ellen1(c.p, c.others, 2017, "");
        EXPECT_EQ(r.errors, c.errors) << c.name;
        EXPECT_EQ(r.overlaps, c.overlaps) << c.name;
    }
}

// Each limit is tried on its last allowed value and beyond it. With 14 days taken, 20 March makes
// 15 and passes, while 20-21 March makes 16 and is asked about. These days do not touch the period
// ending on 16 March, so the five-day run stays out of the result.
TEST(PeriodChecks, LimitsAndCeilingsAreAskedAboutStrictlyAbove) {
    // 14 kind-06 days in March, and 119 days of the four kinds in the year.
    const std::vector<PeriodFacts> march14 = {period(mar(1), mar(5)), period(mar(6), mar(10)),
                                              period(mar(13), mar(16))};
    // 31 + 28 + 30 + 30 days. The kinds are mixed because they are counted together, so one more
    // day of 05 reaches 120 and two more reach 121.
    const std::vector<PeriodFacts> year119 = {period(Date(2017, 1, 1), Date(2017, 1, 31), "05"),
                                              period(Date(2017, 2, 1), Date(2017, 2, 28), "03"),
                                              period(Date(2017, 4, 1), Date(2017, 4, 30), "07"),
                                              period(Date(2017, 5, 1), Date(2017, 5, 30), "05")};
    // Works on its own copy of the period, so the facts passed in can be reused. A wage of 0 stays
    // below every ceiling and raises no question.
    auto wage = [](PeriodFacts p, int hourly, int daily) {
        p.oraber = Decimal(hourly);
        p.napiber = Decimal(daily);
        return p;
    };
    struct Case {
        const char* name;
        PeriodFacts p;
        std::vector<PeriodFacts> others;
        std::string feorsz, warnings;
    };
    // The question closes the warning text, on a line of its own after the limit that was passed.
    const std::string ask = std::string("\n") + k_own_risk;
    // For the wages, an occupation beginning with 9 is measured by the unskilled minimum, and an
    // empty one counts as skilled. 1500 is above 2 x 733 = 1466 and 14821 is 2 x 7410 + 1,
    // although the message prints the single figure. Kind 07 has a daily ceiling of its own,
    // 12000, and its hourly wage of 5000 raises no question.
    const Case cases[] = {
        {"15th kind-06 day and 16th", period(mar(20), mar(21)), march14, "",
         "06 Alkalmi munka havi max 15 nap lehet." + ask},
        {"the 15th day passes", period(mar(20), mar(20)), march14, "", ""},
        {"121 days of the four kinds", period(Date(2017, 6, 1), Date(2017, 6, 2), "05"), year119,
         "", "05,03,06 kódok együttesen évi max 120 lehet." + ask},
        {"120 days pass", period(Date(2017, 6, 1), Date(2017, 6, 1), "05"), year119, "", ""},
        {"six days of kind 06",
         period(mar(20), mar(25)),
         {},
         "",
         "06 Alkalmi munka egy alk.max 5 nap lehet." + ask},
        // The five days run on across the worker's adjacent periods of the kind.
        {"1-5 March and then 6-7 March",
         period(mar(6), mar(7)),
         {period(mar(1), mar(5))},
         "",
         "06 Alkalmi munka egy alk.max 5 nap lehet." + ask},
        {"a day joining 3-5 and 7-8 March",
         period(mar(6), mar(6)),
         {period(mar(7), mar(8)), period(mar(3), mar(5))},
         "",
         "06 Alkalmi munka egy alk.max 5 nap lehet." + ask},
        {"five days in two periods pass", period(mar(4), mar(5)), {period(mar(1), mar(3))}, "", ""},
        {"a day between breaks the run", period(mar(7), mar(8)), {period(mar(1), mar(5))}, "", ""},
        {"another kind before", period(mar(6), mar(7)), {period(mar(1), mar(5), "05")}, "", ""},
        {"unskilled hourly 1500",
         wage(period(mar(1), mar(1), "05"), 1500, 0),
         {},
         "9111",
         "Órabér=1500  > Minb/ó=733!" + ask},
        {"skilled hourly 1500", wage(period(mar(1), mar(1), "05"), 1500, 0), {}, "4111", ""},
        {"skilled daily 14821",
         wage(period(mar(1), mar(1), "05"), 0, 14821),
         {},
         "",
         "Napibér=14821  > Gar.bérm./nap=7410!" + ask},
        {"kind 07 daily 12001",
         wage(period(mar(1), mar(1), "07"), 0, 12001),
         {},
         "9111",
         "Napibér=12001  > 12000!" + ask},
        {"kind 07 daily 12000, hourly 5000",
         wage(period(mar(1), mar(1), "07"), 5000, 12000),
         {},
         "9111",
         ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ellen1(c.p, c.others, 2017, c.feorsz).warnings, c.warnings) << c.name;
}

// One period is changed step by step, so each expectation depends on the fields left by the steps
// before it and the order matters.
TEST(PeriodChecks, RequiredFields) {
    auto p = period(mar(1), mar(2));
    p.nincsber = true;
    p.lednap = Decimal(2);
    EXPECT_EQ(ellen2(p), "") << "no work done: no wage needed";
    p.lednap = Decimal(0);
    p.ledora = Decimal(4);
    // Worked hours need an hourly wage even while nincsber is set. With days alone the flag was
    // enough.
    EXPECT_EQ(ellen2(p), "Ledolgozott óra van, órabér nincs!");
    p.nincsber = false;
    p.oraber = Decimal(1000);
    p.khely = "";
    // The wage is there now, so only the emptied khely is left to report.
    EXPECT_EQ(ellen2(p), "Költségnem");
    p.fh = "";
    p.ledora = Decimal(0);
    // All missing items come in one text, a line each. Both lednap and ledora are 0 here, and
    // either of them would remove the last line.
    EXPECT_EQ(ellen2(p), "Fizetési hely\nKöltségnem\n"
                         "Ledolgozott nagy vagy ledolgozott óra kitöltése kötelező.");
}

TEST(PeriodChecks, DaysAllowedAndTheDialogGuard) {
    // The allowance starts from 90 days and stops at zero: 95 days used give 0 and not -5. In the
    // next call only the first row counts, 90 - 30 = 60, since the second has no ticket and the
    // third is of another kind.
    EXPECT_EQ(days_allowed({{"06", Decimal(95), Decimal(1000)}}), Decimal(0));
    EXPECT_EQ(days_allowed({{"06", Decimal(30), Decimal(1000)},
                            {"06", Decimal(20), Decimal(0)},
                            {"05", Decimal(20), Decimal(500)}}),
              Decimal(60))
        << "only ticketed kind-06 days count";
    // The dialog is refused for six days of kind 06, but not for six days of 05. A missing end
    // date gives the request to fill in the data instead of a day count.
    EXPECT_EQ(dialog_guard(period(mar(1), mar(6))), "06 Alkalmi munka egy alk.max 5 nap lehet.");
    EXPECT_EQ(dialog_guard(period(mar(1), mar(6), "05")), "");
    EXPECT_EQ(dialog_guard(period(mar(1), Date())), "A fenti adatokat töltse ki!");
}

} // namespace
} // namespace dax::casual
