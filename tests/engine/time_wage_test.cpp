/*
 * Checks the hourly absence fee, the hours of absences and the time wage for the different wage
 * forms. Some tests call tv1ft or napiora1 directly on a TimeWageInputs built in memory, where
 * inputs() gives a neutral start and put() fills the table of averages. The others store a month
 * and run the whole calculation, so they also cover how the fee, the absence pay and the time wage
 * add up. A month has to be stored before its fields are changed and calc is run.
 */
#include "engine/time_wage.h"

#include <set>

#include "engine/engine_fixture.h"

namespace dax::engine::testing {
namespace {

class TimeWage : public Engine {
protected:
    // An hourly wage of 1,000 in March 2017, working date 31 March, 8 hours a day.
    TimeWageInputs inputs(const std::string& berkod1 = "19") {
        TimeWageInputs in;
        in.ber.set("berkod1", berkod1);
        in.ber.set("besber1", Decimal(1000));
        in.ber.set("napiora", Decimal(8));
        in.tkieg.set("hetiido", Decimal(40));
        in.kkonst.set("k21", Decimal(70));
        in.kkonst.set("unnep", unnep_);
        in.today = Date(2017, 3, 31);
        in.pay_month = {2017, 3};
        in.belep = Date(2010, 1, 1);
        in.schedule = alap(3);
        return in;
    }
    // The 20 working days are the divisor that turns a monthly flat rate into an hourly one.
    CalcContext context() {
        CalcContext c;
        c.a_mnap = Decimal(20);
        return c;
    }
    // Row `row` (0-based, as average_rows()) at month position `position`.
    static void put(TimeWageInputs& in, int row, int position, Decimal v) {
        // Positions count from 1, with 1 for July of the year before, 3 for September and 7 for
        // January. Neither index is checked, so a position of 0 would write outside the table.
        in.averages.tv[static_cast<std::size_t>(row)][static_cast<std::size_t>(position - 1)] = v;
    }
    // Uses a new context for each call, so that nothing left by one calculation reaches the next.
    Decimal fee(const TimeWageInputs& in) {
        CalcContext c = context();
        return tv1ft(in, c).fee;
    }
};

// The share of shift hours is rounded to a whole per cent before it is compared with 30: 295 of
// 1,000 hours is enough, 294 is not. The supplement is then 10,000 / 1,000 hours = 10 an hour.
TEST_F(TimeWage, ShiftSupplementCountsFromThirtyPercentRounded) {
    TimeWageInputs in = inputs();
    put(in, 3, 3, Decimal(1000));  // worked hours (September)
    put(in, 0, 3, Decimal(10000)); // shift supplement
    put(in, 5, 3, "295"_d);        // shift hours: 29.5 % rounds to 30
    EXPECT_EQ(fee(in), Decimal(10));
    put(in, 5, 3, "294"_d);
    EXPECT_EQ(fee(in), Decimal(0));
}

TEST_F(TimeWage, StandbyAboveNinetySixHoursAMonthAndSundayShare) {
    TimeWageInputs in = inputs();
    put(in, 3, 4, Decimal(1000));
    put(in, 1, 4, Decimal(6000)); // standby fee
    put(in, 2, 4, Decimal(576));  // standby hours: 96 a month, not above
    EXPECT_EQ(fee(in), Decimal(0));
    // The average is taken over the six months of the window: 577 / 6 is just above 96, so the
    // whole 6,000 / 1,000 hours = 6 counts.
    put(in, 2, 4, Decimal(577));
    EXPECT_EQ(fee(in), Decimal(6));

    TimeWageInputs sunday = inputs();
    put(sunday, 3, 5, Decimal(1000));
    put(sunday, 7, 5, Decimal(3000));
    // One digit for each month position, read like the table of averages: positions 5 to 8 hold 4
    // + 2 + 2 + 2 = 10.
    sunday.averages.vasterv = "00004222000000000"; // 10 Sundays in the window
    sunday.averages.vasteny = "00000210000000000"; // 3 of them worked: 0.3
    EXPECT_EQ(fee(sunday), Decimal(3));
    // Two of ten Sundays, a share of 0.2, is too little and the Sunday pay drops out entirely.
    sunday.averages.vasteny = "00000200000000000";
    EXPECT_EQ(fee(sunday), Decimal(0));
}

TEST_F(TimeWage, FlatRateDropsTheAveragesButNotPerformancePay) {
    TimeWageInputs in = inputs();
    put(in, 3, 3, Decimal(1000));
    put(in, 0, 3, Decimal(10000));
    put(in, 5, 3, Decimal(400));
    put(in, 1, 3, Decimal(6000));
    put(in, 2, 3, Decimal(600));
    put(in, 6, 3, Decimal(2000)); // flat-rate pay
    put(in, 4, 3, Decimal(5000)); // performance pay
    // 10 for shifts + 6 for standby + 2 of flat-rate pay + 5 of performance pay, each divided by
    // 1,000 hours.
    EXPECT_EQ(fee(in), Decimal(23));
    in.flat_rate = Decimal(16000); // 16,000 / (20 days x 8 hours) = 100 an hour
    // The agreed 100 an hour replaces the first three averages, and the 5 of performance pay is
    // added to it.
    EXPECT_EQ(fee(in), Decimal(105));
}

TEST_F(TimeWage, WindowOfTheSixMonthsBeforeTheWorkingMonth) {
    TimeWageInputs in = inputs();
    put(in, 3, 7, Decimal(1000)); // January
    put(in, 4, 7, Decimal(5000));
    EXPECT_EQ(fee(in), Decimal(5)); // March: September to February
    in.today = Date(2017, 1, 31);
    in.pay_month = {2017, 1};
    EXPECT_EQ(fee(in), Decimal(0)); // January: July to December
    // Hours in the first month of the window and pay in the last one: the sums are divided, 7,000
    // / 1,000, not month by month.
    put(in, 3, 1, Decimal(1000));
    put(in, 4, 6, Decimal(7000));
    EXPECT_EQ(fee(in), Decimal(7));
}

// napiora1 compares the days in the named box with the scheduled days of the absence rows. When
// they agree, the hours are 2 x 8 = 16. When they differ, the box wins: 3 x 8 = 24, with a
// warning.
TEST_F(TimeWage, HoursOfAnAbsenceCategoryFromTheSchedule) {
    TimeWageInputs in = inputs();
    in.ber.set("szabnap", Decimal(2));
    timedata::AbsenceRow a;
    a.kod = "03";
    a.berbe = 3;
    a.tol = Date(2017, 3, 14);
    a.ig = Date(2017, 3, 16); // 15 March is a holiday without hours
    in.absences = {a};
    Messages m;
    EXPECT_EQ(napiora1(in, "szabnap", m), Decimal(16));
    EXPECT_TRUE(m.shown().empty());
    in.ber.set("szabnap", Decimal(3));
    EXPECT_EQ(napiora1(in, "szabnap", m), Decimal(24));
    ASSERT_EQ(m.shown().size(), 1u);
    EXPECT_EQ(m.shown()[0].title, "FIGYELMEZTETÉS");
    EXPECT_EQ(m.shown()[0].text,
              "szabnap\nRögzitett nap(bér)=3.00\nTávollétben,naptárban=2.00\nNem egyezik.\n"
              "Alap(8),vagy heti m.idő szerinti\nnapi órával számolok.\n(8.00)\n"
              "Ellenőrzendő:távollét,távollét oka,üzemi naptár.");
    // This box was not set, so it gives no hours.
    EXPECT_EQ(napiora1(in, "iglantv", m), Decimal());
}

// 168 hours x 1,000 is the time wage. For form "31" the prefix of adoig decides: with one prefix
// the time wage is zero and the holiday still pays 1 day x 8 hours x 1,000, with another the form
// is paid by the hours like "19".
TEST_F(TimeWage, WageFormsThroughTheCalculation) {
    // Hourly wage "19": time wage by the hours, a holiday day by the hourly fee.
    std::string key = add_month("201703", "19", Decimal(1000), {{"ledora", Decimal(168)}});
    CalcResult r = calc("201703");
    ASSERT_TRUE(r.calculated) << r.stop_text;
    EXPECT_EQ(num(r, "berido"), Decimal(168000));
    EXPECT_EQ(num(r, "tvdij"), Decimal(1000));

    // Performance wage at the firm with prefix "52807316": no time wage, absence pay as usual.
    set_ber(key, "berkod1", "31");
    set_ber(key, "fizunn", Decimal(1));
    set_firm("adoig", "52807316242");
    r = calc("201703");
    ASSERT_TRUE(r.calculated);
    EXPECT_EQ(num(r, "berido"), Decimal());
    EXPECT_EQ(num(r, "berfizun"), Decimal(8000));
    set_firm("adoig", "12345676242");
    EXPECT_EQ(num(calc("201703"), "berido"), Decimal(168000));
}

TEST_F(TimeWage, WorkNumberFirmWithoutItsTableTakesTheNormalPath) {
    const std::string key = add_month("201702", "11", Decimal(230000));
    // A leftover amount that has to be overwritten: the flag alone, without the table, must not
    // make it stand.
    set_ber(key, "berido", Decimal(99));
    set_firm("msz1", true);
    CalcResult r = calc("201702");
    ASSERT_TRUE(r.calculated);
    EXPECT_EQ(num(r, "berido"), Decimal(230000));
}

TEST_F(TimeWage, FrameScheduleReplacesTheHoursOnlyForForm19) {
    std::map<int, std::string> hours;
    for (int d = 1; d <= 31; ++d)
        if (timedata::is_weekday(Date(2017, 3, d)) && d != 15) hours[d] = "8.00";
    add_schedule("KERET", 3, hours);
    {
        store::Cursor n = db_->cursor("naptar");
        // Relies on the schedule just added being the last row of the table.
        n.go_bottom();
        n.replace("orak", Decimal(150));
        n.replace("mnap", Decimal(22));
    }
    set_employee("tipus", "KERET");
    const std::string key = add_month("201703", "20", Decimal(1000), {{"ledora", Decimal(100)}});
    CalcResult r = calc("201703");
    ASSERT_TRUE(r.calculated);
    EXPECT_EQ(num(r, "ledora"), Decimal(100));
    // A = 22 official days x 8 hours; nothing absent, nothing outside employment.
    EXPECT_EQ(num(r, "berido"), Decimal(176000));
    set_ber(key, "berkod1", "19");
    r = calc("201703");
    // Form "19" takes the 150 hours of the schedule over the 100 entered, but the wage is still 22
    // x 8 x 1,000, so it follows neither figure.
    EXPECT_EQ(num(r, "ledora"), Decimal(150));
    EXPECT_EQ(num(r, "berido"), Decimal(176000));
}

TEST_F(TimeWage, AbsenceFeeStepsAreShownWhenTheFirmAsks) {
    add_month("201702", "11", Decimal(230000));
    set_firm("lepes6", true);
    CalcResult r = calc("201702");
    ASSERT_TRUE(r.calculated);
    ASSERT_EQ(r.shown.size(), 1u);
    EXPECT_EQ(r.shown[0].title, "TÁVOLLÉTI DIJ SZÁMITÁS");
    const std::string& t = r.shown[0].text;
    EXPECT_NE(t.find("230000   Ft a munkaszerződés szerinti BÉR\n40   óra a rögzített HETI "
                     "MUNKAIDŐ\n160   osztószám"),
              std::string::npos);
    // 230,000 / 160 hours x 8 hours = 11,500, the same as the wage divided by the 20 working days.
    EXPECT_NE(t.find("11500 Ft az 1 napi távolléti díj"), std::string::npos);
}

} // namespace
} // namespace dax::engine::testing

namespace dax::engine::testing {
namespace {

TEST_F(TimeWage, WorkNumberAmountsStandWhenTheAddOnHasRows) {
    const std::string key = add_month("201702", "11", Decimal(230000),
                                      {{"lednap", Decimal(18)}, {"szabnap", Decimal(2)}});
    set_firm("msz1", true);
    // The add-on's table, as a data directory that holds it would.
    dax::testing::TempDir work{"work"};
    store::OpenOptions o;
    o.database = data_.path() / "dax.db";
    o.work_file = work.path() / "W01.db";
    // The table is created in this separately opened database, so bersz is called on it directly
    // rather than through calc().
    auto db = store::Database::open(schema::catalogue(), o);
    db->create_work_table({"vmszfej",
                           {store::C("azon", 21), store::N("berido", 12), store::N("fizunn", 5, 2),
                            store::N("szabnap", 5, 2), store::N("tanszab", 5, 2),
                            store::N("betszab", 5, 2), store::N("t_etvfiz", 5, 2)},
                           {}});
    store::Cursor v = db->cursor("vmszfej");
    v.append_blank();
    v.replace("azon", key);
    CalcResult r = bersz(*db, k_firm, "201702", k_azon);
    ASSERT_TRUE(r.calculated);
    // The row exists but its amounts add up to zero, so the wage is calculated: two days of
    // holiday at 11,500 come off.
    EXPECT_EQ(std::get<Decimal>(r.ber.at("berido")), Decimal(230000 - 23000)); // sum 0: normal

    // The add-on has written its amounts into the pay record and its own table.
    v.replace("berido", Decimal(150000));
    // The amounts that stand are those of the pay record; the row in vmszfej tells that there are
    // some. Calculated, they would be 207,000 and 23,000.
    for (auto [f, a] : {std::pair{"berido", 150000}, {"berszab", 20000}}) {
        store::Cursor b = db->cursor("ber");
        b.set_order("azon");
        b.seek_exact(key);
        b.replace(f, Decimal(a));
    }
    r = bersz(*db, k_firm, "201702", k_azon);
    ASSERT_TRUE(r.calculated);
    EXPECT_EQ(std::get<Decimal>(r.ber.at("berido")), Decimal(150000));
    EXPECT_EQ(std::get<Decimal>(r.ber.at("berszab")), Decimal(20000));
    // The daily fee is still calculated, even though the wage amounts are left alone.
    EXPECT_EQ(std::get<Decimal>(r.ber.at("tvdij")), Decimal(11500));
}

} // namespace
} // namespace dax::engine::testing

namespace dax::engine::testing {
namespace {

// The fee field stays zero for form "15", yet the two days are paid at 230,000 / 20 = 11,500 each
// and come off the time wage.
TEST_F(TimeWage, OtherWageFormWithoutAveragesPricesAbsenceByDays) {
    add_month("201702", "15", Decimal(230000), {{"lednap", Decimal(18)}, {"szabnap", Decimal(2)}});
    CalcResult r = calc("201702");
    ASSERT_TRUE(r.calculated);
    EXPECT_EQ(num(r, "tvdij"), Decimal());
    EXPECT_EQ(num(r, "berszab"), Decimal(23000));
    EXPECT_EQ(num(r, "berido"), Decimal(207000));
}

TEST_F(TimeWage, PublicWorksPaysTheHolidayAndAddsUpToTheWage) {
    // March: 22 working days and 15 March; the day's wage is 161,541 / 23.
    set_employee("alkmin", "23");
    const std::string key = add_month("201703", "11", Decimal(161541), {{"fizunn", Decimal(1)}});
    set_ber(key, "alkmin", "23");
    CalcResult r = calc("201703");
    ASSERT_TRUE(r.calculated);
    // 161,541 / 23 is 7,023.52, rounded up to 7,024. The time wage gives way by that rounding, so
    // that the two add up to exactly 161,541.
    EXPECT_EQ(num(r, "berfizun"), Decimal(7024));
    EXPECT_EQ(num(r, "berido"), Decimal(154517)); // 154,518 less the forint rounded up above
    EXPECT_EQ(num(r, "bber"), Decimal(161541));
}

} // namespace
} // namespace dax::engine::testing

namespace dax::engine::testing {
namespace {

// A monthly wage covers the month's public holidays: what the "Fizetett ünnep" box holds
// neither raises a full month above the wage nor changes a part month.
TEST_F(TimeWage, MonthlyWageIsTheSameWhateverThePaidHolidayBoxHolds) {
    // The wage is split by lednap over the month's working days without the holiday: 15 / 22 of
    // 200,000 is 136,364. With nine days of holiday, 118,182 + 81,818 is again 200,000.
    struct Case {
        const char* what;
        const char* evho;
        Date belep;
        int lednap, szabnap;
        long berido, berszab;
    };
    // March: 22 working days and 15 March; February: 20 working days and no holiday.
    const Case cases[] = {
        {"full March", "201703", Date(2010, 1, 1), 22, 0, 200000, 0},
        {"March from the 10th", "201703", Date(2017, 3, 10), 15, 0, 136364, 0},
        {"March with 6-17 on holiday", "201703", Date(2010, 1, 1), 13, 9, 118182, 81818},
        {"full February", "201702", Date(2010, 1, 1), 20, 0, 200000, 0},
        {"February from the 10th", "201702", Date(2017, 2, 10), 13, 0, 130000, 0},
        {"February with 6-17 on holiday", "201702", Date(2010, 1, 1), 10, 10, 100000, 100000},
    };
    std::set<std::string> made;
    for (const Case& c : cases)
        for (const int fizunn : {0, 1}) {
            SCOPED_TRACE(std::string(c.what) + ", fizunn " + std::to_string(fizunn));
            // Set in every round, because the entry date of the case before would otherwise still
            // apply.
            set_employee("belep", c.belep);
            const std::string key = month_key(k_azon, c.evho);
            // Several cases share a month, so its record is added once and later rounds just
            // overwrite the day boxes.
            if (made.insert(key).second) add_month(c.evho, "11", Decimal(200000));
            set_ber(key, "lednap", Decimal(c.lednap));
            set_ber(key, "szabnap", Decimal(c.szabnap));
            set_ber(key, "fizunn", Decimal(fizunn));
            const CalcResult r = calc(c.evho);
            ASSERT_TRUE(r.calculated) << r.stop_text;
            EXPECT_EQ(num(r, "berido"), Decimal(c.berido));
            EXPECT_EQ(num(r, "berszab"), Decimal(c.berszab));
            // Zero even with fizunn at 1: the holiday is already in the monthly wage and must not
            // be paid again.
            EXPECT_EQ(num(r, "berfizun"), Decimal());
            EXPECT_EQ(num(r, "bber"), Decimal(c.berido + c.berszab));
            EXPECT_EQ(num(r, "t_ny33al"), Decimal(c.berido + c.berszab));
            EXPECT_EQ(num(r, "jovado"), (Decimal(c.berido + c.berszab) * "0.15"_d).round());
        }
}

} // namespace
} // namespace dax::engine::testing
