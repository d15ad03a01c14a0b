// The labour statistics forms: the run and its reprint, the drop-down and the analytics page,
// the previous year's sick leaves of a January, the notes' notice of a from-month without
// payroll.
#include <gtest/gtest.h>

#include <filesystem>

#include "../cards/list_fixture.h"
#include "platform/store/earlier_year.h"
#include "schema/catalogue.h"
#include "schema/delivered.h"
#include "statistics/labour_statistics_form.h"

namespace dax::statistics {
namespace {

using cards::testing::ListData;
namespace store = platform::store;

class LabourFormTest : public ListData {
public:
    // A full-time manual worker's pay record of the month with its weekly hours.
    std::string worker(const std::string& dnev, const std::string& alkmin = "20") {
        const std::string azon = employee(dnev, "Béla", {{"neme", Decimal(1)}});
        for (int m = 1; m <= 4; ++m) {
            pay(azon, m,
                {{"alkmin", alkmin},
                 {"feorsz", std::string("7111")},
                 {"berido", Decimal(200000)},
                 {"oszjar", Decimal(200000)}});
            add("tkieg", {{"azon", month(azon, m)}, {"hetiido", Decimal(40)}});
        }
        return azon;
    }
    std::vector<std::string> megnev() {
        std::vector<std::string> out;
        for (const auto& r : work_rows("MSL", {"megnev"}, "rmez"))
            out.push_back(r[0]);
        return out;
    }
};

TEST_F(LabourFormTest, RunReprintAndAnalytics) {
    worker("Antal");
    const std::string other = worker("Bodor", "10"); // in no category
    auto f = open_list<LabourReportForm>();
    EXPECT_FALSE(f->state("tipus").visible);
    EXPECT_FALSE(f->page_enabled(1));
    f->edit("tolho", Decimal(1), ui_);
    f->edit("igho", Decimal(3), ui_);
    EXPECT_TRUE(run_previewed(*f).empty()) << ::testing::PrintToString(ui_.messages());
    EXPECT_EQ(host_->opened(), std::vector<std::string>{"mstat1"});
    EXPECT_EQ(work_rows("MST", {"evho", "TF1_01", "HHH_01"}, "evho"),
              (std::vector<std::vector<std::string>>{
                  {"201701", "1", "1"}, {"201702", "1", "1"}, {"201703", "1", "1"}}));
    EXPECT_TRUE(f->state("tipus").visible);
    EXPECT_TRUE(f->page_enabled(1));

    // While the drop-down shows, "Inform." prints the tables of the run again, the summary
    // with "ÉVES".
    const std::string late = employee("Csonka", "Béla", {{"neme", Decimal(1)}});
    pay(late, 2,
        {{"alkmin", std::string("20")},
         {"feorsz", std::string("7111")},
         {"oszjar", Decimal(100000)}});
    add("tkieg", {{"azon", month(late, 2)}, {"hetiido", Decimal(40)}});
    f->edit("tipus", std::string("2"), ui_);
    EXPECT_TRUE(run_previewed(*f).empty());
    EXPECT_EQ(host_->opened().back(), "mstat2");
    EXPECT_EQ(work_rows("MST", {"evho"}).size(), 3u);
    EXPECT_EQ(work_rows("MSS", {"evho", "TF1_01", "S11_01"}),
              (std::vector<std::vector<std::string>>{{"170103", "1", "2"}}));

    // The analytics: right after a run only the persons of no category are ticked.
    f->page_changed(1, ui_);
    EXPECT_TRUE(run_previewed(*f).empty());
    EXPECT_EQ(host_->opened().back(), "mstata1");
    for (const std::string& line : megnev())
        EXPECT_EQ(line.rfind("Bodor Béla", 0), 0u) << line;
    EXPECT_EQ(megnev().size(), 6u); // three months, headcount and earnings
    f->press("b_megsem", ui_);
    EXPECT_EQ(run_previewed(*f),
              std::vector<std::string>{"KÖZLEMÉNY: Ön nem nem választott az adatok közül."});

    // One person: the finder closed empty, then the employee chosen.
    f->edit("valasztas", std::string("2"), ui_);
    EXPECT_FALSE(f->state("tetelx").visible);
    EXPECT_FALSE(f->state("c_info").visible);
    f->set_person_finder(
        [](store::Cursor&, const std::string&, platform::prompt::Ui&) { return false; });
    ui_.clear();
    f->press("b_keres", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"KÖZLEMÉNY: Nem választott dolgozót."});
    f->set_person_finder([&](store::Cursor& fotorzs, const std::string&, platform::prompt::Ui&) {
        return fotorzs.seek_exact(other);
    });
    f->press("b_keres", ui_);
    EXPECT_EQ(std::get<std::string>(f->value("dolgozo")), "Bodor Béla");
    EXPECT_TRUE(f->state("c_info").visible);
    EXPECT_TRUE(run_previewed(*f).empty());
    EXPECT_EQ(work_rows("MSL", {"tip"}).size(), 6u);

    // A changed month leaves the results: the next "Inform." runs anew and sees February's row.
    f->page_changed(0, ui_);
    f->edit("igho", Decimal(2), ui_);
    EXPECT_FALSE(f->state("tipus").visible);
    EXPECT_FALSE(f->page_enabled(1));
    EXPECT_TRUE(run_previewed(*f).empty());
    EXPECT_EQ(work_rows("MST", {"evho", "TF1_01"}, "evho"),
              (std::vector<std::vector<std::string>>{{"201701", "1"}, {"201702", "2"}}));
}

TEST_F(LabourFormTest, JanuaryTakesTheSickLeaveOfDecember) {
    const std::string azon = worker("Antal");
    add("tavol", {{"azon", month(azon, 1)},
                  {"kod", std::string("01")},
                  {"tol", Date(2017, 1, 1)},
                  {"ig", Date(2017, 1, 31)}});
    auto f = open_list<LabourReportForm>();
    f->edit("tolho", Decimal(1), ui_);
    f->edit("igho", Decimal(1), ui_);
    // Without the previous year the sick leave of January deducts nothing.
    EXPECT_TRUE(run_previewed(*f).empty());
    EXPECT_EQ(work_rows("MST", {"TF1_01"}), (std::vector<std::vector<std::string>>{{"1"}}));

    {
        const auto dir = store::earlier_year_dir(data_.path(), 2016);
        std::filesystem::create_directories(dir);
        store::OpenOptions o;
        o.database = dir / "dax.db";
        o.create = true;
        auto prev = store::Database::open(schema::catalogue(), o);
        prev->create_missing_tables();
        schema::load_delivered(*prev, {"tvok"}, schema::delivered_dir());
        // Twenty days of sick leave up to the last day of December: 11 days of January are not
        // deducted, 20 are.
        prev->cursor("tavol").append({{"azon", azon + std::string("201612")},
                                      {"kod", std::string("01")},
                                      {"tol", Date(2016, 12, 12)},
                                      {"ig", Date(2016, 12, 31)}});
    }
    f->edit("igho", Decimal(2), ui_);
    f->edit("igho", Decimal(1), ui_);
    EXPECT_TRUE(run_previewed(*f).empty());
    EXPECT_EQ(work_rows("MST", {"TF1_01"}), (std::vector<std::vector<std::string>>{{"0.355"}}));
}

TEST_F(LabourFormTest, NotesRunAndFromMonthWithoutPayroll) {
    worker("Antal");
    auto f = open_list<AnnualNotesStatisticsForm>();
    EXPECT_EQ(f->layout().pages.at(0).caption, "Összesitett jelentés");
    f->edit("tolho", Decimal(1), ui_);
    f->edit("igho", Decimal(4), ui_);
    EXPECT_TRUE(run_previewed(*f).empty());
    EXPECT_EQ(host_->opened(), std::vector<std::string>{"mstkieg1"});
    EXPECT_EQ(work_rows("MKT", {"tolig", "TF1_01", "S18_01", "TF1_02"}),
              (std::vector<std::vector<std::string>>{{"2017.01-2017.04", "1", "1", "800"}}));

    // A from-month without payroll inside the bounds: the notice and nothing built.
    store::Cursor b = db_->cursor("ber");
    for (b.go_top(); !b.eof(); b.skip())
        if (b.str("azon").substr(15, 6) == "201702") b.del();
    f->edit("tolho", Decimal(2), ui_);
    EXPECT_EQ(run_previewed(*f),
              std::vector<std::string>{"KÖZLEMÉNY: 001/201702 cégre/tárgyidőre nem számfejtett."});
    EXPECT_EQ(host_->opened().size(), 1u);
    EXPECT_EQ(work_rows("MKT", {"tolig"}),
              (std::vector<std::vector<std::string>>{{"2017.01-2017.04"}}));
}

} // namespace
} // namespace dax::statistics
