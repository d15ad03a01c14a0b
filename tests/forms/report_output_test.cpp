#include <gtest/gtest.h>

#include <fstream>

#include "forms/report_output.h"
#include "platform/prompt/scripted_ui.h"
#include "support/temp_dir.h"

namespace dax::forms {
namespace {

using platform::prompt::ScriptedUi;
using Kind = ScriptedLstHost::Output::Kind;

// A folder with the definition "lapok": 8 rows of 4 mm a page, so 40 rows make five pages.
class ReportOutputTest : public ::testing::Test {
protected:
    ReportOutputTest() : rows_({"sor"}) {
        std::ofstream(dir_.path() / "lapok.xml") << R"(<report title="Lapok" margins="10 10 247 10">
  <pageheader height="4"><field expr="_title"/></pageheader>
  <detail height="4"><field expr="sor"/></detail>
  <pagefooter height="4"><field expr="_pageno"/></pagefooter>
</report>)";
        std::ofstream(dir_.path() / "masik.xml")
            << R"(<report><detail height="4"><field expr="sor"/></detail></report>)";
        for (int i = 1; i <= 40; ++i)
            rows_.add({Decimal(i)});
        ctx_.reports_dir = dir_.path();
        ctx_.host = &host_;
    }

    testing::TempDir dir_;
    report::MemorySource rows_;
    ReportContext ctx_;
    ScriptedUi ui_;
    ScriptedLstHost host_;
};

TEST(PageRange, TheSpinnersRules) {
    struct Case {
        int from, to;
        bool ok;
        int first, last;
    } const cases[] = {
        {0, 0, true, 1, 0},  // the whole report
        {3, 0, true, 3, 0},  // from page 3 to the end
        {0, 2, true, 1, 2},  // pages 1 and 2
        {2, 2, true, 2, 2},  //
        {5, 2, false, 0, 0}, // "Hibás lapszám"
        {-1, 0, false, 0, 0}, {0, -1, false, 0, 0},
    };
    for (const Case& c : cases) {
        auto r = page_range(c.from, c.to);
        ASSERT_EQ(r.has_value(), c.ok) << c.from << " " << c.to;
        if (!r) continue;
        EXPECT_EQ(r->first, c.first);
        EXPECT_EQ(r->last, c.last);
    }
}

TEST_F(ReportOutputTest, ThePrinterPrintsTheRangeAndTheDialogStaysOpen) {
    host_.press("printer", 3, 0).press("printer", 0, 2).press("other", 2, 2).press("preview", 4, 4);
    EXPECT_FALSE(lst(ui_, "lapok", rows_, ctx_));
    ASSERT_EQ(host_.outputs().size(), 4u);
    EXPECT_EQ(host_.outputs()[0].pages, 5);
    EXPECT_EQ(host_.outputs()[0].printed, (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(host_.outputs()[1].printed, (std::vector<int>{1, 2}));
    EXPECT_EQ(host_.outputs()[2].kind, Kind::Chosen);
    EXPECT_EQ(host_.outputs()[2].printed, (std::vector<int>{2}));
    // The preview ignores the range.
    EXPECT_EQ(host_.outputs()[3].kind, Kind::Preview);
    EXPECT_EQ(host_.outputs()[3].printed, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(ui_.messages().empty());
    EXPECT_EQ(host_.opened(), (std::vector<std::string>{"lapok"}));
}

TEST_F(ReportOutputTest, AWrongRangeIsToldAndPrintsNothing) {
    host_.press("printer", 5, 2).press("other", 5, 2).press("printer", -1, 0);
    lst(ui_, "lapok", rows_, ctx_);
    EXPECT_TRUE(host_.outputs().empty());
    EXPECT_EQ(ui_.messages(), (std::vector<std::string>(3, "HIBA: Hibás lapszám")));
}

TEST_F(ReportOutputTest, ACancelledPrinterDialogPrintsNothing) {
    host_.choose_printer(false).press("other");
    lst(ui_, "lapok", rows_, ctx_);
    EXPECT_TRUE(host_.outputs().empty());
    EXPECT_TRUE(ui_.messages().empty());
}

TEST_F(ReportOutputTest, OnlyTheStarFlagEndsTheEventWait) {
    EXPECT_FALSE(lst(ui_, "lapok", rows_, ctx_, " "));
    EXPECT_FALSE(host_.ended_wait());
    EXPECT_TRUE(lst(ui_, "lapok", rows_, ctx_, "*"));
    EXPECT_TRUE(host_.ended_wait());
}

TEST_F(ReportOutputTest, ClosingBringsTheStartDirectoryBack) {
    const auto before = std::filesystem::current_path();
    std::filesystem::create_directory(dir_.path() / "mashol");
    ctx_.start_dir = dir_.path();
    std::filesystem::current_path(dir_.path() / "mashol"); // as a printer dialog may leave it
    lst(ui_, "lapok", rows_, ctx_);
    EXPECT_EQ(std::filesystem::current_path(), dir_.path());

    // lst2 leaves the current directory where it is.
    std::filesystem::current_path(dir_.path() / "mashol");
    lst2(ui_, "lapok", "masik", rows_, ctx_);
    EXPECT_EQ(std::filesystem::current_path(), dir_.path() / "mashol");
    std::filesystem::current_path(before);
}

TEST_F(ReportOutputTest, Lst2PrintsBothReportsWithoutARange) {
    host_.press("preview").press("printer", 5, 2).press("other");
    lst2(ui_, "lapok", "masik", rows_, ctx_);
    EXPECT_EQ(host_.opened(), (std::vector<std::string>{"lapok", "masik"}));
    ASSERT_EQ(host_.outputs().size(), 6u);
    const Kind kinds[] = {Kind::Preview, Kind::Preview, Kind::Default,
                          Kind::Default, Kind::Chosen,  Kind::Chosen};
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(host_.outputs()[i].kind, kinds[i]) << i;
    EXPECT_EQ(host_.outputs()[0].pages, 5);
    EXPECT_EQ(host_.outputs()[1].pages, 1);
    EXPECT_EQ(host_.outputs()[2].printed.size(), 5u); // the spinners do not apply
    EXPECT_TRUE(ui_.messages().empty());
}

TEST_F(ReportOutputTest, AnEmptyTablePrintsNothing) {
    report::MemorySource empty({"sor"});
    host_.press("preview").press("printer").press("other");
    lst(ui_, "lapok", empty, ctx_);
    EXPECT_TRUE(host_.outputs().empty());
    EXPECT_TRUE(ui_.messages().empty());
}

TEST_F(ReportOutputTest, AMissingOrFaultyDefinitionIsToldAndNothingOpens) {
    lst(ui_, "nincsilyen", rows_, ctx_);
    EXPECT_EQ(ui_.last_title(), "HIBA");
    EXPECT_NE(ui_.last_text().find("nincsilyen.xml"), std::string::npos);
    EXPECT_TRUE(host_.opened().empty());

    // A field that names no column fails when the report is laid out: told, the dialog stays.
    std::ofstream(dir_.path() / "rossz.xml")
        << R"(<report><detail><field expr="nincs"/></detail></report>)";
    host_.press("printer");
    lst(ui_, "rossz", rows_, ctx_);
    EXPECT_EQ(ui_.last_title(), "HIBA");
    EXPECT_NE(ui_.last_text().find("nincs"), std::string::npos);
    EXPECT_TRUE(host_.outputs().empty());
}

TEST_F(ReportOutputTest, TheContextGivesTheFirmThePeriodAndTheDate) {
    std::ofstream(dir_.path() / "fej.xml") << R"(<report>
  <detail><field expr="_firmcode + '|' + _firm + '|' + _period + '|' + DTOC(DATE()) + '|' + sajat"/></detail>
</report>)";
    platform::expr::MapScope own;
    own.set("sajat", std::string("saját"));
    ctx_.cazon = "001";
    ctx_.cegnev = "Minta Kft.";
    ctx_.period = "2017.03";
    ctx_.today = Date(2017, 3, 15);
    ctx_.names = &own;
    report::MemorySource one({"x"});
    one.add({std::string()});
    ContextScope scope(ctx_);
    ReportOutput model({report::load_report(dir_.path(), "fej")}, one, scope, host_);
    const report::Document& doc = model.document();
    ASSERT_EQ(doc.page_count(), 1);
    EXPECT_EQ(std::get<report::TextBox>(doc.pages[0].elements[0]).text,
              "001|Minta Kft.|2017.03|2017.03.15|saját");
}

} // namespace
} // namespace dax::forms
