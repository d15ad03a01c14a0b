/*
 * Presses the buttons of the exit form and reads back the login table to see which row gets a
 * logout time. Going back to the menu only closes the form. Either farewell button looks for an
 * open login of the session user dated today, stamps it with the fixture's fixed time and then
 * calls the quit callback, which here just counts.
 */
#include <gtest/gtest.h>

#include "app/exit_form.h"
#include "login_fixture.h"

using namespace dax;
using namespace dax::app;

namespace {

class Exit : public fixture::DataDir {
protected:
    std::unique_ptr<ExitForm> exit_form() {
        // The quit callback only adds to quits_, so the test process keeps running, and the clock
        // stands still at 10:20:30.
        return std::make_unique<ExitForm>(
            ctx_, [this] { ++quits_; }, [] { return fixture::k_now; });
    }
    int quits_ = 0;
};

const Date k_today = fixture::k_now.date;

} // namespace

TEST_F(Exit, LayoutOfTheExitForm) {
    const auto form = exit_form()->layout();
    EXPECT_EQ(form.name, "vege");
    EXPECT_EQ(form.caption, "Kilépés");
    ASSERT_EQ(form.buttons.size(), 3u);
    EXPECT_EQ(form.buttons[0].caption, "Vissza a &menübe");
    EXPECT_EQ(form.buttons[1].caption, "&Viszontlátásra");
    EXPECT_EQ(form.buttons[2].caption, "Viszontlátásra");
}

TEST_F(Exit, BackToTheMenuWritesNothing) {
    add_user({"KATI", "kati", "GEP1", k_today, "08:00:00", ""});
    ctx_.session_user = "KATI";
    auto f = exit_form();
    f->press("vissza", ui_);
    EXPECT_TRUE(f->close_requested());
    EXPECT_EQ(quits_, 0);
    EXPECT_EQ(rows("log", {"kijel"}), std::vector<std::string>{""});
}

TEST_F(Exit, FarewellStampsTheSessionUsersOpenLoginOfToday) {
    // The workstation row names another user: another copy of the program on this machine.
    add_hvez("GEP1", "PETI", "001");
    add_user({"PETI", "peti", "GEP1", k_today, "07:00:00", ""});
    add_user({"KATI", "kati", "GEP1", k_today, "08:00:00", ""});
    ctx_.session_user = "KATI";
    for (const char* button : {"viszont1", "viszont2"}) {
        // The first button has filled in a logout time; it is cleared so that the second finds an
        // open login again.
        db_->exec("UPDATE log SET kijel=''");
        auto f = exit_form();
        f->press(button, ui_);
        EXPECT_EQ(rows("log", {"usern", "kijel"}),
                  (std::vector<std::string>{"PETI|", "KATI|10:20:30"}))
            << button;
    }
    // Two buttons, one quit for each press.
    EXPECT_EQ(quits_, 2);
    EXPECT_TRUE(ui_.log().empty());
}

TEST_F(Exit, WithoutAMatchingRowItQuitsWritingNothing) {
    struct Case {
        const char* what;
        std::string session_user;
        Date datum;
        std::string kijel;
    };
    // Each row fails one condition of the search: the date, the blank logout time, the exact user
    // name, or a name at all. Quitting must still happen, and kijel must keep its value, such as
    // the 09:00:00 of an earlier logout.
    const Case cases[] = {
        {"logged in yesterday", "KATI", k_today.add_days(-1), ""},
        {"already logged out", "KATI", k_today, "09:00:00"},
        {"names differ by letter case", "kati", k_today, ""},
        {"nobody logged in", "", k_today, ""},
    };
    for (const Case& c : cases) {
        db_->exec("DELETE FROM log");
        add_user({"KATI", "kati", "GEP1", c.datum, "08:00:00", c.kijel});
        ctx_.session_user = c.session_user;
        quits_ = 0;
        exit_form()->press("viszont1", ui_);
        EXPECT_EQ(quits_, 1) << c.what;
        EXPECT_EQ(rows("log", {"kijel"}), std::vector<std::string>{c.kijel}) << c.what;
    }
}

TEST_F(Exit, TheFirstOpenRowOfTheUserIsStamped) {
    add_user({"KATI", "kati", "GEP2", k_today, "08:00:00", "09:00:00"});
    add_user({"KATI", "kati", "GEP1", k_today, "10:00:00", ""});
    add_user({"KATI", "kati", "GEP3", k_today, "10:10:00", ""});
    ctx_.session_user = "KATI";
    // Called without the form, as the stamping and the quitting are done by this function.
    kijel(
        ctx_, [this] { ++quits_; }, [] { return fixture::k_now; });
    // The first row is passed over because it is closed, the second is stamped, and the third
    // stays open although it would match too.
    EXPECT_EQ(rows("log", {"gep", "kijel"}),
              (std::vector<std::string>{"GEP2|09:00:00", "GEP1|10:20:30", "GEP3|"}));
    EXPECT_EQ(quits_, 1);
}
