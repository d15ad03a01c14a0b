/*
 * Checks the text of the absences that reduce the contribution ceiling and the rows of the yearly
 * contribution card. The first test calls tbmaxcs with plain values and needs no database. The
 * others store pay, tax items and personal records through the fixture, then call card(), which
 * builds the work table and reads it back in name order. Everything must be stored before card()
 * is called, since the rows are a picture of that moment.
 */
#include "cards/contribution_card.h"

#include <gtest/gtest.h>

#include "cards/yearly_cards_fixture.h"

namespace dax::cards {
namespace {

using Row = std::map<std::string, std::string>;

// An entry is the start day, the end day and the number of days counted, the last padded to two
// places. The end printed is the absence's own even when fewer days count: 25 March to 10 April
// gives "25-10= 7", for the 25th to the 31st.
TEST(ReducingAbsences, EntriesOfTheMonth) {
    const CeilingYear year{2017, 2017, Date(2017, 1, 1), Date(), Date()};
    struct Case {
        const char* what;
        std::vector<CeilingAbsence> absences;
        int month;
        CeilingYear y;
        std::string expected;
    };
    // An empty end date means an absence still open: it is counted to the end of the month, 20 to
    // 31 March being 12 days, and its end day is left blank.
    const Date none;
    CeilingYear leaver = year;
    // Days count up to and including the leaving date: from the 3rd to the 6th makes 4, though the
    // end printed is still 10. An absence that starts on the leaving date gives no entry.
    leaver.kilepdat = Date(2017, 3, 6);
    CeilingYear insured_later = year;
    insured_later.nydijd = Date(2017, 3, 10);
    // Two cases guard limits easily lost. December 2016 asked for as month 12 of 2017 must stay
    // empty, so the year is compared as well as the month. Four entries are cut at 24 characters,
    // which falls inside the third one, before its day count.
    const std::vector<Case> cases = {
        {"a period within the month",
         {{Date(2017, 3, 3), Date(2017, 3, 7), true}},
         3,
         year,
         "03-07= 5"},
        {"a code that does not reduce the ceiling",
         {{Date(2017, 3, 3), Date(2017, 3, 7), false}},
         3,
         year,
         ""},
        {"into the next month: only the month's days",
         {{Date(2017, 3, 25), Date(2017, 4, 10), true}},
         3,
         year,
         "25-10= 7"},
        {"listed only in the month it starts",
         {{Date(2017, 3, 25), Date(2017, 4, 10), true}},
         4,
         year,
         ""},
        {"open-ended", {{Date(2017, 3, 20), none, true}}, 3, year, "20-  =12"},
        {"ends at the leaving date",
         {{Date(2017, 3, 3), Date(2017, 3, 10), true}},
         3,
         leaver,
         "03-10= 4"},
        {"starts on the leaving date",
         {{Date(2017, 3, 6), Date(2017, 3, 10), true}},
         3,
         leaver,
         ""},
        {"starts before the insurance",
         {{Date(2017, 3, 3), Date(2017, 3, 7), true}},
         3,
         insured_later,
         ""},
        {"from last year", {{Date(2016, 12, 20), Date(2016, 12, 31), true}}, 12, year, ""},
        {"four entries cut to the column",
         {{Date(2017, 3, 1), Date(2017, 3, 2), true},
          {Date(2017, 3, 5), Date(2017, 3, 6), true},
          {Date(2017, 3, 9), Date(2017, 3, 10), true},
          {Date(2017, 3, 13), Date(2017, 3, 14), true}},
         3,
         year,
         "01-02= 2;05-06= 2;09-10="},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tbmaxcs(c.month, c.y, c.absences), c.expected) << c.what;
}

class ContributionCardTest : public testing::YearlyCardsData {
protected:
    std::vector<Row> card() {
        // The date given here is the one each row carries in `datum`.
        ContributionCardRun run{"ABC", 2017, Date(2017, 12, 15), payslips::firm_lines(*db_, "ABC")};
        build_contribution_cards(*db_, run, "WGEP1JK", everyone());
        return table("WGEP1JK", "dnev");
    }
};

// The "I" item with a base gets a row of its own before July's pay. The running base goes 200000,
// 250000, 350000. `ny28ft` adds `ny8ft` and `ny2ft`, so July has 10000 + 100 and the running sum
// is 20000 + 5000 + 10100 = 35100.
TEST_F(ContributionCardTest, ABroughtRecordComesBeforeItsMonthAndCountsInTheTotals) {
    const std::string a = employee("Kiss");
    pay(a, 6, {{"tbalap", Decimal(200000)}, {"ny8ft", Decimal(20000)}, {"tb3ft", Decimal(8000)}});
    pay(a, 7, {{"tbalap", Decimal(100000)}, {"ny8ft", Decimal(10000)}, {"ny2ft", Decimal(100)}});
    tax_items(a, 7, {{"nemfiz4", Decimal(10)}});
    tax_items(a, 7,
              {{"nemfiz4", Decimal(20)}, {"tbalap", Decimal(50000)}, {"ny8ft", Decimal(5000)}},
              "I");
    // after the brought base: not counted
    tax_items(a, 7, {{"nemfiz4", Decimal(400)}}, "N");
    const std::vector<Row> rows = card();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].at("ho"), "06");
    EXPECT_EQ(rows[0].at("tb3ft"), "8000");
    EXPECT_EQ(rows[1].at("ho"), "07");
    EXPECT_EQ(rows[1].at("tavol"), " * hozott adatok");
    EXPECT_EQ(rows[1].at("tbalap"), "50000");
    EXPECT_EQ(rows[1].at("tbalap2"), "250000");
    EXPECT_EQ(rows[1].at("ny28ft2"), "25000");
    // The brought row shows no `nemfiz4`; its 20 joins the 10 of the month's own item in the July
    // row, giving 30, without the 400 of the "N" item.
    EXPECT_EQ(rows[1].at("nemfiz4"), "0");
    EXPECT_EQ(rows[2].at("ho"), "07");
    EXPECT_EQ(rows[2].at("tbalap"), "100000");
    EXPECT_EQ(rows[2].at("tbalap2"), "350000");
    EXPECT_EQ(rows[2].at("ny28ft"), "10100");
    EXPECT_EQ(rows[2].at("ny28ft2"), "35100");
    EXPECT_EQ(rows[2].at("nemfiz4"), "30");
}

TEST_F(ContributionCardTest, PersonalColumnsOfEveryRow) {
    const std::string a = employee("Kiss", {{"kilepdat", Date(2017, 5, 15)}});
    pay(a, 5, {{"tbalap", Decimal(1000)}});
    add("tfeor", {{"azon", a}, {"datum", Date(2015, 1, 1)}, {"feorsz", std::string("1111")}});
    // Of the two entries the later one, in force from February 2017, must reach the card with its
    // post.
    add("tfeor", {{"azon", a},
                  {"datum", Date(2017, 2, 1)},
                  {"feorsz", std::string("2222")},
                  {"beoszt", std::string("Könyvelő")}});
    // The membership holds only the fund's code and start date; the name on the card is found in
    // `mp` by the same `mpaz`.
    add("mpd", {{"azon", a}, {"mpaz", std::string("0123")}, {"tol", Date(2016, 3, 1)}});
    add("mp", {{"mpaz", std::string("0123")}, {"nev", std::string("Első Pénztár")}});
    const std::string b = employee("Nagy");
    pay(b, 5, {{"tbalap", Decimal(1000)}});
    absence(b, "01", Date(2017, 5, 3), Date(2017, 5, 7));
    const std::vector<Row> rows = card();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].at("dnev"), "Kiss Anna");
    EXPECT_EQ(rows[0].at("vege"), "2017.05.15");
    EXPECT_EQ(rows[0].at("feorsz"), "2222");
    EXPECT_EQ(rows[0].at("beoszt"), "Könyvelő");
    EXPECT_EQ(rows[0].at("mptol"), "2016.03.01");
    EXPECT_EQ(rows[0].at("mpnev"), "Első Pénztár");
    EXPECT_EQ(rows[0].at("ev"), "2017");
    EXPECT_EQ(rows[0].at("datum"), "2017.12.15");
    // The second employee has no leaving date and no `tfeor` entry, so these columns stay blank
    // and take nothing over from the row before.
    EXPECT_EQ(rows[1].at("vege"), "");
    EXPECT_EQ(rows[1].at("feorsz"), "");
    EXPECT_EQ(rows[1].at("tavol"), "03-07= 5");
}

} // namespace
} // namespace dax::cards
