// The pension-insurance record sheet: the sheet code of each payroll month, the periods formed
// from days over all records of one TAJ number, the absences, the amounts with the months the
// range cuts, and the printed table with its text lines.
#include "cards/pension_record_sheet.h"

#include <gtest/gtest.h>

#include "certificates/certificates_fixture.h"
#include "engine/szocho_by_kind.h"

namespace dax::cards {
namespace {

namespace store = platform::store;
using certificates::testing::Fields;

// Stores persons, pay and absences, then asks pension_sheet for the sheet of a range and compares
// reduced copies of its rows. The emplace calls in the helpers set defaults: they leave a key that
// the caller already gave, even if its value is zero.
class PensionSheetTest : public certificates::testing::CertificateData {
public:
    // A person of a TAJ number of their own unless `more` gives one.
    std::string person(Fields more = {}) {
        more.emplace("taj", "1234567" + text::two_digits(++people_));
        more.emplace("belep", Date(2015, 2, 1));
        return employee("Kiss", "Péter", more);
    }
    // Months `from` to `to` paid under `alkmin` with a 10 % pension contribution.
    void months(const std::string& azon, int from, int to, Fields more = {}) {
        more.emplace("alkmin", std::string("20"));
        more.emplace("ny8ft", Decimal(30000));
        more.emplace("tbalap", Decimal(300000));
        for (int m = from; m <= to; ++m)
            pay(azon, m, more);
    }
    PensionSheet sheet(const std::string& azon, Date tol = Date(2017, 1, 1),
                       Date ig = Date(2017, 12, 31)) {
        return pension_sheet(*db_, certificates::testing::k_firm, azon, tol, ig);
    }
    struct Period {
        std::string alkmin;
        Date tol, ig;
        bool operator==(const Period&) const = default;
    };
    // The code has three characters: the two of alkmin and a letter or digit for the month, blank
    // when there is none, as in "20 ".
    static std::vector<Period> periods(const PensionSheet& s) {
        std::vector<Period> out;
        for (const SheetPeriod& p : s.periods)
            out.push_back({p.alkmin, p.tol, p.ig});
        return out;
    }
    int people_ = 0;
    static std::vector<Period> absences(const PensionSheet& s) {
        std::vector<Period> out;
        // Both codes are joined for the comparison, "20 " and "41" giving "20 /41".
        for (const SheetAbsence& a : s.absences)
            out.push_back({a.alkmin + "/" + a.tbkod, a.tol, a.ig});
        return out;
    }
};

TEST_F(PensionSheetTest, SheetCodesAndPeriodsOverTheRecordsOfOneTaj) {
    // Employed twice under two person ids: one sheet, the months joining into one period.
    const Fields taj = {{"taj", std::string("111111110")}};
    Fields first_record = taj, second_record = taj;
    // The first record ends on 31 March and the second begins on 1 April, so no day is missing
    // between them and 1 January to 30 June stays one period.
    first_record["kilepdat"] = Date(2017, 3, 31);
    second_record["belep"] = Date(2017, 4, 1);
    const std::string first = person(first_record);
    months(first, 1, 3);
    const std::string again = person(second_record);
    months(again, 4, 6);
    const PensionSheet s = sheet(first);
    EXPECT_EQ(periods(s), (std::vector<Period>{{"20 ", Date(2017, 1, 1), Date(2017, 6, 30)}}));
    // Entry and leaving date are those of the record the sheet was asked for, not of the second
    // one.
    EXPECT_EQ(s.belep, Date(2015, 2, 1));
    EXPECT_EQ(s.kilepdat, Date(2017, 3, 31));
}

TEST_F(PensionSheetTest, TheLetterOfEachMonthSplitsThePeriods) {
    struct Month {
        int m;
        Fields ber;
        bool child_care = false;
    };
    struct Case {
        const char* what;
        std::vector<Month> months;
        std::vector<Period> periods;
    };
    const Fields plain = {};
    // The third character comes from the month: D for child care, N for fogjel1 N, V for alkmin
    // 21, K for a five-character beskat. The digits 8 and 2 appear where the year has both ny8ft
    // and ny2ft; with ny8ft alone the place stays blank. The order counts in the comparison, and
    // the D period is expected last although February precedes March.
    const Case cases[] = {
        {"40 is read as 53",
         {{1, {{"alkmin", std::string("40")}}}, {2, {{"alkmin", std::string("53")}}}},
         {{"53 ", Date(2017, 1, 1), Date(2017, 2, 28)}}},
        {"a child-care month between two ordinary ones",
         {{1, plain}, {2, plain, true}, {3, plain}},
         {{"20 ", Date(2017, 1, 1), Date(2017, 1, 31)},
          {"20 ", Date(2017, 3, 1), Date(2017, 3, 31)},
          {"20D", Date(2017, 2, 1), Date(2017, 2, 28)}}},
        {"both contribution rates in the year",
         {{1, plain}, {2, {{"ny8ft", Decimal()}, {"ny2ft", Decimal(6000)}}}},
         {{"208", Date(2017, 1, 1), Date(2017, 1, 31)},
          {"202", Date(2017, 2, 1), Date(2017, 2, 28)}}},
        {"pensioner, company member, five-character occupation",
         {{1, {{"fogjel1", std::string("N")}}},
          {2, {{"alkmin", std::string("21")}}},
          {3, {{"beskat", std::string("12345")}}}},
         {{"20N", Date(2017, 1, 1), Date(2017, 1, 31)},
          {"21V", Date(2017, 2, 1), Date(2017, 2, 28)},
          {"20K", Date(2017, 3, 1), Date(2017, 3, 31)}}},
    };
    for (const Case& c : cases) {
        // A new person, and so a new TAJ number, for each case; otherwise the months of earlier
        // cases would join the sheet.
        const std::string azon = person();
        for (const Month& m : c.months) {
            Fields f = m.ber;
            // Added after the case's own fields, so the zero ny8ft of the two-rate case survives
            // and February counts as a ny2ft month.
            f.emplace("alkmin", std::string("20"));
            f.emplace("ny8ft", Decimal(30000));
            pay(azon, m.m, f);
            if (m.child_care) tax(azon, m.m, {{"gyes", Decimal(28500)}});
        }
        EXPECT_EQ(periods(sheet(azon)), c.periods) << c.what;
    }
}

TEST_F(PensionSheetTest, NoContributionAndNoAbsenceIsTheSilentMode) {
    const std::string azon = person();
    // The explicit zero keeps the default of 30000 out, so the months are paid but carry no
    // pension contribution.
    months(azon, 1, 3, {{"ny8ft", Decimal()}});
    EXPECT_EQ(sheet(azon).mode, SheetMode::Nothing);
    // One absence, even without dates, is enough to turn the sheet from Nothing to Plain.
    add("tavol", {{"azon", month(azon, 2)}, {"kod", std::string("07")}});
    EXPECT_EQ(sheet(azon).mode, SheetMode::Plain);
}

TEST_F(PensionSheetTest, AbsencesUnderTheCodeOfTheirStartMonth) {
    const std::string azon = person();
    months(azon, 1, 12);
    const auto absence = [&](const std::string& key, const char* kod, Date tol, Date ig) {
        add("tavol", {{"azon", key}, {"kod", std::string(kod)}, {"tol", tol}, {"ig", ig}});
    };
    // From December of the previous year: its start month has no payroll record.
    absence(azon + "201612", "07", Date(2016, 12, 28), Date(2017, 1, 6));
    // Over the range start: its period runs from its own start.
    absence(month(azon, 1), "07", Date(2017, 1, 2), Date(2017, 1, 10));
    // Two insurance codes on consecutive days: two periods.
    absence(month(azon, 5), "07", Date(2017, 5, 2), Date(2017, 5, 5));
    absence(month(azon, 5), "08", Date(2017, 5, 6), Date(2017, 5, 8));
    // Not counted against insurance time.
    absence(month(azon, 6), "03", Date(2017, 6, 6), Date(2017, 6, 8));
    // The range starts inside the January absence, which still appears whole from 2 January, while
    // the contribution period is cut to 5 January. An absence of kod 07 is listed as 41 and one of
    // 08 as 42; the December absence and kod 03 are left out.
    const PensionSheet s = sheet(azon, Date(2017, 1, 5), Date(2017, 12, 31));
    EXPECT_EQ(absences(s), (std::vector<Period>{{"20 /41", Date(2017, 1, 2), Date(2017, 1, 10)},
                                                {"20 /41", Date(2017, 5, 2), Date(2017, 5, 5)},
                                                {"20 /42", Date(2017, 5, 6), Date(2017, 5, 8)}}));
    EXPECT_EQ(periods(s), (std::vector<Period>{{"20 ", Date(2017, 1, 5), Date(2017, 12, 31)}}));
}

TEST_F(PensionSheetTest, TheMonthsThatTheRangeCutsCountWithTheirShare) {
    // A month cut by the range counts by calendar days: up to 20 June 300000 * 20 / 30 = 200000,
    // from 10 March 300000 * 22 / 31 = 212903, and 10 to 20 March 300000 * 11 / 31 = 106452,
    // rounded. Where the edge of the range is the person's own entry or leaving date, the month
    // counts in full.
    struct Case {
        const char* what;
        Date tol, ig, belep, kilepdat;
        long tbalap;
    } cases[] = {
        {"range to 06.20", Date(2017, 1, 1), Date(2017, 6, 20), Date(2015, 2, 1), Date(),
         5 * 300000 + 200000},
        {"leaver of 06.20", Date(2017, 1, 1), Date(2017, 6, 20), Date(2015, 2, 1),
         Date(2017, 6, 20), 6 * 300000},
        {"range from 03.10", Date(2017, 3, 10), Date(2017, 12, 31), Date(2015, 2, 1), Date(),
         9 * 300000 + 212903},
        {"entry on 03.10", Date(2017, 3, 10), Date(2017, 12, 31), Date(2017, 3, 10), Date(),
         10 * 300000},
        {"range inside one month", Date(2017, 3, 10), Date(2017, 3, 20), Date(2015, 2, 1), Date(),
         106452},
    };
    for (const Case& c : cases) {
        const std::string azon = person({{"belep", c.belep}, {"kilepdat", c.kilepdat}});
        // Pay is stored for employed months alone: from March for the entry case, up to June for
        // the leaver, otherwise January to December.
        months(azon, c.belep.year() == 2017 ? c.belep.month() : 1,
               c.kilepdat.empty() ? 12 : c.kilepdat.month());
        const PensionSheet s = sheet(azon, c.tol, c.ig);
        ASSERT_EQ(s.periods.size(), 1u) << c.what;
        EXPECT_EQ(s.periods[0].amounts.tbalap, Decimal(c.tbalap)) << c.what;
        // the contribution follows the same share; its printed copy follows it
        EXPECT_EQ(s.periods[0].ny8ft1, s.periods[0].amounts.ny8ft) << c.what;
    }
}

TEST_F(PensionSheetTest, ATickedPayCodeMovesItsAmountIntoTheBonusPart) {
    add("berkod", {{"kod", std::string("101")}, {"megn", std::string("Jutalom")}, {"jevvr", true}});
    add("berkod", {{"kod", std::string("102")}, {"megn", std::string("Prémium")}});
    const std::string azon = person();
    months(azon, 1, 1,
           {{"bkod0", Decimal(101)},
            {"berft0", Decimal(50000)},
            {"bkod1", Decimal(102)},
            {"berft1", Decimal(20000)}});
    const SheetPeriod p = sheet(azon).periods.at(0);
    // Of the 300000 base, the 50000 under the ticked 101 moves to jevvr and 250000 is left; the
    // 20000 under the unticked 102 stays in the base.
    EXPECT_EQ(p.amounts.tbalap, Decimal(250000));
    EXPECT_EQ(p.amounts.jevvr, Decimal(50000));
}

TEST_F(PensionSheetTest, SchemesOfThePeriod) {
    const std::string ekho = person();
    months(ekho, 1, 2, {{"ekhoalap", Decimal(200000)}});
    for (int m = 1; m <= 2; ++m)
        add("tkieg", {{"azon", month(ekho, m)}, {"ekhotip", Decimal(2)}});
    // The two periods are not one per month: the first has no scheme code and holds the base of
    // both months, 2 * 300000, and the second repeats its dates and days for scheme 02 with a zero
    // base.
    const PensionSheet e = sheet(ekho);
    ASSERT_EQ(e.periods.size(), 2u);
    EXPECT_EQ(e.periods[0].kod, "");
    EXPECT_EQ(e.periods[0].amounts.tbalap, Decimal(600000));
    EXPECT_EQ(e.periods[1].kod, "02");
    EXPECT_EQ(e.periods[1].tol, e.periods[0].tol);
    EXPECT_EQ(e.periods[1].nap, e.periods[0].nap);
    EXPECT_TRUE(e.periods[1].amounts.tbalap.is_zero());
    EXPECT_EQ(scheme_text(e.periods[1].kod), "EKHO-s ként adózó");

    const Fields start = {{"start15a", Decimal(100000)},
                          {"start25a", Decimal(50000)},
                          {"ny33alap", Decimal(150000)},
                          {"t_ny33al", Decimal(150000)}};
    const std::string card = person();
    Fields f = start;
    f["startjel"] = std::string("01");
    months(card, 1, 1, f);
    const std::string plus = person();
    f["startjel"] = std::string("11");
    months(plus, 1, 1, f);
    // Worked out by the engine from the stored pay record, so the month must be paid first and no
    // rate is fixed here.
    const Decimal fado = engine::kedv12("FADO", engine::SzochoRecord::read(*db_, month(card, 1)));
    const SheetPeriod c = sheet(card).periods.at(0), p = sheet(plus).periods.at(0);
    EXPECT_EQ(c.kod, "01");
    // Under startjel 01 the ny33alap and t_ny33al bases are added to 300000; under 11, which gives
    // scheme 05, the same pay yields 150000.
    EXPECT_EQ(c.amounts.etbal, Decimal(150000 + 150000));
    EXPECT_EQ(c.amounts.etbft, fado + Decimal(10000 + 10000));
    EXPECT_EQ(p.kod, "05");
    EXPECT_EQ(scheme_text(p.kod), "START+");
    EXPECT_EQ(p.amounts.etbal, Decimal(150000));
}

TEST_F(PensionSheetTest, HoursOccupationAndPensionOfThePeriods) {
    const std::string full = person({{"fogjel1", std::string("T")}});
    months(full, 1, 2);
    add("tkieg", {{"azon", month(full, 1)}, {"hetiido", Decimal(30)}});
    // 30 hours in January and 36 in February end as one row of 36, not a row per month.
    add("tkieg", {{"azon", month(full, 2)}, {"hetiido", Decimal(36)}});
    add("tfeor", {{"azon", full},
                  {"datum", Date(2015, 2, 1)},
                  {"feorsz", std::string("4111")},
                  {"beoszt", std::string("Irodai")}});
    // In force from July 2016, before the range begins, so it replaces the 2015 entry on the
    // sheet.
    add("tfeor", {{"azon", full},
                  {"datum", Date(2016, 7, 1)},
                  {"feorsz", std::string("4112")},
                  {"beoszt", std::string("Titkár")}});
    const PensionSheet s = sheet(full);
    ASSERT_EQ(s.hours.size(), 1u);
    EXPECT_EQ(s.hours[0].tipus, "T");
    EXPECT_EQ(s.hours[0].hetiido, 36);
    ASSERT_EQ(s.occupations.size(), 1u);
    EXPECT_EQ(s.occupations[0].feor, "4112");

    const std::string part = person({{"fogjel1", std::string("R")}});
    // January under code 30 and February under the default 20 fall into separate periods, and the
    // hours row comes from February alone.
    months(part, 1, 1, {{"alkmin", std::string("30")}});
    months(part, 2, 2);
    add("tkieg", {{"azon", month(part, 2)}, {"hetiido", Decimal(30)}});
    const PensionSheet r = sheet(part);
    ASSERT_EQ(r.hours.size(), 1u); // not for the code 30
    EXPECT_EQ(r.hours[0].tipus, "R");
    EXPECT_EQ(r.hours[0].hetiido, 30);
    EXPECT_EQ(r.periods.at(0).nap, 0); // days of a code 30 period are not counted

    const std::string retired = person();
    months(retired, 1, 1, {{"fogjel1", std::string("N")}});
    // This date becomes the end of the pension row and is not cut to the range, which ends in
    // 2017.
    add("tstb", {{"azon", retired}, {"snyugv", Date(2030, 1, 1)}});
    const PensionSheet n = sheet(retired);
    ASSERT_EQ(n.pensions.size(), 1u);
    EXPECT_EQ(n.pensions[0].tol, Date(2017, 1, 1)); // no pension start: the period's
    EXPECT_EQ(n.pensions[0].ig, Date(2030, 1, 1));
}

TEST_F(PensionSheetTest, ThePrintedTableCarriesTheRangeThePersonAndTheTextLines) {
    add("alkmin", {{"kod", std::string("20")}, {"megn", std::string("Munkaviszony")}});
    add("mp", {{"mpaz", std::string("0011")}, {"nev", std::string("Első Pénztár")}});
    const std::string azon = person({{"fogjel1", std::string("T")},
                                     {"neme", Decimal(1)},
                                     {"anev", std::string("Nagy")},
                                     {"anev1", std::string("Mária")}});
    // mpaz links the membership to the fund's name stored above; with no end date the printed line
    // leaves the end blank.
    add("mpd", {{"azon", azon}, {"mpaz", std::string("0011")}, {"tol", Date(2014, 1, 1)}});
    months(azon, 1, 12);
    add("tavol", {{"azon", month(azon, 4)},
                  {"kod", std::string("07")},
                  {"tol", Date(2017, 4, 3)},
                  {"ig", Date(2017, 4, 7)}});
    const Date tol(2017, 3, 10), ig(2017, 12, 31);
    const PensionSheet s = sheet(azon, tol, ig);
    ASSERT_EQ(write_pension_sheet(*db_, "WGEP1LST", certificates::testing::k_firm, tol, ig, s), 1);
    store::Cursor c = db_->cursor("WGEP1LST");
    c.set_order("rmez");
    c.go_top();
    EXPECT_EQ(c.str("targyi"), "2017.03.10-2017.12.31");
    // Plain fields are trimmed of padding, while the m lines are compared whole, with their column
    // blanks and closing line break.
    EXPECT_EQ(text::trim(c.str("alkmeg")), "Munkaviszony");
    EXPECT_EQ(text::trim(c.str("dnev")), "Kiss Péter");
    EXPECT_EQ(text::trim(c.str("sznev")), "Kiss Péter"); // a man without a birth name
    EXPECT_EQ(text::trim(c.str("anev")), "Nagy Mária");
    EXPECT_EQ(c.str("neme"), "F");
    EXPECT_EQ(c.str("allamp"), "HUN");
    // 3 to 7 April counts both ends, 5 days, and kod 07 is printed under its insurance code 41.
    EXPECT_EQ(c.str("m10"), "2017.04.03 - 2017.04.07    5  41 Fiz. nélküli szab.\r\n");
    // This test stores no weekly hours, and the line shows 40 for the T record; its start is cut
    // to the range.
    EXPECT_EQ(c.str("m11"), "2017.03.10 - 2017.12.31   40\r\n");
    EXPECT_EQ(c.str("m08"), "2014.01.01 -             0011 Első Pénztár\r\n");
    EXPECT_EQ(text::trim(c.str("cegcim")), "1111 Budapest Fő utca 1.");
}

} // namespace
} // namespace dax::cards
