// What the leaver's papers state, read back from the PDF files: the contribution certificate's
// name of the health contribution base, and the employment certificate of a leaver beside that
// of an employee in service.
#include <gtest/gtest.h>

#include "certificates/certificates_fixture.h"
#include "certificates/earnings_statement_form.h"
#include "certificates/leaver_certificates_form.h"
#include "support/ui/pdf_text_host.h"

namespace dax::certificates {
namespace {

using Strings = std::vector<std::string>;

class LeaverStatementsPrint : public testing::CertificateData {
protected:
    template <class Form> dax::testing::PdfTextHost* wire(Form& f) {
        auto host = std::make_unique<dax::testing::PdfTextHost>(work_.path());
        dax::testing::PdfTextHost* out = host.get();
        f.set_report_host(std::move(host));
        f.set_reports_dir(std::filesystem::path(DAX_SOURCE_DIR) / "reports");
        return out;
    }
    // The pages of a printed document.
    static Strings pages(const std::string& text) {
        Strings out;
        std::size_t at = 0;
        for (std::size_t e; (e = text.find('\f', at)) != std::string::npos; at = e + 1)
            out.push_back(text.substr(at, e - at));
        if (at < text.size() && !text::is_blank(text.substr(at))) out.push_back(text.substr(at));
        return out;
    }
};

TEST_F(LeaverStatementsPrint, TheContributionCertificateNamesTheHealthContributionBase) {
    const std::string leaver = employee(
        "Kovács", "Anna", {{"kilepdat", Date(2017, 4, 30)}, {"kilepmod", std::string("1")}});
    pay(leaver, 4, {{"tbalap", Decimal(300000)}, {"eg11alap", Decimal(50000)}});
    LeaverCertificatesForm f(app_);
    dax::testing::PdfTextHost* host = wire(f);
    ASSERT_TRUE(f.open(ui_));
    ASSERT_EQ(f.grid_rows("dolgozok"), 1);
    f.grid_select("dolgozok", 0, ui_);
    ASSERT_TRUE(f.edit("c_mu3ig", true, ui_));
    f.press("c_previ", ui_);
    ASSERT_EQ(host->texts.size(), 1u);
    EXPECT_EQ(dax::testing::lines_with(host->texts[0], "22 %"),
              Strings{"A 22 %-os egészségügyi hozzájárulás alapja 50 000 Ft"})
        << host->texts[0];
}

// A leaver's certificate states when the employment ended, not that the employee is under no
// notice and working the week's hours; an employee in service keeps those statements.
TEST_F(LeaverStatementsPrint, TheEmploymentCertificateOfALeaverStatesTheEnd) {
    const std::string staff = employee("Antal", "Béla");
    const std::string leaver = employee("Kovács", "Anna", {{"kilepdat", Date(2017, 4, 30)}});
    for (const std::string& azon : {staff, leaver}) {
        add("tstb", {{"azon", azon}});
        add("tkieg", {{"azon", month(azon, 5)}, {"hetiido", Decimal(40)}});
    }
    EarningsStatementForm f(app_);
    dax::testing::PdfTextHost* host = wire(f);
    ASSERT_TRUE(f.open(ui_));
    ASSERT_TRUE(f.edit("tipus", std::string("2"), ui_));
    f.grid_select("dolgozok", 0, ui_);
    f.grid_select("dolgozok", f.grid_rows("dolgozok") - 1, ui_);
    f.press("c_info", ui_);
    ASSERT_EQ(host->texts.size(), 1u);
    const Strings p = pages(host->texts[0]);
    ASSERT_EQ(p.size(), 2u) << host->texts[0];
    const auto statements = [](const std::string& page) {
        Strings out;
        for (const char* part : {"Igazoljuk", "Munkaszerződése", "Munkatársunkat"})
            for (const std::string& l : dax::testing::lines_with(page, part))
                out.push_back(l);
        return out;
    };
    EXPECT_EQ(statements(p[0]),
              (Strings{"Igazoljuk,hogy a nevezett munkavállaló nincs felmondás alatt.",
                       "Munkaszerződése határozatlan időre szól.",
                       "Munkatársunkat heti 40 órában foglalkoztatjuk."}));
    EXPECT_EQ(statements(p[1]),
              (Strings{"Igazoljuk,hogy a munkavállaló munkaviszonya 2017.04.30. napján megszűnt.",
                       "Munkaszerződése határozatlan időre szól."}));
}

} // namespace
} // namespace dax::certificates
