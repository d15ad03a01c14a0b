/*
 * Tests the way into the program: the password credential, the login dialog, the creation of the
 * administrator on first start, and login_step(), which joins them. The dialog reads the users
 * when it is opened, so a test fills the log table first, then calls open_login() and
 * leave_password(). A successful login stamps the user's row in log, writes the user to the
 * workstation's row in hvez and sets the session user. Outcome::Finished means only that the
 * dialog is over; logged_in() tells whether anybody got in.
 */
#include <gtest/gtest.h>

#include "app/login.h"
#include "app/menu.h"
#include "app/rights.h"
#include "login_fixture.h"

using namespace dax;
using namespace dax::app;
using Outcome = Login::Outcome;

namespace {

class LoginTest : public fixture::DataDir {
protected:
    // A new dialog for each call, with no tries counted yet.
    std::unique_ptr<Login> open_login() {
        auto l = std::make_unique<Login>(
            ctx_, [] { return fixture::k_now; }, pause_);
        l->open();
        return l;
    }
};

const Date k_today = fixture::k_now.date;

} // namespace

TEST(Password, NormalisedHashNeverThePassword) {
    struct Case {
        std::string created, typed;
        bool accepted;
    };
    // Letter case and trailing blanks do not count, also for accented letters, while leading and
    // inner blanks do: "ab cd" is not "abcd".
    const Case cases[] = {
        {"titok", "TITOK", true},         {"titok", "TiToK", true},   {"titok", "titok   ", true},
        {"titok", " titok", false},       {"titok", "titok1", false}, {"titok", "", false},
        {"árvíztűrő", "ÁRVÍZTŰRŐ", true}, {"ab cd", "AB CD", true},   {"ab cd", "abcd", false},
    };
    for (const Case& c : cases) {
        const std::string pw = password_credential(c.created);
        EXPECT_EQ(password_matches(pw, c.typed), c.accepted) << c.created << " / " << c.typed;
        // Neither the password as typed nor its normalised form may be readable in the stored
        // text.
        EXPECT_EQ(pw.find(c.created), std::string::npos);
        EXPECT_EQ(pw.find(normalise_password(c.created)), std::string::npos);
        EXPECT_LE(pw.size(), 128u);
    }
    // Salted: the same password never gives the same credential twice.
    EXPECT_NE(password_credential("titok"), password_credential("titok"));
    // A user row with a blank credential lets nobody in.
    EXPECT_FALSE(password_matches("", "titok"));
    EXPECT_FALSE(password_matches("titok", "titok")); // a password kept in the clear is no match
}

TEST(Password, AcceptableLengths) {
    // One to ten characters are accepted as long as one is not blank. The last example has ten
    // characters but more bytes in UTF-8, so characters are what is counted.
    for (const char* ok : {"a", "1234567890", "  x", "árvíztűrő1"})
        EXPECT_TRUE(password_acceptable(ok)) << ok;
    for (const char* bad : {"", " ", "          ", "12345678901"})
        EXPECT_FALSE(password_acceptable(bad)) << bad;
}

TEST_F(LoginTest, CaseAndTrailingBlanksThroughTheDialog) {
    add_user({"KATI", "titok"});
    for (const char* typed : {"TITOK", "Titok", "titok  "}) {
        auto l = open_login();
        EXPECT_EQ(l->leave_password(typed, ui_), Outcome::Finished) << typed;
        EXPECT_TRUE(l->logged_in()) << typed;
        // Without a logout time the next round would meet an open login of today and ask a
        // question for which no answer is scripted.
        db_->exec("UPDATE log SET kijel='11:00:00'"); // logged out again
    }
    auto l = open_login();
    EXPECT_EQ(l->leave_password(" titok", ui_), Outcome::Wrong);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"ÉRVÉNYTELEN: Hibás jelszó"});
}

TEST_F(LoginTest, BlanksNeverCountAndThreeWrongTriesClose) {
    const auto kati = add_user({"KATI", "titok"});
    add_user({"PETI", "jelszo"});
    auto l = open_login();
    // A blank entry costs no try, shows no message and causes no wait.
    EXPECT_EQ(l->leave_password("", ui_), Outcome::Blank);
    EXPECT_EQ(l->leave_password("    ", ui_), Outcome::Blank);
    EXPECT_EQ(l->tries(), 0);
    EXPECT_TRUE(ui_.log().empty());

    EXPECT_EQ(l->leave_password("rossz", ui_), Outcome::Wrong);
    // Choosing another user does not start the count again: the wrong tries belong to the dialog.
    l->choose(1);                                               // another user between the tries
    EXPECT_EQ(l->leave_password("titok", ui_), Outcome::Wrong); // KATI's password, not PETI's
    EXPECT_EQ(l->leave_password(" ", ui_), Outcome::Blank);
    l->choose(0);
    // The third wrong try ends the dialog, so the result is Finished although nobody is logged in.
    EXPECT_EQ(l->leave_password("rossz", ui_), Outcome::Finished);
    EXPECT_FALSE(l->logged_in());
    EXPECT_EQ(l->tries(), 3);
    EXPECT_EQ(ui_.messages().size(), 3u);
    // Three wrong tries but two waits, since none follows the last.
    EXPECT_EQ(pauses_, 2); // a wait before each further try
    EXPECT_TRUE(ctx_.session_user.empty());
    EXPECT_EQ(text_of("log", kati, "bejel"), "");
    // A failed login leaves no workstation row behind.
    EXPECT_EQ(db_->cursor("hvez").count(), 0);
}

TEST_F(LoginTest, EmptyUserTableFailsEveryTry) {
    auto l = open_login();
    EXPECT_TRUE(l->names().empty());
    // There is no user to preselect, which is shown by -1; a try is still answered as a wrong
    // password.
    EXPECT_EQ(l->current(), -1);
    EXPECT_EQ(l->leave_password("akarmi", ui_), Outcome::Wrong);
}

TEST_F(LoginTest, PreselectsTheWorkstationsLatestLogin) {
    struct Row {
        const char* usern;
        const char* gep;
        Date datum;
        const char* bejel;
    };
    struct Case {
        const char* what;
        std::vector<Row> rows;
        std::string expected;
    };
    const Date d10(2017, 3, 10), d11(2017, 3, 11), d14(2017, 3, 14);
    // The latest date and time among this workstation's rows wins. GEP12 must not be taken for
    // GEP1, a time counts only between equal dates, so 01:00 on the 11th beats 23:00 on the 10th,
    // and with equal stamps the earlier row is kept.
    const Case cases[] = {
        {"never logged in here: the first user",
         {{"ANNA", "GEP2", d14, "08:00:00"}, {"BELA", "GEP12", d14, "09:00:00"}},
         "ANNA"},
        {"latest time of the day",
         {{"ANNA", "GEP1", d10, "08:00:00"},
          {"BELA", "GEP1", d10, "09:00:00"},
          {"CILI", "GEP2", d14, "07:00:00"}},
         "BELA"},
        {"the date before the time",
         {{"ANNA", "GEP1", d10, "23:00:00"}, {"BELA", "GEP1", d11, "01:00:00"}},
         "BELA"},
        {"an empty date before any date",
         {{"ANNA", "GEP1", {}, "23:59:59"}, {"BELA", "GEP1", d10, "00:00:01"}},
         "BELA"},
        {"equal stamps: the first",
         {{"ANNA", "GEP2", d14, "08:00:00"},
          {"BELA", "GEP1", d11, "08:00:00"},
          {"CILI", "GEP1", d11, "08:00:00"}},
         "BELA"},
    };
    for (const Case& c : cases) {
        db_->exec("DELETE FROM log");
        for (const Row& r : c.rows) {
            // Written directly and without a credential, as no password is tried here.
            auto log = db_->cursor("log");
            log.append_blank();
            log.replace("usern", r.usern);
            log.replace("gep", r.gep);
            log.replace("datum", r.datum);
            log.replace("bejel", r.bejel);
        }
        auto l = open_login();
        // Stops the test on -1, which would turn into a huge index in the next line.
        ASSERT_GE(l->current(), 0) << c.what;
        EXPECT_EQ(l->names()[static_cast<std::size_t>(l->current())], c.expected) << c.what;
    }
}

TEST_F(LoginTest, OpenLoginOfTodayIsAskedAbout) {
    struct Case {
        const char* what;
        std::string gep;
        Date datum;
        std::string bejel, kijel;
        bool asked;
        bool answer;
        bool logged_in;
    };
    // The question comes only when the row has today's date, a login time and no logout time; the
    // workstation makes no difference. Each of the last three rows lacks one of these and logs in
    // at once.
    const Case cases[] = {
        {"open today on another workstation, No", "GEP2", k_today, "08:00:00", "", true, false,
         false},
        {"open today here, Yes", "GEP1", k_today, "08:00:00", "", true, true, true},
        {"open from an earlier day", "GEP1", k_today.add_days(-1), "23:00:00", "", false, false,
         true},
        {"closed today", "GEP2", k_today, "08:00:00", "09:00:00", false, false, true},
        {"no login time", "GEP2", k_today, "", "", false, false, true},
    };
    for (const Case& c : cases) {
        db_->exec("DELETE FROM log");
        ui_.clear();
        const auto recno = add_user({"KATI", "titok", c.gep, c.datum, c.bejel, c.kijel});
        // An answer is scripted only where a question is expected, and the check for leftovers
        // below proves that it was used.
        if (c.asked) ui_.answer(c.answer);
        ctx_.session_user.clear();
        auto l = open_login();
        EXPECT_EQ(l->leave_password("titok", ui_), Outcome::Finished) << c.what;
        EXPECT_EQ(l->logged_in(), c.logged_in) << c.what;
        EXPECT_FALSE(ui_.answers_left()) << c.what;
        if (c.asked) {
            ASSERT_EQ(ui_.log().size(), 1u) << c.what;
            EXPECT_EQ(ui_.log()[0].title, "ELLENŐRIZZE!");
            EXPECT_EQ(ui_.log()[0].text,
                      "Bejelentkezés=08:00:00\nKijelentkezés=?????\nIsmét be kell jelentkeznie?");
        } else {
            EXPECT_TRUE(ui_.log().empty()) << c.what;
        }
        if (c.logged_in) {
            EXPECT_EQ(ctx_.session_user, "KATI");
            EXPECT_EQ(text_of("log", recno, "gep"), "GEP1");
            EXPECT_EQ(text_of("log", recno, "bejel"), "10:20:30");
            // The old logout time is cleared as well, so the row that was closed at 09:00:00 is
            // open again.
            EXPECT_EQ(text_of("log", recno, "kijel"), "");
            auto log = db_->cursor("log");
            log.go(recno);
            EXPECT_EQ(log.date("datum"), k_today);
        } else {
            EXPECT_TRUE(ctx_.session_user.empty());
            // After No the row still names the other workstation, so the earlier login is left as
            // it was.
            EXPECT_EQ(text_of("log", recno, "gep"), c.gep);
        }
    }
}

TEST_F(LoginTest, TheWorkstationRowCarriesTheUser) {
    add_user({"KATI", "titok"});
    // A name that begins with GEP1 must not be taken for this workstation's row.
    add_hvez("GEP12", "PETI", "002");
    {
        auto l = open_login();
        ASSERT_EQ(l->leave_password("titok", ui_), Outcome::Finished);
    }
    // The other workstation's row is untouched, and the new row has no firm yet.
    EXPECT_EQ(rows("hvez", {"gep", "usern", "cazon"}),
              (std::vector<std::string>{"GEP12|PETI|002", "GEP1|KATI|"}));

    // An existing row keeps its firm and gets the new user.
    add_user({"ANNA", "anna"});
    auto l = open_login();
    // ANNA was added second. KATI's login is still open, but that is no concern of another user.
    l->choose(1);
    ASSERT_EQ(l->leave_password("anna", ui_), Outcome::Finished);
    EXPECT_EQ(rows("hvez", {"gep", "usern"}),
              (std::vector<std::string>{"GEP12|PETI", "GEP1|ANNA"}));
    EXPECT_EQ(ctx_.session_user, "ANNA");
}

TEST_F(LoginTest, FirstStartCreatesTheAdministrator) {
    struct Case {
        const char* what;
        // An empty optional stands for Cancel.
        std::vector<std::optional<std::string>> inputs;
        bool result;
        std::vector<std::string> messages;
    };
    // The first three entries of the last case are refused before a repeat is asked for. Then abc
    // and abd differ and both are asked again, and the last two match: seven inputs and four
    // messages.
    const Case cases[] = {
        {"cancelled", {std::nullopt}, false, {}},
        {"cancelled at the second", {"abc", std::nullopt}, false, {}},
        {"refused, then matched",
         {"", "   ", "12345678901", "abc", "abd", "abc", "abc"},
         true,
         {"HIBA: Érvénytelen jelszó", "HIBA: Érvénytelen jelszó", "HIBA: Érvénytelen jelszó",
          "HIBA: A két jelszó nem egyezik."}},
    };
    for (const Case& c : cases) {
        db_->exec("DELETE FROM log");
        db_->exec("DELETE FROM ablak");
        // A new script for each case, so messages and leftover answers do not run over into the
        // next.
        platform::prompt::ScriptedUi ui;
        for (const auto& i : c.inputs)
            ui.answer_input(i);
        EXPECT_EQ(first_start(*db_, ui), c.result) << c.what;
        EXPECT_EQ(ui.messages(), c.messages) << c.what;
        EXPECT_FALSE(ui.answers_left()) << c.what;
        auto log = db_->cursor("log");
        // A cancelled start must leave both tables empty, or the next start would find a half-made
        // set-up.
        if (!c.result) {
            EXPECT_EQ(log.count(), 0) << c.what;
            EXPECT_EQ(db_->cursor("ablak").count(), 0) << c.what;
            continue;
        }
        ASSERT_EQ(log.count(), 1);
        log.go_top();
        EXPECT_EQ(text::trim_right(log.str("usern")), "RENDSZERGAZDA");
        // Created as abc and accepted as ABC, because the credential is made from the normalised
        // password.
        EXPECT_TRUE(password_matches(log.str("pw"), "ABC"));
        EXPECT_EQ(log.str("pw").find("abc"), std::string::npos);
    }
    // With a user there is nothing to ask.
    platform::prompt::ScriptedUi quiet;
    // Relies on the last case having succeeded, since its administrator is the user found here; a
    // cancelled case placed after it would leave the table empty.
    EXPECT_TRUE(first_start(*db_, quiet));
    EXPECT_TRUE(quiet.log().empty());
}

TEST_F(LoginTest, FirstStartGivesTheFormsOfTheMenu) {
    ui_.answer_input("abc").answer_input("abc");
    ASSERT_TRUE(first_start(*db_, ui_));
    auto menu = main_menu().menu_forms();
    // then the tools, but those that share another form's right and have no row of their own
    for (const MenuForm& t : main_menu().tools)
        if (rights_key(t.form) == text::upper(t.form)) menu.push_back(t);
    const auto got = rows("ablak", {"ablak", "megn"});
    // The menu's forms, then the tools and one-off forms that no bar opens.
    ASSERT_EQ(got.size(), menu.size());
    EXPECT_EQ(got.front(), "CEGVAL|Cég+dátum választás");
    // Names are stored in capitals and prompts are cut to 40 characters.
    for (std::size_t i = 0; i < menu.size(); ++i)
        EXPECT_EQ(got[i], text::upper(menu[i].form) + "|" + text::left(menu[i].prompt, 40));
    // The first tool follows directly after the last form of the menu.
    EXPECT_EQ(got[main_menu().menu_forms().size()], "PRIKRB|Levonás prioritások");
    EXPECT_NE(std::find(got.begin(), got.end(), "JAF|Jövedelemforrások,kedvezmények,járulékok"),
              got.end());
}

TEST_F(LoginTest, StepSetsTheSessionUserAndTheRightsCheck) {
    // The user table is empty, so the step first asks for the new administrator's password twice
    // and only then shows the dialog.
    ui_.answer_input("abc").answer_input("abc");
    int shown = 0;
    ASSERT_TRUE(login_step(
        ctx_, ui_,
        [&](Login& l) {
            ++shown;
            EXPECT_EQ(l.names(), std::vector<std::string>{"RENDSZERGAZDA"});
            // Success is not returned by the callback; the step takes it from the dialog
            // afterwards.
            l.leave_password("ABC", ui_);
        },
        [] { return fixture::k_now; }, pause_));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(ctx_.session_user, "RENDSZERGAZDA");
    // An empty std::function throws when called, so its presence is checked before it is used.
    ASSERT_TRUE(ctx_.check_right);
    EXPECT_TRUE(ctx_.check_right("ckrb", ui_));

    // The copy points to the same database, where the administrator now exists, so nothing is
    // asked this time. It also carries the user and the rights check of the first login, and both
    // are cleared to show that a failed step does not set them.
    forms::AppContext other = ctx_;
    other.session_user.clear();
    other.check_right = nullptr;
    // One wrong try and then the callback returns: a dialog left without a login makes the step
    // fail.
    EXPECT_FALSE(login_step(
        other, ui_, [&](Login& l) { l.leave_password("rossz", ui_); },
        [] { return fixture::k_now; }, pause_));
    EXPECT_TRUE(other.session_user.empty());
    EXPECT_FALSE(other.check_right);
}
