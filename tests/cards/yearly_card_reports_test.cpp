// The definitions of the yearly cards, each laid out over the work table its run builds, in the
// order the form prints it.
#include <gtest/gtest.h>

#include "cards/contribution_card.h"
#include "cards/fringe_benefit_card.h"
#include "cards/paid_health_card.h"
#include "cards/wage_card.h"
#include "cards/yearly_cards_fixture.h"
#include "forms/report_output.h"
#include "platform/report/layout.h"
#include "platform/report/row_source.h"

namespace dax::cards {
namespace {

namespace report = platform::report;

class YearlyCardReportsTest : public testing::YearlyCardsData {};

TEST_F(YearlyCardReportsTest, EveryCardPrintsOverItsTable) {
    const std::string a = employee("Kiss", {{"belep", Date(2017, 3, 1)}});
    pay(a, 3,
        {{"bber", Decimal(300000)},
         {"betegnap", Decimal(3)},
         {"bkod0", Decimal(252)},
         {"berft0", Decimal(10000)},
         {"levkod0", Decimal(101)},
         {"levert0", Decimal(500)},
         {"tbalap", Decimal(300000)},
         {"ny8ft", Decimal(30000)}});
    tax_items(a, 3, {{"mpaz", std::string("0123")}});
    absence(a, "01", Date(2017, 3, 3), Date(2017, 3, 5));
    const payslips::FirmLines firm = payslips::firm_lines(*db_, "ABC");
    WageCardRun run = wage_card_run(*db_, "ABC", 2017, 3, Date(2017, 12, 15));
    run.absence_detail = true;
    build_wage_cards(*db_, run, "WGEP1KA", everyone());
    build_contribution_cards(*db_, {"ABC", 2017, Date(2017, 12, 15), firm}, "WGEP1JK", everyone());
    build_paid_health_cards(*db_, {"ABC", 2017, firm}, "WGEP1MGF", everyone());
    build_fringe_benefit_cards(*db_, {"ABC", 2017, false, Decimal(1), "0.22"_d, firm}, "WGEP1BKJ",
                               everyone());
    struct Case {
        const char* report;
        const char* table;
        const char* tag;
    };
    const Case cases[] = {{"kar", "WGEP1KA", "dnev"},
                          {"kar1", "WGEP1KA", "dnev"},
                          {"jkar", "WGEP1JK", "dnev"},
                          {"megfize", "WGEP1MGF", "rmez"},
                          {"bkjut", "WGEP1BKJ", "rmez"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        platform::store::Cursor t = db_->cursor(c.table);
        t.set_order(c.tag);
        report::CursorSource rows(t);
        forms::ReportContext ctx;
        ctx.period = "2017";
        forms::ContextScope scope(ctx);
        const report::Definition def =
            report::load_report(std::filesystem::path(DAX_SOURCE_DIR) / "reports", c.report);
        report::Document doc;
        ASSERT_NO_THROW(doc = report::layout(def, rows, scope));
        EXPECT_GE(doc.page_count(), 1);
    }
}

} // namespace
} // namespace dax::cards
