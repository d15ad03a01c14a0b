/*
 * Fills a firm's database with employees, monthly payroll rows, pay items and casual work periods,
 * runs the labour statistics over a span of months and checks the work tables it leaves. The
 * fixture's helpers write the input, so they have to be called before `run`. The run builds a
 * table by month, a summary of the span and an analytics table of persons; the lists by item or by
 * person are then drawn from the analytics. Expected money is in thousands, hours are whole, and
 * headcounts may be fractions.
 */
#include "statistics/labour_report.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/text.h"
#include "platform/store/dbf/dbf.h"
#include "support/firm_month.h"

namespace dax::statistics {
namespace {

namespace store = platform::store;

class LabourReportTest : public dax::testing::FirmMonthData {
protected:
    LabourReportTest() : FirmMonthData("201706") {
        set_constant("k22", Decimal(127500));
        add("tvok", {{"kod", std::string("TP")}, {"tbkod", std::string("11")}});
    }

    // The firm code and a 12-digit number, the form in which employees and casual workers are both
    // keyed.
    std::string key(const std::string& number) { return "ABC" + number; }

    // Writes the employee's row and its companion in `tstb` under the same key. Overrides are put
    // after the defaults, so a field such as `neme` can stand in the list twice and the later
    // value has to win.
    void employee(const std::string& number, const Fields& own = {}, const Fields& tstb = {}) {
        Fields f = {{"azon", key(number)},          {"dnev", std::string("Dolgozó")},
                    {"dnev1", std::string(number)}, {"nevind", std::string("DOLGOZO" + number)},
                    {"neme", Decimal(1)},           {"szido", Date(1980, 1, 1)},
                    {"belep", Date(2010, 1, 1)}};
        f.insert(f.end(), own.begin(), own.end());
        add("fotorzs", f);
        Fields t = {{"azon", key(number)}};
        t.insert(t.end(), tstb.begin(), tstb.end());
        add("tstb", t);
    }
    // A payroll row of a full-time manual worker unless `fields` say otherwise.
    void pay(const std::string& number, int month, const Fields& fields = {}, int hetiido = 40) {
        // The key of a month is the employee's key, the year and a two-digit month, as in
        // "ABC000000000001201704": 21 characters. Without the leading 0 the month would not match.
        const std::string azon =
            key(number) + "2017" + (month < 10 ? "0" : "") + std::to_string(month);
        Fields b = {{"azon", azon},
                    {"alkmin", std::string("20")},
                    {"feorsz", std::string("7111")},
                    {"berido", Decimal(200000)},
                    {"oszjar", Decimal(200000)},
                    {"ledora", Decimal(168)},
                    {"ny8ft", Decimal(20000)}};
        // An override replaces the default in its place, and a field without a default is
        // appended, so no name stands twice.
        for (const auto& f : fields) {
            bool replaced = false;
            for (auto& g : b)
                if (g.first == f.first) {
                    g.second = f.second;
                    replaced = true;
                }
            if (!replaced) b.push_back(f);
        }
        add("ber", b);
        // The weekly hours live in a separate table under the same monthly key, so a payroll row
        // gets its partner here.
        add("tkieg", {{"azon", azon}, {"hetiido", Decimal(hetiido)}});
    }
    // Sets up a pay item in two places: its flags in `matrix` and its name row in `berkod`.
    void item(int kod, const Fields& flags, const Fields& name = {}) {
        store::Cursor m = db_->cursor("matrix");
        // `matrix` is addressed by record number: item 7 is the seventh row, and blank rows are
        // added until it exists.
        while (m.reccount() < kod)
            m.append_blank();
        m.go(kod);
        for (const auto& [f, v] : flags)
            m.replace(f, v);
        // The code is right-aligned to three characters, 5 as "  5". The padding is right for
        // codes from 1 to 99.
        Fields k = {{"kod", std::string(kod < 10 ? "  " : " ") + std::to_string(kod)}};
        k.insert(k.end(), name.begin(), name.end());
        add("berkod", k);
    }

    // The notes variant writes month, analytics and item tables of its own names, so a test must
    // read the tables that belong to the variant it ran.
    LabourRunSettings settings(int from, int to, LabourVariant v = LabourVariant::Report) {
        LabourRunSettings s;
        s.variant = v;
        s.cazon = "ABC";
        s.from_month = from;
        s.to_month = to;
        s.today = Date(2017, 6, 15);
        s.data_dir = data_.path();
        s.month_table = v == LabourVariant::Report ? "WGEP1MST" : "WGEP1MKT";
        s.summary_table = "WGEP1MSS";
        s.analytics_table = v == LabourVariant::Report ? "WGEP1MSA" : "WGEP1MKA";
        s.item_table = v == LabourVariant::Report ? "WGEP1MSX" : "WGEP1MKX";
        return s;
    }
    LabourRunResult run(const LabourRunSettings& s) { return build_labour_statistics(*db_, s); }
    // A numeric field of the month table's row of `evho` ("" for the only row).
    Decimal month_value(const std::string& table, const std::string& evho,
                        const std::string& field) {
        // A missing row is recorded as a failure and gives -1; the test goes on, so the later
        // checks still report.
        store::Cursor c = db_->cursor(table);
        for (c.go_top(); !c.eof(); c.skip())
            if (evho.empty() || c.str("evho") == evho) return c.num(field);
        ADD_FAILURE() << "no row " << evho << " in " << table;
        return Decimal(-1);
    }
    // The whole database file as it is on disk; changes not yet written out would be missed.
    std::string file_bytes() {
        std::ifstream in(app_.database_file(), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// One worker, the same in three months. Pay of 200 000 shows as 200 and adds up to 600 in the
// summary, while the headcount TF1_01 is averaged and stays 1.
TEST_F(LabourReportTest, FullTimeManWorkingThreeMonths) {
    employee("000000000001");
    for (int m = 1; m <= 3; ++m)
        pay("000000000001", m);
    db_.reset(); // every change on disk before the run's checksum
    db_ = app_.open_env();
    // Read after the reopening, so that whatever opening itself may write is not blamed on the
    // run.
    const std::string before = file_bytes();
    run(settings(1, 3));
    for (const char* evho : {"201701", "201702", "201703"}) {
        EXPECT_EQ(month_value("WGEP1MST", evho, "TF1_01"), Decimal(1)) << evho;
        EXPECT_EQ(month_value("WGEP1MST", evho, "S18_01"), Decimal(1));
        EXPECT_EQ(month_value("WGEP1MST", evho, "S09_01"), Decimal(1));
        EXPECT_EQ(month_value("WGEP1MST", evho, "S11_01"), Decimal(1));
        EXPECT_EQ(month_value("WGEP1MST", evho, "TF1_02"), Decimal(200));
        EXPECT_EQ(month_value("WGEP1MST", evho, "TF1_05"), Decimal(168));
        EXPECT_EQ(month_value("WGEP1MST", evho, "S26_05"), Decimal(168));
    }
    store::Cursor m = db_->cursor("WGEP1MST");
    m.go_top();
    EXPECT_EQ(m.str("nyt1"), "1042");
    EXPECT_EQ(m.str("kovho1"), "20");
    EXPECT_EQ(month_value("WGEP1MSS", "", "TF1_01"), Decimal(1));
    EXPECT_EQ(month_value("WGEP1MSS", "", "TF1_02"), Decimal(600));
    // Unlike TF1_01 this is no plain average: 1 in each month, yet 2 for the span.
    EXPECT_EQ(month_value("WGEP1MSS", "", "S11_01"), Decimal(2));
    store::Cursor s = db_->cursor("WGEP1MSS");
    s.go_top();
    // Two digits each for the year, the first month and the last month.
    EXPECT_EQ(s.str("evho"), "170103");
    // The work tables are reached through the same database object but must not be stored in this
    // file.
    EXPECT_EQ(file_bytes(), before) << "the run wrote a stored table";
}

// The first worker is counted as foreign through `allampe`, the second as a public employee
// through `kftol`. Item 5 is flagged `berbol` and enters the earnings; item 6 is flagged `ktgbol`
// and is kept apart from them.
TEST_F(LabourReportTest, ForeignWorkersBonusesAndSecondCounts) {
    employee("000000000001", {}, {{"allampe", std::string("ROU")}});
    employee("000000000002", {{"neme", Decimal(2)}, {"szido", Date(1995, 1, 1)}},
             {{"kftol", Date(2016, 1, 1)}});
    item(5, {{"berbol", true}}, {{"jevvr", true}});
    item(6, {{"ktgbol", true}}, {{"havi13", true}});
    // A bonus without pension contribution counts in the earnings only.
    pay("000000000001", 4,
        {{"bkod0", Decimal(5)}, {"berft0", Decimal(50000)}, {"ny8ft", Decimal(0)}});
    pay("000000000002", 4,
        {{"bkod0", Decimal(5)},
         {"berft0", Decimal(50000)},
         {"bkod1", Decimal(6)},
         {"berft1", Decimal(10000)},
         {"feorsz", std::string("2111")}});
    run(settings(4, 4));
    // 200 of basic pay and 50 of bonus.
    EXPECT_EQ(month_value("WGEP1MST", "201704", "TF1_02"), Decimal(250));
    EXPECT_EQ(month_value("WGEP1MST", "201704", "TF1_04"), Decimal(0));
    EXPECT_EQ(month_value("WGEP1MST", "201704", "KUL_01"), Decimal(1));
    // The foreign worker reaches S11 twice.
    EXPECT_EQ(month_value("WGEP1MST", "201704", "S11_01"), Decimal(3));
    EXPECT_EQ(month_value("WGEP1MST", "201704", "S18_01"), Decimal(2));
    // The public employee, a woman of 22, with a bonus and a 13th-month pay.
    EXPECT_EQ(month_value("WGEP1MST", "201704", "TS2_01"), Decimal(1));
    // Again 200 + 50: the 10 of item 6 is not in it. It stands in TS2_03, and TS2_04 takes both
    // items, 50 + 10 = 60.
    EXPECT_EQ(month_value("WGEP1MST", "201704", "TS2_02"), Decimal(250));
    EXPECT_EQ(month_value("WGEP1MST", "201704", "TS2_03"), Decimal(10));
    EXPECT_EQ(month_value("WGEP1MST", "201704", "TS2_04"), Decimal(60));
    EXPECT_EQ(month_value("WGEP1MST", "201704", "TSK2_04"), Decimal(60));
    // Born on 1 January 1995, she is 22; the other worker, born in 1980, is not in this age group.
    EXPECT_EQ(month_value("WGEP1MST", "201704", "KOR1_01"), Decimal(1));
    // The summary of one month: its headcounts, evho "17" and the month twice.
    store::Cursor s = db_->cursor("WGEP1MSS");
    s.go_top();
    EXPECT_EQ(s.str("evho"), "170404");
    EXPECT_EQ(s.num("TS2_01"), Decimal(1));
}

// Three kinds of people who do not count as full months: one who leaves, one whose `alkmin` fits
// no category, and a casual worker whose periods are split between months.
TEST_F(LabourReportTest, CasualPeriodsAndLeaversAndAnalytics) {
    employee("000000000001", {{"kilepdat", Date(2017, 2, 10)}});
    pay("000000000001", 2);
    pay("000000000001", 3); // after the leaving month: passed over
    employee("000000000002");
    pay("000000000002", 3, {{"alkmin", std::string("10")}}); // no category: HHH
    add("alkt", {{"azon", std::string("ABC000000000090")},
                 {"nevind", std::string("ALKALMI")},
                 {"tnev", std::string("Alkalmi Ede")},
                 {"alkmin", std::string("35")}});
    // The first period has 7 days and 21 hours, 3 a day: 4 days or 12 hours fall in March and 3
    // days or 9 hours in April. The second adds 8 hours to March, 20 in all.
    for (auto [tol, ig] : {std::pair{Date(2017, 3, 28), Date(2017, 4, 3)},
                           std::pair{Date(2017, 3, 10), Date(2017, 3, 10)}})
        add("eber", {{"azon", std::string("ABC000000000090")},
                     {"tol", tol},
                     {"ig", ig},
                     {"kod", std::string("01")},
                     {"ledora", Decimal(tol == ig ? 8 : 21)}});
    add("eber", {{"azon", std::string("ABC000000000090")},
                 {"tol", Date(2017, 5, 2)},
                 {"ig", Date(2017, 5, 2)},
                 {"kod", std::string("06")},
                 {"ledora", Decimal(8)}});
    run(settings(2, 6));
    EXPECT_EQ(month_value("WGEP1MST", "201702", "TF1_01"), "0.357"_d); // left on the 10th: 10/28
    // The leaver's March payroll row counts for nothing, although it exists.
    EXPECT_EQ(month_value("WGEP1MST", "201703", "TF1_01"), Decimal(0));
    EXPECT_EQ(month_value("WGEP1MST", "201703", "HHH_01"), Decimal(1));
    // The casual periods' headcounts stay out of the sums.
    EXPECT_EQ(month_value("WGEP1MST", "201703", "EAN_01"), "0.16"_d);
    EXPECT_EQ(month_value("WGEP1MST", "201703", "S18_01"), Decimal(0));
    // The casual worker's 20 hours do enter this sum, unlike the headcount. The 168 hours of the
    // person under HHH do not.
    EXPECT_EQ(month_value("WGEP1MST", "201703", "S26_05"), Decimal(20));
    EXPECT_EQ(month_value("WGEP1MST", "201703", "EAN_05"), Decimal(20));
    EXPECT_EQ(month_value("WGEP1MST", "201704", "EAN_05"), Decimal(9));
    // The kind "06" period counts nowhere: May has no row.
    store::Cursor m = db_->cursor("WGEP1MST");
    // The order has to be chosen before the seek, which looks for its key in that order.
    m.set_order("evho");
    EXPECT_FALSE(m.seek_exact("201705"));

    // Two periods of the casual worker in March make one analytics row.
    store::Cursor a = db_->cursor("WGEP1MSA");
    a.set_order("evho");
    // The key is the month, the item, "ALKAL" and the worker's key, written together without
    // separators.
    ASSERT_TRUE(a.seek_exact("201703EAN_05ALKALABC000000000090"));
    EXPECT_EQ(a.num("ertek"), Decimal(20));
    EXPECT_EQ(text::trim(a.str("dnev")), "Alkalmi Ede");

    // Right after a run only the HHH items are ticked: the list holds that person only.
    create_item_table(*db_, "WGEP1MSX", LabourVariant::Report);
    {
        // The inner block ends this cursor's life before the list is built from the same table.
        store::Cursor x = db_->cursor("WGEP1MSX");
        EXPECT_EQ(x.reccount(), 66);
        for (x.go_top(); !x.eof(); x.skip())
            if (x.str("kulcs").rfind("HHH", 0) == 0) x.replace("valaszt", true);
    }
    EXPECT_EQ(build_analytics_by_items(*db_, "WGEP1MSA", "WGEP1MSX", "megn1", "WGEP1MSL"), 3);
    store::Cursor l = db_->cursor("WGEP1MSL");
    for (l.go_top(); !l.eof(); l.skip())
        EXPECT_NE(l.str("megnev").find("Dolgozó 000000000002"), std::string::npos);
    // The person is named by the tail of the analytics key, "ALKAL" and the worker's key, and the
    // ticked items play no part.
    EXPECT_EQ(build_analytics_of_person(*db_, "WGEP1MSA", "ALKALABC000000000090", "WGEP1MSL"), 4);
}

// The notes give one row for the whole span, with headcounts averaged over its four months and
// earnings added up.
TEST_F(LabourReportTest, NotesToTheAnnualAccounts) {
    employee("000000000001");
    for (int m = 1; m <= 4; ++m)
        pay("000000000001", m, {{"fogjel1", std::string("T")}});
    employee("000000000002", {{"belep", Date(2017, 4, 16)}});
    pay("000000000002", 4, {{"feorsz", std::string("2111")}});
    item(7, {{"eredmeny", true}});
    // A second payroll row for April, so this worker has five rows in four months: 5 / 4 = 1.25.
    pay("000000000001", 4, {{"bkod0", Decimal(7)}, {"berft0", Decimal(1000)}});
    const LabourRunSettings s = settings(1, 4, LabourVariant::Notes);
    const LabourRunResult r = run(s);
    EXPECT_FALSE(r.no_payroll_in_from_month);
    store::Cursor t = db_->cursor("WGEP1MKT");
    ASSERT_EQ(t.reccount(), 1);
    t.go_top();
    EXPECT_EQ(t.str("tolig"), "2017.01-2017.04");
    // Five rows of the manual worker over four months; the entrant of the 16th: (15/30)/4.
    EXPECT_EQ(t.num("TF1_01"), "1.25"_d);
    // 0.5 / 4 = 0.125, rounded to 0.13. The sum of both workers is 1.375, shown as 1.38.
    EXPECT_EQ(t.num("TS1_01"), "0.13"_d);
    EXPECT_EQ(t.num("S18_01"), "1.38"_d);
    // The item counted only by `eredmeny` counts in the earnings here.
    EXPECT_EQ(t.num("TF1_02"), Decimal(1001));

    // A from-month without payroll: the notice, nothing built.
    const LabourRunResult none =
        build_labour_statistics(*db_, settings(5, 6, LabourVariant::Notes));
    // The result carries the notice as a flag, to be looked at before the tables are read.
    EXPECT_TRUE(none.no_payroll_in_from_month);
}

// The extra hours come from a file in the data directory, read or ignored according to the firm's
// `adoig`.
TEST_F(LabourReportTest, AddOnHoursOnlyForTheFiveFirms) {
    employee("000000000001");
    pay("000000000001", 5);
    store::dbf::write(data_.path() / "vmszfej.dbf",
                      {store::C("azon", 21), store::N("ledora", 8, 2)},
                      {{std::string("ABC000000000002201705"), Decimal(4)},
                       {std::string("ABC000000000001201705"), Decimal(6)},
                       {std::string("ABC000000000001201705"), Decimal(2)}});
    run(settings(5, 5));
    // The file is already there, but the firm does not qualify yet: the 168 hours of the payroll
    // stand alone.
    EXPECT_EQ(month_value("WGEP1MST", "201705", "TF1_05"), Decimal(168));
    store::Cursor c = db_->cursor("ceg");
    c.go_top();
    c.replace("adoig", std::string("57391824243"));
    run(settings(5, 5));
    // 168 + 6 + 2: both rows of this worker count, and the 4 hours filed under another key do not.
    // The second run replaces the first one's figures, otherwise the hours would add up.
    EXPECT_EQ(month_value("WGEP1MST", "201705", "TF1_05"), Decimal(176));
}

} // namespace
} // namespace dax::statistics
