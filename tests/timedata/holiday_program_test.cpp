// The holiday program: long-absence periods and their text, the statutory components of full
// mode, the part-year reduction and reduction mode.
#include "holiday_fixture.h"

namespace dax::timedata::testing {
namespace {

// anna_ is initialised after the base class, so the database that employee() writes to is already
// there. She is 37 in 2017, which gives 20 + 6 = 26 days.
class HolidayProgramTest : public Holiday {
protected:
    std::string anna_ = employee("000000000001", Date(1980, 4, 2));
};

// Codes of the delivered table: 12 (TB 22) and 14 (TB 69) type A, 15 (TB 30) type B, 07 (TB 41)
// type C, 03 a holiday.
TEST_F(HolidayProgramTest, TypeALimitIs183DaysCountedFromTheFirstOfLastYear) {
    previous();
    // 2016.07.02 .. 2016.12.31 are 183 days; then 0, 1 or 2 days in January.
    absence(previous(), anna_, "12", Date(2016, 7, 2), Date(2016, 12, 31));
    // One program object serves the three calls. Each result includes the absence added just
    // before it, so long_absence must read the tables anew every time.
    HolidayProgram p(years());
    // Exactly 183 days still reduce nothing; the 184th day is the first that does.
    EXPECT_EQ(p.long_absence(anna_).reducing_days(), 0);
    absence(anna_, "12", Date(2017, 1, 1), Date(2017, 1, 1));
    EXPECT_EQ(p.long_absence(anna_).reducing_days(), 1);
    absence(anna_, "12", Date(2017, 1, 2), Date(2017, 1, 2));
    EXPECT_EQ(p.long_absence(anna_).reducing_days(), 2);
}

TEST_F(HolidayProgramTest, TypeBLimitIs91AndTypeCReducesEveryDay) {
    HolidayProgram p(years());
    // 28 + 31 + 30 + 2 = 91 days, just at the limit; 3 May is the 92nd day and reduces by 1.
    absence(anna_, "15", Date(2017, 2, 1), Date(2017, 5, 2)); // 91 days
    EXPECT_EQ(p.long_absence(anna_).reducing_days(), 0);
    absence(anna_, "15", Date(2017, 5, 3), Date(2017, 5, 3));
    EXPECT_EQ(p.long_absence(anna_).reducing_days(), 1);

    const std::string bela = employee("000000000002", Date(1980, 1, 1));
    // Type C has no free allowance, so even a single day counts.
    absence(bela, "07", Date(2017, 2, 6), Date(2017, 2, 6));
    EXPECT_EQ(p.long_absence(bela).reducing_days(), 1);
    absence(bela, "07", Date(2017, 11, 6), Date(2017, 11, 7));
    const LongAbsence la = p.long_absence(bela);
    // Periods that do not touch stay separate, each with its own line in the text, while
    // reducing_days adds them: 1 + 2 = 3.
    ASSERT_EQ(la.reducing.size(), 2u);
    EXPECT_EQ(la.reducing_days(), 3);
    EXPECT_EQ(la.text, "C 07(C)2017.02.06-2017.02.06 Fiz. nélküli szab.=1nap\r\n"
                       "C 07(C)2017.11.06-2017.11.07 Fiz. nélküli szab.=2nap\r\n");
}

TEST_F(HolidayProgramTest, CodesOfOneTypeAreCountedInTbCodeOrder) {
    // 100 days of TB 69 in the spring of 2016, 100 of TB 22 in 2017: the 22 days are counted
    // first, 83 of the 69 days complete the 183, the other 17 lie in 2016.
    absence(previous(), anna_, "14", Date(2016, 3, 1), Date(2016, 6, 8));
    absence(anna_, "12", Date(2017, 3, 1), Date(2017, 6, 8));
    HolidayProgram p(years());
    const LongAbsence la = p.long_absence(anna_);
    // The order matters for the result: counted by date, the 100 days of 2016 would come first and
    // 17 days of 2017 would pass the limit and reduce. In TB code order the excess lies in 2016
    // and costs nothing.
    EXPECT_EQ(la.reducing_days(), 0);
    ASSERT_EQ(la.counted.size(), 2u);
    // The first entry is the TB 22 period of 2017, although the other one is earlier in time.
    EXPECT_EQ(la.counted[0].nap, 100);
    EXPECT_EQ(la.counted[1].nap, 83);
}

TEST_F(HolidayProgramTest, PeriodTextCutsTheReducingPeriodToTheWorkingYear) {
    // Six adjoining months, entered one by one, are joined into a single period of 184 days.
    for (int m = 7; m <= 12; ++m)
        absence(previous(), anna_, "12", Date(2016, m, 1), homax(Date(2016, m, 1)));
    absence(anna_, "12", Date(2017, 1, 1), Date(2017, 1, 31));
    HolidayProgram p(years());
    ASSERT_TRUE(p.run(anna_, HolidayMode::Full, ui_));
    const auto a = account(anna_);
    // K marks the counted days and C the reducing ones. The limit is reached on 30 December; the
    // 31st is already over it but lies in last year, so the reducing period begins on 1 January
    // with 31 days.
    EXPECT_EQ(a->csszabm, "K 12(A)2016.07.01-2016.12.30 GYED=183nap\r\n"
                          "C 12(A)2017.01.01-2017.01.31 GYED=31nap\r\n");
    // S = 20 + 6 (age 37): 31 / 365 × 26.
    EXPECT_EQ(a->csszab1, Decimal::parse("2.2082"));
}

// With type A on 1 January, or no absence that day, last year is read. With type C or a holiday on
// that day it is not, and last year's ten days do not show up in the text.
TEST_F(HolidayProgramTest, AnAbsenceFromTheFirstOfJanuaryDecidesWhetherLastYearIsRead) {
    // A counted period of last year shows whether the year was read.
    struct Case {
        const char* jan1_code; // "" : no absence on 1 January
        bool read;
    };
    for (const Case& c : {Case{"07", false}, Case{"12", true}, Case{"", true}, Case{"03", false}}) {
        SCOPED_TRACE(c.jan1_code);
        // The code is built into the person's number so that the cases do not share absences.
        const std::string who =
            employee(std::string("1000000000") + c.jan1_code + "x", Date(1980, 1, 1));
        absence(previous(), who, "12", Date(2016, 5, 1), Date(2016, 5, 10));
        // Tests the first character: the empty string means that no absence is added.
        if (*c.jan1_code) absence(who, c.jan1_code, Date(2017, 1, 1), Date(2017, 1, 3));
        HolidayProgram p(years());
        const std::string text = p.long_absence(who).text;
        EXPECT_EQ(text.find("2016.05.01") != std::string::npos, c.read) << text;
    }
    // Without the previous year's directory the year is left out.
    HolidayProgram none(years(false));
    const std::string who = employee("200000000000", Date(1980, 1, 1));
    // Last year's data does exist here; it is years(false) that keeps the program from seeing it.
    absence(previous(), who, "12", Date(2016, 5, 1), Date(2016, 5, 10));
    EXPECT_EQ(none.long_absence(who).text, "");
}

// The absence is stored before the table is dropped, so the empty text shows that the missing pay
// table alone rules the year out, without an error.
TEST_F(HolidayProgramTest, PreviousYearWithoutPayTableIsLeftOut) {
    absence(previous(), anna_, "12", Date(2016, 5, 1), Date(2016, 5, 10));
    previous().exec("DROP TABLE ber");
    HolidayProgram p(years());
    EXPECT_EQ(p.long_absence(anna_).text, "");
}

TEST_F(HolidayProgramTest, FullModeRefusesAnImpossibleAge) {
    // An age of 0 and an empty birth date are both refused, with a message naming the employee and
    // without leaving an account row.
    for (Date born : {Date(2017, 3, 1), Date()}) {
        // Without this the second pass would also find the first pass's message.
        ui_.clear();
        const std::string who = employee("3000000000" + std::to_string(born.year() % 100), born);
        EXPECT_FALSE(run(who));
        EXPECT_EQ(ui_.messages(), std::vector<std::string>{"Kovács Anna 3000000000" +
                                                           std::to_string(born.year() % 100) +
                                                           ": " + k_bad_birth_date});
        EXPECT_FALSE(account(who));
    }
}

// The age is the difference of the calendar years. The age part is the leave table's nap for that
// age less the basic 20: at 37 it is 26 − 20 = 6. The entry in 2010 keeps the part-year reduction
// out, so csszab stays 0.
TEST_F(HolidayProgramTest, FullModeSetsTheStatutoryComponents) {
    struct Case {
        const char* person;
        Date born;
        const char* alkmin;
        int children;
        int alapszab, koszab, gyszab;
    };
    const Case cases[] = {
        {"400000000001", Date(1980, 6, 1), "20", 0, 20, 6, 0}, // age 37
        {"400000000002", Date(1999, 6, 1), "20", 0, 20, 5, 0}, // age 18: the young worker's 5
        {"400000000003", Date(1999, 6, 1), "46", 0, 32, 0, 0}, // apprentice: 30 + 5 − k11 3
        {"400000000004", Date(1960, 6, 1), "23", 0, 20, 0, 0}, // public works: no age part
        {"400000000005", Date(1985, 6, 1), "20", 2, 20, 3, 4}, // age 32
        {"400000000006", Date(1985, 6, 1), "20", 3, 20, 3, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.person);
        const std::string who = employee(c.person, c.born, Date(2010, 1, 1), c.alkmin);
        store::Cursor el = db_->cursor("eltart");
        // One dependant more than the case states. If the unflagged one were counted, the case
        // with 2 children would give 7 days instead of 4.
        for (int i = 0; i < c.children + 1; ++i) {
            el.append_blank();
            el.replace("azon", who);
            el.replace("szabi", i < c.children); // one dependant without the flag
        }
        ASSERT_TRUE(run(who));
        const auto a = account(who);
        EXPECT_EQ(a->alapszab, Decimal(c.alapszab));
        EXPECT_EQ(a->koszab, Decimal(c.koszab));
        EXPECT_EQ(a->gyszab, Decimal(c.gyszab));
        EXPECT_EQ(a->csszab, Decimal(0));
    }
}

// csszab holds the days taken off. What is due is rounded first and then subtracted from S: 25 ×
// 184 / 365 = 12.60 gives 13 due and 25 − 13 = 12 off. D includes the day of entry and the day of
// leaving.
TEST_F(HolidayProgramTest, PartYearReduction) {
    struct Case {
        const char* person;
        // An empty kilepdat means that no leaving date is set.
        Date born, belep, kilepdat;
        const char* alkmin;
        int csszab;
    };
    const Case cases[] = {
        // S 20: D 292, 20 × 292 / 365 = 16
        {"500000000001", Date(1997, 1, 1), Date(2017, 3, 15), {}, "20", 4},
        // S 25: D 184, 12.60 due
        {"500000000002", Date(1982, 1, 1), Date(2017, 7, 1), {}, "20", 12},
        // the same with a leaving date next year: prorated all the same
        {"500000000003", Date(1982, 1, 1), Date(2017, 7, 1), Date(2018, 2, 1), "20", 12},
        // a leaver of this year who entered earlier: D 181 (1 January to 30 June), 12.40 due
        {"500000000004", Date(1982, 1, 1), Date(2012, 7, 1), Date(2017, 6, 30), "20", 13},
        // left last year, or employed all year: none
        {"500000000005", Date(1982, 1, 1), Date(2012, 7, 1), Date(2016, 6, 30), "20", 0},
        {"500000000006", Date(1982, 1, 1), Date(2012, 7, 1), Date(2018, 6, 30), "20", 0},
        // the apprentice: never
        {"500000000007", Date(1999, 1, 1), Date(2017, 7, 1), {}, "46", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.person);
        // employee() takes alkmin before the leaving date, unlike the order of the fields in Case.
        const std::string who = employee(c.person, c.born, c.belep, c.alkmin, c.kilepdat);
        ASSERT_TRUE(run(who));
        EXPECT_EQ(account(who)->csszab, Decimal(c.csszab));
    }
}

// The two reductions are independent: the entry in July takes nothing off an apprentice, but ten
// days of type C still give 10 × 32 / 365 = 0.8767.
TEST_F(HolidayProgramTest, TheApprenticeKeepsTheLongAbsenceReduction) {
    const std::string who = employee("600000000001", Date(1999, 1, 1), Date(2017, 7, 1), "46");
    absence(who, "07", Date(2017, 8, 1), Date(2017, 8, 10));
    ASSERT_TRUE(run(who));
    const auto a = account(who);
    EXPECT_EQ(a->alapszab, Decimal(32));
    EXPECT_EQ(a->csszab, Decimal(0));
    EXPECT_EQ(a->csszab1, (Decimal(10) * Decimal(32) / Decimal(365)).round(4));
}

TEST_F(HolidayProgramTest, ReductionModeKeepsTheComponentsAndNeedsARow) {
    // Reduction mode only updates. Without an account it returns false and creates none, so the
    // full run below has to come first.
    EXPECT_FALSE(run(anna_, HolidayMode::Reduction));
    EXPECT_FALSE(account(anna_));
    ASSERT_TRUE(run(anna_));
    {
        store::Cursor s = db_->cursor("szabi");
        s.go_top();
        // 15 differs from the statutory 20, so a run that recomputed the component would be
        // noticed.
        s.replace("alapszab", 15);
        s.replace("tkorr", 5);
        s.replace("tanszab", Decimal(2));
    }
    absence(anna_, "07", Date(2017, 2, 1), Date(2017, 2, 10));
    // Only the reduction is worked out again, from the stored components: 10 × 28 / 365 = 0.7671,
    // where the 6 of koszab is left from the full run.
    ASSERT_TRUE(run(anna_, HolidayMode::Reduction));
    const auto a = account(anna_);
    EXPECT_EQ(a->alapszab, Decimal(15));
    // S = 15 + 6 + 2 + 5 = 28, 10 days.
    EXPECT_EQ(a->csszab1, Decimal::parse("0.7671"));
    EXPECT_EQ(a->csszabm, "C 07(C)2017.02.01-2017.02.10 Fiz. nélküli szab.=10nap\r\n");
}

// The table is addressed by record number: record n holds nap for age n and, quite separately,
// gynap for n children. Inserting or reordering rows would therefore shift the entitlements.
TEST_F(HolidayProgramTest, TheDeliveredLeaveTableFollowsTheLabourCode) {
    store::Cursor s = db_->cursor("szabad");
    EXPECT_EQ(s.reccount(), 100);
    // The days include the basic 20, and the ages chosen lie mostly on either side of a step, such
    // as 24 with 20 and 25 with 21.
    const std::pair<int, int> nap[] = {{1, 25},  {18, 25}, {19, 20}, {24, 20}, {25, 21}, {28, 22},
                                       {31, 23}, {33, 24}, {35, 25}, {37, 26}, {39, 27}, {41, 28},
                                       {43, 29}, {44, 29}, {45, 30}, {100, 30}};
    for (const auto& [age, days] : nap) {
        s.go(age);
        EXPECT_EQ(s.num("nap"), Decimal(days)) << age;
    }
    const std::pair<int, int> gynap[] = {{1, 2}, {2, 4}, {3, 7}, {9, 7}};
    for (const auto& [children, days] : gynap) {
        s.go(children);
        EXPECT_EQ(s.num("gynap"), Decimal(days)) << children;
    }
}

// Codes 11 and 14 share TB code 69 but only 14 is of type A, so the TB code alone does not decide.
// Holidays and codes missing from the map give a blank.
TEST(HolidayFunctions, Tipus2AndK4xa) {
    HolidayCodes codes{
        {"11", {"69", "CSED", false}},         {"14", {"69", "Fiz.n.szab.gyermekre", false}},
        {"12", {"22", "GYED", false}},         {"15", {"30", "Ápolás", false}},
        {"07", {"41", "Fiz. nélküli", false}}, {"03", {"", "Szabadság", true}}};
    EXPECT_EQ(tipus2(codes, "11"), ' ');
    EXPECT_EQ(tipus2(codes, "14"), 'A');
    EXPECT_EQ(tipus2(codes, "12"), 'A');
    EXPECT_EQ(tipus2(codes, "15"), 'B');
    EXPECT_EQ(tipus2(codes, "07"), 'C');
    EXPECT_EQ(tipus2(codes, "03"), ' ');
    EXPECT_EQ(tipus2(codes, "99"), ' ');
    // 25 × 184 / 365, kept to six decimals; rounding to whole days is left to the caller.
    EXPECT_EQ(k4xa(365, Decimal(25), Decimal(184)), Decimal::parse("12.602740"));
    // A year length of 0 gives 0 instead of a division by zero.
    EXPECT_EQ(k4xa(0, Decimal(25), Decimal(184)), Decimal(0));
}

} // namespace
} // namespace dax::timedata::testing
