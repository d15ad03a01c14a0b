/*
 * Checks the quarterly average at two levels: the calculating functions on open cursors, and the
 * form driven by button presses with scripted answers. The constructor prepares one employee, the
 * flags that decide which items count, and a working date in April 2017, so the form computes the
 * first quarter of 2017 unless a test moves the date. Tests add the pay records they need, open
 * the form and read the atlag rows back from the same database. Dialog answers have to be queued
 * before the press that raises the question. The January case builds a second database for the
 * previous year.
 */
#include "timedata/quarterly_averages.h"

#include <gtest/gtest.h>

#include "forms_fixture.h"
#include "timedata/pay_items.h"

namespace dax::timedata {
namespace {

using testing::Fields;
using testing::FormData;
namespace store = platform::store;

// Item 10 counts for the average (its parameter flag), item 20 is a quantity (its code flag).
class QuarterlyAverages : public FormData {
protected:
    QuarterlyAverages() {
        kiss_ =
            add_employee("1", "Kiss", {{"belep", Date(2010, 1, 1)}, {"besber1", Decimal(5000)}});
        // The flag is written on every row, not just on record 10, so flags already in the table
        // cannot bring other items into the sums. The matrix row is chosen by record number, the
        // berkod row by its trimmed code text.
        store::Cursor m = db_->cursor("matrix");
        for (m.go_top(); !m.eof(); m.skip())
            m.replace("atlag", m.recno() == 10);
        store::Cursor b = db_->cursor("berkod");
        for (b.go_top(); !b.eof(); b.skip())
            b.replace("oszto", text::trim(b.str("kod")) == "20");
        set_today(Date(2017, 4, 3));
    }
    // Keeps the two date fields in step: for 3 April 2017 evho becomes 2017 * 100 + 4 = 201704.
    void set_today(Date d) {
        store::Cursor h = db_->cursor("hvez");
        h.go_top();
        h.replace("today", d);
        h.replace("evho", std::to_string(d.year() * 100 + d.month()));
    }
    // Puts the amount in slot 0 under item 10, the flagged one, so it counts for the average. The
    // caller's fields are appended, which leaves slot 1 free for a quantity item.
    void month(const std::string& azon, const std::string& evho, const std::string& berkod1,
               const Fields& more, int amount) {
        Fields f = {{"berkod1", berkod1}, {"bkod0", Decimal(10)}, {"berft0", Decimal(amount)}};
        f.insert(f.end(), more.begin(), more.end());
        add_pay_record(azon + evho, f);
    }
    // The form is given a pointer to host_, a fixture member, which outlives the forms held as
    // locals in the tests. EXPECT is used because a fatal GoogleTest assertion cannot stand in a
    // function that returns a value.
    std::unique_ptr<QuarterlyAveragesForm> open() {
        auto f = std::make_unique<QuarterlyAveragesForm>(app_);
        f->set_report_host(&host_);
        EXPECT_TRUE(f->open(ui_));
        return f;
    }
    std::string kiss_;
    forms::ScriptedLstHost host_;
};

TEST_F(QuarterlyAverages, DivisorsByWageForm) {
    // Monthly wage: 60 days worked, 3 paid holiday days, 126 000 flagged.
    month(kiss_, "201701", "01", {{"lednap", Decimal(20)}, {"szabnap", Decimal(3)}}, 42000);
    month(kiss_, "201702", "01", {{"lednap", Decimal(20)}}, 42000);
    month(kiss_, "201703", "01", {{"lednap", Decimal(20)}}, 42000);
    // Hourly: 480 hours, 2 paid days, 24 800: divisor 496.
    const std::string nagy = add_employee("2", "Nagy");
    month(nagy, "201701", "19", {{"ledora", Decimal(480)}, {"fizunn", Decimal(2)}}, 24800);
    // Performance: hours, idle hours and a quantity of item 20 entered as 4 hours.
    const std::string toth = add_employee("3", "Toth");
    month(toth, "201702", "31",
          {{"telora", Decimal(100)}, {"alloora", Decimal(16)}, {"bkod1", Decimal(20)}}, 12000);
    // Slot 1 of the pay record names item 20 without an amount; the 4 hours come from ft in this
    // row of the same month.
    add("potlek", {{"azon", toth + "201702"}, {"kod", pay_item_code(20)}, {"ft", Decimal(4)}});
    // An unflagged amount, nothing else.
    const std::string szabo = add_employee("4", "Szabo");
    add_pay_record(szabo + "201701",
                   {{"bkod0", Decimal(11)}, {"berft0", Decimal(9000)}, {"lednap", Decimal(20)}});
    store::Cursor ber = db_->cursor("ber"), pot = db_->cursor("potlek"), mx = db_->cursor("matrix"),
                  bk = db_->cursor("berkod");
    const Quarter q{2017, 1};
    // Flagged amount over divisor: 126 000 / (60 + 3) = 2000, then 24 800 / (480 + 2 * 8) = 50,
    // then 12 000 / (100 + 16 + 4) = 100.
    EXPECT_EQ(quarter_average(ber, pot, mx, bk, kiss_, q), Decimal::parse("2000.00"));
    EXPECT_EQ(quarter_average(ber, pot, mx, bk, nagy, q), Decimal::parse("50.00"));
    EXPECT_EQ(quarter_average(ber, pot, mx, bk, toth, q), Decimal(100));
    // An unflagged amount leaves the sum at zero despite 20 days worked. The next key has no pay
    // records at all, and it also gives zero instead of a division by zero.
    EXPECT_EQ(quarter_average(ber, pot, mx, bk, szabo, q), Decimal(0));
    EXPECT_EQ(quarter_average(ber, pot, mx, bk, key("9"), q), Decimal(0));
}

TEST_F(QuarterlyAverages, QuartersAndTheirMean) {
    // February does not follow the end of a quarter, so there is no result. January steps back to
    // the fourth quarter of the year before.
    EXPECT_FALSE(quarter_before(2017, 2));
    EXPECT_EQ(quarter_before(2017, 1)->year, 2016);
    EXPECT_EQ(quarter_before(2017, 1)->q, 4);
    EXPECT_EQ(quarter_before(2017, 10)->q, 3);
    // The slots stand for calendar quarters, first to fourth, whatever year each figure comes
    // from.
    const std::array<Decimal, 4> n = {Decimal(1000), Decimal(1200), Decimal(1100), Decimal(1300)};
    const Date april(2017, 4, 1);
    // An entry in 2010 lets all four slots count: (1000 + 1200 + 1100 + 1300) / 4 = 1150.
    EXPECT_EQ(four_quarter_mean(n, Date(2010, 1, 1), april, 1), Decimal::parse("1150.00"));
    // A recent entrant: the quarters passed since the entry, never the working month's own
    // quarter, which holds nothing of the employment yet.
    struct Case {
        Date belep, reference;
        int computed;
        const char* mean;
    };
    for (const Case& c : {
             Case{Date(2017, 2, 1), april, 1, "1000"},             // February: the first quarter
             Case{Date(2017, 2, 1), Date(2017, 7, 1), 2, "1100"},  // in July: the first two
             Case{Date(2017, 5, 2), Date(2017, 10, 1), 3, "1150"}, // May: second and third
             Case{Date(2016, 4, 5), april, 1, "1150"},             // April 2016: all four
             Case{Date(2017, 4, 3), april, 1, "0"},                // entered after the quarter
         })
        EXPECT_EQ(four_quarter_mean(n, c.belep, c.reference, c.computed), Decimal::parse(c.mean))
            << c.belep.str() << " " << c.reference.str();
    // An entrant of August 2016 in a January computation: the third and fourth quarters.
    EXPECT_EQ(four_quarter_mean(n, Date(2016, 8, 1), Date(2017, 1, 1), 4), Decimal(1200));
    // Edited: a recent entrant takes the quarter before the working month's.
    EXPECT_EQ(edited_mean(n, Date(2017, 2, 1), april), Decimal(1000));
    EXPECT_EQ(edited_mean(n, Date(2001, 2, 1), april), Decimal(1150));
}

TEST_F(QuarterlyAverages, TheStartRefusesOtherMonthsAndAsksFirst) {
    set_today(Date(2017, 2, 15));
    auto f = open();
    f->press("b_start", ui_);
    EXPECT_EQ(ui_.last_text(), "2017.02.15\nA beállitott dátum nem alkalmas átlag számitásra.");
    set_today(Date(2017, 4, 3));
    month(kiss_, "201701", "01", {{"lednap", Decimal(10)}}, 10000);
    f = open();
    // Declining the question must leave atlag without a row for Kiss, although a pay record is
    // there to average.
    ui_.answer(false);
    f->press("b_start", ui_);
    EXPECT_EQ(ui_.log().back().text, "A 2017.1. negyedévi számitás következik.\nRendben van?");
    EXPECT_FALSE(averages(kiss_));
}

TEST_F(QuarterlyAverages, RowsCreatedOnlyForAnAverageAndUpdatedWithTheirMean) {
    month(kiss_, "201701", "01", {{"lednap", Decimal(10)}}, 10000);
    const std::string nagy = add_employee("2", "Nagy");
    // Nagy has no pay record in the quarter, so the run has to replace the old 500 with 0.
    add("atlag", {{"azon", nagy},
                  {"natlag1", Decimal(500)},
                  {"natlag2", Decimal(1200)},
                  {"natlag3", Decimal(1100)},
                  {"natlag4", Decimal(1300)}});
    // A second row of the same employee, told apart by tvmez. Its 7 is not the figure the checks
    // below expect.
    add("atlag", {{"azon", nagy}, {"tvmez", std::string("PÓTLÉK")}, {"natlag1", Decimal(7)}});
    add_employee("3", "Toth");
    auto f = open();
    ui_.answer(true);
    f->press("b_start", ui_);
    auto k = averages(kiss_);
    ASSERT_TRUE(k);
    EXPECT_EQ(k->num("natlag1"), Decimal(1000));
    // The new row takes its one computed quarter as the mean: 1000, not 1000 / 4.
    EXPECT_EQ(k->num("negyatl"), Decimal(1000));
    auto n = averages(nagy);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->num("natlag1"), Decimal(0));
    // In the existing row the zeroed quarter still counts in the divisor: (0 + 1200 + 1100 + 1300)
    // / 4 = 900.
    EXPECT_EQ(n->num("negyatl"), Decimal(900));
    EXPECT_FALSE(averages(key("3")));
    // Nagy's two rows and the one created for Kiss; Toth has no average and gets no row.
    EXPECT_EQ(count("atlag"), 3);
}

TEST_F(QuarterlyAverages, JanuaryReadsThePreviousYear) {
    set_today(Date(2017, 1, 10));
    {
        auto f = open();
        // Two answers are queued: yes to the start, then no file chosen when the previous year's
        // data is asked for.
        ui_.answer(true).answer_file(std::nullopt);
        f->press("b_start", ui_);
        EXPECT_EQ(ui_.last_text(), "Nem találtam előző évi adatokat.");
    }
    // The sibling folder of 2016 with its own records.
    const auto dir16 = data_.path().parent_path() / "dax16w";
    std::filesystem::create_directories(dir16);
    {
        // The inner block destroys the cursor and the database handle before the form goes to this
        // folder.
        store::OpenOptions o;
        o.database = dir16 / "dax.db";
        o.create = true;
        auto prev = store::Database::open(schema::catalogue(), o);
        prev->create_missing_tables();
        schema::load_delivered(*prev, {"matrix", "berkod"}, schema::delivered_dir());
        // The previous year's database has its own matrix table, so item 10 is flagged here again.
        store::Cursor m = prev->cursor("matrix");
        for (m.go_top(); !m.eof(); m.skip())
            m.replace("atlag", m.recno() == 10);
        dax::testing::append_row(*prev, "fotorzs", {{"azon", kiss_}, {"belep", Date(2010, 1, 1)}});
        dax::testing::append_row(*prev, "ber",
                                 {{"azon", kiss_ + "201611"},
                                  {"berkod1", std::string("01")},
                                  {"lednap", Decimal(20)},
                                  {"bkod0", Decimal(10)},
                                  {"berft0", Decimal(60000)}});
    }
    auto f = open();
    // One answer is enough this time, because the folder is found without asking for a file.
    ui_.answer(true);
    f->press("b_start", ui_);
    auto k = averages(kiss_);
    ASSERT_TRUE(k);
    // 60 000 / 20 days = 3000, stored in the fourth slot because November belongs to the last
    // quarter of 2016.
    EXPECT_EQ(k->num("natlag4"), Decimal(3000));
    EXPECT_EQ(k->num("negyatl"), Decimal(3000));
}

TEST_F(QuarterlyAverages, EditingClearingAndTheList) {
    auto f = open();
    f->press("c_info", ui_);
    EXPECT_EQ(ui_.last_text(), "A dolgozóknak nincs számitott/bevitt átlagbére.");
    f->press("c_modos", ui_);
    EXPECT_TRUE(f->editing());
    f->edit("natlag1", Decimal(1000), ui_);
    f->edit("natlag2", Decimal(1200), ui_);
    // The mean follows the edits before c_ok saves them: (1000 + 1200 + 0 + 0) / 4 = 550.
    EXPECT_EQ(f->value("negyatl"), forms::Value(Decimal(550)));
    f->press("c_ok", ui_);
    EXPECT_FALSE(f->editing());
    EXPECT_EQ(averages(kiss_)->num("negyatl"), Decimal(550));
    // Clearing changes the values on the form and not the stored row, so c_megs can bring them
    // back.
    f->press("c_torol", ui_);
    EXPECT_EQ(f->value("natlag1"), forms::Value(Decimal(0)));
    f->press("c_megs", ui_);
    EXPECT_EQ(f->value("natlag1"), forms::Value(Decimal(1000)));
    EXPECT_EQ(averages(kiss_)->num("natlag2"), Decimal(1200));
    host_.press("preview");
    f->press("c_info", ui_);
    ASSERT_EQ(host_.outputs().size(), 1u);
    EXPECT_EQ(host_.opened(), std::vector<std::string>{"atlsz"});
    store::Cursor w = db_->cursor(f->list_table());
    w.go_top();
    ASSERT_FALSE(w.eof());
    EXPECT_EQ(text::trim(w.str("dnev")), "Kiss Anna");
    EXPECT_EQ(w.num("negyatl"), Decimal(550));
}

} // namespace
} // namespace dax::timedata

namespace dax::timedata {
namespace {

TEST_F(QuarterlyAverages, TheFinderMakesTheChosenEmployeeCurrent) {
    const std::string nagy = add_employee("2", "Nagy");
    add("atlag", {{"azon", nagy}, {"negyatl", Decimal(321)}});
    auto f = open();
    EXPECT_EQ(f->current(), 0); // Kiss first in name order
    // Takes the place of the search dialog: it moves the cursor it is handed to Nagy and returns
    // whether the key was found. It also changes that cursor's order, yet the form must still
    // report Nagy at index 1 of the name order.
    f->set_finder([&](store::Cursor& c, const std::string&, platform::prompt::Ui&) {
        c.set_order("azon");
        return c.seek_exact(nagy);
    });
    f->press("c_keres", ui_);
    EXPECT_EQ(f->current(), 1);
    EXPECT_EQ(f->value("negyatl"), forms::Value(Decimal(321)));
}

} // namespace
} // namespace dax::timedata
