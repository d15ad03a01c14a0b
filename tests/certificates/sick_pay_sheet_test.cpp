// The sick-pay data sheet made from a card, by kind, with its memo lines; and the two tools of the
// certificates.
#include <gtest/gtest.h>

#include "certificates/certificate_tools.h"
#include "certificates/sick_pay_sheet.h"
#include "certificates_fixture.h"
#include "platform/store/earlier_year.h"

namespace dax::certificates {
namespace {

namespace store = platform::store;
using testing::Fields;

// Ends every line of the sheet's memo fields, the last one included.
constexpr const char* k_crlf = "\r\n";

// Most tests call `taprl1` directly on a card and inspect the row it returns; the last two go
// through the forms. The cards are tied to the employee by `taj`, so the number set in the
// constructor and the one in `card` must stay the same.
class SickPaySheetTest : public testing::CertificateData {
public:
    SickPaySheetTest() {
        azon_ = employee("Kovács", "Anna", {{"taj", std::string("123456788")}});
        // The code is three wide with a leading blank, just as it stands at the start of an item
        // line. The long name is there to be cut.
        add("berkod",
            {{"kod", std::string(" 30")}, {"megn", std::string("Jutalom a negyedév munkájáért")}});
    }
    // Fills in a usual card around the fields a test gives. `emplace` leaves an existing key
    // alone, so the caller's values win over these defaults, but `taj` and `betkod` are assigned
    // and cannot be overridden through `more`.
    std::int64_t card(const std::string& kind, Fields more = {}) {
        more["taj"] = std::string("123456788");
        more["betkod"] = kind;
        for (const auto& [f, v] : Fields{{"alap", Decimal::parse("250000.50")},
                                         {"nap", Decimal(30)},
                                         {"munap", Decimal(22)},
                                         {"napift", Decimal::parse("5833.35")},
                                         {"egynapi", Decimal::parse("8333.35")},
                                         {"tol", Date(2017, 3, 6)}})
            more.emplace(f, v);
        return add("tapkar", more);
    }
    AmlRow sheet(std::int64_t recno) {
        store::Cursor c = db_->cursor("tapkar");
        c.go(recno);
        return taprl1(*db_, c,
                      {azon_, "Kovács Anna", Date(), "Budapest", Date(2017, 5, 10), "201705"});
    }
    // Both readers throw if the field is missing or of another type, so a misspelt name fails the
    // test.
    static Decimal num(const AmlRow& r, const char* f) { return std::get<Decimal>(r.at(f)); }
    static std::string str(const AmlRow& r, const char* f) {
        return std::get<std::string>(r.at(f));
    }

    std::string azon_;
};

// The kind decides between the plain fields and the `b_` group, and a card fills one or the other.
// The `t_` fields come on top of the plain ones: kind "D" fills them with "ELSO" but leaves them
// at 0 with "VOLT 180 NAP".
TEST_F(SickPaySheetTest, TheKindChoosesTheBranch) {
    struct Case {
        const char* kind;
        const char* tipszov;
        int telentip;
        bool t_filled;
        bool b_group;
    };
    const Case cases[] = {{"D", "VOLT 180 NAP", 3, false, false},
                          {"D", "ELSO", 3, true, false},
                          {"6", "", 2, true, false},
                          {"A", "", 1, false, false},
                          {"7", "", 0, false, true},
                          {"U", "", 0, false, true}};
    for (const Case& c : cases) {
        const AmlRow r = sheet(card(c.kind, {{"tipszov", std::string(c.tipszov)}}));
        EXPECT_EQ(num(r, "telentip"), Decimal(c.telentip)) << c.kind << c.tipszov;
        EXPECT_EQ(num(r, "t_alap"), c.t_filled ? Decimal::parse("250000.50") : Decimal(0))
            << c.kind;
        EXPECT_EQ(num(r, "t_nap"), Decimal(c.t_filled ? 30 : 0)) << c.kind;
        EXPECT_EQ(num(r, "alap"), c.b_group ? Decimal(0) : Decimal::parse("250000.50")) << c.kind;
        EXPECT_EQ(num(r, "b_alap"), c.b_group ? Decimal::parse("250000.50") : Decimal(0)) << c.kind;
        // These cards have no items, yet the text is not empty: the heading is written regardless.
        EXPECT_EQ(str(r, "nrjsor").empty(), c.b_group) << c.kind;
        EXPECT_EQ(str(r, "b_nrjsor").empty(), !c.b_group) << c.kind;
        EXPECT_EQ(std::get<Date>(r.at("telentol")), Date(2017, 3, 6));
        EXPECT_EQ(str(r, "ev"), "2017");
    }
}

// One amount, 8333.35, goes to `b_egynapi` when `szjov` is 0 and to `b_szjnapi` when it is 4. The
// day counts are filled only in the second case.
TEST_F(SickPaySheetTest, TheBGroupTakesTheDailyFieldsByTheIncomeFigure) {
    const AmlRow none = sheet(card("7", {{"szjov", Decimal(0)}}));
    EXPECT_EQ(num(none, "b_nap1"), Decimal(0));
    EXPECT_EQ(num(none, "b_munap1"), Decimal(0));
    EXPECT_EQ(num(none, "b_szjnapi"), Decimal(0));
    EXPECT_EQ(num(none, "b_egynapi"), Decimal::parse("8333.35"));
    const AmlRow some = sheet(card("7", {{"szjov", Decimal(4)}}));
    EXPECT_EQ(num(some, "b_nap1"), Decimal(30));
    EXPECT_EQ(num(some, "b_munap1"), Decimal(22));
    EXPECT_EQ(num(some, "b_szjnapi"), Decimal::parse("8333.35"));
    EXPECT_EQ(num(some, "b_egynapi"), Decimal(0));
}

TEST_F(SickPaySheetTest, TheMemoLines) {
    store::Cursor t = db_->cursor("tavol");
    t.append({{"azon", month(azon_, 3)},
              {"kod", std::string("01")},
              {"tol", Date(2017, 3, 6)},
              {"ig", Date(2017, 3, 10)},
              {"nap", Decimal(5)}});
    // Code "03" is not sick leave for the sheet: it gets no line in `betsor`, and `bsznap` stays 5
    // rather than 6.
    t.append({{"azon", month(azon_, 3)},
              {"kod", std::string("03")},
              {"tol", Date(2017, 3, 13)},
              {"ig", Date(2017, 3, 13)},
              {"nap", Decimal(1)}});
    // Fixed columns without separators: code 3, two dates of 10, amount 10, two day counts of 5
    // and the daily average 10, together 53. One blank too few shifts all that follows, hence the
    // check of the size.
    const std::string item = " 302017.01.012017.03.31    150000   90   90   1666.67";
    ASSERT_EQ(item.size(), 53u);
    // No `berkod` row has the code 999, so the line is kept with 20 blanks for the name.
    const std::string unknown = "9992017.01.012017.03.31     10000    1    1     10.00";
    // The blank lines between the entries are skipped. The reason "ZZ" is unknown, and its line is
    // still printed with nothing after "Oka:".
    const AmlRow r = sheet(card(
        "A",
        {{"elnem", std::string("2017.03.062017.03.10   01\r\n   \r\n2017.04.012017.04.05   ZZ")},
         {"nrj", item + "\r\n\r\n" + unknown}}));
    EXPECT_EQ(str(r, "betsor"),
              std::string("2017.03.06-naptól  2017.03.10-napig  5 munkanap") + k_crlf);
    EXPECT_EQ(num(r, "bsznap"), Decimal(5));
    EXPECT_EQ(str(r, "elnsor"), std::string("2017.03.06-tól  2017.03.10-ig  Oka:Táppénz") + k_crlf +
                                    "2017.04.01-tól  2017.04.05-ig  Oka:" + k_crlf);
    const std::string head =
        std::string("Jogcime                Vonatkozási időszak    Összege   O.száma R.j.o.száma "
                    "Napi átl.") +
        k_crlf + std::string(85, '-') + k_crlf;
    // The name is cut to 20 characters here, whereas the `b_` text below has room for 30 and shows
    // it whole.
    EXPECT_EQ(
        str(r, "nrjsor"),
        head +
            "Jutalom a negyedév m 2017.01.01-2017.03.31    150000       90       90     1666.67" +
            k_crlf + std::string(20, ' ') +
            " 2017.01.01-2017.03.31     10000        1        1       10.00" + k_crlf);

    const AmlRow b = sheet(card("2", {{"nrj", item}}));
    EXPECT_EQ(str(b, "b_nrjsor"), head +
                                      "Jutalom a negyedév munkájáért  2017.01.01-2017.03.31    "
                                      "150000       90       90       1666.67" +
                                      k_crlf);
}

// With no card "Ok" gives a note and leaves the work table empty. The card is added afterwards,
// and a new form is opened to list it.
TEST_F(SickPaySheetTest, TheToolMakesTheSheetOfTheChosenCard) {
    SickPaySheetForm form(app_);
    ASSERT_TRUE(form.open(ui_));
    form.press("c_ok", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"MEGJEGYZÉS: Nincs értékelhető adat"});
    EXPECT_EQ(db_->cursor("WGEP1AML").reccount(), 0);

    card("A");
    SickPaySheetForm again(app_);
    ASSERT_TRUE(again.open(ui_));
    // The note from the first form is still in `ui_` and would spoil the check for no messages.
    ui_.clear();
    again.grid_select("kartyak", 0, ui_);
    again.press("c_ok", ui_);
    EXPECT_TRUE(ui_.messages().empty());
    store::Cursor aml = db_->cursor("WGEP1AML");
    aml.go_top();
    ASSERT_FALSE(aml.eof());
    EXPECT_EQ(text::trim(aml.str("dnev")), "Kovács Anna");
    EXPECT_EQ(text::trim(aml.str("varos")), "Budapest");
}

// Leaving on 15 May 2017 gives the twelve months that end with March, so April, the last full
// month, is not part of the period. The results are texts while the two inputs are dates, which is
// why they are read differently.
TEST_F(SickPaySheetTest, TheBenchFormShowsTheReferencePeriod) {
    ReferencePeriodForm form(app_);
    ASSERT_TRUE(form.open(ui_));
    EXPECT_TRUE(form.date_picking().enabled);
    ASSERT_TRUE(form.edit("belep", Date(2016, 1, 1), ui_));
    ASSERT_TRUE(form.edit("kilep", Date(2017, 5, 15), ui_));
    form.press("szamol", ui_);
    EXPECT_EQ(std::get<std::string>(form.value("tol")), "2016.04.01");
    EXPECT_EQ(std::get<std::string>(form.value("ig")), "2017.03.31");
    form.press("torol", ui_);
    EXPECT_EQ(std::get<Date>(form.value("kilep")), Date());
    EXPECT_EQ(std::get<Date>(form.value("belep")), Date());
}

} // namespace
} // namespace dax::certificates
