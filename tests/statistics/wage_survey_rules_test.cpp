// Who the wage survey covers: the excluded days of the absence test, the categories and the
// sampling.
#include <gtest/gtest.h>

#include "statistics/wage_survey.h"

namespace dax::statistics {
namespace {

// The numbers are days of May 2017, with both end days counted: 2 to 3 May and 15 to 16 May give 2
// + 2 = 4. Entry on 10 May excludes the 9 days before it, and leaving on 29 May excludes the 30th
// and 31st. The absence of 29 May to 2 June gives 0, not the 3 days that fall in May.
TEST(SurveyExcludedDays, AbsencesEntryAndLeavingInMay) {
    // A default-constructed Date stands for no entry or no leaving date.
    const Date none;
    struct Case {
        const char* what;
        std::vector<SurveyAbsence> absences;
        Date belep, kilepdat;
        int days;
    };
    // The sick-leave rows need a block that starts on 1 May and one that reaches 30 April. A last
    // April block of 10 or 11 days gives that same number; April covered from the 1st gives all 31
    // days of May, even when the codes change from 11 to 71 to 12. A gap on 29 and 30 April, or a
    // start on 2 May, gives 0.
    const std::vector<Case> cases = {
        {"two 2-day absences",
         {{"21", {2017, 5, 2}, {2017, 5, 3}}, {"21", {2017, 5, 15}, {2017, 5, 16}}},
         none,
         none,
         4},
        {"one 3-day absence", {{"21", {2017, 5, 8}, {2017, 5, 10}}}, none, none, 3},
        {"code outside the list", {{"24", {2017, 5, 8}, {2017, 5, 20}}}, none, none, 0},
        {"absence into June", {{"22", {2017, 5, 29}, {2017, 6, 2}}}, none, none, 0},
        {"entry on 10 May", {}, {2017, 5, 10}, none, 9},
        {"leaving on 29 May", {}, {2016, 1, 4}, {2017, 5, 29}, 2},
        {"sick from 1 May, no April block", {{"11", {2017, 5, 1}, {2017, 5, 31}}}, none, none, 0},
        {"sick 1-31 May after 21-30 April",
         {{"11", {2017, 4, 21}, {2017, 4, 30}}, {"11", {2017, 5, 1}, {2017, 5, 31}}},
         none,
         none,
         10},
        {"sick 1-31 May after a block from 1 April",
         {{"11", {2017, 4, 1}, {2017, 4, 15}},
          {"71", {2017, 4, 16}, {2017, 4, 30}},
          {"12", {2017, 5, 1}, {2017, 5, 31}}},
         none,
         none,
         31},
        {"April block ends before the 30th",
         {{"11", {2017, 4, 1}, {2017, 4, 28}}, {"11", {2017, 5, 1}, {2017, 5, 31}}},
         none,
         none,
         0},
        {"the last April block counts",
         {{"11", {2017, 4, 1}, {2017, 4, 10}},
          {"11", {2017, 4, 20}, {2017, 4, 30}},
          {"11", {2017, 5, 1}, {2017, 5, 31}}},
         none,
         none,
         11},
        {"sick leave not from the 1st",
         {{"11", {2017, 4, 1}, {2017, 4, 30}}, {"11", {2017, 5, 2}, {2017, 5, 31}}},
         none,
         none,
         0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(excluded_days(2017, 5, c.absences, c.belep, c.kilepdat), c.days) << c.what;
}

// Two limits meet here. With relation 20, 36 hours is still full time and 35 is part time, while 0
// hours gives no category. Relations 46 and 47 count at 20 hours, but 47 at 40 hours gives None.
TEST(SurveyCategory, ByInsuranceRelationHoursAndOccupation) {
    struct Case {
        const char* alkmin;
        int hours;
        const char* feor;
        SurveyCategory category;
    };
    // Occupations 7331 and 9111 fall in the ffo and rffo categories, 2512 and 4190 in sfo and
    // rsfo; a blank occupation is expected in rsfo.
    const std::vector<Case> cases = {
        {"20", 40, "7331", SurveyCategory::ffo},  {"15", 36, "2512", SurveyCategory::sfo},
        {"20", 35, "9111", SurveyCategory::rffo}, {"47", 20, "4190", SurveyCategory::rsfo},
        {"46", 20, "", SurveyCategory::rsfo},     {"47", 40, "7331", SurveyCategory::None},
        {"20", 0, "7331", SurveyCategory::None},  {"30", 40, "7331", SurveyCategory::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(survey_category(c.alkmin, Decimal(c.hours), c.feor), c.category)
            << c.alkmin << " " << c.hours << " " << c.feor;
    EXPECT_TRUE(is_part_timer("47", Decimal(20)));
    EXPECT_FALSE(is_part_timer("20", Decimal(36)));
}

// Without sampling the birth day plays no part. With it, ffo is taken on days 5 and 15 but not on
// 7 or 25, and sfo even on 25. The part-time limit lies between 9 and 10: rffo born on the 7th is
// in at 9 and out at 10, while rsfo stays in at 10.
TEST(SurveySampling, BirthDaysAndFewPartTimers) {
    struct Case {
        SurveyCategory category;
        int day;
        bool sampling;
        int part_timers;
        bool sampled;
    };
    using C = SurveyCategory;
    const std::vector<Case> cases = {
        {C::ffo, 7, false, 0, true},   {C::None, 5, false, 0, false},
        {C::ffo, 5, true, 0, true},    {C::ffo, 15, true, 0, true},
        {C::ffo, 25, true, 0, false},  {C::sfo, 25, true, 0, true},
        {C::rffo, 7, true, 9, true},   {C::rsfo, 7, true, 9, true},
        {C::rffo, 7, true, 10, false}, {C::rffo, 25, true, 10, false},
        {C::rsfo, 25, true, 10, true}, {C::ffo, 7, true, 9, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(is_sampled(c.category, Date(1980, 3, c.day), c.sampling, c.part_timers),
                  c.sampled)
            << category_field(c.category) << " day " << c.day << " part-timers " << c.part_timers;
}

TEST(SurveyColumnRules, SchoolLevelAndServiceTime) {
    // The blank code and 99 share the result 20.
    EXPECT_EQ(school_level(""), "20");
    EXPECT_EQ(school_level("07"), "30");
    EXPECT_EQ(school_level("00"), "10");
    EXPECT_EQ(school_level("05"), "70");
    EXPECT_EQ(school_level("99"), "20");
    // The values read as years times 100 plus months up to the end of May: 10 March 2005 gives 12
    // years and 3 months, the started third month counted, so 1203.
    EXPECT_EQ(service_time(Date(2005, 3, 10), 2017), Decimal(1203));
    EXPECT_EQ(service_time(Date(2017, 5, 2), 2017), Decimal(1));
    // Twelve full months carry into the year, giving 100 and not 12.
    EXPECT_EQ(service_time(Date(2016, 6, 1), 2017), Decimal(100));
    // A single day of service gives no month, and neither does an empty date.
    EXPECT_EQ(service_time(Date(2017, 5, 31), 2017), Decimal(0));
    EXPECT_EQ(service_time(Date(), 2017), Decimal(0));
}

} // namespace
} // namespace dax::statistics
