// The social contribution tax allowances, their display and the firm rules through the
// calculation.
#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "engine/szocho_by_kind.h"

namespace dax::engine::testing {
namespace {

// Runs the whole calculation on the fixture's database and looks at the outcome from three sides:
// the returned fields, the stored row read through kedv12, and the messages shown. Several tests
// change the data and calculate the same month again, which also proves that a later run replaces
// the earlier figures.
class Szocho : public Engine {
protected:
    // Changes the employee's tstb row, creating it with its key when there is none. Setting sktol
    // and then skig therefore fills one row instead of adding a second.
    void set_tstb(const std::string& field, const store::Value& v) {
        store::Cursor t = db_->cursor("tstb");
        t.set_order("azon");
        if (!t.seek_exact(k_azon)) {
            t.append_blank();
            t.replace("azon", k_azon);
        }
        t.replace(field, v);
    }
    // kedv12 over the stored pay record, as the lists read it.
    Decimal stored(const std::string& key, const char* code) {
        // Reads the row back by key, so the amounts prove what calc stored and not just what it
        // returned.
        return kedv12(code, SzochoRecord::read(*db_, key));
    }
    // Gives the first message with this title, or nullptr. The pointer leads into `r.shown`, so do
    // not use it once `r` has been assigned a new result.
    const Shown* shown(const CalcResult& r, const std::string& title) {
        for (const auto& s : r.shown)
            if (s.title == title) return &s;
        return nullptr;
    }
};

TEST_F(Szocho, FebruaryWithABonusACommuterPassAndTwoHolidayDays) {
    // Aged 36 in February 2017, so the under-25 allowance stays out of this test.
    set_employee("szido", Date(1980, 6, 15));
    set_firm("lepes5", true);
    // 18 days worked and 2 of holiday fill the month's 20 weekdays: 230 000 / 20 x 18 = 207 000
    // and 230 000 / 20 x 2 = 23 000.
    const std::string key = add_month("201702", "11", Decimal(230000),
                                      {{"lednap", Decimal(18)}, {"szabnap", Decimal(2)}});
    set_ber(key, "feorsz", "2511");
    set_tkieg(key, "kell4", true);
    set_tkieg(key, "munjark", true);
    add_absence(key, "03", Date(2017, 2, 9), Date(2017, 2, 10));
    add_item(key, 1, Decimal(50000));
    // The bonus above enters the contribution bases (230 000 + 50 000 = 280 000). This item is in
    // the total of 290 000 but not in the bases.
    add_item(key, 41, Decimal(10000));
    std::int64_t deduction = 0;
    {
        store::Cursor l = db_->cursor("levonas");
        l.append_blank();
        l.replace("azon", key);
        l.replace("kod", "11");
        l.replace("levkod", 111);
        l.replace("levmer", 20000);
        l.replace("levdat", Date(2017, 1, 1));
        // Kept so that the same row can be found again after the calculation has written to it.
        deduction = l.recno();
    }
    CalcResult r = calc("201702");
    ASSERT_TRUE(r.calculated) << r.stop_text;
    // The employee's charges all come from 280 000: 10, 4, 3, 1.5 and 15 % give 28 000, 11 200, 8
    // 400, 4 200 and 42 000. The zeros at the end show that no allowance was chosen.
    const std::pair<const char*, int> expected[] = {
        {"berido", 207000},   {"berszab", 23000},  {"tvdij", 11500},    {"bber", 280000},
        {"oszjar", 290000},   {"bkod0", 1},        {"berft0", 50000},   {"bkod1", 41},
        {"berft1", 10000},    {"tbalap", 280000},  {"tb3alap", 280000}, {"t_ny33al", 280000},
        {"ny33alap", 280000}, {"munalap", 280000}, {"ny8ft", 28000},    {"tb3ft", 11200},
        {"tb2ft", 8400},      {"munjar", 4200},    {"jovado", 42000},   {"t_ny33tip", 0},
        {"alap12", 0},        {"start15a", 0},     {"start25a", 0}};
    for (const auto& [f, v] : expected)
        EXPECT_EQ(num(r, f), Decimal(v)) << f;
    EXPECT_EQ(std::get<Decimal>(r.havi.at("ber")), Decimal(230000));
    EXPECT_EQ(std::get<Decimal>(r.havi.at("prejut")), Decimal(50000));
    // 280 000 x 0.22 = 61 600, and without an allowance the tax payable is the same.
    EXPECT_EQ(stored(key, "ADMX"), Decimal(61600));
    EXPECT_EQ(stored(key, "FADO"), Decimal(61600));
    const Shown* d = shown(r, "SZOCHO SZÁMITÁS");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->text, "Kedvezmények nélküli alap= 280000\n"
                       "Kedvezmények nélküli adó= 61600\n"
                       "Fizetendő adó= 61600\n");
    // The switch is on, but no allowance kind applies, so there are no candidates to show.
    EXPECT_FALSE(shown(r, "2013-tól "));

    // The month's fixed deduction 111 of 20 000.
    {
        store::Cursor l = db_->cursor("levonas");
        l.go(deduction);
        EXPECT_EQ(l.num("levhav"), Decimal(20000));
    }
    EXPECT_EQ(num(r, "levkod0"), Decimal(111));
    EXPECT_EQ(num(r, "levert0"), Decimal(20000));
    // 290 000 less 93 800 of charges and the deduction of 20 000 leaves 176 200.
    EXPECT_EQ(num(r, "kifiz"), Decimal(176200));
    EXPECT_EQ(num(r, "kerek"), Decimal());
    store::Cursor c = db_->cursor("cimlet");
    c.set_order("azon");
    ASSERT_TRUE(c.seek_exact(key));
    // The notes must add up to the payment: 160 000 + 10 000 + 5 000 + 1 000 + 200 = 176 200.
    const std::pair<const char*, int> notes[] = {{"C20000", 8}, {"C10000", 1}, {"C5000", 1},
                                                 {"C2000", 0},  {"C1000", 1},  {"C500", 0},
                                                 {"C200", 1},   {"C100", 0},   {"C50", 0}};
    for (const auto& [f, n] : notes)
        EXPECT_EQ(c.num(f), Decimal(n)) << f;
}

TEST_F(Szocho, UnderTwentyFiveOrTheStartCardWhichEverIsMore) {
    // May 2017, 100 000 a month: the under-25 allowance is 11 000 on a base of 100 000.
    set_employee("szido", Date(1995, 3, 1));
    const std::string key = add_month("201705", "11", Decimal(100000));
    CalcResult r = calc("201705");
    ASSERT_TRUE(r.calculated) << r.stop_text;
    EXPECT_EQ(num(r, "t_ny33tip"), Decimal(49));
    EXPECT_EQ(num(r, "alap12"), Decimal(100000));
    EXPECT_EQ(text::trim(std::get<std::string>(r.ber.at("startjel"))), "");
    EXPECT_EQ(stored(key, "PEGY"), Decimal(11000));
    EXPECT_EQ(stored(key, "FADO"), Decimal(22000 - 11000));

    // A START card changing from 10 % to 20 % on the 12th: 40 000 at 10 % (6 800) and
    // 60 000 at 20 % (4 200), also 11 000: the START card wins the tie.
    set_tstb("sktol", Date(2016, 5, 12));
    set_tstb("skig", Date(2018, 5, 11));
    set_firm("lepes5", true);
    r = calc("201705");
    ASSERT_TRUE(r.calculated) << r.stop_text;
    // The tax payable is 11 000 with either allowance and cannot tell which one won. The type, the
    // emptied alap12 and the two START bases do.
    EXPECT_EQ(num(r, "t_ny33tip"), Decimal(21));
    EXPECT_EQ(num(r, "alap12"), Decimal());
    EXPECT_EQ(num(r, "start15a"), Decimal(40000));
    EXPECT_EQ(num(r, "start25a"), Decimal(60000));
    EXPECT_EQ(std::get<std::string>(r.ber.at("startjel")), "01");
    EXPECT_EQ(num(r, "munalap"), Decimal());
    EXPECT_EQ(stored(key, "FADO"), Decimal(22000 - 6800 - 4200));
    const Shown* d = shown(r, "SZOCHO SZÁMITÁS");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->text, "Kedvezmények nélküli alap= 100000\n"
                       "Kedvezmények nélküli adó= 22000\n"
                       "START 17% kedvezmény= 6800\n"
                       "START 07% kedvezmény= 4200\n"
                       "Fizetendő adó= 11000\n");
    // The candidates are shown as well, next to the summary of the tax.
    ASSERT_TRUE(shown(r, "2013-tól "));

    // A card that ended before the month is not in force: the under-25 allowance again.
    set_tstb("skig", Date(2017, 4, 30));
    // This run must also clear what the previous one stored: start25a goes from 60 000 back to
    // zero.
    r = calc("201705");
    EXPECT_EQ(num(r, "t_ny33tip"), Decimal(49));
    EXPECT_EQ(num(r, "start25a"), Decimal());

    // A firm taxed under KIVA records no allowance and shows nothing.
    set_firm("kiva", true);
    // The display switch is still on from above, so the silence is due to KIVA. Even the notice
    // that there was no base is held back.
    r = calc("201705");
    EXPECT_EQ(num(r, "t_ny33tip"), Decimal());
    EXPECT_EQ(num(r, "t_ny33al"), Decimal());
    EXPECT_FALSE(shown(r, "SZOCHO SZÁMITÁS"));
    EXPECT_FALSE(shown(r, "KÖZLEMÉNY"));
}

TEST_F(Szocho, ExpiredHigherEducationCardStoresNoType) {
    // Well over 25, so no under-25 allowance takes the place of the card's.
    set_employee("szido", Date(1970, 3, 1));
    set_tstb("liskod", "08");
    set_tstb("sktol", Date(2016, 1, 10));
    // The card itself runs into 2018, but with code 08 the allowance that began on 10 January 2016
    // is over by May 2017. The type and both START bases stay zero, while startjel still records
    // 01.
    set_tstb("skig", Date(2018, 1, 9));
    add_month("201705", "11", Decimal(200000));
    CalcResult r = calc("201705");
    ASSERT_TRUE(r.calculated) << r.stop_text;
    EXPECT_EQ(num(r, "t_ny33tip"), Decimal());
    EXPECT_EQ(num(r, "start15a") + num(r, "start25a"), Decimal());
    EXPECT_EQ(std::get<std::string>(r.ber.at("startjel")), "01");
}

TEST_F(Szocho, NothingToShow) {
    set_firm("lepes5", true);
    // No wage means no base. With the switch on, the step says so in a notice of its own instead
    // of showing an empty summary.
    add_month("201705", "11", Decimal());
    CalcResult r = calc("201705");
    ASSERT_TRUE(r.calculated) << r.stop_text;
    const Shown* d = shown(r, "KÖZLEMÉNY");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->text, "SZOCHO alap,kedv. nem volt.");
}

TEST_F(Szocho, FirmRulesOfTheItemCarriers) {
    // Item 54 in one of the five firms: the euro contribution lowers the charges.
    std::string key = add_month("201702", "11", Decimal(230000));
    add_item(key, 54, Decimal(12000));
    // Serves as the yardstick: the next run differs only in the firm's adoig, so the 12 000 must
    // come from the firm rule.
    CalcResult plain = calc("201702");
    ASSERT_TRUE(plain.calculated) << plain.stop_text;
    set_firm("adoig", "57391824142");
    CalcResult r = calc("201702");
    ASSERT_TRUE(r.calculated) << r.stop_text;
    EXPECT_EQ(num(plain, "eujar"), Decimal());
    EXPECT_EQ(num(r, "eujar"), Decimal(12000));
    // Payment and rounding are compared as a sum, because the two runs may round differently while
    // the net pay still differs by exactly 12 000.
    EXPECT_EQ(num(r, "kifiz") + num(r, "kerek"),
              num(plain, "kifiz") + num(plain, "kerek") + Decimal(12000));

    // Item 161: 2.5 % of the wages, within the frame, and 1.18 times it in `jut25`.
    add_item(key, 161, Decimal(1), Decimal());
    {
        store::Cursor p = db_->cursor("potlek");
        // Sets the unit on each row with code 161, not just the first. The codes are trimmed
        // before they are compared.
        for (p.go_top(); !p.eof(); p.skip())
            if (text::trim(p.str("kod")) == "161") p.replace("egyseg", 1);
    }
    r = calc("201702");
    ASSERT_TRUE(r.calculated) << r.stop_text;
    EXPECT_EQ(num(r, "bkod1"), Decimal(161));
    // The 1 forint entered is not what gets paid: the rule puts its own amount in its place.
    EXPECT_EQ(num(r, "berft1"), Decimal(5750)); // 230 000 x 0.025
    EXPECT_EQ(num(r, "eho10a"), Decimal(6785));
    // The tax step counted the entered 1 forint (1.18 rounded); the rule adds 5 750 x 1.18.
    EXPECT_EQ(std::get<Decimal>(r.havi.at("jut25")), Decimal(1 + 6785));
    {
        const auto row = timedata::month_pay_item(*db_, key, 161);
        ASSERT_TRUE(row);
        // All of the 5 750 is in eho10 and nothing is left over for eho27.
        EXPECT_EQ(row->eho10, Decimal(5750));
        EXPECT_EQ(row->eho27, Decimal());
    }
    // Recalculated, the old parts are taken out before the new ones go in.
    r = calc("201702");
    // If the old part stayed in, a second run would give 2 x 6 785 = 13 570.
    EXPECT_EQ(num(r, "eho10a"), Decimal(6785));

    // Sick-leave pay and euro contributions on item 100.
    set_firm("adoig", "63518740242");
    // 17 days worked and 3 of sick leave again make up the 20 weekdays of February.
    set_ber(key, "lednap", Decimal(17));
    set_ber(key, "betszab", Decimal(3));
    add_item(key, 100, Decimal(300000));
    set_matrix(100, {});
    r = calc("201702");
    ASSERT_TRUE(r.calculated) << r.stop_text;
    // Equals 300 000 / 20 x 3 x 0.7, so the sick-leave pay follows item 100. The monthly wage of
    // 230 000 would give 24 150.
    EXPECT_EQ(num(r, "bszber"), Decimal(31500));
    EXPECT_EQ(num(r, "eujar"), Decimal(47175)); // 300 000 / 20 x 17 x 0.185
}

} // namespace
} // namespace dax::engine::testing
