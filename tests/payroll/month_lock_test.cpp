/*
 * Checks that a month closed by the firm's ndat can't be written, first on the bare MonthLock
 * rule, then through store_month and at last through the guards for direct writes. RowBuffers are
 * loaded for a month, changed in memory and handed to store_month together, which stores them all
 * or none. A refusal or an error comes back as false with a message in ui_, and the changes stay
 * pending in the buffers. The tests move ndat between calls, and the next store goes by the new
 * value.
 */
#include "setup/month_lock.h"

#include <gtest/gtest.h>

#include "forms/row_buffer.h"
#include "payroll/month_store.h"
#include "payroll_fixture.h"

namespace dax::payroll {
namespace {

TEST(MonthLock, LocksTheClosedMonthAndEveryOneBefore) {
    struct Case {
        const char* ndat;
        const char* evho;
        bool locked;
    };
    // The closed month itself is locked as well as earlier ones, and the order holds across a
    // year's end: 201612 leaves 201701 open. A blank mark, empty or of spaces, locks nothing.
    for (const Case& c : {Case{"201703", "201703", true}, Case{"201703", "201702", true},
                          Case{"201703", "201704", false}, Case{"201612", "201701", false},
                          Case{"", "201703", false}, Case{"      ", "201703", false}})
        EXPECT_EQ(setup::MonthLock{text::trim(c.ndat)}.locks(c.evho), c.locked)
            << c.ndat << " " << c.evho;
    EXPECT_EQ(setup::MonthLock{"201703"}.message(), "Havi zárás:2017.03");
    for (const char* kind : {"+", "I", "N"})
        EXPECT_TRUE(setup::passes_month_lock("havi", kind));
    // The exemption needs both the table and the kind: a blank kind in havi is locked, and so is
    // "+" in another table.
    EXPECT_FALSE(setup::passes_month_lock("havi", " "));
    EXPECT_FALSE(setup::passes_month_lock("ber", "+"));
}

class MonthStore : public testing::PayrollData {};

TEST_F(MonthStore, AClosedMonthStoresNothingOfAnyBuffer) {
    set_firm("ndat", std::string("201703"));
    const std::string e = add_employee("000000000001", "Kiss Anna");
    auto ber = forms::RowBuffer::keyed(*db_, "ber", "azon");
    auto havi = forms::RowBuffer::keyed(*db_, "havi", "azon");
    auto potlek = forms::RowBuffer::keyed(*db_, "potlek", "azon");
    ber.load(e + "201703");
    havi.load(e + "201703");
    potlek.load(e + "201704");
    ber.append({{"azon", e + "201703"}});
    havi.append({{"azon", e + "201703"}});
    potlek.append({{"azon", e + "201704"}, {"kod", "  1"}}); // an open month in the same store
    // One closed month among the buffers refuses the whole store, so the April row of potlek is
    // held back too, though its own month is open.
    EXPECT_FALSE(store_month(*db_, {&ber, &havi, &potlek}, ui_));
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"TEVÉKENYSÉG LETILTVA: Havi zárás:2017.03"});
    EXPECT_EQ(count("ber"), 0);
    EXPECT_EQ(count("havi"), 0);
    EXPECT_EQ(count("potlek"), 0);
    EXPECT_TRUE(ber.has_pending());

    // A stored row of the closed month is not changed either.
    set_firm("ndat", std::string(""));
    // The refused row was still pending, so with the mark blank it is stored now without a new
    // append. The rest of the test needs it as a stored row.
    ASSERT_TRUE(store_month(*db_, {&ber}, ui_));
    set_firm("ndat", std::string("201703"));
    // Loaded again so that the change below is an update of a stored row and not a new one.
    ber.load(e + "201703");
    ber.set(0, "lednap", Decimal(5));
    EXPECT_FALSE(store_month(*db_, {&ber}, ui_));
    EXPECT_EQ(row("ber", "azon", e + "201703").num("lednap"), Decimal(0));
}

TEST_F(MonthStore, AFailedStepOfTheSameStoreLeavesTheChangesPending) {
    const std::string e = add_employee("000000000001", "Kiss Anna");
    auto ber = forms::RowBuffer::keyed(*db_, "ber", "azon");
    ber.load(e + "201703");
    ber.append({{"azon", e + "201703"}, {"lednap", Decimal(5)}});
    // The last argument is a further step run as part of the store. When it throws a StoreError,
    // the ber row is not left in the table, and the error reaches the user as a message instead of
    // leaving store_month.
    EXPECT_FALSE(store_month(*db_, {&ber}, ui_, [](platform::store::Database&) {
        throw platform::store::StoreError("a lemez megtelt");
    }));
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: a lemez megtelt"});
    EXPECT_EQ(count("ber"), 0);
    ASSERT_TRUE(ber.has_pending()); // Ok again stores them
    EXPECT_TRUE(store_month(*db_, {&ber}, ui_));
    EXPECT_EQ(row("ber", "azon", e + "201703").num("lednap"), Decimal(5));
    EXPECT_FALSE(ber.has_pending());
}

TEST_F(MonthStore, BroughtTaxRowsPassTheLock) {
    set_firm("ndat", std::string("201712"));
    const std::string e = add_employee("000000000001", "Kiss Anna");
    auto havi = forms::RowBuffer::keyed(*db_, "havi", "azon");
    havi.load(e + "201712");
    havi.append({{"azon", e + "201712"}, {"torthavi", "+"}});
    havi.append({{"azon", e + "201712"}, {"torthavi", "I"}});
    EXPECT_TRUE(store_month(*db_, {&havi}, ui_));
    EXPECT_EQ(count("havi"), 2);
    // The two rows above are stored by now, so a count of 2 after the refusal means that only this
    // blank kind was kept out.
    havi.append({{"azon", e + "201712"}, {"torthavi", " "}});
    EXPECT_FALSE(store_month(*db_, {&havi}, ui_));
    EXPECT_EQ(count("havi"), 2);
}

TEST_F(MonthStore, TheGuardRefusesADirectWriteOfAClosedMonth) {
    set_firm("ndat", std::string("201703"));
    // The direct guard throws where store_month returns false, so a caller that writes without a
    // buffer has to catch MonthLockedError.
    EXPECT_THROW(setup::guard_month_row(*db_, "tavol", key("000000000001") + "201703"),
                 setup::MonthLockedError);
    EXPECT_NO_THROW(setup::guard_month_row(*db_, "tavol", key("000000000001") + "201704"));
    EXPECT_NO_THROW(setup::guard_month_write(*db_, "XYZ", "201701")); // no such firm
}

} // namespace
} // namespace dax::payroll
