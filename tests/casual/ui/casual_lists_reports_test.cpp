// The printed lists, sheets and certificates of the casual workers: each form prints its reports
// over a fixture of two pages, and each report's text is compared whole with its expected file
// (DAX_WRITE_GOLDEN writes them anew); each is also drawn as a PDF file (kept in DAX_GRAB_DIR
// when it is set, for looking at the pages).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <tuple>

#include "casual/casual_fixture.h"
#include "casual/income_certificate_form.h"
#include "casual/pay_sheet_form.h"
#include "casual/period_lists_form.h"
#include "core/text.h"
#include "platform/report/text_output.h"
#include "platform/report/ui/painter.h"

namespace dax::casual {
namespace {

// Row counts for the selections below: K1 workers for efogl1 and efogl1on, K2 for efogl2, KD days
// for efogl3 and KX workers for efoglx. They go with the page count of 2 that check() demands, so
// a change to a report's layout or to the periods per worker may call for new values here.
constexpr int K1 = 8, K2 = 14, KD = 4, KX = 10;

// Binary mode keeps every byte as stored, so line ends count in the comparison. A file that can't
// be opened gives an empty string rather than an exception, so a missing expected file shows up as
// a text mismatch in check().
std::string read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Previews every report the dialog opens with, keeping its text and page count, and draws it as
// a PDF file.
class PdfTextHost : public forms::LstHost {
public:
    // The folder is where the PDF files are written; it has to exist before the first preview.
    explicit PdfTextHost(std::filesystem::path dir) : dir_(std::move(dir)) {}
    // Each call appends one entry to texts, pages and pdfs, so one index means the same report in
    // all three. The entries stand in the order the reports were previewed, which is the index the
    // tests hand to check().
    void preview(const platform::report::Document& doc) override {
        texts.push_back(platform::report::render_text(doc));
        pages.push_back(doc.page_count());
        // The file is called after `name`, so a test sets that before it presses the print button.
        // With a stale name the PDF would overwrite the one of the report before.
        const auto file = dir_ / (name + ".pdf");
        platform::report::ui::write_pdf(doc, file);
        pdfs.push_back(file);
    }
    void print_default(const platform::report::Document&,
                       const platform::report::PageRange&) override {}
    bool print_chosen(const platform::report::Document&,
                      const platform::report::PageRange&) override {
        return false;
    }
    // Takes the place of the user at the report dialog: one preview, then exit, so that the button
    // press in the test returns with the report already recorded.
    void run(forms::ReportOutput& model, platform::prompt::Ui& ui) override {
        model.preview(ui);
        model.exit();
    }
    std::string name; // the report the next preview shows
    std::vector<std::string> texts;
    std::vector<int> pages;
    std::vector<std::filesystem::path> pdfs;

private:
    std::filesystem::path dir_;
};

class CasualReports : public testing::CasualData {
protected:
    // Every value of a worker is worked out from its number n, 1 to 64, so the printed texts are
    // the same on each run. For n = 1 the worker is Antal Anna, born on 1951.02.02, with a gross
    // of 16 100 in each of two periods.
    CasualReports() {
        for (const char* t : {"gyhely", "fizhkod"})
            add(t, {{"cazon", std::string("ABC")},
                    {"kod", std::string("01")},
                    {"megn", std::string("Központ")}});
        // 64 workers, in name order as they are numbered.
        const char* const family[] = {"Antal", "Bodnár", "Csonka", "Dobos",  "Erdős",   "Fodor",
                                      "Gál",   "Hajdu",  "Illés",  "Juhász", "Kelemen", "Lukács",
                                      "Major", "Nemes",  "Orosz",  "Pintér"};
        const char* const given[] = {"Anna", "Béla", "Csilla", "Dénes"};
        std::vector<std::pair<std::string, std::string>> names;
        for (const char* f : family)
            for (const char* g : given)
                names.emplace_back(f, g);
        // One edit: a commit of each row would make the fixture slow.
        platform::store::Transaction tx(*db_);
        int n = 0;
        for (const auto& [dnev, dnev1] : names) {
            ++n;
            // The remainders keep the birth date valid: the month runs from 1 to 12 and the day
            // from 1 to 28, which exists in every month. The year runs from 1951 to 2014.
            const std::string azon = add_worker(dnev, dnev1,
                                                {{"szido", Date(1950 + n, n % 12 + 1, n % 28 + 1)},
                                                 {"adosz", std::to_string(8000010000LL + n)},
                                                 {"fh", std::string("01")},
                                                 {"gyhely", std::string("01")},
                                                 {"irsz", std::string("7621")},
                                                 {"varos", std::string("Pécs")},
                                                 {"utca", std::string("Király")},
                                                 {"kozter", std::string("utca")},
                                                 {"hazsz", std::to_string(n) + "."},
                                                 {"feorsz", std::string(n % 2 ? "9111" : "4111")}});
            // Two periods of two days for each worker. The start shifts by n % 3, so the first
            // begins on 2, 3 or 4 March and the second on 16, 17 or 18 March; the two never
            // overlap. The periods end on six different days, 3 to 5 and 17 to 19 March. The
            // amounts are stored outright, not calculated: esz27 is 22% of the gross (3542 of 16
            // 100 for n = 1), and every fourth worker has the pay in `utal` with `kifiz` 0, the
            // others the reverse.
            for (int d : {2, 16})
                add_period(azon, Date(2017, 3, d + n % 3), Date(2017, 3, d + n % 3 + 1), "06",
                           {{"fh", std::string("01")},
                            {"gyhely", std::string("01")},
                            {"lednap", Decimal(2)},
                            {"ledora", Decimal(16)},
                            {"berido", Decimal(16000 + 100 * n)},
                            {"bber", Decimal(16000 + 100 * n)},
                            {"oszjar", Decimal(16000 + 100 * n)},
                            {"ny33alap", Decimal(16000 + 100 * n)},
                            {"esz27", Decimal(3520 + 22 * n)},
                            {"ktjegy", Decimal(1000)},
                            {"kifiz", Decimal(n % 4 ? 16000 + 100 * n : 0)},
                            {"utal", Decimal(n % 4 ? 0 : 16000 + 100 * n)}});
        }
        // Without the commit the rows would be rolled back when tx goes out of scope, and the
        // forms would open over no workers.
        tx.commit();
    }
    template <class Form> PdfTextHost* host_of(Form& f) {
        auto host = std::make_unique<PdfTextHost>(grab_dir());
        // The plain pointer is taken before the move, since `host` is empty after it. The form
        // gets the ownership, so the pointer is for use only while the form lives.
        PdfTextHost* out = host.get();
        f.set_report_host(std::move(host));
        f.set_reports_dir(std::filesystem::path(DAX_SOURCE_DIR) / "reports");
        return out;
    }
    // Files written under DAX_GRAB_DIR stay after the run; otherwise they go to the fixture's own
    // work folder.
    std::filesystem::path grab_dir() const {
        const char* dir = std::getenv("DAX_GRAB_DIR");
        return dir ? std::filesystem::path(dir) : work_.path();
    }
    // The report's text against its expected file, its pages and its PDF file.
    void check(const PdfTextHost& out, std::size_t i, const std::string& name) {
        // Names the report in every failure below, as several reports are checked in one test.
        SCOPED_TRACE(name);
        // Stops this check before the vectors are indexed when a report was never previewed. It
        // leaves only check(), so the test goes on to its next report.
        ASSERT_LT(i, out.texts.size());
        EXPECT_EQ(out.pages[i], 2) << name;
        // The day of printing changes from run to run, so it is swapped for a fixed mark before
        // the text is written or compared. The fixture's own dates lie in the past and are left as
        // they are.
        const std::string text =
            text::replace_all(out.texts[i], Date::today().str(), "<nyomtatás napja>");
        const auto expected =
            std::filesystem::path(DAX_SOURCE_DIR) / "tests/casual/ui/expected" / (name + ".txt");
        // The temporary stream is closed at the end of this statement, so the comparison below
        // already reads the new text and passes. A run that writes the files therefore proves
        // nothing about the text.
        if (std::getenv("DAX_WRITE_GOLDEN")) std::ofstream(expected, std::ios::binary) << text;
        EXPECT_EQ(text, read_file(expected));
        // A PDF file begins with these five bytes; the drawing itself is not compared.
        EXPECT_EQ(read_file(out.pdfs[i]).substr(0, 5), "%PDF-");
    }
};

TEST_F(CasualReports, TheListsOfThePeriods) {
    PeriodListsForm f(app_);
    PdfTextHost* out = host_of(f);
    ASSERT_TRUE(f.open(ui_));
    ASSERT_TRUE(f.edit("csoport", std::string("2"), ui_)); // by worker
    // The first workers of the code list, as many as fill two pages of each list.
    auto first = [&](int n) {
        // Runs before each list over the same open form. Rows 0 and n - 1 are the two ends of the
        // choice: 0 and 7 for K1, 0 and 13 for K2.
        f.press("c_megs", ui_);
        f.grid_select(PeriodListsForm::k_codes, 0, ui_);
        f.grid_select(PeriodListsForm::k_codes, n - 1, ui_);
    };
    // The order here fixes the indexes of the checks at the end: efogl1 is 0, efogl1on is 1 and
    // efogl2 is 2. The day list is printed after the loop and so is 3.
    const std::tuple<const char*, const char*, int> lists[] = {
        {"1", "efogl1", K1}, {"3", "efogl1on", K1}, {"2", "efogl2", K2}};
    for (const auto& [choice, name, workers] : lists) {
        first(workers);
        ASSERT_TRUE(f.edit("lista", std::string(choice), ui_));
        out->name = name;
        f.press("c_info", ui_);
    }
    for (int d = 0; d < KD; ++d)
        f.grid_edit(PeriodListsForm::k_days, d, "valaszt", true, ui_);
    out->name = "efogl3";
    f.press("napi_info", ui_);
    // Looked at before the texts, so that a message from the form is reported by its own wording
    // and not just as a missing report.
    EXPECT_TRUE(ui_.messages().empty()) << ui_.last_text();
    check(*out, 0, "efogl1");
    check(*out, 1, "efogl1on");
    check(*out, 2, "efogl2");
    check(*out, 3, "efogl3");
}

TEST_F(CasualReports, ThePaySheetAndThePaymentList) {
    PaySheetForm f(app_);
    PdfTextHost* out = host_of(f);
    ASSERT_TRUE(f.open(ui_));
    // The sheet is printed for 10 workers, the payment list for all 64 of the fixture.
    const std::tuple<const char*, const char*, int> documents[] = {{"1", "efoglx", KX},
                                                                   {"3", "efoglx1", 64}};
    for (const auto& [choice, name, workers] : documents) {
        f.grid_select(PaySheetForm::k_codes, 0, ui_);
        f.grid_select(PaySheetForm::k_codes, workers - 1, ui_);
        ASSERT_TRUE(f.edit("dokumentum", std::string(choice), ui_));
        out->name = name;
        f.press("c_info", ui_);
    }
    EXPECT_TRUE(ui_.messages().empty()) << ui_.last_text();
    check(*out, 0, "efoglx");
    check(*out, 1, "efoglx1");

    // Two workers: two envelope slips.
    f.grid_select(PaySheetForm::k_codes, 0, ui_);
    f.grid_select(PaySheetForm::k_codes, 1, ui_);
    ASSERT_TRUE(f.edit("dokumentum", std::string("2"), ui_));
    out->name = "efoglxb";
    f.press("c_info", ui_);
    // The host goes on collecting over the whole test, so this third report has index 2. Its two
    // pages are one slip for each worker.
    check(*out, 2, "efoglxb");
}

TEST_F(CasualReports, TheCertificatesOfTwoWorkers) {
    IncomeCertificateForm f(app_);
    PdfTextHost* out = host_of(f);
    ASSERT_TRUE(f.open(ui_));
    // A fixed date is entered so that the certificates don't hang on the day of the run.
    ASSERT_TRUE(f.edit("datum", Date(2017, 12, 31), ui_));
    f.grid_select(IncomeCertificateForm::k_workers, 0, ui_);
    f.grid_select(IncomeCertificateForm::k_workers, 1, ui_);
    // Both forms of the certificate are printed for the same two workers, whose selection is made
    // once, before the loop.
    for (const auto& [choice, name] : {std::pair{"1", "efogi"}, std::pair{"2", "efogib"}}) {
        ASSERT_TRUE(f.edit("forma", std::string(choice), ui_));
        out->name = name;
        f.press("c_info", ui_);
    }
    EXPECT_TRUE(ui_.messages().empty()) << ui_.last_text();
    check(*out, 0, "efogi");
    check(*out, 1, "efogib");
}

} // namespace
} // namespace dax::casual
