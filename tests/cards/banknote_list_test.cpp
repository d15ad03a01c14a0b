// The banknote list: the stored counts of the employees summed per paying place and in the total
// group, the casual workers' net pay broken down per place, worker and start month, and every
// forint left below the smallest denomination named.
#include "cards/banknote_list.h"

#include "cards/banknote_form.h"

#include <gtest/gtest.h>

#include "setup/banknote_breakdown.h"
#include "staff_lists_fixture.h"

namespace dax::cards {
namespace {

namespace store = platform::store;
using testing::Fields;
using testing::k_firm;

// The helpers store source rows for the two builders, employees' pay with its breakdown and casual
// workers' periods, and counted() reads the summary back. A test stores its pay first and then
// builds, as the work tables hold what was there at the build.
class BanknoteListTest : public testing::StaffLists {
public:
    // Both ends of the place range that run() asks for get a name here, and that name is the last
    // column of the rows counted() returns.
    BanknoteListTest() {
        for (const char* kod : {"000101", "000102"})
            add("fizhkod", {{"cazon", std::string(k_firm)},
                            {"kod", std::string(kod)},
                            {"megn", std::string("Pénztár ") + kod}});
    }
    // The table names end in CI and LB, the suffixes by which the tests read the summary and the
    // detail back. The pay day is not set here, so a test that narrows to one day sets it on the
    // returned run.
    BanknoteRun run(bool detailed = false) {
        BanknoteRun r;
        r.summary = "WGEP1CI";
        r.detail = "WGEP1LB";
        r.cazon = k_firm;
        r.cegnev = "Próba Kft.";
        r.month = 5;
        r.from = "000101";
        r.to = "000102";
        r.detailed = detailed;
        return r;
    }
    // An employee-month paid `kifiz` at a place on a pay day, with its stored breakdown.
    void paid(const std::string& azon, int kifiz, const std::string& fh, int nap = 10) {
        pay(azon, 5, {{"fh", fh}, {"nap", Decimal(nap)}, {"kifiz", Decimal(kifiz)}});
        // The breakdown is stored under the key of the pay record just added and from the same
        // amount, so both calls must get the same `kifiz` or the counts would not fit the pay.
        setup::write_cimlet(*db_, month(azon, 5), Decimal(kifiz));
    }
    std::string casual(const std::string& nr, const std::string& name, const std::string& fh) {
        // The key is the firm code and the number padded to 12 characters; period() needs this
        // returned key to tie a period to its worker.
        const std::string azon = std::string(k_firm) + text::pad_right(nr, 12);
        add("alkt", {{"azon", azon}, {"tnev", name}, {"nevind", text::upper(name)}, {"fh", fh}});
        return azon;
    }
    void period(const std::string& azon, Date tol, Date ig, int kifiz, const std::string& fh) {
        add("eber",
            {{"azon", azon}, {"tol", tol}, {"ig", ig}, {"kifiz", Decimal(kifiz)}, {"fh", fh}});
    }
    // The summary's non-zero rows: place, denomination, count, value.
    std::vector<std::string> counted() {
        std::vector<std::string> out;
        // A denomination not used has count and value zero, so its row holds "|0|0|" and is
        // dropped. The name stays the last column so that the value has a bar after it to match.
        for (const auto& r : rows("CI", "fh1", {"fh", "bjegy", "db", "ft", "megn"}))
            if (r.find("|0|0|") == std::string::npos) out.push_back(r);
        return out;
    }
};

// 25000 splits into 20000 + 5000 and 20500 into 20000 + 500, hence two C20000 and one each of
// C5000 and C500. The pay of day 5 is kept out by payday 10; with it C5000 would count 2. The 24
// rows are 12 denominations for the one place with pay and 12 for the total group.
TEST_F(BanknoteListTest, EmployeesOfOnePlaceAreSummedAndTotalled) {
    paid(employee("Kiss", "Anna"), 25000, "000101");
    paid(employee("Nagy", "Béla"), 20500, "000101");
    paid(employee("Tóth", "Ede"), 5000, "000101", 5); // another pay day
    BanknoteRun r = run();
    r.payday = 10;
    EXPECT_EQ(build_employee_banknotes(*db_, r).rows, 24); // every denomination, place and total
    const std::string total = k_total_place;
    EXPECT_EQ(counted(),
              (std::vector<std::string>{
                  "000101|C20000|2|40000|Pénztár 000101", "000101|C5000|1|5000|Pénztár 000101",
                  "000101|C500|1|500|Pénztár 000101", total + "|C20000|2|40000|" + k_total_name,
                  total + "|C5000|1|5000|" + k_total_name, total + "|C500|1|500|" + k_total_name}));
}

// One worker's periods with the same place and start month are added before they are split: 13450
// + 10000 = 23450 gives one C20000, where splitting each alone could not give any. The summary has
// no total group here.
TEST_F(BanknoteListTest, CasualPayIsBrokenDownPerPlaceWorkerAndStartMonth) {
    const std::string a = casual("000001", "Alkalmi Anna", "000101");
    const std::string b = casual("000002", "Alkalmi Béla", "000102");
    period(a, Date(2017, 5, 2), Date(2017, 5, 3), 13450, "000101");
    period(a, Date(2017, 5, 8), Date(2017, 5, 9), 10000, "000101");
    // from the previous month: keyed by April
    period(b, Date(2017, 4, 30), Date(2017, 5, 1), 23452, "000102");
    period(b, Date(2017, 4, 10), Date(2017, 4, 11), 9000, "000102"); // ends in April
    // The run is for May: the period from 30 April to 1 May is in, the one that ended on 11 April
    // is not, or the second worker would have 32452.
    const BanknoteResult res = build_casual_banknotes(*db_, run(true));
    EXPECT_EQ(counted(),
              (std::vector<std::string>{
                  "000101|C20000|1|20000|Pénztár 000101", "000101|C2000|1|2000|Pénztár 000101",
                  "000101|C1000|1|1000|Pénztár 000101", "000101|C200|2|400|Pénztár 000101",
                  "000101|C50|1|50|Pénztár 000101", "000102|C20000|1|20000|Pénztár 000102",
                  "000102|C2000|1|2000|Pénztár 000102", "000102|C1000|1|1000|Pénztár 000102",
                  "000102|C200|2|400|Pénztár 000102", "000102|C50|1|50|Pénztár 000102"}));
    // 23450 splits without a rest, so only the 2 forints of 23452 are named, under the start month
    // April.
    EXPECT_EQ(res.unsplit,
              (std::vector<std::string>{
                  "Alkalmi Béla (001000002) 2017.04: 2 Ft címletre nem bontott maradék"}));
    // The detail keeps the full 23452 in `ft`, the 2 forints not split included.
    EXPECT_EQ(rows("LB", "fh", {"evho", "dnev", "ft", "cx1", "szv1"}),
              (std::vector<std::string>{"201705|Alkalmi Anna|23450|1|20000",
                                        "201704|Alkalmi Béla|23452|1|20000"}));
    EXPECT_EQ(casual_month_bounds(*db_, k_firm, 2017), (std::pair<int, int>(4, 5)));
}

// The period lies in May and would be taken, but its pay is 0, so it gives no row.
TEST_F(BanknoteListTest, TheDetailListsOnlyBreakdownsWithPay) {
    const std::string a = casual("000001", "Alkalmi Anna", "000101");
    period(a, Date(2017, 5, 2), Date(2017, 5, 3), 0, "000101");
    EXPECT_EQ(build_casual_banknotes(*db_, run(true)).rows, 0);
}

TEST_F(BanknoteListTest, TheFormNamesTheForintsLeftAfterTheList) {
    paid(employee("Kiss", "Anna"), 23452, "000101");
    auto form = open_list<BanknoteForm>();
    EXPECT_EQ(form->value("honap"), forms::Value(Decimal(5)));
    EXPECT_FALSE(form->state("tipus").visible);
    form->grid_select("kodok", 0, ui_);
    form->grid_select("kodok", 1, ui_);
    // The answers are scripted before c_info is pressed: one preview for the list and one for the
    // note on the forints left.
    host_->press("preview").press("preview");
    form->press("c_info", ui_);
    EXPECT_EQ(host_->opened(), (std::vector<std::string>{"cimlet", "mgj"}));
    EXPECT_EQ(rows("MGJ", "", {"ww"}),
              (std::vector<std::string>{
                  "Címletre nem bontott összegek:",
                  "Kiss Anna (001000001) 2017.05: 2 Ft címletre nem bontott maradék"}));
    // Casual workers: the months come from their periods, none here.
    ASSERT_TRUE(form->edit("kinek", std::string("2"), ui_));
    EXPECT_TRUE(form->state("tipus").visible);
    // Clears the messages of the first run so that the check below sees those of the casual run
    // alone.
    ui_.clear();
    form->press("c_info", ui_);
    EXPECT_EQ(ui_.messages(),
              (std::vector<std::string>{"NEM INDITHATÓ: Erre a cégre még nem volt számfejtés?!"}));
}

} // namespace
} // namespace dax::cards
