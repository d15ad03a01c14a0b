/*
 * Works the form that keeps users, their rights and the list of program forms: buttons and fields
 * are addressed by name, and the tables log, jog, jogc and ablak are read back afterwards. Changes
 * to users and forms go through a mode: c_belep, c_modos or c_torol enters it, c_ok stores and
 * c_megs drops. Ticks in the rights grids skip the modes and are written at once. An answer to a
 * question must be queued in ui_ before the press that asks it, and ui_ also keeps the log of what
 * was shown.
 */
#include <gtest/gtest.h>

#include "app/rights.h"
#include "app/users_form.h"
#include "forms/working_form.h"
#include "login_fixture.h"

using namespace dax;
using namespace dax::app;
using Mode = UsersForm::Mode;
using forms::Value;

namespace {

// Compared as a whole string with the question the form shows, so each letter and line break
// counts.
const char* const k_alone_text = "Ön rendszergazdaként van bejelentkezve.\n"
                                 "Ilyenkor csak egyedül lehet a hálózatban.\n"
                                 "Mindenki kilépett a programból?\n"
                                 "Rendben van?";

// Gives each test two users, two firms and two program forms. Firm 002 is added before 001 and
// CKRB before CEGVAL, which lets the tests tell the stored order, seen through rows(), from the
// sorted order of the form's grids.
class Users : public fixture::DataDir {
protected:
    Users() {
        add_hvez("GEP1", "", "001");
        add_row("ceg", {{"cazon", "002"}, {"nev", "Alfa Kft."}});
        add_row("ceg", {{"cazon", "001"}, {"nev", "Béta Bt."}});
        add_row("ablak", {{"ablak", "CKRB"}, {"megn", "Új cég felvitele/módositása"}});
        add_row("ablak", {{"ablak", "CEGVAL"}, {"megn", "Cég+dátum választás"}});
        admin_ = add_user({"RENDSZERGAZDA", "admin"});
        kati_ = add_user({"KATI", "kati"});
    }

    // The form opened by `user`; the administrator answers Yes to being alone.
    std::unique_ptr<UsersForm> open_as(const std::string& user) {
        ctx_.session_user = user;
        // Queued for the administrator alone: an ordinary user is not asked, and the unused Yes
        // would wait there and answer some later question.
        if (is_administrator(user)) ui_.answer(true);
        auto f = std::make_unique<UsersForm>(ctx_, pause_);
        EXPECT_TRUE(f->open(ui_));
        // Drops the opening question from the log, so a test sees just what its own steps cause.
        ui_.clear();
        return f;
    }
    // Goes to the first user and then steps forward. At the last user the step no longer changes
    // current_user(), and the ASSERT stops the walk there; without it a missing name would loop
    // for ever. The ASSERT returns from this helper only, and the calling test goes on.
    void go_to(UsersForm& f, const std::string& user) {
        f.press("c_elso", ui_);
        while (f.current_user() != user) {
            const std::string before = f.current_user();
            f.press("c_kovetk", ui_);
            ASSERT_NE(f.current_user(), before) << user << " not found";
        }
    }
    // Reads the stored credential by record number, so it does not depend on which user the form
    // stands on.
    std::string pw_of(std::int64_t recno) {
        auto c = db_->cursor("log");
        c.go(recno);
        return c.str("pw");
    }

    // Record numbers in log, as add_user returned them, for use with pw_of().
    std::int64_t admin_ = 0, kati_ = 0;
};

} // namespace

TEST_F(Users, TheAdministratorIsAskedToBeAlone) {
    for (bool yes : {false, true}) {
        ui_.clear();
        // Mixed case on purpose of the check: the administrator is recognised whatever the case of
        // the session's user name.
        ctx_.session_user = "Rendszergazda";
        ui_.answer(yes);
        UsersForm f(ctx_, pause_);
        // The answer decides: with No, open() returns false and the form is refused.
        EXPECT_EQ(f.open(ui_), yes);
        ASSERT_EQ(ui_.log().size(), 1u);
        EXPECT_EQ(ui_.log()[0].title, "FIGYELEM!!!!");
        EXPECT_EQ(ui_.log()[0].text, k_alone_text);
    }
    ui_.clear();
    ctx_.session_user = "KATI";
    UsersForm f(ctx_, pause_);
    EXPECT_TRUE(f.open(ui_));
    EXPECT_TRUE(ui_.log().empty());
}

TEST_F(Users, WithoutTheWorkstationRowTheFormStaysOpen) {
    // Takes away the row the fixture added for GEP1. The form then has no firm to work with, yet
    // it only reports this, and open() still returns true.
    db_->exec("DELETE FROM hvez");
    ctx_.session_user = "KATI";
    UsersForm f(ctx_, pause_);
    EXPECT_TRUE(f.open(ui_));
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{std::string("HIBA: ") + forms::k_no_firm});
}

TEST_F(Users, AnOrdinaryUserSeesPageOneAndChangesNothingElse) {
    // KATI starts with a row of CKRB and none of CEGVAL, so the later c_ok has exactly one row to
    // add.
    add_row("jog", {{"usern", "KATI"}, {"ablak", "CKRB"}, {"jog", false}});
    auto f = open_as("KATI");
    for (int page : {1, 2, 3}) {
        EXPECT_FALSE(f->page_enabled(page)) << page;
        // Called although the page is disabled: the form itself has to refuse the switch, whatever
        // the view lets through.
        f->page_changed(page, ui_);
        EXPECT_EQ(f->current_page(), UsersForm::Felhasznalok) << page;
    }
    EXPECT_FALSE(f->state("korlat").visible);
    const auto users_before = rows("log", {"usern"});
    // None of these asks or writes anything (an unexpected question would throw).
    go_to(*f, "KATI");
    f->press("c_belep", ui_);
    EXPECT_EQ(f->user_mode(), Mode::Browse);
    f->press("c_torol", ui_);
    f->press("c_ok", ui_); // browse: only completes his own rows, with no right
    f->press("feloldas", ui_);
    EXPECT_FALSE(f->edit("korlat", Value(true), ui_));
    // Row 0 is one of KATI's own rights; even that one cannot be ticked by an ordinary user.
    EXPECT_FALSE(f->grid_edit("jog", 0, "jog", Value(true), ui_));
    go_to(*f, "RENDSZERGAZDA");
    f->press("c_modos", ui_); // another user's row: nothing
    EXPECT_EQ(f->user_mode(), Mode::Browse);
    EXPECT_TRUE(ui_.log().empty());
    EXPECT_EQ(rows("log", {"usern"}), users_before);
    // The CKRB row was there before; CEGVAL was added by c_ok in browse mode. Both are without the
    // right.
    EXPECT_EQ(rows("jog", {"usern", "ablak", "jog"}),
              (std::vector<std::string>{"KATI|CKRB|F", "KATI|CEGVAL|F"}));
}

TEST_F(Users, OwnPasswordOnlyWithTheCurrentOne) {
    auto f = open_as("KATI");
    go_to(*f, "KATI");
    ui_.answer_input("rossz");
    f->press("c_modos", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"ÉRVÉNYTELEN: Hibás jelszó"});
    // pauses_ counts the runs of the pause handed to the form; one wrong password costs one pause.
    EXPECT_EQ(pauses_, 1);
    EXPECT_EQ(f->user_mode(), Mode::Browse);

    ui_.clear();
    ui_.answer_input(std::nullopt); // cancelled
    f->press("c_modos", ui_);
    EXPECT_EQ(f->user_mode(), Mode::Browse);

    // The password was set as "kati": neither letter case nor a blank at the end makes a
    // difference.
    ui_.answer_input("KATI ");
    f->press("c_modos", ui_);
    ASSERT_EQ(f->user_mode(), Mode::Change);
    EXPECT_TRUE(f->state("pw").visible);
    // The other pages are closed while a change is open, and a direct page_changed is refused too,
    // so the unfinished change cannot be left behind.
    EXPECT_FALSE(f->page_enabled(UsersForm::Programok));
    f->page_changed(UsersForm::Programok, ui_);
    EXPECT_EQ(f->current_page(), UsersForm::Felhasznalok);

    ui_.clear();
    f->press("c_ok", ui_); // blank password
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Érvénytelen jelszó"});
    EXPECT_EQ(f->user_mode(), Mode::Change);

    // The new password is typed twice; a mismatch or a cancel keeps the old one and the mode.
    const std::string before = pw_of(kati_);
    ASSERT_TRUE(f->edit("pw", Value(std::string("Új")), ui_));
    ui_.clear();
    // Accents count, so "Uj" does not repeat "Új". Letter case does not, as the check with "ÚJ" at
    // the end of the test shows.
    ui_.answer_input("Uj");
    f->press("c_ok", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: A két jelszó nem egyezik."});
    EXPECT_EQ(f->user_mode(), Mode::Change);
    EXPECT_EQ(std::get<std::string>(f->value("pw")), ""); // typed anew
    ASSERT_TRUE(f->edit("pw", Value(std::string("Új")), ui_));
    ui_.answer_input(std::nullopt);
    f->press("c_ok", ui_);
    EXPECT_EQ(f->user_mode(), Mode::Change);
    // Neither the mismatch nor the cancel has touched the stored credential.
    EXPECT_EQ(pw_of(kati_), before);

    ui_.clear();
    ui_.answer_input("Új");
    f->press("c_ok", ui_);
    // The question for the second typing is itself a log entry; any message beside it would make
    // two.
    ASSERT_EQ(ui_.log().size(), 1u);
    EXPECT_EQ(ui_.log()[0].text, "A jelszó még egyszer:");
    EXPECT_EQ(f->user_mode(), Mode::Browse);
    EXPECT_FALSE(f->state("pw").visible);
    EXPECT_EQ(std::get<std::string>(f->value("pw")), "");
    EXPECT_TRUE(password_matches(pw_of(kati_), "ÚJ"));
    EXPECT_FALSE(password_matches(pw_of(kati_), "kati"));
}

TEST_F(Users, TheAdministratorCannotChangeAnothersPassword) {
    auto f = open_as("RENDSZERGAZDA");
    go_to(*f, "KATI");
    // No answer is queued, so a question for a password would throw. The press has to end silently
    // in browse mode: a password is changed by its owner.
    f->press("c_modos", ui_);
    EXPECT_EQ(f->user_mode(), Mode::Browse);
    EXPECT_TRUE(ui_.log().empty());
}

TEST_F(Users, NewUsersAndTheirNames) {
    struct Case {
        const char* name;
        bool accepted;
        const char* kept = nullptr; // as stored, when not the name without its outer blanks
    };
    // Names that would look alike on the login list are taken, in any letter case and after
    // the blanks at both ends are cut.
    const Case cases[] = {
        {"KATI", false},
        {"kati", false},
        {"Rendszergazda", false},
        {"RENDSZERGAZDA", false},
        {" RENDSZERGAZDA", false},
        {"RENDSZERGAZDA2", true},
        {"  Kovács Éva ", true},
        {"kovács éva", false},
        {"KOVÁCS ÉVA", false},
        // The same name with its accents typed as a letter and a combining mark.
        {"Kova\xCC\x81"
         "cs E\xCC\x81va",
         false},
        {"Szabo\xCC\x81 Pe\xCC\x81ter", true, "Szabó Péter"},
        {"SZABÓ PÉTER", false},
    };
    auto f = open_as("RENDSZERGAZDA");
    for (const Case& c : cases) {
        ui_.clear();
        f->press("c_belep", ui_);
        ASSERT_EQ(f->user_mode(), Mode::New) << c.name;
        EXPECT_FALSE(f->state("usern").read_only);
        EXPECT_TRUE(f->state("pw").visible);
        EXPECT_FALSE(f->state("c_torol").enabled);
        // The name is checked here, when the field is edited, and not first at c_ok.
        f->edit("usern", Value(std::string(c.name)), ui_);
        // A taken name ends the new-user mode at once and puts the form back on the first user, so
        // the next round can begin without c_megs.
        if (!c.accepted) {
            EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Már van ilyen USER név."})
                << c.name;
            EXPECT_EQ(f->user_mode(), Mode::Browse) << c.name;
            EXPECT_EQ(f->current_user(), "RENDSZERGAZDA") << c.name;
            continue;
        }
        f->press("c_ok", ui_); // no password yet
        EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Érvénytelen jelszó"});
        EXPECT_EQ(f->user_mode(), Mode::New);
        f->edit("pw", Value(std::string("jelszo")), ui_);
        ui_.answer_input("jelszo");
        f->press("c_ok", ui_);
        EXPECT_EQ(f->user_mode(), Mode::Browse) << c.name;
        // "  Kovács Éva " is kept as "Kovács Éva". The Szabó name, typed with combining marks, is
        // kept with single accented letters, which is why it needs its own expected text.
        EXPECT_EQ(f->current_user(), c.kept ? std::string(c.kept) : text::trim(c.name));
    }
    EXPECT_EQ(rows("log", {"usern"}),
              (std::vector<std::string>{"RENDSZERGAZDA", "KATI", "RENDSZERGAZDA2", "Kovács Éva",
                                        "Szabó Péter"}));
    auto log = db_->cursor("log");
    // The last record is Szabó Péter, the last name accepted. His password was typed as "jelszo"
    // and matches in capitals.
    log.go_bottom();
    EXPECT_TRUE(password_matches(log.str("pw"), "JELSZO"));
    // Every new user gets a row of every form, with no right.
    const auto jog = rows("jog", {"usern", "ablak", "megn", "jog"});
    EXPECT_NE(std::find(jog.begin(), jog.end(), "Kovács Éva|CEGVAL|Cég+dátum választás|F"),
              jog.end());
    // Three accepted names times the fixture's two forms make 6. RENDSZERGAZDA and KATI have no
    // rows, since nothing in this test completes theirs.
    EXPECT_EQ(jog.size(), 6u);
}

TEST_F(Users, NamesThatCannotBeToldApartAreRefused) {
    const std::string nbsp = "\xC2\xA0";
    // Two of the names are refused for their length: 21 times A, and the doubled "Kovács Éva",
    // which is 10 + 1 + 10 = 21 characters. The limit of 20 is tried from the other side after the
    // loop.
    const std::string names[] = {
        "RENDSZERGAZDA" + nbsp,
        "KATI\t",
        "KA\tTI",
        nbsp + "KATI",
        "ÉVA\n",
        std::string(21, 'A'),
        "Kovács Éva Kovács Éva",
        "KA\xE2\x80\x8BTI",          // zero-width space
        "KA\xEF\xBB\xBFTI",          // zero-width no-break space
        "KA\xC2\xADTI",              // soft hyphen
        "KA\xE2\x80\x83TI",          // em space
        "KA\xE3\x80\x80TI",          // ideographic space
        "KATI\xE2\x80\xAE",          // right-to-left override
        "RENDSZERGAZD\xD0\x90",      // a Cyrillic capital A at the end
        "\xCE\x9A\xCE\x91\xCE\xA4I", // Greek capitals that look like KAT
        "KA\xFFTI",                  // not UTF-8
    };
    auto f = open_as("RENDSZERGAZDA");
    for (const std::string& name : names) {
        ui_.clear();
        f->press("c_belep", ui_);
        EXPECT_FALSE(f->edit("usern", Value(name), ui_)) << name;
        EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Érvénytelen felhasználó név."})
            << name;
        // The refused text is taken out of the field, so c_ok below meets a blank name and not a
        // shortened one.
        EXPECT_EQ(std::get<std::string>(f->value("usern")), "") << name;
        // A password is filled in so that the refusal by c_ok can only be about the name.
        f->edit("pw", Value(std::string("jelszo")), ui_);
        ui_.clear();
        f->press("c_ok", ui_); // nothing is stored under a cut or a blank name
        EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Érvénytelen felhasználó név."})
            << name;
        // Unlike a taken name, an invalid one leaves the new-user mode open; it has to be dropped
        // before the next c_belep.
        f->press("c_megs", ui_);
    }
    // Twenty characters fit.
    f->press("c_belep", ui_);
    EXPECT_TRUE(f->edit("usern", Value(std::string(20, 'A')), ui_));
    EXPECT_EQ(std::get<std::string>(f->value("usern")), std::string(20, 'A'));
    f->press("c_megs", ui_);
    EXPECT_EQ(rows("log", {"usern"}), (std::vector<std::string>{"RENDSZERGAZDA", "KATI"}));
}

TEST_F(Users, NamesThatLookLikeAnotherUsersAreRefusedAndAccentedLettersStayApart) {
    const std::string invalid = "HIBA: Érvénytelen felhasználó név.";
    const std::string taken = "HIBA: Már van ilyen USER név.";
    struct Case {
        const char* name;
        // Refers to one of the strings invalid, taken or accepted. They are declared before the
        // array and so outlive it.
        const std::string& refusal; // empty: accepted
    };
    const std::string accepted;
    // Beside KATI: letters of compatibility forms and look-alike letters, each refused either
    // for its characters or because it looks like KATI.
    const Case cases[] = {
        {"\xEF\xBC\xAB\xEF\xBC\xA1\xEF\xBC\xB4\xEF\xBC\xA9", invalid}, // full width
        {"\xF0\x9D\x90\x8A\xF0\x9D\x90\x80\xF0\x9D\x90\x93\xF0\x9D\x90\x88",
         invalid}, // mathematical bold
        {"\xF0\x9D\x96\xAA\xF0\x9D\x96\xA0\xF0\x9D\x96\xB3\xF0\x9D\x96\xA8",
         invalid},                                                 // mathematical sans-serif
        {"\xE1\xB4\x8B\xE1\xB4\x80\xE1\xB4\x9B\xC9\xAA", invalid}, // small capitals
        {"KAT\xE2\x85\xA0", invalid},                              // Roman numeral one
        {"KAT\xC7\x80", invalid},                                  // dental click
        {"KAT\xC6\x96", invalid},                                  // Latin capital iota
        {"K\xCC\xB6"
         "ATI",
         invalid},              // a combining stroke over the K
        {"KAT\xC4\xB0", taken}, // capital I with a dot: "kati" in lower case
        {"kat\xC4\xB1", taken}, // dotless i
        {"\xC3\x81RP\xC3\x81"
         "D",
         accepted}, // ÁRPÁD
        {"ARPAD", accepted},
        {"\xC5\x90RS", accepted}, // ŐRS
        {"\xC3\x96RS", accepted}, // ÖRS
        {"ORS", accepted},
        {"\xC5\xB0R", accepted}, // ŰR
        {"\xC3\x9CR", accepted}, // ÜR
        {"\xC3\xA1rp\xC3\xA1"
         "d",
         taken}, // árpád
        {"O'Neil-Kov\xC3\xA1"
         "cs",
         accepted},
    };
    auto f = open_as("RENDSZERGAZDA");
    std::vector<std::string> stored = {"RENDSZERGAZDA", "KATI"};
    // The order of the cases matters, because each accepted name is stored and the later ones are
    // compared with it. ARPAD passes beside ÁRPÁD since the accents differ, while "árpád" is taken
    // because ÁRPÁD was stored earlier in this same loop.
    for (const Case& c : cases) {
        ui_.clear();
        f->press("c_belep", ui_);
        f->edit("usern", Value(std::string(c.name)), ui_);
        if (!c.refusal.empty()) {
            EXPECT_EQ(ui_.messages(), std::vector<std::string>{c.refusal}) << c.name;
            // Only an invalid name is still in new-user mode here; after a taken one the form is
            // already back in browse mode.
            if (f->user_mode() == Mode::New) f->press("c_megs", ui_);
            continue;
        }
        EXPECT_TRUE(ui_.messages().empty()) << c.name << ": " << ui_.last_text();
        f->edit("pw", Value(std::string("jelszo")), ui_);
        ui_.answer_input("jelszo");
        f->press("c_ok", ui_);
        stored.push_back(c.name);
    }
    // Compares the names byte for byte as they were typed, in the order they were accepted.
    EXPECT_EQ(rows("log", {"usern"}), stored);
}

TEST_F(Users, AnOrdinaryUserSeesOnlyHisOwnRights) {
    add_row("jog", {{"usern", "RENDSZERGAZDA"}, {"ablak", "CKRB"}, {"jog", true}});
    add_row("jogc", {{"usern", "RENDSZERGAZDA"}, {"cazon", "001"}, {"jog", true}});
    add_row("jog", {{"usern", "KATI"}, {"ablak", "CEGVAL"}, {"jog", true}});
    auto f = open_as("KATI");
    go_to(*f, "RENDSZERGAZDA");
    // The administrator has a row in jog, but the grid leaves it out for KATI even while the form
    // stands on that user.
    EXPECT_EQ(f->grid_rows("jog"), 0);
    // Asking for a cell of a row that is not there gives an empty text instead of an error.
    EXPECT_EQ(f->grid_value("jog", 0, "megn"), Value(std::string()));
    go_to(*f, "KATI");
    ASSERT_EQ(f->grid_rows("jog"), 1);
    EXPECT_EQ(f->grid_value("jog", 0, "jog"), Value(true));

    // The administrator sees everybody's.
    auto admin = open_as("RENDSZERGAZDA");
    // open_as has changed the session user in the shared context, so these rows are filtered for
    // the administrator.
    go_to(*admin, "KATI");
    EXPECT_EQ(admin->grid_rows("jog"), 1);
    go_to(*admin, "RENDSZERGAZDA");
    EXPECT_EQ(admin->grid_rows("jog"), 1);
}

TEST_F(Users, MegsemDropsTheNewUser) {
    auto f = open_as("RENDSZERGAZDA");
    go_to(*f, "KATI");
    f->press("c_belep", ui_);
    f->edit("usern", Value(std::string("PETI")), ui_);
    f->edit("pw", Value(std::string("peti")), ui_);
    f->press("c_megs", ui_);
    EXPECT_EQ(f->user_mode(), Mode::Browse);
    // Dropping a new user goes to the first user, not back to KATI, on whom the form stood before
    // c_belep.
    EXPECT_EQ(f->current_user(), "RENDSZERGAZDA");
    EXPECT_EQ(rows("log", {"usern"}), (std::vector<std::string>{"RENDSZERGAZDA", "KATI"}));
}

TEST_F(Users, OkInBrowseCompletesTheRows) {
    add_row("jog", {{"usern", "KATI"}, {"ablak", "CKRB"}, {"jog", true}});
    auto f = open_as("RENDSZERGAZDA");
    go_to(*f, "KATI");
    f->press("c_ok", ui_);
    // The row that was there keeps its right; only the missing CEGVAL is added, without one.
    EXPECT_EQ(rows("jog", {"usern", "ablak", "jog"}),
              (std::vector<std::string>{"KATI|CKRB|T", "KATI|CEGVAL|F"}));
    // Firm rows are made only while korlat is ticked, and it is not ticked yet.
    EXPECT_TRUE(rows("jogc", {"usern"}).empty());

    // The restriction box: No leaves it unticked, Yes ticks it; then Ok gives firm rows.
    ui_.answer(false);
    f->edit("korlat", Value(true), ui_);
    // The edit asked for true, but the No to the question wins and the field stays false.
    EXPECT_FALSE(std::get<bool>(f->value("korlat")));
    EXPECT_EQ(ui_.log().back().title, "FIGYELEM!");
    EXPECT_EQ(text::split(ui_.log().back().text, '\n').size(), 7u);
    ui_.answer(true);
    f->edit("korlat", Value(true), ui_);
    EXPECT_TRUE(std::get<bool>(f->value("korlat")));
    f->press("c_ok", ui_);
    // Both firms now have a row for KATI, refused at first, in the order in which ceg holds them:
    // 002 before 001.
    EXPECT_EQ(rows("jogc", {"usern", "cazon", "nev", "jog"}),
              (std::vector<std::string>{"KATI|002|Alfa Kft.|F", "KATI|001|Béta Bt.|F"}));
    EXPECT_EQ(rows("jog", {"usern"}).size(), 2u); // nothing twice

    // Ticks on the rights page are written at once.
    f->page_changed(UsersForm::Jogosultsag, ui_);
    ASSERT_EQ(f->grid_rows("jog"), 2);
    ASSERT_EQ(f->grid_rows("jogc"), 2);
    // The grid goes by form name, so row 0 is CEGVAL although CKRB was stored first.
    EXPECT_EQ(std::get<std::string>(f->grid_value("jog", 0, "megn")), "Cég+dátum választás");
    EXPECT_TRUE(f->grid_edit("jog", 0, "jog", Value(true), ui_));
    EXPECT_TRUE(f->grid_edit("jogc", 0, "jog", Value(true), ui_)); // code order: 001, 002
    // The tick is found in the database with no c_ok pressed, and has_right takes the form's name
    // in lower case although ablak holds CEGVAL.
    EXPECT_TRUE(has_right(*db_, "KATI", "cegval"));
    EXPECT_EQ(rows("jogc", {"cazon", "jog"}), (std::vector<std::string>{"002|F", "001|T"}));
}

TEST_F(Users, DeletingAUserRemovesHisRights) {
    add_row("jog", {{"usern", "KATI"}, {"ablak", "CKRB"}, {"jog", true}});
    add_row("jogc", {{"usern", "KATI"}, {"cazon", "001"}, {"jog", true}});
    // KATIKA begins with KATI. The deletion has to compare whole names; matching by prefix would
    // take this row as well.
    add_row("jog", {{"usern", "KATIKA"}, {"ablak", "CKRB"}, {"jog", true}});
    auto f = open_as("RENDSZERGAZDA");
    go_to(*f, "KATI");
    ui_.answer(true);
    f->press("c_torol", ui_);
    EXPECT_EQ(ui_.log().back().title, "KATI");
    EXPECT_EQ(ui_.log().back().text, "A felhasználó törölhető?");
    // The Yes only marks the user. The rows in log, jog and jogc go when c_ok is pressed.
    EXPECT_EQ(f->user_mode(), Mode::Delete);
    f->press("c_ok", ui_);
    EXPECT_EQ(rows("log", {"usern"}), std::vector<std::string>{"RENDSZERGAZDA"});
    EXPECT_EQ(rows("jog", {"usern"}), std::vector<std::string>{"KATIKA"});
    EXPECT_TRUE(rows("jogc", {"usern"}).empty());
    EXPECT_EQ(f->current_user(), "RENDSZERGAZDA");
    EXPECT_EQ(f->user_mode(), Mode::Browse);
}

TEST_F(Users, TheLastAdministratorStays) {
    auto f = open_as("RENDSZERGAZDA");
    // The form opens on its first user, here RENDSZERGAZDA, the only administrator there is.
    f->press("c_torol", ui_); // asks nothing
    EXPECT_EQ(ui_.messages(),
              std::vector<std::string>{"HIBA: Az utolsó rendszergazda nem törölhető."});
    EXPECT_EQ(f->user_mode(), Mode::Browse);
    // The refused press must leave no mark behind: c_ok now acts as in browse mode, and both users
    // are still there.
    f->press("c_ok", ui_);
    EXPECT_EQ(rows("log", {"usern"}).size(), 2u);
}

TEST_F(Users, FormsAddedAndDeleted) {
    auto f = open_as("RENDSZERGAZDA");
    f->page_changed(UsersForm::Programok, ui_);
    ASSERT_EQ(f->current_page(), UsersForm::Programok);
    EXPECT_FALSE(f->state("uj_ablak").visible);

    // A name the list holds.
    f->press("c_belep", ui_);
    EXPECT_TRUE(f->state("uj_ablak").visible);
    EXPECT_TRUE(f->state("mindenki").visible);
    // The list holds "CKRB"; lower case does not get round the check. As with a taken user name,
    // the form returns to browse mode.
    f->edit("uj_ablak", Value(std::string("ckrb")), ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Már van ilyen program név."});
    EXPECT_EQ(f->form_mode(), Mode::Browse);

    // A blank description makes no row.
    f->press("c_belep", ui_);
    f->edit("uj_ablak", Value(std::string("k1358")), ui_);
    // A description of blanks ends the entry, and the grid still has the two forms it began with.
    f->edit("uj_megn", Value(std::string("  ")), ui_);
    EXPECT_EQ(f->grid_rows("ablak"), 2);

    // A new form that everybody may use.
    f->press("c_belep", ui_);
    f->edit("uj_ablak", Value(std::string("k1358")), ui_);
    // The name is put in capitals when it is entered and then locked, while the tick and the
    // description are still to come.
    EXPECT_EQ(std::get<std::string>(f->value("uj_ablak")), "K1358");
    EXPECT_TRUE(f->state("uj_ablak").read_only);
    // The tick has to come before uj_megn: entering the description completes the row and closes
    // the entry fields, this box among them.
    f->edit("mindenki", Value(true), ui_);
    f->edit("uj_megn", Value(std::string("NAV 1758")), ui_);
    EXPECT_FALSE(f->state("mindenki").visible);
    EXPECT_EQ(f->value("mindenki"), Value(false)); // hidden and cleared; the held row keeps it
    EXPECT_EQ(f->form_mode(), Mode::Browse);
    ASSERT_EQ(f->grid_rows("ablak"), 3);
    EXPECT_EQ(f->grid_current("ablak"), 2);
    EXPECT_TRUE(rows("ablak", {"ablak"}).size() == 2u); // held until Ok
    f->press("c_ok", ui_);
    EXPECT_EQ(rows("ablak", {"ablak", "megn"}).back(), "K1358|NAV 1758");
    // The tick was held with the new row, so c_ok gives both users K1358 with the right. Without
    // the tick these rows would be F.
    EXPECT_EQ(rows("jog", {"usern", "ablak", "jog"}),
              (std::vector<std::string>{"RENDSZERGAZDA|K1358|T", "KATI|K1358|T"}));
    // KATI holds a right to K1358 and to nothing else here, and has_right accepts k58 on the
    // strength of it.
    EXPECT_TRUE(has_right(*db_, "KATI", "k58"));

    // Deleting it removes every user's row of it.
    add_row("jog", {{"usern", "KATI"}, {"ablak", "CKRB"}, {"jog", true}});
    f->grid_select("ablak", 1, ui_); // name order: CEGVAL, CKRB, K1358
    ASSERT_EQ(std::get<std::string>(f->grid_value("ablak", 2, "ablak")), "K1358");
    f->grid_select("ablak", 2, ui_);
    ui_.clear();
    ui_.answer(true);
    f->press("c_torol", ui_);
    EXPECT_EQ(ui_.log().back().title, "K1358");
    EXPECT_EQ(ui_.log().back().text, "A program törölhető?");
    f->press("c_ok", ui_);
    EXPECT_EQ(rows("ablak", {"ablak"}), (std::vector<std::string>{"CKRB", "CEGVAL"}));
    // Both users' rows of K1358 are gone; KATI's row of CKRB, added just above, shows that other
    // forms are left alone.
    EXPECT_EQ(rows("jog", {"usern", "ablak"}), std::vector<std::string>{"KATI|CKRB"});
    // The selected row no longer exists, so the selection goes back to the first.
    EXPECT_EQ(f->grid_current("ablak"), 0);
}

TEST_F(Users, AHiddenTickGrantsNothing) {
    auto f = open_as("RENDSZERGAZDA");
    f->page_changed(UsersForm::Programok, ui_);
    // UJ is entered with the box ticked, then CKRB is chosen and Ok pressed: KATI, who has no
    // row of CKRB, gets one without the right; UJ is stored, and the tick went with it.
    f->press("c_belep", ui_);
    f->edit("uj_ablak", Value(std::string("UJ")), ui_);
    f->edit("mindenki", Value(true), ui_);
    f->edit("uj_megn", Value(std::string("Új lista")), ui_);
    // Leaves UJ, held as row 2, for the stored CKRB in row 1, without pressing c_ok in between.
    f->grid_select("ablak", 1, ui_);
    ASSERT_EQ(f->grid_value("ablak", 1, "ablak"), Value(std::string("CKRB")));
    f->press("c_ok", ui_);
    // UJ has no row here at all: c_ok fills in rights for the form selected at that moment, while
    // the held forms are merely stored.
    EXPECT_EQ(rows("jog", {"usern", "ablak", "jog"}),
              (std::vector<std::string>{"RENDSZERGAZDA|CKRB|F", "KATI|CKRB|F"}));
    // A stored form chosen later gets no right from a tick made for another.
    f->grid_select("ablak", 0, ui_);
    f->press("c_ok", ui_);
    EXPECT_FALSE(has_right(*db_, "KATI", "cegval"));
    EXPECT_FALSE(has_right(*db_, "KATI", "uj"));
    // Belép with the tick, then Mégsem: nothing stays ticked either.
    f->press("c_belep", ui_);
    f->edit("mindenki", Value(true), ui_);
    f->press("c_megs", ui_);
    EXPECT_EQ(f->value("mindenki"), Value(false));
}

TEST_F(Users, MegsemDropsTheHeldForms) {
    auto f = open_as("RENDSZERGAZDA");
    f->page_changed(UsersForm::Programok, ui_);
    f->press("c_belep", ui_);
    f->edit("uj_ablak", Value(std::string("UJ")), ui_);
    f->edit("uj_megn", Value(std::string("Új lista")), ui_);
    // The grid counts the held form together with the two stored ones.
    ASSERT_EQ(f->grid_rows("ablak"), 3);
    // One press takes back the held form and asks nothing, so no answer is queued.
    f->press("c_megs", ui_);
    EXPECT_EQ(f->grid_rows("ablak"), 2);
    EXPECT_EQ(rows("ablak", {"ablak"}).size(), 2u);
}

TEST_F(Users, LiftingTheMonthlyClosing) {
    auto f = open_as("RENDSZERGAZDA");
    f->page_changed(UsersForm::Egyeb, ui_);
    // The workstation's firm is 001, and its ndat is still blank, so there is no closing to lift
    // and no question comes.
    f->press("feloldas", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"KÖZLEMÉNY: Nincs zárással jelölt hónap."});

    // Changed behind the open form: the next press finds it, so the form reads the month anew each
    // time. The value is year and month together, and 201703 is shown as 2017.03.
    db_->exec("UPDATE ceg SET ndat='201703' WHERE cazon='001'");
    ui_.clear();
    ui_.answer(false);
    f->press("feloldas", ui_);
    ASSERT_EQ(ui_.log().size(), 1u);
    EXPECT_EQ(ui_.log()[0].title, "FELOLDHATÓ?");
    const auto lines = text::split(ui_.log()[0].text, '\n');
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "Az utolsó zárt hónap:2017.03");
    EXPECT_EQ(lines[6], "Rendben van?");
    // After No the closing stays as it was.
    EXPECT_EQ(rows("ceg", {"cazon", "ndat"}), (std::vector<std::string>{"002|", "001|201703"}));

    ui_.clear();
    ui_.answer(true);
    f->press("feloldas", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"KÖZLEMÉNY: A zárás feldoldva."});
    // Lifting clears ndat of firm 001 entirely; it does not step back to 201702.
    EXPECT_EQ(rows("ceg", {"cazon", "ndat"}), (std::vector<std::string>{"002|", "001|"}));
}

TEST_F(Users, ExitPacksWhatWasDeleted) {
    add_row("jog", {{"usern", "KATI"}, {"ablak", "CKRB"}, {"jog", true}});
    auto f = open_as("RENDSZERGAZDA");
    go_to(*f, "KATI");
    ui_.answer(true);
    f->press("c_torol", ui_);
    f->press("c_ok", ui_);
    {
        auto log = db_->cursor("log");
        // The deleted KATI is still counted: a deletion marks the record, and only packing takes
        // it out. The scope ends the cursor before db_ is given up.
        EXPECT_EQ(log.reccount(), 2);
    }
    db_.reset(); // packing wants the file alone
    f->press("c_exit", ui_);
    EXPECT_TRUE(f->close_requested());
    // db_ was given up for the packing, so the file is opened anew for the checks that follow.
    platform::store::OpenOptions o;
    o.database = ctx_.database_file();
    db_ = platform::store::Database::open(schema::catalogue(), o);
    for (const char* t : {"log", "jog"}) {
        auto c = db_->cursor(t);
        // reccount() includes records marked as deleted and count() does not, so equal numbers
        // mean that none are left.
        EXPECT_EQ(c.reccount(), c.count()) << t;
    }
    EXPECT_EQ(rows("log", {"usern"}), std::vector<std::string>{"RENDSZERGAZDA"});
}

namespace dax::app {
namespace {

// Forms added and not stored are yellow, the one marked for deletion red; rights given are
// green, the others red.
TEST_F(Users, RowColours) {
    add_row("jog", {{"usern", "RENDSZERGAZDA"}, {"ablak", "CKRB"}, {"jog", false}});
    add_row("jog", {{"usern", "RENDSZERGAZDA"}, {"ablak", "CEGVAL"}, {"jog", true}});
    auto f = open_as("RENDSZERGAZDA");
    f->page_changed(UsersForm::Programok, ui_);
    f->press("c_belep", ui_);
    f->edit("uj_ablak", Value(std::string("UJ")), ui_);
    f->edit("uj_megn", Value(std::string("Új lista")), ui_);
    ASSERT_EQ(f->grid_rows("ablak"), 3);
    // Row 2 is UJ, completed by its description but not stored; row 0 is a stored form and has no
    // colour.
    EXPECT_EQ(f->grid_style("ablak", 2, "ablak").background, forms::colours::pending_new);
    EXPECT_EQ(f->grid_style("ablak", 0, "ablak").background, "");
    f->press("c_megs", ui_);
    f->grid_select("ablak", 1, ui_);
    ui_.answer(true);
    // The Yes marks CKRB for deletion. c_ok is left out, because the colour shows only while the
    // deletion is pending.
    f->press("c_torol", ui_);
    EXPECT_EQ(f->grid_style("ablak", 1, "megn").background, forms::colours::pending_deleted);
    EXPECT_EQ(f->grid_style("ablak", 0, "megn").background, "");

    // Takes back the mark, so the rights page is looked at with nothing pending.
    f->press("c_megs", ui_);
    f->page_changed(UsersForm::Jogosultsag, ui_);
    // Keeps the loop below from passing on an empty grid.
    ASSERT_GE(f->grid_rows("jog"), 2);
    for (int r = 0; r < f->grid_rows("jog"); ++r) {
        // The expected colour follows from each row's own tick, so the check does not depend on
        // the order of the rows. The two rows added at the start give one of each kind.
        const bool jog = std::get<bool>(f->grid_value("jog", r, "jog"));
        EXPECT_EQ(f->grid_style("jog", r, "megn").foreground,
                  jog ? forms::colours::granted : forms::colours::refused);
    }
}

} // namespace
} // namespace dax::app
