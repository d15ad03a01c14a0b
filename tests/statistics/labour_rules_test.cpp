/*
 * Checks the rules that sort a pay record into a labour statistics category and weigh it by the
 * days that count. The category tests run tables of hand-made rows through report_category and
 * notes_category, which sort the same kind of row by different rules. The DayShare tests chain two
 * calls: elozho1 condenses the previous month's absences into a value that letsz1 takes along with
 * the current month's, so both have to get the same code table and variant. The casual work test
 * splits one period over calendar months.
 */
#include "statistics/labour_rules.h"

#include <gtest/gtest.h>

namespace dax::statistics {
namespace {

const Decimal k22 = Decimal(127500);

// The last six characters of azon are the year and month, here March 2017; row_counts measures the
// leaving date against them. A test that needs another month has to replace azon.
LabourRow row_of(std::string alkmin, int hetiido, std::string feorsz, int neme = 1) {
    LabourRow r;
    r.azon = "000000000000001201703";
    r.alkmin = std::move(alkmin);
    r.hetiido = Decimal(hetiido);
    r.feorsz = std::move(feorsz);
    r.neme = neme;
    return r;
}

TEST(LabourCategories, ReportCategoriesFollowTheirOrder) {
    struct Case {
        const char* what;
        LabourRow row;
        const char* category;
    };
    LabourRow low_pay = row_of("46", 40, "7111");
    low_pay.bber = Decimal(50000);
    low_pay.ledora = Decimal(160);
    low_pay.lednap = Decimal(20);
    low_pay.oszjar = Decimal(50000);
    // Failing the wage test does not settle the category by itself: with oszjar at 50 000 the row
    // stays TF1, and with oszjar at 0 the same row becomes HHH.
    LabourRow low_pay_unpaid = low_pay;
    low_pay_unpaid.oszjar = Decimal(0);
    // Copied from the unpaid row on purpose: oszjar stays 0, so only the higher bber can bring the
    // row back to TF1.
    LabourRow well_paid = low_pay_unpaid;
    well_paid.bber = Decimal(130000); // above 127 500 / 173.75 x 160 = 117 410.6
    // When orakeret is set, the weekly hours no longer decide alone: 20 hours are part-time for
    // the relation 20 row below, yet with a frame of 80 they give TF1.
    LabourRow frame80 = row_of("41", 20, "8111");
    frame80.orakeret = Decimal(80);
    LabourRow frame40 = row_of("41", 10, "8111");
    frame40.orakeret = Decimal(40);
    LabourRow frame40_part = row_of("41", 20, "2111", 2);
    frame40_part.orakeret = Decimal(40);
    frame40_part.oszjar = Decimal(1);
    // The first digit of feorsz picks the group: 5, 7, 8 and 9 lead to the manual columns (F), 2,
    // 3 and 4 to the non-manual ones (S). Full-time codes end in neme, part-time ones do not. Zero
    // hours give M60 for relation 20 but HHH for relation 99, so the relation has to be weighed as
    // well as the hours.
    const Case cases[] = {
        {"full-time manual man", row_of("20", 40, "7111"), "TF1"},
        {"full-time manual woman", row_of("20", 40, "9111", 2), "TF2"},
        {"full-time non-manual man", row_of("20", 40, "4111"), "TS1"},
        {"full-time non-manual woman", row_of("20", 40, "2111", 2), "TS2"},
        {"part-time manual", row_of("20", 20, "5111"), "NTF"},
        {"part-time non-manual", row_of("15", 35, "3111", 2), "NTS"},
        {"no weekly hours", row_of("20", 0, "7111"), "M60"},
        {"15 hours", row_of("59", 15, "7111"), "M60"},
        {"minimum-wage test fails, paid", low_pay, "TF1"},
        {"minimum-wage test fails, unpaid", low_pay_unpaid, "HHH"},
        {"minimum-wage test passes", well_paid, "TF1"},
        {"relation 16", row_of("16", 40, "7111"), "EGY"},
        {"frame 80 hours", frame80, "TF1"},
        {"frame 40 hours, 10 weekly", frame40, "EAN"},
        {"frame 40 hours, 20 weekly, paid", frame40_part, "NTS"},
        {"other relation", row_of("99", 0, "7111"), "HHH"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(report_category(c.row, k22), c.category) << c.what;
}

TEST(LabourCategories, NotesCategoriesFollowTheirOrder) {
    struct Case {
        LabourRow row;
        const char* fogjel1;
        const char* category;
    };
    // The boundaries lie between neighbouring rows: for relation 20, 36 hours are still full-time,
    // 15 are part-time and 14 fall to TOV. Relation 46 is HHH at 40 hours but NTS at 20. With
    // fogjel1 "N" the full-time code ends in N whatever neme is, so TF1 becomes TFN.
    const Case cases[] = {
        {row_of("20", 40, "8111"), "N", "TFN"}, {row_of("20", 40, "8111"), "T", "TF1"},
        {row_of("20", 40, "2111"), "N", "TSN"}, {row_of("46", 40, "2111"), "T", "HHH"},
        {row_of("46", 20, "2111"), "T", "NTS"}, {row_of("47", 36, "7111"), "N", "HHH"},
        {row_of("20", 36, "7111"), "N", "TFN"}, {row_of("20", 15, "7111"), "N", "NFN"},
        {row_of("20", 15, "2111"), "N", "NSN"}, {row_of("20", 0, "7111"), "T", "TOV"},
        {row_of("20", 14, "7111"), "T", "TOV"}, {row_of("53", 40, "7111"), "T", "TUL"},
        {row_of("24", 40, "7111"), "T", "TUL"}, {row_of("31", 40, "7111"), "T", "TUL"},
        {row_of("15", 40, "7111"), "T", "EGY"}, {row_of("76", 40, "7111"), "T", "EGY"},
    };
    for (const Case& c : cases) {
        LabourRow r = c.row;
        r.fogjel1 = c.fogjel1;
        EXPECT_EQ(notes_category(r), c.category) << r.alkmin << " " << r.hetiido.str();
    }
}

TEST(LabourCategories, SecondCountsAndRowsThatCount) {
    LabourRow r = row_of("20", 40, "7111");
    EXPECT_FALSE(foreign_worker(r));
    r.allampe = "ROU";
    EXPECT_TRUE(foreign_worker(r));
    r.allampe = "HUN";
    EXPECT_FALSE(foreign_worker(r));

    EXPECT_FALSE(x_kozf(r));
    // A start date in kftol is enough to count the row, and so is relation 23 without such a date.
    r.kftol = Date(2016, 5, 1);
    EXPECT_TRUE(x_kozf(r));
    EXPECT_TRUE(x_kozf(row_of("23", 40, "7111")));
    EXPECT_EQ(public_employment_column("NTS"), "NTSK");
    EXPECT_EQ(public_employment_column("EAN"), "");

    const Date today(2017, 3, 31);
    r.szido = Date(1992, 3, 1); // 25
    EXPECT_TRUE(x_kormi(r, today));
    // At 37 the row does not count, although 25 and 55 do: the rule takes a young and an old group
    // and leaves out the ages between, so one limit cannot replace it.
    r.szido = Date(1980, 3, 1);
    EXPECT_FALSE(x_kormi(r, today));
    r.szido = Date(1962, 3, 1); // 55
    EXPECT_TRUE(x_kormi(r, today));

    r.kilepdat = Date(2017, 3, 10);
    EXPECT_TRUE(row_counts(r));
    // Only a leaving date before the month of azon drops the row: 28 February is out for March
    // 2017, while 10 March, inside the month, and a date in the next year both count.
    r.kilepdat = Date(2017, 2, 28);
    EXPECT_FALSE(row_counts(r));
    r.kilepdat = Date(2018, 1, 31);
    EXPECT_TRUE(row_counts(r));
}

class DayShare : public ::testing::Test {
protected:
    // Absence codes on the left, insurance codes on the right. The two sets overlap in spelling:
    // "01" as a key is an absence code, "01" as a value is the insurance code of SZ.
    InsuranceAbsenceCodes tbkod{
        {"TP", "11"}, {"GY", "22"}, {"SZ", "01"}, {"FN", "41"}, {"01", "99"}};
    LabourRow row = [] {
        LabourRow r;
        r.azon = "000000000000001201704"; // April: 30 days
        return r;
    }();
    Decimal share(const std::vector<LabourAbsence>& prev, const std::vector<LabourAbsence>& now,
                  LabourVariant v = LabourVariant::Report) {
        return letsz1(row, now, elozho1(prev, tbkod, v), tbkod, v);
    }
};

TEST_F(DayShare, SickLeaveCountsOnlyPastThirtyDays) {
    // The 20 days before April leave 11 days that still count, and 11 / 30 = 0.3667. In the joined
    // case 9 days of TP and 11 of GY make the same 20, so a change of code does not break the run
    // as long as no day is missing.
    const std::vector<LabourAbsence> april{{"TP", Date(2017, 4, 1), Date(2017, 4, 30)}};
    // A run of 20 days ending on 31 March: 11 days not deducted, 19 deducted.
    EXPECT_EQ(share({{"TP", Date(2017, 3, 12), Date(2017, 3, 31)}}, april), "0.3667"_d);
    // Two joined absences make the run.
    EXPECT_EQ(share({{"TP", Date(2017, 3, 12), Date(2017, 3, 20)},
                     {"GY", Date(2017, 3, 21), Date(2017, 3, 31)}},
                    april),
              "0.3667"_d);
    // A run over the whole month before: every day deducted.
    EXPECT_EQ(share({{"TP", Date(2017, 3, 1), Date(2017, 3, 31)}}, april), Decimal(0));
    // A run that does not reach the month's end: nothing deducted.
    EXPECT_EQ(share({{"TP", Date(2017, 3, 1), Date(2017, 3, 30)}}, april), Decimal(1));
    // Beginning on the 5th: nothing deducted whatever came before.
    EXPECT_EQ(share({{"TP", Date(2017, 3, 1), Date(2017, 3, 31)}},
                    {{"TP", Date(2017, 4, 5), Date(2017, 4, 30)}}),
              Decimal(1));
    // Without the month before (a January without the previous year): nothing deducted.
    EXPECT_EQ(share({}, april), Decimal(1));
}

TEST_F(DayShare, OtherLongAbsencesAndTheTwoForms) {
    // Childcare needs no earlier run: its 10 days are deducted from the first one, leaving 20 / 30
    // = 0.6667.
    const std::vector<LabourAbsence> childcare{{"GY", Date(2017, 4, 10), Date(2017, 4, 19)}};
    EXPECT_EQ(share({}, childcare), "0.6667"_d);
    // Insurance code 41 is deducted in the labour report only: 15 of 30 days leave 0.5 there,
    // while the notes keep the full 1.
    const std::vector<LabourAbsence> code41{{"FN", Date(2017, 4, 1), Date(2017, 4, 15)}};
    EXPECT_EQ(share({}, code41, LabourVariant::Report), "0.5"_d);
    EXPECT_EQ(share({}, code41, LabourVariant::Notes), Decimal(1));
    // Absence code "01" joins the run in the labour report only.
    const std::vector<LabourAbsence> prev{{"01", Date(2017, 3, 12), Date(2017, 3, 31)}};
    const std::vector<LabourAbsence> april{{"TP", Date(2017, 4, 1), Date(2017, 4, 30)}};
    EXPECT_EQ(share(prev, april, LabourVariant::Report), "0.3667"_d);
    EXPECT_EQ(share(prev, april, LabourVariant::Notes), Decimal(1));
    // An unknown code deducts nothing; the share never falls below 0.
    EXPECT_EQ(share({}, {{"XX", Date(2017, 4, 1), Date(2017, 4, 30)}}), Decimal(1));
    // The same 30 days listed twice would deduct 60 from a month of 30; the result stops at 0.
    EXPECT_EQ(share({}, {{"GY", Date(2017, 4, 1), Date(2017, 4, 30)},
                         {"GY", Date(2017, 4, 1), Date(2017, 4, 30)}}),
              Decimal(0));
}

TEST_F(DayShare, EntryAndLeaving) {
    // The entry day itself counts: 11 to 30 April is 20 days, 20 / 30 = 0.6667.
    row.belep = Date(2017, 4, 11);
    EXPECT_EQ(share({}, {}), "0.6667"_d);
    // Moved back before the month so that the leaving date alone shortens it. The leaving day
    // counts too: 10 / 30 = 0.3333.
    row.belep = Date(2010, 1, 1);
    row.kilepdat = Date(2017, 4, 10);
    EXPECT_EQ(share({}, {}), "0.3333"_d);
}

TEST(CasualShares, PeriodIsSharedOverTheMonthsItTouches) {
    // 28 March to 3 April is 7 days, so 21 hours make 3 a day: 4 days and 12 hours for March, 3
    // days and 9 hours for April. The expected 0.13 agrees with 4 / 31 = 0.129 to two decimals.
    const auto shares =
        casual_shares("01", Date(2017, 3, 28), Date(2017, 4, 3), Decimal(21), 2017, 1, 6);
    // An ASSERT, because the lines below index both elements.
    ASSERT_EQ(shares.size(), 2u);
    EXPECT_EQ(shares[0].month, 3);
    EXPECT_EQ(shares[0].hours, Decimal(12));
    EXPECT_EQ(shares[0].share, "0.13"_d);
    EXPECT_EQ(shares[1].month, 4);
    EXPECT_EQ(shares[1].hours, Decimal(9));
    EXPECT_EQ(shares[1].share, "0.1"_d);
    EXPECT_TRUE(
        casual_shares("06", Date(2017, 3, 28), Date(2017, 4, 3), Decimal(21), 2017, 1, 6).empty());
    // Outside the range: nothing.
    EXPECT_EQ(
        casual_shares("01", Date(2017, 3, 28), Date(2017, 4, 3), Decimal(21), 2017, 4, 6).size(),
        1u);
}

} // namespace
} // namespace dax::statistics
