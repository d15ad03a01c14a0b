/*
 * Tests how workers get their numbers, how names and clock times are converted, and how a period
 * is found by its index keys. A number is the firm's code and a counter kept in the firm's row,
 * raised in the same transaction that stores the worker. That transaction is what takes the number
 * back after a failure and what keeps two connections from drawing the same one.
 */
#include "casual/workers.h"

#include <gtest/gtest.h>

#include "casual_fixture.h"
#include "core/hours.h"
#include "platform/store/errors.h"

namespace {

using namespace dax;
using namespace dax::casual;
namespace store = dax::platform::store;

class Workers : public casual::testing::CasualData {
protected:
    // Works on the first row of the table, the firm ABC here, and sets the last number given, not
    // the next: after 6 comes ABC000007.
    void set_counter(int n) {
        store::Cursor c = db_->cursor("ceg");
        c.go_top();
        c.replace("alkmvmx", n);
    }
    int counter() {
        store::Cursor c = db_->cursor("ceg");
        c.go_top();
        return static_cast<int>(c.num("alkmvmx").int_part());
    }
};

TEST_F(Workers, NumbersComeFromTheFirmsCounter) {
    EXPECT_EQ(add_worker("Nagy", "Éva"), "ABC000001      ");
    EXPECT_EQ(counter(), 1);
    set_counter(6);
    EXPECT_EQ(add_worker("Kiss", "Ádám"), "ABC000007      ");
    EXPECT_EQ(counter(), 7);
    // Another firm's counter is its own.
    EXPECT_EQ(add_worker("Tóth", "Béla", {}, "XYZ"), "XYZ000001      ");
}

TEST_F(Workers, AFailedStoreUsesNoNumber) {
    {
        store::Transaction tx(*db_);
        EXPECT_EQ(give_worker_number(*db_, "ABC"), "ABC000001      ");
    } // not committed
    // The rollback undid the raised counter, so the next worker gets number 1 again.
    EXPECT_EQ(counter(), 0);
    EXPECT_THROW(give_worker_number(*db_, "QQQ"), store::StoreError);
}

TEST_F(Workers, TwoWorkstationsNeverGetOneNumber) {
    store::OpenOptions o;
    o.database = app_.database_file();
    // A short wait, so that the second connection gives up soon.
    o.busy_timeout_ms = 100;
    auto other = store::Database::open(schema::catalogue(), o);
    store::Transaction tx(*db_);
    EXPECT_EQ(give_worker_number(*db_, "ABC"), "ABC000001      ");
    // The other workstation waits for the first one's store instead of reading its counter.
    EXPECT_THROW(
        {
            store::Transaction tx2(*other);
            give_worker_number(*other, "ABC");
        },
        store::BusyError);
    tx.commit();
    store::Transaction tx2(*other);
    // Once the first store is committed the second connection reads the raised counter and gets 2.
    EXPECT_EQ(give_worker_number(*other, "ABC"), "ABC000002      ");
    tx2.commit();
}

TEST(WorkerNames, IndexAndFullName) {
    // Accents and the hyphen are dropped and the letters raised to capitals, so both spellings
    // below give one key.
    EXPECT_EQ(worker_nevind("Kovács-Nagy", "Éva"), "KOVACSNAGYEVA");
    EXPECT_EQ(worker_nevind("Nagy", "Éva"), worker_nevind("Nagy", "Eva"));
    EXPECT_EQ(worker_nevind("Nagy", "Eva"), "NAGYEVA");
    EXPECT_EQ(worker_tnev("Nagy  ", " Éva ", "   "), "Nagy Éva");
    EXPECT_EQ(worker_tnev("Nagy", "Éva", "Mária"), "Nagy Éva Mária");
}

TEST(ClockTimes, BothWays) {
    struct Case {
        const char* hm;
        const char* hours;
    } cases[] = {{"17.45", "17.75"}, {"8.30", "8.5"}, {"0", "0"}, {"8.20", "8.333333"}};
    // The decimals are minutes on one side and hundredths of an hour on the other: 17.45 is 17 +
    // 45/60 = 17.75. Back from 8.333333 the minutes come to 19.99998 and round to 20.
    for (const auto& c : cases) {
        EXPECT_EQ(core::k_100(Decimal::parse(c.hm)), Decimal::parse(c.hours)) << c.hm;
        EXPECT_EQ(core::hours_minutes(Decimal::parse(c.hours)), Decimal::parse(c.hm)) << c.hours;
    }
    // A share of a minute rounds; 59.7 minutes carry into the hour.
    EXPECT_EQ(core::hours_minutes(Decimal::parse("8.995")), Decimal(9));
    EXPECT_THROW(core::hours_minutes(Decimal(-1)), std::invalid_argument);
}

TEST_F(Workers, APeriodIsFoundByWorkerAndByFirmMonth) {
    const std::string w = add_worker("Nagy", "Éva");
    add_period(w, Date(2017, 3, 28), Date(2017, 3, 31), "05");
    store::Cursor e = db_->cursor("eber");
    e.set_order("azon");
    // The key is the id at its full padded width and then the date. With a trimmed id the date
    // would stand in the wrong place.
    EXPECT_TRUE(e.seek(w + "20170328"));
    e.set_order("evho");
    // Firm and month are enough for this order; the day isn't given.
    EXPECT_TRUE(e.seek("ABC201703"));
    EXPECT_EQ(e.date("tol"), Date(2017, 3, 28));
    EXPECT_FALSE(e.seek("XYZ201703"));
}

} // namespace
