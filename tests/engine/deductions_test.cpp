// The month's deductions by priority within the limits of their groups.
#include <gtest/gtest.h>

#include <tuple>

#include "core/text.h"

#include "app/rights.h"
#include "engine/deduction_repair.h"
#include "engine/deductions.h"
#include "engine/engine_fixture.h"
#include "engine/net_rounding.h"

namespace dax::engine::testing {
namespace {

class Deductions : public Engine {
protected:
    // One deduction row: levkod is the code times ten plus a serial digit (31 is code 3, row 1;
    // 991 is code 99), levsz a percentage, levmer a fixed amount, levmin a minimum whose unpaid
    // part becomes arrears, and levhatr the arrears brought in.
    struct D {
        int levkod;
        double levsz = 0;
        int levmer = 0, levmin = 0, levhatr = 0;
    };
    // The tests that call run() create no pay record; the rows are found by this key alone.
    std::string key_ = month_key(k_azon, "201702");

    // The default levdat lies before the end of February, so a row takes part unless a test gives
    // another date. The record number is returned because several rows share one key and could not
    // be told apart by it.
    std::int64_t add(const std::string& key, const D& d, Date levdat = Date(2017, 1, 15)) {
        store::Cursor l = db_->cursor("levonas");
        l.append_blank();
        l.replace("azon", key);
        // The code without its serial digit, right-aligned in two characters: 31 gives " 3", 991
        // gives "99".
        l.replace("kod", text::pad_left(std::to_string(d.levkod / 10), 2));
        l.replace("levkod", d.levkod);
        l.replace("levdat", levdat);
        l.replace("levsz", Decimal::parse(std::to_string(d.levsz)));
        l.replace("levmer", d.levmer);
        l.replace("levmin", d.levmin);
        l.replace("levhatr", d.levhatr);
        return l.recno();
    }
    // Opens a cursor of its own each time, so it reads the stored row and leaves the position of a
    // test's cursor alone.
    Decimal field(std::int64_t recno, const char* f) {
        store::Cursor l = db_->cursor("levonas");
        l.go(recno);
        return l.num(f);
    }
    // Runs the step over a net of `alap6` with the net before deductions `netto99`.
    CalcContext run(int alap6, int netto99, bool lalapcs = true) {
        store::Cursor k = db_->cursor("kkonst");
        // The flag has to be stored before kkonst is read for the call below, otherwise the step
        // would work with the previous setting.
        k.replace("lalapcs", lalapcs);
        CalcContext c;
        // The limits are read on each run, after the test has made its changes to the tables.
        c.w2 = deduction_limits(*db_);
        c.sums["alap6"] = Decimal(alap6);
        c.netto99 = Decimal(netto99);
        Messages m;
        levonas(*db_, c, key_, RecordValues::read(db_->cursor("kkonst")), Date(2017, 2, 28), m);
        shown_ = m.take();
        return c;
    }
    // Messages of the latest run only; each run replaces them.
    std::vector<Shown> shown_;
};

TEST_F(Deductions, LimitsByGroupAndPriority) {
    // The entries of levhav (deducted this month) and havhatr (this month's arrears) pair by
    // position with rows, so the three lists must have the same length.
    struct Case {
        const char* what;
        std::vector<D> rows;
        int alap6, netto99;
        bool lalapcs;
        std::vector<int> levhav, havhatr;
    };
    // The 33 % limit on 200 000 is 66 000. Two such codes raise it to 50 %, 100 000: the first row
    // takes its 80 000, the second the 20 000 left. Protection takes 28 500 off the base first: 10
    // % of 71 500 is 7 150. With one limit of 50 000 for code 2, rows of 60 000 and 40 000 are cut
    // in proportion to 30 000 and 20 000. In the last case the row with a minimum carries 30 000
    // forward, while the row without one gets nothing and carries nothing.
    const Case cases[] = {
        {"33 %", {{31, 33}}, 200000, 200000, false, {66000}, {0}},
        {"33 % above its limit", {{31, 50}}, 200000, 200000, false, {66000}, {0}},
        {"two 33 % rows count as 50 %",
         {{31, 40}, {41, 40}},
         200000,
         200000,
         false,
         {80000, 20000},
         {0, 0}},
        {"protected amount", {{21, 10}}, 100000, 142500, true, {7150}, {0}},
        {"one forint more: not protected", {{21, 10}}, 100000, 142501, true, {10000}, {0}},
        {"child support is never protected", {{11, 20}}, 100000, 100000, true, {20000}, {0}},
        {"minimum with 6 000 of room",
         {{11, 0, 27000}, {31, 0, 0, 10000}},
         100000,
         100000,
         false,
         {27000, 6000},
         {0, 4000}},
        {"one code's rows share the limit",
         {{21, 0, 60000}, {22, 0, 40000}},
         100000,
         100000,
         false,
         {30000, 20000},
         {0, 0}},
        {"full net transfer alone", {{991, 0, 5000, 0, 700}}, 100000, 100000, false, {100000}, {0}},
        {"full net transfer after others",
         {{11, 0, 30000}, {991}},
         100000,
         100000,
         false,
         {30000, 70000},
         {0, 0}},
        {"net exhausted",
         {{51, 0, 80000}, {61, 0, 50000, 50000}, {71, 0, 1000}},
         100000,
         100000,
         false,
         {80000, 20000, 0},
         {0, 30000, 0}},
    };
    for (const Case& c : cases) {
        // All cases use the same key, so rows left from the previous case would compete for this
        // one's net.
        store::Cursor l = db_->cursor("levonas");
        for (l.go_top(); !l.eof(); l.skip())
            l.del();
        std::vector<std::int64_t> recs;
        for (const D& d : c.rows)
            recs.push_back(add(key_, d));
        const CalcContext ctx = run(c.alap6, c.netto99, c.lalapcs);
        Decimal total;
        for (std::size_t i = 0; i < recs.size(); ++i) {
            EXPECT_EQ(field(recs[i], "levhav"), Decimal(c.levhav[i])) << c.what << " " << i;
            EXPECT_EQ(field(recs[i], "havhatr"), Decimal(c.havhatr[i])) << c.what << " " << i;
            total += Decimal(c.levhav[i]);
        }
        // sumlev must be the sum of what the rows received, not of what they asked for.
        EXPECT_EQ(ctx.sumlev, total) << c.what;
    }
}

// The row starts with a fixed 5 000 and arrears of 700; the transfer takes the whole 100 000 and
// zeroes both. The protection flag is on here through run()'s default and still takes nothing off.
TEST_F(Deductions, FullNetTransferClearsItsArrearsAndFixedAmount) {
    const auto rec = add(key_, {991, 0, 5000, 0, 700});
    run(100000, 100000);
    EXPECT_EQ(field(rec, "levhav"), Decimal(100000));
    EXPECT_EQ(field(rec, "leverv"), Decimal(100000));
    for (const char* f : {"levmer", "levhatr", "havhatr"})
        EXPECT_EQ(field(rec, f), Decimal()) << f;
}

// Three rows for one run dated 28 February: one starts on 1 March, one was already settled by a
// mid-month run of that same date, and one has an empty start date, which counts as started.
TEST_F(Deductions, RowsOfLaterMonthsAndTodaysMidMonthRunStayOut) {
    const auto later = add(key_, {21, 0, 1000}, Date(2017, 3, 1));
    const auto mid = add(key_, {22, 0, 1000});
    {
        store::Cursor l = db_->cursor("levonas");
        l.go(mid);
        l.replace("hokozi", Date(2017, 2, 28));
        // An amount the step would never compute from a fixed 1 000, so an overwrite would show.
        // It is also missing from sumlev, which holds only the 1 000 of the third row.
        l.replace("levhav", Decimal(55));
    }
    const auto in = add(key_, {23, 0, 1000}, Date());
    const CalcContext c = run(100000, 100000);
    {
        store::Cursor l = db_->cursor("levonas");
        l.go(later);
        // An empty levjel shows that the step left the later row unmarked, not merely at zero.
        EXPECT_TRUE(l.date("levjel").empty());
    }
    EXPECT_EQ(field(mid, "levhav"), Decimal(55));
    EXPECT_EQ(field(in, "levhav"), Decimal(1000));
    EXPECT_EQ(c.sumlev, Decimal(1000));
    // A start on the run date itself takes part, and an earlier mid-month date does not keep the
    // row out; only an equal one does, as with the second row above.
    EXPECT_TRUE(takes_part(Date(2017, 2, 28), Date(2017, 2, 15), Date(2017, 2, 28)));
    EXPECT_FALSE(takes_part(Date(2017, 3, 1), Date(), Date(2017, 2, 28)));
}

// Codes 2 and 3 both lose their base, yet one message is expected, with the codes joined by a
// semicolon rather than one message per row.
TEST_F(Deductions, CodeWithoutABaseWarnsAndTakesTheNet) {
    add(key_, {21, 10});
    add(key_, {31, 10});
    store::Cursor p = db_->cursor("priore");
    // The record number in priore is the deduction code, so records 2 and 3 belong to the rows 21
    // and 31.
    p.go(2);
    p.replace("al", "");
    p.go(3);
    p.replace("al", "");
    run(100000, 100000, false);
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].title, "ELLENŐRIZZE!");
    EXPECT_EQ(shown_[0].text, "2;3\nLevonás kód nincs beállitva.\n"
                              "Hiányzik a levonás alap és/vagy mérték!\n"
                              "Pótolja a kódállományok karbantartásánál!");
}

// Unlike the tests above, this one goes through the whole calculation, so the net comes from the
// 230 000 wage and the results are also checked in the pay record's slots and the payout.
TEST_F(Deductions, ThroughTheCalculationSlotsRecalculationAndComponents) {
    const std::string key = add_month("201702", "11", Decimal(230000));
    // net 163 300: 13 fixed deductions in groups "100" and "050" (codes 13 and 14 are left
    // out: a second "033" code would make code 3 a 50 % code), the code 5 one split
    std::vector<std::int64_t> recs;
    // With the row 31 added below there are 14 rows. The pay record has slots 0 to 11, filled in
    // order of code: 31 in slot 0, 51 in slot 1, 171 in slot 11, which leaves 201 and 211 without
    // one.
    for (int code : {5, 6, 7, 8, 9, 10, 11, 12, 15, 16, 17, 20, 21})
        recs.push_back(add(key, {code * 10 + 1, 0, code == 5 ? 12000 : 1000}));
    // a minimum above what is left under the 33 % limit carries arrears
    const auto min_rec = add(key, {31, 0, 0, 60000, 500});
    {
        // The split of row 51: the first part asks for 30 %, the second for a planned 10 000.
        store::Cursor b = db_->cursor("levbont");
        for (const auto& [sor, szl, terv] :
             std::vector<std::tuple<int, const char*, int>>{{1, "30", 0}, {2, "0", 10000}}) {
            b.append_blank();
            b.replace("azon", key);
            b.replace("levkod", 51);
            b.replace("sor", sor);
            b.replace("szl", Decimal::parse(szl));
            b.replace("terv", terv);
        }
    }
    CalcResult r = calc("201702");
    ASSERT_TRUE(r.calculated) << r.stop_text;
    // code 3 first: 33 % of 163 300 is 53 889
    EXPECT_EQ(field(min_rec, "levhav"), Decimal(53889));
    // The minimum of 60 000 less the 53 889 deducted leaves 6 111; with the 500 brought in the row
    // carries 6 611.
    EXPECT_EQ(field(min_rec, "havhatr"), Decimal(6111));
    EXPECT_EQ(field(min_rec, "levhatr"), Decimal(6611));
    EXPECT_EQ(num(r, "levkod0"), Decimal(31));
    EXPECT_EQ(num(r, "levert0"), Decimal(53889));
    EXPECT_EQ(num(r, "levkod1"), Decimal(51));
    EXPECT_EQ(num(r, "levert1"), Decimal(12000));
    EXPECT_EQ(num(r, "levkod11"), Decimal(171));
    EXPECT_EQ(field(recs.back(), "levhav"), Decimal(1000)); // the 14th row: deducted, no slot
    // Rows without a slot still lower the payout: twelve rows of 1 000 are taken off beside the 53
    // 889 and the 12 000, and 85 411 goes into the rounding.
    EXPECT_EQ(num(r, "kifiz"), kerekit(Decimal(163300 - 53889 - 12000 - 12 * 1000)).kifiz);
    std::vector<Decimal> teny;
    store::Cursor b = db_->cursor("levbont");
    b.set_order("azon");
    for (b.go_top(); !b.eof(); b.skip())
        teny.push_back(b.num("teny"));
    // 30 % of 12 000, then the rest; no remainder row
    EXPECT_EQ(teny, (std::vector<Decimal>{Decimal(3600), Decimal(8400)}));

    // A second calculation of the same month has to leave each dumped row as it was. If it added
    // to its own earlier results, the arrears would grow from 6 611 to 12 722 and leverv would
    // double.
    const auto rows = dump();
    r = calc("201702");
    ASSERT_TRUE(r.calculated);
    EXPECT_EQ(dump(), rows);
    EXPECT_EQ(field(min_rec, "leverv"), Decimal(53889));
    EXPECT_EQ(field(min_rec, "levhatr"), Decimal(6611));
}

} // namespace
} // namespace dax::engine::testing

namespace dax::engine::testing {
namespace {

// Slot 0 names 31, which has no row in the month, and slot 1 names 991, which has one. So a single
// row is appended, and the existing row must stay untouched although its fixed 100 differs from
// the slot's 7 000.
TEST_F(Deductions, RepairAppendsMissingRowsFromThePayRecordsSlots) {
    const std::string key = add_month("201702", "11", Decimal(230000));
    set_ber(key, "levkod0", Decimal(31));
    set_ber(key, "levert0", Decimal(5000));
    set_ber(key, "levkod1", Decimal(991));
    set_ber(key, "levert1", Decimal(7000));
    // Six blanks in place of the year and month: the employee's row under this key serves as the
    // template for the appended one.
    const std::string blank_month = std::string(k_azon) + "      ";
    const auto tmpl = add(blank_month, {31, 10});
    {
        store::Cursor l = db_->cursor("levonas");
        l.go(tmpl);
        l.replace("levked", "Bírósági Végrehajtó");
    }
    const auto existing = add(key, {991, 0, 100});
    std::vector<std::string> keys;
    EXPECT_EQ(levatir(*db_, [&](const std::string& k) { keys.push_back(k); }), 1);
    EXPECT_EQ(keys, std::vector<std::string>{key});
    store::Cursor l = db_->cursor("levonas");
    l.set_order("azon");
    // In the index the deduction code follows the month key right-aligned in three characters,
    // hence the blank before 31.
    ASSERT_TRUE(l.seek_exact(key + " 31"));
    EXPECT_EQ(text::trim(l.str("levked")), "Bírósági Végrehajtó");
    // The payee and the percentage come from the template, the deducted amounts below from the
    // slot: 5 000, not 10 % of anything.
    EXPECT_EQ(l.num("levsz"), Decimal(10));
    EXPECT_EQ(l.num("levhav"), Decimal(5000));
    EXPECT_EQ(l.num("leverv"), Decimal(5000));
    EXPECT_EQ(l.str("kod"), " 3");
    EXPECT_EQ(field(existing, "levmer"), Decimal(100));
    // Once the row exists nothing is missing, so a repeated repair appends nothing. The call also
    // shows that the progress callback may be left empty.
    EXPECT_EQ(levatir(*db_, {}), 0);
}

} // namespace
} // namespace dax::engine::testing

namespace dax::engine::testing {
namespace {

TEST(DeductionRepairForm, StandsInTheRightsListUnderItsOwnName) {
    bool listed = false;
    // Name and caption have to match within the same row. The list holds the form's name in upper
    // case, so k_form is converted before the comparison.
    for (const auto& r : app::menu_ablak_rows())
        listed = listed || (r.ablak == text::upper(DeductionRepairForm::k_form) &&
                            r.megn == DeductionRepairForm::k_caption);
    EXPECT_TRUE(listed);
}

} // namespace
} // namespace dax::engine::testing
