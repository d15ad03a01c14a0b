// The yearly tax data form and the settlement declarations form in the generic view: every page
// is built and shown, the leaver's name drawn dark cyan; with DAX_GRAB_DIR set each page is
// grabbed to a PNG file there, for looking at the layout.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <cstdlib>
#include <filesystem>

#include "certificates/certificates_fixture.h"
#include "certificates/settlement_declarations_form.h"
#include "certificates/yearly_tax_form.h"
#include "forms/ui/form_view.h"

namespace dax::certificates {
namespace {

using testing::Fields;

// The constructor stores a leaver with two children, eleven months of tax items and a saved yearly
// record, so the pages of both forms have something to show.
class YearlyFormsView : public testing::CertificateData {
public:
    YearlyFormsView() {
        azon_ = employee("Kovács", "Anna",
                         {{"kilepdat", Date(2017, 11, 30)},
                          {"kilepmod", std::string("1")},
                          {"adosz", std::string("8123456786")}});
        add("tstb", {{"azon", azon_}, {"forras", Decimal(1)}});
        for (const char* name : {"Kovács", "Szabó"}) {
            // The two children share every field but the family name; the loop below sets ho01 to
            // ho12 to 1, so both count in every month.
            Fields d = {{"azon", azon_},
                        {"dadosz", std::string("8123456786")},
                        {"csnev", std::string(name)},
                        {"utnev1", std::string("Péter")}};
            for (int m = 1; m <= 12; ++m)
                d["ho" + text::two_digits(m)] = Decimal(1);
            add("eltart", d);
        }
        // Tax items stop at November, the month of leaving.
        for (int m = 1; m <= 11; ++m)
            tax(azon_, m, {{"ber", Decimal(250000)}, {"h_ado", Decimal(37500)}});
        // The correction record and the yearly record, as the clerk stores them.
        YearlyTaxForm jae(app_);
        // A constructor cannot hold a fatal assertion, so a failed opening is reported here and
        // the steps below still run.
        EXPECT_TRUE(jae.open(ui_));
        // The fields are read-only until this button starts the change, so it must precede the
        // edits; the last button stores both records at once.
        jae.press("c_modos", ui_);
        jae.edit("havi.ber", Decimal(-10000), ui_);
        jae.edit("eves.arfbrjd", Decimal(1200), ui_);
        jae.edit("eves.mgj", std::string("Év végi javítás"), ui_);
        jae.press("c_ok", ui_);
    }

    // Shows every page; returns their captions.
    std::vector<std::string> show_pages(forms::ui::FormView& view, const std::string& name) {
        std::vector<std::string> out;
        view.show();
        // Pending events are handled so that the window is laid out and painted before the pages
        // are turned.
        QApplication::processEvents();
        auto* pages = view.findChild<QTabWidget*>("pages");
        // Without the tab widget the list stays empty, and the caller's comparison of captions
        // fails instead of a null pointer being used.
        if (!pages) return out;
        const char* dir = std::getenv("DAX_GRAB_DIR");
        for (int p = 0; p < pages->count(); ++p) {
            pages->setCurrentIndex(p);
            QApplication::processEvents();
            out.push_back(pages->tabText(p).toStdString());
            // Read after the events have run, so a page change that the form turned back would be
            // noticed.
            EXPECT_EQ(pages->currentIndex(), p) << out.back();
            // File names count from 1, so page 0 of "jae" becomes jae_1.png.
            if (dir)
                forms::ui::grab_to_png(view, (std::filesystem::path(dir) /
                                              (name + "_" + std::to_string(p + 1) + ".png"))
                                                 .string());
        }
        return out;
    }

    std::string azon_;
};

TEST_F(YearlyFormsView, TheYearlyTaxDataFormShowsItsFivePages) {
    YearlyTaxForm model(app_);
    ASSERT_TRUE(model.open(ui_));
    forms::ui::FormView view(model, ui_);
    // This call also shows the window and visits each page, so the checks below see the view after
    // every page has been built.
    EXPECT_EQ(show_pages(view, "jae"),
              (std::vector<std::string>{"1-4.sorok", "5-8. sorok", "14-65.sorok+levont adóelőleg",
                                        "Elkülönülten adózó jöv.", "IV. Tájékoztató adatok"}));
    // The cast does not check the type: the widget of this name has to be a line edit, and the
    // assertion covers only a missing one.
    auto* dnev = static_cast<QLineEdit*>(view.widget("fotorzs.dnev"));
    ASSERT_TRUE(dnev);
    EXPECT_EQ(dnev->text().toStdString(), "Kovács");
    // The colour follows from the leaving date the constructor stored.
    EXPECT_EQ(dnev->palette().color(QPalette::Text), QColor(64, 128, 128));
    EXPECT_TRUE(ui_.messages().empty()) << ui_.last_text();
}

TEST_F(YearlyFormsView, TheDeclarationsFormShowsItsSevenPages) {
    SettlementDeclarationsForm model(app_);
    ASSERT_TRUE(model.open(ui_));
    forms::ui::FormView view(model, ui_);
    // Captions are compared exactly, including the blank at the end of the first one.
    EXPECT_EQ(show_pages(view, "jaf"),
              (std::vector<std::string>{"Kedvezmények ", "Eltartott kód", "Önkéntes pénztár",
                                        "Várandóság", "Családi kedv.megoszt.", "Lakásk",
                                        "Cs.kedv. összege"}));
    // The last page computed the year: two children every month.
    EXPECT_TRUE(model.amounts_shown());
    // Both parts of the name have to carry the leaver's colour, not just the first.
    for (const char* name : {"fotorzs.dnev", "fotorzs.dnev1"}) {
        auto* box = static_cast<QLineEdit*>(view.widget(name));
        ASSERT_TRUE(box) << name;
        EXPECT_EQ(box->palette().color(QPalette::Text), QColor(64, 128, 128)) << name;
    }
    // Turning to a page may run form code, so an empty message list shows that no page complained.
    EXPECT_TRUE(ui_.messages().empty()) << ui_.last_text();
}

} // namespace
} // namespace dax::certificates
