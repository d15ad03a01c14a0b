/*
 * Checks how an amount is split into banknotes and coins, and how the cimlet table keeps the
 * counts with one column for each denomination. The split is tested first as a plain function,
 * then through write_cimlet, which stores it under a key of employee and month. Changing the
 * denominations rebuilds the table's columns, either directly or from the form. A rebuild needs
 * the data directory to itself, so the tests close db_ before it and open it again afterwards.
 */
#include "setup/banknote_breakdown.h"

#include <gtest/gtest.h>

#include "platform/store/cursor.h"
#include "setup/banknotes_form.h"
#include "setup_fixture.h"

namespace {

using namespace dax;
using namespace dax::setup;
namespace store = dax::platform::store;

std::vector<Decimal> counts(std::initializer_list<int> c) {
    std::vector<Decimal> out;
    for (int x : c)
        out.push_back(Decimal(x));
    return out;
}

TEST(Breakdown, EachDenominationTakesWhatIsLeft) {
    // The largest note goes first: 27500 less 20000 leaves 7500, too little for 10000, so 5000,
    // 2000 and 500 follow. A rest below the smallest note is dropped, as with 499.99, and a
    // negative amount gives zeros.
    const std::vector<int> notes = {20000, 10000, 5000, 2000, 1000, 500};
    struct Case {
        Decimal amount;
        std::vector<Decimal> counts;
    } cases[] = {
        {Decimal(27500), counts({1, 0, 1, 1, 0, 1})},
        {Decimal(40000), counts({2, 0, 0, 0, 0, 0})},
        {Decimal::parse("499.99"), counts({0, 0, 0, 0, 0, 0})},
        {Decimal(-5000), counts({0, 0, 0, 0, 0, 0})},
        {Decimal(0), counts({0, 0, 0, 0, 0, 0})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(breakdown(c.amount, notes), c.counts) << c.amount.str();
}

class Banknotes : public dax::setup::testing::DataDir {
protected:
    Banknotes() { add_hvez("AAA"); }
    void rebuild(const std::vector<int>& values) {
        db_.reset(); // alone: no other environment may live
        {
            // The inner block destroys this exclusive environment before db_ is opened again.
            auto alone = app_.open_env(true);
            rebuild_cimlet(*alone, values);
        }
        db_ = app_.open_env();
    }
    store::Cursor row(const std::string& azon) {
        store::Cursor c = db_->cursor("cimlet");
        c.set_order("azon");
        EXPECT_TRUE(c.seek_exact(azon)) << azon;
        return c;
    }
    std::vector<std::string> fields() {
        std::vector<std::string> out;
        for (const auto& f : db_->def("cimlet").fields)
            out.push_back(f.name);
        return out;
    }
};

TEST_F(Banknotes, TheCalculationWritesTheCountsOfTheColumnsInUse) {
    write_cimlet(*db_, "AAA000001      201703", Decimal(27500));
    write_cimlet(*db_, "AAA000001      201703", Decimal(27505)); // recalculated: same row
    EXPECT_EQ(count("cimlet"), 1);
    store::Cursor c = row("AAA000001      201703");
    EXPECT_EQ(c.num("ft"), Decimal(27505));
    EXPECT_EQ(c.num("C20000"), Decimal(1));
    EXPECT_EQ(c.num("C5000"), Decimal(1));
    EXPECT_EQ(c.num("C2000"), Decimal(1));
    EXPECT_EQ(c.num("C500"), Decimal(1));
    EXPECT_EQ(c.num("C5"), Decimal(1));
    EXPECT_EQ(c.num("C10000"), Decimal(0));
}

TEST_F(Banknotes, AnAddedDenominationComesFirstAndARemovedOneTakesItsCountsAlong) {
    rebuild({10000, 5000, 2000});
    // Without a 20000 column this is stored as two of 10000, one of 5000 and one of 2000; the last
    // 500 has no column.
    write_cimlet(*db_, "AAA000001      201703", Decimal(27500));
    EXPECT_EQ(denominations(*db_), (std::vector<int>{10000, 5000, 2000}));

    BanknotesForm form(app_);
    ASSERT_TRUE(form.open(ui_));
    form.press("c_belep", ui_);
    EXPECT_TRUE(form.state("ujcimlet").visible);
    ASSERT_TRUE(form.edit("ujcimlet", Decimal(20000), ui_));
    EXPECT_FALSE(form.state("ujcimlet").visible);
    form.press("c_belep", ui_);
    ASSERT_TRUE(form.edit("ujcimlet", Decimal(5000), ui_)); // already listed: nothing changes
    EXPECT_EQ(form.values(), (std::vector<int>{20000, 10000, 5000, 2000}));
    // Row 3, counted from 0, is 2000 at this point, since 20000 has gone to the front of the list.
    form.grid_select("cimletek", 3, ui_);
    form.press("c_torol", ui_);
    db_.reset(); // the rebuild needs the data directory alone: the form's own env steps aside
    form.press("c_ok", ui_);
    EXPECT_EQ(ui_.last_title(), "KÖZLEMÉNY");
    EXPECT_TRUE(form.close_requested());
    db_ = app_.open_env();

    EXPECT_EQ(fields(), (std::vector<std::string>{"C20000", "C10000", "C5000", "datum", "azon",
                                                  "ft", "cazon"}));
    store::Cursor c = row("AAA000001      201703");
    EXPECT_EQ(c.num("C20000"), Decimal(0)); // a new column starts at 0
    // The rebuild keeps the stored counts and does not split the amount again. Without the 2000
    // column they add up to 25000, while ft still says 27500.
    EXPECT_EQ(c.num("C10000"), Decimal(2));
    EXPECT_EQ(c.num("C5000"), Decimal(1));
    EXPECT_EQ(c.num("ft"), Decimal(27500));

    // Writing the row again splits the amount over the new columns, and 20000 gets its first
    // count.
    write_cimlet(*db_, "AAA000001      201703", Decimal(27500));
    EXPECT_EQ(row("AAA000001      201703").num("C20000"), Decimal(1));
}

TEST_F(Banknotes, ExitLeavesTheTableAsItWas) {
    BanknotesForm form(app_);
    ASSERT_TRUE(form.open(ui_));
    form.press("c_torol", ui_); // nothing selected: nothing happens
    EXPECT_EQ(form.values().size(), 12u);
    form.grid_select("cimletek", 0, ui_);
    // The deletion changes the form's own list; the table would change on c_ok, and the exit skips
    // that.
    form.press("c_torol", ui_);
    form.press("c_exit", ui_);
    EXPECT_EQ(denominations(*db_).size(), 12u);
}

} // namespace
