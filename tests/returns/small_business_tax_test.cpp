// The small-business tax return: the allowance base of targeted employment by category, the
// period, the totals in thousands, the file and the form's run and hand-over.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/codepage.h"
#include "core/text.h"
#include "forms/report_output.h"
#include "returns/small_business_tax_form.h"
#include "support/firm_month.h"
#include "support/numbered_employee.h"
#include "support/temp_dir.h"

namespace dax::returns::testing {
namespace {

namespace store = platform::store;
namespace fs = std::filesystem;
using engine::RecordValues;

// Reads the file as raw bytes, drops the carriage return that binary mode leaves on a line and
// decodes ISO 8859-2, so that the lines compare equal to the accented literals here. A line break
// at the end of the file adds no empty last element, which the checks that count back from the end
// rely on.
std::vector<std::string> lines_of(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::vector<std::string> out;
    std::string l;
    while (std::getline(in, l)) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        out.push_back(core::from_codepage(l, core::CodePage::Iso8859_2));
    }
    return out;
}

// Builds a record in memory without a database; fields that are not named stay unset.
RecordValues values(std::initializer_list<std::pair<const char*, store::Value>> f) {
    RecordValues r;
    for (const auto& [k, v] : f)
        r.set(k, v);
    return r;
}

TEST(TargetedBase, CategoriesInTheirOrderAndTheHoursRule) {
    // A fixed day keeps ages and years of service stable: those born in 1995 are 22, in 1970 47
    // and in 1960 57.
    const Date today(2017, 5, 15);
    const store::Value yes(true);
    // The rows also fix the order of the categories: where a worker fits two of them, the earlier
    // one wins, as young does over unskilled and older over jobseeker.
    struct Case {
        const char* what;
        // Relations 20, 71 and 72 can earn a base. The row with 21 is young and has a matching job
        // code, yet gets nothing.
        const char* alkmin;
        // An empty tartol lets the years run from belep. When it is set it counts instead: entry
        // in 2014 alone would be year 4 and give nothing, but support from 2016 makes it year 2
        // and gives 100000.
        Date szido, belep, tartol;
        // For the young, pk180 lifts the base from 50000 to 100000 in the first two years only,
        // and kornem refuses it altogether. The allker flag marks the jobseeker, whose base is
        // 100000 in years 1 and 2, 50000 in year 3 and nothing in year 4.
        bool pk180, kornem, allker;
        const char* feorsz;
        // The base is scaled by weekly hours over 40: 100000 * 35 / 40 = 87500, and 50000 * 20 /
        // 40 = 25000.
        long hetiido;
        // An empty category goes with a base of 0, but not the other way round: the jobseeker with
        // no hours keeps TART with a base of 0. That is why both values are checked.
        const char* category;
        long base;
    } cases[] = {
        {"young, first two years",
         "20",
         {1995, 3, 1},
         {2016, 3, 1},
         {},
         true,
         false,
         false,
         "",
         40,
         "P180",
         100000},
        {"young, 35 hours",
         "20",
         {1995, 3, 1},
         {2016, 3, 1},
         {},
         true,
         false,
         false,
         "",
         35,
         "P180",
         87500},
        {"young, after two years",
         "20",
         {1995, 3, 1},
         {2014, 3, 1},
         {},
         true,
         false,
         false,
         "",
         40,
         "PEGY",
         50000},
        {"young without the flag",
         "71",
         {1995, 3, 1},
         {2016, 3, 1},
         {},
         false,
         false,
         false,
         "",
         40,
         "PEGY",
         50000},
        {"young, unskilled: young first",
         "20",
         {1995, 3, 1},
         {2016, 3, 1},
         {},
         false,
         false,
         false,
         "9310",
         40,
         "PEGY",
         50000},
        {"young but refused",
         "20",
         {1995, 3, 1},
         {2016, 3, 1},
         {},
         true,
         true,
         false,
         "",
         40,
         "",
         0},
        {"unskilled",
         "72",
         {1970, 3, 1},
         {2016, 3, 1},
         {},
         false,
         false,
         false,
         "9310",
         40,
         "F9SZ",
         50000},
        {"older, 20 hours",
         "20",
         {1960, 3, 1},
         {2016, 3, 1},
         {},
         false,
         false,
         false,
         "",
         20,
         "OREG",
         25000},
        {"older and a jobseeker: older first",
         "20",
         {1960, 3, 1},
         {2016, 3, 1},
         {},
         false,
         false,
         true,
         "",
         40,
         "OREG",
         50000},
        {"jobseeker, year 1",
         "72",
         {1970, 3, 1},
         {2017, 1, 1},
         {},
         false,
         false,
         true,
         "",
         40,
         "TART",
         100000},
        {"jobseeker, year 2",
         "72",
         {1970, 3, 1},
         {2016, 1, 1},
         {},
         false,
         false,
         true,
         "",
         40,
         "TART",
         100000},
        {"jobseeker, year 3",
         "72",
         {1970, 3, 1},
         {2015, 1, 1},
         {},
         false,
         false,
         true,
         "",
         40,
         "TART",
         50000},
        {"jobseeker, year 4",
         "72",
         {1970, 3, 1},
         {2014, 1, 1},
         {},
         false,
         false,
         true,
         "",
         40,
         "",
         0},
        {"jobseeker from the start of the support",
         "72",
         {1970, 3, 1},
         {2014, 1, 1},
         {2016, 1, 1},
         false,
         false,
         true,
         "",
         40,
         "TART",
         100000},
        {"jobseeker who entered before 2013",
         "72",
         {1970, 3, 1},
         {2012, 5, 1},
         {},
         false,
         false,
         true,
         "",
         40,
         "TART",
         100000},
        {"no hours", "72", {1970, 3, 1}, {2017, 1, 1}, {}, false, false, true, "", 0, "TART", 0},
        {"another relation",
         "21",
         {1995, 3, 1},
         {2016, 3, 1},
         {},
         true,
         false,
         false,
         "9",
         40,
         "",
         0},
    };
    for (const auto& c : cases) {
        // The key is the employee number padded to 15 characters, followed by the pay month.
        const RecordValues ber = values({{"azon", std::string("ABC000001      201704")},
                                         {"alkmin", std::string(c.alkmin)},
                                         {"feorsz", std::string(c.feorsz)}});
        const RecordValues fotorzs =
            values({{"szido", c.szido}, {"belep", c.belep}, {"tartol", c.tartol}});
        const RecordValues tstb = values({{"pk180", c.pk180 ? yes : store::Value(false)},
                                          {"kornem", c.kornem ? yes : store::Value(false)},
                                          {"allker", c.allker ? yes : store::Value(false)}});
        const RecordValues tkieg = values({{"hetiido", Decimal(c.hetiido)}});
        const TargetedBase b = targeted_base(ber, fotorzs, tstb, tkieg, today);
        EXPECT_EQ(b.category, c.category) << c.what;
        EXPECT_EQ(b.base, Decimal(c.base)) << c.what;
    }
}

TEST(TargetedBase, TheReturnFromChildCareComesFirst) {
    // An unskilled worker back from child care: the band of the months since the aid ended.
    struct Case {
        Date gyesig;
        // Three children lengthen the window: 34 months after the aid still give the full base,
        // while 28 months with fewer children already give half.
        bool haromgy;
        const char* category;
        long base;
    } cases[] = {
        {{2016, 6, 30}, false, "GYES", 100000}, // 10 months: band 2
        {{2014, 12, 31}, false, "GYES", 50000}, // 28 months: band 3
        {{2014, 6, 30}, true, "GYES", 100000},  // 34 months, three children: band 3
        {{2013, 6, 30}, true, "GYES", 50000},   // 46 months, three children: band 5
        {{2013, 6, 30}, false, "F9SZ", 50000},  // the window of fewer children has closed
    };
    for (const auto& c : cases) {
        // The job code is that of unskilled work in all the rows, so a worker outside the child
        // care window falls through to F9SZ and not to an empty category.
        const RecordValues ber = values({{"azon", std::string("ABC000001      201704")},
                                         {"alkmin", std::string("20")},
                                         {"feorsz", std::string("9310")}});
        // Born in 1985, the worker is neither young nor old enough for the age categories, so
        // these cannot hide the result.
        const RecordValues fotorzs =
            values({{"szido", Date(1985, 3, 1)}, {"belep", Date(2010, 1, 1)}});
        const RecordValues tkieg = values({{"hetiido", Decimal(40)},
                                           {"gyestol", Date(2012, 1, 1)},
                                           {"gyesig", c.gyesig},
                                           {"haromgy", store::Value(c.haromgy)}});
        // The flags record is empty here: missing flags must count as not set.
        const TargetedBase b = targeted_base(ber, fotorzs, RecordValues(), tkieg, {2017, 5, 15});
        EXPECT_EQ(b.category, c.category) << c.gyesig.str();
        EXPECT_EQ(b.base, Decimal(c.base)) << c.gyesig.str();
    }
}

TEST(TargetedBase, TheWorkingDatesQuarter) {
    struct Case {
        int month, first, last_month, last_day;
    } cases[] = {{1, 1, 3, 31}, {5, 4, 6, 30}, {9, 7, 9, 30}, {12, 10, 12, 31}};
    for (const auto& c : cases) {
        Date tol, ig;
        // Only the month is taken from the date; the year comes from the second argument. 3 May
        // 2018 with 2017 therefore gives 1 April to 30 June 2017.
        working_quarter(Date(2018, c.month, 3), 2017, tol, ig);
        EXPECT_EQ(tol, Date(2017, c.first, 1)) << c.month;
        EXPECT_EQ(ig, Date(2017, c.last_month, c.last_day)) << c.month;
    }
}

// The working month is May 2017, from which the form proposes the second quarter. The fixture adds
// the firm's data, employees with their pay, and a temporary folder for the file.
class SmallBusinessTaxFormTest : public dax::testing::FirmMonthData {
protected:
    SmallBusinessTaxFormTest() : FirmMonthData("201705") {
        store::Cursor c = db_->cursor("ceg");
        c.go_top();
        // These two values come back in the file: the name in 28774, the house number in both
        // address blocks, 28758 and 28769.
        c.replace("ugyint", std::string("Kiss Éva"));
        c.replace("hazsz", std::string("12"));
    }
    std::string employee(Fields more = {}) {
        Fields f{{"adosz", std::string("8000000001")}, {"dnev", std::string("Kovács")},
                 {"tnev", std::string("Kovács Anna")}, {"nevind", std::string("KOVACSANNA")},
                 {"szido", Date(1970, 1, 2)},          {"belep", Date(2015, 1, 1)}};
        // Fields from the caller follow the defaults, so a second employee can be given another
        // adosz.
        f.insert(f.end(), more.begin(), more.end());
        store::Transaction tx(*db_);
        const std::string azon = dax::testing::add_numbered_employee(*db_, "ABC", f);
        tx.commit();
        // Padded to the key width, so that a month can be appended directly to make the key of a
        // pay record.
        return text::pad_right(azon, 15);
    }
    // The pay and the weekly hours lie in two tables under the same key; the allowance base needs
    // both records.
    void pay(const std::string& azon, const std::string& evho, long munalap,
             const std::string& alkmin = "20", long hetiido = 40) {
        add("ber", {{"azon", azon + evho}, {"alkmin", alkmin}, {"munalap", Decimal(munalap)}});
        add("tkieg", {{"azon", azon + evho}, {"hetiido", Decimal(hetiido)}});
    }
    std::unique_ptr<SmallBusinessTaxForm> open() {
        auto f = std::make_unique<SmallBusinessTaxForm>(app_);
        auto host = std::make_unique<forms::ScriptedLstHost>();
        host->press("preview");
        // The form takes over the host, so a plain pointer is kept to ask later what was opened.
        // It is valid only while the returned form lives.
        host_ = host.get();
        f->set_report_host(std::move(host));
        f->set_reports_dir(fs::path(DAX_SOURCE_DIR) / "reports");
        f->set_return_folder(folder_.path());
        // A fatal assertion cannot be used in a function that returns a value, so a failed open is
        // recorded and the test goes on.
        EXPECT_TRUE(f->open(ui_));
        return f;
    }
    // Reads the disk on each call, so it shows the result of the latest run.
    std::vector<std::string> file() { return lines_of(folder_.path() / "17KIVA01.IMP"); }

    dax::testing::TempDir folder_{"daxabevx"};
    forms::ScriptedLstHost* host_ = nullptr;
};

TEST_F(SmallBusinessTaxFormTest, TheFileOfTheQuarter) {
    const std::string a = employee();
    // Were this March pay counted, the income line would be far above the expected 2.
    pay(a, "201703", 900000); // before the quarter
    pay(a, "201704", 1000);
    pay(a, "201705", 499);
    // An unskilled worker's half base at 15 hours: 18 750.
    const std::string b = employee({{"adosz", std::string("8000000002")}});
    // Added by hand because pay() sets no job code. The single forint of munalap matters: 1000 +
    // 499 + 1 = 1500, which is just enough to round up to 2 thousand.
    add("ber", {{"azon", b + "201706"},
                {"alkmin", std::string("72")},
                {"feorsz", std::string("9310")},
                {"munalap", Decimal(1)}});
    add("tkieg", {{"azon", b + "201706"}, {"hetiido", Decimal(15)}});
    std::ofstream(folder_.path() / "KOVACSANNA19700102.IMP") << "x";
    std::ofstream(folder_.path() / "IMPLISTA.TXT") << "x";

    auto f = open();
    EXPECT_EQ(f->period().tol, Date(2017, 4, 1));
    EXPECT_EQ(f->period().ig, Date(2017, 6, 30));
    // The hand-over button stays hidden until a run has written the file.
    EXPECT_FALSE(f->shown("APEH1"));
    f->press("c_ok", ui_);
    EXPECT_FALSE(fs::exists(folder_.path() / "KOVACSANNA19700102.IMP"));
    EXPECT_FALSE(fs::exists(folder_.path() / "IMPLISTA.TXT"));
    // The line count in the header is compared with the lines actually read, header lines
    // included.
    const auto l = file();
    const std::vector<std::string> expected = {
        "$ny_azon=17KIVA", "$sorok_száma=" + std::to_string(l.size()), "$d_lapok_száma=1",
        "28741=12345676243", "28751=Próba Kft.", "28754=1111", "28755=Budapest", "28756=Fő utca 1.",
        "28757=", "28758=12", "28765=1111", "28766=Budapest", "28767=Fő utca 1.",
        "28768=", "28769=12", "28774=Kiss Éva", "28775=", "28776=20170401", "28777=20170630",
        "29072=X",
        // 1 500 forints of income: 2 thousand; 18 750 of allowance base: 19.
        "29087=2", "29145=19"};
    EXPECT_EQ(l, expected);
    EXPECT_FALSE(f->shown("c_ok"));
    EXPECT_TRUE(f->shown("c_lista"));
    EXPECT_TRUE(f->shown("APEH1"));
    EXPECT_EQ(f->totals().rows.size(), 6u);
    // The listing holds the file's lines.
    store::Cursor mgj = db_->cursor(f->listing_table_name());
    EXPECT_EQ(mgj.count(), static_cast<long>(l.size()));
    f->press("c_lista", ui_);
    // The same button opens another report after this choice: first mgj, then kiva17.
    f->edit("lista", std::string("ANAL"), ui_);
    f->press("c_lista", ui_);
    EXPECT_EQ(host_->opened(), (std::vector<std::string>{"mgj", "kiva17"}));

    // A changed tick needs a new run; the file does not depend on it.
    f->grid_edit("xxx", 1, "valaszt", false, ui_);
    EXPECT_TRUE(f->shown("c_ok"));
    EXPECT_FALSE(f->shown("APEH1"));
    f->edit("idoszak", std::string("2"), ui_);
    f->press("c_ok", ui_);
    EXPECT_EQ(f->totals().rows.size(), 3u);
    const auto again = file();
    // The mark stands just before the two totals, hence the third line from the end. With idoszak
    // at 2 it moves from 29072 to 29073.
    EXPECT_EQ(again[again.size() - 3], "29073=X");
    EXPECT_EQ(again.back(), "29145=19");
}

TEST_F(SmallBusinessTaxFormTest, APeriodWithoutPayRecordsAndTheThousandsEdge) {
    auto f = open();
    // A period that ends before it begins writes nothing.
    f->edit("ig", Date(2017, 3, 31), ui_);
    f->press("c_ok", ui_);
    EXPECT_EQ(ui_.last_title(), "HIBA");
    EXPECT_FALSE(fs::exists(folder_.path() / "17KIVA01.IMP"));
    f->edit("ig", Date(2017, 6, 30), ui_);
    f->press("c_ok", ui_);
    auto l = file();
    // Without pay records the file is still written, with both totals as zeros and not left out.
    EXPECT_EQ(l[l.size() - 2], "29087=0");
    EXPECT_EQ(l.back(), "29145=0");

    const std::string a = employee();
    // One forint below the edge: 1499 rounds down to 1, where 1500 in the quarter's test gives 2.
    pay(a, "201704", 1499);
    // The form has been open since before this employee was stored, so the run has to read the pay
    // records afresh.
    f->press("c_ok", ui_);
    EXPECT_EQ(file()[file().size() - 2], "29087=1");
}

} // namespace
} // namespace dax::returns::testing
