/*
 * Checks how the monthly average headcount and the day quota drawn from it are computed, asked
 * for, edited and used up. The tests write payroll rows or estat fields through cursors, run the
 * counter, the dialog or a booking, and read the result back from the firm's estat row. A
 * two-digit suffix there is the month: lh is a month's headcount, let the average, trv the days
 * allowed, tny the days used. The booking tests rest on the four fields their fixture sets first.
 */
#include "casual/day_quota.h"

#include <gtest/gtest.h>

#include "casual/headcount_form.h"
#include "casual_fixture.h"
#include "support/temp_dir.h"

namespace {

using namespace dax;
using namespace dax::casual;
namespace store = dax::platform::store;

// Pads the number to twelve digits after the firm's code: person(7) is ABC000000000007, fifteen
// characters, to which the pay records append year and month.
std::string person(int i) {
    std::string n = std::to_string(i);
    return "ABC" + std::string(12 - n.size(), '0') + n;
}

std::string evho(int year, int month) {
    return std::to_string(year) + (month < 10 ? "0" : "") + std::to_string(month);
}

// An employee of the regular payroll and the pay records of the months, as the month's run
// leaves them: the pay record with its relation and the settings row with the weekly hours.
void add_employee(store::Database& db, int i, int year, const std::vector<int>& months,
                  int hetiido = 40, const std::string& alkmin = "20") {
    store::Cursor f = db.cursor("fotorzs");
    f.append({{"azon", person(i)}, {"dnev", std::string("Dolgozó")}, {"belep", Date(2010, 1, 1)}});
    store::Cursor b = db.cursor("ber");
    store::Cursor t = db.cursor("tkieg");
    for (int m : months) {
        // Both rows take the same key, for example ABC000000000001201702, which is what ties the
        // weekly hours to the pay record.
        b.append({{"azon", person(i) + evho(year, m)}, {"alkmin", alkmin}});
        t.append({{"azon", person(i) + evho(year, m)}, {"hetiido", Decimal(hetiido)}});
    }
}

class Quota : public casual::testing::CasualData {
protected:
    // Reads the first row, which is enough while the tests hold one firm. -1 means that there is
    // no row, so a missing row cannot pass for a stored 0.
    Decimal estat(const std::string& field) {
        store::Cursor e = db_->cursor("estat");
        e.go_top();
        return e.eof() ? Decimal(-1) : e.num(field);
    }
    std::string mark(int month) {
        store::Cursor e = db_->cursor("estat");
        e.go_top();
        return e.str(estat_field("jel", month));
    }
    void set_estat(const std::string& field, int value) {
        store::Cursor e = db_->cursor("estat");
        e.go_top();
        if (e.eof()) e.append({{"cazon", std::string("ABC")}});
        e.replace(field, value);
    }
    void compute(int month, bool recompute, store::EarlierYear* earlier = nullptr) {
        HeadcountCounter counter(*db_, "ABC", 2017, earlier);
        szamol(*db_, counter, "ABC", 2017, month, recompute);
    }
};

TEST_F(Quota, WhoCountsInAMonth) {
    add_employee(*db_, 1, 2017, {1, 2}, 30);
    add_employee(*db_, 2, 2017, {1, 2}, 30);
    add_employee(*db_, 3, 2017, {2}, 40);
    add_employee(*db_, 4, 2017, {1, 2}, 40, "90"); // another relation never counts
    HeadcountCounter counter(*db_, "ABC", 2017, nullptr);
    // In January the two 30-hour workers are the ones with alkmin 20, and they count as 0; in
    // February the 40-hour worker joins them and the count is 3.
    EXPECT_EQ(counter.month_headcount(1, false), Decimal(0));
    EXPECT_EQ(counter.month_headcount(2, false), Decimal(3));
}

TEST_F(Quota, MarchWithAndWithoutTheEarlierYear) {
    for (int i = 1; i <= 2; ++i)
        add_employee(*db_, i, 2017, {1, 2});
    // Without the earlier year the average rests on January and February alone: (2 + 2) / 2 = 2,
    // and trv03 is 2 x 31 = 62. The exclamation mark tells that part of the window was missing.
    compute(3, false);
    EXPECT_EQ(estat("let03"), Decimal(2));
    EXPECT_EQ(estat("trv03"), Decimal(62));
    EXPECT_EQ(mark(3), "!");
    EXPECT_EQ(estat("lh01"), Decimal(2));

    dax::testing::TempDir older("dax16w");
    {
        store::OpenOptions o;
        o.database = older.path() / "dax.db";
        o.create = true;
        auto db16 = store::Database::open(schema::catalogue(), o);
        db16->create_missing_tables();
        for (int i = 1; i <= 8; ++i)
            add_employee(*db16, i, 2016, {9, 10, 11, 12});
    }
    // The inner block has closed db16 by now, so the earlier year's tables are written before
    // EarlierYear opens the folder.
    store::EarlierYear earlier(schema::catalogue(), store::EarlierYear::Folder{older.path()}, 2016);
    ASSERT_TRUE(earlier.available());
    // The recompute flag replaces the March figures stored above. An average of 6 gives 4 x 31 =
    // 124 days, so trv does not grow in step with let.
    compute(3, true, &earlier);
    EXPECT_EQ(estat("let03"), Decimal(6)); // (4 x 8 + 2 x 2) / 6
    EXPECT_EQ(estat("trv03"), Decimal(124));
    EXPECT_EQ(mark(3), " ");
    EXPECT_EQ(estat("lh12"), Decimal(8));
}

// The stored average of the month decides: a missing row and a 0 both bring up the question, while
// 4 silences it.
TEST_F(Quota, AskedWhileTheAverageIsZero) {
    EXPECT_EQ(headcount_question(*db_, "ABC", 3),
              "Aktuális hónap=03\nA stat.létszám nincs meghatározva.\nLétszám számitás inditható?");
    compute(3, false);
    EXPECT_TRUE(headcount_question(*db_, "ABC", 3)); // a computed 0 is asked again
    set_estat("let03", 4);
    EXPECT_FALSE(headcount_question(*db_, "ABC", 3));
}

// January's window lies wholly in the earlier year, so the average is 0 and the month is marked;
// trv01 is still 1 x 31, not 0.
TEST_F(Quota, JanuaryWithoutTheEarlierYear) {
    compute(1, false);
    EXPECT_EQ(estat("let01"), Decimal(0));
    EXPECT_EQ(estat("trv01"), Decimal(31));
    EXPECT_EQ(mark(1), "!");
}

TEST_F(Quota, TheDialogComputesOnceAndRecomputesWhenAsked) {
    for (int i = 1; i <= 6; ++i)
        add_employee(*db_, i, 2017, {1, 2});
    {
        HeadcountForm f(*db_, "ABC", "Próba Kft.", Date(2017, 3, 15), nullptr);
        ASSERT_TRUE(f.open(ui_));
        EXPECT_EQ(f.layout().caption, "Átlagos statisztikai létszám");
    }
    EXPECT_EQ(estat("let03"), Decimal(6));
    EXPECT_EQ(estat("trv03"), Decimal(124));
    for (int i = 7; i <= 30; ++i)
        add_employee(*db_, i, 2017, {1, 2});
    // By now 30 employees are on record. Opening again counts them into lh02 but keeps the stored
    // average of 6 and its 124 days, which change only on request.
    HeadcountForm f(*db_, "ABC", "Próba Kft.", Date(2017, 3, 15), nullptr);
    ASSERT_TRUE(f.open(ui_));
    EXPECT_EQ(estat("let03"), Decimal(6));
    EXPECT_EQ(estat("trv03"), Decimal(124));
    EXPECT_EQ(estat("lh02"), Decimal(30)); // the window's headcounts are rewritten

    ui_.answer(false);
    EXPECT_FALSE(f.recompute(ui_));
    EXPECT_EQ(estat("let03"), Decimal(6));
    ASSERT_EQ(ui_.log().size(), 1u);
    EXPECT_EQ(ui_.log()[0].title, "FIGYELEM");
    EXPECT_EQ(ui_.log()[0].text,
              "Időszak:1-3\nMindent újra számol.\nAz adatok felüliródnak.\nRendben van? Indulhat?");
    // After a yes, months 1 to 3 are computed anew: (30 + 30) / 2 = 30 for March, with 6 x 31 =
    // 186 days.
    ui_.answer(true);
    f.press(HeadcountForm::k_recompute, ui_);
    EXPECT_EQ(estat("let03"), Decimal(30));
    EXPECT_EQ(estat("trv03"), Decimal(186));
    EXPECT_EQ(estat("let02"), Decimal(30)); // February's window is January alone

    // Typed values are stored as typed; the monthly headcounts are read only.
    EXPECT_TRUE(f.panel_edit("trv", 2, Decimal(200), ui_));
    // Panel rows count from 0, so row 2 is March.
    EXPECT_EQ(estat("trv03"), Decimal(200));
    EXPECT_FALSE(f.panel_edit("lh", 2, Decimal(1), ui_));
    ui_.clear();
    EXPECT_FALSE(f.panel_edit("let", 2, Decimal(10'000'000), ui_));
    EXPECT_EQ(ui_.last_title(), "HIBA");
    EXPECT_EQ(estat("let03"), Decimal(30));
    EXPECT_EQ(f.panel_cell("trv", 2).value, store::Value(Decimal(200)));
}

class QuotaBooking : public Quota {
protected:
    // The allowance up to March is 10 + 20 = 30 and the use is 10 + 18 = 28. January is used up by
    // itself, so the two days left are March's.
    QuotaBooking() {
        set_estat("trv01", 10);
        set_estat("tny01", 10);
        set_estat("trv03", 20);
        set_estat("tny03", 18); // two days left
    }
    // This name hides CasualData::period, which reads a field of a stored period; a test that
    // needs that one has to name its class.
    QuotaPeriod period(int days, int mod1 = 0, const std::string& kod = "06",
                       Date tol = Date(2017, 3, 6)) {
        return {kod, mod1, tol, Decimal(days)};
    }
};

TEST_F(QuotaBooking, APeriodThatDoesNotFitIsTaxedInFull) {
    // Three days against two left gives -1. Nothing is booked, not even the two days that would
    // fit: mod1 turns to 2 and tny03 stays 18.
    const QuotaStep s = statup1(*db_, "ABC", 3, period(3), '+');
    EXPECT_EQ(s.mod1, 2);
    ASSERT_TRUE(s.notice);
    EXPECT_EQ(s.notice->title, "KÖZLEMÉNY");
    EXPECT_EQ(s.notice->text, "Még lehet=2\nA ledolg.nap=3\nEgyenleg=-1\nKedvezmény letiltva.");
    EXPECT_EQ(estat("tny03"), Decimal(18));
    EXPECT_EQ(s.boxes.lehet, Decimal(2));
}

TEST_F(QuotaBooking, NoDaysLeftOrDaysEnough) {
    set_estat("tny03", 20);
    QuotaStep s = statup1(*db_, "ABC", 3, period(1), '+');
    EXPECT_EQ(s.mod1, 2);
    EXPECT_FALSE(s.notice);

    // Exactly three days are left now, and a period of three still fits: 17 + 3 = 20 brings the
    // use up to the allowance of 30.
    set_estat("tny03", 17);
    s = statup1(*db_, "ABC", 3, period(3), '+');
    EXPECT_EQ(s.mod1, 1);
    EXPECT_FALSE(s.notice);
    EXPECT_EQ(estat("tny03"), Decimal(20));
    EXPECT_EQ(s.boxes.keret, Decimal(30));
    EXPECT_EQ(s.boxes.felhasznalt, Decimal(30));

    // A deleted period gives its days back.
    s = statup1(*db_, "ABC", 3, period(3, 1), '-');
    EXPECT_EQ(estat("tny03"), Decimal(17));
    EXPECT_EQ(s.boxes.lehet, Decimal(3));
}

// Such periods keep the mod1 they came with, and deleting one must not give back days it did not
// take.
TEST_F(QuotaBooking, OtherKindsAndModeTwoLeaveTheQuota) {
    for (const auto& p : {period(1, 2), period(1, 0, "05")}) {
        EXPECT_EQ(statup1(*db_, "ABC", 3, p, '+').mod1, p.mod1);
        statup1(*db_, "ABC", 3, p, '-');
    }
    EXPECT_EQ(estat("tny03"), Decimal(18));
}

TEST_F(QuotaBooking, TwoWorkstationsCannotBothTakeTheLastDays) {
    const std::string w = add_worker("Nagy", "Éva");
    const std::int64_t first =
        add_period(w, Date(2017, 3, 6), Date(2017, 3, 7), "06", {{"lednap", Decimal(2)}});
    const std::int64_t second =
        add_period(w, Date(2017, 3, 8), Date(2017, 3, 9), "06", {{"lednap", Decimal(2)}});
    store::OpenOptions o;
    o.database = app_.database_file();
    o.busy_timeout_ms = 100;
    auto other = store::Database::open(schema::catalogue(), o);
    {
        // Keeping tx open over both calls makes the two saves overlap; the second workstation can
        // book once this one has committed.
        store::Transaction tx(*db_);
        EXPECT_EQ(book_new_period(*db_, "ABC", 3, first).mod1, 1);
        // The other workstation's save waits for this one instead of reading the days left.
        EXPECT_THROW(book_new_period(*other, "ABC", 3, second), store::BusyError);
        tx.commit();
    }
    const QuotaStep s = book_new_period(*other, "ABC", 3, second);
    EXPECT_EQ(s.mod1, 2);
    EXPECT_FALSE(s.notice); // no day was left
    EXPECT_EQ(CasualData::period(first, "mod1"), Decimal(1));
    EXPECT_EQ(CasualData::period(second, "mod1"), Decimal(2));
    EXPECT_EQ(estat("tny03"), Decimal(20));
}

TEST_F(QuotaBooking, DaysAreBookedInTheMonthOfTheStart) {
    // The working month is 3, but the start on February 20 decides the field, so the two days land
    // in tny02.
    statup1(*db_, "ABC", 3, period(2, 0, "06", Date(2017, 2, 20)), '+');
    EXPECT_EQ(estat("tny02"), Decimal(2));
    EXPECT_EQ(estat("tny03"), Decimal(18));
    statup2(*db_, "ABC", 2017, 3);
    EXPECT_EQ(estat("tny02"), Decimal(2)); // the recount touches the working month only
}

TEST_F(QuotaBooking, TheRecountTakesTicketsAndUncalculatedPeriods) {
    const std::string w = add_worker("Nagy", "Éva");
    const std::string abroad = add_worker("Kiss", "Ádám", {{"kulfbizt", true}});
    add_period(w, Date(2017, 3, 1), Date(2017, 3, 2), "06",
               {{"mod1", Decimal(1)}, {"lednap", Decimal(2)}}); // saved, not calculated
    add_period(
        w, Date(2017, 3, 6), Date(2017, 3, 8), "06",
        {{"mod1", Decimal(1)}, {"lednap", Decimal(3)}, {"szamf", true}, {"ktjegy", Decimal(3000)}});
    add_period(w, Date(2017, 3, 9), Date(2017, 3, 12), "06",
               {{"mod1", Decimal(2)}, {"lednap", Decimal(4)}}); // taxed in full
    add_period(abroad, Date(2017, 3, 6), Date(2017, 3, 10), "06",
               {{"mod1", Decimal(1)}, {"lednap", Decimal(5)}, {"szamf", true}});
    add_period(w, Date(2017, 3, 13), Date(2017, 3, 13), "05", {{"lednap", Decimal(1)}});
    add_period(w, Date(2017, 4, 3), Date(2017, 4, 3), "06", {{"lednap", Decimal(1)}});
    // Two uncalculated days and three with tickets make 5. The worker abroad, the four days in
    // mode 2, kind 05 and the April period stay out. With January's 10 the use is 15 of 30.
    const QuotaBoxes b = statup2(*db_, "ABC", 2017, 3);
    EXPECT_EQ(estat("tny03"), Decimal(5));
    EXPECT_EQ(b.keret, Decimal(30));
    EXPECT_EQ(b.felhasznalt, Decimal(15));
    EXPECT_EQ(b.lehet, Decimal(15));
    // The recompute of the month counts the same way.
    set_estat("tny03", 0);
    compute(3, true);
    EXPECT_EQ(estat("tny03"), Decimal(5));
}

} // namespace
