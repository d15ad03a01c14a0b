// The leaving form: recording and revoking a leaving through its buffer, the checks of "Ok", the
// leaver mark, and the holiday account built after every store.
#include <gtest/gtest.h>

#include "certificates/leaving_form.h"
#include "certificates_fixture.h"
#include "text_host.h"

namespace dax::certificates {
namespace {

namespace store = platform::store;

// Edits go into a buffer that reaches the table only through "Ok". The tests therefore compare two
// views: form_.value shows the buffer and stored shows the table.
class LeavingFormTest : public testing::CertificateData {
public:
    LeavingFormTest() {
        azon_ = employee("Kovács", "Anna", {{"belep", Date(2017, 2, 1)}});
        other_ = employee("Antal", "Béla");
        auto host = std::make_unique<testing::TextHost>();
        host_ = host.get();
        form_.set_report_host(std::move(host));
        form_.set_reports_dir(std::filesystem::path(DAX_SOURCE_DIR) / "reports");
        EXPECT_TRUE(form_.open(ui_));
    }
    // Makes the employee of `azon` current through the list.
    void pick(const std::string& azon) {
        // Looks the employee up by identifier each time, because storing or revoking a leaving
        // moves rows in the list.
        for (int r = 0; r < form_.grid_rows("dolgozok"); ++r)
            if (std::get<std::string>(form_.grid_value("dolgozok", r, "azon")) == azon) {
                form_.grid_select("dolgozok", r, ui_);
                return;
            }
        FAIL() << azon;
    }
    // Needs a current employee. If the button does not start an edit, the ASSERT ends this helper
    // before anything is typed or stored.
    void leave(Date d, const std::string& way) {
        form_.press("kilepes", ui_);
        ASSERT_TRUE(form_.editing());
        ASSERT_TRUE(form_.edit("kilepdat", d, ui_));
        ASSERT_TRUE(form_.edit("kilepmod", way, ui_));
        form_.press("c_ok", ui_);
    }
    // Searches the table with a new cursor, so it shows what is saved and not what the form is
    // holding.
    store::Cursor stored(const std::string& azon) {
        store::Cursor f = db_->cursor("fotorzs");
        f.set_order("azon");
        EXPECT_TRUE(f.seek_exact(azon));
        return f;
    }
    // Returns identifiers in list order, which lets a test check the sorting.
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (int r = 0; r < form_.grid_rows("dolgozok"); ++r)
            out.push_back(std::get<std::string>(form_.grid_value("dolgozok", r, "azon")));
        return out;
    }

    std::string azon_, other_;
    LeavingForm form_{app_};
    testing::TextHost* host_ = nullptr;
};

// After each refusal the form stays in the edit with what was typed, so the test corrects single
// fields and presses "Ok" again without starting over.
TEST_F(LeavingFormTest, OkChecksDateAndWayTogetherAndAgainstTheEntry) {
    pick(azon_);
    form_.press("kilepes", ui_);
    ASSERT_TRUE(form_.edit("kilepdat", Date(2017, 4, 30), ui_));
    form_.press("c_ok", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA!: Kilépés dátuma és módja!"});
    EXPECT_TRUE(form_.editing());
    // One day before the entry of 2017.02.01, the nearest date that must be refused.
    ASSERT_TRUE(form_.edit("kilepdat", Date(2017, 1, 31), ui_));
    ASSERT_TRUE(form_.edit("kilepmod", std::string("1"), ui_));
    form_.press("c_ok", ui_);
    EXPECT_EQ(ui_.last_title(), "HIBA");
    EXPECT_EQ(ui_.last_text(), "Belépés<==>kilépés dátum probléma");
    EXPECT_TRUE(form_.editing());
    // A way without a date is refused too; clearing the date clears the way.
    ASSERT_TRUE(form_.edit("kilepdat", Date(), ui_));
    EXPECT_EQ(text::trim(std::get<std::string>(form_.value("kilepmod"))), "");
    ASSERT_TRUE(form_.edit("kilepmod", std::string("1"), ui_));
    // The earlier messages are removed, because the same text was already shown once and would
    // hide a missing second one.
    ui_.clear();
    form_.press("c_ok", ui_);
    EXPECT_EQ(ui_.last_text(), "Kilépés dátuma és módja!");
    EXPECT_TRUE(stored(azon_).date("kilepdat").empty());
    // The entry date itself is accepted.
    ASSERT_TRUE(form_.edit("kilepdat", Date(2017, 2, 1), ui_));
    // The way typed before is still in the buffer, so only the date had to be filled in. Entry and
    // leaving on the same day pass the check.
    form_.press("c_ok", ui_);
    EXPECT_FALSE(form_.editing());
    EXPECT_EQ(stored(azon_).date("kilepdat"), Date(2017, 2, 1));
}

// Goes through storing, a revocation that is dropped and one that is carried out. The mark szn,
// the way and the place in the list must change together with the date.
TEST_F(LeavingFormTest, StoringMarksTheLeaverAndARevocationClearsIt) {
    EXPECT_EQ(names(), (std::vector<std::string>{other_, azon_})); // Antal before Kovács
    pick(other_);
    leave(Date(2017, 4, 30), "3");
    store::Cursor f = stored(other_);
    EXPECT_EQ(f.str("szn"), "K");
    EXPECT_EQ(f.str("kilepmod"), "3");
    EXPECT_EQ(names(), (std::vector<std::string>{azon_, other_})); // leavers after the staff
    // The employee moved from the first row to the second, yet stays current: the choice follows
    // the person and not the row.
    EXPECT_EQ(form_.employee(), other_);

    // A confirmed revocation dropped with "Mégsem" leaves the leaving stored.
    ui_.answer(true);
    // The answer is queued beforehand, because the question is asked while the button is being
    // handled.
    form_.press("c_modos", ui_);
    ASSERT_EQ(ui_.log().size(), 1u);
    EXPECT_EQ(ui_.log()[0].title, "Antal");
    EXPECT_EQ(ui_.log()[0].text, "Kilépés érvénytelen?");
    EXPECT_TRUE(form_.editing());
    EXPECT_TRUE(form_.state("kilepdat").read_only);
    // The date is already empty in the buffer, but read-only, so a revocation cannot be turned
    // into a different date.
    EXPECT_EQ(form_.value("kilepdat"), store::Value(Date()));
    form_.press("c_megs", ui_);
    EXPECT_EQ(stored(other_).date("kilepdat"), Date(2017, 4, 30));
    EXPECT_EQ(form_.value("kilepdat"), store::Value(Date(2017, 4, 30)));

    ui_.answer(true);
    form_.press("c_modos", ui_);
    form_.press("c_ok", ui_);
    f = stored(other_);
    EXPECT_TRUE(f.date("kilepdat").empty());
    // A one-character field comes back at its full width, so an empty mark is a blank and not an
    // empty string.
    EXPECT_EQ(f.str("szn"), " ");
    EXPECT_EQ(f.str("kilepmod"), " ");
    EXPECT_EQ(names(), (std::vector<std::string>{other_, azon_}));
}

TEST_F(LeavingFormTest, AnotherWorkstationsChangeMeanwhileIsNotOverwritten) {
    pick(azon_);
    form_.press("kilepes", ui_);
    ASSERT_TRUE(form_.edit("kilepdat", Date(2017, 4, 30), ui_));
    ASSERT_TRUE(form_.edit("kilepmod", std::string("1"), ui_));
    // Another workstation records a leaving of its own before this "Ok".
    stored(azon_).replace("kilepdat", Date(2017, 5, 31));
    // The table has changed since the edit began. Storing now would replace the other
    // workstation's 31 May with 30 April, so "Ok" must refuse.
    form_.press("c_ok", ui_);
    EXPECT_EQ(ui_.last_title(), "HIBA");
    EXPECT_NE(ui_.last_text().find("másik munkahely"), std::string::npos);
    // Unlike a failed check, this refusal ends the edit, since the buffer was based on data that
    // no longer hold.
    EXPECT_FALSE(form_.editing());
    store::Cursor f = stored(azon_);
    EXPECT_EQ(f.date("kilepdat"), Date(2017, 5, 31));
    // The way typed here was not written either, so the other workstation's date is not mixed with
    // values from this edit. As nothing was stored, no holiday account is built.
    EXPECT_EQ(f.str("kilepmod"), " ");
    EXPECT_FALSE(db_->has_work_table("WGEP1K4"));
}

// Buttons pressed at the wrong time must be harmless: no question, no edit and no work table.
TEST_F(LeavingFormTest, ButtonsOutsideTheirStateDoNothing) {
    pick(azon_);
    // No leaving date: "Módosit" asks nothing.
    form_.press("c_modos", ui_);
    EXPECT_TRUE(ui_.log().empty());
    EXPECT_FALSE(form_.editing());
    form_.press("c_ok", ui_);
    form_.press("c_megs", ui_);
    EXPECT_TRUE(ui_.log().empty());
    EXPECT_FALSE(db_->has_work_table("WGEP1K4"));
    // "Szabi" waits for the first "Ok" or "Mégsem" of an edit, and the list is locked in one.
    EXPECT_FALSE(form_.state("szabi").enabled);
    form_.press("kilepes", ui_);
    EXPECT_FALSE(form_.state("szabi").enabled);
    EXPECT_FALSE(form_.state("c_elso").enabled);
    // The first row is Antal, so the unchanged employee shows that the selection was ignored.
    // Otherwise the buffer of one person could be stored while another is current.
    form_.grid_select("dolgozok", 0, ui_);
    EXPECT_EQ(form_.employee(), azon_);
    form_.press("c_megs", ui_);
    // "Mégsem" enables "Szabi" without building an account, so the button itself has to cope with
    // a missing table and answers with a message.
    EXPECT_TRUE(form_.state("szabi").enabled);
    // This workstation never built the account.
    form_.press("szabi", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"MEGJEGYZÉS: Nincs értékelhető adat"});
}

// The account is built by "Ok", both after a leaving and after a revocation. The leaving date does
// not limit which months are counted.
TEST_F(LeavingFormTest, TheHolidayAccountCountsEveryPayRecordOfTheYear) {
    pay(azon_, 3, {{"szabnap", Decimal(2)}});
    pay(azon_, 4, {{"szabnap", Decimal(3)}, {"tanszab", Decimal(1)}});
    pay(azon_, 6, {{"szabnap", Decimal(4)}}); // after the leaving
    pick(azon_);
    leave(Date(2017, 4, 30), "1");
    store::Cursor k4 = db_->cursor(form_.holiday_table());
    ASSERT_EQ(k4.reccount(), 1); // no holiday absence: one row without absence data
    k4.go_top();
    // 2 + 3 + 4 from szabnap and 1 from tanszab. The 4 days of June are included although the
    // leaving is at the end of April.
    EXPECT_EQ(k4.num("szabnap"), Decimal(10));
    EXPECT_EQ(k4.str("rmez"), text::pad_right(azon_, 20));
    EXPECT_TRUE(k4.date("tol").empty());
    EXPECT_EQ(text::trim(k4.str("megn")), "");

    add("tavol", {{"azon", month(azon_, 3)},
                  {"kod", std::string("03")},
                  {"tol", Date(2017, 3, 6)},
                  {"ig", Date(2017, 3, 7)},
                  {"nap", Decimal(2)}});
    ui_.answer(true);
    form_.press("c_modos", ui_);
    // Revoking is a store as well, so it builds the account again, now with the absence added
    // above. The row with the empty date is replaced by one that starts on 6 March.
    form_.press("c_ok", ui_);
    store::Cursor again = db_->cursor(form_.holiday_table());
    EXPECT_EQ(again.reccount(), 1) << "made anew";
    again.go_top();
    EXPECT_EQ(again.date("tol"), Date(2017, 3, 6));
    form_.press("szabi", ui_);
    EXPECT_EQ(host_->dialogs, 1);
    ASSERT_EQ(host_->outs.size(), 1u);
    EXPECT_NE(host_->outs[0].text.find("Kovács Anna"), std::string::npos);
}

} // namespace
} // namespace dax::certificates
