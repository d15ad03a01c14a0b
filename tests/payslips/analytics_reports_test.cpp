// The definitions of the month-range analytics, each laid out over a row of the work table its
// form builds and in the order the form hands it over.
#include <gtest/gtest.h>

#include "forms/report_output.h"
#include "monthly_lists_fixture.h"
#include "payslips/employee_side_analytics.h"
#include "payslips/employer_charge_analytics.h"
#include "payslips/hourly_cost.h"
#include "payslips/szocho_analytics.h"
#include "platform/report/layout.h"

namespace dax::payslips {
namespace {

namespace store = platform::store;
namespace report = platform::report;

// Lays out eight report definitions, each over one nearly blank row of the work table it prints
// from, and expects a single page without an exception. The four tables are written first, then
// each case adds a row, selects the order, wraps the cursor as the report's source and removes the
// row again.
class AnalyticsReportsTest : public MonthlyListsData {};

TEST_F(AnalyticsReportsTest, EveryAnalyticsReportPrintsOverItsTableInItsOrder) {
    fkgp2_rows("WGEP1F2").write(*db_);
    fkgp3_rows("WGEP1F3").write(*db_);
    fkgp1_rows("WGEP1F1").write(*db_);
    fkgp4_rows("WGEP1F4").write(*db_);
    szocho_rows("WGEP1F1B").write(*db_);
    struct Case {
        const char* report;
        const char* table;
        const char* tag;
    };
    for (const Case& c :
         {Case{"fkgp2", "WGEP1F2", "fizh"}, Case{"fkgp3", "WGEP1F3", "k_mez"},
          Case{"fkgp1", "WGEP1F1", "k_mez"}, Case{"fkgp1a", "WGEP1F1", "k_mez"},
          Case{"fkgp4", "WGEP1F4", "k_mez"}, Case{"fkgp4a", "WGEP1F4", "k_mez"},
          Case{"szocho1", "WGEP1F1B", "k_mez"}, Case{"szocho2", "WGEP1F1B", "nevind"}}) {
        SCOPED_TRACE(c.report);
        store::Cursor t = db_->cursor(c.table);
        t.append_blank();
        // The first field is filled so that the row is not wholly blank.
        t.replace(t.def().fields.front().name, std::string("1"));
        t.set_order(c.tag);
        report::CursorSource rows(t);
        forms::ReportContext ctx;
        ctx.period = "2017.03 - 2017.05";
        forms::ContextScope scope(ctx);
        const report::Definition def =
            report::load_report(std::filesystem::path(DAX_SOURCE_DIR) / "reports", c.report);
        report::Document doc;
        EXPECT_NO_THROW(doc = report::layout(def, rows, scope));
        EXPECT_EQ(doc.page_count(), 1);
        // Some reports share a table, such as fkgp1 and fkgp1a, so the row must go or the next one
        // would print two.
        t.go_top();
        t.del();
    }
}

} // namespace
} // namespace dax::payslips
