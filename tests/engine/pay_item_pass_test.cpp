#include "engine/pay_item_pass.h"

#include "engine/engine_fixture.h"

namespace dax::engine::testing {
namespace {

class PayItemPass : public Engine {
protected:
    setup::MatrixParams params(int code) {
        store::Cursor m = db_->cursor("matrix");
        m.go(code);
        return setup::MatrixParams::read(m);
    }
    // Runs the item step over one slot holding `amount` of item `code`.
    CalcContext pass(const std::vector<std::pair<int, Decimal>>& slots) {
        CalcContext c;
        potfg_clear(c, db_->def("matrix"));
        for (const auto& [code, amount] : slots) {
            const auto s = static_cast<std::size_t>(++c.bkodmax);
            c.bkod[s] = code;
            c.berft[s] = amount;
        }
        for (int i = 0; i <= c.bkodmax; ++i)
            potfg_item(c, i, params(c.bkod[static_cast<std::size_t>(i)]), c);
        return c;
    }
};

TEST_F(PayItemPass, FormulaSharesAndSums) {
    // "+" with both formula lines blank keeps the entered amount.
    set_matrix(40, {"bberplus"});
    {
        store::Cursor m = db_->cursor("matrix");
        m.go(40);
        m.replace("szl", "+");
    }
    // Deduction-base shares are not rounded; a set base with share 0 adds nothing.
    set_matrix(41, {"alap1", "alap6", "oszjarplus"}, "", {{1, Decimal(50)}});
    set_matrix(42, {"bberplus"}, "berft_0 * 2");
    CalcContext c = pass({{40, Decimal(1001)}, {41, Decimal(1001)}, {42, Decimal(1)}});
    EXPECT_EQ(c.berft[0], Decimal(1001));
    EXPECT_EQ(c.sum("alap1"), "500.5"_d);
    EXPECT_EQ(c.sum("alap6"), Decimal());
    EXPECT_EQ(c.sum("oszjarplus"), Decimal(1001));
    // A later slot's formula sees the earlier slots.
    EXPECT_EQ(c.berft[2], Decimal(2002));
    EXPECT_EQ(c.sum("bberplus"), Decimal(3003));
}

TEST_F(PayItemPass, ContributionBasesCountOnlyTheirCategories) {
    // Admitted to the pension base, but its only category is the gross wage.
    set_matrix(50, {"bberplus", "nyjplus"});
    CalcContext c = pass({{50, Decimal(10000)}});
    EXPECT_EQ(c.cell(1, "bberplus"), Decimal(10000));
    EXPECT_EQ(bersztbal(c, 1, Decimal(), Decimal(70)), Decimal());

    // Independent activity with the declared cost share, then with a cost item.
    set_matrix(51, {"aenov", "nyjplus", "tb3plus", "ny33plus"});
    set_matrix(52, {"aenovktg", "nyjplus", "tb3plus", "ny33plus"});
    c = pass({{51, Decimal(100000)}});
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(bersztbal(c, row, Decimal(10), Decimal(70)), Decimal(90000)) << row;
    EXPECT_EQ(bersztbal(c, 4, Decimal(10), Decimal(70)), Decimal());
    c = pass({{51, Decimal(100000)}, {52, Decimal(30000)}});
    EXPECT_EQ(bersztbal(c, 2, Decimal(10), Decimal(70)), Decimal(70000));

    // The fixed wage parts enter bases 1-3, not 4; foreign-service pay counts at k24 per cent.
    set_matrix(53, {"adeviza70", "nyjplus", "eg11plus"});
    c = pass({{53, Decimal(1001)}});
    c.xfix = Decimal(200000);
    EXPECT_EQ(bersztbal(c, 1, Decimal(), Decimal(70)), Decimal(200701));
    EXPECT_EQ(bersztbal(c, 4, Decimal(), Decimal(70)), Decimal(701));
    EXPECT_EQ(bersztbal(c, 3, Decimal(), Decimal(70)), Decimal(200000));
}

TEST_F(PayItemPass, AccumulatorCellsAreWholeForints) {
    set_matrix(54, {"adozik", "tb3plus"}, "ROUND(berft_0 / 3, 2)");
    CalcContext c = pass({{54, Decimal(1000)}});
    EXPECT_EQ(c.berft[0], "333.33"_d);
    EXPECT_EQ(c.sum("adozik"), "333.33"_d);
    EXPECT_EQ(c.cell(2, "adozik"), Decimal(333));
    EXPECT_EQ(c.cell(1, "adozik"), Decimal());
}

} // namespace
} // namespace dax::engine::testing
