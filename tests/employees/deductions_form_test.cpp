/*
 * Tests the deductions form from the user's side: it selects codes and employees, edits fields,
 * presses buttons, and then compares the stored rows and the messages. Two table tests check the
 * pure helpers for the booking date and the next levkod. The form tests share one employee, Kiss,
 * and the month March 2017. They rest on the form's two modes: starting or deleting a row leads to
 * Entry, and a successful OK or a cancel leads back with the changes stored or dropped. The
 * breakdown and year view are reached through a dialog runner supplied by the test, or built
 * directly.
 */
#include "employees/deductions_form.h"

#include <gtest/gtest.h>

#include "deductions_fixture.h"
#include "employees/deduction_breakdown_form.h"
#include "employees/deduction_rows.h"
#include "employees/deductions_year_view.h"

namespace {

using namespace dax;
using dax::employees::DeductionsForm;
using Mode = DeductionsForm::Mode;
namespace store = dax::platform::store;

// Adds to the base data three codes and one employee, whose March key march_ is the one most tests
// store under. Code 99 is the special one: it takes the whole net pay and so has rules of its own.
class DeductionsFormTest : public dax::employees::testing::DeductionData {
protected:
    DeductionsFormTest() {
        add_code(5, "Letiltás");
        add_code(12, "Tartásdíj");
        add_code(99, "Teljes nettó");
        kiss_ = add_employee("000001", "Kiss", "Anna");
        march_ = month(kiss_, "201703");
    }
    std::unique_ptr<DeductionsForm> open() {
        auto f = std::make_unique<DeductionsForm>(app_);
        EXPECT_TRUE(f->open(ui_));
        return f;
    }
    // Starts a row by a click in the code list.
    void click_code(DeductionsForm& f, int kod) {
        // The grid row depends on the order of the code list, so the row is found by its code. The
        // cell holds text, possibly padded like " 5", and kod_number turns it into a number before
        // comparing.
        for (int r = 0; r < f.grid_rows("kodok"); ++r)
            if (dax::employees::kod_number(
                    std::get<std::string>(f.grid_value("kodok", r, "kod"))) == kod) {
                f.grid_select("kodok", r, ui_);
                return;
            }
        // FAIL returns from this helper but does not end the calling test. It also requires the
        // helper to return void.
        FAIL() << "no code " << kod;
    }
    // The stored rows of an employee-month: levkod and levmer, in tag order.
    std::vector<std::pair<int, int>> stored(const std::string& azon) {
        std::vector<std::pair<int, int>> out;
        store::Cursor c = db_->cursor("levonas");
        c.set_order("azon");
        // seek goes to the first key of the employee-month, and the loop ends at the first key
        // with another prefix. The order must be set before the seek, as the rows are contiguous
        // only in that tag.
        for (c.seek(azon); !c.eof() && text::starts_with(c.key(), azon); c.skip())
            out.push_back({static_cast<int>(c.num("levkod").int_part()),
                           static_cast<int>(c.num("levmer").int_part())});
        return out;
    }
    // The stored components: levkod and name.
    std::vector<std::pair<int, std::string>> parts(const std::string& azon) {
        std::vector<std::pair<int, std::string>> out;
        store::Cursor c = db_->cursor("levbont");
        c.set_order("azon");
        for (c.seek(azon); !c.eof() && text::starts_with(c.key(), azon); c.skip())
            out.push_back(
                {static_cast<int>(c.num("levkod").int_part()), text::trim_right(c.str("megn"))});
        return out;
    }
    int current_levkod(const DeductionsForm& f) {
        return static_cast<int>(std::get<Decimal>(f.value("levkod")).int_part());
    }

    std::string kiss_, march_;
};

TEST(DeductionCodes, BookingDateKeepsTheDayOrClampsToTheMonthsLastDay) {
    struct Case {
        int year, month;
        Date working, expected;
    };
    // The target month sets the limit: the 31st becomes 28 February in 2017 but 29 February in the
    // leap year 2020. A day that exists there is kept, so 15 January gives 15 March. An empty
    // working date stays empty.
    const Case cases[] = {
        {2017, 2, Date(2017, 1, 31), Date(2017, 2, 28)},
        {2020, 2, Date(2017, 1, 31), Date(2020, 2, 29)},
        {2017, 4, Date(2017, 3, 31), Date(2017, 4, 30)},
        {2018, 3, Date(2017, 1, 15), Date(2018, 3, 15)},
        {2017, 5, Date(), Date()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(employees::booking_date(c.year, c.month, c.working), c.expected)
            << c.year << "." << c.month << " on " << c.working.str();
}

TEST(DeductionCodes, NextLevkodCountsAndNeverDuplicates) {
    struct Case {
        int kod;
        std::vector<int> existing;
        std::optional<int> expected;
    };
    // A levkod is the code times ten plus a digit from 1 to 9. Two rows of code 5 lead to 53, and
    // nine rows leave no digit, hence nullopt. When only 52 exists, counting alone would give 52
    // again, so 51 is expected.
    const Case cases[] = {
        {5, {}, 51},
        {5, {51, 52}, 53},
        {5, {51, 52, 53, 54, 55, 56, 57, 58}, 59},
        {5, {51, 52, 53, 54, 55, 56, 57, 58, 59}, std::nullopt},
        {5, {52}, 51}, // a mid-month row's digit: the next free one, not a second 52
        {12, {121}, 122},
        {99, {}, 991},
    };
    for (const Case& c : cases)
        EXPECT_EQ(employees::next_levkod(c.kod, c.existing), c.expected) << c.kod;
}

TEST_F(DeductionsFormTest, NinthRowIsCreatedAndTheTenthIsRefusedWithAMessage) {
    // Fills the digits 1 to 8 of code 5, as levkod 51 to 58 with amounts 100 to 800, so that just
    // one more row fits.
    for (int d = 1; d <= 8; ++d)
        add_deduction(march_, 50 + d, 100 * d);
    auto f = open();
    click_code(*f, 5);
    EXPECT_EQ(f->mode(), Mode::Entry);
    EXPECT_EQ(current_levkod(*f), 59);
    ASSERT_TRUE(f->edit("levmer", Decimal(900), ui_));
    f->press("c_ok", ui_);
    EXPECT_TRUE(ui_.messages().empty());
    EXPECT_EQ(stored(march_).back(), std::make_pair(59, 900));

    // All nine digits are taken. The next number, 60, would belong to code 6, because the code is
    // levkod divided by ten.
    click_code(*f, 5);
    EXPECT_EQ(ui_.last_title(), "HIBA");
    EXPECT_EQ(ui_.last_text(), employees::k_levkr_tenth);
    EXPECT_EQ(f->mode(), Mode::Browse);
    EXPECT_EQ(current_levkod(*f), 59); // the ninth is shown
    // The refused click must leave nothing pending, so this OK adds no tenth row.
    f->press("c_ok", ui_);
    EXPECT_EQ(stored(march_).size(), 9u);
}

TEST_F(DeductionsFormTest, SecondWholeNetRowIsRefused) {
    auto f = open();
    click_code(*f, 99);
    EXPECT_EQ(current_levkod(*f), 991);
    f->press("c_ok", ui_); // neither amount nor percentage: stored
    EXPECT_TRUE(ui_.messages().empty());
    EXPECT_EQ(stored(march_), (std::vector<std::pair<int, int>>{{991, 0}}));

    // Digits 2 to 9 of code 99 are still free, so the refusal comes from the rule of one whole-net
    // row per month and not from the numbering.
    click_code(*f, 99);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Már van teljes összegű levonása."});
    EXPECT_EQ(f->mode(), Mode::Browse);
    EXPECT_EQ(stored(march_).size(), 1u);
}

TEST_F(DeductionsFormTest, OkChecksAmountAndPercentage) {
    struct Case {
        int kod;
        Decimal levmer, levsz;
        std::string refusal; // empty: stored
    };
    // Code 99 accepts neither amount nor percentage, while another code needs exactly one of them.
    // A negative amount counts as given: -1000 alone is stored for code 5, but -1000 with 10
    // percent is refused.
    const Case cases[] = {
        {99, 0, 0, ""},
        {99, 500, 0, "Teljes összegű levonásnál\nFt,vagy % nem adható meg"},
        {99, -500, 0, "Teljes összegű levonásnál\nFt,vagy % nem adható meg"},
        {99, 0, 10, "Teljes összegű levonásnál\nFt,vagy % nem adható meg"},
        {5, 0, 0, "Összeg,vagy % kitöltése kötelező"},
        {5, -1000, 0, ""},
        {5, -1000, 10, "Vagy összeg,vagy % adható meg"},
        {5, 0, Decimal::parse("33.3"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kod) + " " + c.levmer.str() + " " + c.levsz.str());
        // Each case starts with no rows, no messages and a new form. Otherwise a code 99 row left
        // by one case would make the next one fail as a second whole-net row.
        db_->exec("DELETE FROM levonas");
        ui_.clear();
        auto f = open();
        click_code(*f, c.kod);
        ASSERT_TRUE(f->edit("levmer", c.levmer, ui_));
        ASSERT_TRUE(f->edit("levsz", c.levsz, ui_));
        f->press("c_ok", ui_);
        if (c.refusal.empty()) {
            EXPECT_TRUE(ui_.messages().empty());
            EXPECT_EQ(stored(march_).size(), 1u);
            EXPECT_EQ(f->mode(), Mode::Browse);
        } else {
            EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: " + c.refusal});
            EXPECT_TRUE(stored(march_).empty());
            EXPECT_EQ(f->mode(), Mode::Entry); // the row waits for correction
        }
    }
}

TEST_F(DeductionsFormTest, EditsOfEveryShownRowAreCheckedBeforeAnyIsStored) {
    add_deduction(march_, 51, 1000);
    add_deduction(march_, 52, 2000);
    auto f = open();
    // The edit itself is accepted, because amount and percentage are checked against each other
    // only on OK. Row 51 now has 1000 and 10 percent.
    ASSERT_TRUE(f->edit("levsz", Decimal(10), ui_)); // 51: amount and percentage
    f->press("kovetk_lev", ui_);
    // This change is valid by itself, yet it must not be stored either: the check of row 51 fails
    // first and 52 keeps its 2000.
    ASSERT_TRUE(f->edit("levmer", Decimal(2500), ui_));
    f->press("c_ok", ui_);
    EXPECT_EQ(ui_.last_text(), "Vagy összeg,vagy % adható meg");
    EXPECT_EQ(current_levkod(*f), 51); // the refused row is shown
    EXPECT_EQ(stored(march_), (std::vector<std::pair<int, int>>{{51, 1000}, {52, 2000}}));
}

TEST_F(DeductionsFormTest, RefusedEditOfAnotherEmployeeBringsThatEmployeeBack) {
    add_deduction(march_, 51, 1000);
    add_employee("000002", "Nagy", "Béla");
    auto f = open();
    ASSERT_TRUE(f->edit("levmer", Decimal(0), ui_)); // neither amount nor percentage
    // Moving to another employee neither checks nor drops the edit. It stays pending until OK,
    // which then finds the fault in a row no longer on screen.
    f->grid_select("dolgozok", 1, ui_);
    ASSERT_NE(f->employee(), kiss_);
    f->press("c_ok", ui_);
    EXPECT_EQ(ui_.last_text(), "Összeg,vagy % kitöltése kötelező");
    EXPECT_EQ(f->employee(), kiss_);
    EXPECT_EQ(f->grid_current("dolgozok"), 0);
    EXPECT_EQ(current_levkod(*f), 51);
}

TEST_F(DeductionsFormTest, FinderLeavesTheTableOnTheEmployeeTheFormReads) {
    const std::string nagy = add_employee("000002", "Nagy", "Béla");
    add_deduction(month(nagy, "201703"), 121, 3000);
    auto f = open();
    // The finder returns nothing; its result is the position where it leaves the fotorzs cursor.
    // The form then takes the employee from that record, here Nagy, along with the deduction 121.
    f->set_finder([&](store::Cursor& fotorzs, const std::string& cazon, platform::prompt::Ui&) {
        EXPECT_EQ(cazon, "ABC");
        fotorzs.set_order("azon");
        fotorzs.seek(nagy);
    });
    f->press("c_keres", ui_);
    EXPECT_EQ(f->employee(), nagy);
    EXPECT_EQ(current_levkod(*f), 121);
    f->press("c_elso", ui_); // the strip goes on in name order
    EXPECT_EQ(f->employee(), kiss_);
}

TEST_F(DeductionsFormTest, DeletingARowDropsItsBreakdownAndRenumberingMovesTheOthers) {
    add_deduction(march_, 51, 100);
    add_deduction(march_, 52, 200);
    add_deduction(march_, 53, 300);
    add_deduction(march_, 121, 400);
    add_part(march_, 51, 1, "Egyéb");
    add_part(march_, 52, 1, "Fő követelés");
    add_part(march_, 52, 2, "Kész kiadás");
    add_part(march_, 53, 1, "Behajtási jutalék");
    auto f = open();
    f->press("kovetk_lev", ui_);
    ASSERT_EQ(current_levkod(*f), 52);
    // The answer to the confirmation is queued before the button is pressed, since the scripted UI
    // cannot be asked while press is running.
    ui_.answer(true);
    f->press("c_torol", ui_);
    // The levkod in the title is padded to three characters, hence the leading space.
    EXPECT_EQ(ui_.log().back().title, " 52/201703");
    EXPECT_EQ(f->mode(), Mode::Entry);
    EXPECT_EQ(stored(march_).size(), 4u); // nothing stored before OK
    f->press("c_ok", ui_);
    EXPECT_EQ(f->mode(), Mode::Browse);
    // Removing 52 closes the gap within code 5: the old 53 becomes 52 and keeps its amount of 300.
    // Row 121 belongs to another code and stays as it is.
    EXPECT_EQ(stored(march_), (std::vector<std::pair<int, int>>{{51, 100}, {52, 300}, {121, 400}}));
    // The components must be renumbered together with their row. The two of the deleted 52 are
    // gone, and the one from 53 now stands under 52.
    EXPECT_EQ(parts(march_),
              (std::vector<std::pair<int, std::string>>{{51, "Egyéb"}, {52, "Behajtási jutalék"}}));
    EXPECT_EQ(current_levkod(*f), 51);
}

TEST_F(DeductionsFormTest, CancelUndoesADeletionAndANewRow) {
    add_deduction(march_, 51, 100);
    add_part(march_, 51, 1, "Egyéb");
    auto f = open();
    ui_.answer(true);
    f->press("c_torol", ui_);
    f->press("c_megs", ui_);
    click_code(*f, 12);
    f->press("c_megs", ui_);
    // Pressing OK after both cancels shows that neither the deletion nor the new row is still
    // waiting to be stored.
    f->press("c_ok", ui_);
    EXPECT_EQ(stored(march_), (std::vector<std::pair<int, int>>{{51, 100}}));
    EXPECT_EQ(parts(march_).size(), 1u);
}

TEST_F(DeductionsFormTest, NewRowByTheCodeBoxNeedsAKnownCode) {
    auto f = open();
    f->press("c_belep", ui_);
    EXPECT_EQ(f->mode(), Mode::Entry);
    EXPECT_FALSE(f->state("c_belep").enabled);
    EXPECT_FALSE(f->state("c_kovetk").enabled);
    // No code has been chosen yet, so there is no levkod to store under. The form stays usable,
    // and the edits below continue the same entry.
    f->press("c_ok", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA!: A kód kitöltése alapfeltétel."});
    EXPECT_FALSE(f->edit("kodja", std::string("77"), ui_));
    EXPECT_EQ(ui_.last_text(), "Nincs ilyen levonás kód.");
    // A known code fills in the rest: 12 has no rows this month, so the levkod is 121, and the
    // name comes from the code table.
    ASSERT_TRUE(f->edit("kodja", std::string("12"), ui_));
    EXPECT_EQ(current_levkod(*f), 121);
    EXPECT_EQ(std::get<std::string>(f->value("megn")), "Tartásdíj");
}

TEST_F(DeductionsFormTest, BookingAheadOnTheMonthsLastDayClamps) {
    // Only the working date moves to 31 January. The month to book in is then chosen through ho,
    // so that day 31 meets a February of 28 days.
    db_->exec("UPDATE hvez SET today = '20170131'");
    auto f = open();
    ASSERT_TRUE(f->edit("ho", std::string("2"), ui_));
    click_code(*f, 5);
    ASSERT_TRUE(f->edit("levmer", Decimal(1000), ui_));
    f->press("c_ok", ui_);
    // The table holds just the one new row, so the cursor needs no order or seek.
    store::Cursor c = db_->cursor("levonas");
    ASSERT_FALSE(c.eof());
    EXPECT_EQ(c.str("azon"), month(kiss_, "201702"));
    EXPECT_EQ(c.date("levdat"), Date(2017, 2, 28));
}

TEST_F(DeductionsFormTest, TheCodeBoxShowsTheStoredCode) {
    auto f = open();
    click_code(*f, 5);
    ASSERT_TRUE(f->edit("levmer", Decimal(1000), ui_));
    f->press("c_ok", ui_);
    EXPECT_EQ(std::get<std::string>(f->value("kodja")), "5");
    // A second form has no memory of the click, so its "5" must come from the stored row. Starting
    // a new row then resets the box to "0".
    auto again = open();
    EXPECT_EQ(std::get<std::string>(again->value("kodja")), "5");
    again->press("c_belep", ui_);
    EXPECT_EQ(std::get<std::string>(again->value("kodja")), "0");
}

TEST_F(DeductionsFormTest, ComputedMonthRefusesNewRowsButAllowsEdits) {
    add_deduction(march_, 51, 100);
    // The pay record has no deduction in it; its mere existence for March marks the month as
    // computed.
    add_pay_record(march_);
    auto f = open();
    f->press("c_belep", ui_);
    click_code(*f, 12);
    const std::string notice = "KÖZLEMÉNY: A dolgozó 2017.03 hónapra már számfejtett.\n"
                               "A szükséges módositásokat a rögzitő/számfejtő program\n"
                               "levonás kartonfülének kiválasztásával teheti meg.";
    // One notice comes from the button and one from the click in the code list, so both ways of
    // starting a row are blocked. Editing the existing row 51 below still works.
    EXPECT_EQ(ui_.messages(), (std::vector<std::string>{notice, notice}));
    EXPECT_EQ(f->mode(), Mode::Browse);
    ASSERT_TRUE(f->edit("levmer", Decimal(150), ui_));
    f->press("c_ok", ui_);
    EXPECT_EQ(stored(march_), (std::vector<std::pair<int, int>>{{51, 150}}));
}

TEST_F(DeductionsFormTest, BreakdownOpensOnlyForAStoredRowWithItsPayee) {
    add_deduction(march_, 51, 100, "Végrehajtó Iroda");
    auto f = open();
    std::string seen;
    // The runner stands in for showing the dialog: the form hands over the model it has built, and
    // the test reads its values. The cast confirms that it is the breakdown form.
    f->set_dialog_runner([&](forms::FormModel& m, platform::prompt::Ui&) {
        auto* d = dynamic_cast<employees::DeductionBreakdownForm*>(&m);
        ASSERT_NE(d, nullptr);
        seen = std::get<std::string>(d->value("levkod")) + "/" +
               std::get<std::string>(d->value("kodnev"));
    });
    EXPECT_TRUE(f->state("levbont1").enabled);
    f->press("levbont1", ui_);
    EXPECT_EQ(seen, " 51/Letiltás");
    click_code(*f, 5);
    // Components are stored under a levkod, and the row just started has no stored record to
    // attach them to.
    EXPECT_FALSE(f->state("levbont1").enabled); // a row not stored yet has no components
}

TEST_F(DeductionsFormTest, YearViewShowsScheduledRowsWithWhatWasDeducted) {
    const std::string jan = month(kiss_, "201701");
    add_deduction(jan, 51, 1000, "Bíróság");
    add_deduction(march_, 121, 2000);
    // January was planned as 1000 but 900 was deducted. The view must show the 900 from the pay
    // record in teny, matched by month and levkod.
    add_pay_record(jan, 51, 900);
    add_pay_record(month(kiss_, "201702"), 52, 700); // performed, not scheduled: not shown
    auto f = open();
    employees::DeductionsYearView view(f->levonas(), kiss_, app_.workstation);
    ASSERT_TRUE(view.open(ui_));
    ASSERT_EQ(view.grid_rows("lw1"), 2);
    EXPECT_EQ(std::get<std::string>(view.grid_value("lw1", 0, "evho")), "201701");
    EXPECT_EQ(std::get<std::string>(view.grid_value("lw1", 0, "kod")), " 51");
    EXPECT_EQ(text::trim_right(std::get<std::string>(view.grid_value("lw1", 0, "megn"))),
              "Letiltás");
    EXPECT_EQ(std::get<Decimal>(view.grid_value("lw1", 0, "teny")), Decimal(900));
    // March has a planned row but no pay record, so the deducted amount is zero and the row is
    // still listed.
    EXPECT_EQ(std::get<Decimal>(view.grid_value("lw1", 1, "teny")), Decimal(0));
    EXPECT_FALSE(view.state("ures").visible);
}

TEST_F(DeductionsFormTest, YearViewWithOnlyPerformedDeductionsShowsTheEmptyYearNotice) {
    add_pay_record(month(kiss_, "201701"), 51, 900);
    auto f = open();
    // The checks inside the runner count only if it is called. Without this flag the test would
    // also pass if the button opened nothing.
    bool shown = false;
    f->set_dialog_runner([&](forms::FormModel& m, platform::prompt::Ui& ui) {
        ASSERT_TRUE(m.open(ui));
        EXPECT_EQ(m.grid_rows("lw1"), 0);
        EXPECT_TRUE(m.state("ures").visible);
        EXPECT_EQ(std::get<std::string>(m.value("ures")), employees::k_levkr1_empty);
        shown = true;
    });
    f->press("levkr1", ui_);
    EXPECT_TRUE(shown);
}

} // namespace
