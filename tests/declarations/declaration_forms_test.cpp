// The declaration forms over a range: who gets a row, the rows' texts and order, the empty
// result and the repeated run, the older forms' rules, and the rights they are opened under.
#include <gtest/gtest.h>

#include <set>

#include "app/rights.h"

#include "declarations_fixture.h"

namespace dax::declarations {
namespace {

using testing::Fields;
namespace store = platform::store;

// Opens the forms by their kind over the firm of the fixture. Each test enters its own employees
// first, because the picks look them up in the list of the opened form.
class DeclarationFormsTest : public testing::DeclarationData {
public:
    // rows() gives the keys without their blanks, so the expected ones are trimmed the same way
    // before the two are compared.
    std::vector<std::string> keys(std::initializer_list<std::string> azon) {
        std::vector<std::string> out;
        for (const auto& a : azon)
            out.push_back(text::trim(a));
        return out;
    }
    // Each call replaces the form and the text host held by the fixture. The count of dialogs and
    // the kept printouts start anew, and a reference to the form opened before is no longer valid.
    DeclarationForm& open_kind(const std::string& form) {
        return open(std::make_unique<DeclarationForm>(app_, declaration_kind(form)));
    }
};

// Only the latest settings count. The first employee has 1 in March and 3 in April and is passed
// over; the second has 3 in March but 1 in April and stays; the third has no settings at all and
// stays too.
TEST_F(DeclarationFormsTest, ForeignTaxationOfTheLatestMonthPassesOverWhereTheFormSaysSo) {
    const std::string latest3 = employee("Ács", "Anna");
    const std::string earlier3 = employee("Bíró", "Béla");
    const std::string none = employee("Cser", "Csaba");
    settings(latest3, 3, 1);
    settings(latest3, 4, 3);
    settings(earlier3, 3, 3);
    settings(earlier3, 4, 1);
    for (const DeclarationKind& k : declaration_kinds()) {
        const std::string form = k.form;
        // The family allowance, the fund members, `ny29` and `csknye` have rules of their own.
        if (form == "cskny" || form == "mpany" || form == "ny29" || form == "csknye") continue;
        SCOPED_TRACE(form);
        open_kind(form);
        run(latest3, none);
        // The expectation comes from the kind's own selection, so a kind added to the table is
        // tested without a change here.
        const bool skips = k.selection == Selection::NotForeignTaxed;
        EXPECT_EQ(rows(k.code), skips ? keys({earlier3, none}) : keys({latest3, earlier3, none}));
        // One dialog for each form, as open_kind has just given it a new host.
        EXPECT_EQ(host_->dialogs, 1);
    }
    // The loop above believes whatever selection the table holds. This list pins down which forms
    // must have it, so a changed table entry does not pass unseen.
    for (const char* form : {"rokny", "vallny", "szepny", "berny", "bernyk", "bgny"})
        EXPECT_EQ(declaration_kind(form).selection, Selection::NotForeignTaxed) << form;
}

TEST_F(DeclarationFormsTest, RowsCarryTheFirmAndTheEmployeeCutToTheirFieldsInPrintingOrder) {
    // Keys in the order of entry; the name keys share their first five letters.
    const std::string zita = employee("Kovácsné", "Zita",
                                      {{"titul", std::string("dr.")},
                                       {"anev", std::string("Nagy      ")},
                                       {"anev1", std::string("  Mária")},
                                       {"anev2", std::string("Ilona")},
                                       {"autca", std::string("Hosszú-Rétköz-dűlő-sor")},
                                       {"kozter", std::string("utca")},
                                       {"hazszam", std::string("12.")}});
    const std::string anna =
        employee("Kovács", "Anna", {{"dnev2", std::string("Annamária-Krisztina-Erzsébet")}});
    const std::string leaver = employee("Kovácsik", "Ödön", {{"kilepdat", Date(2017, 4, 30)}});
    {
        // The block ends the cursor's life before a form is opened over the same data. Fifty
        // letters are written so that the cut to 40 in `cegnev` can be seen.
        store::Cursor ceg = db_->cursor("ceg");
        ceg.go_top();
        ceg.replace("nev", std::string(50, 'F'));
    }
    DeclarationForm& f = open_kind("aelny");
    run(anna, leaver);
    // With equal name keys the order of entry decides, so Zita comes before Anna although her
    // given name is later in the alphabet.
    EXPECT_EQ(rows("ANY"), keys({zita, anna, leaver}));
    // The title joins the name without a blank. Anna's full name is cut after 32 characters,
    // counted as letters and not as bytes, which drops "Erzsébet".
    EXPECT_EQ(rows("ANY", "dnev"),
              (std::vector<std::string>{"dr.Kovácsné Zita", "Kovács Anna Annamária-Krisztina-",
                                        "Kovácsik Ödön"}));
    // The parts are trimmed before they are joined: the blanks after "Nagy" and before "Mária"
    // shrink to one.
    EXPECT_EQ(rows("ANY", "anev")[0], "Nagy Mária Ilona");
    EXPECT_EQ(rows("ANY", "cegnev")[0], std::string(40, 'F'));
    EXPECT_EQ(rows("ANY", "utca")[0], "Fő utca"); // the house number has its own field
    EXPECT_EQ(rows("ANY", "hazsz")[0], "1.");
    // Twenty characters of the mother's street are kept; the accented letters count as one each.
    EXPECT_EQ(rows("ANY", "autca")[0], "Hosszú-Rétköz-dűlő-s");
    // The leave layout takes the mother's first given name only, and the base the house number.
    open_kind("gynapny");
    run(anna, leaver);
    EXPECT_EQ(rows("GYN", "anev")[0], "Nagy Mária");
    EXPECT_EQ(rows("GYN", "utca")[0], "Fő utca 1.");
    // A range in key order prints in the same order; the same range twice gives the same rows.
    open_kind("rokny");
    // With `rend` set to AZON the list and the range follow the keys. The form is freshly opened,
    // so two picks are enough and the range is kept for both presses of "c_info".
    form().edit("rend", std::string("AZON"), ui_);
    pick(zita);
    pick(leaver);
    form().press("c_info", ui_);
    const std::vector<std::string> first = rows("RNY", "dnev");
    // The second press must rebuild the work table. If it added to the rows of the first, every
    // employee would appear twice.
    form().press("c_info", ui_);
    EXPECT_EQ(rows("RNY", "dnev"), first);
    EXPECT_EQ(rows("RNY"), keys({zita, anna, leaver}));
    ASSERT_EQ(host_->outs.size(), 2u);
    EXPECT_EQ(host_->outs[0].text, host_->outs[1].text);
    EXPECT_NE(host_->outs[0].text.find("dr.Kovácsné Zita"), std::string::npos);
    (void)f;
}

TEST_F(DeclarationFormsTest, AnEmptyResultOrARefusedRangePrintsNothing) {
    const std::string a = employee("Ács", "Anna");
    const std::string b = employee("Bíró", "Béla");
    // The mark 3 in May makes the only employee of the first run one that `szepny` passes over.
    settings(a, 5, 3);
    open_kind("szepny");
    run(a, a);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"MEGJEGYZÉS: Nincs értékelhető adat"});
    EXPECT_EQ(host_->dialogs, 0);
    // rows() returns an empty list for a missing table as well, so the table's existence is
    // checked on its own before its emptiness.
    EXPECT_TRUE(db_->has_work_table(app::work_table_name("GEP1", "SNY")));
    EXPECT_TRUE(rows("SNY").empty());
    // A later employee first: refused, the table of the last run stays as it was.
    run(b, a);
    EXPECT_EQ(ui_.messages().back(), "HIBA: Hibás választás.");
    EXPECT_EQ(host_->dialogs, 0);
}

// Each employee stands for one rule: sex, a `tstb` row, the code "41" or an early leaving date.
// The forms below run over the same five people, and the difference in their rows shows which rule
// each applies.
TEST_F(DeclarationFormsTest, OlderFormsSelectByTheirOwnRules) {
    const std::string man = employee("Deák", "Dénes",
                                     {{"titul", std::string("dr.")},
                                      {"neme", Decimal(1)},
                                      {"szhely", std::string("Hódmezővásárhely-Kút")}});
    const std::string woman = employee("Erdős", "Éva", {{"neme", Decimal(2)}});
    const std::string born = employee("Fehér", "Ferenc", {{"neme", Decimal(1)}});
    const std::string code41 = employee("Gál", "Géza", {{"alkmin", std::string("41")}});
    const std::string leaver = employee("Hajdú", "Hanna", {{"kilepdat", Date(2017, 2, 28)}});
    // The leaver also has the foreign mark, so one person proves that neither condition removes a
    // row from `cspny` and `tajek`.
    settings(leaver, 5, 3);
    add("tstb", {{"azon", born},
                 {"lnev", std::string("Weisz")},
                 {"lnev1", std::string("Ferenc")},
                 {"forras", Decimal(1)}});
    add("tstb", {{"azon", woman}, {"forras", Decimal(2)}});
    add("tstb", {{"azon", man}, {"forras", Decimal(3)}});
    // Everybody, leavers and foreign-taxed ones included.
    for (const char* form : {"cspny", "tajek"}) {
        open_kind(form);
        run(man, leaver);
        EXPECT_EQ(rows(declaration_kind(form).code), keys({man, woman, born, code41, leaver}))
            << form;
    }
    open_kind("csknye");
    run(man, leaver);
    // Three employees have a `tstb` row, but only the one with `forras` 1 is listed; 2 and 3 do
    // not qualify.
    EXPECT_EQ(rows("CE"), keys({born}));
    // `ny29`: not "41"; the birth name by sex and `tstb`; the birth place in its 20 characters.
    Ny29Form& ny = open(std::make_unique<Ny29Form>(app_));
    run(man, leaver);
    EXPECT_EQ(rows("JANY1"), keys({man, woman, born, leaver}));
    // The man gets his own name without the title, and the one with a name in `tstb` gets that
    // name. The woman's `tstb` row has no name and Hanna has neither a row nor a sex, so both stay
    // empty.
    EXPECT_EQ(rows("JANY1", "lnev"),
              (std::vector<std::string>{"Deák Dénes", "", "Weisz Ferenc", ""}));
    EXPECT_EQ(rows("JANY1", "szhely")[0], "Hódmezővásárhely-Kút");
    // After the run `inf1` shows the name of the employee who closes the range.
    EXPECT_EQ(ny.value("inf1"), forms::Value(std::string("Hajdú Hanna")));
    EXPECT_FALSE(ny.state("c_info").enabled);
    // `bernyk` after `berny` leaves only its own rows in their shared table.
    open(std::make_unique<TaxCreditForm>(app_));
    run(man, woman);
    // Two rows are left in the table on purpose, so that the next form has something to clear
    // away.
    EXPECT_EQ(rows("BNY").size(), 2u);
    open_kind("bernyk");
    run(born, born);
    EXPECT_EQ(rows("BNY"), keys({born}));
}

// The only employee picked has the code "41", so nobody is left for the form. Unlike `szepny`, it
// then gives no message and still opens the dialog.
TEST_F(DeclarationFormsTest, Ny29OpensTheDialogOverAnEmptyTableAndThenStaysDisabled) {
    const std::string a = employee("Gál", "Géza", {{"alkmin", std::string("41")}});
    const std::string b = employee("Hajdú", "Hanna");
    Ny29Form& ny = open(std::make_unique<Ny29Form>(app_));
    run(a, a);
    EXPECT_TRUE(ui_.messages().empty());
    EXPECT_EQ(host_->dialogs, 1);
    EXPECT_TRUE(rows("JANY1").empty());
    EXPECT_FALSE(ny.state("c_info").enabled);
    (void)b;
}

TEST_F(DeclarationFormsTest, Command1TellsTheYearsFromTheBirthDate) {
    struct Case {
        Date born;
        const char* shown;
    };
    const Case cases[] = {{Date(1962, 9, 10), "        54"}, {Date(1992, 3, 10), "        26"},
                          {Date(1980, 1, 10), "        37"}, {Date(2017, 2, 10), "         1"},
                          {Date(2017, 6, 10), "         0"}, {Date(2017, 9, 10), "         0"},
                          {Date(2018, 1, 10), "         0"}};
    {
        // The day is fixed in `hvez`, so the expected numbers do not depend on the clock of the
        // machine.
        store::Cursor h = db_->cursor("hvez");
        h.go_top();
        h.replace("today", Date(2017, 6, 15));
    }
    std::vector<std::string> azon;
    for (const Case& c : cases)
        azon.push_back(employee("Ács", "Anna", {{"szido", c.born}}));
    open(std::make_unique<TaxCreditForm>(app_));
    // All employees have the same name, so only the key tells them apart, and pick() finds the row
    // by it. The number is shown right-aligned in ten characters after a colon and a blank.
    for (std::size_t i = 0; i < azon.size(); ++i) {
        form().press("c_megs", ui_);
        pick(azon[i]);
        form().press("command1", ui_);
        EXPECT_EQ(ui_.messages().back(), std::string(": ") + cases[i].shown) << i;
    }
}

TEST_F(DeclarationFormsTest, RightsAreReadUnderTheKeysTheRightsListHolds) {
    const std::string a = employee("Ács", "Anna");
    (void)a;
    int users = 0;
    // A user of his own for each case, with that one right.
    auto allowed = [&](const std::string& right, const std::string& form) {
        // The counter gives a new name for each call, KATA1, KATA2 and so on, so a right granted
        // for one form cannot open the next.
        const std::string user = "KATA" + std::to_string(++users);
        add("jog", {{"usern", user}, {"ablak", right}, {"jog", true}});
        app_.session_user = user;
        DeclarationForm f(app_, declaration_kind(form));
        platform::prompt::ScriptedUi ui;
        return f.open(ui);
    };
    for (auto [right, form] : {std::pair{"GYNAPNY", "gyszabny"},
                               {"GYNAPNY", "gynapny"},
                               {"BERNY", "berny"},
                               {"BERNY", "bernyk"},
                               {"CSKNY", "cskny"},
                               {"CSKNY", "ny29"},
                               {"ROKNY", "rokny"}})
        EXPECT_TRUE(allowed(right, form)) << form;
    // The counterpart of the loop: a right for another form does not open this one, so open() does
    // depend on the key.
    EXPECT_FALSE(allowed("ROKNY", "aelny"));
    // The rights list of forms names the older forms by the key their right is kept under.
    std::set<std::string> listed;
    for (const app::AblakRow& r : app::menu_ablak_rows())
        listed.insert(r.ablak);
    for (const char* key : {"BERNY", "CSPNY", "BGNY", "TAJEK", "CSKNYE", "CSKNY", "GYNAPNY"})
        EXPECT_TRUE(listed.count(key)) << key;
    // These two have no entry of their own because they open under BERNY and CSKNY, as the pairs
    // above show.
    for (const char* key : {"BERNYK", "NY29"})
        EXPECT_FALSE(listed.count(key)) << key;
}

} // namespace
} // namespace dax::declarations
