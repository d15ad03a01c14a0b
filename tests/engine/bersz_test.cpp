/*
 * Runs the monthly wage calculation on a small database and checks amounts, messages and stored
 * rows. A test adds a month row, sets matrix rows and items where it needs them, then calls calc,
 * or bersz directly, and reads the CalcResult: whether it calculated, the stop title and text, the
 * messages shown and the ber fields. Setup comes before the call, because the calculation reads
 * its input from the database. Tests of a stopped run compare dump() before and after to see that
 * nothing was written. Many expected amounts rest on the February daily fee, 230000 / 20 = 11500.
 */
#include "engine/bersz.h"

#include "engine/engine_fixture.h"
#include "platform/expr/value.h"

namespace dax::engine::testing {
namespace {

class Bersz : public Engine {};

TEST_F(Bersz, MonthlyWageOfAFullMonthAndHolidayDays) {
    // February 2017: 20 working days of 8 hours.
    const std::string key = add_month("201702", "11", Decimal(230000));
    CalcResult r = calc("201702");
    ASSERT_TRUE(r.calculated) << r.stop_text;
    EXPECT_EQ(num(r, "berido"), Decimal(230000));
    // The daily fee is the wage over the month's working days: 230000 / 20 = 11500.
    EXPECT_EQ(num(r, "tvdij"), Decimal(11500));
    EXPECT_EQ(num(r, "bber"), Decimal(230000));
    EXPECT_EQ(num(r, "oszjar"), Decimal(230000));
    EXPECT_EQ(num(r, "bkod0"), Decimal());
}

TEST_F(Bersz, NoItemsLeaveTheSlotsEmpty) {
    // Of the 20 working days 18 are worked and 2 are holiday: 18 * 11500 = 207000 and 2 * 11500 =
    // 23000, together the full wage again.
    const std::string key =
        add_month("201702", "11", Decimal(230000),
                  {{"lednap", Decimal(18)}, {"szabnap", Decimal(2)}, {"betszab", Decimal(0)}});
    set_ber(key, "bkod3", Decimal(5)); // left from an earlier calculation
    CalcResult r = calc("201702");
    ASSERT_TRUE(r.calculated) << r.stop_text;
    EXPECT_EQ(num(r, "berszab"), Decimal(23000));
    EXPECT_EQ(num(r, "berido"), Decimal(207000));
    EXPECT_EQ(num(r, "bber"), Decimal(230000));
    // There are fourteen slots, numbered 0 to 13, and the old code 5 in slot 3 must be gone as
    // well.
    for (int n = 0; n < 14; ++n)
        EXPECT_EQ(num(r, "bkod" + std::to_string(n)), Decimal()) << n;
    // The date is the last day of the calculated month.
    EXPECT_EQ(std::get<Date>(r.ber.at("tdat")), Date(2017, 2, 28));
    // 15 % tax, 10 % pension and 4 % health; no 3 %, labour-market contribution or union fee.
    EXPECT_EQ(num(r, "jovado"), Decimal(34500));
    EXPECT_EQ(num(r, "ny8ft"), Decimal(23000));
    EXPECT_EQ(num(r, "tb3ft"), Decimal(9200));
    for (const char* f : {"tb2ft", "munjar", "szaksz"})
        EXPECT_EQ(num(r, f), Decimal()) << f;
    EXPECT_EQ(num(r, "t_ny33al"), Decimal(230000));
    // 230000 less 34500, 23000 and 9200 leaves 163300.
    EXPECT_EQ(num(r, "kifiz"), Decimal(163300));
}

TEST_F(Bersz, SickLeavePayIsInTheFixedPartsButNotInTheGross) {
    // February: 2 days of employer-paid sick leave at 70 % of the daily fee 11,500.
    add_month("201702", "11", Decimal(230000), {{"lednap", Decimal(18)}, {"betszab", Decimal(2)}});
    CalcResult r = calc("201702");
    ASSERT_TRUE(r.calculated);
    // 2 * 11500 * 70 % = 16100. It is left out of bber, 18 * 11500 = 207000, but counted in
    // oszjar: 207000 + 16100 = 223100.
    EXPECT_EQ(num(r, "bszber"), Decimal(16100));
    EXPECT_EQ(num(r, "berido"), Decimal(207000));
    EXPECT_EQ(num(r, "bber"), Decimal(207000));
    EXPECT_EQ(num(r, "oszjar"), Decimal(223100));
}

TEST_F(Bersz, SlotsOfTheMonthsItems) {
    const std::string key = add_month("201702", "11", Decimal(230000));
    set_matrix(7, {"bberplus", "oszjarplus"});
    set_matrix(12, {"bberplus", "oszjarplus"});
    // Codes 98 and 99 take no slot in either calculation below, and their amounts do not appear in
    // bber.
    add_item(key, 98, Decimal(5000));
    add_item(key, 99, Decimal(100));
    // Items 7 and 12 differ in their last argument, 8 against 7. In the first calculation only
    // item 12 gets a slot, so bber grows by 8 and not by 16.
    add_item(key, 7, Decimal(8), Decimal(8));
    add_item(key, 12, Decimal(8), Decimal(7));
    CalcResult r = calc("201702");
    ASSERT_TRUE(r.calculated);
    EXPECT_EQ(num(r, "bkod0"), Decimal(12));
    EXPECT_EQ(num(r, "berft0"), Decimal(8));
    EXPECT_EQ(num(r, "bkod1"), Decimal());
    EXPECT_EQ(num(r, "bber"), Decimal(230008));

    // The firm whose tax number begins "24681357" puts every row into a slot.
    set_firm("adoig", "24681357902");
    // The same rows are calculated again for the other tax number. Item 7 now comes first, item 12
    // moves to slot 1, and both count: 230000 + 8 + 8.
    r = calc("201702");
    ASSERT_TRUE(r.calculated);
    EXPECT_EQ(num(r, "bkod0"), Decimal(7));
    EXPECT_EQ(num(r, "bkod1"), Decimal(12));
    EXPECT_EQ(num(r, "bkod2"), Decimal());
    EXPECT_EQ(num(r, "bber"), Decimal(230016));
}

TEST_F(Bersz, MoreThanFourteenSlotItemsAreRefused) {
    const std::string key = add_month("201702", "11", Decimal(230000));
    // Codes 10 to 24 make fifteen items, one more than the slots can hold. The run is refused as a
    // whole instead of dropping the last one.
    for (int i = 0; i < 15; ++i)
        add_item(key, 10 + i, Decimal(100));
    const auto before = dump();
    CalcResult r = calc("201702");
    EXPECT_FALSE(r.calculated);
    EXPECT_EQ(r.stop_title, "HIBA");
    EXPECT_NE(r.stop_text.find("15 kifizetési jogcím"), std::string::npos);
    EXPECT_EQ(dump(), before);
}

TEST_F(Bersz, GrossWageLimitStopsAndWritesNothing) {
    const std::string key = add_month("201702", "11", Decimal(230000));
    // A leftover slot code makes an early write visible: had the calculation cleared the slots
    // before it stopped, the two dumps would differ.
    set_ber(key, "bkod2", Decimal(44));
    store::Cursor k = db_->cursor("kkonst");
    // The limit equals the wage, and that already stops the run. One forint more, 230001 below,
    // lets the same month through.
    k.replace("k45", Decimal(230000));
    const auto before = dump();
    CalcResult r = calc("201702");
    EXPECT_FALSE(r.calculated);
    EXPECT_EQ(r.stop_title, "HIBA!");
    EXPECT_EQ(r.stop_text, "BÉRKORLÁT:230000Ft\nKovács=230000Ft ????");
    EXPECT_EQ(ui_.last_title(), "HIBA!");
    EXPECT_EQ(dump(), before);
    k.replace("k45", Decimal(230001));
    EXPECT_TRUE(calc("201702").calculated);
}

TEST_F(Bersz, FailingFormulaStopsWithItsCodeAndText) {
    const std::string key = add_month("201702", "11", Decimal(230000));
    // The formula names a field that does not exist, so it cannot be evaluated. The message must
    // give both the code and the formula text, so the user can find the row.
    set_matrix(40, {"bberplus"}, "ft_nincs * 2");
    add_item(key, 40, Decimal(100));
    const auto before = dump();
    CalcResult r = calc("201702");
    EXPECT_FALSE(r.calculated);
    EXPECT_EQ(r.stop_title, "HIBA");
    EXPECT_NE(r.stop_text.find("40."), std::string::npos);
    EXPECT_NE(r.stop_text.find("ft_nincs * 2"), std::string::npos);
    EXPECT_EQ(dump(), before);

    // Divides by zero at run time, although every name in it is known. The comparison is still
    // with the first snapshot, so neither failed run may have changed those rows.
    set_matrix(40, {"bberplus"}, "100 / (lednap - lednap)");
    EXPECT_FALSE(calc("201702").calculated);
    EXPECT_EQ(dump(), before);
}

TEST_F(Bersz, FormulasReadTheRecordTheSlotsAndThePreviousMonthsRate) {
    const std::string key = add_month("201701", "11", Decimal(230000));
    store::Cursor a = db_->cursor("arf15");
    // The two months have different rates to show which one is read. For January the December rate
    // applies: 309.25 * 100 = 30925, where January's own would give 31000.
    for (const auto& [evho, rate] : {std::pair{"201612", "309.25"}, {"201701", "310.00"}}) {
        a.append_blank();
        a.replace("evho", evho);
        a.replace("arf", Decimal::parse(rate));
    }
    set_matrix(40, {"bberplus"}, "ROUND(arf15.arf * 100, 0)");
    // Reads the slot filled by item 40, so the items have to be evaluated in order: 30925 + 22
    // days + 230000 / 1000 = 31177.
    set_matrix(41, {"bberplus"}, "berft_0 + lednap + xberido / 1000");
    // Both the month and DATE() must be those of the calculated January, not of the day the test
    // runs. The day is then 31, the last of the month.
    set_matrix(42, {"bberplus"},
               "IIF(hvez.evho = '201701' .AND. MONTH(DATE()) = 1, DAY(hvez.today), 0)");
    add_item(key, 40, Decimal(1));
    add_item(key, 41, Decimal(1));
    add_item(key, 42, Decimal(1));
    CalcResult r = calc("201701");
    ASSERT_TRUE(r.calculated) << r.stop_text;
    EXPECT_EQ(num(r, "berft0"), Decimal(30925));
    EXPECT_EQ(num(r, "berft1"), Decimal(30925 + 22 + 230));
    EXPECT_EQ(num(r, "berft2"), Decimal(31));
}

TEST_F(Bersz, EveryDeliveredFormulaEvaluates) {
    const std::string key = add_month("201703", "11", Decimal(230000));
    store::Cursor a = db_->cursor("arf15");
    // March formulas read the rate of the month before, so a February row has to exist.
    a.append_blank();
    a.replace("evho", "201702");
    a.replace("arf", Decimal::parse("309.00"));
    store::Cursor m = db_->cursor("matrix");
    int formulas = 0;
    for (m.go_top(); !m.eof(); m.skip())
        if (setup::MatrixParams::read(m).evaluates()) {
            // The record number of a matrix row serves as its item code.
            add_item(key, static_cast<int>(m.recno()), Decimal(1));
            ++formulas;
        }
    // Without this check an empty matrix would let the test pass with nothing evaluated.
    ASSERT_GT(formulas, 0);
    CalcResult r = calc("201703");
    EXPECT_TRUE(r.calculated) << r.stop_text;
}

TEST_F(Bersz, FullMonthAddsUpToTheContractWage) {
    // April: 18 working days; 16 worked and 2 on holiday would make 200,020 of 200,021.
    add_month("201704", "11", Decimal(200021), {{"lednap", Decimal(16)}, {"szabnap", Decimal(2)}});
    CalcResult r = calc("201704");
    ASSERT_TRUE(r.calculated);
    EXPECT_EQ(num(r, "berszab"), Decimal(22224));
    // The remainder goes to the worked time: 200021 - 22224 = 177797, one more than 16/18 of the
    // wage rounded down.
    EXPECT_EQ(num(r, "berido"), Decimal(177797));
    EXPECT_EQ(num(r, "bber"), Decimal(200021));
}

TEST_F(Bersz, PensionFundRowOutsideTheMonthGivesNoMembership) {
    add_month("201703", "11", Decimal(230000));
    store::Cursor f = db_->cursor("mpd");
    f.append_blank();
    f.replace("azon", k_azon);
    f.replace("mpaz", "0101");
    // The membership starts in May, so in March there is neither a warning nor a change in the
    // base.
    f.replace("tol", Date(2017, 5, 1));
    f.replace("ig", Date(2017, 12, 31));
    f.replace("mktg", Decimal(10));
    CalcResult r = calc("201703");
    ASSERT_TRUE(r.calculated);
    EXPECT_TRUE(r.shown.empty());
    EXPECT_EQ(num(r, "t_ny33al"), Decimal(230000));

    // Moving the start to 1 March brings the calculated month inside the period, and the same row
    // now counts.
    f.replace("tol", Date(2017, 3, 1));
    r = calc("201703");
    ASSERT_TRUE(r.calculated);
    ASSERT_EQ(r.shown.size(), 1u);
    EXPECT_EQ(r.shown[0].title, "FIGYELMEZTETÉS!");
    EXPECT_NE(r.shown[0].text.find("10.00% megadott."), std::string::npos);
    // The social contribution tax base is grossed up by the employer's supplement.
    EXPECT_EQ(num(r, "t_ny33al"), Decimal(255556));
}

TEST_F(Bersz, InsuranceRelation17HasNoContributionBases) {
    const std::string key = add_month("201702", "11", Decimal(230000));
    // Relation 17 is set on the month row itself. The bases and contributions become zero, while
    // the gross wage stays whole.
    set_ber(key, "alkmin", "17");
    set_matrix(60, {"bberplus", "oszjarplus"});
    CalcResult r = calc("201702");
    ASSERT_TRUE(r.calculated);
    for (const char* f : {"t_ny33al", "ny33alap", "tbalap", "tb3alap", "eg11alap", "eho27a",
                          "ny8ft", "tb3ft", "kimft"})
        EXPECT_EQ(num(r, f), Decimal()) << f;
    EXPECT_EQ(num(r, "bber"), Decimal(230000));
}

TEST_F(Bersz, RecalculationGivesTheSameRowsAndOneBanknoteRow) {
    const std::string key = add_month("201702", "11", Decimal(230003));
    set_matrix(7, {"bberplus", "oszjarplus", "nyjplus", "adozik"});
    add_item(key, 7, Decimal(12345));
    CalcResult first = calc("201702");
    ASSERT_TRUE(first.calculated);
    // Taken after the first run, so the second has to rewrite its rows with equal values and add
    // none.
    const auto rows = dump();
    CalcResult second = calc("201702");
    ASSERT_TRUE(second.calculated);
    EXPECT_EQ(dump(), rows);
    EXPECT_EQ(first.ber, second.ber);
    // 242 348 less tax 36 352, pension 24 235 and health 9 200 (the item is outside its base).
    EXPECT_EQ(num(second, "kifiz"), Decimal(172560));
    // The deductions leave 242348 - 36352 - 24235 - 9200 = 172561. The amount paid is 172560, and
    // kerek keeps the difference of -1.
    EXPECT_EQ(num(second, "kerek"), Decimal(-1));
    EXPECT_EQ(db_->cursor("cimlet").count(), 1);
    EXPECT_EQ(db_->cursor("havi").count(), 1);
}

TEST_F(Bersz, RefusesWhatItCannotCalculate) {
    add_month("201702", "11", Decimal(230000));
    const auto before = dump();
    struct Case {
        const char *cazon, *evho, *azon;
    };
    // Only firm AAA, month 201702 and the person k_azon have a month row. The first three cases
    // each change one of these, the others give a key part of the wrong length or another firm's
    // person.
    const Case cases[] = {{"AAA", "201703", k_azon},
                          {"BBB", "201702", k_azon},
                          {"AAA", "201702", "AAA000000000009"},
                          {"AAA", "2017", k_azon},
                          {"AAA", "201702", "AAA"},              // no person number
                          {"AAA", "201702", "AAA0000010000000"}, // a 13-digit number
                          {"AA", "201702", "AA000001"},          // a firm code of two
                          {"AAA", "201702", "BBB000001"}};
    for (const Case& c : cases) {
        // Calls bersz directly, because calc takes only the month and these cases vary the firm
        // and the person too.
        CalcResult r = bersz(*db_, c.cazon, c.evho, c.azon);
        EXPECT_FALSE(r.calculated) << c.evho << c.azon;
        EXPECT_EQ(r.stop_title, "HIBA");
        // The refusal is reported once in the result's messages, besides the stop title.
        ASSERT_EQ(r.shown.size(), 1u);
    }
    EXPECT_EQ(dump(), before);
}

// The automatic numbering's key is the firm code and six digits blank-padded to twelve: taken
// as stored and as trimmed alike.
TEST_F(Bersz, TakesAShortPersonNumberAsStoredOrTrimmed) {
    add_month("201702", "11", Decimal(230000));
    for (const std::string& azon : {std::string(k_azon), text::trim(k_azon)}) {
        const CalcResult r = bersz(*db_, k_firm, "201702", azon);
        EXPECT_TRUE(r.calculated) << "[" << azon << "] " << r.stop_text;
        EXPECT_EQ(num(r, "berido"), Decimal(230000)) << azon;
    }
}

TEST_F(Bersz, InsideTheCallersTransaction) {
    add_month("201702", "11", Decimal(230000));
    const auto before = dump();
    // The calculation runs inside the transaction opened here and must not commit it, otherwise
    // the rollback could not bring back the earlier rows.
    db_->begin();
    EXPECT_TRUE(calc("201702").calculated);
    db_->rollback();
    EXPECT_EQ(dump(), before);
}

} // namespace
} // namespace dax::engine::testing
