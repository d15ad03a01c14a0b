/*
 * Covers the registration sheets: the working-time text, the numbering of employees, the choice of
 * a range by clicks and the contents of the printed rows. The fixture stores three employees with
 * a tstb row each and gives the form a scripted report host. A test opens the form, picks the
 * first and last employee in the list, and calls inform, which assigns the missing numbers, fills
 * the work table WGEP1NYT and runs the report. The results are then read back from the tables.
 */
#include "employees/registration_form.h"

#include <gtest/gtest.h>

#include "employees/dependants_fixture.h"

namespace dax::employees {
namespace {

using testing::SatelliteData;
namespace store = platform::store;

// From 36 hours up the text is the daily 8 hours, and below that the weekly hours padded to two
// places: 35 gives "heti35", 8 gives "heti 8" with a blank.
TEST(RegistrationRules, WorkingTimeOfTheSheet) {
    struct Case {
        int hours;
        const char* text;
    } cases[] = {{40, "napi 8 óra"}, {36, "napi 8 óra"}, {35, "heti35"},
                 {20, "heti20"},     {8, "heti 8"},      {0, "heti 0"}};
    for (const auto& c : cases)
        EXPECT_EQ(munkisz(c.hours), c.text) << c.hours;
}

class RegistrationFormTest : public SatelliteData {
protected:
    RegistrationFormTest() {
        a_ = add_employee("1", "Adam", "Anna");
        b_ = add_employee("2", "Biro", "Bela");
        c_ = add_employee("3", "Cser", "Csaba");
        for (const auto& k : {a_, b_, c_})
            add("tstb", {{"azon", k}});
        form_ = std::make_unique<RegistrationForm>(app_);
        auto host = std::make_unique<forms::ScriptedLstHost>();
        // The form takes ownership of the host, so the raw pointer is taken before the move and is
        // valid only while the form keeps that host.
        host_ = host.get();
        form_->set_report_host(std::move(host));
    }
    void open() { ASSERT_TRUE(form_->open(ui_)); }
    int number(const std::string& k) {
        return static_cast<int>(row("tstb", k).num("nytv").int_part());
    }
    // Clicks the first and the last line of the list: the whole firm in name order.
    void whole_firm() {
        // The first click sets the start of the range and the second its end, so the order of
        // these two calls matters.
        form_->grid_select("dolgozok", 0, ui_);
        form_->grid_select("dolgozok", form_->grid_rows("dolgozok") - 1, ui_);
    }

    std::string a_, b_, c_;
    std::unique_ptr<RegistrationForm> form_;
    forms::ScriptedLstHost* host_ = nullptr;
};

TEST_F(RegistrationFormTest, NumbersAreGivenOnceInTheOrderOfTheWalk) {
    add("tstb", {}); // a row of nobody does not disturb
    // One employee already has number 7, which must be kept and must not use up a number from the
    // firm's counter.
    row("tstb", b_).replace("nytv", Decimal(7));
    store::Cursor ceg = db_->cursor("ceg");
    ceg.set_order("cazon");
    ASSERT_TRUE(ceg.seek_exact("ABC"));
    // The counter holds the last number given. From 10 the first employee gets 11, the second
    // keeps 7 and the third gets 12.
    ceg.replace("nyszam", Decimal(10));
    open();
    whole_firm();
    EXPECT_EQ(form_->range().ordx(), "DNEV");
    host_->press("preview");
    form_->inform(ui_);
    EXPECT_EQ(number(a_), 11);
    EXPECT_EQ(number(b_), 7);
    EXPECT_EQ(number(c_), 12);
    EXPECT_EQ(host_->opened(), std::vector<std::string>{"nytv"});
    ASSERT_EQ(host_->outputs().size(), 1u);
    EXPECT_EQ(host_->outputs()[0].pages, 3); // a sheet per employee
    // A reprint keeps the numbers.
    form_->inform(ui_);
    EXPECT_EQ(number(a_), 11);
    EXPECT_EQ(number(c_), 12);
    // Goes to the same record again before reading, because the form has changed the counter since
    // this cursor was placed. It stays at 12 after the reprint.
    ceg.go(ceg.recno());
    EXPECT_EQ(ceg.num("nyszam"), Decimal(12));
}

TEST_F(RegistrationFormTest, ARangeFromAfterToIsRefused) {
    open();
    // Row 2 as the start and row 0 as the end make a range that runs backwards. It is refused with
    // one message and no number is given.
    form_->grid_select("dolgozok", 2, ui_);
    form_->grid_select("dolgozok", 0, ui_);
    form_->inform(ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Hibás választás."});
    EXPECT_EQ(number(a_), 0);
    // A third click starts the range again.
    form_->grid_select("dolgozok", 1, ui_);
    // The third click becomes the new start and empties the end, rather than moving the old end.
    EXPECT_EQ(form_->range().tol(), " BIROBELA");
    EXPECT_EQ(form_->range().ig(), "");
    form_->press("c_megs", ui_);
    EXPECT_EQ(form_->range().tol(), "");
    EXPECT_EQ(form_->range().ordx(), "");
}

TEST_F(RegistrationFormTest, SheetLinesInKeyOrderWithPlaceOfWorkBankAndWorkingTime) {
    add("khelykod", {{"cazon", std::string("ABC")},
                     {"kod", std::string("K1")},
                     {"megn", std::string("Központ")}});
    add("tfeor", {{"azon", a_},
                  {"datum", Date(2017, 1, 1)},
                  {"khely", std::string("K1")},
                  {"feorsz", std::string("4111")}});
    add("tkieg", {{"azon", a_ + "201704"}, {"hetiido", Decimal(20)}});
    add("levonas", {{"azon", a_ + "201703"},
                    {"levkod", Decimal(991)},
                    {"levbank", std::string("11111111-22222222")}});
    // Two rows carry code 991 with different accounts, and the later month's account is expected
    // on the sheet. The May row below has another code and must not hide it.
    add("levonas", {{"azon", a_ + "201704"},
                    {"levkod", Decimal(991)},
                    {"levbank", std::string("33333333-44444444")}});
    add("levonas", {{"azon", a_ + "201705"}, {"levkod", Decimal(101)}});
    open();
    // Changes the list order to the key before the clicks, because the range takes over the order
    // in force.
    form_->edit("rend", std::string("AZON"), ui_);
    whole_firm();
    EXPECT_EQ(form_->range().ordx(), "AZON");
    form_->inform(ui_);
    store::Cursor w = db_->cursor("WGEP1NYT");
    w.set_order("rmez");
    w.go_top();
    // The sort field rmez begins with the 15-character employee key, so the first row belongs to
    // the first employee.
    EXPECT_EQ(w.str("rmez").substr(0, 15), a_);
    EXPECT_EQ(text::trim(w.str("khelym")), "Központ");
    EXPECT_EQ(text::trim(w.str("bankszam")), "33333333-44444444");
    EXPECT_EQ(text::trim(w.str("munkisz")), "heti20");
    EXPECT_EQ(text::trim(w.str("foglsz")), "határozatlan");
    // The next row is the second employee, who has neither an occupation row nor weekly hours. The
    // hours count as 0, which gives "heti 0".
    w.skip();
    // without an occupation row the place of work is empty
    EXPECT_TRUE(text::is_blank(w.str("khelym")));
    EXPECT_EQ(text::trim(w.str("munkisz")), "heti 0");
}

} // namespace
} // namespace dax::employees
