// What the casual worker's papers print of a period's gross, read back from the PDF files: the
// payslips of a flat-rate period, and the income certificate of a garnished period and of a
// taxed one. The periods are calculated as the register calculates them.
#include <gtest/gtest.h>

#include "casual/casual_fixture.h"
#include "casual/income_certificate_form.h"
#include "casual/period_calculation.h"
#include "casual/register_payslips.h"
#include "support/ui/pdf_text_host.h"

namespace dax::casual {
namespace {

using Strings = std::vector<std::string>;

class CasualGrossPrint : public testing::CasualData {
protected:
    // A period of March entered and calculated.
    std::int64_t calculated(const std::string& azon, int from, int to, Fields more) {
        const std::int64_t recno =
            add_period(azon, Date(2017, 3, from), Date(2017, 3, to), "06", more);
        EXPECT_FALSE(ebersz(*db_, recno));
        return recno;
    }
};

// A flat-rate period has no gross of its own (`bber` 0): the slip prints the period's income.
TEST_F(CasualGrossPrint, PayslipsOfAFlatRatePeriodPrintItsGross) {
    const std::string kiss = add_worker("Kiss", "Anna", {{"adosz", std::string("8000012340")}});
    const std::int64_t recno = calculated(
        kiss, 6, 6, {{"lednap", Decimal(1)}, {"ledora", Decimal(8)}, {"oraber", Decimal(3000)}});
    ASSERT_EQ(period(recno, "bber"), Decimal(0));
    ASSERT_EQ(period(recno, "oszjar"), Decimal(24000));
    dax::testing::PdfTextHost host(work_.path());
    forms::ReportContext ctx;
    ctx.host = &host;
    ctx.reports_dir = std::filesystem::path(DAX_SOURCE_DIR) / "reports";
    ctx.cazon = "ABC";
    for (bool detailed : {false, true})
        print_payslips(*db_, ui_, "GEP1", app_.workdir, recno, PayslipScope::Current, detailed,
                       Date(2017, 3, 31), ctx);
    ASSERT_EQ(host.texts.size(), 2u);
    for (const std::string& text : host.texts) {
        // The detailed slip prints another column on the same line.
        const Strings lines = dax::testing::lines_with(text, "Bruttó bér:");
        ASSERT_EQ(lines.size(), 1u) << text;
        EXPECT_EQ(lines[0].substr(0, lines[0].find(" Magánnyugdíjpénztári")), "Bruttó bér: 24 000");
    }
}

// The income received is the gross, whatever was kept back of it: a garnishment and the tax
// and contributions are paid on the worker's behalf.
TEST_F(CasualGrossPrint, TheIncomeCertificateCertifiesTheGross) {
    const std::string kiss = add_worker("Kiss", "Anna", {{"feorsz", std::string("4111")}});
    const std::int64_t garnished = calculated(kiss, 6, 6,
                                              {{"lednap", Decimal(1)},
                                               {"ledora", Decimal(5)},
                                               {"oraber", Decimal(3000)},
                                               {"plkod1", std::string("LT")},
                                               {"plsz1", Decimal(20)}});
    ASSERT_EQ(period(garnished, "kifiz"), Decimal(12000));
    const std::string nagy = add_worker("Nagy", "Béla", {{"kell4", true}});
    const std::int64_t taxed = calculated(nagy, 8, 8,
                                          {{"mod1", Decimal(2)},
                                           {"lednap", Decimal(1)},
                                           {"ledora", Decimal(4)},
                                           {"oraber", Decimal(3000)}});
    ASSERT_EQ(period(taxed, "oszjar"), Decimal(12000));
    ASSERT_EQ(period(taxed, "kifiz"), Decimal(7980));

    IncomeCertificateForm f(app_);
    auto owned = std::make_unique<dax::testing::PdfTextHost>(work_.path());
    dax::testing::PdfTextHost* host = owned.get();
    f.set_report_host(std::move(owned));
    f.set_reports_dir(std::filesystem::path(DAX_SOURCE_DIR) / "reports");
    ASSERT_TRUE(f.open(ui_));
    f.grid_select(IncomeCertificateForm::k_workers, 0, ui_);
    f.grid_select(IncomeCertificateForm::k_workers, 1, ui_);
    f.press("c_info", ui_);
    EXPECT_TRUE(ui_.messages().empty()) << ui_.last_text();
    ASSERT_EQ(host->texts.size(), 1u);
    EXPECT_EQ(dax::testing::lines_with(host->texts[0], "bevétel összege"),
              (Strings{"A kifizetett (megszerzett) bevétel összege: 15 000",
                       "A kifizetett (megszerzett) bevétel összege: 12 000"}))
        << host->texts[0];
}

} // namespace
} // namespace dax::casual
