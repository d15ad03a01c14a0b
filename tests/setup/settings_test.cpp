// The settings form, the firm finder and the cost-place list.
#include <gtest/gtest.h>

#include "core/text.h"
#include "schema/delivered.h"
#include "setup/cost_place_picker.h"
#include "setup/firm_finder.h"
#include "setup/tax_settings_form.h"
#include "setup_fixture.h"

namespace {

using namespace dax;
using namespace dax::setup;
namespace store = dax::platform::store;

// Loads the delivered "kkonst" record, which is where the starting values expected below come
// from, such as 127500 in k22.
class Settings : public dax::setup::testing::DataDir {
protected:
    Settings() {
        add_hvez("AAA");
        dax::schema::load_delivered(*db_, {"kkonst"}, dax::schema::delivered_dir());
    }
};

TEST_F(Settings, EveryEditIsInTheRecordAtOnce) {
    TaxSettingsForm f(app_);
    ASSERT_TRUE(f.open(ui_));
    EXPECT_EQ(f.value("k22"), store::Value(Decimal(127500)));
    // There is no Ok in this form: the separate cursor opened below must already find both edits.
    ASSERT_TRUE(f.edit("k22", Decimal(130000), ui_));
    ASSERT_TRUE(f.edit("rehab", false, ui_));
    store::Cursor k = db_->cursor("kkonst");
    k.go_top();
    EXPECT_EQ(k.num("k22"), Decimal(130000));
    EXPECT_FALSE(k.logical("rehab"));
    // A value that does not fit its field is refused and the record keeps the old one.
    EXPECT_FALSE(f.edit("k16", Decimal(123456), ui_));
    EXPECT_EQ(ui_.last_title(), "HIBA");
    EXPECT_EQ(f.value("k16"), store::Value(Decimal(1)));
}

TEST_F(Settings, HiddenBoxesAreCarriedInvisibly) {
    TaxSettingsForm f(app_);
    ASSERT_TRUE(f.open(ui_));
    // These boxes exist in the form, since their state can be asked for, but are not shown.
    for (const char* b : {"k12", "k20", "k29", "k30", "k48"})
        EXPECT_FALSE(f.state(b).visible) << b;
    for (const char* b : {"k11", "k19", "k45", "hokozi"})
        EXPECT_TRUE(f.state(b).visible) << b;
    EXPECT_TRUE(f.state("evho").read_only);
}

// Names run in the opposite order to the numbers: Alfa, Mérleg, Zeta is ZZZ, MMM, AAA, while 1, 2,
// 3 is AAA, MMM, ZZZ. The string joined by the codes helper thus shows which order the grid is in.
class Finder : public dax::setup::testing::DataDir {
protected:
    Finder() {
        add_firm("ZZZ", "Alfa Kft.", "30000000000");
        add_firm("AAA", "Zeta Bt.", "10000000000");
        add_firm("MMM", "Mérleg Zrt.", "20000000000");
    }
};

TEST_F(Finder, SearchesInTheChosenOrderAndReturnsTheClickedFirm) {
    store::Cursor ceg = db_->cursor("ceg");
    FirmFinder k(ceg);
    auto codes = [&] {
        std::string s;
        for (int r = 0; r < k.grid_rows("cegek"); ++r)
            s += std::get<std::string>(k.grid_value("cegek", r, "cazon"));
        return s;
    };
    EXPECT_EQ(codes(), "ZZZMMMAAA");
    // The beginning of a name in small letters is enough to find "Zeta Bt.", the third row by
    // name.
    ASSERT_TRUE(k.edit("keres", std::string("zet"), ui_));
    EXPECT_EQ(k.grid_current("cegek"), 2);
    ASSERT_TRUE(k.edit("rend", std::string("adoig"), ui_));
    EXPECT_EQ(codes(), "AAAMMMZZZ");
    // After the change of order the same box searches the numbers, so "2" finds the firm whose
    // number starts with 2, in the middle row.
    ASSERT_TRUE(k.edit("keres", std::string("2"), ui_));
    EXPECT_EQ(k.grid_current("cegek"), 1);
    // Searching only moves the current row; a result exists once a row has been selected.
    EXPECT_EQ(k.result(), "");
    k.grid_select("cegek", 1, ui_);
    EXPECT_EQ(k.result(), "MMM");
    EXPECT_TRUE(k.close_requested());
    EXPECT_EQ(ceg.str("cazon"), "MMM"); // the caller's table is on the firm
}

TEST_F(Finder, CostPlaceListWritesTheChosenCodeIntoTheOccupationRow) {
    // The first element names std::pair so that the bare braces after it take the same type. The
    // codes are added out of order and one belongs to another firm, to test both sorting and
    // filtering.
    for (auto [cazon, kod] : {std::pair{"AAA", "5411"}, {"AAA", "5200"}, {"BBB", "9999"}}) {
        store::Cursor k = db_->cursor("khelykod");
        k.append_blank();
        k.replace("cazon", cazon);
        k.replace("kod", kod);
    }
    add_row("tfeor", "azon", "AAA000001      ");
    store::Cursor tfeor = db_->cursor("tfeor");
    // The picker writes into the record this cursor stands on, so it has to be placed before the
    // list is made.
    tfeor.go_top();
    CostPlacePicker list(tfeor, "AAA");
    ASSERT_EQ(list.grid_rows("khely"), 2);
    EXPECT_EQ(list.grid_value("khely", 0, "kod"), store::Value(std::string("5200")));
    // Sorted by code, row 0 is 5200 and row 1 is 5411, though 5411 was added first.
    list.grid_select("khely", 1, ui_);
    EXPECT_TRUE(list.close_requested());
    // A second cursor shows that the choice reached the table, not just the cursor passed in.
    store::Cursor again = db_->cursor("tfeor");
    again.go_top();
    EXPECT_EQ(text::trim_right(again.str("khely")), "5411");
}

} // namespace
