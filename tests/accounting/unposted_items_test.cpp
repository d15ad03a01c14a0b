// Every posting type lists the amounts that reach no account and says so when the export
// ends: a pay item whose rule has no accounts and a pay item without a rule, both in the group
// of other earnings, whose header row is not an amount of its own.
#include <gtest/gtest.h>

#include <algorithm>

#include "accounting/posting_exports.h"
#include "accounting/posting_form.h"
#include "platform/store/dbf/dbf.h"
#include "posting_fixture.h"
#include "support/report_outputs.h"

namespace dax::accounting {
namespace {

using testing::PostingData;
namespace store = platform::store;
using Strings = std::vector<std::string>;

struct Case {
    const char* name;
    int feladas;
    int option = 0;         // the layout of the individual exports
    bool own_split = false; // the firm's own wage rule split by cost centre
};
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class UnpostedItemsTest : public PostingData, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        PostingData::SetUp();
        item(249, {{"ktgbol", true}});
        item(250, {{"ktgbol", true}});
    }
    void rules(const std::string& firm, bool split) {
        rule("flds", firm, "010", "5411", "4711", split, "Munkabér");
        rule("flds", firm, "199", "4711", "3841", false, "Kifizetendő");
        rule("fldjog", firm, "249", "", "", false, "SZÉP kártya vendéglátás");
    }
};

TEST_P(UnpostedItemsTest, ItemsWithoutAccountsOrRulesAreListedAndTold) {
    const Case c = GetParam();
    set_firm("feladas", Decimal(c.feladas));
    rules(c.own_split ? "ABC" : "   ", c.own_split);
    if (c.feladas == 2) {
        // The work-number add-on with no split rows.
        store::dbf::write(app_.data_dir / "mszfej.dbf",
                          {store::C("azon", 29), store::N("a_ft", 12)}, {});
        store::dbf::write(app_.data_dir / "msztet.dbf",
                          {store::C("azon", 29), store::C("kod", 3), store::N("a_ft", 12)}, {});
    }
    add("khelykod", {{"cazon", std::string("ABC")}, {"kod", std::string("K1")}});
    pay("1", "201705",
        {{"khely", std::string("K1")},
         {"gyhely", std::string("G1")},
         {"berido", Decimal(200000)},
         {"bkod0", Decimal(249)},
         {"berft0", Decimal(100000)},
         {"bkod1", Decimal(250)},
         {"berft1", Decimal(20000)},
         {"kifiz", Decimal(200000)}});

    PostingForm form(app_);
    std::vector<std::string> copied;
    dax::testing::script_outputs(form, copied);
    std::vector<Strings> lists;
    std::vector<std::string> told;
    form.set_dialog_runner([&](forms::FormModel& dialog, platform::prompt::Ui& ui) {
        ASSERT_TRUE(dialog.open(ui));
        dialog.edit("opcio", std::to_string(c.option), ui);
        dialog.press("ok", ui);
    });
    ASSERT_TRUE(form.open(ui_));
    form.press("c_info", ui_);
    ui_.clear();
    form.press("c_exp", ui_);
    if (c.feladas == 3) form.edit("atvez", std::string("T1"), ui_);

    const Strings remarks = column("WGEP1MGJ", "ww");
    auto line_of = [&](const std::string& amount) {
        const auto it = std::find_if(remarks.begin(), remarks.end(), [&](const std::string& l) {
            return l.find("Ft=" + amount + " ") != std::string::npos;
        });
        return it == remarks.end() ? std::string() : *it;
    };
    // The group's header row (120 000) is no amount of its own.
    EXPECT_EQ(remarks.size(), 2u) << ::testing::PrintToString(remarks);
    const std::string without_accounts = line_of("100000"), without_rule = line_of("20000");
    EXPECT_NE(without_accounts.find("SZÉP kártya vendéglátás"), std::string::npos)
        << ::testing::PrintToString(remarks);
    EXPECT_NE(without_accounts.find("Hiányzó kontir!"), std::string::npos);
    EXPECT_NE(without_rule.find("250"), std::string::npos) << ::testing::PrintToString(remarks);
    EXPECT_NE(without_rule.find("Hiányzó kontir!"), std::string::npos);
    EXPECT_TRUE(form.state("hiba").visible || c.feladas == 4);
    EXPECT_EQ(ui_.last_title(), k_unposted_title);
    EXPECT_EQ(ui_.last_text(), unposted_text(2));
}

INSTANTIATE_TEST_SUITE_P(
    PostingTypes, UnpostedItemsTest,
    ::testing::Values(Case{"ByCostType", 1}, Case{"ByCostTypeSplit", 1, 0, true},
                      Case{"WorkNumber", 2}, Case{"TransferAccount", 3}, Case{"Libra", 4, 1},
                      Case{"OtherSheet", 4, 2}, Case{"Sap", 4, 3}, Case{"Travo", 4, 4},
                      Case{"CollectionPlace", 5}, Case{"Rlb", 6}, Case{"Vectory", 7}),
    [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

} // namespace
} // namespace dax::accounting
