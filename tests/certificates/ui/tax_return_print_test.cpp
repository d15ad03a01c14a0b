// The 17M30 certificate as printed: the run's report drawn to a PDF file and read back by an
// independent reader (pdftotext), its rows 653 and 654 with their texts and amounts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "certificates/certificates_fixture.h"
#include "certificates/tax_return_certificate.h"
#include "certificates/text_host.h"
#include "platform/report/ui/painter.h"

namespace dax::certificates {
namespace {

// Draws every document the form sends out into a PDF file of its own.
class PdfHost : public testing::TextHost {
public:
    // The directory must exist and outlive the host, which only keeps its path.
    explicit PdfHost(std::filesystem::path dir) : dir_(std::move(dir)) {}
    void preview(const platform::report::Document& doc) override {
        TextHost::preview(doc);
        // The number is the count before this one is added: the first document becomes m30_0.pdf,
        // the next m30_1.pdf.
        pdfs.push_back(dir_ / ("m30_" + std::to_string(pdfs.size()) + ".pdf"));
        platform::report::ui::write_pdf(doc, pdfs.back());
    }
    std::vector<std::filesystem::path> pdfs;

private:
    std::filesystem::path dir_;
};

// The text file is written beside the PDF under the same stem. The layout option keeps a row's
// label and its amount on one line, which printed_row relies on.
std::string pdf_text(const std::filesystem::path& pdf) {
    const auto out = pdf.parent_path() / (pdf.stem().string() + ".txt");
    const std::string cmd =
        "pdftotext -enc UTF-8 -layout '" + pdf.string() + "' '" + out.string() + "'";
    // A fatal assertion cannot be used in a function that returns a value. After a failure the
    // text comes back empty, and the test stops at its search for the names.
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "pdftotext (poppler-utils) is needed";
    std::ifstream in(out, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The printed line that begins with the row number `sorsz`, its blanks squeezed to one.
std::string printed_row(const std::string& text, const std::string& sorsz) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::string squeezed;
        // A blank is kept only after a character that is not a blank, so leading blanks vanish and
        // runs shrink to one: "  653.   A  b" becomes "653. A b". The trim below removes what is
        // left at the end.
        for (char ch : line)
            if (ch != ' ' || (!squeezed.empty() && squeezed.back() != ' ')) squeezed += ch;
        squeezed = dax::text::trim(squeezed);
        // Searching backwards from position 0 can match only at the start, so a row number quoted
        // inside another line does not count. The first matching line wins.
        if (squeezed.rfind(sorsz + " ", 0) == 0) return squeezed;
    }
    // The marker makes a failed comparison say which row was absent.
    return "(no row " + sorsz + ")";
}

class TaxReturnPrint : public testing::CertificateData {};

TEST_F(TaxReturnPrint, RowsSixFiftyThreeAndFourPrintTheTaxDifference) {
    const std::string a = employee("Adam", "Anna");
    // The tax due is 15 % of 1 000 000, that is 150 000; with 160 000 withheld the difference is
    // +10 000.
    tax(a, 3, {{"ber", Decimal(1000000)}, {"h_ado", Decimal(160000)}});
    const std::string b = employee(
        "Bodor", "Béla", {{"alkmin", std::string("40")}, {"adosz", std::string("8123456786")}});
    // The base is 100 000 less 10 000 of costs, and 15 % of 90 000 is 13 500; with 12 000 withheld
    // the difference is -1500.
    tax(b, 3, {{"enov", Decimal(100000)}, {"enovktg", Decimal(10000)}, {"h_ado", Decimal(12000)}});

    // Declared before the form, so it is destroyed after the form and the host that writes into
    // it.
    dax::testing::TempDir dir{"m30pdf"};
    TaxReturnCertificateForm form(app_);
    auto host = std::make_unique<PdfHost>(dir.path());
    PdfHost* out = host.get();
    form.set_report_host(std::move(host));
    ASSERT_TRUE(form.open(ui_));
    form.edit("rend", std::string("ABC"), ui_);
    // The first selection marks one end of the range and the second the other, so both people are
    // taken.
    form.grid_select("dolgozok", 0, ui_);
    form.grid_select("dolgozok", form.grid_rows("dolgozok") - 1, ui_);
    form.press("c_ok", ui_);
    form.press("c_info", ui_);
    // Both certificates come in a single document; if none was printed, the form's messages tell
    // why.
    ASSERT_EQ(out->pdfs.size(), 1u) << ::testing::PrintToString(ui_.messages());

    const std::string text = pdf_text(out->pdfs[0]);
    const auto adam = text.find("Adam Anna"), bodor = text.find("Bodor Béla");
    ASSERT_NE(adam, std::string::npos) << text;
    ASSERT_NE(bodor, std::string::npos) << text;
    ASSERT_LT(adam, bodor) << "certificates in name order";
    // Both certificates carry rows 653 and 654, and printed_row returns the first match, so the
    // text is cut at the second name to keep each person's rows apart.
    const std::string first = text.substr(adam, bodor - adam), second = text.substr(bodor);
    // Withheld 160 000 of the 150 000 due; the other relation withheld 12 000 of 13 500.
    EXPECT_EQ(printed_row(first, "653."),
              "653. A munkáltató által levont és a megállapított adó különbözete 10000");
    EXPECT_EQ(printed_row(first, "654."),
              "654. A kifizető által levont és a megállapított adó különbözete 0");
    EXPECT_EQ(printed_row(second, "653."),
              "653. A munkáltató által levont és a megállapított adó különbözete 0");
    EXPECT_EQ(printed_row(second, "654."),
              "654. A kifizető által levont és a megállapított adó különbözete -1500");
}

} // namespace
} // namespace dax::certificates
