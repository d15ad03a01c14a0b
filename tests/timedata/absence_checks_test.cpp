#include "timedata/absence_checks.h"

#include <gtest/gtest.h>

#include "forms_fixture.h"

namespace dax::timedata {
namespace {

using testing::FormData;
using Strings = std::vector<std::string>;

TEST(PeriodFindings, ListsEachFindingInKeyAndDateOrder) {
    const std::string k = "ABC1           ";
    struct Case {
        const char* what;
        std::vector<PeriodRow> rows;
        Strings lines;
    };
    const std::vector<Case> cases = {
        {"sound", {{k + "201703", Date(2017, 3, 6), Date(2017, 3, 10), 5}}, {}},
        {"crossing in the working month",
         {{k + "201703", Date(2017, 3, 28), Date(2017, 4, 3), 5}},
         {"2017.03.28-2017.04.03 A hónapok közötti áthúzódót meg kell bontani."}},
        {"crossing in another month passes",
         {{k + "201702", Date(2017, 2, 27), Date(2017, 3, 1), 3}},
         {}},
        {"overlap",
         {{k + "201703", Date(2017, 3, 10), Date(2017, 3, 14), 3},
          {k + "201703", Date(2017, 3, 6), Date(2017, 3, 10), 5}},
         {"2017.03.10-2017.03.14 ELTÉRŐ ELŐZŐ TÁRGYHÓ,vagy átfedés."}},
        {"zero days first",
         {{k + "201703", Date(2017, 3, 6), Date(2017, 3, 10), 0},
          {k + "201703", Date(2017, 3, 13), Date(2017, 3, 14), 0}},
         {"2017.03.06-2017.03.10 nap"}},
        {"zero days after another finding",
         {{k + "201703", Date(2017, 3, 10), Date(2017, 3, 6), 2},
          {k + "201703", Date(2017, 3, 13), Date(2017, 3, 14), 0}},
         {"2017.03.10-2017.03.06 hibás"}},
        {"another year",
         {{k + "201612", Date(2016, 12, 30), Date(2017, 1, 2), 2}},
         {"2016.12.30 hibás tárgyév"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(period_findings(c.rows, 2017, "201703"), c.lines) << c.what;
}

class LeaveLimits : public FormData {
protected:
    LeaveLimits() { kiss_ = add_employee("1", "Kiss"); }
    std::string kiss_;
};

TEST_F(LeaveLimits, SickLeaveBeyondFifteenDaysAsks) {
    add_pay_record(kiss_ + "201701", {{"betszab", Decimal(12)}});
    const std::vector<OtherAbsence> others = {{kiss_ + "201702", "02", Decimal(3)},
                                              {kiss_ + "201701", "02", Decimal(9)}};
    EXPECT_EQ(leave_taken(*db_, kiss_, others).betmax1(), "  0  0  0");
    ui_.answer(false);
    EXPECT_FALSE(leave_limit_ok(*db_, ui_, kiss_, "02", Decimal(6), 2017, others));
    ASSERT_EQ(ui_.log().size(), 1u);
    EXPECT_EQ(ui_.log()[0].title, "FIGYELEM!!");
    EXPECT_EQ(ui_.log()[0].text, "Az általam számolt betegszabadság=0\nAz Ön által bevitt=6\n"
                                 "Érvényes?");
    // Within the limit, or of another category, nothing is asked.
    EXPECT_TRUE(leave_limit_ok(*db_, ui_, kiss_, "02", Decimal(3), 2017, {}));
    EXPECT_TRUE(leave_limit_ok(*db_, ui_, kiss_, "01", Decimal(30), 2017, others));
    EXPECT_EQ(ui_.log().size(), 1u);
}

TEST_F(LeaveLimits, HolidayBeyondTheAccountAsks) {
    add("szabi", {{"azon", kiss_}, {"ev", std::string("2017")}, {"alapszab", Decimal(20)}});
    add_pay_record(kiss_ + "201701", {{"szabnap", Decimal(18)}});
    const std::vector<OtherAbsence> others = {{kiss_ + "201702", "03", Decimal(2)}};
    EXPECT_TRUE(leave_limit_ok(*db_, ui_, kiss_, "03", Decimal(0), 2017, others));
    ui_.answer(true);
    EXPECT_TRUE(leave_limit_ok(*db_, ui_, kiss_, "03", Decimal(1), 2017, others));
    ASSERT_EQ(ui_.log().size(), 1u);
    EXPECT_EQ(ui_.log()[0].title, "HIBA!!");
    EXPECT_EQ(ui_.log()[0].text,
              "Megállapitott szabadság=20\nEddig kivett=20\nMost  kivett=1\nTovább engedjem?");
    // Without an account study leave always asks.
    ui_.answer(false);
    EXPECT_FALSE(leave_limit_ok(*db_, ui_, key("2"), "04", Decimal(1), 2017, {}));
    EXPECT_EQ(ui_.log()[1].text, "Megállapitott tanulmányi szabadság=0\nEddig kivett=0\n"
                                 "Most  kivett=1\nTovább engedjem?");
}

} // namespace
} // namespace dax::timedata
