/*
 * Presses the absence form's buttons and picks in its grids as a user would, against the fixture's
 * database and a scripted ui_, then checks messages, mode and the tavol table. A new entry runs
 * from c_belep to a choice in "kodok", which makes the row under work, then to the dates and c_ok,
 * which stores it and goes back to Browse; c_megs drops it instead. Employees, accounts and stored
 * rows are put in before open(), and an answer is given to ui_ before the press that asks for it.
 */
#include "timedata/absence_entry_form.h"

#include <gtest/gtest.h>

#include "forms_fixture.h"

namespace dax::timedata {
namespace {

using testing::FormData;
using Mode = AbsenceEntryForm::Mode;
namespace store = platform::store;
using Strings = std::vector<std::string>;

class AbsenceEntry : public FormData {
protected:
    // kiss_ keeps the employee's key. On its own it keys the yearly szabi row; with year and month
    // appended, as in kiss_ + "201703", it keys tavol and pay records.
    AbsenceEntry() : kiss_(add_employee("1", "Kiss")) {}
    std::unique_ptr<AbsenceEntryForm> open() {
        auto f = std::make_unique<AbsenceEntryForm>(app_);
        // EXPECT_TRUE does not stop a test, so the form is handed back even when opening it
        // failed.
        EXPECT_TRUE(f->open(ui_));
        return f;
    }
    int code_row(const AbsenceEntryForm& f, const std::string& kod) {
        for (int i = 0; i < f.grid_rows("kodok"); ++i)
            if (std::get<std::string>(f.grid_value("kodok", i, "kod")) == kod) return i;
        // A code missing from the grid gives -1, which enter() passes straight on to grid_select;
        // the check of work_row() after it catches a choice that made no row.
        return -1;
    }
    // "Belép", a code, and the dates by the date picker.
    void enter(AbsenceEntryForm& f, const std::string& kod, Date tol, Date ig) {
        f.press("c_belep", ui_);
        // A failed ASSERT leaves only enter(), so the calling test runs on with a half-filled row.
        ASSERT_TRUE(f.code_list_visible());
        f.grid_select("kodok", code_row(f, kod), ui_);
        ASSERT_GE(f.work_row(), 0);
        ASSERT_TRUE(f.date_picked(f.work_row(), "tol", tol, ui_));
        ASSERT_TRUE(f.date_picked(f.work_row(), "ig", ig, ui_));
    }
    // The month in the key is given apart from the dates, so a test can store a row keyed to April
    // whose dates lie in March. The day count is stored as passed, not worked out, and the result
    // is the record number that at() takes.
    std::int64_t stored_absence(const std::string& month, const std::string& kod, Date tol, Date ig,
                                int nap) {
        return add("tavol", {{"azon", kiss_ + month},
                             {"kod", kod},
                             {"megn", std::string(kod == "05" ? "Fizetett távollét" : "")},
                             {"tol", tol},
                             {"ig", ig},
                             {"nap", Decimal(nap)}});
    }
    std::string kiss_;
};

TEST_F(AbsenceEntry, HolidayByTheDatePickerIsCountedAndStored) {
    add("szabi", {{"azon", kiss_}, {"ev", std::string("2017")}, {"alapszab", Decimal(20)}});
    auto f = open();
    enter(*f, "03", Date(2017, 3, 6), Date(2017, 3, 10));
    // 6 to 10 March 2017 is Monday to Friday: 5 days, and at 8 hours a day 40 hours.
    EXPECT_EQ(f->rows().num(f->work_row(), "nap"), Decimal(5));
    EXPECT_EQ(f->rows().num(f->work_row(), "ora"), Decimal(40));
    // The row under work lives in the form alone until Ok.
    EXPECT_EQ(count("tavol"), 0);
    f->press("c_ok", ui_);
    // No question comes up, because 5 days fit in the 20 of the szabi row.
    EXPECT_TRUE(ui_.messages().empty());
    EXPECT_EQ(f->mode(), Mode::Browse);
    store::Cursor t = db_->cursor("tavol");
    t.go_top();
    ASSERT_FALSE(t.eof());
    EXPECT_EQ(t.str("azon"), kiss_ + "201703");
    EXPECT_EQ(t.num("nap"), Decimal(5));
    EXPECT_FALSE(t.logical("jel"));
}

TEST_F(AbsenceEntry, TypedDatesAreNotCounted) {
    add("szabi", {{"azon", kiss_}, {"ev", std::string("2017")}, {"alapszab", Decimal(20)}});
    auto f = open();
    f->press("c_belep", ui_);
    f->grid_select("kodok", code_row(*f, "03"), ui_);
    const int w = f->work_row();
    // grid_edit stands for typing. With datfg left as the fixture has it, typed dates leave the
    // day count at 0 and the user fills in days and hours.
    ASSERT_TRUE(f->grid_edit("tavol", w, "tol", Date(2017, 3, 6), ui_));
    ASSERT_TRUE(f->grid_edit("tavol", w, "ig", Date(2017, 3, 10), ui_));
    EXPECT_EQ(f->rows().num(w, "nap"), Decimal(0));
    ASSERT_TRUE(f->grid_edit("tavol", w, "nap", Decimal(4), ui_));
    ASSERT_TRUE(f->grid_edit("tavol", w, "ora", Decimal(30), ui_));
    f->press("c_ok", ui_);
    store::Cursor t = db_->cursor("tavol");
    t.go_top();
    // The typed figures are stored as they are, even though 4 days at 8 hours would be 32 and not
    // 30.
    EXPECT_EQ(t.num("nap"), Decimal(4));
    EXPECT_EQ(t.num("ora"), Decimal(30));
}

TEST_F(AbsenceEntry, WithThePickerSwitchedOnTheEndDateCounts) {
    add("szabi", {{"azon", kiss_}, {"ev", std::string("2017")}, {"alapszab", Decimal(20)}});
    store::Cursor h = db_->cursor("hvez");
    h.go_top();
    // datfg makes typed dates count as picked ones do. It is set before the form is opened.
    h.replace("datfg", true);
    auto f = open();
    f->press("c_belep", ui_);
    f->grid_select("kodok", code_row(*f, "03"), ui_);
    const int w = f->work_row();
    ASSERT_TRUE(f->grid_edit("tavol", w, "tol", Date(2017, 3, 13), ui_));
    ASSERT_TRUE(f->grid_edit("tavol", w, "ig", Date(2017, 3, 17), ui_));
    EXPECT_EQ(f->rows().num(w, "nap"), Decimal(4)); // the 15th is a public holiday
    EXPECT_EQ(f->rows().num(w, "ora"), Decimal(32));
}

TEST_F(AbsenceEntry, CalculatedMonthsAreRefused) {
    // A pay record for February is what makes that month count as calculated.
    add_pay_record(kiss_ + "201702");
    // This row serves the second half of the test, where an existing row of the calculated month
    // is to be changed and deleted.
    stored_absence("201702", "03", Date(2017, 2, 6), Date(2017, 2, 6), 1);
    auto f = open();
    enter(*f, "03", Date(2017, 2, 13), Date(2017, 2, 14));
    f->press("c_ok", ui_);
    EXPECT_EQ(ui_.messages(), Strings{"HIBA: 2017.02 hónap már számfejtve van.\nIlyen dátumot "
                                      "itt már nem rögzithet.\nCsak a rögzitő/számfejtő "
                                      "programban kezelhető."});
    // A refusal at Ok keeps the entry open, so c_megs has to drop it; the one row counted
    // afterwards is the one stored at the start.
    EXPECT_EQ(f->mode(), Mode::New);
    f->press("c_megs", ui_);
    EXPECT_EQ(count("tavol"), 1);

    ui_.clear();
    f->grid_select("tavol", 0, ui_);
    f->press("c_modos", ui_);
    f->press("c_torol", ui_);
    // Strings(2, ...) is the vector's count constructor: the same message twice, once for c_modos
    // and once for c_torol.
    EXPECT_EQ(ui_.messages(), Strings(2, "HIBA: Számfejtett adat.\nCsak a rögzitő/számfető "
                                         "programban kezelhető."));
    EXPECT_EQ(f->mode(), Mode::Browse);
}

TEST_F(AbsenceEntry, ConsistencyFindingsKeepTheRowUnderWork) {
    stored_absence("201703", "05", Date(2017, 3, 6), Date(2017, 3, 10), 5);
    auto f = open();
    // The new row begins on 10 March, the last day of the stored one, so a single shared day is
    // enough for an overlap.
    enter(*f, "05", Date(2017, 3, 10), Date(2017, 3, 14));
    f->press("c_ok", ui_);
    EXPECT_EQ(ui_.messages(),
              Strings{"HIBA: 2017.03.10-2017.03.14 ELTÉRŐ ELŐZŐ TÁRGYHÓ,vagy átfedés."});
    EXPECT_EQ(f->mode(), Mode::New);
    EXPECT_EQ(count("tavol"), 1);
    // The refused row is still under work, so its dates can be picked again. 28 March to 3 April
    // clears the overlap but crosses the end of the month, which brings the next finding.
    ASSERT_TRUE(f->date_picked(f->work_row(), "tol", Date(2017, 3, 28), ui_));
    ASSERT_TRUE(f->date_picked(f->work_row(), "ig", Date(2017, 4, 3), ui_));
    ui_.clear();
    f->press("c_ok", ui_);
    EXPECT_EQ(ui_.messages(), Strings{"HIBA: 2017.03.28-2017.04.03 A hónapok közötti "
                                      "áthúzódót meg kell bontani."});
    // The row-change guard.
    ui_.clear();
    // With two rows in the grid, the other one is whichever index is not the work row. The choice
    // must be refused and the current row must stay.
    const int work = f->work_row();
    f->grid_select("tavol", work == 0 ? 1 : 0, ui_);
    EXPECT_EQ(ui_.last_title(), "FIGYELMEZTETÉS");
    EXPECT_EQ(f->grid_current("tavol"), work);
    f->press("c_megs", ui_);
    EXPECT_EQ(f->rows().size(), 1);
}

TEST_F(AbsenceEntry, HolidayBeyondTheAccountAsksAndYesStores) {
    add("szabi", {{"azon", kiss_}, {"ev", std::string("2017")}, {"alapszab", Decimal(20)}});
    // 18 days from January's pay record and 2 from February's stored row make 20 taken out of 20,
    // so one more day goes beyond the account.
    add_pay_record(kiss_ + "201701", {{"szabnap", Decimal(18)}});
    stored_absence("201702", "03", Date(2017, 2, 6), Date(2017, 2, 7), 2);
    auto f = open();
    enter(*f, "03", Date(2017, 3, 6), Date(2017, 3, 6));
    ui_.answer(true);
    f->press("c_ok", ui_);
    // Exactly one entry, the question itself; the ASSERT also guards the index used below.
    ASSERT_EQ(ui_.log().size(), 1u);
    EXPECT_EQ(ui_.log()[0].title, "HIBA!!");
    EXPECT_EQ(ui_.log()[0].text,
              "Megállapitott szabadság=20\nEddig kivett=20\nMost  kivett=1\nTovább engedjem?");
    EXPECT_EQ(count("tavol"), 2);
    EXPECT_EQ(f->mode(), Mode::Browse);
}

TEST_F(AbsenceEntry, DeleteIsHeldBackUntilOk) {
    stored_absence("201703", "05", Date(2017, 3, 6), Date(2017, 3, 10), 5);
    add_employee("2", "Nagy");
    auto f = open();
    f->grid_select("dolgozok", 1, ui_); // Nagy has no rows
    f->press("c_torol", ui_);
    EXPECT_EQ(ui_.messages(), Strings{"HIBA: Nincs kijelölve."});
    f->grid_select("dolgozok", 0, ui_);
    // The yes is for the question c_torol asks, whose title is the description of the row to be
    // deleted.
    ui_.answer(true);
    f->grid_select("tavol", 0, ui_);
    f->press("c_torol", ui_);
    EXPECT_EQ(ui_.log().back().title, "Fizetett távollét");
    EXPECT_EQ(f->mode(), Mode::Delete);
    // Delete mode only marks the row; the record goes at c_ok.
    EXPECT_EQ(count("tavol"), 1);
    f->press("c_ok", ui_);
    EXPECT_EQ(count("tavol"), 0);
    EXPECT_EQ(f->mode(), Mode::Browse);
}

TEST_F(AbsenceEntry, RowColoursAndTheFocusAfterAChosenEmployee) {
    // Nagy left in February; his working month (March) is calculated.
    add_employee("2", "Nagy", {{"kilepdat", Date(2017, 2, 28)}, {"szamfejt", std::string("  I")}});
    stored_absence("201703", "05", Date(2017, 3, 6), Date(2017, 3, 10), 5);
    stored_absence("201704", "05", Date(2017, 3, 27), Date(2017, 3, 31), 5); // starts in March
    auto f = open();
    const auto style = [&](const char* grid, int row) { return f->grid_style(grid, row, "kod"); };
    EXPECT_EQ(style("dolgozok", 0).foreground, forms::colours::current);
    EXPECT_TRUE(style("dolgozok", 0).bold);
    EXPECT_EQ(style("dolgozok", 1).foreground, forms::colours::leaver);
    // The marks in szamfejt go by position: the third character of "  I" is March. That gives the
    // background, while the leaving date gives the foreground.
    EXPECT_EQ(style("dolgozok", 1).background, forms::colours::calculated);
    EXPECT_EQ(style("dolgozok", 0).background, "");
    ASSERT_EQ(f->grid_rows("tavol"), 2);
    EXPECT_EQ(style("tavol", 0).foreground, "");
    EXPECT_EQ(style("tavol", 0).background, "");
    // The month in the key decides this colour, not the dates: the row starts on 27 March but is
    // keyed 201704.
    EXPECT_EQ(style("tavol", 1).foreground, forms::colours::other_month);

    // A new row (no month in its key yet: black) and the row under work on yellow.
    f->press("c_belep", ui_);
    f->grid_select("kodok", code_row(*f, "03"), ui_);
    const int added = f->work_row();
    ASSERT_GE(added, 0);
    ASSERT_TRUE(f->date_picked(added, "tol", Date(2017, 5, 2), ui_));
    EXPECT_EQ(style("tavol", added).background, forms::colours::pending_new);
    EXPECT_EQ(style("tavol", added).foreground, "");
    f->press("c_megs", ui_);
    ASSERT_EQ(f->grid_rows("tavol"), 2);
    f->press("c_modos", ui_);
    // Here Modify is pressed before a row is chosen, and the row chosen then comes under work.
    f->grid_select("tavol", 0, ui_);
    EXPECT_EQ(style("tavol", 0).background, forms::colours::pending_new);
    f->press("c_megs", ui_);
    // A deleted row on red until Ok.
    ui_.answer(true);
    f->grid_select("tavol", 0, ui_);
    f->press("c_torol", ui_);
    ASSERT_EQ(f->mode(), Mode::Delete);
    EXPECT_EQ(style("tavol", 0).background, forms::colours::pending_deleted);
    f->press("c_megs", ui_);
    EXPECT_EQ(style("tavol", 0).background, "");

    // Choosing an employee sends the focus to "Ok".
    f->take_focus();
    f->grid_select("dolgozok", 1, ui_);
    EXPECT_EQ(f->take_focus().name, "c_ok");
}

TEST_F(AbsenceEntry, AnotherWorkstationsChangeIsNotOverwritten) {
    const std::int64_t r = stored_absence("201703", "05", Date(2017, 3, 6), Date(2017, 3, 10), 5);
    auto f = open();
    f->grid_select("tavol", 0, ui_);
    f->press("c_modos", ui_);
    ASSERT_EQ(f->mode(), Mode::Modify);
    ASSERT_TRUE(f->grid_edit("tavol", 0, "nap", Decimal(4), ui_));
    // The record changes from 5 to 3 days behind the open form, while the form holds a typed 4.
    at("tavol", r).replace("nap", Decimal(3)); // another workstation
    f->press("c_ok", ui_);
    EXPECT_EQ(ui_.last_title(), "HIBA");
    EXPECT_EQ(at("tavol", r).num("nap"), Decimal(3));
    EXPECT_EQ(f->mode(), Mode::Browse);
    // The typed 4 is dropped and the form shows the stored value again.
    EXPECT_EQ(f->rows().num(0, "nap"), Decimal(3));
}

} // namespace
} // namespace dax::timedata
