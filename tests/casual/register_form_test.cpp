// The casual-worker register driven through its model: the worker page's checks, save, cancel
// and deletion, the picker and the consistency check; the period page's entry, checks, quota,
// dialogs, cancel and printing.
#include <gtest/gtest.h>

#include "casual/casual_fixture.h"
#include "casual/day_quota.h"
#include "casual/period_dialogs.h"
#include "casual/register_form.h"
#include "core/text.h"

namespace dax::casual {
namespace {

namespace store = platform::store;
using forms::Value;

// Fixture that puts a real RegisterForm on the test data and replaces what a clerk would face:
// answers come from ui_, dialogs go to dialog_, and reports go to a scripted host. Tests press
// buttons and edit boxes by name, then compare messages, the mode letter from mtr() and the stored
// rows. The modes seen here are 'B' for a new entry, 'M' for a modification, 'T' for a pending
// deletion and a blank for viewing.
class Register : public testing::CasualData {
protected:
    // Each of the three code tables gets a row "01" for firm ABC, so the "01" codes that worker()
    // stores have something to refer to.
    Register() {
        for (const char* t : {"gyhely", "fizhkod", "khelykod"})
            add(t, {{"cazon", std::string("ABC")},
                    {"kod", std::string("01")},
                    {"megn", std::string("Központ")}});
    }
    // The month's average headcount set, so that the period page asks nothing on entering.
    void headcount(int let) {
        // The fields ending in 03 belong to March, the month that the headcount question names as
        // current. With let = 20 the row holds 20 in let03 and 200 in trv03; a later call
        // overwrites both, which is how a test returns to 0.
        store::Cursor e = db_->cursor("estat");
        estat_row(e, "ABC", true);
        e.replace("let03", Decimal(let));
        e.replace("trv03", Decimal(let * 10));
    }
    // Opens a form wired to the fixture. The runner looks at dialog_ when a dialog appears, not
    // when the form is opened, so a test may set or change the handler afterwards; with no handler
    // set, the dialog returns untouched.
    std::unique_ptr<RegisterForm> open() {
        auto f = std::make_unique<RegisterForm>(app_);
        f->set_dialog_runner([this](forms::FormModel& d, platform::prompt::Ui& ui) {
            if (dialog_) dialog_(d, ui);
        });
        auto host = std::make_unique<forms::ScriptedLstHost>();
        // The raw pointer has to be taken before the host is moved into the form. Each further
        // open() points host_ at the newest form's host, so use it only while that form lives.
        host_ = host.get();
        f->set_report_host(std::move(host));
        f->set_reports_dir(std::filesystem::path(DAX_SOURCE_DIR) / "reports");
        // EXPECT and not ASSERT, because a fatal gtest assertion needs a function returning void.
        EXPECT_TRUE(f->open(ui_));
        return f;
    }
    // Stores a worker directly, past the page's checks, and returns the key. Keys follow the order
    // of adding: the first worker gets ABC000001, the second ABC000002.
    std::string worker(const std::string& dnev = "Kiss", const std::string& dnev1 = "Anna") {
        return add_worker(dnev, dnev1,
                          {{"fh", std::string("01")},
                           {"gyhely", std::string("01")},
                           {"khely", std::string("01")},
                           {"feorsz", std::string("9111")}});
    }
    // Every required field of a new worker, as the clerk types them.
    void fill(RegisterForm& f) {
        // The birth date is required too but is not in the list, because leaving adosz fills it
        // in. A test that wants another date must set it after fill(). A failed ASSERT ends fill()
        // alone; the calling test runs on.
        for (const auto& [box, v] :
             std::vector<std::pair<std::string, Value>>{{"dnev", std::string("Nagy")},
                                                        {"dnev1", std::string("Éva")},
                                                        {"anev", std::string("Kovács")},
                                                        {"anev1", std::string("Ilona")},
                                                        {"lnev", std::string("Nagy")},
                                                        {"lnev1", std::string("Éva")},
                                                        {"szhely", std::string("Pécs")},
                                                        {"adosz", std::string("8000012340")},
                                                        {"taj", std::string("111111110")}})
            ASSERT_TRUE(f.edit("alkt." + box, v, ui_)) << box;
    }
    // The firm's running worker number. It goes up when a worker is stored, so comparing it shows
    // whether a refused entry used up a number.
    std::int64_t counter() { return at("ceg", 1).num("alkmvmx").int_part(); }
    Value box(RegisterForm& f, const std::string& b) { return f.value(b); }

    // Handler for whatever dialog the form opens. It stays set until replaced, also across several
    // forms in one test.
    std::function<void(forms::FormModel&, platform::prompt::Ui&)> dialog_;
    forms::ScriptedLstHost* host_ = nullptr;
};

// Each edit() stands for leaving a box: true means that the value was accepted, false that it was
// refused. The cases share one unsaved entry, so values set earlier are still there for later
// checks.
TEST_F(Register, TaxIdTajLicenceAndBankAsTheyAreLeft) {
    add("feor", {{"kod", std::string("4111")}, {"megn", std::string("Titkár(nő)")}});
    auto f = open();
    f->press("c_belep", ui_);
    ASSERT_EQ(f->mtr(), 'B');
    EXPECT_TRUE(f->edit("alkt.adosz", std::string("8000012340"), ui_));
    // Digits two to six of the tax id count days from 1 January 1867; 00001 therefore gives 2
    // January 1867.
    EXPECT_EQ(box(*f, "alkt.szido"), Value(Date(1867, 1, 2)));
    // The weighted sum of the first nine digits is 8*1 + 1*6 + 2*7 + 9*9 = 109, which leaves 10
    // when divided by 11. No single check digit can match that, so the closing 0 must not pass.
    // For 8000012340 the sum is 88, the remainder 0, and the id is valid.
    EXPECT_FALSE(f->edit("alkt.adosz", std::string("8000012090"), ui_));
    EXPECT_EQ(ui_.messages().back(), "HIBA: CDV probléma.");
    EXPECT_FALSE(f->edit("alkt.adosz", std::string(""), ui_));
    EXPECT_EQ(ui_.messages().back(), "HIBA: Kitöltése a szabályok szerint kötelező.");
    // A known date is set first, so that the next edit can show that an id of another form is
    // accepted without touching it.
    f->edit("alkt.szido", Date(1990, 5, 6), ui_);
    EXPECT_TRUE(f->edit("alkt.adosz", std::string("X1234"), ui_));
    EXPECT_EQ(box(*f, "alkt.szido"), Value(Date(1990, 5, 6))) << "no tax id, no birth date";

    EXPECT_TRUE(f->edit("alkt.taj", std::string("111111110"), ui_));
    // The log length is kept because a silent refusal can be proved only by the log not growing.
    const auto before = ui_.log().size();
    EXPECT_FALSE(f->edit("alkt.taj", std::string("11111111"), ui_));
    EXPECT_EQ(ui_.log().size(), before) << "eight digits: refused without a word";
    // The first eight digits are weighted 3 and 7 in turn: 4*3 + 4*7 = 40, so the ninth must be 0.
    // That is why 111111110 passes and 111111111 does not.
    EXPECT_FALSE(f->edit("alkt.taj", std::string("111111111"), ui_));
    EXPECT_EQ(ui_.messages().back(), "HIBA: CDV.probléma");

    // Seven bare digits are completed with the SZ prefix, whereas a number that has the prefix but
    // just five digits is refused.
    EXPECT_TRUE(f->edit("alkt.vigsz", std::string("1234567"), ui_));
    EXPECT_EQ(box(*f, "alkt.vigsz"), Value(std::string("SZ1234567")));
    EXPECT_FALSE(f->edit("alkt.vigsz", std::string("SZ12345"), ui_));
    EXPECT_EQ(ui_.last_text(), "Hibás igazolvány szám");

    // A bad account number is reported but does not block: even with false queued as the answer,
    // the edit succeeds and the box keeps what was typed.
    ui_.answer(false);
    EXPECT_TRUE(f->edit("alkt.bank", std::string("12345678-12345678"), ui_));
    EXPECT_EQ(ui_.log().back().title, "HIBA");
    EXPECT_EQ(ui_.log().back().text, "12345678-12345678\nHibás bankszámla.");
    EXPECT_EQ(text::trim(std::get<std::string>(box(*f, "alkt.bank"))), "12345678-12345678");

    // Entry 1 is the occupation added above, as its name arriving in beoszt shows. Choosing it
    // sets two boxes, the code and the job title.
    const auto feor = f->choices("alkt.feorsz");
    ASSERT_EQ(feor.size(), 2u);
    EXPECT_TRUE(f->edit("alkt.feorsz", feor[1].value, ui_));
    EXPECT_EQ(box(*f, "alkt.feorsz"), Value(feor[1].value)) << "the list shows what is stored";
    EXPECT_EQ(text::trim(std::get<std::string>(box(*f, "alkt.beoszt"))), "Titkár(nő)");

    // With both names typed and neme set to "1", the birth name is filled without being edited.
    f->edit("alkt.dnev", std::string("Nagy"), ui_);
    f->edit("alkt.dnev1", std::string("Péter"), ui_);
    f->edit("alkt.neme", std::string("1"), ui_);
    EXPECT_EQ(text::trim(std::get<std::string>(box(*f, "alkt.lnev1"))), "Péter")
        << "a man's birth name is his name";
}

// Takes one form through a refused save, a cancel and a complete save, checking the table and the
// counter on the way, so that traces of an abandoned entry would show up in the next one.
TEST_F(Register, NewWorkerIsStoredOnlyWhenComplete) {
    auto f = open();
    f->press("c_belep", ui_);
    EXPECT_EQ(text::trim(std::get<std::string>(box(*f, "alkt.allamp"))), "HUN");
    f->press("c_ok", ui_);
    // All missing fields come in one message, a line each. The birth date is among them because no
    // tax id has been entered to supply it.
    EXPECT_EQ(ui_.messages().back(),
              "HIBA: vezetékneve\nkeresztneve\nanyja vezetékneve\nanyja keresztneve\n"
              "születési vezetékneve\nszületési keresztneve\nszületési helye\nadószáma\n"
              "TAJ száma\nszületési idő");
    EXPECT_EQ(f->mtr(), 'B');
    EXPECT_TRUE(rows("alkt").empty());
    // A refused save takes no number, so the first stored worker below still becomes ABC000001.
    EXPECT_EQ(counter(), 0);

    f->press("c_megs", ui_);
    EXPECT_TRUE(rows("alkt").empty());
    EXPECT_EQ(f->mtr(), ' ');

    f->press("c_belep", ui_);
    fill(*f);
    f->press("c_ok", ui_);
    ASSERT_EQ(rows("alkt").size(), 1u);
    const auto w = at("alkt", rows("alkt")[0]);
    // The key is padded with blanks to 15 characters, and comparisons with it must keep the
    // padding.
    EXPECT_EQ(w.str("azon"), "ABC000001      ");
    EXPECT_EQ(text::trim(w.str("alkmin")), "90");
    EXPECT_EQ(text::trim(w.str("tnev")), "Nagy Éva");
    // The name index is upper case without accents or blanks: "Nagy Éva" becomes NAGYEVA.
    EXPECT_EQ(text::trim(w.str("nevind")), "NAGYEVA");
    EXPECT_EQ(w.date("szido"), Date(1867, 1, 2));
    EXPECT_EQ(f->current_key(), "ABC000001      ");
    EXPECT_EQ(f->mtr(), ' ');
    EXPECT_EQ(counter(), 1);
    const forms::CellStyle current = f->grid_style("dolgozok", 0, "tnev");
    EXPECT_EQ(current.foreground, forms::colours::current);
    EXPECT_TRUE(current.bold);
}

// The duplicate is looked for on OK and not on leaving the box: fill() types the same TAJ and
// requires that edit to succeed.
TEST_F(Register, DuplicateTajIsListedAndNothingStored) {
    add_worker("Kiss", "Anna", {{"taj", std::string("111111110")}});
    auto f = open();
    f->press("c_belep", ui_);
    fill(*f);
    // Must follow fill(), whose tax id would otherwise overwrite the date with 1867.
    f->edit("alkt.szido", Date(1990, 1, 1), ui_);
    f->press("c_ok", ui_);
    EXPECT_EQ(ui_.messages().back(), "HIBA: Dupla TAJ");
    // The list of matching workers opens after the error message, so it is the last log entry; it
    // holds the one worker already stored.
    ASSERT_EQ(ui_.log().back().kind, platform::prompt::ScriptedUi::Entry::Browse);
    EXPECT_EQ(ui_.browsed().rows.size(), 1u);
    EXPECT_EQ(f->mtr(), 'B');
    EXPECT_EQ(rows("alkt").size(), 1u);
    // The 1 comes from add_worker(); the refused entry adds nothing.
    EXPECT_EQ(counter(), 1);
}

// Deletion takes two steps: c_torol asks and marks, c_ok removes the row. A worker with periods is
// stopped at the first step.
TEST_F(Register, DeletionAndTheConsistencyCheck) {
    const std::string kiss = worker();
    add_period(kiss, Date(2017, 3, 1), Date(2017, 3, 2), "06");
    auto f = open();
    ui_.answer(true);
    f->press("c_torol", ui_);
    // The confirmation naming the worker comes before the refusal, which makes it the last entry
    // but one.
    EXPECT_EQ(ui_.log()[ui_.log().size() - 2].text, "Kiss Anna");
    EXPECT_EQ(ui_.messages().back(), "NEM TÖRÖLHETŐ: Béradata van.");
    EXPECT_EQ(f->mtr(), ' ');

    f->press("ellenorzes", ui_);
    EXPECT_EQ(ui_.messages().back(), "KÖZLEMÉNY: Minden rendben.");
    EXPECT_EQ(f->order(), "azon");
    // A period whose key has no row in alkt, written straight to the table, is what the check must
    // report by key.
    add_period("ABC000077      ", Date(2017, 3, 1), Date(2017, 3, 2), "06");
    f->press("ellenorzes", ui_);
    EXPECT_EQ(ui_.messages().back(), "HIÁNYOZNAK A TÖRZSBŐL: ABC000077");

    // The second worker has no periods and so can be deleted. After the last row is gone, the form
    // settles on the one that remains.
    const std::string nagy = worker("Nagy", "Béla");
    auto g = open();
    g->press("c_utolso", ui_);
    ASSERT_EQ(g->current_key(), nagy);
    ui_.answer(true);
    g->press("c_torol", ui_);
    EXPECT_EQ(g->mtr(), 'T');
    g->press("c_ok", ui_);
    EXPECT_EQ(rows("alkt").size(), 1u);
    EXPECT_EQ(g->current_key(), kiss);
}

// The finder works on the caller's own cursor: typing changes that cursor's order and position, so
// the results are read from alkt itself.
TEST_F(Register, PickerSeeksTheKeyWithTheFirmCode) {
    worker();
    worker("Nagy", "Béla");
    store::Cursor alkt = db_->cursor("alkt");
    employees::EmployeeFinder keralk(alkt, "ABC",
                                     employees::EmployeeFinder::Register::CasualWorkers);
    EXPECT_EQ(keralk.choices("opcio").size(), 2u);
    // Digits are sought with the firm code in front, and ABC12 is not the beginning of ABC000002.
    EXPECT_FALSE(keralk.type("12")) << "ABC12 is no key: the zeros must be typed";
    EXPECT_EQ(alkt.order(), "azon");
    EXPECT_TRUE(keralk.type("000002"));
    EXPECT_EQ(text::trim(alkt.str("dnev")), "Nagy");
    // Letters switch the search to name order, and lower case "kis" still finds Kiss.
    EXPECT_TRUE(keralk.type("kis"));
    EXPECT_EQ(alkt.order(), "dnev");
    EXPECT_EQ(text::trim(alkt.str("dnev")), "Kiss");

    // Enter in the first two columns closes the picker on the row with no result; elsewhere it
    // does nothing.
    EXPECT_FALSE(keralk.grid_key("dolgozok", 1, "dnev1", "Enter", ui_));
    EXPECT_FALSE(keralk.close_requested());
    // In name order row 0 is Kiss and row 1 is Nagy, so Enter moves the cursor off Kiss. The
    // choice is passed on by that position, since the result text stays empty.
    EXPECT_TRUE(keralk.grid_key("dolgozok", 1, "dnev", "Enter", ui_));
    EXPECT_TRUE(keralk.close_requested());
    EXPECT_EQ(keralk.result(), "");
    EXPECT_EQ(text::trim(alkt.str("dnev")), "Nagy");
}

// Adds a stored worker and a set headcount, so that on_periods() reaches the period page with an
// empty log and nothing left to answer.
class Periods : public Register {
protected:
    Periods() {
        headcount(20);
        key_ = worker();
    }
    std::unique_ptr<RegisterForm> on_periods() {
        auto f = open();
        f->page_changed(RegisterForm::Periods, ui_);
        return f;
    }
    // A new period typed in and saved.
    void enter(RegisterForm& f, int from, int to, const std::string& kod, Decimal lednap,
               bool yes = false) {
        // The days go in through the time slot dialog, as on the page, and not through a box.
        // Dates and kind come first because the dialogs are refused for a range that is too long.
        f.press("c_belep", ui_);
        ASSERT_EQ(f.mtr(), 'B');
        f.edit("eber.kod", kod, ui_);
        f.edit("eber.tol", Date(2017, 3, from), ui_);
        f.edit("eber.ig", Date(2017, 3, to), ui_);
        f.edit("eber.napiber", Decimal(8000), ui_);
        // lednap is captured by value because the handler outlives this call. The reference cast
        // throws if a different dialog turns up, which fails the test at once.
        dialog_ = [lednap](forms::FormModel& d, platform::prompt::Ui& ui) {
            auto& slots = dynamic_cast<TimeSlotsDialog&>(d);
            slots.edit("lednap", lednap, ui);
            slots.ok(ui);
        };
        f.press("orak", ui_);
        // Queued after the dialog has closed, so that the answer is there for a question raised by
        // c_ok.
        if (yes) ui_.answer(true);
        f.press("c_ok", ui_);
    }
    std::string key_;
};

// Overwrites the headcount set by the constructor with 0; the queued false declines the
// calculation that the page offers.
TEST_F(Periods, EnteringThePageAsksForTheHeadcount) {
    headcount(0);
    auto f = open();
    ui_.answer(false);
    f->page_changed(RegisterForm::Periods, ui_);
    EXPECT_EQ(ui_.log().back().title, "FIGYELEM!");
    EXPECT_EQ(ui_.log().back().text,
              "Aktuális hónap=03\nA stat.létszám nincs meghatározva.\nLétszám számitás inditható?");
}

// Follows the day quota through save, cancel, deletion and exit. The starting figure is read from
// the form, so the test depends on differences and not on the quota's absolute value.
TEST_F(Periods, NewPeriodSavedCancelledAndRefused) {
    auto f = on_periods();
    const Decimal used = f->quota().felhasznalt;
    enter(*f, 6, 7, "06", Decimal(2));
    ASSERT_EQ(f->periods().size(), 1u);
    EXPECT_EQ(f->mtr(), ' ');
    const auto saved = at("eber", f->periods()[0]);
    EXPECT_EQ(text::trim(saved.str("tr")), "");
    EXPECT_EQ(text::trim(saved.str("fh")), "01") << "the worker's places are copied";
    EXPECT_EQ(f->quota().felhasznalt, used + Decimal(2));

    f->press("c_belep", ui_);
    f->edit("eber.kod", std::string("06"), ui_);
    f->press("c_megs", ui_);
    EXPECT_EQ(f->periods().size(), 1u);
    EXPECT_EQ(f->quota().felhasznalt, used + Decimal(2)) << "a cancelled period uses no day";

    // c_torol only marks the period, with worker key and dates in the question; the row and its
    // two days go when c_ok is pressed.
    ui_.answer(true);
    f->press("c_torol", ui_);
    EXPECT_EQ(ui_.log().back().text, "ABC000001 2017.03.06-2017.03.07");
    EXPECT_EQ(f->mtr(), 'T');
    f->press("c_ok", ui_);
    EXPECT_TRUE(f->periods().empty());
    EXPECT_EQ(f->quota().felhasznalt, used) << "a deleted period gives its days back";

    f->press("c_belep", ui_);
    f->press("c_exit", ui_);
    EXPECT_TRUE(f->close_requested());
    EXPECT_TRUE(rows("eber").empty()) << "leaving drops the new period";

    // A period without dates, stored past the page's checks, counts as still open: it is coloured
    // as pending and blocks another new entry until it is closed or deleted.
    add_period(key_, Date(), Date(), "06");
    auto g = on_periods();
    EXPECT_EQ(g->grid_style("idoszakok", 0, "tol").background, forms::colours::pending_new);
    g->press("c_belep", ui_);
    EXPECT_EQ(ui_.messages().back(),
              "HIBA: Lezáratlan dátum,vagy dátum nélküli nyitás\nZárja le vagy törölje!");
    EXPECT_EQ(g->mtr(), ' ');
}

// One entry is refused for one reason after another and corrected in place, which works because
// the mode stays 'B' after each refusal.
TEST_F(Periods, ChecksOnOkKeepTheEntry) {
    auto f = on_periods();
    enter(*f, 1, 5, "05", Decimal(5));
    f->press("c_belep", ui_);
    f->edit("eber.kod", std::string("05"), ui_);
    // Both ends of a period count: the first one runs to the 5th, so starting on the 5th overlaps
    // by a day.
    f->edit("eber.tol", Date(2017, 3, 5), ui_);
    f->edit("eber.ig", Date(2017, 3, 6), ui_);
    f->press("c_ok", ui_);
    EXPECT_EQ(ui_.messages().back(), "HIBA: 2017.03.05 Tól dátum átfedés!");
    EXPECT_EQ(f->mtr(), 'B');
    f->edit("eber.tol", Date(2017, 3, 8), ui_);
    f->edit("eber.ig", Date(2017, 3, 8), ui_);
    f->edit("eber.oraber", Decimal(20000), ui_);
    // An hourly wage above the limit of 733 is a question and not an error, so the clerk can
    // accept it; No returns to the entry.
    ui_.answer(false);
    f->press("c_ok", ui_);
    EXPECT_EQ(ui_.log().back().text, std::string("Órabér=20000  > Minb/ó=733!\n") + k_own_risk);
    EXPECT_EQ(f->mtr(), 'B') << "No keeps the entry";
    // No daily wage was typed in this entry, so clearing the hourly one leaves neither. Together
    // with the emptied khely this shows that missing items are collected into one message.
    f->edit("eber.oraber", Decimal(0), ui_);
    f->edit("eber.khely", std::string(""), ui_);
    f->press("c_ok", ui_);
    EXPECT_EQ(ui_.messages().back(), "HIBA: Költségnem\nÓrabér vagy napibér kitöltése kötelező.");
}

// Neither period breaks the five-day limit alone, but 1-5 and 6-7 March touch and make seven days
// in a row. The false must be queued before enter(), because enter() presses c_ok itself.
TEST_F(Periods, ASecondPeriodRightAfterFiveDaysIsAskedAbout) {
    auto f = on_periods();
    enter(*f, 1, 5, "06", Decimal(5));
    ASSERT_EQ(f->periods().size(), 1u);
    ui_.answer(false);
    enter(*f, 6, 7, "06", Decimal(2));
    EXPECT_EQ(ui_.log().back().text,
              std::string("06 Alkalmi munka egy alk.max 5 nap lehet.\n") + k_own_risk);
    EXPECT_EQ(f->mtr(), 'B') << "No keeps the entry";
}

// The dialogs open during an entry with an acceptable range. 1-6 March is six days for a kind
// limited to five, so both buttons give the error instead.
TEST_F(Periods, DialogsAreGuarded) {
    auto f = on_periods();
    f->press("orak", ui_);
    EXPECT_TRUE(ui_.log().empty()) << "viewing: nothing";
    f->press("c_belep", ui_);
    f->edit("eber.kod", std::string("06"), ui_);
    f->edit("eber.tol", Date(2017, 3, 1), ui_);
    f->edit("eber.ig", Date(2017, 3, 6), ui_);
    for (const char* b : {"orak", "potlek"}) {
        f->press(b, ui_);
        EXPECT_EQ(ui_.messages().back(), "HIBA: 06 Alkalmi munka egy alk.max 5 nap lehet.") << b;
    }
    f->press("c_megs", ui_);
    EXPECT_TRUE(f->periods().empty());

    // Stored directly, since 95 days would not fit a February period on the page. With so many
    // days used, the allowance reads 0 and does not go negative.
    add_period(key_, Date(2017, 2, 1), Date(2017, 2, 28), "06",
               {{"lednap", Decimal(95)}, {"ktjegy", Decimal(95000)}});
    auto g = on_periods();
    g->press("c_belep", ui_);
    EXPECT_EQ(g->days_allowed_now(), Decimal(0));
}

// Dialogs change the stored record before OK is pressed, so cancel has to put back the values from
// before the first dialog, not those from before the last one.
TEST_F(Periods, CancelOfAModificationRestoresTheCalculatedPeriod) {
    const auto r = add_period(key_, Date(2017, 3, 1), Date(2017, 3, 2), "06",
                              {{"lednap", Decimal(2)},
                               {"ledora", Decimal(16)},
                               {"napiber", Decimal(8000)},
                               {"fh", std::string("01")},
                               {"gyhely", std::string("01")},
                               {"khely", std::string("01")},
                               {"ktjegy", Decimal(2000)},
                               {"szamf", true}});
    auto f = on_periods();
    ASSERT_EQ(f->brc(), r);
    f->press("c_modos", ui_);
    ASSERT_EQ(f->mtr(), 'M');
    EXPECT_TRUE(f->state("eber.tol").read_only);
    // Each dialog gets its own value: orak sets lednap to 1 and then 3, potlek sets plsz1 to 20
    // and then 40. A cancel that undid just the last dialog would leave 1 or 20 and not 2 and 0.
    int n = 0;
    dialog_ = [&n](forms::FormModel& d, platform::prompt::Ui& ui) {
        ++n;
        if (auto* s = dynamic_cast<TimeSlotsDialog*>(&d)) {
            s->edit("lednap", Decimal(n), ui);
            s->ok(ui);
        } else if (auto* p = dynamic_cast<SupplementsDialog*>(&d)) {
            p->edit("plkod1", std::string("LT"), ui);
            p->edit("plsz1", Decimal(10 * n), ui);
            p->ok(ui);
        }
    };
    for (const char* b : {"orak", "potlek", "orak", "potlek"})
        f->press(b, ui_);
    EXPECT_EQ(period(r, "lednap"), Decimal(3));
    f->edit("eber.napiber", Decimal(9000), ui_);
    f->press("c_megs", ui_);
    const auto back = at("eber", r);
    EXPECT_EQ(back.num("lednap"), Decimal(2));
    EXPECT_EQ(back.num("napiber"), Decimal(8000));
    EXPECT_EQ(back.num("plsz1"), Decimal(0));
    EXPECT_EQ(back.num("ktjegy"), Decimal(2000));
    // An undone change leaves the period calculated; the save below clears the flag, because the
    // amounts no longer match the wage.
    EXPECT_TRUE(back.logical("szamf"));

    f->press("c_modos", ui_);
    f->edit("eber.napiber", Decimal(9000), ui_);
    f->press("c_ok", ui_);
    EXPECT_FALSE(at("eber", r).logical("szamf")) << "a saved change is to be calculated again";
}

// Covers the calculation of the selected period and the two prints behind c_info: the payslip
// while no range is set, the certificate once both ends are.
TEST_F(Periods, CalculatePrintAndTheCertificateRange) {
    add_period(key_, Date(2017, 3, 1), Date(2017, 3, 2), "06",
               {{"lednap", Decimal(2)}, {"napiber", Decimal(8000)}});
    const auto later = add_period(key_, Date(2017, 3, 10), Date(2017, 3, 11), "06",
                                  {{"lednap", Decimal(2)}, {"napiber", Decimal(8000)}});
    auto f = on_periods();
    // Rows stand in start order, so row 1 is the period of 10-11 March.
    f->grid_select("idoszakok", 1, ui_);
    ASSERT_EQ(f->brc(), later);
    f->press("b_start", ui_);
    EXPECT_EQ(ui_.messages().back(), "KÖZLEMÉNY: Számfejtve.");
    EXPECT_TRUE(at("eber", later).logical("szamf"));
    EXPECT_EQ(f->grid_style("idoszakok", 1, "tol").background, forms::colours::calculated);
    EXPECT_TRUE(f->grid_style("idoszakok", 1, "tol").bold) << "it starts in the working month";

    // The button for the print dialog must be queued before c_info, which uses it while it runs;
    // each print needs its own.
    host_->press("preview");
    f->press("c_info", ui_);
    ASSERT_EQ(host_->opened().size(), 1u);
    EXPECT_EQ(host_->opened()[0], "efogt");

    // The start is taken from the selected row, 10 March. Taking the end from the row of 1-2 March
    // gives a reversed range, which is refused and also clears the start, so both ends must be
    // chosen again.
    f->press("igtol", ui_);
    f->grid_select("idoszakok", 0, ui_);
    f->press("igig", ui_);
    EXPECT_EQ(ui_.messages().back(), "HIBA: Ig<tól,Kezdje újra!");
    EXPECT_EQ(f->value("igtol_d"), Value(Date()));
    f->press("igtol", ui_);
    f->press("igig", ui_);
    host_->press("preview");
    f->press("c_info", ui_);
    EXPECT_EQ(host_->opened().back(), "efogt2");
}

} // namespace
} // namespace dax::casual
