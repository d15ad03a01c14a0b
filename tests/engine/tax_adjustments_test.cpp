/*
 * Checks the sums that adolevi takes from the deduction and pay-item slots of a pay record, laid
 * out as text by adolevi_text. Each test first writes flagged codes to the levkod and berkod
 * tables, then has sums() fill a blank ber row and run the calculation over it, so the codes have
 * to be in place before sums() is called. fields() builds the expected text in the order adole,
 * adovt, kadole, kadovt.
 */
#include "engine/tax_adjustments.h"

#include <gtest/gtest.h>

#include "support/firm_month.h"

namespace dax::engine {
namespace {

namespace store = platform::store;

class TaxAdjustmentsTest : public dax::testing::FirmMonthData {
protected:
    // kod has to be padded on the left to two characters. A slot number matches by its tens, so 51
    // belongs to " 5" and 101 to "10".
    void deduction(const std::string& kod, bool adole, bool kadole) {
        add("levkod",
            {{"kod", kod}, {"megn", std::string("levonás")}, {"adole", adole}, {"kadole", kadole}});
    }
    // Here kod is padded to three characters and a slot matches by its whole number: 7 finds "
    // 7".
    void pay_item(const std::string& kod, bool adovt, bool kadovt) {
        add("berkod",
            {{"kod", kod}, {"megn", std::string("jogcím")}, {"adovt", adovt}, {"kadovt", kadovt}});
    }
    // A pay record with the given deduction and pay-item slots (slot number, code, amount).
    struct Slot {
        int n, kod;
        long amount;
    };
    std::string sums(const std::vector<Slot>& deductions, const std::vector<Slot>& items) {
        store::Cursor ber = db_->cursor("ber");
        ber.append_blank();
        ber.replace("azon", std::string("ABC000000000001201705"));
        for (const auto& s : deductions) {
            ber.replace("levkod" + std::to_string(s.n), Decimal(s.kod));
            ber.replace("levert" + std::to_string(s.n), Decimal(s.amount));
        }
        for (const auto& s : items) {
            ber.replace("bkod" + std::to_string(s.n), Decimal(s.kod));
            ber.replace("berft" + std::to_string(s.n), Decimal(s.amount));
        }
        return adolevi_text(adolevi(slots_of(ber), adjustment_codes(*db_)));
    }
    // Right-aligns the four numbers in ten characters each. A number longer than that would make
    // the unsigned padding length wrap around.
    static std::string fields(long a, long b, long c, long d) {
        std::string out;
        for (long x : {a, b, c, d}) {
            const std::string s = std::to_string(x);
            out += std::string(10 - s.size(), ' ') + s;
        }
        return out;
    }
};

TEST_F(TaxAdjustmentsTest, NothingFlaggedGivesFourZeros) {
    deduction("10", false, false);
    pay_item("  7", false, false);
    const std::string s = sums({{0, 101, 3000}}, {{0, 7, 1000}});
    EXPECT_EQ(s, fields(0, 0, 0, 0));
    EXPECT_EQ(s, std::string(9, ' ') + "0" + std::string(9, ' ') + "0" + std::string(9, ' ') + "0" +
                     std::string(9, ' ') + "0");
}

TEST_F(TaxAdjustmentsTest, FlaggedKindsAndItemsGoToTheirFields) {
    deduction("10", true, false);  // arrears: 101 and 102
    deduction(" 5", false, true);  // second arrears: 51, not 151
    deduction("15", false, false); // not flagged
    deduction("20", true, true);   // both flags: the first field only
    pay_item("  7", true, false);  // refunds
    pay_item(" 12", true, true);   // both flags: the refunds only
    pay_item(" 30", false, true);  // second refunds
    pay_item("  8", false, false); // not flagged
    // Empty slots add nothing, even where a flagged code would match their blank number.
    deduction("  ", true, false);
    pay_item("  0", true, false);
    const std::string s =
        sums({{0, 101, 3000},
              {1, 102, 2000},
              {2, 51, 400},
              {3, 151, 90000},
              {4, 201, 7},
              {5, 0, 123},
              {11, 109, 10}},
             {{0, 7, 1000}, {1, 12, 200}, {2, 30, 55}, {3, 8, 90000}, {4, 0, 321}, {13, 7, 1}});
    // 5017 = 3000 + 2000 + 7 + 10 from slots 101, 102, 201 and 109; 1201 = 1000 + 200 + 1 from
    // item 7, item 12 and item 7 again.
    EXPECT_EQ(s, fields(5017, 1201, 400, 55));
}

TEST_F(TaxAdjustmentsTest, ACodeTwiceInItsTableCountsTwiceAndMinusSignsStayInTheirField) {
    deduction("10", true, false);
    deduction("10", true, false);
    pay_item("  7", true, false);
    EXPECT_EQ(sums({{0, 101, 3000}}, {{0, 7, -1234567}}), fields(6000, -1234567, 0, 0));
    // The minus sign and nine digits fill the ten characters exactly, with no blank left before
    // them.
    EXPECT_EQ(adolevi_text({Decimal(-999999999), Decimal(0), Decimal(0), Decimal(0)}).substr(0, 10),
              "-999999999");
}

} // namespace
} // namespace dax::engine
