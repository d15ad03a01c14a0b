// The yearly frames of fringe benefits and the split of the month's fringe-benefit items.
#include <gtest/gtest.h>

#include "core/text.h"
#include "engine/engine_fixture.h"
#include "engine/fringe_benefits.h"
#include "timedata/pay_items.h"

namespace dax::engine::testing {
namespace {

TEST(FringeFrames, ProratedByTheDaysEmployed) {
    // An entry before the year counts from 1 January, so the employee has all 365 days and the
    // full frames.
    FringeFrames f = fringe_frames(2017, Decimal(1), Date(2010, 1, 1), {});
    EXPECT_EQ(f.days, 365);
    EXPECT_EQ(f.general, Decimal(450000));
    EXPECT_EQ(f.cash, Decimal(100000));
    // From 1 July to 31 December is 184 days: 450 000 x 184 / 365 = 226 849.3, which the test
    // rounds before comparing.
    f = fringe_frames(2017, Decimal(1), Date(2017, 7, 1), {});
    EXPECT_EQ(f.days, 184);
    EXPECT_EQ(f.general.round(), Decimal(226849));
    // Both 0 and 2 select the general frame of 200 000, against 450 000 for 1.
    for (int k : {0, 2})
        EXPECT_EQ(fringe_frames(2017, Decimal(k), Date(2010, 1, 1), {}).general, Decimal(200000));
    // The leaving day counts: 1 January to 7 August is 219 days, and 200 000 x 219 / 365 is
    // exactly 120 000.
    f = fringe_frames(2017, Decimal(2), Date(2010, 1, 1), Date(2017, 8, 7));
    EXPECT_EQ(f.days, 219);
    EXPECT_EQ(f.general, Decimal(120000));
    // Someone who left before the year began has zero days, not a negative number.
    EXPECT_EQ(fringe_frames(2017, Decimal(2), Date(2010, 1, 1), Date(2016, 8, 7)).days, 0);
}

class Fringe : public Engine {
protected:
    struct Item {
        Decimal ft, eho10, eho27;
    };
    // Writes the row straight into the table and returns its record number, so that a test can
    // read the same row back after the calculation. The fixed date and note let a test recognise
    // them on a row that the calculation adds. A nonzero eho10 stands for a part left by an
    // earlier run.
    std::int64_t add_benefit(const std::string& key, int kod, int ft, int eho10 = 0) {
        store::Cursor p = db_->cursor("potlek");
        p.append_blank();
        p.replace("azon", key);
        p.replace("kod", timedata::pay_item_code(kod));
        p.replace("ft", ft);
        p.replace("eho10", eho10);
        p.replace("mikor", Date(2017, 3, 10));
        p.replace("megn", "Készpénzes juttatás");
        return p.recno();
    }
    // Reads through a fresh cursor by record number, so the values are those stored in the table
    // and not those of the calculation result.
    Item item(std::int64_t recno) {
        store::Cursor p = db_->cursor("potlek");
        p.go(recno);
        return {p.num("ft"), p.num("eho10"), p.num("eho27")};
    }
    // Finds the step text by its window title; an empty string means that no such window was
    // shown.
    std::string text_shown(const CalcResult& r) {
        for (const Shown& s : r.shown)
            if (s.title == "SZÁMITÁS") return s.text;
        return {};
    }
};

TEST_F(Fringe, CategoryLimitWithinTheFrame) {
    set_firm("tjutkeret", 1);
    set_firm("lepes3", true);
    const std::string key = add_month("201703", "11", Decimal(230000));
    // The amount fits the yearly frame of 450 000 but exceeds the item's own limit of 150 000. The
    // row is therefore split into 150 000 and 10 000, and the month's totals carry the parts times
    // 1.18: 177 000 and 11 800.
    const auto rec = add_benefit(key, 249, 160000);
    CalcResult r = calc("201703");
    ASSERT_TRUE(r.calculated) << r.stop_text;
    EXPECT_EQ(item(rec).eho10, Decimal(150000));
    EXPECT_EQ(item(rec).eho27, Decimal(10000));
    EXPECT_EQ(num(r, "eho10a"), Decimal(177000));
    EXPECT_EQ(num(r, "eho27a"), Decimal(11800));
    // A search from position 0 that returns 0 means that the text starts with these lines; what
    // follows them is left open.
    EXPECT_EQ(text_shown(r).rfind("Béren kivüli juttatások éves kerete= 450000 \r"
                                  "Béren kivüli kp.juttatás éves keret= 100000 \r",
                                  0),
              0u);
}

TEST_F(Fringe, ReducedFrameOfAnEmployeeEnteringInJuly) {
    set_firm("tjutkeret", 1);
    set_firm("lepes3", true);
    set_employee("belep", Date(2017, 7, 1));
    add_month("201707", "11", Decimal(230000));
    CalcResult r = calc("201707");
    ASSERT_TRUE(r.calculated) << r.stop_text;
    // Both frames shrink by 184 / 365, the cash one from 100 000 to 50 411, and the text marks
    // each as reduced.
    EXPECT_EQ(text_shown(r).rfind("Béren kivüli juttatások éves kerete= 226849 csökkentett!!!\r"
                                  "Béren kivüli kp.juttatás éves keret= 50411 csökkentett!!!\r",
                                  0),
              0u);
}

TEST_F(Fringe, CashExcessMovesToItem253OnYes) {
    for (bool yes : {true, false}) {
        // Both passes use the same month, so the rows of the first must go. Otherwise the item 253
        // added on Yes would still be found in the pass that answers No.
        store::Cursor p = db_->cursor("potlek");
        for (p.go_top(); !p.eof(); p.skip())
            p.del();
        store::Cursor b = db_->cursor("ber");
        for (b.go_top(); !b.eof(); b.skip())
            b.del();
        const std::string key = add_month("201703", "11", Decimal(230000));
        const auto rec = add_benefit(key, 252, 120000);
        // The answer is queued before the calculation because the question comes up inside it. The
        // check that no answer is left proves that it was asked.
        ui_.answer(yes);
        CalcResult r = calc("201703");
        ASSERT_TRUE(r.calculated) << r.stop_text;
        EXPECT_FALSE(ui_.answers_left());
        const Item i = item(rec);
        // 120 000 against the cash frame of 100 000 leaves an excess of 20 000. The split of the
        // row is the same for both answers; Yes also lowers the row's amount to 100 000 and puts
        // the 20 000 on a new row.
        EXPECT_EQ(i.eho10, Decimal(100000)) << yes;
        EXPECT_EQ(i.eho27, Decimal(20000)) << yes;
        EXPECT_EQ(i.ft, Decimal(yes ? 100000 : 120000)) << yes;
        int found = 0;
        for (p.go_top(); !p.eof(); p.skip())
            if (text::trim(p.str("kod")) == "253") {
                ++found;
                EXPECT_EQ(p.num("ft"), Decimal(20000));
                EXPECT_EQ(p.date("mikor"), Date(2017, 3, 10));
                EXPECT_EQ(text::trim(p.str("megn")), "Készpénzes juttatás");
            }
        EXPECT_EQ(found, yes ? 1 : 0);
    }
}

TEST_F(Fringe, LeaverPaysTheExcessOnceAndGetsTheEarlierExcessBack) {
    set_firm("tjutkeret", 2);
    set_employee("kilepdat", Date(2017, 8, 7));
    // July's row already carries 150 000 within the frame. Leaving on 7 August cuts the yearly
    // frame to 120 000, so 30 000 of it turns into excess afterwards.
    add_benefit(month_key(k_azon, "201707"), 249, 150000, 150000);
    const std::string key = add_month("201708", "11", Decimal(230000));
    const auto a = add_benefit(key, 249, 10000);
    const auto b = add_benefit(key, 250, 5000);
    CalcResult r = calc("201708");
    ASSERT_TRUE(r.calculated) << r.stop_text;
    // The frame is used up before August begins, so both new items fall wholly outside it. The 30
    // 000 from July is reported separately in eho27b and is not added to these rows.
    EXPECT_EQ(item(a).eho10, Decimal());
    EXPECT_EQ(item(a).eho27, Decimal(10000));
    EXPECT_EQ(item(b).eho10, Decimal());
    EXPECT_EQ(item(b).eho27, Decimal(5000));
    EXPECT_EQ(num(r, "eho27b"), Decimal(30000));
    // another month than the leaving month keeps no excess
    const std::string sep = add_month("201709", "11", Decimal(230000));
    add_benefit(sep, 249, 10000);
    r = calc("201709");
    ASSERT_TRUE(r.calculated) << r.stop_text;
    EXPECT_EQ(num(r, "eho27b"), Decimal());
}

// The items the step hands on are the month's rows as it leaves them, with one run's codes and
// write shared over the months: parts rewritten in place (a stale part of an item outside the
// fringe benefits cleared), and on Yes the cash excess that lowers item 252 and adds item 253.
TEST_F(Fringe, HandsOnTheItemsAsTheRowsHoldThem) {
    // One run object serves both months, so a value kept from March that did not belong to April
    // would show up as a difference below.
    FringeRun run(*db_);
    for (const char* evho : {"201703", "201704"}) {
        // Building a string compares the characters; two character pointers would compare
        // addresses.
        const bool yes = evho == std::string("201704");
        const std::string key = month_key(k_azon, evho);
        // The 7 here and the 3 on item 1 are leftovers that the step has to replace both in the
        // table and in the handed rows.
        add_benefit(key, 252, 120000, 7);
        add_benefit(key, 1, 5000, 3);
        add_benefit(key, 249, 40000);
        ui_.answer(yes);
        FringeInputs in;
        in.azon21 = key;
        in.month = YearMonth{2017, yes ? 4 : 3};
        in.tjutkeret = Decimal(1);
        in.run = &run;
        std::vector<timedata::PayItemRow> handed;
        in.items = &handed;
        Messages m(&ui_);
        tjutxx(*db_, in, m);
        EXPECT_FALSE(ui_.answers_left()) << evho;
        const auto stored = timedata::month_pay_items(*db_, key);
        // The sizes must agree before the loop indexes both lists. The order counts too, since
        // rows are compared position by position, including the row added in April.
        ASSERT_EQ(handed.size(), stored.size()) << evho;
        EXPECT_EQ(stored.size(), yes ? 4u : 3u) << evho;
        for (std::size_t i = 0; i < stored.size(); ++i) {
            const auto &h = handed[i], &s = stored[i];
            EXPECT_EQ(h.recno, s.recno) << evho << " " << i;
            EXPECT_EQ(h.kod, s.kod) << evho << " " << i;
            EXPECT_EQ(h.ft, s.ft) << evho << " " << i;
            EXPECT_EQ(h.eho10, s.eho10) << evho << " " << i;
            EXPECT_EQ(h.eho27, s.eho27) << evho << " " << i;
            EXPECT_EQ(h.mikor, s.mikor) << evho << " " << i;
            EXPECT_EQ(h.megn, s.megn) << evho << " " << i;
        }
    }
}

} // namespace
} // namespace dax::engine::testing
