/*
 * Runs the ExternalResults form on a test database and compares the rows it leaves in ber, havi
 * and tkieg. belep opens an entry, modify and remove work on a stored month, and ok stores the
 * change while cancel drops it. The tests put employees and months into db_ before they open a
 * form. Refusals are read back from ui_, which also holds the answers queued for the form's
 * questions. A month's key is the employee's key followed by 201703.
 */
#include "payroll/external_results.h"

#include <gtest/gtest.h>

#include "monthly_run_fixture.h"

namespace dax::payroll {
namespace {

namespace store = platform::store;

class Hrog : public testing::MonthlyRun {
protected:
    std::string employee(int n, const std::string& fogjel1 = "T") {
        const std::string azon = key(n);
        dax::testing::append_row(*db_, "fotorzs",
                                 {{"azon", azon},
                                  {"dnev", "Dolgozó " + std::to_string(n)},
                                  {"tnev", "Dolgozó " + std::to_string(n)},
                                  {"berkod1", "11"},
                                  {"fogjel1", fogjel1},
                                  {"alkmin", "20"},
                                  {"besber1", Decimal(250000)}});
        return azon;
    }
    // Tests that append month rows directly open a new form afterwards, so that it starts from the
    // tables as they then are.
    std::unique_ptr<ExternalResults> form() {
        auto f = std::make_unique<ExternalResults>(app_);
        EXPECT_TRUE(f->open(ui_));
        return f;
    }
    // go takes a record number, so this relies on the matrix row of a pay code being the record of
    // the same number.
    void flag(int code, const char* column, bool on = true) {
        store::Cursor m = db_->cursor("matrix");
        m.go(code);
        m.replace(column, on);
    }
    std::string march(const std::string& azon) { return azon + "201703"; }
};

TEST_F(Hrog, EnteredMonthStoresTheTypedResultsAndSums) {
    const std::string a = employee(1);
    // Code 7 counts in ajut95 but not in oszjarplus, code 12 in both. With 1000 on 7 and 500 on
    // 12, jut95 becomes 1500, while oszjar gets just the 500 on top of bber: 300000 + 500 =
    // 300500.
    flag(7, "ajut95");
    flag(12, "ajut95");
    flag(12, "oszjarplus");
    flag(7, "oszjarplus", false);
    auto f = form();
    f->belep(ui_);
    ASSERT_EQ(f->mode(), ExternalResults::Mode::Entry);
    for (const auto& [box, v] : std::vector<std::pair<std::string, int>>{{"lednap", 22},
                                                                         {"bber", 300000},
                                                                         {"jovado", 45000},
                                                                         {"szaksz", 1500},
                                                                         {"tb3ft", 12000},
                                                                         {"levert0", 2000},
                                                                         {"kifiz", 195000},
                                                                         {"rokked", 0}})
        ASSERT_TRUE(f->edit(box, Decimal(v), ui_)) << box;
    f->edit("tbalap", Decimal(300000), ui_);
    // The code goes in first and the amount completes the item. Slots fill in the order typed: 7
    // lands in bkod0, the 500 of code 12 in berft1.
    f->edit("kod", std::string("7"), ui_);
    f->edit("ft", Decimal(1000), ui_);
    f->edit("kod", std::string("12"), ui_);
    f->edit("ft", Decimal(500), ui_);
    f->edit("kedvtip", std::string("22"), ui_);
    ASSERT_TRUE(f->ok(ui_)) << ::testing::PrintToString(ui_.messages());
    EXPECT_EQ(f->mode(), ExternalResults::Mode::Browse);
    EXPECT_EQ(field("ber", "azon", march(a), "bber"), Decimal(300000));
    EXPECT_EQ(field("ber", "azon", march(a), "oszjar"), Decimal(300500));
    EXPECT_EQ(field("ber", "azon", march(a), "levkod0"), Decimal(111));
    EXPECT_EQ(field("ber", "azon", march(a), "t_ny33tip"), Decimal(22));
    EXPECT_EQ(field("ber", "azon", march(a), "bkod0"), Decimal(7));
    EXPECT_EQ(field("ber", "azon", march(a), "berft1"), Decimal(500));
    EXPECT_EQ(field("ber", "azon", march(a), "mvalap"), Decimal(300000));
    EXPECT_EQ(field("ber", "azon", march(a), "besber1"), Decimal(250000));
    const std::string own = march(a) + " ";
    EXPECT_EQ(field("havi", "azon", own, "jut95"), Decimal(1500));
    EXPECT_EQ(field("havi", "azon", own, "ber"), Decimal(300000));
    EXPECT_EQ(field("havi", "azon", own, "h_ado"), Decimal(45000));
    EXPECT_EQ(field("havi", "azon", own, "h_ado1"), Decimal(45000));
    EXPECT_EQ(field("havi", "azon", own, "szaksz"), Decimal(1500));
    EXPECT_EQ(field("tkieg", "azon", march(a), "bizt"), Decimal(1));
    EXPECT_EQ(field("tkieg", "azon", march(a), "adolev"), Decimal(2));
    EXPECT_EQ(field("tkieg", "azon", march(a), "tbmertek"), Decimal(27));
    EXPECT_EQ(field("tkieg", "azon", march(a), "hetiido"), Decimal(40));
    store::Cursor t = db_->cursor("tkieg");
    t.set_order("azon");
    ASSERT_TRUE(t.seek_exact(march(a)));
    EXPECT_TRUE(t.logical("kell4"));
    // A second entry of the month is refused.
    f->belep(ui_);
    EXPECT_EQ(ui_.last_title(), "FIGYELEM!");
    EXPECT_EQ(ui_.last_text(), "2017.03.hónap a beállitott tárgyidő.\n"
                               "Erre a hónapra már van SZÁMFEJTETT/BEVITT adat.");
    // Modified with an empty item list: all slots cleared, the sums 0, oszjar = bber.
    f->modify(ui_);
    ASSERT_EQ(f->items().size(), 2u);
    // An amount of 0 also takes back the code stored with it: levkod0 was 111 beside the 2000 and
    // is 0 after this ok.
    f->edit("levert0", Decimal(0), ui_);
    // One answer is queued for each removal. Both calls name row 0 because the second item moves
    // up once the first is gone.
    ui_.answer(true).answer(true);
    f->grid_select("potl", 0, ui_);
    f->grid_select("potl", 0, ui_);
    ASSERT_TRUE(f->ok(ui_));
    EXPECT_EQ(field("ber", "azon", march(a), "oszjar"), Decimal(300000));
    EXPECT_EQ(field("ber", "azon", march(a), "bkod0"), Decimal(0));
    EXPECT_EQ(field("ber", "azon", march(a), "levkod0"), Decimal(0));
    EXPECT_EQ(field("havi", "azon", own, "jut95"), Decimal(0));
}

TEST_F(Hrog, NewSettingsTakeTheWeeklyHoursOfTheEmploymentKind) {
    struct Case {
        const char* fogjel1;
        int hetiido;
    };
    int n = 0;
    for (const Case& c : {Case{"R", 20}, Case{"T", 40}, Case{"N", 40}, Case{"E", 0}}) {
        const std::string a = employee(++n, c.fogjel1);
        auto f = form();
        // Employees of earlier rounds are still in the table, so the form may open on one of them;
        // belep must book the month for this round's employee.
        while (f->employee() != a)
            f->press("c_kovetk", ui_);
        f->belep(ui_);
        // Nothing is typed, so tkieg holds what the form fills in by itself: hetiido follows
        // fogjel1, and kell4 is off, unlike after the full entry in the first test.
        ASSERT_TRUE(f->ok(ui_));
        EXPECT_EQ(field("tkieg", "azon", march(a), "hetiido"), Decimal(c.hetiido)) << c.fogjel1;
        store::Cursor t = db_->cursor("tkieg");
        t.set_order("azon");
        ASSERT_TRUE(t.seek_exact(march(a)));
        EXPECT_FALSE(t.logical("kell4"));
    }
}

TEST_F(Hrog, CalculatedMonthsAreNeitherModifiedNorDeleted) {
    const std::string a = employee(1);
    add_month(a, "201703", Decimal(250000));
    auto f = form();
    ASSERT_EQ(f->shown_month(), march(a));
    // Never calculated (no calculation time): may be deleted, and cancel brings it back.
    dax::testing::append_row(*db_, "havi", {{"azon", march(a)}, {"torthavi", "I"}});
    f = form();
    // The answer must be queued before remove asks. After cancel both havi rows are there, the one
    // from add_month and the one appended above; the second remove, closed by ok, clears ber and
    // havi.
    ui_.answer(true);
    f->remove(ui_);
    ASSERT_EQ(f->mode(), ExternalResults::Mode::Delete);
    f->cancel();
    EXPECT_EQ(rows("havi", march(a)), 2);
    ui_.answer(true);
    f->remove(ui_);
    ASSERT_TRUE(f->ok(ui_));
    EXPECT_EQ(rows("ber", march(a)), 0);
    EXPECT_EQ(rows("havi", march(a)), 0);
    // With a calculation time on any record: refused.
    add_month(a, "201703", Decimal(250000));
    // The time stands on an extra havi row, not on the one add_month writes: one calculated record
    // is enough to lock the month.
    dax::testing::append_row(*db_, "havi",
                             {{"azon", march(a)}, {"torthavi", "N"}, {"szamtim", "10:00:00"}});
    f = form();
    f->modify(ui_);
    EXPECT_EQ(ui_.last_text(), "2017.03\nEzt az adatot nem ebben a programban rögzitettük.\n"
                               "Itt nem módositható.\nHasználja a bérszámfejtés menüpontot!");
    EXPECT_EQ(f->mode(), ExternalResults::Mode::Browse);
    f->remove(ui_);
    EXPECT_NE(ui_.last_text().find("Itt nem törölhető."), std::string::npos);
    EXPECT_EQ(rows("ber", march(a)), 1);
}

TEST_F(Hrog, ItemRulesAndTheMonthLock) {
    const std::string a = employee(1);
    auto f = form();
    f->modify(ui_);
    EXPECT_EQ(ui_.last_text(), "Nincs kiválasztott adat.");
    f->belep(ui_);
    // Fills every slot, 14 as the size below shows. The refusal of one more code is checked on its
    // amount, the step that would add the item.
    for (int kod = 1; kod <= k_pay_item_slots; ++kod) {
        f->edit("kod", std::to_string(kod), ui_);
        ASSERT_TRUE(f->edit("ft", Decimal(100), ui_));
    }
    f->edit("kod", std::string("20"), ui_);
    EXPECT_FALSE(f->edit("ft", Decimal(100), ui_));
    EXPECT_EQ(ui_.last_text(), k_too_many_items);
    // Amounts of 0 or below are not entered; a code typed again changes its amount.
    f->edit("kod", std::string("3"), ui_);
    f->edit("ft", Decimal(-5), ui_);
    f->edit("ft", Decimal(700), ui_);
    // Codes went in ascending from 1, so code 3 is at index 2. The size still being 14 shows that
    // its amount was changed in place, even with the list full.
    EXPECT_EQ(f->items()[2].ft, Decimal(700));
    EXPECT_EQ(f->items().size(), 14u);
    // The lock is set while the entry is already open, and ok still refuses, so ndat has to be
    // looked at when storing.
    set_firm("ndat", "201703");
    EXPECT_FALSE(f->ok(ui_));
    EXPECT_EQ(ui_.last_title(), "TEVÉKENYSÉG LETILTVA");
    EXPECT_EQ(rows("ber", march(a)), 0);
    f->cancel();
    EXPECT_TRUE(f->shown_month().empty());
}

// A leaver's name stands in grey-teal, the others' in the usual colour.
TEST_F(Hrog, ALeaversNameIsColoured) {
    employee(1);
    const std::string b = employee(2);
    {
        store::Cursor c = db_->cursor("fotorzs");
        c.set_order("azon");
        ASSERT_TRUE(c.seek_exact(b));
        c.replace("kilepdat", Date(2017, 3, 15));
    }
    auto f = form();
    // The form opens on the first employee, where an empty colour means the usual one; the next
    // press reaches the leaver.
    EXPECT_EQ(f->state("tnev").colour, "");
    f->press("c_kovetk", ui_);
    EXPECT_EQ(f->state("tnev").colour, "#408080");
}

} // namespace
} // namespace dax::payroll
