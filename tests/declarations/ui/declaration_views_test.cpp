// Every declaration form in the generic view, as the registry opens it: a two-employee range
// picked on the list, "Inform." pressed, and the printed report's text compared whole with its
// expected file (DAX_WRITE_GOLDEN writes them anew).
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/form_registry.h"
#include "declarations/declarations_fixture.h"
#include "declarations/ui/register_declaration_forms.h"
#include "forms/ui/form_view.h"

namespace dax::declarations {
namespace {

using testing::Fields;

// A file that cannot be opened gives an empty string, so an expected file that does not exist
// shows up as a text mismatch in expect_text and not as an exception. Binary mode keeps the line
// ends byte for byte.
std::string read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Seeds two employees who differ just enough to tell their data apart in a report, and holds the
// helpers that drive the list and compare the text.
class DeclarationViews : public testing::DeclarationData {
public:
    DeclarationViews() {
        const Fields common = {{"anev", std::string("Szabó")},
                               {"anev1", std::string("Erzsébet")},
                               {"airsz", std::string("1137")},
                               {"avaros", std::string("Budapest")},
                               {"autca", std::string("Pozsonyi")},
                               {"kozter", std::string("út")},
                               {"hazszam", std::string("12.")},
                               {"taj", std::string("123456788")},
                               {"neme", Decimal(2)}};
        // Both maps start as copies of common and then override or add fields: Anna keeps neme 2,
        // Béla's becomes 1. Antal is created after Kovács, so creation order and name order
        // differ.
        Fields anna = common;
        anna["titul"] = std::string("dr.");
        anna["dnev2"] = std::string("Mária");
        a_ = employee("Kovács", "Anna", anna);
        Fields bela = common;
        bela["neme"] = Decimal(1);
        bela["szido"] = Date(1975, 11, 2);
        b_ = employee("Antal", "Béla", bela);
        for (const std::string& azon : {a_, b_}) {
            add("tstb", {{"azon", azon}, {"forras", Decimal(1)}});
            add("mpd", {{"azon", azon}, {"mpaz", std::string("0011")}});
        }
        // Only Anna has dependants: Gyermek1 born 2006.03.01 up to Gyermek4 born 2009.03.01.
        for (int i = 1; i <= 4; ++i)
            add("eltart", {{"azon", a_},
                           {"csnev", std::string("Kovács")},
                           {"utnev1", "Gyermek" + std::to_string(i)},
                           {"szh", std::string("Budapest")},
                           {"szido", Date(2005 + i, 3, 1)},
                           {"acsnev", std::string("Kovács")},
                           {"aunev1", std::string("Anna")},
                           {"irsz", std::string("1137")},
                           {"varos", std::string("Budapest")},
                           {"utca", std::string("Pozsonyi")},
                           {"kozter", std::string("út")},
                           {"hazszam", std::string("12.")}});
    }
    // A pick of the list's row `row` as a click gives it, current or not.
    static void pick(QTableView* list, int row) {
        // Setting the current index to the row that is current already changes nothing in Qt and
        // sends no signal, so that case goes through a Space key press instead.
        if (list->currentIndex().isValid() && list->currentIndex().row() == row) {
            QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
            QApplication::sendEvent(list, &space);
        } else {
            list->setCurrentIndex(list->model()->index(row, 0));
        }
    }
    void expect_text(const std::string& name, std::string text) {
        SCOPED_TRACE(name);
        // The print date changes daily. It is swapped for a fixed marker before the text is either
        // written or compared, so the expected files hold the marker and stay valid on other days.
        text = text::replace_all(text, Date::today().str(), "<nyomtatás napja>");
        const auto expected = std::filesystem::path(DAX_SOURCE_DIR) /
                              "tests/declarations/ui/expected" / (name + ".txt");
        // The temporary stream closes at the end of this statement, so the read below sees the
        // finished file. With the variable set, the comparison is therefore against the text just
        // written.
        if (std::getenv("DAX_WRITE_GOLDEN")) std::ofstream(expected, std::ios::binary) << text;
        EXPECT_EQ(text, read_file(expected));
    }
    std::string a_, b_;
};

TEST_F(DeclarationViews, EachFormPrintsATwoEmployeeRangeAsExpected) {
    app::FormRegistry registry;
    ui::register_declaration_forms(registry);
    for (const DeclarationKind& k : declaration_kinds()) {
        const std::string name = k.form;
        SCOPED_TRACE(name);
        EXPECT_TRUE(registry.is_available(name));
        employees::RangeForm& model = open(make_declaration_form(app_, name));
        // The view is made anew for each kind and works on the model that open() returned. The
        // refresh fills the list before it is looked up.
        forms::ui::FormView view(model, ui_);
        view.refresh();
        auto* list = view.findChild<QTableView*>("dolgozok");
        // A failed ASSERT returns from the whole test, so the kinds after the failing one are not
        // run.
        ASSERT_TRUE(list);
        ASSERT_EQ(list->model()->rowCount(), 2);
        // The two picks give the two ends of the range. Row 0 may be current already after the
        // refresh, which is why pick() handles that case.
        pick(list, 0);
        pick(list, 1);
        auto* inform = qobject_cast<QPushButton*>(view.widget("c_info"));
        ASSERT_TRUE(inform);
        inform->click();
        EXPECT_TRUE(ui_.messages().empty()) << ui_.messages().front();
        // The same count holds for every kind, so the host's outputs have to start empty at each
        // open().
        ASSERT_EQ(host_->outs.size(), 1u);
        expect_text(k.report, host_->outs[0].text);
        // This form has a second button with a report of its own. Its output is appended behind
        // the first, hence index 1 and the count of two.
        if (name == "cskny") {
            view.refresh();
            auto* overflow = qobject_cast<QPushButton*>(view.widget("c_info2"));
            ASSERT_TRUE(overflow);
            overflow->click();
            ASSERT_EQ(host_->outs.size(), 2u);
            expect_text("csknyp", host_->outs[1].text);
        }
    }
}

} // namespace
} // namespace dax::declarations
