// The students' dialogs over their models: a new student with the defaults, the checks when a
// box is left, the required data on "Ok", "Mégsem"; the approval of an import work table.
#include <gtest/gtest.h>

#include "app/workstation.h"
#include "core/text.h"
#include "employees/checks.h"
#include "platform/store/cursor.h"
#include "service/student_dialogs.h"
#include "support/firm_month.h"

namespace dax::service {
namespace {

namespace store = platform::store;

class StudentDialogs : public testing::FirmMonthData {
protected:
    StudentDialogs() : FirmMonthData("201703") {}

    std::unique_ptr<StudentEntryDialog> entry() {
        // The fixed day, 17 March 2017, keeps the defaults taken from the date independent of the
        // day the tests run.
        auto d = std::make_unique<StudentEntryDialog>(app_, [] { return Date(2017, 3, 17); });
        // ASSERT cannot be used in a function that returns a value, so a dialog that failed to
        // open is still handed back.
        EXPECT_TRUE(d->open(ui_));
        return d;
    }
    // Starts student "77" and fills every required box of a man.
    void fill(StudentEntryDialog& d) {
        // The key comes first, as it starts the student; the dialog puts the firm before it, so
        // "77" is stored as ABC77.
        ASSERT_TRUE(d.edit("azonosito", std::string("77"), ui_));
        for (const auto& [box, v] : std::vector<std::pair<const char*, forms::Value>>{
                 {"fotorzs.dnev", std::string("Kiss")},
                 {"fotorzs.dnev1", std::string("Péter")},
                 {"fotorzs.anev", std::string("Nagy")},
                 {"fotorzs.anev1", std::string("Éva")},
                 {"fotorzs.neme", std::string("1")},
                 {"fotorzs.szhely", std::string("Pécs")},
                 {"fotorzs.szido", Date(1998, 2, 3)},
                 {"fotorzs.adosz", std::string("8414090001")},
                 {"fotorzs.taj", std::string("123456788")},
                 {"fotorzs.airsz", std::string("7621")},
                 {"fotorzs.avaros", std::string("Pécs")},
                 {"fotorzs.autca", std::string("Király")}})
            ASSERT_TRUE(d.edit(box, v, ui_)) << box;
    }
    // Reads the first row alone, which is enough while a test stores one student. Dates come back
    // as "2017.03.01", numbers without decimals and text without its trailing blanks; a field of
    // another type, such as a logical one, would throw from std::get.
    std::string stored(const std::string& table, const std::string& field) {
        store::Cursor c = db_->cursor(table);
        c.go_top();
        if (c.eof()) return "<none>";
        const store::Value v = c.get(field);
        if (const auto* d = std::get_if<Date>(&v)) return d->str();
        if (const auto* n = std::get_if<Decimal>(&v)) return n->str(0);
        return text::trim_right(std::get<std::string>(v));
    }
    long count(const std::string& table) { return static_cast<long>(rows(table).size()); }
};

TEST_F(StudentDialogs, ANewStudentIsStoredWithTheDefaultsOfTheMonthOfEntry) {
    auto d = entry();
    fill(*d);
    EXPECT_EQ(count("fotorzs"), 0); // held until "Ok"
    d->press("ok", ui_);
    EXPECT_TRUE(d->close_requested());
    EXPECT_EQ(text::trim(d->result()), "ABC77");
    // The dialog was opened on the 17th, but entry counts from the first of that month.
    EXPECT_EQ(stored("fotorzs", "belep"), "2017.03.01");
    EXPECT_EQ(stored("fotorzs", "alkmin"), "44");
    EXPECT_EQ(stored("fotorzs", "tnev"), "Kiss Péter");
    EXPECT_EQ(stored("tstb", "meid"), "2017.03.01");
    EXPECT_EQ(stored("tstb", "lnev"), "Kiss"); // the name left copies into the birth name
    EXPECT_EQ(stored("tstb", "allamp"), "HU");
    EXPECT_EQ(stored("tstb", "hetiido"), "20");
    EXPECT_EQ(stored("tfeor", "datum"), "2017.03.01");
    EXPECT_EQ(stored("tfeor", "feorsz"), "2117");
}

TEST_F(StudentDialogs, MissingDataAreListedAndAWomanNeedsHerBirthName) {
    auto d = entry();
    fill(*d);
    ASSERT_TRUE(d->edit("fotorzs.neme", std::string("2"), ui_));
    // fill() never types the birth name; it was copied from the name, so it must be emptied here
    // to be missing.
    ASSERT_TRUE(d->edit("tstb.lnev", std::string(""), ui_));
    ASSERT_TRUE(d->edit("fotorzs.autca", std::string(""), ui_));
    d->press("ok", ui_);
    // One message names each missing box on a line of its own, so the user need not press "Ok"
    // again to learn of the next.
    EXPECT_EQ(ui_.messages().back(), "HIBA: Születési név\nUtca neve\n");
    EXPECT_FALSE(d->close_requested());
    EXPECT_EQ(count("fotorzs"), 0);
}

TEST_F(StudentDialogs, AFullNameThatDoesNotFitIsNamed) {
    auto d = entry();
    fill(*d);
    ASSERT_TRUE(d->edit("fotorzs.dnev1", std::string("Péter Pál"), ui_));
    // The joined name, with the blanks between its parts, comes to 36 characters, one more than
    // the 35 that fit.
    ASSERT_TRUE(d->edit("fotorzs.dnev2", std::string("Benedek Ambrus Ödönke"), ui_));
    d->press("ok", ui_);
    EXPECT_EQ(ui_.messages().back(), "HIBA: Dolgozó neve\nKiss Péter Pál Benedek Ambrus Ödönke\n35 "
                                     "karakter fér el.");
    EXPECT_FALSE(d->close_requested());
    EXPECT_EQ(count("fotorzs"), 0);
}

TEST_F(StudentDialogs, OnTheOpenersTablesTheStudentIsPartOfItsTransaction) {
    auto opener = app_.open_env();
    // The third argument makes the dialog work on the opener's tables instead of a store of its
    // own, so its rows fall under the opener's transaction.
    auto d = std::make_unique<StudentEntryDialog>(
        app_, [] { return Date(2017, 3, 17); }, opener.get());
    ASSERT_TRUE(d->open(ui_));
    {
        // The transaction is never committed, so leaving the block rolls it back, even though the
        // dialog has ended with "Ok" and its row could be counted inside.
        store::Transaction tx(*opener);
        fill(*d);
        d->press("ok", ui_);
        ASSERT_TRUE(d->close_requested());
        EXPECT_EQ(opener->count("fotorzs"), 1);
        // The opener gives up its work: the student goes with it.
    }
    // The sum of the three tables is zero just when none of them kept a row.
    EXPECT_EQ(count("fotorzs") + count("tstb") + count("tfeor"), 0);
}

TEST_F(StudentDialogs, AnExistingKeyClosesTheDialog) {
    add("fotorzs", {{"azon", std::string("ABC77")}});
    auto d = entry();
    ASSERT_TRUE(d->edit("azonosito", std::string("77"), ui_));
    EXPECT_EQ(ui_.messages().back(), "HIBA!: Már van ilyen azonositó.");
    EXPECT_TRUE(d->close_requested());
    // The empty result tells the opener that no student was made, as it does after "Mégsem".
    EXPECT_TRUE(d->result().empty());
}

TEST_F(StudentDialogs, IdentifiersAreCheckedWhenTheirBoxIsLeft) {
    // taken is what edit() returns. It is independent of the message: "12345" is refused without a
    // word, while a number with a wrong check digit is reported and yet accepted.
    struct Case {
        const char* box;
        const char* value;
        bool taken;
        const char* message; // "" : none
    };
    // The last digit of both numbers is a check digit. For the TAJ 12345678 the weighted sum is
    // 188, so it must be 8, as in fill(), and 123456789 is wrong. For the tax number 841409000 the
    // sum 89 leaves 1 when divided by 11, so the final 2 is wrong.
    const std::vector<Case> cases = {
        {"fotorzs.taj", "X1234", true, ""},
        {"fotorzs.taj", "n1234", true, ""},
        {"fotorzs.taj", "000000000", false, employees::k_kotelezo},
        {"fotorzs.taj", "12345", false, ""},
        {"fotorzs.taj", "123456789", true, "A TAJ szám hibás! Ellenőrizze!"},
        {"fotorzs.adosz", "X12", true, ""},
        {"fotorzs.adosz", "0", false, employees::k_kotelezo},
        {"fotorzs.adosz", "8414090002", true, "Hibás az adóazonossító jel!"},
    };
    auto d = entry();
    ASSERT_TRUE(d->edit("azonosito", std::string("77"), ui_));
    for (const Case& c : cases) {
        // Without this a message from the case before would be taken for this one's.
        ui_.clear();
        EXPECT_EQ(d->edit(c.box, std::string(c.value), ui_), c.taken) << c.value;
        const auto m = ui_.messages();
        EXPECT_EQ(m.empty() ? "" : m.back(), std::string(*c.message ? "HIBA: " : "") + c.message)
            << c.value;
    }
    // A wrong account is told and kept.
    ui_.answer(false);
    EXPECT_TRUE(d->edit("fotorzs.bank", std::string("11773016-11111112"), ui_));
    // log() holds the bare text of the prompt, where messages() puts the title and a colon before
    // it.
    EXPECT_EQ(ui_.log().back().text, "11773016-11111112\nHibás bankszámla.\n");
}

TEST_F(StudentDialogs, CancelLeavesNoRow) {
    auto d = entry();
    fill(*d);
    d->press("megsem", ui_);
    EXPECT_TRUE(d->close_requested());
    EXPECT_TRUE(d->result().empty());
    EXPECT_EQ(count("fotorzs") + count("tstb") + count("tfeor"), 0);
}

class Approval : public testing::FirmMonthData {
protected:
    void build_hav(int rows) {
        // The dialog gets no table name, so the table must be made under the workstation's own
        // work table name, where it looks for it.
        const std::string name = app::work_table_name(app_.workstation, "HAV");
        db_->create_work_table({name,
                                {store::C("azon", 15), store::C("dnev", 30), store::D("szido"),
                                 store::N("ledora", 6, 2), store::C("akod", 3), store::N("ft", 10),
                                 store::C("mhely", 10), store::C("szoveg", 30), store::C("kod1", 3),
                                 store::N("bonusz", 10), store::C("megj", 20),
                                 store::N("oraber", 10), store::L("valaszt")},
                                {}});
        store::Cursor c = db_->cursor(name);
        // valaszt is left out, so each row starts without a tick.
        for (int i = 0; i < rows; ++i)
            c.append({{"azon", "ABC" + std::to_string(i)}, {"ft", Decimal(1000 + i)}});
    }
    std::unique_ptr<ApprovalDialog> approval() {
        auto d = std::make_unique<ApprovalDialog>(app_);
        EXPECT_TRUE(d->open(ui_));
        return d;
    }
};

TEST_F(Approval, AllTickedThenOkAsksAndReturnsTheCount) {
    build_hav(25);
    auto d = approval();
    EXPECT_EQ(d->grid_rows(ApprovalDialog::k_grid), 25);
    // Columns count from 0, so 12 is the thirteenth, in the place where valaszt stands in the work
    // table.
    EXPECT_EQ(d->layout().pages[0].items[0].grid.columns[12].heading, "Engedély");
    d->press("osszes", ui_);
    // The first answer refuses: the dialog stays open with its ticks, so the second "ok" can be
    // accepted without ticking the rows again.
    ui_.answer(false);
    d->press("ok", ui_);
    EXPECT_EQ(ui_.log().back().title, "FIGYELEM!");
    EXPECT_EQ(ui_.log().back().text, "Engedélyezett adat=25\nRendben van?,Tovább mehet?\n");
    EXPECT_FALSE(d->close_requested());
    EXPECT_EQ(d->grid_value(ApprovalDialog::k_grid, 24, "valaszt"), forms::Value(true));
    ui_.answer(true);
    d->press("ok", ui_);
    EXPECT_TRUE(d->close_requested());
    // The count is returned as text, right-aligned in ten places: eight blanks and "25".
    EXPECT_EQ(d->result(), "        25");
    // The ticks stay in the work table for the opener.
    store::Cursor hav = db_->cursor(app::work_table_name(app_.workstation, "HAV"));
    int ticked = 0;
    for (hav.go_top(); !hav.eof(); hav.skip())
        ticked += hav.logical("valaszt") ? 1 : 0;
    EXPECT_EQ(ticked, 25);
}

TEST_F(Approval, NothingApprovedClosesWithTheNotice) {
    build_hav(3);
    auto d = approval();
    // One tick is set first, so that "Mégsem" has something to withdraw; the row must read false
    // afterwards.
    ASSERT_TRUE(d->grid_edit(ApprovalDialog::k_grid, 1, "valaszt", true, ui_));
    d->press("megsem", ui_);
    EXPECT_EQ(ui_.messages().back(), "KÖZLEMÉNY: Nincs engedélyezett adat.");
    EXPECT_EQ(d->grid_value(ApprovalDialog::k_grid, 1, "valaszt"), forms::Value(false));
    // A second dialog on the same table finds no tick left over, so "ok" gives the notice instead
    // of asking about one approved row.
    auto again = approval();
    again->press("ok", ui_);
    EXPECT_EQ(ui_.messages().back(), "KÖZLEMÉNY: Nincs engedélyezett adat.");
    EXPECT_TRUE(again->result().empty());
}

TEST_F(Approval, WithoutTheWorkTableTheDialogDoesNotOpen) {
    // Built directly, because approval() expects the opening to succeed; build_hav() is not
    // called, so there is no table to show.
    ApprovalDialog d(app_);
    EXPECT_FALSE(d.open(ui_));
    EXPECT_EQ(ui_.messages().back(), "MEGJEGYZÉS: Nincs értékelhető adat");
}

} // namespace
} // namespace dax::service
