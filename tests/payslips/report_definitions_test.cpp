// The definitions of the monthly lists, each laid out over a row of the work table its form
// builds and in the order the form hands it over.
#include <gtest/gtest.h>

#include <functional>

#include "forms/report_output.h"
#include "forms/table_copy.h"
#include "monthly_lists_fixture.h"
#include "payslips/contributions_list.h"
#include "payslips/deductions_list.h"
#include "payslips/employee_side_analytics.h"
#include "payslips/employer_charge_analytics.h"
#include "payslips/gross_net.h"
#include "payslips/hourly_cost.h"
#include "payslips/pay_item_list.h"
#include "payslips/payout_list.h"
#include "payslips/payslip_builder.h"
#include "payslips/second_payslip.h"
#include "payslips/szocho_analytics.h"
#include "platform/report/layout.h"

namespace dax::payslips {
namespace {

namespace store = platform::store;
namespace report = platform::report;

class ReportDefinitionsTest : public MonthlyListsData {
protected:
    void lays_out(const std::string& report_name, const std::string& table,
                  const std::string& tag) {
        SCOPED_TRACE(report_name);
        store::Cursor c = db_->cursor(table);
        c.append_blank();
        c.replace(c.def().fields.front().name, std::string("1"));
        c.set_order(tag);
        report::CursorSource rows(c);
        forms::ReportContext ctx;
        ctx.period = "2017.05";
        forms::ContextScope scope(ctx);
        const report::Definition def =
            report::load_report(std::filesystem::path(DAX_SOURCE_DIR) / "reports", report_name);
        report::Document doc;
        EXPECT_NO_THROW(doc = report::layout(def, rows, scope));
        EXPECT_EQ(doc.page_count(), 1);
    }
};

TEST_F(ReportDefinitionsTest, EveryListPrintsOverItsTableInItsOrder) {
    platform::prompt::ScriptedUi ui;
    const CodeTicks none;
    build_pay_item_list(*db_, "GEP1", "ABC", {"201705", 0, &none, &none, {}}, ui);
    build_gross_net(*db_, "GEP1", "ABC", "201705", {"201705", 0, &none, {}}, ui);
    build_contributions(*db_, "GEP1", "ABC", "201705", 0, ui);
    build_payout_list(*db_, "GEP1", "ABC", "201705", Date(2017, 5, 31), "", "", ui);
    build_deductions_list(*db_, "GEP1", "ABC", {"201705", 0, false, &none, {}}, ui);
    create_payslip_table(*db_, payslip_table("GEP1"));
    create_second_payslip_table(*db_, second_payslip_table("GEP1"));
    fkgp2_rows("WGEP1F2").write(*db_);
    fkgp3_rows("WGEP1F3").write(*db_);
    fkgp1_rows("WGEP1F1").write(*db_);
    fkgp4_rows("WGEP1F4").write(*db_);
    szocho_rows("WGEP1F1B").write(*db_);
    // One line per definition: its name, the work table its form hands over, the order.
    struct Case {
        const char* report;
        const char* table;
        const char* tag;
    };
    // clang-format off
    static const Case cases[] = {
        {"berlis", "WGEP1BL", "kod"},
        {"berlis1", "WGEP1BL", "gyhely"},
        {"berlis2", "WGEP1BL", "abc"},
        {"knemls", "WGEP1KNE", "khely"},
        {"jarul1", "WGEP1JA", "fh"},
        {"jarul2", "WGEP1JA", "fh"},
        {"kifjegy", "WGEP1KIF", "fh"},
        {"levlis", "WGEP1LL", "levkod"},
        {"bjegy", "WGEP1BJ", "azon"},
        {"bjegyb", "WGEP1BJ", "azon"},
        {"bjegy2", "WGEP1BJ", "azon"},
        {"bjegy1", "WGEP1BJK", "gyhely"},
        {"fkgp2", "WGEP1F2", "fizh"},
        {"fkgp3", "WGEP1F3", "k_mez"},
        {"fkgp1", "WGEP1F1", "k_mez"},
        {"fkgp1a", "WGEP1F1", "k_mez"},
        {"fkgp4", "WGEP1F4", "k_mez"},
        {"fkgp4a", "WGEP1F4", "k_mez"},
        {"szocho1", "WGEP1F1B", "k_mez"},
        {"szocho2", "WGEP1F1B", "nevind"},
    };
    // clang-format on
    for (const Case& c : cases)
        lays_out(c.report, c.table, c.tag);

    // The list of entered pay items fills a narrower table of the same name: the three
    // definitions read only the fields both hold.
    using store::C;
    using store::N;
    db_->create_work_table(
        {"WGEP1BL",
         {C("azon", 15), C("kod", 3), N("ft", 12, 2), C("megn", 20), C("evho", 6), C("dnev", 32),
          C("cegnev", 40), N("nap", 2), C("gyhely", 6), C("gyhmegn", 20), C("potbol", 4),
          C("irsz", 4), C("varos", 20), C("utca", 25), C("adoig", 11), C("torzs", 10),
          C("nevind", 30), C("abc", 20), C("prg", 1)},
         {{"kod", "kod+nevind"}, {"gyhely", "gyhely+nevind"}, {"abc", "abc"}}});
    for (const char* r : {"berlis", "berlis1", "berlis2"})
        lays_out(r, "WGEP1BL", "kod");
}

TEST_F(ReportDefinitionsTest, ThePlainTextPayslipShowsItsLinesAndEachMemoLine) {
    const std::string azon = employee("1", "Kiss");
    pay(azon, 5,
        {{"lednap", Decimal(21)},
         {"berido", Decimal(200000)},
         {"jovado", Decimal(30000)},
         {"tbalap", Decimal(200000)},
         {"tb3alap", Decimal(150000)},
         {"kifiz", Decimal(170000)}});
    create_payslip_table(*db_, "WGEP1BJ");
    bjegy(*db_, "WGEP1BJ", {azon, "201705", Date(2017, 5, 31), "AZON"});
    forms::ReportContext ctx;
    forms::ContextScope scope(ctx);
    store::Cursor c = db_->cursor("WGEP1BJ");
    c.set_order("azon");
    c.go_top();
    const std::string text =
        forms::exbe_report_text(std::filesystem::path(DAX_SOURCE_DIR) / "reports", scope)(c);
    for (const char* expected :
         {"2017.05.havi bérjegyzék", "Kiss Anna", "Ledolgozott nap...........:", "Időbér",
          "200 000", "Jövedelemadó", "Kifizetendö összeg", "Nyugdij és MP.tagdij      200 000",
          "Egészségbizt. j.alap      150 000"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    EXPECT_EQ(text.find("Egészségbizt. j.alap      150 000\r"), std::string::npos);
}

// The social contribution tax has up to 21 memo lines: every layout of the payslip prints them
// all, the last one the tax to pay.
TEST_F(ReportDefinitionsTest, EveryPayslipLayoutPrintsAllMemoLinesOfTheSocialContributionTax) {
    create_payslip_table(*db_, "WGEP1BJ");
    std::string eho;
    for (int n = 1; n <= 21; ++n)
        eho += "Sor " + std::to_string(n) + " " + memo_amount(Decimal(n * 1000)) + "\r\n";
    {
        store::Cursor c = db_->cursor("WGEP1BJ");
        c.append_blank();
        c.replace("azon", std::string("ABC000001      201705"));
        c.replace("eho", eho);
    }
    forms::ReportContext ctx;
    forms::ContextScope scope(ctx);
    for (const char* name : {"bjegy", "bjegyb", "bjegy2"}) {
        SCOPED_TRACE(name);
        store::Cursor c = db_->cursor("WGEP1BJ");
        c.set_order("azon");
        report::CursorSource rows(c);
        const report::Definition def =
            report::load_report(std::filesystem::path(DAX_SOURCE_DIR) / "reports", name);
        const report::Document doc = report::layout(def, rows, scope);
        std::vector<std::string> printed;
        for (const auto& page : doc.pages)
            for (const auto& e : page.elements)
                if (const auto* t = std::get_if<report::TextBox>(&e);
                    t && text::starts_with(t->text, "Sor "))
                    printed.push_back(text::trim(t->text));
        ASSERT_EQ(printed.size(), 21u) << ::testing::PrintToString(printed);
        EXPECT_EQ(printed.back(), text::trim("Sor 21 " + memo_amount(Decimal(21000))));
        EXPECT_EQ(doc.page_count(), 1);
    }
}

} // namespace
} // namespace dax::payslips
