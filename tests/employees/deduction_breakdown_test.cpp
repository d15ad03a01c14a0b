/*
 * Follows a deduction's breakdown into components through three layers. spread() does the
 * arithmetic, levbontw() applies it to the stored levbont rows and keeps a remainder row for what
 * is left, and DeductionBreakdownForm lets the user add, change and delete components. The fixture
 * keeps one deduction, number 51 of a single employee and month, and parts() reads its rows back
 * after a step. A component has either a planned amount or a percentage.
 */
#include <gtest/gtest.h>

#include "deductions_fixture.h"
#include "employees/deduction_breakdown_form.h"
#include "employees/deduction_spreading.h"

namespace {

using namespace dax;
using employees::Component;
namespace store = dax::platform::store;

// A component is written as {amount, percentage} and takes its share from what the ones before it
// left. In the first case 30% of 10000 is 3000, then 10% of the remaining 7000 is 700, leaving
// 6300. An amount is capped at what is left: 12000 takes 10000 and the next gets 0. 25% of 10 is
// 2.5, rounded to 3.
TEST(Spreading, ComponentsTakeTheirSharesInOrderAndTheRestIsLeft) {
    struct Case {
        const char* what;
        Decimal amount;
        std::vector<Component> comps;
        std::vector<Decimal> teny;
        Decimal left;
    };
    const Case cases[] = {
        {"percentages of what is left", 10000, {{0, 30}, {0, 10}}, {3000, 700}, 6300},
        {"a planned amount above the deduction", 10000, {{12000, 0}, {500, 0}}, {10000, 0}, 0},
        {"a planned amount equal to what is left", 1000, {{400, 0}, {600, 0}}, {400, 600}, 0},
        {"halves away from zero", 10, {{0, 25}}, {3}, 7},
        {"a percentage takes the place of the amount", 1000, {{900, 10}}, {100}, 900},
        {"nothing deducted", 0, {{0, 50}}, {0}, 0},
    };
    for (const Case& c : cases) {
        const auto s = employees::spread(c.amount, c.comps);
        EXPECT_EQ(s.teny, c.teny) << c.what;
        EXPECT_EQ(s.left, c.left) << c.what;
    }
}

// The field is 30 characters wide and the mark with its blank takes 8, so the code's name is cut
// to 22. Cutting the finished text instead would lose the mark by which is_remainder finds the
// row.
TEST(Spreading, RemainderNameKeepsItsMarkWhateverTheCodeName) {
    EXPECT_EQ(employees::remainder_name("Letiltás"), "Letiltás *FŐKÖV*");
    const std::string longest = employees::remainder_name("Végrehajtói letiltás bírósági ügyben");
    EXPECT_EQ(text::width(longest), 30u);
    EXPECT_TRUE(employees::is_remainder(longest));
    EXPECT_EQ(longest, "Végrehajtói letiltás b *FŐKÖV*");
    EXPECT_FALSE(employees::is_remainder("Fő követelés"));
}

// deduction_ lives in memory only. The payee fields are filled in because new components and the
// remainder row copy from them.
class DeductionBreakdown : public employees::testing::DeductionData {
protected:
    DeductionBreakdown() {
        add_code(5, "Letiltás");
        azon_ = month(add_employee("000001", "Kiss", "Anna"), "201703");
        deduction_.azon = azon_;
        deduction_.levkod = 51;
        deduction_.code_name = "Letiltás";
        deduction_.levked = "Végrehajtó Iroda";
        deduction_.levcim = "Szeged";
        deduction_.levhiv = "12/2017";
        deduction_.levbank = "11773016-00000000";
    }
    // One levbont row in comparable form. PrintTo makes a failed vector comparison show the
    // fields.
    struct Part {
        int sor;
        std::string megn;
        Decimal terv, teny;
        std::string knev;
        bool operator==(const Part&) const = default;
        friend void PrintTo(const Part& p, std::ostream* os) {
            *os << p.sor << "/" << p.megn << "/" << p.terv.str() << "/" << p.teny.str() << "/"
                << p.knev;
        }
    };
    // The stored components of deduction 51.
    std::vector<Part> parts() {
        std::vector<Part> out;
        const std::string key = azon_ + " 51";
        // Seeks the first row of the deduction and walks on while the index key still begins with
        // it. The blank before 51 is part of the key, and rows of another deduction, such as 52,
        // end the walk.
        store::Cursor c = db_->cursor("levbont");
        c.set_order("azon");
        for (c.seek(key); !c.eof() && text::starts_with(c.key(), key); c.skip())
            out.push_back({static_cast<int>(c.num("sor").int_part()),
                           text::trim_right(c.str("megn")), c.num("terv"), c.num("teny"),
                           text::trim_right(c.str("knev"))});
        return out;
    }
    // Tests add their components before calling this, so that the form opens on them.
    employees::DeductionBreakdownForm dialog() {
        return employees::DeductionBreakdownForm(*db_, deduction_, "Kiss Anna", "201703");
    }

    std::string azon_;
    employees::Deduction deduction_;
};

TEST_F(DeductionBreakdown, SpreadingWritesTheSharesAndTheRemainderRow) {
    add_part(azon_, 51, 1, "Munkadij és ktg általány", 0, 30);
    add_part(azon_, 51, 2, "Fő követelés", 0, 10);
    deduction_.levhav = 10000;
    employees::levbontw(*db_, deduction_);
    // The remainder becomes row 3, after the highest number. Its plan is the whole deduction,
    // 10000, its share the 6300 left over, and its payee that of the deduction.
    EXPECT_EQ(parts(),
              (std::vector<Part>{{1, "Munkadij és ktg általány", 0, 3000, ""},
                                 {2, "Fő követelés", 0, 700, ""},
                                 {3, "Letiltás *FŐKÖV*", 10000, 6300, "Végrehajtó Iroda"}}));

    // The next calculation of the month rewrites it; when nothing is left the remainder goes.
    db_->exec("UPDATE levbont SET szl = 0, terv = 12000 WHERE sor = 1");
    deduction_.levhav = 10000;
    employees::levbontw(*db_, deduction_);
    EXPECT_EQ(parts(), (std::vector<Part>{{1, "Munkadij és ktg általány", 12000, 10000, ""},
                                          {2, "Fő követelés", 0, 0, ""}}));
}

// A remainder row is not made on its own: it needs at least one component.
TEST_F(DeductionBreakdown, DeductionWithoutComponentsIsLeftAlone) {
    deduction_.levhav = 5000;
    employees::levbontw(*db_, deduction_);
    EXPECT_EQ(count("levbont"), 0);
}

// This overload takes the levonas record the cursor stands on and looks the name up by kod. 4000
// less the planned 1000 leaves 3000 for the remainder.
TEST_F(DeductionBreakdown, SpreadingFromTheDeductionRowReadsItsCodeName) {
    add_part(azon_, 51, 1, "Egyéb", 1000);
    store::Cursor l = db_->cursor("levonas");
    l.append_blank();
    l.replace("azon", azon_);
    l.replace("kod", " 5");
    l.replace("levkod", 51);
    l.replace("levhav", 4000);
    employees::levbontw(*db_, l);
    ASSERT_EQ(parts().size(), 2u);
    EXPECT_EQ(parts()[1].megn, "Letiltás *FŐKÖV*");
    EXPECT_EQ(parts()[1].teny, Decimal(3000));
}

// The next number is 6, one above the highest of this deduction. The gap at 3 and 4 is not filled,
// and the 9 of deduction 52 does not count.
TEST_F(DeductionBreakdown, NewComponentFollowsTheHighestNumberAndCopiesThePayee) {
    add_part(azon_, 51, 1, "Egyéb", 100);
    add_part(azon_, 51, 2, "Egyéb", 100);
    add_part(azon_, 51, 5, "Egyéb", 100);
    add_part(azon_, 52, 9, "Egyéb", 100); // another deduction's
    auto d = dialog();
    EXPECT_EQ(d.layout().caption, "A dolgozó megbontandó levonása 2017.03 hónapban");
    d.press("c_belep", ui_);
    EXPECT_FALSE(d.state("c_ok").enabled); // until a name is clicked
    EXPECT_EQ(d.grid_rows("nevek"), 7);
    // Choosing a name fills in the number, the name and the payee's data. The list of names is
    // open only while a component is being added and is empty again after OK.
    d.grid_select("nevek", 5, ui_);
    EXPECT_EQ(std::get<Decimal>(d.value("sor")), Decimal(6));
    EXPECT_EQ(text::trim_right(std::get<std::string>(d.value("megn"))), "Fő követelés");
    EXPECT_EQ(text::trim_right(std::get<std::string>(d.value("knev"))), "Végrehajtó Iroda");
    EXPECT_EQ(text::trim_right(std::get<std::string>(d.value("bank"))), "11773016-00000000");
    ASSERT_TRUE(d.edit("terv", Decimal(2000), ui_));
    d.press("c_ok", ui_);
    EXPECT_TRUE(ui_.messages().empty());
    EXPECT_EQ(d.grid_rows("nevek"), 0);
    EXPECT_EQ(parts().back(), (Part{6, "Fő követelés", 2000, 0, "Végrehajtó Iroda"}));
}

// The faults are gathered into one message instead of stopping at the first. An amount and a
// percentage together are a fault, and so are texts with a blank in front.
TEST_F(DeductionBreakdown, OkListsEveryMissingFieldAndStoresNothing) {
    deduction_.levked = " Iroda"; // a text beginning with a blank counts as empty
    deduction_.levcim = "";
    auto d = dialog();
    d.press("c_belep", ui_);
    d.grid_select("nevek", 0, ui_);
    ASSERT_TRUE(d.edit("megn", std::string(" Munkadij"), ui_));
    ASSERT_TRUE(d.edit("terv", Decimal(100), ui_));
    ASSERT_TRUE(d.edit("szl", Decimal(10), ui_));
    d.press("c_ok", ui_);
    EXPECT_EQ(ui_.messages(),
              std::vector<std::string>{"KITÖLTÉSI HIBA: Megnevezés\nÖsszeg vagy % probléma\n"
                                       "Kedv.neve\nKedv.cime"});
    EXPECT_EQ(count("levbont"), 0);
    // Cancelling drops the unfinished component from the grid as well.
    d.press("c_megs", ui_);
    EXPECT_EQ(d.grid_rows("sorok"), 0);
}

// A confirmed deletion waits for OK, and until then no new component can be begun. The remaining
// one keeps its number 2, and the form moves on to it.
TEST_F(DeductionBreakdown, DeletionAsksAndIsStoredByOk) {
    add_part(azon_, 51, 1, "Fő követelés", 100);
    add_part(azon_, 51, 2, "Egyéb", 100);
    auto d = dialog();
    ui_.answer(true);
    d.press("c_torol", ui_);
    // The title of the question names the row, its number padded to three places.
    EXPECT_EQ(ui_.log().back().title, "  1/Fő követelés");
    EXPECT_FALSE(d.state("c_belep").enabled);
    EXPECT_TRUE(d.state("c_ok").enabled);
    d.press("c_ok", ui_);
    EXPECT_EQ(parts(), (std::vector<Part>{{2, "Egyéb", 100, 0, ""}}));
    EXPECT_EQ(text::trim_right(std::get<std::string>(d.value("megn"))), "Egyéb");
}

// A wrong account number leads to a question, not to a refusal: the edit succeeds and the typed
// value stays, even with the answer no.
TEST_F(DeductionBreakdown, BadAccountIsToldAndKept) {
    add_part(azon_, 51, 1, "Egyéb", 100);
    auto d = dialog();
    ui_.answer(false);
    EXPECT_TRUE(d.edit("bank", std::string("12345678-12345678"), ui_));
    EXPECT_EQ(ui_.log().back().text, "12345678-12345678\nHibás bankszámla.");
    EXPECT_EQ(text::trim_right(std::get<std::string>(d.value("bank"))), "12345678-12345678");
}

} // namespace
