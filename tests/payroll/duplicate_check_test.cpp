/*
 * Seeds payroll tables with repeated keys, runs the duplicate check over them and compares what it
 * lists, deletes and writes as remarks. All but the last test go through run(), which builds a new
 * check, fixes its date, opens it, ticks deletion if asked and queues a yes before starting. The
 * check then stays in check_, where the tests read its findings and control states; remarks()
 * reads that object's table, so it needs an earlier run().
 */
#include "payroll/duplicate_check.h"

#include <gtest/gtest.h>

#include "monthly_run_fixture.h"

namespace dax::payroll {
namespace {

namespace store = platform::store;

class Duplicates : public testing::MonthlyRun {
protected:
    std::string employee(int n) {
        const std::string azon = key(n);
        dax::testing::append_row(*db_, "fotorzs",
                                 {{"azon", azon}, {"tnev", "Név " + std::to_string(n)}});
        return azon;
    }
    // The key goes in front of the extra fields. The returned record number lets a test tell which
    // of several rows with equal keys survived.
    std::int64_t add(const char* table, const std::string& azon,
                     std::vector<std::pair<std::string, store::Value>> more = {}) {
        more.insert(more.begin(), {"azon", azon});
        return dax::testing::append_row(*db_, table, more);
    }
    int live(const char* table) { return static_cast<int>(db_->cursor(table).count()); }
    bool run(bool tick) {
        check_ = std::make_unique<DuplicateCheck>(app_);
        check_->set_today(Date(2017, 5, 2));
        EXPECT_TRUE(check_->open(ui_));
        if (tick) check_->edit("torol", true, ui_);
        // The answer has to be queued before check() asks its question.
        ui_.answer(true);
        return check_->check(ui_);
    }
    std::vector<std::string> remarks() {
        std::vector<std::string> out;
        store::Cursor c = db_->cursor(check_->remarks_table());
        for (c.go_top(); !c.eof(); c.skip())
            out.push_back(text::trim_right(c.str("ww")) + "|" + text::trim(c.str("datum")));
        return out;
    }
    std::unique_ptr<DuplicateCheck> check_;
};

TEST_F(Duplicates, ThreePayRecordsListedOnceMarkedBAndTwoDeleted) {
    const std::string a = employee(1);
    const std::int64_t first = add("ber", a + "201703", {{"kifiz", Decimal(1)}});
    add("ber", a + "201703", {{"kifiz", Decimal(2)}});
    add("ber", a + "201703", {{"kifiz", Decimal(3)}});
    // The time reported for the double pay record comes from this row: szamdat and szamtim
    // together give "2017.03.31 10:15:00".
    add("havi", a + "201703", {{"szamdat", Date(2017, 3, 31)}, {"szamtim", "10:15:00"}});
    ASSERT_TRUE(run(true));
    ASSERT_EQ(check_->doubles().size(), 1u);
    EXPECT_EQ(check_->doubles()[0].jel, "B");
    EXPECT_EQ(check_->doubles()[0].ido, "2017.03.31 10:15:00");
    EXPECT_EQ(live("ber"), 1);
    store::Cursor b = db_->cursor("ber");
    b.go_top();
    // Of the three rows, the one added first is kept.
    EXPECT_EQ(b.recno(), first);
    EXPECT_NE(std::find(ui_.messages().begin(), ui_.messages().end(),
                        "KÖZLEMÉNY: Ha a listán szereplő dolgozó neve után B betű van,akkor le "
                        "kell számfejteni."),
              ui_.messages().end());
    EXPECT_EQ(remarks(), (std::vector<std::string>{"ABC 2017.03.hó  000001         " +
                                                   text::pad_right("Név 1", 35) +
                                                   " B 2017.03.31 10:15:00|2017.05.02"}));
    EXPECT_TRUE(check_->state("hiba").visible);
    EXPECT_FALSE(check_->state("ok").visible);
}

TEST_F(Duplicates, KindsOfTaxItemRecordsAreDifferentRecords) {
    const std::string a = employee(1);
    add("ber", a + "201703");
    add("ber", a + "201712");
    add("havi", a + "201703");
    // Same key as the row before, but another torthavi, so the two do not count as a double.
    add("havi", a + "201703", {{"torthavi", "I"}});
    add("havi", a + "201712");
    add("havi", a + "201712", {{"torthavi", "+"}});
    ASSERT_TRUE(run(true));
    EXPECT_TRUE(check_->doubles().empty());
    EXPECT_EQ(ui_.last_text(), "Minden rendben van.");
    EXPECT_FALSE(check_->state("hiba").visible);
    // Two own records of one month are a double; the time is the second one's.
    add("havi", a + "201703", {{"szamdat", Date(2017, 4, 1)}, {"szamtim", "08:00:00"}});
    // run() replaces check_, so the list read below holds the findings of this pass alone.
    ASSERT_TRUE(run(false));
    ASSERT_EQ(check_->doubles().size(), 1u);
    EXPECT_EQ(check_->doubles()[0].jel, "");
    EXPECT_EQ(check_->doubles()[0].ido, "2017.04.01 08:00:00");
    EXPECT_EQ(live("havi"), 5); // unticked: nothing of it deleted
}

TEST_F(Duplicates, UntickedOnlyBlankKeysAndBlankFirmsGo) {
    const std::string a = employee(1);
    const std::string b = employee(2); // no pay record at all: left out
    add("ber", a + "201703");
    add("tkieg", a + "201703");
    add("tkieg", a + "201703");
    add("tkieg", b + "201703");
    add("tkieg", b + "201703");
    add("ber", "");
    add("havi", "");
    dax::testing::append_row(*db_, "ceg", {{"cazon", ""}, {"nev", ""}});
    dax::testing::append_row(*db_, "ceg", {{"cazon", ""}, {"nev", "Névvel"}});
    ASSERT_TRUE(run(false));
    // Both employees have two tkieg rows, but only the one with a pay record for the month is
    // listed.
    ASSERT_EQ(check_->doubles().size(), 1u);
    EXPECT_EQ(check_->doubles()[0].azon, a + "201703");
    EXPECT_EQ(check_->doubles()[0].jel, "");
    // Deletion was not ticked, yet the rows with a blank key are gone: ber falls from 2 to 1 and
    // havi from 1 to 0, while the four tkieg rows stay.
    EXPECT_EQ(live("ber"), 1);
    EXPECT_EQ(live("havi"), 0);
    EXPECT_EQ(live("tkieg"), 4);
    EXPECT_EQ(live("ceg"), 2);
}

TEST_F(Duplicates, DeclinedNothingAndOnlyTheAdministrator) {
    const std::string a = employee(1);
    add("ber", a + "201703");
    add("ber", a + "201703");
    // Built by hand because run() would queue a yes, and this case needs a no.
    DuplicateCheck d(app_);
    ASSERT_TRUE(d.open(ui_));
    d.edit("torol", true, ui_);
    ui_.answer(false);
    EXPECT_FALSE(d.check(ui_));
    EXPECT_EQ(live("ber"), 2);
    app_.session_user = "KATI";
    // The object can be built for any user; the refusal comes from open().
    DuplicateCheck other(app_);
    EXPECT_FALSE(other.open(ui_));
    EXPECT_EQ(ui_.last_text(), forms::k_no_right_text);
}

} // namespace
} // namespace dax::payroll
