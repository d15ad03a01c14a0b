// The leaver's certificates form in the generic view: a leaver is chosen in the list, the three
// certificates of a leaving are ticked and previewed, and each printed report's text is compared
// whole with its expected file (DAX_WRITE_GOLDEN writes them anew; DAX_GRAB_DIR also keeps each
// report as a PDF file there, for looking at the pages).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "certificates/certificates_fixture.h"
#include "certificates/leaver_certificates_form.h"
#include "certificates/text_host.h"
#include "forms/ui/form_view.h"
#include "platform/report/ui/painter.h"

namespace dax::certificates {
namespace {

namespace store = platform::store;

// Keeps each document's text, and a PDF of it when asked for.
class PdfTextHost : public testing::TextHost {
public:
    // The base class records the document first, because the file name below is read from
    // outs.back(), which must already be this document.
    void preview(const platform::report::Document& doc) override {
        TextHost::preview(doc);
        // Without DAX_GRAB_DIR no PDF is written and the text alone is kept, so an ordinary run
        // leaves no files behind.
        if (const char* dir = std::getenv("DAX_GRAB_DIR"))
            platform::report::ui::write_pdf(doc, std::filesystem::path(dir) /
                                                     (name_of(outs.back().text) + ".pdf"));
    }
};

// Binary mode keeps the bytes as stored, so line ends are compared too. A file that cannot be
// opened gives an empty string, and a missing expected file therefore shows up as a text mismatch.
std::string read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The constructor stores one leaver with data for every certificate and one employee in service;
// the test then only chooses, ticks and prints.
class LeaverPapersView : public testing::CertificateData {
public:
    LeaverPapersView() {
        azon_ = employee("Kovács", "Anna",
                         {{"dnev2", std::string("Mária")},
                          {"anev", std::string("Szabó")},
                          {"anev1", std::string("Erzsébet")},
                          {"airsz", std::string("1137")},
                          {"avaros", std::string("Budapest")},
                          {"autca", std::string("Pozsonyi")},
                          {"kozter", std::string("út")},
                          {"hazszam", std::string("12.")},
                          {"kilepdat", Date(2017, 4, 30)},
                          {"kilepmod", std::string("1")},
                          {"besber1", Decimal(300000)}});
        // This employee has no leaving date and sorts before Kovács, which makes the leaver row 1
        // and proves that the selection matters.
        employee("Antal", "Béla");
        add("tstb",
            {{"azon", azon_}, {"lnev", std::string("Kovács")}, {"lnev1", std::string("Anna")}});
        add("tfeor", {{"azon", azon_},
                      {"datum", Date(2015, 2, 1)},
                      {"beoszt", std::string("bérszámfejtő")}});
        add("mp",
            {{"mpaz", std::string("0011")}, {"nev", std::string("Első Magánnyugdíjpénztár")}});
        add("mpd", {{"azon", azon_}, {"mpaz", std::string("0011")}, {"tol", Date(2012, 1, 1)}});
        // Four months run from January to the leaving date of 30 April. February alone has 3 in
        // betszab, and April alone has 5000 in nember, so a value printed from the wrong month
        // changes the text.
        for (int m = 1; m <= 4; ++m) {
            pay(azon_, m,
                {{"tbalap", Decimal(300000)},
                 {"ny8ft", Decimal(30000)},
                 {"tb3ft", Decimal(12000)},
                 {"betszab", Decimal(m == 2 ? 3 : 0)}});
            tax(azon_, m,
                {{"ber", Decimal(300000)},
                 {"h_ado", Decimal(45000)},
                 {"nember", Decimal(m == 4 ? 5000 : 0)}});
        }
        // The three days from 6 to 8 February agree with the 3 in betszab of that month's pay. The
        // row hangs on the month's key, not on the employee's.
        add("tavol", {{"azon", month(azon_, 2)},
                      {"kod", std::string("01")},
                      {"tol", Date(2017, 2, 6)},
                      {"ig", Date(2017, 2, 8)},
                      {"nap", Decimal(3)}});
        // Two deductions of different kinds: this one is a rate of 33.5 with a zero levosz.
        deduction(azon_, 4, 15,
                  {{"levkiad", std::string("Budai Központi Kerületi Bíróság")},
                   {"levhiv", std::string("5.P.20.123/2016/4")},
                   {"levsz", Decimal::parse("33.5")},
                   {"levosz", Decimal(0)},
                   {"levked", std::string("Kovács Béla")},
                   {"levcim", std::string("1027 Budapest, Fő utca 5.")},
                   {"levbank", std::string("11700000-12345678")}});
        // The second is a fixed sum without a rate: levhatr 50000 and leverv 50000 add up to
        // levosz 100000.
        deduction(azon_, 4, 35,
                  {{"levkiad", std::string("Dr. Végrehajtó Péter önálló bír. végr.")},
                   {"levhiv", std::string("V.1234/2016")},
                   {"levosz", Decimal(100000)},
                   {"levmer", Decimal(25000)},
                   {"levhatr", Decimal(50000)},
                   {"leverv", Decimal(50000)},
                   {"levked", std::string("OTP Bank Nyrt.")},
                   {"levcim", std::string("1051 Budapest, Nádor u. 16.")},
                   {"levbank", std::string("11794008-20000000")}});
    }
    // Key of the leaver, set by the constructor and compared with the form's choice in the test.
    std::string azon_;
};

TEST_F(LeaverPapersView, TheThreeCertificatesOfALeaverPrintAsExpected) {
    LeaverCertificatesForm model(app_);
    auto host = std::make_unique<PdfTextHost>();
    // The plain pointer is taken before the move, since the form owns the host afterwards. It may
    // be used only while the form lives.
    PdfTextHost* out = host.get();
    model.set_report_host(std::move(host));
    model.set_reports_dir(std::filesystem::path(DAX_SOURCE_DIR) / "reports");
    ASSERT_TRUE(model.open(ui_));
    forms::ui::FormView view(model, ui_);
    view.refresh();

    auto* list = view.findChild<QTableView*>("dolgozok");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->model()->rowCount(), 2);
    // Kovács after Antal: the second row.
    list->setCurrentIndex(list->model()->index(1, 0));
    // The row was set on the table widget, so this shows that the selection travelled from the
    // view to the form.
    ASSERT_EQ(model.chosen(), azon_);
    // These three values go straight to the form, past the widgets, which is why the view is
    // refreshed before its boxes are clicked.
    ASSERT_TRUE(model.edit("utber", Decimal(300000), ui_));
    ASSERT_TRUE(model.edit("csebho", Decimal(3), ui_));
    ASSERT_TRUE(model.edit("csebft", Decimal(12000), ui_));
    view.refresh();
    for (const char* box : {"c_adoig", "c_muig", "c_tkot"}) {
        // The cast gives null both for an unknown name and for a widget that is not a check box,
        // and the assertion then names the box.
        auto* c = qobject_cast<QCheckBox*>(view.widget(box));
        ASSERT_TRUE(c) << box;
        c->click();
    }
    auto* preview = qobject_cast<QPushButton*>(view.widget("c_previ"));
    ASSERT_TRUE(preview);
    preview->click();
    EXPECT_TRUE(ui_.messages().empty());

    // Three ticked boxes give five reports. The order is checked as well, and a wrong list stops
    // the test before any text is compared.
    ASSERT_EQ(out->reports(),
              (std::vector<std::string>{"adoig1", "adoig2", "adoig3", "muig", "tkot1"}));
    // Replacing today's date by a fixed mark lets the expected files stay the same from day to
    // day.
    const std::string printed_on = Date::today().str();
    for (const testing::TextHost::Out& o : out->outs) {
        const std::string name = testing::TextHost::name_of(o.text);
        SCOPED_TRACE(name);
        // The lists' footers carry the date of printing.
        const std::string text = text::replace_all(o.text, printed_on, "<nyomtatás napja>");
        const auto expected = std::filesystem::path(DAX_SOURCE_DIR) /
                              "tests/certificates/ui/expected" / (name + ".txt");
        // The temporary stream is closed at the end of this statement, so the comparison below
        // reads the complete new file. A run that writes the files therefore compares each text
        // with itself.
        if (std::getenv("DAX_WRITE_GOLDEN")) std::ofstream(expected, std::ios::binary) << text;
        EXPECT_EQ(text, read_file(expected));
    }
}

} // namespace
} // namespace dax::certificates
