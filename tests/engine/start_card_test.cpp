/*
 * Checks how a month's contribution base is divided between the two reduced START rates and the
 * full rate, first through startft1 alone, then through lap11, which also prices the parts and
 * reports its steps. The split works in thirtieths of the capped base: whatever exceeds the cap,
 * or falls after the card or the age limit has run out, moves to the full part. A table of cards
 * drives the first test, and its closing checks pick rows by index, so the order of the table
 * matters. The second test follows one card through the amounts, the message and the in-force
 * flag.
 */
#include "engine/start_card.h"

#include <gtest/gtest.h>

namespace dax::engine {
namespace {

const Decimal k22(127500);

TEST(StartCard, SplitOfTheMonth) {
    // In each row p10, p20 and full add up to base. `parts` is false when neither reduced rate
    // applies, and the base then stays whole in full.
    struct Case {
        const char* what;
        StartCard card;
        Decimal base;
        Date today;
        bool parts;
        Decimal p10, p20, full;
    };
    // Both dates are month ends. The 31st counts as day 30 and 28 February closes a complete
    // month, so neither length leaves a stray thirtieth.
    const Date may(2017, 5, 31), feb(2017, 2, 28);
    // `born` puts the age limit at 1 January 2020, clear of the rows that test something else.
    // `q_before` puts the change of rate at 20 May 2016, so its rows are past the 10 % phase.
    const Date born(1995, 1, 1), q_before(2015, 5, 20);
    const Decimal cap(191250), d(6375); // 1.5 x the minimum wage, its thirtieth
    // A boundary day belongs to the period it closes: a change on the 10th leaves ten thirtieths
    // at 10 %. Where the age limit (20th) and the expiry (25th) share a month, the earlier one
    // ends the allowance. With code 08 or 09 the 10 % phase lasts nine months: from 10 August 2016
    // to 10 May 2017, hence 255 000 / 30 x 10 = 85 000. Rows 9, 14 and 15 are used again below, so
    // add new rows at the end.
    const Case cases[] = {
        {"expiry on the 15th",
         {q_before, Date(2017, 5, 15), "", born},
         cap,
         may,
         true,
         {},
         d * Decimal(15),
         d * Decimal(15)},
        {"expiry on the 30th",
         {q_before, Date(2017, 5, 30), "", born},
         cap,
         may,
         true,
         {},
         cap,
         {}},
        {"expiry on the 1st",
         {q_before, Date(2017, 5, 1), "", born},
         cap,
         may,
         true,
         {},
         d,
         cap - d},
        {"expiry on the last day",
         {q_before, Date(2017, 5, 31), "", born},
         cap,
         may,
         true,
         {},
         cap,
         {}},
        {"above the cap",
         {q_before, Date(2017, 5, 30), "", born},
         Decimal(250000),
         may,
         true,
         {},
         cap,
         Decimal(58750)},
        {"first year",
         {Date(2017, 1, 10), Date(2018, 12, 31), "", born},
         Decimal(100000),
         may,
         true,
         Decimal(100000),
         {},
         {}},
        {"change point on the 10th",
         {Date(2016, 5, 10), Date(2018, 5, 9), "", born},
         cap,
         may,
         true,
         d * Decimal(10),
         d * Decimal(20),
         {}},
        {"age limit on the 20th after the change",
         {q_before, Date(2018, 1, 1), "", Date(1992, 5, 20)},
         cap,
         may,
         true,
         {},
         d * Decimal(20),
         d * Decimal(10)},
        {"age limit on the 1st",
         {q_before, Date(2018, 1, 1), "", Date(1992, 5, 1)},
         cap,
         may,
         true,
         {},
         d,
         cap - d},
        {"age limit before the month",
         {q_before, Date(2018, 1, 1), "", Date(1992, 4, 30)},
         cap,
         may,
         false,
         {},
         {},
         cap},
        {"age limit on 29 February: the 28th, the last day",
         {q_before, Date(2018, 1, 1), "", Date(1992, 2, 29)},
         cap,
         feb,
         true,
         {},
         cap,
         {}},
        {"expiry, age limit and change point in the month",
         {Date(2016, 5, 10), Date(2017, 5, 25), "", Date(1992, 5, 20)},
         cap,
         may,
         true,
         d * Decimal(10),
         d * Decimal(10),
         d * Decimal(10)},
        {"higher education from 31 May",
         {Date(2016, 5, 31), Date(2018, 5, 31), "08", born},
         Decimal(200000),
         feb,
         true,
         Decimal(200000),
         {},
         {}},
        {"higher education, nine months on",
         {Date(2016, 8, 10), Date(2018, 8, 10), "09", born},
         Decimal(255000),
         may,
         true,
         Decimal(85000),
         Decimal(170000),
         {}},
        {"higher education a year ago",
         {Date(2016, 1, 10), Date(2018, 1, 1), "08", born},
         Decimal(200000),
         may,
         false,
         {},
         {},
         Decimal(200000)},
        {"not started",
         {Date(2017, 6, 5), Date(2019, 1, 1), "", born},
         cap,
         may,
         false,
         {},
         {},
         cap},
    };
    for (const Case& c : cases) {
        const StartSplit s = startft1(c.card, c.base, c.today, k22);
        EXPECT_EQ(s.parts, c.parts) << c.what;
        EXPECT_EQ(s.p10, c.p10) << c.what;
        EXPECT_EQ(s.p20, c.p20) << c.what;
        EXPECT_EQ(s.full, c.full) << c.what;
    }
    // Row 14 is an allowance that has ended: title and display are still filled, and the text is
    // 20 blanks followed by the base in ten right-aligned characters. Row 15, a card not yet
    // started, leaves the title empty.
    const StartSplit gone = startft1(cases[14].card, Decimal(200000), may, k22);
    EXPECT_EQ(startft1_text(gone, Decimal(200000)), std::string(20, ' ') + "    200000");
    EXPECT_EQ(gone.title, "SZÁMITÁS");
    EXPECT_NE(gone.display.find("*****lejárt******\n"), std::string::npos);
    EXPECT_EQ(startft1(cases[15].card, cap, may, k22).title, "");
    // Row 9 reached the age limit on 30 April 2017, so the note gives the birth date as the
    // reason.
    const StartSplit old = startft1(cases[9].card, cap, may, k22);
    EXPECT_NE(old.display.find("*****születési idő miatt******"), std::string::npos);
}

TEST(StartCard, StepOfTheCalculation) {
    // Expiry on the 15th leaves half the month: 191 250 / 30 x 15 = 95 625 at the reduced rate and
    // as much at the full one.
    const StartCard card{Date(2015, 5, 20), Date(2017, 5, 15), "", Date(1995, 1, 1)};
    Messages m;
    const StartResult r = lap11(card, Decimal(191250), {2017, 5}, k22, "0.22"_d, true, m);
    EXPECT_TRUE(r.in_force);
    EXPECT_EQ(r.start15a, Decimal());
    EXPECT_EQ(r.start25a, Decimal(95625));
    EXPECT_EQ(r.full, Decimal(95625));
    EXPECT_EQ(r.amount, Decimal(6694)); // 95 625 x 0.07
    ASSERT_EQ(m.shown().size(), 1U);
    EXPECT_EQ(m.shown()[0].title, "START KEDVEZMÉNY SZÁMITÁS");
    // Compared as one string, so labels, order and the last line break are all fixed. The 27 %
    // line shows the rounding: 95 625 x 0.27 = 25 818.75 appears as 25 819.
    EXPECT_EQ(m.shown()[0].text, "Teljes járulék alap=191250\n"
                                 "Minimálbér 2015=  105000\n"
                                 "Start kezd=2015.05.20\n"
                                 "Start lejár=2017.05.15\n"
                                 "Felsőf. végzettségű= Nem\n"
                                 "Születési idő korlát=2020.01.01\n"
                                 "Jár.alap kedv.maximuma=191250\n"
                                 "Elosztható Ft=191250\n"
                                 "Napi járulék alap=6375\n"
                                 "A kedv.mérték vál.időp.=2016.05.20\n"
                                 "10% járulék alapja=0\n"
                                 "20% járulék alapja=95625\n"
                                 "27% járulék alapja=95625\n"
                                 "10% járulék összege=0\n"
                                 "20% járulék összege=19125\n"
                                 "27% járulék összege=25819\n");
    // Without the switch nothing is shown; a card ended before the month, or without an end
    // date, is not in force.
    Messages quiet;
    lap11(card, Decimal(191250), {2017, 5}, k22, "0.22"_d, false, quiet);
    EXPECT_TRUE(quiet.shown().empty());
    EXPECT_FALSE(lap11(card, Decimal(191250), {2017, 6}, k22, "0.22"_d, false, quiet).in_force);
    const StartCard open{Date(2015, 5, 20), {}, "", Date(1995, 1, 1)};
    EXPECT_FALSE(lap11(open, Decimal(191250), {2017, 5}, k22, "0.22"_d, false, quiet).in_force);
}

} // namespace
} // namespace dax::engine
