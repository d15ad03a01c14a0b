/*
 * Drives the form that records monthly wage rows by hand beside the calculated ones, and its
 * family allowance page. Rows in havi are keyed by employee and month and told apart by a kind:
 * blank, I, N or + in these tests. Tests that need existing rows store them first, then open the
 * form, work it through the helpers and compare the list on screen with the stored rows. Dialog
 * answers are queued before the press that asks.
 */
#include "employees/previous_employer_form.h"

#include <gtest/gtest.h>

#include "employees/dependants_fixture.h"

namespace dax::employees {
namespace {

using testing::SatelliteData;

class PreviousEmployerFormTest : public SatelliteData {
protected:
    PreviousEmployerFormTest() {
        emp_ = add_employee("1", "Kovács", "Péter", {{"belep", Date(2017, 7, 3)}});
    }
    // The key is the employee followed by the month as yyyymm, which is why the tests can look up
    // rows by emp_ alone or by emp_ and a month.
    std::int64_t havi(const std::string& evho, const std::string& th, long ber = 0) {
        return add("havi", {{"azon", emp_ + evho}, {"torthavi", th}, {"ber", Decimal(ber)}});
    }
    void open() {
        form_ = std::make_unique<PreviousEmployerForm>(app_);
        ASSERT_TRUE(form_->open(ui_));
    }
    // The list as "month/kind" lines.
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (const auto& l : form_->lines())
            out.push_back(l.ho + "/" + l.th);
        return out;
    }
    // Goes through the month choice only: c_belep must lead to Choose mode, and ho_ok confirms the
    // month and kind. Saving or cancelling is left to the test.
    void enter(int month, bool torthavi) {
        form_->press("c_belep", ui_);
        ASSERT_EQ(form_->mode(), PreviousEmployerForm::Mode::Choose);
        ASSERT_TRUE(form_->edit("ho", Decimal(month), ui_));
        ASSERT_TRUE(form_->edit("torthavi", torthavi, ui_));
        form_->press("ho_ok", ui_);
    }
    // The position in lines() is used as the grid row, so both must have the same order. A missing
    // line fails here with its text instead of selecting a wrong row.
    void select_line(const std::string& ho_th) {
        const auto l = lines();
        const auto it = std::find(l.begin(), l.end(), ho_th);
        ASSERT_NE(it, l.end()) << ho_th;
        form_->grid_select("sorok", static_cast<int>(it - l.begin()), ui_);
    }

    std::string emp_;
    std::unique_ptr<PreviousEmployerForm> form_;
};

TEST_F(PreviousEmployerFormTest, APartMonthBesideACalculatedMonthIsASecondRowOfKindI) {
    havi("201703", " ", 300000);
    open();
    // With torthavi true the new row gets kind I, so it does not collide with the blank kind
    // already stored for March.
    enter(3, true);
    EXPECT_EQ(form_->mode(), PreviousEmployerForm::Mode::Edit);
    form_->edit("ber", Decimal(120000), ui_);
    form_->press("c_ok", ui_);
    EXPECT_EQ(lines(), (std::vector<std::string>{"03/ ", "03/I"}));
    const auto stored = rows("havi", emp_ + "201703");
    ASSERT_EQ(stored.size(), 2u);
    // The second row found under the month is the new one. The calculated row with 300000 comes
    // before it.
    EXPECT_EQ(at("havi", stored[1]).num("ber"), Decimal(120000));
}

TEST_F(PreviousEmployerFormTest, AnExistingMonthAndKindIsOpenedAndNoRowAdded) {
    havi("201702", "N", 5000);
    open();
    // With torthavi false the kind is N. February already has such a row, so its 5000 is loaded
    // and saving leaves one row.
    enter(2, false);
    EXPECT_EQ(std::get<Decimal>(form_->value("ber")), Decimal(5000));
    form_->press("c_ok", ui_);
    EXPECT_EQ(rows("havi", emp_).size(), 1u);
}

TEST_F(PreviousEmployerFormTest, ARowOfZerosIsStoredAndCancelDropsANewRow) {
    open();
    enter(4, false);
    // Leaving by c_megs must not leave behind an empty April row. The same entry saved by c_ok,
    // with nothing typed, is kept with ber 0.
    form_->press("c_megs", ui_);
    EXPECT_TRUE(rows("havi", emp_).empty());
    enter(4, false);
    form_->press("c_ok", ui_);
    ASSERT_EQ(lines(), std::vector<std::string>{"04/N"});
    EXPECT_EQ(at("havi", rows("havi", emp_)[0]).num("ber"), Decimal(0));
}

TEST_F(PreviousEmployerFormTest, TheCalculatedRowIsProtectedAndTheYearEndRowIsNot) {
    havi("201703", " ");
    havi("201712", "+");
    open();
    select_line("03/ ");
    form_->press("c_modos", ui_);
    form_->press("c_torol", ui_);
    // Two refusals, one for the change and one for the deletion, and the form stays in Browse mode
    // after both.
    EXPECT_EQ(ui_.messages(), (std::vector<std::string>{
                                  "Közlemény: A program által kiszámolt adatok NEM,\nCsak "
                                  "az Ön által(itt) bevitt adatok módosithatók",
                                  "KÖZLEMÉNY: Csak az Ön által rögzitett adatok törölhetők."}));
    EXPECT_EQ(form_->mode(), PreviousEmployerForm::Mode::Browse);

    select_line("12/+");
    form_->press("c_modos", ui_);
    EXPECT_EQ(form_->mode(), PreviousEmployerForm::Mode::Edit);
    // A negative amount is accepted on the + row.
    form_->edit("h_ado", Decimal(-1200), ui_);
    form_->press("c_ok", ui_);
    // The lookup key here ends with the kind, so it finds the + row exactly.
    EXPECT_EQ(row("havi", emp_ + "201712+").num("h_ado"), Decimal(-1200));

    select_line("12/+");
    ui_.answer(true);
    form_->press("c_torol", ui_);
    EXPECT_EQ(ui_.log().back().title, "Hó=12/+");
    form_->press("c_ok", ui_);
    EXPECT_EQ(lines(), std::vector<std::string>{"03/ "});
}

// emp_ entered in July 2017 and may have the twelve rows, while the second employee entered in
// 2015 and is refused.
TEST_F(PreviousEmployerFormTest, FamilyAllowancePageOnlyForThisYearsEntrantsWithTwelveMonths) {
    const std::string old = add_employee("2", "Zsák", "Ede", {{"belep", Date(2015, 1, 5)}});
    open();
    form_->page_changed(PreviousEmployerForm::CsaladiKedvezmeny, ui_);
    EXPECT_FALSE(form_->state("c_belep").visible);
    form_->press("letrehoz", ui_);
    ASSERT_EQ(rows("csktaj", emp_).size(), 12u);
    EXPECT_EQ(text::trim(at("csktaj", rows("csktaj", emp_).front()).str("azon")),
              text::trim(emp_ + "201701"));
    // Grid rows count from 0, so row 11 is December. The months run from 201701 although the
    // employee entered in July.
    EXPECT_EQ(std::get<std::string>(form_->grid_value("csktaj", 11, "evho")), "201712");
    EXPECT_FALSE(form_->state("letrehoz").enabled);
    ASSERT_TRUE(form_->grid_edit("csktaj", 0, "ha", Decimal(150000), ui_));
    // The edited cell is in the stored row at once, with no c_ok in between.
    EXPECT_EQ(at("csktaj", rows("csktaj", emp_).front()).num("ha"), Decimal(150000));

    ui_.answer(true);
    form_->press("torol_csk", ui_);
    EXPECT_TRUE(rows("csktaj", emp_).empty());
    EXPECT_EQ(ui_.log().back().title, "TÖRÖLHETŐ?");

    // Steps on to the second employee, whose refused creation must leave csktaj without rows.
    form_->press("c_kovetk", ui_);
    ASSERT_EQ(form_->employee(), old);
    form_->press("letrehoz", ui_);
    EXPECT_EQ(ui_.last_text(), "A dolgozó nem ebben az évben lépett be.");
    EXPECT_TRUE(rows("csktaj", old).empty());
}

} // namespace
} // namespace dax::employees
