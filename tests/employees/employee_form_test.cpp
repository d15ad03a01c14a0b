/*
 * Drives the employee master form through its boxes, grids and buttons and checks the tables
 * afterwards. A change runs from c_belep, c_modos or c_torol through edits to c_ok, which stores
 * it, or c_megs, which drops it; mtr shows B, M or T meanwhile and a blank when nothing is
 * pending. New employees get their key by hand or from the firm's counter, the latter through a
 * temporary key that OK replaces. Questions are answered from a queue on ui_, so answers are set
 * before the press that needs them.
 */
#include "employees/employee_form.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "master_fixture.h"
#include "platform/sheet/xlsx_writer.h"
#include "platform/store/errors.h"
#include "support/bad_files.h"

namespace {

using namespace dax;
using dax::employees::EmployeeForm;
using dax::employees::testing::text_of;
namespace store = dax::platform::store;
using store::Value;

// Common ground for the page tests: opens the form, types a full first page or stores a finished
// employee directly, and records the keys reported for new employees.
class EmployeeFormTest : public dax::employees::testing::MasterData {
protected:
    std::unique_ptr<EmployeeForm> open() {
        auto f = std::make_unique<EmployeeForm>(app_);
        EXPECT_TRUE(f->open(ui_));
        // Called with the key of a new employee. The tests compare the collected keys to see that
        // the final key is reported, and once.
        f->set_after_new([this](store::Database&, const std::string& k, platform::prompt::Ui&) {
            after_new_.push_back(k);
        });
        return f;
    }
    // The mandatory data of page 1, as the clerk types it.
    void fill(EmployeeForm& f) {
        // Needs an entry already begun with c_belep and, for typed numbers, an accepted ujazon.
        // Each edit runs the box's own check, so the tax id and the social security number must
        // have right check digits.
        const std::vector<std::pair<std::string, Value>> v = {
            {"fotorzs.dnev", std::string("Kovács")},
            {"fotorzs.dnev1", std::string("János")},
            {"fotorzs.anev", std::string("Nagy")},
            {"fotorzs.anev1", std::string("Mária")},
            {"fotorzs.neme", std::string("1")},
            {"fotorzs.szhely", std::string("Pécs")},
            {"tstb.cskod", std::string("1")},
            {"fotorzs.belep", Date(2017, 1, 2)},
            {"fotorzs.adosz", std::string("8123456786")},
            {"fotorzs.taj", std::string("123456788")},
            {"fotorzs.gyhely", std::string("GY1")},
            {"fotorzs.fh", std::string("FH1")}};
        for (const auto& [box, value] : v)
            ASSERT_TRUE(f.edit(box, value, ui_)) << box;
    }
    // A stored employee whose mandatory data are complete.
    void add_complete(const std::string& azon, Date belep = Date(2016, 2, 1)) {
        // besdat1 and fjeldat1 differ from the entry date on purpose of the later check: if the
        // form recomputed them unasked, June and July 2016 would be lost.
        add("fotorzs", {{"azon", azon},
                        {"dnev", std::string("Tóth")},
                        {"dnev1", std::string("Béla")},
                        {"tnev", std::string("Tóth Béla")},
                        {"nevind", std::string("TOTHBELA")},
                        {"anev", std::string("Kiss")},
                        {"anev1", std::string("Ida")},
                        {"neme", Decimal(1)},
                        {"szhely", std::string("Győr")},
                        {"szido", Date(1970, 1, 1)},
                        {"belep", belep},
                        {"besdat1", Date(2016, 6, 1)},
                        {"fjeldat1", Date(2016, 7, 1)},
                        {"adosz", std::string("8123456786")},
                        {"taj", std::string("123456788")},
                        {"gyhely", std::string("GY1")},
                        {"fh", std::string("FH1")}});
        add("tstb", {{"azon", azon}, {"cskod", std::string("1")}});
        // The month record's key is the employee key followed by the month; several pages read
        // their data from this row.
        add("tkieg", {{"azon", azon + "201701"}, {"datum", std::string("201701")}});
    }
    std::string shown(const EmployeeForm& f, const std::string& box) {
        return text_of(f.value(box));
    }
    // Keys in the order in which the form reported them.
    std::vector<std::string> after_new_;
};

// ------------------------------------------------------------------------ numbering

TEST_F(EmployeeFormTest, HandTypedNumbers) {
    // Stored first so that the number 7 is taken when it is typed at the end of the test.
    add_employee(key("7"), "Hét", "Hetes", "HETHETES");
    auto f = open();
    f->press("c_belep", ui_);
    EXPECT_TRUE(f->state("ujazon").visible);
    EXPECT_EQ(f->mtr(), 'B');
    // The wrong character is reported and dropped, but the edit is accepted: 12a becomes number
    // 12.
    ASSERT_TRUE(f->edit("ujazon", std::string("12a"), ui_));
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Hibás karakter,0-9 szám lehet."});
    EXPECT_EQ(f->shown_key(), key("12"));
    f->press("c_megs", ui_);
    EXPECT_EQ(rows("fotorzs", key("12")), 0);

    ui_.clear();
    f->press("c_belep", ui_);
    // The firm's code may be typed as well. It is noted as superfluous and not doubled, so the key
    // is ABC17 padded to 15 characters.
    ASSERT_TRUE(f->edit("ujazon", std::string("ABC17"), ui_));
    EXPECT_EQ(ui_.messages(),
              std::vector<std::string>{"Megjegyzés: A cégazonositót fölösleges megadni."});
    EXPECT_EQ(f->shown_key(), "ABC17          ");
    fill(*f);
    f->press("c_ok", ui_);
    EXPECT_EQ(f->mtr(), ' ');
    EXPECT_EQ(rows("fotorzs", "ABC17          "), 1);
    // One OK creates three rows: the master row, the further data and the record of the month.
    EXPECT_EQ(rows("tkieg", "ABC17          201701"), 1);
    EXPECT_EQ(rows("tstb", "ABC17          "), 1);
    // A number typed by hand does not move the counter.
    EXPECT_EQ(counter(), 0);
    EXPECT_EQ(after_new_, std::vector<std::string>{"ABC17          "});

    // 007 and 7 are the same number, so both are refused, with different messages: the first names
    // the stored form beside the typed one.
    for (auto [typed, msg] : {std::pair{"007", "HIBA: 7 Ez már van.\n007 Ezt adta meg."},
                              std::pair{"7", "HIBA!: Már van ilyen azonositó."}}) {
        ui_.clear();
        f->press("c_belep", ui_);
        ASSERT_TRUE(f->edit("ujazon", std::string(typed), ui_));
        EXPECT_EQ(ui_.messages(), std::vector<std::string>{msg}) << typed;
        // A taken number ends the entry altogether, so the next round has to begin with c_belep
        // again.
        EXPECT_EQ(f->mtr(), ' ');
        EXPECT_FALSE(f->state("ujazon").visible);
    }
    EXPECT_EQ(rows("fotorzs", key("007")), 0);
}

TEST_F(EmployeeFormTest, AutomaticNumberingGivesTheFinalKeyOnOk) {
    // At -1 numbering is automatic but no number has been given yet; the first final number will
    // be 1.
    set_counter(-1);
    auto f = open();
    f->press("c_belep", ui_);
    // The employee lives under this key until OK, so that a cancelled entry uses up no number.
    const std::string temp = f->autoaz();
    ASSERT_FALSE(temp.empty());
    EXPECT_EQ(f->shown_key(), temp);
    EXPECT_EQ(shown(*f, "fotorzs.tipus"), "ALAP");
    f->press("c_megs", ui_);
    // The firm code as a prefix finds rows under the temporary key too, so 0 shows that nothing is
    // left behind.
    EXPECT_EQ(rows("fotorzs", "ABC"), 0);
    EXPECT_EQ(rows("tkieg", "ABC"), 0);
    // The counter moves on a stored employee, not on a begun one.
    EXPECT_EQ(counter(), -1);

    f->press("c_belep", ui_);
    const std::string temp2 = f->autoaz();
    // Rows that another form wrote under the temporary key follow the employee.
    add("eltart", {{"azon", temp2}});
    add("egyedul", {{"azon", temp2}, {"tol", Date(2017, 1, 1)}});
    fill(*f);
    f->press("c_ok", ui_);
    // From -1 the counter goes to 1, written with six digits.
    const std::string final_key = key("000001");
    EXPECT_EQ(f->shown_key(), final_key);
    EXPECT_EQ(counter(), 1);
    // Rows move from the temporary key to the final one, including those the form did not write
    // itself.
    for (const char* t : {"fotorzs", "tstb", "eltart", "egyedul"}) {
        EXPECT_EQ(rows(t, final_key), 1) << t;
        EXPECT_EQ(rows(t, temp2), 0) << t;
    }
    // In the month tables the employee part of the key is exchanged and the month behind it kept.
    EXPECT_EQ(rows("tkieg", final_key + "201701"), 1);
    EXPECT_EQ(after_new_, std::vector<std::string>{final_key});

    // Six digits are a minimum width: 999999 is followed by 1000000, unshortened.
    set_counter(999999);
    f->press("c_belep", ui_);
    fill(*f);
    f->press("c_ok", ui_);
    EXPECT_EQ(f->shown_key(), key("1000000"));
    EXPECT_EQ(counter(), 1000000);
}

// ------------------------------------------------------------------------ modes

TEST_F(EmployeeFormTest, EachModeEnablesOnlyItsButtons) {
    // One stored employee is needed, since modifying, deleting and the pay page work on the
    // employee shown.
    add_complete(key("1"));
    using Mode = dax::employees::EmployeeMode;
    // The position here is the position of the mark in the enabled strings, so both must be
    // changed together.
    const std::vector<std::string> buttons = {"c_belep", "masol",   "kivag",    "c_torol",
                                              "c_modos", "emailbe", "c_kovetk", "lejar"};
    struct Case {
        const char* name;
        // Brings a freshly opened form into the state to be checked.
        std::function<void(EmployeeForm&)> reach;
        Mode mode;
        char mtr;
        const char* enabled; // one mark per button: x enabled, . not
    };
    const Case cases[] = {
        {"browsing", [](EmployeeForm&) {}, Mode::Browse, ' ', "xxxxxxxx"},
        {"typing a number",
         [&](EmployeeForm& f) {
             // The counter stays in the database from one case to the next, so the cases that
             // depend on it set it themselves.
             set_counter(0);
             f.press("c_belep", ui_);
         },
         Mode::NumberBox, 'B', "........"},
        {"a new employee",
         [&](EmployeeForm& f) {
             set_counter(-1);
             f.press("c_belep", ui_);
         },
         Mode::New, 'B', "........"},
        {"a new allowance",
         [&](EmployeeForm& f) {
             // On the allowances page c_belep counts as a new entry, but c_modos stays enabled,
             // the fifth mark.
             f.page_changed(EmployeeForm::Kedvezmenyek, ui_);
             f.press("c_belep", ui_);
         },
         Mode::New, 'B', "....x..."},
        {"changing page 1", [&](EmployeeForm& f) { f.press("c_modos", ui_); }, Mode::Modify, 'M',
         "........"},
        {"changing page 2",
         [&](EmployeeForm& f) {
             // Unlike page 1, the address page leaves c_modos enabled while a change is under way.
             f.page_changed(EmployeeForm::Lakcim, ui_);
             f.press("c_modos", ui_);
         },
         Mode::Modify, 'M', "....x..."},
        {"a deletion",
         [&](EmployeeForm& f) {
             // The question has to be answered with yes, otherwise the form would not enter Delete
             // mode.
             ui_.answer(true);
             f.press("c_torol", ui_);
         },
         Mode::Delete, 'T', "........"},
        {"a pay item being entered",
         [&](EmployeeForm& f) {
             // A pay item being entered is no master data entry: mode and mtr stay as in browsing,
             // yet the listed buttons are off.
             f.page_changed(EmployeeForm::HaviJarandosagok, ui_);
             f.press("c_belep", ui_);
         },
         Mode::Browse, ' ', "........"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new form per case, so that what the previous case left pending does not carry over.
        auto f = open();
        c.reach(*f);
        EXPECT_EQ(f->mode(), c.mode);
        EXPECT_EQ(f->mtr(), c.mtr);
        // Building one string lets a failure show the state of the eight buttons at once.
        std::string enabled;
        for (const std::string& b : buttons)
            enabled += f->state(b).enabled ? 'x' : '.';
        EXPECT_EQ(enabled, c.enabled) << "buttons: c_belep masol kivag c_torol c_modos emailbe "
                                         "c_kovetk lejar";
        ui_.clear();
    }
}

// ------------------------------------------------------------------------ deleting

TEST_F(EmployeeFormTest, CalculatedEmployeeIsNotDeleted) {
    add_complete(key("1"));
    // A row in ber for any month marks the employee as calculated; here it is January 2017.
    add("ber", {{"azon", key("1") + "201701"}});
    auto f = open();
    ui_.answer(true);
    f->press("c_torol", ui_);
    // The question comes first and the refusal after it, so the log begins with the question's
    // title and ends with the error.
    EXPECT_EQ(ui_.log().front().title, "A törlés az egész törzsadatra vonatkozik");
    EXPECT_EQ(ui_.last_title(), "HIBA!");
    EXPECT_EQ(ui_.last_text(), "Nem törölhető,számfejtve van.");
    EXPECT_EQ(f->mtr(), ' ');
    EXPECT_EQ(rows("fotorzs", key("1")), 1);
}

TEST_F(EmployeeFormTest, DeletionTakesEveryRowOfTheKeyOrNone) {
    const std::string k = key("1");
    add_complete(k);
    // Two months and two dependants make sure that deletion goes through the rows of a key and
    // does not stop at the first.
    add("tkieg", {{"azon", k + "201702"}});
    add("tfeor", {{"azon", k}});
    add("eltart", {{"azon", k}});
    add("eltart", {{"azon", k}});
    add("egyedul", {{"azon", k}, {"tol", Date(2016, 5, 1)}});
    add("hrtud", {{"azon", k}});
    add("mpd", {{"azon", k}});
    // These month tables carry the month behind the key, so they must be matched by its beginning.
    add("potlek", {{"azon", k + "201701"}});
    add("tavol", {{"azon", k + "201701"}});
    add("szabi", {{"azon", k}});
    add("levonas", {{"azon", k + "201701"}});
    // An entry of the previous year goes with the employee too.
    add("havi", {{"azon", k + "201612"}, {"torthavi", std::string("I")}});
    // Keys are padded with blanks to 15 characters, so ABC1 followed by blanks does not match the
    // beginning of ABC10.
    add_complete(key("10")); // a key that begins with the same digit stays
    const char* tables[] = {"fotorzs", "tstb",   "tkieg", "tfeor", "eltart",  "egyedul", "hrtud",
                            "mpd",     "potlek", "tavol", "szabi", "levonas", "havi"};
    auto f = open();
    // Page 4 deletes the whole employee as well.
    f->page_changed(EmployeeForm::Kedvezmenyek, ui_);
    ui_.answer(true);
    f->press("c_torol", ui_);
    EXPECT_EQ(ui_.log().back().title, "A törlés az egész törzsadatra vonatkozik");
    EXPECT_EQ(f->mtr(), 'T');
    // Answering yes has deleted nothing yet; c_megs still leaves the rows in each listed table.
    f->press("c_megs", ui_);
    for (const char* t : tables)
        EXPECT_GT(rows(t, k), 0) << t;

    ui_.answer(true);
    f->press("c_torol", ui_);
    f->press("c_ok", ui_);
    for (const char* t : tables)
        EXPECT_EQ(rows(t, k), 0) << t;
    EXPECT_EQ(rows("fotorzs", key("10")), 1);
}

// Modify sends the focus to the family name on page 1, the permanent postcode on page 2 and
// the fund's end date on page 6; a name clicked in the list sends it to OK.
TEST_F(EmployeeFormTest, TheFocusGoesWhereTheFormSays) {
    add_complete(key("1"));
    const struct {
        int page;
        const char* focus;
    } cases[] = {{EmployeeForm::Alap, "fotorzs.dnev"},
                 {EmployeeForm::Lakcim, "fotorzs.airsz"},
                 {EmployeeForm::Nyugdijpenztar, "mpd.ig"}};
    for (const auto& c : cases) {
        auto f = open();
        f->page_changed(c.page, ui_);
        // Takes away the focus request left by opening and turning the page, so that the next one
        // comes from c_modos.
        f->take_focus();
        f->press("c_modos", ui_);
        EXPECT_EQ(f->take_focus().name, c.focus) << c.page;
        f->press("c_megs", ui_);
    }
    auto f = open();
    f->grid_select("dolgozok", 0, ui_);
    EXPECT_EQ(f->take_focus().name, "c_ok");
}

// ------------------------------------------------------------------------ checks on OK

TEST_F(EmployeeFormTest, WholeRecordIsCheckedOnEveryPage) {
    add_complete(key("1"));
    // The mandatory field is blanked in the table, past the form, with blanks as a text field
    // holds them.
    db_->exec("UPDATE \"fotorzs\" SET gyhely = ?1", {std::string(6, ' ')});
    auto f = open();
    // The change is made on page 2 while the missing field is on page 1: OK must check the whole
    // record, not the page shown.
    f->page_changed(EmployeeForm::Lakcim, ui_);
    f->press("c_modos", ui_);
    ASSERT_TRUE(f->edit("fotorzs.telefon", std::string("123"), ui_));
    f->press("c_ok", ui_);
    EXPECT_EQ(ui_.last_title(), "KÖTELEZŐEN KITÖLTENDŐ");
    EXPECT_EQ(ui_.last_text(), "gyűjtőhely");
    // After a refusal the form stays in Modify and nothing of the change is stored, not even the
    // right telephone number.
    EXPECT_EQ(f->mtr(), 'M');
    EXPECT_EQ(stored("fotorzs", key("1"), "telefon"), "");
}

TEST_F(EmployeeFormTest, OrganisedWorkingTimeNeedsTwentyWeeklyHours) {
    // 15 hours are refused and 20, the limit itself, passes. 0 passes too, as no hours are given.
    for (auto [hours, passes] : {std::pair{15, false}, {0, true}, {20, true}}) {
        auto f = open();
        ui_.clear();
        f->press("c_belep", ui_);
        // Gives the numbers 115, 100 and 120, so no round meets a number stored by an earlier one.
        ASSERT_TRUE(f->edit("ujazon", std::to_string(100 + hours), ui_));
        fill(*f);
        // The hours and the mark are set after fill(), on the month record that OK will store.
        ASSERT_TRUE(f->edit("tkieg.hetiido", Decimal(hours), ui_));
        ASSERT_TRUE(f->edit("tkieg.idoszer", true, ui_));
        f->press("c_ok", ui_);
        EXPECT_EQ(f->mtr() == ' ', passes) << hours;
        if (!passes) {
            EXPECT_EQ(text::left(ui_.last_text(), 5), "Ön be");
        }
    }
}

TEST_F(EmployeeFormTest, FieldChecksAndCompletions) {
    auto f = open();
    f->press("c_belep", ui_);
    ASSERT_TRUE(f->edit("ujazon", std::string("5"), ui_));
    ASSERT_TRUE(f->edit("fotorzs.adosz", std::string("8123456786"), ui_));
    // Digits two to six of the tax id count the days from 1 January 1867: 12345 days lead to 20
    // October 1900.
    EXPECT_EQ(shown(*f, "fotorzs.szido"), "1900.10.20");
    // The weighted sum asks for 6 as the last digit, so 5 is refused: edit returns false and a
    // message is shown.
    EXPECT_FALSE(f->edit("fotorzs.adosz", std::string("8123456785"), ui_));
    EXPECT_EQ(ui_.last_text(), "Hibás az adóazonossító jel!");
    ui_.clear();
    // Eight digits instead of nine are refused as well, but without a message.
    EXPECT_FALSE(f->edit("fotorzs.taj", std::string("12345678"), ui_));
    EXPECT_TRUE(ui_.messages().empty());
    ASSERT_TRUE(f->edit("fotorzs.fogjel1", std::string("N"), ui_));
    // The code fills in the title and both citizenship boxes, which were blank until now.
    ASSERT_TRUE(f->edit("fotorzs.alkmin", std::string("41"), ui_));
    EXPECT_EQ(shown(*f, "tstb.oepjog"), "3210");
    EXPECT_EQ(shown(*f, "tstb.allamp"), "HU");
    EXPECT_EQ(shown(*f, "tstb.allampe"), "HUN");
    // Both citizenships filled: the title stays.
    ASSERT_TRUE(f->edit("fotorzs.alkmin", std::string("99"), ui_));
    EXPECT_EQ(shown(*f, "tstb.oepjog"), "3210");
    // The woman's birth name comes from her name when blank.
    ASSERT_TRUE(f->edit("fotorzs.dnev", std::string("Kiss"), ui_));
    ASSERT_TRUE(f->edit("fotorzs.dnev1", std::string("Anna"), ui_));
    ASSERT_TRUE(f->edit("fotorzs.titul", std::string("Dr."), ui_));
    // The full name takes the title in front; the index name leaves out the title and the blanks
    // and is in capitals.
    EXPECT_EQ(shown(*f, "fotorzs.tnev"), "Dr. Kiss Anna");
    EXPECT_EQ(shown(*f, "fotorzs.nevind"), "KISSANNA");
    ASSERT_TRUE(f->edit("fotorzs.neme", std::string("2"), ui_));
    EXPECT_EQ(shown(*f, "tstb.lnev"), "Kiss");
    EXPECT_EQ(shown(*f, "tstb.lnev1"), "Anna");
    // Setting the sex again after the family name has changed must not overwrite a birth name that
    // is already there.
    ASSERT_TRUE(f->edit("fotorzs.dnev", std::string("Szabó"), ui_));
    ASSERT_TRUE(f->edit("fotorzs.neme", std::string("2"), ui_));
    EXPECT_EQ(shown(*f, "tstb.lnev"), "Kiss");
}

TEST_F(EmployeeFormTest, ACodeIsStoredAsItsTableHoldsIt) {
    // A new firm's paying place is " 1": the list shows it as "1".
    add("fizhkod",
        {{"cazon", cazon_}, {"kod", std::string(" 1")}, {"megn", std::string("Pénztár")}});
    auto f = open();
    f->press("c_belep", ui_);
    ASSERT_TRUE(f->edit("ujazon", std::string("5"), ui_));
    fill(*f);
    // The list shows the code without its leading blank, and the choice is given in that form.
    ASSERT_TRUE(f->edit("fotorzs.fh", std::string("1"), ui_));
    EXPECT_EQ(shown(*f, "fotorzs.fh"), "1");
    f->press("c_ok", ui_);
    // What is stored must equal the code table's own text, blank included, or the two would no
    // longer match.
    EXPECT_EQ(stored("fotorzs", key("5"), "fh"), " 1");
}

TEST_F(EmployeeFormTest, GuardCardNumberGetsItsLetters) {
    add_complete(key("1"));
    auto f = open();
    f->page_changed(EmployeeForm::Vegzettsegek, ui_);
    // Starts the entry on the qualifications page; messages up to here are dropped so that the
    // checks see the card number's own.
    f->press("c_belep", ui_);
    ui_.clear();
    // Seven digits become valid once SZ is put in front; five do not.
    ASSERT_TRUE(f->edit("fotorzs.vigsz", std::string("1234567"), ui_));
    EXPECT_EQ(shown(*f, "fotorzs.vigsz"), "SZ1234567");
    EXPECT_TRUE(ui_.messages().empty());
    // Still wrong with the letters: refused with the message, the letters are shown.
    EXPECT_FALSE(f->edit("fotorzs.vigsz", std::string("12345"), ui_));
    EXPECT_EQ(shown(*f, "fotorzs.vigsz"), "SZ12345");
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{": Hibás igazolvány szám"});
}

TEST_F(EmployeeFormTest, UnchangedEntryDateKeepsDerivedDates) {
    add_complete(key("1"));
    auto f = open();
    f->press("c_modos", ui_);
    // Typing the same date again counts as no change, so the two derived dates set by add_complete
    // stay.
    ASSERT_TRUE(f->edit("fotorzs.belep", Date(2016, 2, 1), ui_));
    EXPECT_EQ(shown(*f, "fotorzs.besdat1"), "2016.06.01");
    EXPECT_EQ(shown(*f, "fotorzs.fjeldat1"), "2016.07.01");
    ASSERT_TRUE(f->edit("fotorzs.alkmin", std::string("23"), ui_));
    // A truly new date moves both derived dates and, with alkmin 23 chosen just before, tstb.kftol
    // as well.
    ASSERT_TRUE(f->edit("fotorzs.belep", Date(2016, 3, 1), ui_));
    EXPECT_EQ(shown(*f, "fotorzs.besdat1"), "2016.03.01");
    EXPECT_EQ(shown(*f, "fotorzs.fjeldat1"), "2016.03.01");
    EXPECT_EQ(shown(*f, "tstb.kftol"), "2016.03.01");
}

// ------------------------------------------------------------------------ pages

TEST_F(EmployeeFormTest, PensionFundJoinAndLeave) {
    // The fund must be in the table before the form opens, as its row is what the clerk clicks.
    add("mp", {{"mpaz", std::string("0001")}, {"nev", std::string("Első Pénztár")}});
    add_complete(key("1"), Date(2016, 2, 1));
    auto f = open();
    f->page_changed(EmployeeForm::Nyugdijpenztar, ui_);
    ui_.answer(true);
    // Clicking a fund asks whether to join. A yes opens a change by itself, with the entry date
    // proposed as the start.
    f->grid_select("mp", 0, ui_);
    EXPECT_EQ(ui_.log().back().title, "FELVÉTEL NYUGDIJPÉNZTÁRBA");
    EXPECT_EQ(f->mtr(), 'M');
    EXPECT_EQ(shown(*f, "mpd.tol"), "2016.02.01");
    f->press("c_ok", ui_);
    EXPECT_EQ(stored("mpd", key("1"), "mpaz"), "0001");
    // The employee's name is copied into the membership row.
    EXPECT_EQ(stored("mpd", key("1"), "dnev"), "Tóth Béla");
    // the employee's fund is drawn red and bold
    EXPECT_EQ(f->grid_style("mp", 0, "nev").foreground, forms::colours::current);
    EXPECT_TRUE(f->grid_style("mp", 0, "nev").bold);

    // The captions say "max. 2", but a 3 per cent extra contribution is taken as it stands.
    f->press("c_modos", ui_);
    ui_.clear();
    ASSERT_TRUE(f->edit("mpd.dktg", Decimal(3), ui_));
    ASSERT_TRUE(f->edit("mpd.mktg", Decimal(3), ui_));
    f->press("c_ok", ui_);
    EXPECT_TRUE(ui_.messages().empty());
    EXPECT_EQ(stored("mpd", key("1"), "dktg"), "3");
    EXPECT_EQ(stored("mpd", key("1"), "mktg"), "3");

    f->press("c_modos", ui_);
    // An end before the start of 1 February 2016 is reported, though the edit itself returns true.
    ASSERT_TRUE(f->edit("mpd.ig", Date(2016, 1, 1), ui_));
    EXPECT_EQ(ui_.messages().back(), "HIBA: Az ig<tól.");
    // The end date means leaving the fund, so it is asked about; a no empties the date again.
    ui_.answer(false);
    ASSERT_TRUE(f->edit("mpd.ig", Date(2016, 12, 31), ui_));
    EXPECT_EQ(ui_.log().back().title, "KILÉPÉS NYUGDIJPÉNZTÁRBÓL");
    EXPECT_EQ(shown(*f, "mpd.ig"), "    .  .  ");
    // With a yes the date stays, and OK then removes the membership row instead of storing the end
    // date in it.
    ui_.answer(true);
    ASSERT_TRUE(f->edit("mpd.ig", Date(2016, 12, 31), ui_));
    f->press("c_ok", ui_);
    EXPECT_EQ(rows("mpd", key("1")), 0);
}

TEST_F(EmployeeFormTest, TaxPageShowsTheEarliestMonth) {
    add_complete(key("1"));
    // Without a condition, but the table holds just January's row at this point; March is added
    // afterwards with 3, so the two months can be told apart.
    db_->exec("UPDATE \"tkieg\" SET ekhotip = 2");
    add("tkieg", {{"azon", key("1") + "201703"}, {"ekhotip", Decimal(3)}});
    add("ber", {{"azon", key("1") + "201612"}});
    auto f = open();
    f->page_changed(EmployeeForm::AdoTb, ui_);
    const std::vector<std::string> notice = {
        "FIGYELEM: Ezt a lapot a rögzit/számfejt helyen módositsa"};
    EXPECT_EQ(ui_.messages(), notice);
    EXPECT_EQ(shown(*f, "tkieg.ekhotip"), "2");
    // The notice comes on every visit; a change made anyway lands in the earliest month row.
    f->page_changed(EmployeeForm::Alap, ui_);
    ui_.clear();
    f->page_changed(EmployeeForm::AdoTb, ui_);
    EXPECT_EQ(ui_.messages(), notice);
    f->press("c_modos", ui_);
    // The notice does not lock the page. The box shown belongs to January, so that row changes and
    // March keeps its 3.
    ASSERT_TRUE(f->edit("tkieg.ekhotip", Decimal(1), ui_));
    f->press("c_ok", ui_);
    EXPECT_EQ(f->mtr(), ' ') << ui_.last_text();
    EXPECT_EQ(stored("tkieg", key("1") + "201701", "ekhotip"), "1");
    EXPECT_EQ(stored("tkieg", key("1") + "201703", "ekhotip"), "3");
}

TEST_F(EmployeeFormTest, PageFourCreatesTheMissingFurtherData) {
    add_complete(key("1"));
    // Removes the row that add_complete made, leaving an employee without further data.
    db_->mark_deleted("tstb");
    auto f = open();
    // Turning to the page is enough; no button is pressed before the row is there again.
    f->page_changed(EmployeeForm::Kedvezmenyek, ui_);
    EXPECT_EQ(rows("tstb", key("1")), 1);
}

TEST_F(EmployeeFormTest, OccupationRowsAndProposedDate) {
    add_complete(key("1"), Date(2016, 2, 1));
    add("feor", {{"kod", std::string("2511")}, {"megn", std::string("Rendszerelemző")}});
    auto f = open();
    f->page_changed(EmployeeForm::Feor, ui_);
    f->press("c_belep", ui_);
    // The first occupation is proposed from the entry date, as there is no earlier row.
    EXPECT_EQ(text_of(f->grid_value("tfeor", 0, "datum")), "2016.02.01");
    // Typed first so that its replacement shows: choosing code 2511 overwrites it with the text
    // from the code table.
    ASSERT_TRUE(f->grid_edit("tfeor", 0, "beoszt", std::string("Kézi"), ui_));
    ASSERT_TRUE(f->grid_edit("tfeor", 0, "feorsz", std::string("2511"), ui_));
    EXPECT_EQ(text_of(f->grid_value("tfeor", 0, "beoszt")), "Rendszerelemző");
    // The key column is not for editing; the refusal leaves the row with its employee.
    EXPECT_FALSE(f->grid_edit("tfeor", 0, "azon", std::string("X"), ui_));
    f->press("c_ok", ui_);
    EXPECT_EQ(rows("tfeor", key("1")), 1);
    // Leaving the page and returning shows the stored row again, so the new one gets index 1.
    f->page_changed(EmployeeForm::Alap, ui_);
    f->page_changed(EmployeeForm::Feor, ui_);
    f->press("c_belep", ui_);
    // A further occupation is proposed with the last day of the working month, January 2017.
    EXPECT_EQ(text_of(f->grid_value("tfeor", 1, "datum")), "2017.01.31");
}

// ------------------------------------------------------------------------ page 9

class PayPage : public EmployeeFormTest {
protected:
    // Defines pay codes 1 to 14, so that a code such as 99 is unknown. pay_code gives a text of
    // three characters, right-aligned, as in "  6".
    PayPage() {
        for (int k = 1; k <= 14; ++k)
            add("berkod",
                {{"kod", employees::pay_code(k)}, {"megn", "Tétel " + std::to_string(k)}});
    }
};

TEST_F(PayPage, CalculatedMonthIsReadOnly) {
    add_complete(key("1"));
    std::vector<std::pair<std::string, Value>> ber = {{"azon", key("1") + "201701"}};
    // Fills the fourteen numbered pairs of one calculated row: pair 0 holds code 1 with 1000, pair
    // 13 holds code 14 with 14000.
    for (int n = 0; n <= 13; ++n) {
        ber.emplace_back("bkod" + std::to_string(n), Decimal(n + 1));
        ber.emplace_back("berft" + std::to_string(n), Decimal(1000 * (n + 1)));
    }
    add("ber", ber);
    auto f = open();
    f->page_changed(EmployeeForm::HaviJarandosagok, ui_);
    // The items come from the calculated row here, each marked with jel, as potlek has none for
    // the month.
    ASSERT_EQ(f->pay_items().rows().size(), 14u);
    for (const auto& r : f->pay_items().rows())
        EXPECT_TRUE(r.jel);
    f->press("c_belep", ui_);
    EXPECT_EQ(ui_.last_title(), "KÖZLEMÉNY");
    EXPECT_EQ(text::left(ui_.last_text(), 10), "A kiválasz");
    // OK must not copy the calculated items into potlek.
    f->press("c_ok", ui_);
    EXPECT_EQ(rows("potlek", key("1")), 0);
}

TEST_F(PayPage, EntryRulesAndStoring) {
    add_complete(key("1"));
    // One item is already there, so code 5 is a duplicate and the list starts with a single row.
    add("potlek",
        {{"azon", key("1") + "201701"}, {"kod", employees::pay_code(5)}, {"ft", Decimal(500)}});
    auto f = open();
    f->page_changed(EmployeeForm::HaviJarandosagok, ui_);
    ASSERT_EQ(f->pay_items().rows().size(), 1u);
    // A wrong code is answered by a message, not by a false from edit. The amount box does not
    // appear, and a new item has to be started with c_belep.
    for (auto [code, msg] : {std::pair{5, "Már van ilyen pótlék ebben a hónapban."},
                             std::pair{99, "Nincs ilyen pótlék."}}) {
        f->press("c_belep", ui_);
        ASSERT_TRUE(f->edit("pkod", Decimal(code), ui_));
        EXPECT_EQ(ui_.last_text(), msg);
        EXPECT_FALSE(f->state("pft").visible);
    }
    f->press("c_belep", ui_);
    ASSERT_TRUE(f->edit("pkod", Decimal(6), ui_));
    EXPECT_TRUE(f->state("pft").visible);
    // An amount of 0 gives up the item, so the list keeps its one row.
    ASSERT_TRUE(f->edit("pft", Decimal(0), ui_));
    EXPECT_EQ(f->pay_items().rows().size(), 1u);
    f->press("c_belep", ui_);
    ASSERT_TRUE(f->edit("pkod", Decimal(6), ui_));
    ASSERT_TRUE(f->edit("pft", Decimal(600), ui_));
    EXPECT_EQ(f->pay_items().rows().size(), 2u);
    // Deleting code 5 and OK: the month keeps code 6 only.
    f->grid_select("pow", 0, ui_);
    ui_.answer(true);
    f->press("c_torol", ui_);
    // The added and the deleted item reach the table together on OK; until then the list alone has
    // changed.
    f->press("c_ok", ui_);
    EXPECT_EQ(rows("potlek", key("1") + "201701"), 1);
    EXPECT_EQ(stored("potlek", key("1") + "201701", "kod"), "  6");
    EXPECT_EQ(stored("potlek", key("1") + "201701", "ft"), "600");
}

TEST_F(PayPage, OnlyForAStoredEmployee) {
    auto f = open();
    f->press("c_belep", ui_);
    ASSERT_TRUE(f->edit("ujazon", std::string("5"), ui_));
    // The number is accepted but the employee is not stored yet, so pay items would have no owner:
    // c_belep does not open the code box.
    f->page_changed(EmployeeForm::HaviJarandosagok, ui_);
    f->press("c_belep", ui_);
    EXPECT_FALSE(f->state("pkod").visible);
    EXPECT_EQ(rows("potlek", key("5")), 0);
}

TEST_F(PayPage, JanuaryProposesDecemberWithoutOneOffItems) {
    // The rows of matrix belong to the pay codes by position, so fourteen are appended in order.
    // The seventh gets torol, which makes code 7 a one-off item.
    for (int k = 1; k <= 14; ++k) {
        store::Cursor m = db_->cursor("matrix");
        m.append_blank();
        if (k == 7) m.replace("torol", true);
    }
    add_complete(key("1"));
    // December holds 500 for code 5 and 700 for code 7; January has nothing yet.
    for (int code : {5, 7})
        add("potlek", {{"azon", key("1") + "201612"},
                       {"kod", employees::pay_code(code)},
                       {"ft", Decimal(100 * code)}});
    auto f = open();
    f->page_changed(EmployeeForm::HaviJarandosagok, ui_);
    // December's items are proposed for January without the one-off, so of the two codes just 5
    // appears.
    ASSERT_EQ(f->pay_items().rows().size(), 1u);
    EXPECT_EQ(f->pay_items().rows()[0].kod, "  5");
    // The proposal is no more than a list until OK writes it under January's key.
    f->press("c_ok", ui_);
    EXPECT_EQ(stored("potlek", key("1") + "201701", "ft"), "500");
}

TEST_F(PayPage, AOneOffJanuaryItemIsShownAndKept) {
    // The same marking of code 7 as a one-off as in the previous test, but the item now stands in
    // January itself.
    for (int k = 1; k <= 14; ++k) {
        store::Cursor m = db_->cursor("matrix");
        m.append_blank();
        if (k == 7) m.replace("torol", true);
    }
    add_complete(key("1"));
    // Entered in the monthly entry form: a January row of the one-off item.
    add("potlek",
        {{"azon", key("1") + "201701"}, {"kod", employees::pay_code(7)}, {"ft", Decimal(700)}});
    auto f = open();
    f->page_changed(EmployeeForm::HaviJarandosagok, ui_);
    // One-off items are left out when a month is proposed from the one before. In the month's own
    // rows they must show, or OK would lose them.
    ASSERT_EQ(f->pay_items().rows().size(), 1u);
    EXPECT_EQ(f->pay_items().rows()[0].kod, "  7");
    f->press("c_ok", ui_);
    EXPECT_EQ(rows("potlek", key("1") + "201701"), 1);
    EXPECT_EQ(stored("potlek", key("1") + "201701", "ft"), "700");
}

TEST_F(PayPage, TwoRowsOfOneCodeInDifferentPeriodsAreBothKept) {
    add_complete(key("1"));
    // Same code twice, with periods that meet at mid-month. Entering a second code 5 by hand is
    // refused, but stored rows like these must both survive.
    add("potlek", {{"azon", key("1") + "201701"},
                   {"kod", employees::pay_code(5)},
                   {"ft", Decimal(500)},
                   {"tol", Date(2017, 1, 1)},
                   {"ig", Date(2017, 1, 15)}});
    add("potlek", {{"azon", key("1") + "201701"},
                   {"kod", employees::pay_code(5)},
                   {"ft", Decimal(300)},
                   {"tol", Date(2017, 1, 16)},
                   {"ig", Date(2017, 1, 31)}});
    auto f = open();
    f->page_changed(EmployeeForm::HaviJarandosagok, ui_);
    ASSERT_EQ(f->pay_items().rows().size(), 2u);
    // OK without a change must neither report a duplicate nor merge the rows by code.
    f->press("c_ok", ui_);
    EXPECT_TRUE(ui_.messages().empty());
    std::vector<std::string> kept;
    store::Cursor p = db_->cursor("potlek");
    // Goes through the rows in the table's order, so the comparison also covers their sequence.
    for (p.go_top(); !p.eof(); p.skip())
        kept.push_back(text::trim(p.str("kod")) + "|" + p.date("tol").str() + "|" +
                       p.date("ig").str());
    // Neither period is lost, and the later one's row is left as it was.
    EXPECT_EQ(kept,
              (std::vector<std::string>{"5|2017.01.01|2017.01.15", "5|2017.01.16|2017.01.31"}));
    // Record 2 is the second row added above, with the amount 300.
    p.go(2);
    EXPECT_EQ(p.num("ft"), Decimal(300));
}

// ------------------------------------------------------------------------ e-mail import

TEST_F(EmployeeFormTest, EmailImportChangesOnlyTheUsersFirmsAfterShowingTheCount) {
    add_firm("XYZ", 0);
    // The same tax id in another firm. Were the import not limited to the user's firms, this
    // employee would get the address too.
    add_employee("XYZ" + std::string("1") + std::string(11, ' '), "Más", "Cég", "MASCEG",
                 "8123456786");
    add_complete(key("1"));
    // The user is given firm ABC and the window UTKR, but not firm XYZ.
    add("jogc", {{"usern", std::string("PISTA")}, {"cazon", std::string("ABC")}, {"jog", true}});
    add("jog", {{"usern", std::string("PISTA")}, {"ablak", std::string("UTKR")}, {"jog", true}});
    // Set before the form opens, so that it works with this user's rights.
    app_.session_user = "PISTA";
    const auto file = work_.path() / "cimek.xlsx";
    {
        // The block ends the writer's life before the form reads the workbook.
        platform::sheet::XlsxWriter w(file, {{"adosz"}, {"email"}});
        w.row({std::string("8123456786"), std::string("bela@pelda.hu")});
        // No employee has this tax id: the row counts among the two received but not as changed.
        w.row({std::string("8000000001"), std::string("senki@pelda.hu")});
        w.commit();
    }
    auto f = open();
    // a right click on the modify button offers it
    const auto menu = f->context_menu("c_modos");
    ASSERT_EQ(menu.size(), 1u);
    EXPECT_EQ(menu[0].caption, "Email cim átvét");
    EXPECT_TRUE(f->context_menu("c_ok").empty());
    // The queue follows the import's questions: a letter, a confirmation, the file and last the
    // go-ahead for the count. A small e is taken like the capital E used further down.
    ui_.answer_input("e").answer(true).answer_file(file.string()).answer(true);
    f->context_menu_chosen("c_modos", menu[0].name, ui_);
    EXPECT_EQ(ui_.log().back().text, "Bejövő tétel=2  Módosítva=1");
    EXPECT_EQ(stored("fotorzs", key("1"), "email"), "bela@pelda.hu");
    EXPECT_EQ(stored("fotorzs", "XYZ1", "email"), "");

    ui_.clear();
    const auto bad = work_.path() / "az en cimeim.xlsx";
    // The same content under a name with blanks: the refusal is due to the file name alone.
    std::filesystem::copy_file(file, bad);
    ui_.answer_input("E").answer(true).answer_file(bad.string());
    f->press("emailbe", ui_);
    EXPECT_EQ(ui_.last_title(), "HIBÁS KARAKTER A FÁJLNÉVBEN,NEVEZZE ÁT!");
    EXPECT_EQ(ui_.last_text(), "az en cimeim\n  ");
}

// Files that are not what the import expects end in a message; an address that the employee's
// field cannot hold (or that is no UTF-8 text) is named and left out, never cut.
TEST_F(EmployeeFormTest, EmailImportOfBadFilesAndUnfitAddresses) {
    add_complete(key("1"));
    // Owner of the second address in the last case, so that two refusals can come from one file.
    add_employee(key("2"), "Kiss", "Éva", "KISSEVA", "8123456797");
    using Rows = std::vector<std::vector<std::string>>;
    struct Case {
        const char* what;
        Rows rows;
        std::string last; // the last message
    };
    const std::string wrong_form = "Az excel fájl nem a megadott forma szerinti.";
    // 25 letters and the nine characters of @pelda.hu make 34, four more than the field's 30.
    const std::string long_address = std::string(25, 'a') + "@pelda.hu";
    const std::vector<Case> cases = {
        {"only the header", {}, wrong_form},
        {"columns swapped", {{"bela@pelda.hu", "8123456786"}}, wrong_form},
        {"a cell of 10 000 characters",
         {{"8123456786", std::string(10'000, 'x') + "@pelda.hu"}},
         "Bejövő tétel=1  Módosítva=0"},
        {"too long and not UTF-8 beside a good one",
         {{"8123456786", long_address}, {"8123456797", "\xE9va@pelda.hu"}},
         "Bejövő tétel=2  Módosítva=0"},
    };
    auto f = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto file = work_.path() / "cimek.xlsx";
        {
            // Each case writes its workbook over the previous one under the same name.
            platform::sheet::XlsxWriter w(file, {{"adosz"}, {"email"}});
            for (const auto& r : c.rows)
                w.row({r[0], r[1]});
            w.commit();
        }
        ui_.clear();
        // The go-ahead is not queued here: the cases end with a message and no address to store.
        ui_.answer_input("E").answer(true).answer_file(file.string());
        f->press("emailbe", ui_);
        EXPECT_EQ(ui_.log().back().text, c.last);
        EXPECT_EQ(stored("fotorzs", key("1"), "email"), "");
        EXPECT_EQ(stored("fotorzs", key("2"), "email"), "");
    }
    // The refused addresses are named with their row, field and width.
    const auto& log = ui_.log();
    ASSERT_GE(log.size(), 2u);
    // The log still belongs to the last case. Its final entry is the count, and the one before it
    // names the refused addresses.
    const std::string named = log[log.size() - 2].text;
    EXPECT_NE(named.find("2. sor, email (34 karakter, 30 fér el): " + long_address),
              std::string::npos)
        << named;
    // The byte that is no UTF-8 is shown as the replacement character U+FFFD, so that the message
    // itself stays valid text. The row is 3, as the header counts as row 1.
    EXPECT_NE(named.find("3. sor, email (nem UTF-8 szöveg): \xEF\xBF\xBDva@pelda.hu"),
              std::string::npos)
        << named;
}

// The bad files of every import, with the bad text as the second employee's address. A file
// that is no workbook is named and changes nothing; an address that the field cannot take (too
// long, no UTF-8, a control character) is named with the file, its row and field and left out,
// and the other addresses are stored; a formula-looking text is stored as it stands.
TEST_F(EmployeeFormTest, EmailImportEveryBadFile) {
    using dax::testing::BadFile;
    add_complete(key("1"));
    add_employee(key("2"), "Kiss", "Éva", "KISSEVA", "8123456797");
    const auto file = work_.path() / "cimek.xlsx";
    auto f = open();
    // The cases that store the address come after those that refuse it.
    for (const auto& c : dax::testing::bad_file_cases("eva@pelda.hu", 30)) {
        SCOPED_TRACE(c.what);
        // The first address is good in each case, so a refusal of the second must not stop it from
        // being stored.
        const std::vector<std::vector<std::string>> rows = {{"8123456786", "bela@pelda.hu"},
                                                            {"8123456797", c.value}};
        // The first two kinds are no workbooks at all, an empty file and a plain text file; the
        // rest are workbooks with a bad cell.
        if (c.kind == BadFile::Empty)
            std::ofstream(file, std::ios::binary | std::ios::trunc);
        else if (c.kind == BadFile::WrongCodePage)
            dax::testing::write_lines(file, {"8123456786;bela@pelda.hu"}, core::CodePage::Cp1250);
        else
            dax::testing::write_text_workbook(file, rows);
        const bool read = c.kind != BadFile::Empty && c.kind != BadFile::WrongCodePage;
        // Comparing the bytes of the data folder also catches changes in tables this test does not
        // read.
        const auto before = dax::testing::folder_bytes(data_.path());
        ui_.clear();
        ui_.answer_input("E").answer(true).answer_file(file.string());
        // Only a file that can be read as a workbook gets as far as the go-ahead. An answer queued
        // for the others would be left over.
        if (read) ui_.answer(true);
        f->press("emailbe", ui_);
        const std::vector<std::string> said = ui_.messages();
        if (!read) {
            EXPECT_EQ(said, (std::vector<std::string>{
                                "HIBA: Nem sikerült az adatátvét\nEllenőrizze a cimek.xlsx "
                                "táblát!\nA fájl nem Excel munkafüzet: " +
                                file.string()}));
            // Compared inside EXPECT_TRUE so that a failure prints the short text and not the
            // contents of the folder.
            EXPECT_TRUE(dax::testing::folder_bytes(data_.path()) == before)
                << "the data directory changed";
            continue;
        }
        EXPECT_EQ(stored("fotorzs", key("1"), "email"), "bela@pelda.hu");
        // Text that looks like a formula is an ordinary address text to the import. It stays in
        // the table for the following rounds, which is why the refused cases must come first.
        if (c.kind == BadFile::Formula) {
            EXPECT_EQ(stored("fotorzs", key("2"), "email"), c.value);
            continue;
        }
        EXPECT_EQ(stored("fotorzs", key("2"), "email"), "");
        EXPECT_TRUE(!said.empty() &&
                    text::starts_with(said.front(), "HIBA: A(z) " + file.string() +
                                                        " fájl ezen email cimei nem vehetők át:\n"
                                                        "2. sor, email ("))
            << ::testing::PrintToString(said);
    }
}

TEST_F(EmployeeFormTest, EmailImportStoresNothingWhenTheCountIsRefused) {
    add_complete(key("1"));
    const auto file = work_.path() / "cimek.xlsx";
    {
        platform::sheet::XlsxWriter w(file, {{"adosz"}, {"email"}});
        w.row({std::string("8123456786"), std::string("bela@pelda.hu")});
        w.commit();
    }
    auto f = open();
    // The last answer is the no to the go-ahead; the three before it lead up to that question.
    ui_.answer_input("E").answer(true).answer_file(file.string()).answer(false);
    f->press("emailbe", ui_);
    // The question is the last entry in the log, so after the no nothing further was reported.
    EXPECT_EQ(ui_.log().back().title, "INDULHAT?");
    EXPECT_EQ(stored("fotorzs", key("1"), "email"), "");
}

} // namespace

namespace {

TEST_F(EmployeeFormTest, DuplicateTaxIdWarnsWithinTheFirmOnly) {
    // Same tax id in firm XYZ; it must be missing from the warning.
    add_employee("XYZ1           ", "Más", "Cég", "MASCEG", "8123456786");
    add_employee(key("3"), "Tóth", "Béla", "TOTHBELA", "8123456786");
    auto f = open();
    f->press("c_belep", ui_);
    ASSERT_TRUE(f->edit("ujazon", std::string("4"), ui_));
    fill(*f);
    f->press("c_ok", ui_);
    EXPECT_EQ(f->mtr(), ' '); // a warning only
    // The list holds the firm's earlier employee and the one just stored, so it shows the whole
    // set of keys sharing the number.
    EXPECT_EQ(ui_.messages(),
              std::vector<std::string>{"FIGYELMEZTETÉS: 8123456786 adószám a következő "
                                       "azonositókhoz rendelt:\nABC3   Tóth Béla\nABC4   Kovács "
                                       "János"});
}

TEST_F(EmployeeFormTest, EducationRowsOnPageFive) {
    add_complete(key("1"));
    add("hrtud",
        {{"azon", key("1")}, {"tipus", std::string("TANFOLYAM")}, {"szkkod", std::string("")}});
    auto f = open();
    f->page_changed(EmployeeForm::Vegzettsegek, ui_);
    // On this page c_belep adds a row to the grid below the stored one and proposes the working
    // year.
    f->press("c_belep", ui_);
    EXPECT_EQ(f->grid_rows("hrtud"), 2);
    EXPECT_EQ(text_of(f->grid_value("hrtud", 1, "ev")), "2017");
    ASSERT_TRUE(f->grid_edit("hrtud", 1, "tipus", std::string("TANFOLYAM"), ui_));
    // Neither code column serves a course.
    EXPECT_FALSE(f->grid_edit("hrtud", 1, "szkkod", std::string("12345"), ui_));
    // The type is limited to known values; an unknown one is refused and TANFOLYAM stays.
    EXPECT_FALSE(f->grid_edit("hrtud", 1, "tipus", std::string("EGYÉB"), ui_));
    ASSERT_TRUE(f->grid_edit("hrtud", 1, "megn", std::string("Targoncavezető"), ui_));
    f->press("c_ok", ui_);
    EXPECT_EQ(rows("hrtud", key("1")), 2);

    // The stored first row is deleted after the question, on OK.
    f->grid_select("hrtud", 0, ui_);
    ui_.answer(true);
    f->press("c_torol", ui_);
    EXPECT_EQ(ui_.log().back().text, "Szakképzettség adat törölhető?");
    EXPECT_EQ(f->mtr(), 'T');
    f->press("c_ok", ui_);
    // On this page deletion takes the chosen row and leaves the employee and the other
    // qualification.
    EXPECT_EQ(rows("hrtud", key("1")), 1);
    EXPECT_EQ(rows("fotorzs", key("1")), 1);
}

} // namespace

namespace {

TEST_F(EmployeeFormTest, FailedStoreKeepsTheEntryAndTheTemporaryKey) {
    set_counter(5);
    auto f = open();
    f->press("c_belep", ui_);
    const std::string temp = f->autoaz();
    fill(*f);
    // Deleting the firm's row makes storing fail on OK. Its record number is kept so that the same
    // row can be brought back.
    store::Cursor ceg = db_->cursor("ceg");
    const std::int64_t firm = ceg.recno();
    ceg.del();
    // The error passes through press to the caller; the form must remain usable after it.
    EXPECT_THROW(f->press("c_ok", ui_), store::StoreError);
    // Still the temporary key, with no master row under the firm: the failed store has been undone
    // as a whole.
    EXPECT_EQ(f->shown_key(), temp);
    EXPECT_EQ(rows("fotorzs", "ABC"), 0);
    ceg.go(firm);
    ceg.recall();
    // The same entry goes through once the firm is back, without typing anything again.
    f->press("c_ok", ui_);
    EXPECT_EQ(f->shown_key(), key("000006"));
    // The counter goes from 5 to 6, so the failed attempt has not used up a number.
    EXPECT_EQ(counter(), 6);
    EXPECT_EQ(rows("fotorzs", "ABC"), 1);
    EXPECT_EQ(rows("tkieg", key("000006")), 1);
}

} // namespace
