#include "engine/calendar_counters.h"
#include "timedata/timedata_fixture.h"

namespace dax::engine {
namespace {

using timedata::AbsenceRow;

class CalendarCounters : public timedata::testing::TimeData {
protected:
    MonthFrame frame(int month, const std::string& tipus = "ALAP") {
        MonthFrame m;
        m.year = 2017;
        m.month = month;
        m.belep = Date(2010, 1, 1);
        m.schedule = timedata::schedule_month(*db_, tipus, month);
        m.unnep = unnep_;
        return m;
    }
    static AbsenceRow absence(const char* kod, int berbe, Date tol, Date ig) {
        AbsenceRow a;
        a.kod = kod;
        a.berbe = berbe;
        a.tol = tol;
        a.ig = ig;
        return a;
    }
};

TEST_F(CalendarCounters, HolidaysByWageFormScheduleAndAbsence) {
    // April 2017: the weekday holidays are the 14th and the 17th.
    MonthFrame april = frame(4);
    EXPECT_EQ(unnep13(april, "19", "").fizetett, 2);
    // Monthly wage on a standard schedule: zeros whatever the absences.
    april.absences = {absence("03", 3, Date(2017, 4, 10), Date(2017, 4, 14))};
    EXPECT_EQ(unnep13(april, "11", ""), HolidayCounts{});
    // Hourly wage: a holiday inside a holiday counts in value 6 and not as paid.
    const HolidayCounts on_leave = unnep13(april, "19", "");
    EXPECT_EQ(on_leave.szabadsag, 1);
    EXPECT_EQ(on_leave.fizetett, 1);
    // Inside sick-pay days it is still paid.
    april.absences = {absence("01", 1, Date(2017, 4, 10), Date(2017, 4, 18))};
    const HolidayCounts sick = unnep13(april, "19", "");
    EXPECT_EQ(sick.fizetett, 2);
    EXPECT_EQ(sick.egyeb, 0);
    // Sick leave on a standard schedule goes to value 7, paid absence to value 3.
    april.absences = {absence("02", 2, Date(2017, 4, 13), Date(2017, 4, 14)),
                      absence("05", 5, Date(2017, 4, 17), Date(2017, 4, 17))};
    EXPECT_EQ(unnep13(april, "20", ""), (HolidayCounts{0, 0, 1, 0, {}, 0, 1}));
    // An absence that reaches into the next month does not count.
    april.absences = {absence("03", 3, Date(2017, 4, 14), Date(2017, 5, 2))};
    EXPECT_EQ(unnep13(april, "19", "").fizetett, 2);

    // A holiday on a Saturday is not in the string: 26 August... August has none on a weekday.
    EXPECT_EQ(unnep13(frame(8), "19", ""), HolidayCounts{});
}

TEST_F(CalendarCounters, NonStandardSchedules) {
    // A schedule with hours on 1 May (a holiday) and none on 5 June.
    add_schedule("MUSZAK", 5, {{1, "7.30"}, {2, "8.00"}});
    MonthFrame may = frame(5, "MUSZAK");
    EXPECT_EQ(unnep13(may, "19", ""), (HolidayCounts{0, 0, 0, 1, Decimal::parse("7.5"), 0, 0}));
    // Monthly wage: a scheduled holiday on holiday leave is taken off the worked days.
    may.absences = {absence("03", 3, Date(2017, 5, 1), Date(2017, 5, 2))};
    EXPECT_EQ(unnep13(may, "11", ""), (HolidayCounts{0, 0, 0, -1, Decimal::parse("-7.5"), 1, 0}));
    // Sick leave on an unscheduled holiday goes to value 3.
    add_schedule("MUSZAK", 6, {{6, "8.00"}});
    MonthFrame june = frame(6, "MUSZAK");
    june.absences = {absence("02", 2, Date(2017, 6, 5), Date(2017, 6, 6))};
    EXPECT_EQ(unnep13(june, "19", ""), (HolidayCounts{0, 0, 1, 0, {}, 0, 0}));
    june.absences.clear();
    EXPECT_EQ(unnep13(june, "19", ""), (HolidayCounts{1, 0, 0, 0, {}, 0, 0}));
}

TEST_F(CalendarCounters, PublicWorksAndEmployment) {
    MonthFrame may = frame(5);
    may.absences = {absence("07", 7, Date(2017, 5, 1), Date(2017, 5, 1))};
    EXPECT_EQ(unnep13(may, "11", "23"), HolidayCounts{});
    may.absences.clear();
    EXPECT_EQ(unnep13(may, "11", "23").fizetett, 1);

    // Entry on the 10th of April: the 14th and 17th are listed; entry on the 15th only the 17th.
    MonthFrame april = frame(4);
    april.belep = Date(2017, 4, 15);
    EXPECT_EQ(unnep13(april, "19", "").fizetett, 1);
    // Leaving on the 14th: the 14th is a day of employment, the 17th is not.
    april.belep = Date(2010, 1, 1);
    april.kilepdat = Date(2017, 4, 14);
    EXPECT_EQ(unnep13(april, "19", "").fizetett, 1);
    // The second calling mode: a range within the month.
    april.kilepdat = Date();
    EXPECT_EQ(unnep13(april, "19", "", Date(2017, 4, 15), Date(2017, 4, 30)).fizetett, 1);
}

TEST_F(CalendarCounters, HoursPresentAbsentAndDaysOutsideEmployment) {
    // March 2017: 22 working days of 8 hours (15 March is a holiday).
    MonthFrame march = frame(3);
    march.belep = Date(2017, 3, 10);
    march.absences = {absence("03", 3, Date(2017, 3, 20), Date(2017, 3, 21)),
                      absence("ZZ", 0, Date(2017, 3, 22), Date(2017, 3, 22))};
    // 1st to 9th: the weekdays 1-3 and 6-9 are outside employment.
    const Counted out = kiesonap(march);
    EXPECT_EQ(out.value, Decimal(7));
    EXPECT_EQ(out.lines, std::vector<std::string>{"Belépés=2017.03.10"});
    const Counted absent = ledora3(march);
    EXPECT_EQ(absent.value, Decimal(16));
    EXPECT_EQ(absent.lines, std::vector<std::string>{"Távol=03/2017.03.20-2017.03.21"});
    // 22 days less the 7 before the entry and the 2 absent: 13 days of 8 hours.
    const Counted present = ledora1(march);
    EXPECT_EQ(present.value, Decimal(104));
    EXPECT_EQ(present.lines.size(), 2u);

    march.belep = Date(2010, 1, 1);
    march.kilepdat = Date(2017, 3, 28);
    EXPECT_EQ(kiesonap(march).value, Decimal(3));
    EXPECT_EQ(ledora1(march).value, Decimal((22 - 3 - 2) * 8));
}

TEST_F(CalendarCounters, DayCountsAndMonthMoves) {
    EXPECT_EQ(munkanap(Date(2017, 4, 15), Date(2017, 4, 15)), 1);
    EXPECT_EQ(munkanap(Date(2017, 4, 15), Date(2017, 4, 14)), 0);
    EXPECT_EQ(munkanap(Date(2017, 1, 1), Date(2017, 12, 31)), 365);
    EXPECT_EQ(munkanap(Date(2010, 1, 1), Date(2017, 12, 31)), 1000);
    EXPECT_EQ(datplus(Date(2017, 4, 15), 9), Date(2018, 1, 15));
    EXPECT_EQ(datplus(Date(2017, 5, 31), 9), Date());
    EXPECT_EQ(datplus(Date(2017, 1, 31), 0), Date(2017, 1, 31));
    EXPECT_EQ(datplus(Date(2017, 3, 15), 12), Date(2018, 3, 15));
    EXPECT_EQ(datplus(Date(), 3), Date());
    // The empty date compares earlier than any date.
    EXPECT_LT(Date(), Date(1900, 1, 1));
}

} // namespace
} // namespace dax::engine
