// The printed accounting summaries: the wage summaries by collection place, paying place and
// cost centre, and the pay items and deductions summary, each printed over a small firm; each
// is also drawn as a PDF file (kept in DAX_GRAB_DIR when it is set, for looking at the pages).
#include <gtest/gtest.h>

#include <cstdlib>

#include "accounting/pay_deduction_summary.h"
#include "accounting/posting_fixture.h"
#include "accounting/wage_summary_form.h"
#include "platform/report/text_output.h"
#include "platform/report/ui/painter.h"
#include "schema/delivered.h"

namespace dax::accounting {
namespace {

// Previews each report the dialog opens with, keeping its text and page count.
class PdfTextHost : public forms::LstHost {
public:
    // The directory must exist before the first preview, since the PDF is written straight into
    // it.
    explicit PdfTextHost(std::filesystem::path dir) : dir_(std::move(dir)) {}
    // Text and page count are pushed together, so texts[i] and pages[i] belong to the same report.
    // The PDF is called after name, so name has to be set before the form runs; a second preview
    // under the same name goes to the same path.
    void preview(const platform::report::Document& doc) override {
        texts.push_back(platform::report::render_text(doc));
        pages.push_back(doc.page_count());
        platform::report::ui::write_pdf(doc, dir_ / (name + ".pdf"));
    }
    void print_default(const platform::report::Document&,
                       const platform::report::PageRange&) override {}
    bool print_chosen(const platform::report::Document&,
                      const platform::report::PageRange&) override {
        return false;
    }
    // Takes the place of the user at the preview dialog: it previews once and leaves at once, so
    // one opened report gives exactly one entry in texts.
    void run(forms::ReportOutput& model, platform::prompt::Ui& ui) override {
        model.preview(ui);
        model.exit();
    }
    std::string name;
    std::vector<std::string> texts;
    std::vector<int> pages;

private:
    std::filesystem::path dir_;
};

// A firm with two codes in the three place tables and three pay records for 201705. The
// constructor stores all of it, so a test only has to open its form and attach a host.
class SummaryReports : public testing::PostingData {
protected:
    SummaryReports() {
        schema::load_delivered(*db_, {"berkod", "levkod", "tvok"}, schema::delivered_dir());
        // getenv gives null when the variable is not set; the PDFs then go to the fixture's work
        // directory.
        const char* grab = std::getenv("DAX_GRAB_DIR");
        dir_ = grab ? std::filesystem::path(grab) : work_.path();
        // Three tables by two codes make six rows. The names repeat across the tables, so
        // "Telephely 01" is found whichever place a summary groups by.
        for (const char* t : {"gyhely", "fizhkod", "khelykod"})
            for (const char* code : {"01", "02"})
                add(t, {{"cazon", std::string("ABC")},
                        {"kod", std::string(code)},
                        {"megn", std::string("Telephely ") + code}});
        // Employees 1 and 2 fall in code 01 and employee 3 in code 02. The same code goes into
        // gyhely, fh and khely, so one set of records gives two groups in all three wage
        // summaries. The berido amounts run from 250001 to 250003, which tells the records apart.
        for (int i = 1; i <= 3; ++i) {
            const std::string code = i == 3 ? "02" : "01";
            pay(std::to_string(i), "201705",
                {{"gyhely", code},
                 {"fh", code},
                 {"khely", code},
                 {"lednap", Decimal(21)},
                 {"ledora", Decimal(168)},
                 {"berido", Decimal(250000 + i)},
                 {"bber", Decimal(262500)},
                 {"bkod0", Decimal(21)},
                 {"berft0", Decimal(12500)},
                 {"levkod0", Decimal(101)},
                 {"levert0", Decimal(20000)},
                 {"jovado", Decimal(39375)},
                 {"ny8ft", Decimal(26250)},
                 {"tb3ft", Decimal(10500)},
                 {"kifiz", Decimal(150000)},
                 {"tbalap", Decimal(262500)},
                 {"tb3alap", Decimal(262500)},
                 {"t_ny33al", Decimal(262500)},
                 {"ny33alap", Decimal(262500)}});
        }
        // The company tax of the same month; the wage summaries print it on a page of its own
        // between the groups and the total.
        add("cado", {{"cazon", std::string("ABC")},
                     {"evho", std::string("201705")},
                     {"kod", std::string("001")},
                     {"ftja", Decimal(15000)},
                     {"ftegb", Decimal(3300)}});
    }
    // Hands a host to the form and returns a plain pointer for reading the results. The form owns
    // the host, so the pointer is good only while the form keeps it. The form must be one of the
    // two types tested here, as otherwise nobody takes the host over and it is destroyed on
    // return.
    PdfTextHost* host(forms::WorkingForm& f) {
        auto h = std::make_unique<PdfTextHost>(dir_);
        PdfTextHost* out = h.get();
        if (auto* w = dynamic_cast<WageSummaryForm*>(&f)) w->set_report_host(std::move(h));
        if (auto* j = dynamic_cast<PayDeductionSummaryForm*>(&f)) j->set_report_host(std::move(h));
        return out;
    }
    std::filesystem::path dir_;
};

// A new form and a new host for each kind keep the results apart, which is why exactly one text is
// expected every time.
TEST_F(SummaryReports, TheWageSummariesPrintEachGroupThenTheCompanyTaxesAndTheTotal) {
    for (WageSummaryKind kind : {WageSummaryKind::CollectionPlace, WageSummaryKind::PayingPlace,
                                 WageSummaryKind::CostCentre}) {
        WageSummaryForm f(app_, kind);
        SCOPED_TRACE(f.variant().form);
        PdfTextHost* h = host(f);
        h->name = f.variant().form;
        f.set_reports_dir(std::filesystem::path(DAX_SOURCE_DIR) / "reports");
        ASSERT_TRUE(f.open(ui_));
        // The first click sets the lower code and the second the upper one, so rows 0 and 1 choose
        // the range 01 to 02. Two groups are needed for the total page to be printed.
        f.grid_select("kodok", 0, ui_);
        f.grid_select("kodok", 1, ui_);
        ASSERT_TRUE(f.run(ui_));
        EXPECT_TRUE(ui_.messages().empty()) << ::testing::PrintToString(ui_.messages());
        ASSERT_EQ(h->texts.size(), 1u);
        EXPECT_EQ(h->pages[0], 4); // two groups, the company taxes, the total
        const std::string& t = h->texts[0];
        EXPECT_NE(t.find("Telephely 01"), std::string::npos);
        EXPECT_NE(t.find("Céges adók"), std::string::npos);
        EXPECT_NE(t.find("* * összesen * *"), std::string::npos);
    }
}

// No code is picked here: the form runs with what it holds after opening. The cost centre heading
// joins the code and its name from khelykod, and the grand total has to appear in the same text.
TEST_F(SummaryReports, ThePayItemsAndDeductionsPrintByCostCentreThenInTotal) {
    PayDeductionSummaryForm f(app_);
    PdfTextHost* h = host(f);
    h->name = "jarle";
    f.set_reports_dir(std::filesystem::path(DAX_SOURCE_DIR) / "reports");
    ASSERT_TRUE(f.open(ui_));
    ASSERT_TRUE(f.run(ui_));
    ASSERT_EQ(h->texts.size(), 1u);
    const std::string& t = h->texts[0];
    EXPECT_NE(t.find("Költséghely: 01 Telephely 01"), std::string::npos);
    EXPECT_NE(t.find("Mindösszesen"), std::string::npos);
}

} // namespace
} // namespace dax::accounting
