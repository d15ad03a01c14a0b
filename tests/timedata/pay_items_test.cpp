/*
 * Fills the potlek table through a cursor and checks how the pay items of one employee's month are
 * read back, both as the ordered list of the month and as a single item looked up by code.
 */
#include "timedata/pay_items.h"
#include "timedata/timedata_fixture.h"

namespace dax::timedata::testing {
namespace {

class PayItems : public TimeData {
protected:
    void add(const std::string& azon, int kod, Date tol, const char* ft) {
        store::Cursor p = db_->cursor("potlek");
        p.append_blank();
        p.replace("azon", azon);
        p.replace("kod", pay_item_code(kod));
        p.replace("tol", tol);
        p.replace("ft", Decimal::parse(ft));
    }
};

TEST_F(PayItems, MonthRowsInCodeOrderAndOneCodeByStartDate) {
    const std::string key = "AAA000000000001201703";
    // Code 120 goes in twice with the later date first, so a list left in insertion order would
    // show 3 before 2.
    add(key, 120, Date(2017, 3, 20), "3");
    add(key, 7, Date(2017, 3, 1), "1");
    add(key, 120, Date(2017, 3, 5), "2");
    add(key, 15, Date(), "4");
    add("AAA000000000001201704", 1, Date(2017, 4, 1), "9");
    add("AAA000000000002201703", 1, Date(2017, 3, 1), "9");

    const auto rows = month_pay_items(*db_, key);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].kod, 7);
    EXPECT_EQ(rows[1].kod, 15);
    EXPECT_EQ(rows[2].kod, 120);
    EXPECT_EQ(rows[2].ft, Decimal(2));
    EXPECT_EQ(rows[3].ft, Decimal(3));

    auto first = month_pay_item(*db_, key, 120);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->tol, Date(2017, 3, 5));
    // Code 120 exists, so a match on leading digits would find an item for 12.
    EXPECT_FALSE(month_pay_item(*db_, key, 12));
    EXPECT_TRUE(month_pay_items(*db_, "AAA000000000003201703").empty());
}

} // namespace
} // namespace dax::timedata::testing
