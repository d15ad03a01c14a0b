// The security-guard lists of May 2017: the guards whose entry, leaving or licence falls in the
// month, and the days of the month on which a casual worker earned more than the day maximum.
#include "statistics/guard_lists.h"

#include "statistics/guard_lists_form.h"

#include <gtest/gtest.h>

#include "cards/staff_lists_fixture.h"

namespace dax::statistics {
namespace {

namespace store = platform::store;
using cards::testing::Fields;
using cards::testing::k_firm;

// Adds casual workers and their work periods to the staff data, and runs the list builder for a
// fixed month, May 2017.
class GuardListsTest : public cards::testing::StaffLists {
public:
    // Returns the full key, the firm code and the number padded to 12 characters, which `period`
    // needs to tie its rows to the worker. The key and the two name fields are set last and
    // override the same fields in `more`.
    std::string casual(const std::string& nr, const std::string& name, Fields more = {}) {
        const std::string azon = std::string(k_firm) + text::pad_right(nr, 12);
        more["azon"] = azon;
        more["tnev"] = name;
        more["nevind"] = text::upper(name);
        add("alkt", more);
        return azon;
    }
    // `oszjar` is the pay of the whole period, not of one day.
    void period(const std::string& azon, Date tol, Date ig, int oszjar) {
        add("eber", {{"azon", azon}, {"tol", tol}, {"ig", ig}, {"oszjar", Decimal(oszjar)}});
    }
    // Option 3 has a work table of its own, while the other options share one. `rows` takes the
    // table name without its "WGEP1" prefix, hence substr(5).
    std::vector<std::string> list(int option, const std::vector<std::string>& fields) {
        GuardRun run;
        run.table = option == 3 ? "WGEP1SNB" : "WGEP1SNA";
        run.cazon = k_firm;
        run.today = Date(2017, 5, 10);
        run.evho = "201705";
        run.option = option;
        build_guard_list(*db_, run);
        return rows(run.table.substr(5), "neviaz", fields);
    }
};

// Anna is listed for a licence ending on the 31st, Béla for entering on the 2nd. Ede left on 30
// April, one day too early, and Ida has a date in the month but no `vigsz`.
TEST_F(GuardListsTest, EmployedGuardsWithADateInTheMonth) {
    employee("Kiss", "Anna", {{"vigsz", std::string("V1")}, {"vigig", Date(2017, 5, 31)}});
    employee("Nagy", "Béla", {{"vigsz", std::string("V2")}, {"belep", Date(2017, 5, 2)}});
    employee("Tóth", "Ede", {{"vigsz", std::string("V3")}, {"kilepdat", Date(2017, 4, 30)}});
    employee("Varga", "Ida", {{"belep", Date(2017, 5, 2)}}); // no licence
    EXPECT_EQ(list(1, {"dnev", "bv", "kv", "iv"}),
              (std::vector<std::string>{"Kiss Anna|||X", "Nagy Béla|X||"}));
}

// Anna's period of December 2016 does not count, so 8 May is her entry. Béla first worked on 1
// March: his May period is no entry, and he is listed for the licence date of the 20th alone. Cili
// has neither in May and is left out.
TEST_F(GuardListsTest, CasualGuardsEnterWithTheirFirstPeriodOfTheYear) {
    const auto a = casual("000001", "Alkalmi Anna", {{"vigsz", std::string("V1")}});
    period(a, Date(2017, 5, 8), Date(2017, 5, 8), 9000);
    period(a, Date(2016, 12, 1), Date(2016, 12, 1), 9000);
    const auto b = casual("000002", "Alkalmi Béla",
                          {{"vigsz", std::string("V2")}, {"vigtol", Date(2017, 5, 20)}});
    period(b, Date(2017, 3, 1), Date(2017, 3, 1), 9000);
    period(b, Date(2017, 5, 2), Date(2017, 5, 2), 9000);
    const auto c = casual("000003", "Alkalmi Cili", {{"vigsz", std::string("V3")}});
    period(c, Date(2017, 2, 1), Date(2017, 2, 1), 9000);
    EXPECT_EQ(
        list(2, {"dnev", "bv", "iv", "belep"}),
        (std::vector<std::string>{"Alkalmi Anna|X||2017.05.08", "Alkalmi Béla||X|2017.03.01"}));
}

// The period's pay is spread evenly over its days: 35 223 over three days is 11 741 each, one
// above the maximum. 30 April belongs to another month and is dropped. A day at exactly 11 740 is
// not listed.
TEST_F(GuardListsTest, DaysOfTheMonthAboveTheMaximumDayWage) {
    const auto a = casual("000001", "Alkalmi Anna");
    period(a, Date(2017, 4, 30), Date(2017, 5, 2), 3 * 11741);
    const auto b = casual("000002", "Alkalmi Béla");
    period(b, Date(2017, 5, 3), Date(2017, 5, 3), 11740); // the maximum itself
    const std::vector<std::string> days = {"Alkalmi Anna|2017.05.01|11741|11740",
                                           "Alkalmi Anna|2017.05.02|11741|11740"};
    EXPECT_EQ(list(3, {"dnev", "datum", "ft", "mxber"}), days);
    EXPECT_EQ(list(3, {"dnev", "datum", "ft", "mxber"}), days); // not doubled
}

// The maximum shows once option 3 is chosen, and the copy button `exbe` once a run has produced
// rows.
TEST_F(GuardListsTest, TheFormShowsTheMaximumWithTheDayWagesAndCopiesAListWithRows) {
    const auto a = casual("000001", "Alkalmi Anna");
    period(a, Date(2017, 5, 2), Date(2017, 5, 2), 12000);
    auto form = open_list<GuardListsForm>();
    EXPECT_EQ(form->layout().caption,
              "Speciális vagyonőri és alkalmi munkavállalói listák * 2017 év 05 hónapban *");
    EXPECT_FALSE(form->state("maxber").visible);
    // The choice of preview is handed to the host before `c_info` is pressed, and again before the
    // second run.
    host_->press("preview");
    form->press("c_info", ui_); // no guard at all
    EXPECT_FALSE(form->state("exbe").visible);
    ASSERT_TRUE(form->edit("opcio", std::string("3"), ui_));
    EXPECT_TRUE(form->state("maxber").visible);
    EXPECT_EQ(form->value("maxber"), forms::Value(Decimal(11740)));
    host_->press("preview");
    form->press("c_info", ui_);
    // One report in the list also proves that the first, empty run opened none.
    EXPECT_EQ(host_->opened(), (std::vector<std::string>{"sentorl2"}));
    ASSERT_TRUE(form->state("exbe").visible);
    form->press("exbe", ui_);
    EXPECT_EQ(copied_, (std::vector<std::string>{"WGEP1SNB XLS"}));
}

} // namespace
} // namespace dax::statistics
