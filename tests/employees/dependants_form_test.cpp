/*
 * Checks the dependants' rules and the form built on them. The first tests call the rule functions
 * directly with small tables of input. The later ones put rows into the test database, open the
 * form, drive it by control names and read the tables back. Answers to questions are queued on ui_
 * before the press that asks them, and messages are read from it afterwards. A dependant being
 * entered stays in the form until c_ok, while single-parent periods reach their table at once.
 */
#include "employees/dependants_form.h"

#include <gtest/gtest.h>

#include <map>

#include "employees/dependants_fixture.h"

namespace dax::employees {
namespace {

using testing::Fields;
using testing::SatelliteData;
namespace store = platform::store;

// Blank text and the short non-numeric texts pass, so the check digit matters for the full numbers
// here. For 8123456786 the first nine digits weighted 1 to 9 add up to 248, and 248 mod 11 is 6,
// the last digit; the same sum refuses a final 7.
TEST(DependantRules, TaxIdCheckOfDependantsAndSpouses) {
    struct Case {
        const char* adosz;
        bool ok;
    } cases[] = {{"", true},
                 {"          ", true},
                 {"X12", true},
                 {"N", true},
                 // the check digit's own cases are the core's
                 {"8123456786", true},
                 {"8123456787", false}};
    for (const auto& c : cases)
        EXPECT_EQ(elt_adosz_ok(c.adosz), c.ok) << c.adosz;
}

// check_dependant returns the refusal lines as a vector, empty when the entry may be stored.
// Comparing whole vectors makes the order of the lines part of the rule: the fourth case expects
// family name, given name and tax id in just that order.
TEST(DependantRules, ChecksOnOkInTheOrderOfTheBox) {
    struct Case {
        // The initialisers run: spouse's name, spouse's tax id, kod, jog, family name, given name,
        // the dependant's own tax id. The foetus is jog 4, not kod 4.
        DependantEntry e;
        std::vector<std::string> lines;
    } cases[] = {
        // a foetus needs no name and no tax id, but a bad spouse is still refused
        {{"", "", 1, 4, "", "", ""}, {}},
        {{"Kiss Éva", "8123456787", 1, 4, "", "", ""}, {"Házastárs adóazonosítója hibás!"}},
        {{"", "8123456786", 0, 0, "Kiss", "Anna", ""}, {"Adóazonosító mellé a név is kell."}},
        {{"", "", 1, 1, "", "", ""},
         {"Családi név", "Utóneve(1)", "Az adóazonosító kitöltése kötelező!"}},
        // kind 4 or none needs no tax id; a given one must pass whatever the kind
        {{"", "", 4, 1, "Kiss", "Anna", ""}, {}},
        {{"", "", 0, 0, "Kiss", "Anna", "8123456787"}, {"Eltartott adóazonosítója hibás!"}},
        {{"", "", 2, 1, "Kiss", "Anna", "X1"}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(check_dependant(c.e), c.lines) << c.e.csnev << "/" << c.e.kod;
}

// Each string has twelve places, one per month, so April is index 3 and December index 11. An
// empty string is first padded to twelve, and a later call leaves the months marked before as they
// were.
TEST(DependantRules, DeclarationDateMarksItsMonth) {
    std::string kodvalt, jogvalt;
    // The jog given here is 0, yet April is marked with 1 in jogvalt.
    strupd(kodvalt, jogvalt, Date(2017, 4, 20), 3, 0);
    EXPECT_EQ(kodvalt, "   3        ");
    EXPECT_EQ(jogvalt, "   1        ");
    strupd(kodvalt, jogvalt, Date(2017, 12, 1), 1, 4);
    EXPECT_EQ(kodvalt, "   3       1");
    EXPECT_EQ(jogvalt, "   1       4");
}

// Without earlier periods the new one starts on the date passed in and stays open, which is an
// empty ig.
TEST(DependantRules, NewSingleParentPeriod) {
    auto first = new_period({}, Date(2017, 5, 1));
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].tol, Date(2017, 5, 1));
    EXPECT_TRUE(first[0].ig.empty());

    // An open period is closed at the end of the month it began in, and the new one follows
    // without a gap. From 10 March that gives 31 March and 1 April, although 1 May was passed in.
    auto next = new_period({{Date(2017, 3, 10), Date()}}, Date(2017, 5, 1));
    ASSERT_EQ(next.size(), 2u);
    EXPECT_EQ(next[0].ig, Date(2017, 3, 31));
    EXPECT_EQ(next[1].tol, Date(2017, 4, 1));
    EXPECT_TRUE(next[1].ig.empty());
}

// Supplies one man with a tax id, an address and a spouse. Tests add dependants and month records
// first and call open() afterwards, so that the form finds them when it loads.
class DependantsFormTest : public SatelliteData {
protected:
    DependantsFormTest() {
        emp_ = add_employee("1", "Kovács", "Péter",
                            {{"neme", Decimal(1)},
                             {"adosz", std::string("8123456786")},
                             {"airsz", std::string("1111")},
                             {"avaros", std::string("Budapest")},
                             {"autca", std::string("Fő")}});
        add("tstb", {{"azon", emp_}, {"htsnev", std::string("Kovács Éva")}});
    }
    // Stores a dependant directly, past the form's checks, and returns its record number for at()
    // and num().
    std::int64_t dependant(int kod, const std::string& csnev = "Kovács",
                           const std::string& who = "") {
        // A default argument cannot name the member emp_, so an empty who stands for the fixture's
        // employee.
        return add("eltart", {{"azon", who.empty() ? emp_ : who},
                              {"csnev", csnev},
                              {"utnev1", std::string("Gyerek")},
                              {"kod", Decimal(kod)}});
    }
    // A tkieg row is keyed by the employee's key with the six-digit month appended, such as
    // 201705.
    std::int64_t month(const std::string& evho) {
        return add("tkieg", {{"azon", emp_ + evho}, {"datum", evho}});
    }
    // ASSERT_TRUE compiles only in a function returning void, so the form is handed over in form_
    // and not as a result.
    void open() {
        form_ = std::make_unique<DependantsForm>(app_);
        ASSERT_TRUE(form_->open(ui_));
    }
    int num(const std::string& table, std::int64_t rec, const std::string& field) {
        return static_cast<int>(at(table, rec).num(field).int_part());
    }

    std::string emp_;
    // Declared in the derived class, so it is destroyed before the inherited app_ it was built
    // with.
    std::unique_ptr<DependantsForm> form_;
};

// One dependant of each kind 1 to 4 gives 3 in eltart and 2 in keltart, so the two fields leave
// out different numbers of kinds. Pressing c_ok with nothing being edited is enough to recount.
TEST_F(DependantsFormTest, OkCountsDependantsAndBeneficiariesIntoTheMonthRecord) {
    for (int kod : {1, 2, 3, 4})
        dependant(kod);
    const auto may = month("201705");
    open();
    form_->press("c_ok", ui_);
    EXPECT_EQ(num("tkieg", may, "eltart"), 3);
    EXPECT_EQ(num("tkieg", may, "keltart"), 2);
}

// The working month is May 2017. With rows for February and March alone, the form picks March and
// leaves February's count untouched.
TEST_F(DependantsFormTest, CountsGoIntoTheLatestRecordWhenTheWorkingMonthHasNone) {
    dependant(1);
    const auto feb = month("201702");
    const auto mar = month("201703");
    open();
    EXPECT_EQ(form_->month_record(), mar);
    form_->press("c_ok", ui_);
    EXPECT_EQ(num("tkieg", mar, "eltart"), 1);
    EXPECT_EQ(num("tkieg", feb, "eltart"), 0);
}

TEST_F(DependantsFormTest, AFoetusIsStoredWithoutNamesButABadSpouseIsRefused) {
    month("201705");
    open();
    form_->press("c_belep", ui_);
    ASSERT_EQ(form_->mode(), DependantsForm::Mode::New);
    // A man's first dependant starts with his family name and permanent address.
    EXPECT_EQ(text::trim(std::get<std::string>(form_->value("csnev"))), "Kovács");
    EXPECT_EQ(text::trim(std::get<std::string>(form_->value("varos"))), "Budapest");
    EXPECT_EQ(std::get<std::string>(form_->value("allamp")), "HUN");
    // The proposed family name has to be blanked by hand, otherwise the entry would not be the
    // nameless foetus that jog 4 allows.
    form_->edit("csnev", std::string(), ui_);
    form_->edit("utnev1", std::string(), ui_);
    form_->edit("jog", std::string("4"), ui_);
    form_->edit("tstb.htsadosz", std::string("8123456787"), ui_);
    form_->press("c_ok", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Házastárs adóazonosítója hibás!"});
    // A refused OK keeps the entry open, so the correction below needs one edit and not a second
    // c_belep.
    EXPECT_EQ(form_->mode(), DependantsForm::Mode::New);
    EXPECT_TRUE(rows("eltart", emp_).empty());

    form_->edit("tstb.htsadosz", std::string("8123456786"), ui_);
    form_->press("c_ok", ui_);
    EXPECT_EQ(form_->mode(), DependantsForm::Mode::Browse);
    const auto stored = rows("eltart", emp_);
    ASSERT_EQ(stored.size(), 1u);
    auto d = at("eltart", stored[0]);
    EXPECT_TRUE(text::is_blank(d.str("csnev")));
    EXPECT_EQ(d.num("jog"), Decimal(4));
    // dadosz in the dependant's row is the employee's tax id, the value follow_tax_id keeps in
    // step.
    EXPECT_EQ(text::trim(d.str("dadosz")), "8123456786");
}

TEST_F(DependantsFormTest, ANewDependantOfAWomanTakesHerBirthNameAsMothersName) {
    const std::string her = add_employee("2", "Nagy", "Ilona", {{"neme", Decimal(2)}});
    add("tstb", {{"azon", her}, {"lnev", std::string("Tóth")}, {"lnev1", std::string("Ilona")}});
    open();
    form_->press("c_kovetk", ui_); // name order: Kovács, Nagy
    ASSERT_EQ(form_->employee(), her);
    form_->press("c_belep", ui_);
    EXPECT_TRUE(text::is_blank(std::get<std::string>(form_->value("csnev"))));
    EXPECT_EQ(text::trim(std::get<std::string>(form_->value("acsnev"))), "Tóth");
    EXPECT_EQ(text::trim(std::get<std::string>(form_->value("aunev1"))), "Ilona");
    // Neither option group has an option chosen, nor a blank one to show as chosen.
    for (const char* group : {"kod", "jog"}) {
        // An option shows as chosen when its value equals the group's value, so no option may
        // match the value of a fresh entry.
        const forms::Value chosen = form_->value(group);
        for (const auto& c : form_->choices(group)) {
            EXPECT_FALSE(c.caption.empty()) << group;
            EXPECT_NE(forms::Value(c.value), chosen) << group;
        }
    }
}

TEST_F(DependantsFormTest, DeletingTheLastDependantClearsTheSpouse) {
    dependant(1);
    const auto may = month("201705");
    open();
    // The answer must be waiting before c_torol asks. A yes only switches to Delete mode; the rows
    // go on c_ok.
    ui_.answer(true);
    form_->press("c_torol", ui_);
    EXPECT_EQ(form_->mode(), DependantsForm::Mode::Delete);
    form_->press("c_ok", ui_);
    EXPECT_TRUE(rows("eltart", emp_).empty());
    EXPECT_TRUE(text::is_blank(row("tstb", emp_).str("htsnev")));
    EXPECT_EQ(num("tkieg", may, "eltart"), 0);
}

TEST_F(DependantsFormTest, DependantsFollowTheEmployeeKeyWhenHisTaxIdIsCorrected) {
    const auto d = dependant(1);
    auto f = row("fotorzs", emp_);
    f.replace("adosz", std::string("8123456786"));
    // A differing dadosz proves that dependants are found by the employee's key. follow_tax_id
    // then returns the number of rows it changed: 1, and 0 when repeated.
    at("eltart", d).replace("dadosz", std::string("8000000001"));
    EXPECT_EQ(dependants_of(*db_, emp_), std::vector<std::int64_t>{d});
    EXPECT_EQ(follow_tax_id(*db_, emp_, "8123456786"), 1);
    EXPECT_EQ(text::trim(at("eltart", d).str("dadosz")), "8123456786");
    EXPECT_EQ(follow_tax_id(*db_, emp_, "8123456786"), 0);
}

// The employee list: the current employee red and bold, a leaver teal, an employee whose
// working month (May) is calculated on pale yellow.
TEST_F(DependantsFormTest, TheEmployeeListShowsWhoIsCurrentLeftOrCalculated) {
    add_employee("2", "Zsák", "Ede", {{"kilepdat", Date(2017, 3, 31)}});
    add_employee("3", "Vég", "Ottó", {{"szamfejt", std::string("    I")}});
    add_employee("4", "Antal", "Ibolya", {{"szamfejt", std::string("   I ")}});
    open();
    // Rows are looked up by name because the list's order need not be the order of insertion.
    std::map<std::string, forms::CellStyle> by_name;
    for (int r = 0; r < form_->grid_rows("dolgozok"); ++r)
        by_name[std::get<std::string>(form_->grid_value("dolgozok", r, "tnev"))] =
            form_->grid_style("dolgozok", r, "tnev");
    const int current = form_->grid_current("dolgozok");
    ASSERT_GE(current, 0);
    const auto cur = form_->grid_style("dolgozok", current, "azon");
    EXPECT_EQ(cur.foreground, forms::colours::current);
    EXPECT_TRUE(cur.bold);
    EXPECT_EQ(by_name["Zsák Ede"].foreground, forms::colours::leaver);
    EXPECT_EQ(by_name["Vég Ottó"].background, forms::colours::calculated);
    // April calculated, not May
    EXPECT_EQ(by_name["Antal Ibolya"].background, "");
    EXPECT_FALSE(by_name["Zsák Ede"].bold);
}

TEST_F(DependantsFormTest, CancelDropsTheNewDependant) {
    open();
    form_->press("c_belep", ui_);
    form_->edit("utnev1", std::string("Anna"), ui_);
    form_->press("c_megs", ui_);
    EXPECT_EQ(form_->mode(), DependantsForm::Mode::Browse);
    EXPECT_TRUE(rows("eltart", emp_).empty());
}

TEST_F(DependantsFormTest, SingleParentPeriodsAreStoredAtOnceEvenWhileADependantIsPending) {
    open();
    form_->press("c_belep", ui_);
    // The period belongs to the employee and not to the pending dependant, so cancelling the
    // latter with c_megs must leave it stored.
    form_->press("uj_egyedul", ui_);
    auto periods = rows("egyedul", emp_);
    ASSERT_EQ(periods.size(), 1u);
    EXPECT_EQ(at("egyedul", periods[0]).date("tol"), Date(2017, 5, 1));
    form_->press("c_megs", ui_);
    EXPECT_EQ(rows("egyedul", emp_).size(), 1u);

    // Moving the start back to 10 March repeats the case of NewSingleParentPeriod through the
    // form: closed on 31 March, continued from 1 April.
    ASSERT_TRUE(form_->grid_edit("egyedul", 0, "tol", Date(2017, 3, 10), ui_));
    form_->press("uj_egyedul", ui_);
    periods = rows("egyedul", emp_);
    ASSERT_EQ(periods.size(), 2u);
    EXPECT_EQ(at("egyedul", periods[0]).date("ig"), Date(2017, 3, 31));
    EXPECT_EQ(at("egyedul", periods[1]).date("tol"), Date(2017, 4, 1));
    form_->press("torol_egyedul", ui_);
    EXPECT_EQ(rows("egyedul", emp_).size(), 1u);
}

TEST_F(DependantsFormTest, ExportListsTheFirmsDependantsOrSaysThereIsNone) {
    std::vector<std::string> requests;
    open();
    // Stands in for the copy dialog and notes the format and the row count at the moment of the
    // call, so an empty list means that the dialog was not reached.
    form_->set_copy_dialog(
        [&](store::Database& env, forms::TableCopyRequest r, platform::prompt::Ui&) {
            store::Cursor c = env.cursor(r.table);
            requests.push_back(r.kind + ":" + std::to_string(c.count()));
        });
    form_->press("exbe", ui_);
    EXPECT_EQ(ui_.messages(),
              std::vector<std::string>{"KÖZLEMÉNY: A fenti cégnél nincs eltartott rögzitve."});
    EXPECT_TRUE(requests.empty());

    dependant(2);
    // This dependant's employee belongs to firm XYZ, so the export must hold one row and not two.
    dependant(0, "Másik", add_employee("9", "Zsák", "Ede", {}, "XYZ"));
    form_->press("exbe", ui_);
    ASSERT_EQ(requests, std::vector<std::string>{"XLS:1"});
    store::Cursor xl = db_->cursor("WGEP1XL");
    xl.go_top();
    EXPECT_EQ(text::trim(xl.str("elt_kod")), "Eltartott");
    EXPECT_EQ(text::trim(xl.str("elt_neve")), "Kovács Gyerek");
    EXPECT_EQ(text::trim(xl.str("cegnev")), "Próba Kft.");
}

} // namespace
} // namespace dax::employees
