/*
 * Runs the list of fixed-term contracts for one firm and checks both what the user is told and
 * what the report is built from. mszerle takes the end dates from tstb, fills a work table and
 * opens the report through the scripted host. The second test reads that work table back after the
 * call, so the table must outlive the report.
 */
#include "employees/contract_expiry_list.h"

#include <gtest/gtest.h>

#include "employees/dependants_fixture.h"

namespace dax::employees {
namespace {

using testing::SatelliteData;
namespace store = platform::store;

class ContractExpiryList : public SatelliteData {
protected:
    ContractExpiryList() {
        ctx_.host = &host_;
        ctx_.cazon = "ABC";
        ctx_.cegnev = "Próba Kft.";
    }
    // An empty end date stands for a contract without a fixed term; an empty `left` for someone
    // still employed.
    void employee(const std::string& n, const std::string& name, Date end,
                  const std::string& cazon = "ABC", Date left = Date()) {
        const std::string k = add_employee(
            n, name, "X",
            {{"kilepdat", left}, {"berkod1", std::string("11")}, {"besber1", Decimal(200000)}},
            cazon);
        add("tstb", {{"azon", k}, {"mszerle", end}});
    }

    forms::ScriptedLstHost host_;
    forms::ReportContext ctx_;
};

// The only employee has no end date. The call then returns false before a report is opened.
TEST_F(ContractExpiryList, WithoutFixedTermContractsThereIsANoticeAndNoReport) {
    employee("1", "Kovács", Date());
    EXPECT_FALSE(mszerle(*db_, app_.workstation, "ABC", ctx_, ui_));
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{
                                  "KÖZLEMÉNY: Nincs kitöltött munkaszerződés lejárati dátum."});
    EXPECT_TRUE(host_.opened().empty());
}

// Four employees, two rows: Zsák belongs to another firm and Tóth has no end date. Nagy left in
// April but stays in. His June end puts him before Kovács, who was added first.
TEST_F(ContractExpiryList, TheFirmsContractsInTheOrderOfTheirEndLeaversIncluded) {
    add("berszkod", {{"kod", std::string("11")}, {"megn", std::string("Havibéres")}});
    employee("1", "Kovács", Date(2017, 12, 31));
    employee("2", "Nagy", Date(2017, 6, 30), "ABC", Date(2017, 4, 30));
    employee("3", "Zsák", Date(2017, 1, 31), "XYZ");
    employee("4", "Tóth", Date());
    // The button has to be queued before the call, which runs the report to its end.
    host_.press("preview");
    EXPECT_TRUE(mszerle(*db_, app_.workstation, "ABC", ctx_, ui_));
    EXPECT_EQ(host_.opened(), std::vector<std::string>{"mszerle"});
    ASSERT_EQ(host_.outputs().size(), 1u);

    store::Cursor w = db_->cursor("WGEP1MZX");
    // rmez holds the end date as year.month.day text, so ordering by it is ordering by date.
    w.set_order("rmez");
    std::vector<std::string> names;
    for (w.go_top(); !w.eof(); w.skip())
        names.push_back(text::trim(w.str("dnev")) + " " + w.str("rmez") + " " +
                        text::trim(w.str("berszmeg")));
    EXPECT_EQ(names, (std::vector<std::string>{"Nagy X 2017.06.30 Havibéres",
                                               "Kovács X 2017.12.31 Havibéres"}));
}

} // namespace
} // namespace dax::employees
