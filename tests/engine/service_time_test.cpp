/*
 * Checks the days of service time credited for a month when the contribution base is below the
 * minimum wage. One calculation works from the employment period and the absences, the other from
 * dated items. Both scale the days by the base's share of the minimum, but they differ above it:
 * the first gives zero and the second credits the full days. The last test stores a record and
 * runs both on it, which also covers how the inputs are read.
 */
#include "engine/service_time.h"

#include <gtest/gtest.h>

#include "engine/engine_fixture.h"

namespace dax::engine {
namespace {

// Gives inputs that pass the conditions for counting, so that a case changes just the field it is
// about. The entry date lies well before the month, which makes all 30 days count.
ServiceTimeInputs monthly(Decimal tbalap) {
    ServiceTimeInputs in;
    in.month = {2017, 6}; // 30 days
    in.alkmin = "20";
    in.fogjel1 = "R"; // part time: the kind that the service time is counted for
    in.tbalap = tbalap;
    in.k22 = Decimal(127500);
    in.belep = Date(2010, 1, 1);
    return in;
}

TEST(ServiceTime, MonthlyEmployee) {
    const Decimal half(63750);
    struct Case {
        const char* what;
        ServiceTimeInputs in;
        Decimal days;
    };
    // Twenty days remain from the 11th, and half the minimum wage credits half of them: 10.
    ServiceTimeInputs entry = monthly(half);
    entry.belep = Date(2017, 6, 11);
    ServiceTimeInputs leaving = monthly(half);
    leaving.kilepdat = Date(2017, 6, 10);
    ServiceTimeInputs kept = monthly(half);
    // Code 41 and a blank code take no days away, so the result stays at 15.
    kept.absences = {{Date(2017, 6, 1), Date(2017, 6, 10), "41"},
                     {Date(2017, 6, 12), Date(2017, 6, 13), ""}};
    ServiceTimeInputs lost = monthly(half);
    // The first absence takes 10 of the 30 days, and half of the remaining 20 is 10. The other two
    // rows must change nothing: one starts before the month and one ends before it starts.
    lost.absences = {{Date(2017, 6, 1), Date(2017, 6, 10), "11"},
                     {Date(2017, 5, 25), Date(2017, 6, 20), "11"}, // starts before the month
                     {Date(2017, 6, 25), Date(2017, 6, 20), "11"}};
    ServiceTimeInputs other = monthly(half);
    other.alkmin = "53";
    ServiceTimeInputs kind_t = monthly(half);
    kind_t.fogjel1 = "T";
    ServiceTimeInputs third = monthly(Decimal(42500));
    const Case cases[] = {
        {"a full month at half the minimum wage", monthly(half), Decimal(15)},
        {"entry on the 11th", entry, Decimal(10)},
        {"leaving on the 10th", leaving, Decimal(5)},
        {"absences of the kept codes", kept, Decimal(15)},
        {"an absence of code 11", lost, Decimal(10)},
        {"a base above the minimum wage", monthly(Decimal(127501)), Decimal()},
        {"the minimum wage", monthly(Decimal(127500)), Decimal(30)},
        {"an insurance code not counted", other, Decimal()},
        {"employment kind T", kind_t, Decimal()},
        {"two decimals", third, "10.00"_d},
    };
    for (const Case& c : cases)
        EXPECT_EQ(arszoli(c.in), c.days) << c.what;
    ServiceTimeInputs odd = monthly(Decimal(50000));
    EXPECT_EQ(arszoli(odd), "11.76"_d); // 50 000 / 127 500 x 30 = 11.7647
}

TEST(ServiceTime, DatedItems) {
    const YearMonth june{2017, 6};
    const Decimal k22(150000); // a daily minimum of 5 000.00
    // The two periods share 5 and 6 June; shared days are marked once, which gives 10 days and not
    // 12.
    const std::vector<ServiceItem> ten = {{Date(2017, 6, 1), Date(2017, 6, 6)},
                                          {Date(2017, 6, 5), Date(2017, 6, 10)}};
    // 30 000 over 10 days is 3 000 a day, or 60 % of the daily minimum, so 6 of the 10 days count.
    // At 5 000 a day the minimum is met exactly and the days count in full.
    EXPECT_EQ(arszol41(ten, june, Decimal(30000), k22), Decimal(6));
    EXPECT_EQ(arszol41(ten, june, Decimal(60000), k22), Decimal(10));
    EXPECT_EQ(arszol41(ten, june, Decimal(50000), k22), Decimal(10));
    // Rows without a date, reversed or ending after the month mark nothing.
    const std::vector<ServiceItem> none = {{{}, Date(2017, 6, 6)},
                                           {Date(2017, 6, 8), Date(2017, 6, 7)},
                                           {Date(2017, 6, 20), Date(2017, 7, 2)}};
    EXPECT_EQ(arszol41(none, june, Decimal(30000), k22), Decimal());
    EXPECT_EQ(arszol41({}, june, Decimal(30000), k22), Decimal());
    // The same day of an earlier year is one mark.
    const std::vector<ServiceItem> years = {{Date(2016, 6, 1), Date(2016, 6, 5)},
                                            {Date(2017, 6, 1), Date(2017, 6, 5)}};
    EXPECT_EQ(arszol41(years, june, Decimal(100000), k22), Decimal(5));
}

} // namespace
} // namespace dax::engine

namespace dax::engine::testing {
namespace {

class ServiceTimeOfARecord : public Engine {};

TEST_F(ServiceTimeOfARecord, ReadsTheRecordItsAbsencesAndItems) {
    const std::string key = add_month("201706", "11", Decimal(63750));
    set_ber(key, "fogjel1", "R");
    set_ber(key, "tbalap", Decimal(63750));
    add_absence(key, "01", Date(2017, 6, 1), Date(2017, 6, 10)); // sick pay: insurance code 11
    // The absence was stored with its own code 01, and reading translates it into the insurance
    // code 11 that the calculation looks at.
    const ServiceTimeInputs in = ServiceTimeInputs::read(*db_, key);
    EXPECT_EQ(in.month, (YearMonth{2017, 6}));
    EXPECT_EQ(in.k22, Decimal(127500));
    ASSERT_EQ(in.absences.size(), 1U);
    EXPECT_EQ(in.absences[0].tbkod, "11");
    // 30 days less 10 of sick pay leave 20, and the base is half the minimum wage.
    EXPECT_EQ(arszoli(in), Decimal(10));
    // Items over 1 .. 10 June at half the minimum wage: 30 days' minimum is not reached.
    store::Cursor p = db_->cursor("potlek");
    p.append_blank();
    p.replace("azon", key);
    p.replace("kod", timedata::pay_item_code(1));
    p.replace("tol", Date(2017, 6, 1));
    p.replace("ig", Date(2017, 6, 10));
    EXPECT_EQ(arszol41(*db_, key), Decimal(10)); // 6 375 a day against 4 250
    // A third of the former base gives 2 125 a day, half of the daily minimum of 4 250, so 5 of
    // the 10 days count.
    set_ber(key, "tbalap", Decimal(21250));
    EXPECT_EQ(arszol41(*db_, key), Decimal(5));
}

} // namespace
} // namespace dax::engine::testing
