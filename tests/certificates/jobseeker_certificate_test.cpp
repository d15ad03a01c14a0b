// The jobseeker certificate: the reference period, the bases and months of each year read from
// that year's tables, the unpaid-leave runs, the stored figures and the editor's check.
#include <gtest/gtest.h>

#include "certificates/jobseeker_certificate.h"
#include "certificates/jobseeker_editor.h"
#include "certificates/leaver_certificates_form.h"
#include "certificates_fixture.h"
#include "platform/store/earlier_year.h"
#include "schema/catalogue.h"
#include "text_host.h"

namespace dax::certificates {
namespace {

namespace store = platform::store;
using testing::Fields;

// The period ends on the last day of the quarter before the one holding the leaving date and goes
// back twelve months from there. A leaving on 2017.05.15 falls in the second quarter, so the
// period is 2016.04.01 to 2017.03.31. The result is one string, the two ten-character dates joined
// without a separator.
TEST(ReferencePeriod, FourWholeQuartersBeforeTheLeavingQuarter) {
    struct Case {
        Date kilepdat;
        const char* period;
    };
    // The cases sit on quarter edges. The first day of April already belongs to the new quarter
    // and gives the same period as mid-May, while 31 March still belongs to the old one and moves
    // the whole period back by three months.
    const Case cases[] = {{Date(2017, 5, 15), "2016.04.012017.03.31"},
                          {Date(2017, 4, 1), "2016.04.012017.03.31"},
                          {Date(2017, 3, 31), "2016.01.012016.12.31"},
                          {Date(2016, 2, 29), "2015.01.012015.12.31"},
                          {Date(2017, 12, 31), "2016.10.012017.09.30"}};
    for (const Case& c : cases)
        EXPECT_EQ(allaskdd(c.kilepdat), c.period) << c.kilepdat.str();
}

// Supplies pay and absence rows spread over several years. Each year has a database of its own, so
// the helpers pick the database from the date and the tests need only name employee, month and
// amount. Rows must be written before collect is called, since it reads them straight from the
// tables.
class JobseekerTest : public testing::CertificateData {
public:
    // The previous year's directory beside this one, with its pay and absence tables.
    store::Database& year(int y) {
        // The reference points into the map, so filling it below also fills the map. The first
        // call for a year creates its folder and tables; later calls for that year return the same
        // open database.
        auto& db = years_[y];
        if (!db) {
            const auto dir = store::earlier_year_dir(data_.path(), y);
            // The folder has to exist before the database file inside it is created, and the
            // tables before tvok is loaded into them.
            std::filesystem::create_directories(dir);
            store::OpenOptions o;
            o.database = dir / "dax.db";
            o.create = true;
            db = store::Database::open(schema::catalogue(), o);
            db->create_missing_tables();
            schema::load_delivered(*db, {"tvok"}, schema::delivered_dir());
        }
        return *db;
    }
    // The year 2017 is the fixture's own database and does not pass through years_. Naming any
    // other year creates its folder as a side effect, so a test that needs a year to be absent
    // must not write rows for it.
    store::Database& db_of(int y) { return y == 2017 ? *db_ : year(y); }
    // Identifier, four-digit year and two-digit month without separators: November 2016 gives the
    // identifier followed by 201611. The month needs its leading zero to keep the key at a fixed
    // width.
    static std::string key(const std::string& azon, int y, int m) {
        return azon + std::to_string(y) + text::two_digits(m);
    }
    void base(const std::string& azon, int y, int m, long tb3alap) {
        db_of(y).cursor("ber").append({{"azon", key(azon, y, m)}, {"tb3alap", Decimal(tb3alap)}});
    }
    // The row is filed under the year and month of its first day, even if it ends in a later
    // month. The day count includes both ends: 6 to 10 February gives 5.
    void absence(const std::string& azon, const char* kod, Date tol, Date ig) {
        db_of(tol.year())
            .cursor("tavol")
            .append({{"azon", key(azon, tol.year(), tol.month())},
                     {"kod", std::string(kod)},
                     {"tol", tol},
                     {"ig", ig},
                     {"nap", Decimal(ig - tol + 1)}});
    }
    // The last argument is a fixed date, so the results do not depend on the day the tests are
    // run.
    JobseekerFigures collect(const std::string& azon, Date belep, Date kilepdat) {
        return collect_jobseeker_figures(*db_, data_.path(), {azon, belep, kilepdat},
                                         Date(2017, 5, 10));
    }

    // Keeps the earlier years' databases open for the length of a test, because year hands out
    // references to them.
    std::map<int, std::unique_ptr<store::Database>> years_;
};

// Only November, December, January and February lie inside the period, which runs from April 2016
// to March 2017. They come from two databases, so the expected sums show that both were read.
TEST_F(JobseekerTest, EachYearAddsItsOwnBasesAndMonths) {
    const std::string a = employee("Kiss", "Ádám", {{"kilepdat", Date(2017, 5, 15)}});
    const Date belep(2016, 11, 11);
    base(a, 2016, 3, 999'000);  // before the period
    base(a, 2016, 11, 300'000); // entry on the 11th of a 30-day month: 20/30
    base(a, 2016, 12, 0);       // no month
    base(a, 2017, 1, -10'000);  // lowers the sum, no month
    base(a, 2017, 2, 200'000);  // five sick-pay days: 23/28
    base(a, 2017, 4, 500'000);  // after the period
    absence(a, "01", Date(2017, 2, 6), Date(2017, 2, 10));
    absence(a, "03", Date(2017, 2, 13), Date(2017, 2, 14)); // holiday deducts nothing
    JobseekerFigures f = collect(a, belep, Date(2017, 5, 15));
    EXPECT_EQ(f.kezdonap, Date(2016, 4, 1));
    // 300'000 + 0 - 10'000 + 200'000. The negative January lowers the sum although it counts for
    // no month, and the March and April rows outside the period are missing from it.
    EXPECT_EQ(f.tb3alap, Decimal(490'000));
    // 20/30 is 0.67 and 23/28 is 0.82, together 1.49. The two holiday days in February would have
    // made the second part 21/28.
    EXPECT_EQ(f.honapsz, Decimal::parse("1.49"));
    EXPECT_TRUE(f.found);

    // Without the previous year's folder its months add nothing, and no folder is made.
    std::filesystem::remove_all(store::earlier_year_dir(data_.path(), 2016));
    // Lets go of the database whose folder was just removed. With the entry left in the map, a
    // later write for 2016 would go to that old database instead of creating a new folder.
    years_.clear();
    f = collect(a, belep, Date(2017, 5, 15));
    // Only 2017 is left: 200'000 - 10'000, and the 23/28 of February as the month figure.
    EXPECT_EQ(f.tb3alap, Decimal(190'000));
    EXPECT_EQ(f.honapsz, Decimal::parse("0.82"));
    EXPECT_FALSE(std::filesystem::exists(store::earlier_year_dir(data_.path(), 2016)));
}

// The leaving in May 2016 sets the period to April 2015 up to March 2016. June 2015 and February
// 2016 come from two different earlier years' folders, and with an entry in 2010 both count as
// whole months.
TEST_F(JobseekerTest, ALeaverOfAnEarlierYearIsReadFromThatYearsFolders) {
    const std::string a = employee("Kiss", "Ádám", {{"kilepdat", Date(2016, 5, 15)}});
    base(a, 2015, 6, 100'000);
    base(a, 2016, 2, 150'000);
    base(a, 2017, 2, 700'000); // the current year lies outside the period
    const JobseekerFigures f = collect(a, Date(2010, 1, 1), Date(2016, 5, 15));
    EXPECT_EQ(f.tb3alap, Decimal(250'000));
    EXPECT_EQ(f.honapsz, Decimal(2));

    // The period would be April 2013 to March 2014, and no folder was made for either year, so
    // found stays false.
    const JobseekerFigures none = collect(a, Date(2010, 1, 1), Date(2014, 5, 15));
    EXPECT_FALSE(none.found);
    EXPECT_TRUE(amount_in_words(Decimal(-5)).empty());
}

// A run is measured as last day minus first day and must reach 30, which is 31 calendar days with
// both ends counted. Adjoining rows of one code are joined before they are measured, so a run may
// be made up of several monthly rows.
TEST_F(JobseekerTest, UnpaidLeaveRunsOverYearsAndCodes) {
    const std::string a = employee("Kiss", "Ádám", {{"kilepdat", Date(2017, 5, 15)}});
    // Before the period: takes no part; its rows inside the period still make a run.
    absence(a, "07", Date(2016, 3, 25), Date(2016, 3, 31));
    // Thirty days alone give a difference of only 29. The single day in May makes it 30, so this
    // run qualifies only if the two rows are joined.
    absence(a, "07", Date(2016, 4, 1), Date(2016, 4, 30));
    absence(a, "07", Date(2016, 5, 1), Date(2016, 5, 1)); // 2016.04.01-05.01: 30, qualifies
    // Two marked codes in the same months interrupt each other.
    absence(a, "07", Date(2016, 6, 1), Date(2016, 6, 20));
    // The June rows give 19 and 9 and are too short on their own. July qualifies with exactly 30,
    // and its expected start of 1 July shows that it was not joined to the June row of the same
    // code.
    absence(a, "12", Date(2016, 6, 21), Date(2016, 6, 30));
    absence(a, "07", Date(2016, 7, 1), Date(2016, 7, 31)); // 07 again, but 12 came between
    // Over the turn of the year: one run.
    absence(a, "12", Date(2016, 11, 1), Date(2016, 11, 30));
    absence(a, "12", Date(2016, 12, 1), Date(2016, 12, 31));
    absence(a, "12", Date(2017, 1, 1), Date(2017, 1, 31));
    absence(a, "01", Date(2017, 2, 1), Date(2017, 3, 2)); // no mark: neither extends nor breaks
    absence(a, "08", Date(2017, 2, 1), Date(2017, 3, 2)); // 29: too short
    const JobseekerFigures f = collect(a, Date(2010, 1, 1), Date(2017, 5, 15));
    const LeavePeriod want[] = {{"Fiz. nélküli szab.", Date(2016, 4, 1), Date(2016, 5, 1)},
                                {"Fiz. nélküli szab.", Date(2016, 7, 1), Date(2016, 7, 31)},
                                {"GYED", Date(2016, 11, 1), Date(2017, 1, 31)},
                                {"", {}, {}},
                                {"", {}, {}}};
    // All five places are checked, so the unused ones must be blank with empty dates. The names
    // are trimmed because they may carry padding.
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(text::trim(f.leaves[i].name), want[i].name) << i;
        EXPECT_EQ(f.leaves[i].tol, want[i].tol) << i;
        EXPECT_EQ(f.leaves[i].ig, want[i].ig) << i;
    }
}

// Each month starts one run of 07 and one of 08, each with a difference of exactly 30 days. The
// runs are listed by start date, so the fifth place holds the 07 run of March and the 08 run of
// March finds no place.
TEST_F(JobseekerTest, SixQualifyingRunsListTheFirstFive) {
    const std::string a = employee("Kiss", "Ádám", {{"kilepdat", Date(2017, 5, 15)}});
    for (int m = 1; m <= 3; ++m) {
        absence(a, "07", Date(2017, m, 1), Date(2017, m, 1).add_days(30));
        absence(a, "08", Date(2017, m, 1), Date(2017, m, 1).add_days(30));
    }
    const JobseekerFigures f = collect(a, Date(2010, 1, 1), Date(2017, 5, 15));
    EXPECT_EQ(f.leaves[4].tol, Date(2017, 3, 1));
    EXPECT_EQ(text::trim(f.leaves[4].name), "Fiz. nélküli szab.");
}

// Drives the certificate through the form instead of calling the collecting function. A run goes
// from the form to the editor and then to the work table WGEP1JR, while jarad keeps the stored
// figures for the next run.
class JobseekerRunTest : public JobseekerTest {
public:
    JobseekerRunTest() {
        leaver_ = employee("Kovács", "Anna",
                           {{"kilepdat", Date(2017, 4, 20)},
                            {"kilepmod", std::string("1")},
                            {"besber1", Decimal(300000)},
                            {"berkod1", std::string("11")}});
        // The raw pointer is taken before ownership moves to the form. It is valid only while the
        // form holds the host.
        auto h = std::make_unique<testing::TextHost>();
        host_ = h.get();
        form_.set_report_host(std::move(h));
        form_.set_reports_dir(std::filesystem::path(DAX_SOURCE_DIR) / "reports");
        // Stands in for the modal dialog, so a run needs no user. The cast relies on the jobseeker
        // editor being the dialog that is run here. in_dialog_ is looked up at each call, so a
        // test can replace it after the constructor.
        form_.set_dialog_runner([this](forms::FormModel& d, platform::prompt::Ui& ui) {
            ++dialogs_;
            if (in_dialog_) in_dialog_(static_cast<JobseekerEditor&>(d), ui);
        });
        EXPECT_TRUE(form_.open(ui_));
    }
    // Setting the order again makes the list include employees added after the form was opened. A
    // failed ASSERT or FAIL leaves only this helper, not the calling test, which then goes on
    // without a choice.
    void choose(const std::string& azon) {
        ASSERT_TRUE(form_.edit("rend", std::string("ABC"), ui_));
        for (int r = 0; r < form_.grid_rows("dolgozok"); ++r)
            if (std::get<std::string>(form_.grid_value("dolgozok", r, "azon")) == azon) {
                form_.grid_select("dolgozok", r, ui_);
                return;
            }
        FAIL() << azon;
    }
    // Opens a new cursor at the first row on each call, so a check after a run reads that run's
    // row.
    store::Cursor jr() {
        store::Cursor c = db_->cursor("WGEP1JR");
        c.go_top();
        return c;
    }
    // Sets ujragyujt in both directions, so that a run with true does not carry over into the next
    // one.
    void run(bool ujragyujt = false) {
        ASSERT_TRUE(form_.edit("c_jarad", true, ui_));
        ASSERT_TRUE(form_.edit("ujragyujt", ujragyujt, ui_));
        form_.press("c_previ", ui_);
    }

    std::string leaver_;
    LeaverCertificatesForm form_{app_};
    testing::TextHost* host_ = nullptr;
    int dialogs_ = 0;
    std::function<void(JobseekerEditor&, platform::prompt::Ui&)> in_dialog_ =
        [](JobseekerEditor& e, platform::prompt::Ui& ui) { e.press("c_ok", ui); };
};

// Follows one certificate through three runs: the first collects and stores, the second reuses
// what was stored although the pay data have grown, and the third collects anew and replaces it.
TEST_F(JobseekerRunTest, TheCertificateKeepsTheStoredFiguresUntilCollectedAgain) {
    add("tfeor", {{"azon", leaver_},
                  {"datum", Date(2015, 2, 1)},
                  {"beoszt", std::string("Segéd")},
                  {"feorsz", std::string("9310")}});
    add("tfeor", {{"azon", leaver_},
                  {"datum", Date(2017, 1, 1)},
                  {"beoszt", std::string("Raktáros")},
                  {"feorsz", std::string("4132")}});
    base(leaver_, 2017, 1, 300'000);
    choose(leaver_);
    run();
    EXPECT_EQ(dialogs_, 1);
    store::Cursor c = jr();
    EXPECT_EQ(c.num("tb3alap"), Decimal(300'000));
    EXPECT_EQ(c.num("honapsz"), Decimal(1));
    EXPECT_EQ(c.str("betuvel"), text::pad_right("Háromszázezer", 50));
    // The newest position comes first although it was added second. The name is padded to 50
    // characters, so the number starts at the 51st.
    EXPECT_EQ(text::trim(c.str("beoszt1")), text::pad_right("Raktáros", 50) + "4132");
    EXPECT_EQ(text::trim(c.str("beoszt2")), text::pad_right("Segéd", 50) + "9310");
    EXPECT_EQ(text::trim(c.str("besbersz")), "/hó");
    EXPECT_EQ(c.date("kezdonap"), Date(2016, 4, 1));

    // The pay data change: the stored figures are printed, until "Újragyűjt".
    base(leaver_, 2017, 2, 100'000);
    run();
    EXPECT_EQ(jr().num("tb3alap"), Decimal(300'000));
    run(true);
    // January's 300'000 and February's 100'000, now two months. The old row of jarad is
    // overwritten, so its count stays at one.
    EXPECT_EQ(jr().num("tb3alap"), Decimal(400'000));
    EXPECT_EQ(jr().num("honapsz"), Decimal(2));
    store::Cursor j = db_->cursor("jarad");
    EXPECT_EQ(j.reccount(), 1);
}

TEST_F(JobseekerRunTest, WithoutALeavingDateNothingIsCollected) {
    const std::string staff = employee("Antal", "Béla", {{"berkod1", std::string("12")}});
    choose(staff);
    run();
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{
                                  "KÖZLEMÉNY: ÁLLÁSKERESÉSI JÁRADÉK\nA dolgozó nincs kiléptetve."});
    EXPECT_EQ(dialogs_, 0);
    // The run stops before the editor opens, leaving both the work table and the stored table
    // without a row.
    EXPECT_EQ(db_->cursor("WGEP1JR").reccount(), 0);
    EXPECT_EQ(db_->cursor("jarad").reccount(), 0);
}

// A leave is accepted with both dates and a difference of at least 30 days, or with no dates and
// no name. The name may be missing beside valid dates, but not stand alone.
TEST_F(JobseekerRunTest, TheEditorRefusesAWrongLeaveAndStaysOpen) {
    struct Case {
        const char* name;
        Date tol, ig;
        bool wrong;
    };
    // The refused cases come first on purpose of order: they expect a sum of 0, and once an
    // accepted case has stored 123'456, later runs would start from that. 1 to 30 June gives 29
    // and is refused; ending on 1 July gives 30 and passes.
    const Case cases[] = {{"Fiz. nélk.", {}, {}, true},
                          {"", Date(2016, 6, 30), Date(2016, 6, 1), true},
                          {"", Date(2016, 6, 1), {}, true},
                          {"", {}, Date(2016, 6, 30), true},
                          {"Fiz. nélk.", Date(2016, 6, 1), Date(2016, 6, 30), true},
                          {"Fiz. nélk.", Date(2016, 6, 1), Date(2016, 7, 1), false},
                          {"", Date(2016, 6, 1), Date(2016, 7, 1), false},
                          {"", {}, {}, false}};
    choose(leaver_);
    for (const Case& c : cases) {
        ui_.clear();
        bool closed = true;
        in_dialog_ = [&](JobseekerEditor& e, platform::prompt::Ui& ui) {
            ASSERT_TRUE(e.edit("szv3", std::string(c.name), ui));
            ASSERT_TRUE(e.edit("tol3", c.tol, ui));
            ASSERT_TRUE(e.edit("ig3", c.ig, ui));
            // A recognisable amount, changed together with the leave, shows afterwards whether the
            // editor's values reached the work table.
            ASSERT_TRUE(e.edit("tb3alap", Decimal(123'456), ui));
            e.press("c_ok", ui);
            // Read before "Mégsem" is pressed, so that it tells the outcome of "Ok" alone.
            closed = e.close_requested();
            if (!closed) e.press("c_megs", ui);
        };
        run();
        EXPECT_EQ(closed, !c.wrong) << c.name << c.tol.str();
        EXPECT_EQ(ui_.messages().size(), c.wrong ? 1u : 0u);
        if (c.wrong) {
            EXPECT_EQ(ui_.messages()[0], "HIBA: Helytelen kitöltés.");
        }
        // "Mégsem" leaves the collected figures; "Ok" copies the stored ones.
        EXPECT_EQ(jr().num("tb3alap"), Decimal(c.wrong ? 0 : 123'456)) << c.name;
        if (!c.wrong) {
            // The last case expects an empty date where the case before stored 2016.06.01, so a
            // cleared leave must overwrite the old one.
            EXPECT_EQ(jr().date("fiznelkt3"), c.tol);
        }
    }
}

} // namespace
} // namespace dax::certificates
