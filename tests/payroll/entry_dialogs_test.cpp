/*
 * Drives the dialogs rog3, rog1 and arfkr of the payroll entry form, on their own and through the
 * form that opens them. The schedule and rate dialogs work on the database and write an accepted
 * cell at once, which the tests confirm through separate cursors. The severance dialog works on
 * the entry form's havi buffer instead, so its changes stay in memory and go when the form
 * cancels.
 */
#include "payroll/entry_dialogs.h"

#include <gtest/gtest.h>

#include "forms/values.h"
#include "payroll/entry_form.h"
#include "payroll_fixture.h"

namespace dax::payroll {
namespace {

namespace store = platform::store;

class EntryDialogs : public testing::PayrollData {
protected:
    // The search key is tipus padded to 15 characters, then the two-digit month: "ALAP", eleven
    // blanks, "03".
    store::Cursor naptar(const std::string& tipus, const std::string& ho) {
        return row("naptar", "tipus", text::pad_right(tipus, 15) + ho);
    }
};

// ---------------------------------------------------------------- rog3

TEST_F(EntryDialogs, TheOfficialScheduleTakesOnlyTheFlagAndRefusesTheCheck) {
    add_row("napfej", {{"tipus", "ALAP"}});
    WorkScheduleDialog rog3(*db_, "ALAP", "ABC0001", "Kiss Anna", 2017, Date(2017, 3, 31));
    EXPECT_EQ(forms::text_of(rog3.value("tipus")), "ALAP");
    EXPECT_EQ(rog3.grid_rows("naptar"), 12);
    // Grid rows count from 0, so row 2 is March.
    EXPECT_EQ(forms::text_of(rog3.grid_value("naptar", 2, "ho")), "03");
    EXPECT_EQ(forms::number_of(rog3.grid_value("naptar", 2, "ora01")), Decimal(8));
    EXPECT_EQ(forms::text_of(rog3.grid_value("naptar", 2, "ora04")), ""); // a Saturday
    for (const char* column : {"mnap", "unnep", "orak", "ora01", "ho"})
        EXPECT_FALSE(rog3.grid_editable("naptar", 2, column)) << column;
    EXPECT_FALSE(rog3.grid_edit("naptar", 2, "ora01", Decimal(4), ui_));
    EXPECT_EQ(naptar("ALAP", "03").num("ora01"), Decimal(8));
    EXPECT_TRUE(rog3.grid_edit("naptar", 2, "elter", true, ui_));
    EXPECT_TRUE(naptar("ALAP", "03").logical("elter"));
    EXPECT_EQ(rog3.grid_style("naptar", 2, "ora04").background, forms::colours::saturday);
    EXPECT_EQ(rog3.grid_style("naptar", 2, "ora05").background, forms::colours::sunday);

    rog3.press("ellenor", ui_);
    // The log joins title and text with ": ", so the leading colon means that this message has an
    // empty title.
    EXPECT_EQ(ui_.messages(),
              std::vector<std::string>{": Az 'ALAP' munkarend itt nem változtatható!\n"
                                       "Ha az 'ALAP' munkarendet akarja módosítani\n"
                                       "használja a Beállítások/Munkaügy naptár programot!"});
    rog3.press("kilep", ui_);
    EXPECT_TRUE(rog3.close_requested());
}

TEST_F(EntryDialogs, TheMonthCheckOffersTheCountedHoursOfTheWorkingMonth) {
    add_row("napfej", {{"tipus", "SAJAT"}});
    // The day cells hold hours and minutes, while orak holds decimal hours: 7.30 is seven and a
    // half hours, so the count is 8 + 7.5 = 15.5 and not 15.30.
    add_row("naptar", {{"tipus", "SAJAT"},
                       {"ho", "03"},
                       {"mnap", 2},
                       {"orak", 10},
                       {"ora01", 8},
                       {"ora30", Decimal::parse("7.30")}});
    add_row("naptar", {{"tipus", "SAJAT"}, {"ho", "04"}});
    WorkScheduleDialog rog3(*db_, "SAJAT", "ABC0001", "Kiss Anna", 2017, Date(2017, 3, 31));
    // Row 3 is April although only March and April were stored, so the rows go by month and not by
    // stored position.
    EXPECT_TRUE(rog3.grid_edit("naptar", 3, "ora03", Decimal(6), ui_)); // April, written at once
    EXPECT_EQ(naptar("SAJAT", "04").num("ora03"), Decimal(6));
    ui_.answer(true);
    rog3.press("ellenor", ui_);
    // One question only: the check covers March, the month of the date given to the dialog, and
    // leaves the edited April alone.
    ASSERT_EQ(ui_.log().size(), 1u);
    EXPECT_EQ(ui_.log()[0].title, "03.HÓNAP ÖSSZEADHATÓ?");
    EXPECT_EQ(ui_.log()[0].text, " Munkaóra=10.00 Számitott=15.50\nELTÉRÉS");
    // Two days have hours, which agrees with mnap; the yes changes orak alone, from 10 to 15.5.
    EXPECT_EQ(naptar("SAJAT", "03").num("mnap"), Decimal(2));
    EXPECT_EQ(naptar("SAJAT", "03").num("orak"), Decimal::parse("15.5"));
}

// ---------------------------------------------------------------- rog1

TEST_F(EntryDialogs, TheSeveranceMonthsStayBetweenZeroAndTwelveAndGoWithACancel) {
    const std::string e = add_employee("0001", "Kiss Anna");
    add_row("ber", {{"azon", e + "201703"}});
    // This row is stored first and has torthavi filled. Reading 2 below shows that the dialog
    // takes the month's own row, where torthavi is blank.
    add_row("havi", {{"azon", e + "201703"}, {"torthavi", "1"}});
    add_row("havi", {{"azon", e + "201703"}, {"vegho", 2}});
    EntryForm f(app_);
    ASSERT_TRUE(f.open(ui_));
    SeveranceMonthsDialog rog1(f.buffer("havi"));
    EXPECT_EQ(rog1.value("vegho"), store::Value(Decimal(2)));
    // The limits themselves are allowed, so the refused values are the ones just outside them.
    for (int bad : {-1, 13})
        EXPECT_FALSE(rog1.edit("kovho", Decimal(bad), ui_)) << bad;
    EXPECT_TRUE(rog1.edit("vegho", Decimal(12), ui_));
    EXPECT_TRUE(rog1.edit("kovho", Decimal(0), ui_));
    rog1.press("ok", ui_);
    EXPECT_TRUE(rog1.close_requested());
    // The blank at the end of the key stands for the empty torthavi of the own row. The table
    // still has 2 because "ok" leaves the new value in the form's buffer.
    EXPECT_EQ(row("havi", "azon", e + "201703 ").num("vegho"), Decimal(2)); // held
    f.cancel();
    EXPECT_EQ(rog1.value("vegho"), store::Value(Decimal(2)));
}

// ---------------------------------------------------------------- arfkr

TEST_F(EntryDialogs, TheRatesAreWrittenAtOnceAndTheCodeIsFoundInTheFormulas) {
    add_row("arf15", {{"evho", "201612"}});
    add_row("arf15", {{"evho", "201701"}, {"arf", Decimal::parse("309.5")}});
    {
        EuroRateDialog arfkr(*db_);
        // No formula mentions the rate yet, so there is no code to show.
        EXPECT_EQ(arfkr.value("kod"), store::Value(std::string("???")));
    }
    add_row("matrix", {{"alg1", "potlek.ora*1"}});
    add_row("matrix", {{"alg1", "potlek.ora*arf15.arf*8.5"}});
    EuroRateDialog arfkr(*db_);
    // The code points to the second matrix row, the one whose formula contains arf15.arf.
    EXPECT_EQ(arfkr.value("kod"), store::Value(std::string("2")));
    ASSERT_EQ(arfkr.grid_rows("arf15"), 2);
    EXPECT_EQ(arfkr.grid_value("arf15", 0, "evho"), store::Value(std::string("2016.12")));
    EXPECT_FALSE(arfkr.grid_editable("arf15", 0, "evho"));
    EXPECT_TRUE(arfkr.grid_edit("arf15", 0, "arf", Decimal::parse("311.25"), ui_));
    // The refused rate must leave the stored 309.5 as it was, which the cursor checks below.
    EXPECT_FALSE(arfkr.grid_edit("arf15", 1, "arf", Decimal(1000), ui_));
    store::Cursor c = db_->cursor("arf15");
    c.go_top();
    EXPECT_EQ(c.num("arf"), Decimal::parse("311.25"));
    c.skip();
    EXPECT_EQ(c.num("arf"), Decimal::parse("309.5"));
}

TEST_F(EntryDialogs, TheEntryFormOpensThemByNameOverItsMonth) {
    const std::string e = add_employee("0001", "Kiss Anna");
    add_row("ber", {{"azon", e + "201703"}});
    add_row("havi", {{"azon", e + "201703"}});
    EntryForm f(app_);
    std::vector<std::string> shown;
    // Takes the place of the screen: it notes which dialog came and can edit it before control
    // returns to the form.
    f.set_dialog_runner([&](forms::FormModel& d, platform::prompt::Ui& ui) {
        shown.push_back(d.layout().name + ":" + forms::text_of(d.value("tnev")));
        if (d.layout().name == "rog1") {
            EXPECT_TRUE(d.edit("vegho", Decimal(3), ui));
        }
    });
    ASSERT_TRUE(f.open(ui_));
    EXPECT_TRUE(f.open_dialog("rog3", ui_));
    EXPECT_TRUE(f.open_dialog("rog1", ui_));
    f.press("arf", ui_);
    EXPECT_FALSE(f.open_dialog("rog9", ui_));
    // The unknown name rog9 never reaches the runner, so it leaves no entry here.
    EXPECT_EQ(shown, (std::vector<std::string>{"rog3:Kiss Anna", "rog1:0", "arfkr:"}));
    // The edit made inside the runner went straight into the form's own buffer.
    EXPECT_EQ(f.buffer("havi").num(0, "vegho"), Decimal(3));
}

TEST_F(EntryDialogs, OpenedByNameTheyAskTheEntryFormsRight) {
    for (const char* name : {"rog3", "rog1", "arfkr"}) {
        auto d = open_entry_dialog(app_, name);
        ASSERT_TRUE(d) << name;
        EXPECT_EQ(d->layout().name, name);
        EXPECT_TRUE(d->open(ui_)) << name;
    }
    EXPECT_FALSE(open_entry_dialog(app_, "rog"));
    forms::AppContext nobody = app_;
    nobody.check_right = nullptr;
    // The dialog is still created without a rights check to ask; open() is what refuses.
    EXPECT_FALSE(open_entry_dialog(nobody, "arfkr")->open(ui_));
}

} // namespace
} // namespace dax::payroll
