// The social contribution tax allowance checklist: the first test that applies decides the kind,
// the rates and the window months; the age counts at the start of the working year.
#include "statistics/szocho_allowance_checklist.h"

#include <gtest/gtest.h>

#include "certificates/certificates_fixture.h"

namespace dax::statistics {
namespace {

namespace store = platform::store;
const Date k_today(2017, 5, 10);

// The result is the plain difference of the years: someone born on 31 December 1980 counts as 2017
// - 1980 = 37 in May, long before the birthday. An unset date gives 0 and not an age of some two
// thousand years.
TEST(Evszam4, CountsTheNewYearsUpToTheWorkingYear) {
    EXPECT_EQ(evszam4(Date(1980, 12, 31), k_today), 37);
    EXPECT_EQ(evszam4(Date(1925, 1, 1), k_today), 92); // no day limit
    EXPECT_EQ(evszam4(Date(2017, 1, 1), k_today), 0);
    EXPECT_EQ(evszam4(Date(), k_today), 0);
}

// Gives the inputs that the cases share. Relation 20 is more than a filler: the last check of the
// test below changes only alkmin to 15 and the allowance is gone.
AllowanceInputs person(Date szido, Date belep = Date(2010, 1, 4)) {
    AllowanceInputs in;
    in.szido = szido;
    in.belep = belep;
    in.alkmin = "20";
    return in;
}

TEST(SzochoAllowance, TheFirstTestThatAppliesGivesKindRatesAndMonths) {
    struct Case {
        const char* what;
        AllowanceInputs in;
        const char* kind;
        AllowanceLine line1, line2;
    };
    // Aged 22, this person would pass the under-25 test too; the expected kind D fixes that the
    // doctoral test comes first.
    auto doctoral = person(Date(1995, 6, 1));
    doctoral.doktori = true;
    auto after_care = person(Date(1985, 1, 1), Date(2012, 1, 2));
    // The months count from the end of the benefit, March 2015 being the first: 24 months end in
    // 2017.02 for the 22% and 36 in 2018.02 for the 11%. The elm of both lines is December of the
    // second line's year.
    after_care.gyesig = Date(2015, 3, 10);
    auto three = after_care;
    // Three children lengthen the windows to 36 and 60 months from the same March 2015, so they
    // end in 2018.02 and 2020.02.
    three.haromgy = true;
    auto no_return = person(Date(1985, 1, 1));
    // Working beside the benefit without a work start gives kind "!", a line with a warning text
    // and no rate.
    no_return.gyesm = true;
    auto work_start_only = person(Date(1985, 1, 1));
    // A work start with no benefit end still gives both rates, but there is no date to count from,
    // so the months stay blank.
    work_start_only.gydolg = Date(2016, 9, 1);
    // These two differ by one year only. The 25th birthday in August 2017 still gives the
    // allowance up to that month; the one in August 2016 gives nothing for the whole of 2017.
    auto young = person(Date(1992, 8, 15));
    auto older_young = person(Date(1991, 8, 15));
    // The two lines end by different rules: 22% runs 24 months from the entry in 2016.09 to
    // 2018.08, 11% runs to the month of the 25th birthday, 2021.08.
    auto starter = person(Date(1996, 8, 15), Date(2016, 9, 1));
    starter.pk180 = true;
    // Listed ahead of time: the 55th birthday is in April 2018, and that month goes into the text
    // of the line, not into utho.
    auto fifty_four = person(Date(1963, 4, 20));
    auto researcher = person(Date(1970, 1, 1));
    researcher.kutat = true;
    auto unskilled = person(Date(1970, 1, 1));
    unskilled.feor = "9310";
    auto farmer = person(Date(1970, 1, 1));
    farmer.feor = "8421";
    // The count starts at tartol and not at the later entry: from 2015.11, 24 months end in
    // 2017.10 and 36 in 2018.10. Counted from belep, the first would end in 2018.02.
    auto jobseeker = person(Date(1970, 1, 1), Date(2016, 3, 1));
    jobseeker.allker = true;
    jobseeker.tartol = Date(2015, 11, 2);
    const Case cases[] = {
        {"doctoral and under 25", doctoral, "D", {"Doktori", "22%", "", ""}, {}},
        {"benefit end, one or two children",
         after_care,
         "G",
         {"GYES/GYED", "22%", "2017.02", "2018.12"},
         {"GYES/GYED", "11%", "2018.02", "2018.12"}},
        {"three children",
         three,
         "G",
         {"GYES/GYED,3 vagy több gyermek", "22%", "2018.02", "2020.12"},
         {"GYES/GYED,3 vagy több gyermek", "11%", "2020.02", "2020.12"}},
        {"working beside the benefit, no work start",
         no_return,
         "!",
         {"GYES/GYED utáni kedv.nincs érv.*", "", "", ""},
         {}},
        {"work start without benefit end",
         work_start_only,
         "G",
         {"GYES/GYED", "22%", "", ""},
         {"GYES/GYED", "11%", "", ""}},
        {"25th birthday in the working year",
         young,
         "2",
         {"25 év alatti", "11%", "2017.08", ""},
         {}},
        {"career starter",
         starter,
         "2",
         {"25 év alatti < 180", "22%", "2018.08", ""},
         {"25 év alatti < 180", "11%", "2021.08", ""}},
        {"54 years old", fifty_four, "5", {"55 év felett:2018.04 tól", "11%", "", ""}, {}},
        {"researcher", researcher, "K", {"Kutató", "11%", "", ""}, {}},
        {"unskilled work", unskilled, "9", {"Szakképzettséget nem igénylő", "11%", "", ""}, {}},
        {"agriculture", farmer, "M", {"Mezőgazdasági foglalkoztatás", "11%", "", ""}, {}},
        {"long-term jobseeker from the search start",
         jobseeker,
         "A",
         {"Tartósan álláskereső 1-2 év", "22%", "2017.10", ""},
         {"Tartósan álláskereső 3. év", "11%", "2018.10", ""}},
    };
    for (const Case& c : cases) {
        const auto k = szocho_allowance(c.in, k_today, "201705");
        // Ends the test before an empty result is dereferenced; the remaining cases are then not
        // run.
        ASSERT_TRUE(k) << c.what;
        EXPECT_EQ(k->szoctip, c.kind) << c.what;
        // Both lines are compared for each case, so a second line that should be blank fails the
        // test when it is filled.
        for (auto [got, want] : {std::pair{&k->line1, &c.line1}, std::pair{&k->line2, &c.line2}}) {
            EXPECT_EQ(got->jogc, want->jogc) << c.what;
            EXPECT_EQ(got->mertek, want->mertek) << c.what;
            EXPECT_EQ(got->utho, want->utho) << c.what;
            EXPECT_EQ(got->elm, want->elm) << c.what;
        }
    }
    EXPECT_FALSE(szocho_allowance(older_young, k_today, "201705")) << "25th birthday last year";
    auto other_relation = young;
    other_relation.alkmin = "15";
    EXPECT_FALSE(szocho_allowance(other_relation, k_today, "201705"));
}

class SzochoChecklistTest : public certificates::testing::CertificateData {
public:
    int build() {
        return build_szocho_checklist(*db_, "WGEP1SZL", certificates::testing::k_firm, k_today,
                                      "201705", [](const std::string&) {});
    }
};

TEST_F(SzochoChecklistTest, ListsLeaversWithTheLatestSettingsAndOnlyThoseEntitled) {
    // This employee left in March, before the working month of May, and is still expected in the
    // list.
    const std::string a = employee("Kutato", "Kilepett",
                                   {{"kilepdat", Date(2017, 3, 31)}, {"szido", Date(1970, 1, 1)}});
    add("tstb", {{"azon", a}, {"kutat", true}});
    const std::string b = employee("Anya", "Gyes", {{"szido", Date(1985, 1, 1)}});
    // March has a work start and April has none. Read from March, the row would not be the "!"
    // kind; the later record has to win as a whole, without filling its gaps from the earlier one.
    add("tkieg", {{"azon", month(b, 3)}, {"gyesm", true}, {"gydolg", Date(2016, 5, 2)}});
    add("tkieg", {{"azon", month(b, 4)}, {"gyesm", true}});
    employee("Senki", "Sem", {{"szido", Date(1980, 1, 1)}});
    EXPECT_EQ(build(), 2);
    store::Cursor c = db_->cursor("WGEP1SZL");
    // The checks below go by position: in name order Anya comes before Kutato.
    c.set_order("neviaz");
    c.go_top();
    EXPECT_EQ(c.str("szoctip"), "!"); // the latest month has no work start
    EXPECT_EQ(c.str("mellett"), "I");
    EXPECT_EQ(c.str("gy3"), "N");
    EXPECT_EQ(c.date("datum"), k_today);
    EXPECT_EQ(c.str("adoig"), "12345676243");
    c.skip();
    EXPECT_EQ(text::trim(c.str("jogc1")), "Kutató");
    EXPECT_EQ(text::trim(c.str("tolig")), "");
}

TEST_F(SzochoChecklistTest, AFirmWithoutEntitledEmployeesWritesNoRow) {
    // Aged 37 and without a setting that entitles, the employee meets none of the tests, so the
    // returned row count is 0 although the firm is not empty.
    employee("Senki", "Sem", {{"szido", Date(1980, 1, 1)}});
    EXPECT_EQ(build(), 0);
}

} // namespace
} // namespace dax::statistics
