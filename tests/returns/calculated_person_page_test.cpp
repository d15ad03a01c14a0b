// Page 03 of a month as the calculation stored it: the first-marriage and family allowances are
// what the month's tax absorbed, as the payslip and the yearly certificate read them too.
#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "returns/monthly_return.h"

namespace dax::returns {
namespace {

namespace store = platform::store;
using engine::RecordValues;

class CalculatedPersonPage : public engine::testing::Engine {};

TEST_F(CalculatedPersonPage, TheAllowancesAreWhatTheTaxAbsorbed) {
    // The first-marriage allowance in full (33 335 of base) and one child (66 670).
    struct Case {
        int wage;
        long htkedv, elsoh;
        const char* hoszt;
        long cskedv, ael2b;
    } cases[] = {
        {30000, 4500, 30000, "2", 0, 0},
        {33335, 5000, 33335, "1", 0, 0},
        {250000, 5000, 33335, "1", 66670, 22499},
    };
    const std::string adosz = "8123456789";
    set_employee("adosz", adosz);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wage);
        for (const char* t : {"ber", "tkieg", "havi"}) {
            store::Cursor cur = db_->cursor(t);
            for (cur.go_top(); !cur.eof(); cur.skip())
                cur.del();
        }
        const std::string key = add_month("201703", "11", Decimal(c.wage));
        set_tkieg(key, "htft", Decimal(33335));
        set_tkieg(key, "eltart", 1);
        set_tkieg(key, "keltart", 1);
        const engine::CalcResult calculated = calc("201703");
        ASSERT_TRUE(calculated.calculated) << calculated.stop_text;

        MonthlyRun run(*db_, "GEP1", k_firm, "201703", false);
        PersonMonth pm(run);
        pm.madosz = adosz;
        pm.fotorzs = RecordValues::seek(*db_, "fotorzs", "azon", k_azon);
        pm.ceg = run.firm_of(k_azon);
        pm.ber = RecordValues::seek(*db_, "ber", "azon", key);
        pm.havi = RecordValues::seek(*db_, "havi", "azon", key + " ");
        pm.tkieg = RecordValues::seek(*db_, "tkieg", "azon", key);
        ASSERT_TRUE(pm.havi.found());
        EXPECT_EQ(pm.havi.num("htkedv"), Decimal(c.htkedv));
        k0808p(pm);
        const PageRow* r = run.pages["03"].find(adosz);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->num("elsoh"), Decimal(c.elsoh));
        EXPECT_EQ(r->str("hoszt"), c.hoszt);
        EXPECT_EQ(r->num("cskedv"), Decimal(c.cskedv));
        EXPECT_EQ(r->num("ael2b"), Decimal(c.ael2b));
    }
}

} // namespace
} // namespace dax::returns
