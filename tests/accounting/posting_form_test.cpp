/*
 * Operates the posting form as a user would, with scripted answers, and checks the messages, the
 * rule tables, the grids and the tables handed on for copying. Opening the form seeds the rule
 * lines and works out the months that have data, so test data that matters for either is added
 * before open(). The button c_info then builds WGEP1FD, and c_exp exports from it in the way the
 * firm's feladas setting selects. Output never reaches a real dialog: reports go to the scripted
 * host, and copy requests are collected as texts.
 */
#include "accounting/posting_form.h"

#include <gtest/gtest.h>

#include "accounting/posting_rules.h"
#include "posting_fixture.h"
#include "support/report_outputs.h"

namespace dax::accounting {
namespace {

using testing::PostingData;
namespace store = platform::store;

// Holds one form at a time over the database of the fixture; rules and pay records outlive the
// form, so a test can close and reopen it on the same data.
class PostingFormTest : public PostingData {
protected:
    // Each call makes a new form and a new scripted host, which is how the tests reopen the form.
    // A failed ASSERT_TRUE leaves only this helper, not the test that called it.
    void open() {
        form_ = std::make_unique<PostingForm>(app_);
        host_ = dax::testing::script_outputs(*form_, copied_);
        ASSERT_TRUE(form_->open(ui_));
    }
    void months(int from, int to) {
        form_->edit("tol", Decimal(from), ui_);
        form_->edit("ig", Decimal(to), ui_);
    }
    // The firm's line rules as "code trimmed name|debit|credit|split".
    std::map<std::string, std::string> lines(const std::string& cazon) {
        std::map<std::string, std::string> out;
        store::Cursor c = db_->cursor("flds");
        // Codes are the keys of the map, so the sizes checked in the tests count distinct codes
        // for the firm.
        for (c.go_top(); !c.eof(); c.skip())
            if (c.str("cazon") == text::pad_right(cazon, 3))
                out[text::trim_right(c.str("sorsz"))] =
                    text::trim_right(c.str("megn")) + "|" + text::trim(c.str("tfk")) + "|" +
                    text::trim(c.str("kfk")) + "|" + (c.logical("khbont") ? "T" : "F");
        return out;
    }

    std::unique_ptr<PostingForm> form_;
    // Not owned here, and replaced together with form_ on each open().
    forms::ScriptedLstHost* host_ = nullptr;
    // One entry for each copy request, table and kind, such as "WGEP1FTX TXT". open() does not
    // empty it.
    std::vector<std::string> copied_;
};

// The form still opens after the warning, but the rules stay as they were: the one line entered
// here and none of the general ones.
TEST_F(PostingFormTest, FundIdNotBeginningWith00StopsTheSeeding) {
    add("mp", {{"mpaz", std::string("0101")}, {"nev", std::string("Rossz Pénztár")}});
    rule("flds", "   ", "230", "1", "2", false, "Magánnyugdíj");
    open();
    EXPECT_EQ(ui_.last_title(), "HIBÁS MP.AZONOSITÓ");
    EXPECT_EQ(ui_.last_text(), "Mp.azonositó=0101\nRossz Pénztár\n"
                               "A kódállományok karbantartásánál javitsa!\n"
                               "Most lépjen ki a programból,mert hibásan fog működni!\n");
    EXPECT_EQ(lines("   ").size(), 1u);
}

TEST_F(PostingFormTest, SeedingBringsEveryRuleFirmToTheLineList) {
    add("mp", {{"mpaz", std::string("0001")}, {"nev", std::string("Első Pénztár  ")}});
    add("mp", {{"mpaz", std::string("0009")}, {"nev", std::string("Kilences")}});
    add("mp", {{"mpaz", std::string("0016")}, {"nev", std::string("Tizenhatos")}});
    rule("flds", "   ", "010", "5411", "471", true, "Régi név");
    rule("flds", "   ", "02A", "1", "2");
    rule("flds", "   ", "03A", "1", "2");
    rule("flds", "   ", "254", "1", "2");
    rule("flds", "ABC", "230", "8", "9", false, "Magánnyugdíjpénztár");
    open();
    EXPECT_TRUE(ui_.messages().empty());
    for (const std::string firm : {"   ", "ABC"}) {
        auto l = lines(firm);
        // 38 fixed lines, and two for each of the three funds.
        EXPECT_EQ(l.size(), 38u + 6u) << firm;
        EXPECT_EQ(l["230"], "Szoc.hozzájár.adó" + std::string(16, ' ') + "(an:258)|||F");
        EXPECT_EQ(l.count("02A") + l.count("03A") + l.count("254"), 0u);
        EXPECT_EQ(l["922"], "Első Pénztár(0001)|||F");
        EXPECT_EQ(l["932"], "Első Pénztár/MINJ|||F");
        // The third character of a fund's code is '1' moved on by the fund number: 1 gives '2', 9
        // gives ':', and 16 gives 'A'. Codes beyond 9 are therefore not digits, and the 93 lines
        // follow the same rule.
        EXPECT_EQ(l["92:"], "Kilences(0009)|||F");
        EXPECT_EQ(l["92A"], "Tizenhatos(0016)|||F");
        EXPECT_EQ(l["93A"], "Tizenhatos/MINJ|||F");
        EXPECT_EQ(l["018"], "Dolg.levont nyugbizt.jár" + std::string(9, ' ') + "(an:291)|||F");
    }
    // Renamed, its accounts and split flag kept.
    EXPECT_EQ(lines("   ")["010"], "Munkabér|5411|471|T");
    // Seeding does not create a list for a firm that had no rules of its own.
    EXPECT_TRUE(lines("XYZ").empty());
}

// A new data directory holds no rules at all: the general rules are seeded all the same, so
// the clerk has every line to give its accounts, and they stay through the next opening.
TEST_F(PostingFormTest, ANewDataDirectoryOpensWithTheGeneralLinesToFillIn) {
    open();
    form_->page_changed(1, ui_);
    EXPECT_EQ(form_->choice(0), 1);
    // No funds are entered here, so only the fixed lines appear.
    ASSERT_EQ(form_->grid_rows("flds"), 38);
    EXPECT_EQ(std::get<std::string>(form_->grid_value("flds", 0, "sorsz")), "010");
    EXPECT_EQ(std::get<std::string>(form_->grid_value("flds", 0, "megn")), "Munkabér");
    EXPECT_EQ(std::get<std::string>(form_->grid_value("flds", 0, "tfk")), "");
    EXPECT_EQ(form_->grid_style("flds", 0, "tfk").background, PostingForm::k_general_colour);
    ASSERT_TRUE(form_->grid_edit("flds", 0, "tfk", std::string("5411"), ui_));
    ASSERT_TRUE(form_->grid_edit("flds", 0, "kfk", std::string("4711"), ui_));
    EXPECT_TRUE(lines("ABC").empty());
    // The second opening seeds again over the filled-in line; the accounts typed before must
    // survive it.
    open();
    EXPECT_EQ(lines("   ").size(), 38u);
    EXPECT_EQ(lines("   ")["010"], "Munkabér|5411|4711|F");
}

TEST_F(PostingFormTest, CopyingTheGeneralRulesAddsOnlyMissingCodes) {
    rule("flds", "   ", "010", "5411", "471", true);
    rule("flds", "   ", "015", "5412", "472");
    rule("flds", "ABC", "010", "9", "9");
    rule("fldjog", "   ", " 12", "5413", "473", true);
    rule("fldlev", "   ", "52", "4711", "384");
    // Of the four general rules, 010 exists for ABC already, so 015 and the one rule each of
    // fldjog and fldlev are copied. The count covers all three tables, and a second call finds
    // nothing to add.
    EXPECT_EQ(wspec1(*db_, "ABC"), 3);
    // The firm's own accounts and split flag win over the general rule with the same code.
    EXPECT_EQ(lines("ABC")["010"], "Név 010|9|9|F");
    EXPECT_EQ(lines("ABC")["015"], "Név 015|5412|472|F");
    EXPECT_EQ(wspec1(*db_, "ABC"), 0);
}

TEST_F(PostingFormTest, RulesPagesChooseGeneralOrOwnRules) {
    rule("flds", "   ", "010", "5411", "471");
    rule("fldjog", "   ", " 12", "5413", "473");
    add("tukor", {{"cazon", std::string("   ")}, {"fk", std::string("3611")}});
    add("tukor", {{"cazon", std::string("   ")}, {"fk", std::string("3841")}});
    add("tukor", {{"cazon", std::string("   ")}, {"fk", std::string("3842")}});
    open();
    EXPECT_EQ(form_->mcaz1(), "   ");
    form_->page_changed(1, ui_);
    EXPECT_EQ(form_->choice(0), 1);
    EXPECT_FALSE(form_->state("c_info").visible);
    ASSERT_EQ(form_->grid_rows("flds"), 38);

    // The account look-up positions on the first account beginning with the typed text.
    form_->grid_select("flds", 0, ui_);
    ASSERT_TRUE(form_->grid_edit("flds", 0, "tfk", std::string("38"), ui_));
    EXPECT_EQ(form_->lookup_page(), 0);
    EXPECT_TRUE(form_->state("tukor2").visible);
    // Rows count from 0: 3611 does not match "38", so the first hit is 3841 in row 1.
    EXPECT_EQ(form_->lookup_current(), 1);
    // Choosing a row writes its account into the cell being edited and closes the look-up.
    form_->grid_select("tukor2", 2, ui_);
    EXPECT_EQ(form_->lookup_page(), -1);
    EXPECT_EQ(std::get<std::string>(form_->grid_value("flds", 0, "tfk")), "3842");
    form_->intch1(0, 'K', "99");
    EXPECT_EQ(form_->lookup_page(), 0);
    // No account begins with "99": the look-up stays open, but no row is current. Empty text
    // closes it.
    EXPECT_FALSE(form_->lookup_current());
    form_->intch1(0, 'K', "");
    EXPECT_EQ(form_->lookup_page(), -1);

    // Own rules asked for: No keeps the general ones.
    ui_.answer(false);
    // The answer has to be queued before the edit, because the question is asked while the edit
    // runs.
    form_->edit("wop1_2", std::string("2"), ui_);
    ASSERT_FALSE(ui_.log().empty());
    EXPECT_EQ(ui_.log().back().kind, platform::prompt::ScriptedUi::Entry::Question);
    EXPECT_EQ(ui_.log().back().title, "FIGYELEM!");
    EXPECT_EQ(ui_.log().back().text, "Erre a cégre még nincs speciálisan kialakitott kontir.\n"
                                     "Ki szeretné alakitani?");
    EXPECT_EQ(form_->choice(0), 1);
    EXPECT_FALSE(has_own_rules(*db_, "ABC"));
    ui_.answer(true);
    // Asked from the third page this time. Yes copies the general rules to the firm, and the
    // choice changes on all three pages together.
    form_->edit("wop1_3", std::string("2"), ui_);
    EXPECT_TRUE(has_own_rules(*db_, "ABC"));
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(form_->choice(p), 2);
    EXPECT_EQ(form_->grid_rows("fldjog"), 1);
    EXPECT_EQ(form_->grid_style("fldjog", 0, "kod").background, "#ffffff");
    form_->edit("wop1_3", std::string("1"), ui_);
    EXPECT_EQ(form_->grid_style("fldjog", 0, "kod").background, PostingForm::k_general_colour);
}

TEST_F(PostingFormTest, GeneralRulesAreReadOnlyForAUserRestrictedToSomeFirms) {
    rule("flds", "   ", "010", "5411", "471");
    // The entry in jogc ties KATA to firm ABC, while the one in jog gives her the window itself.
    // The general rules apply to other firms too, so she can see them but not change them.
    add("jogc", {{"usern", std::string("KATA")}, {"cazon", std::string("ABC")}, {"jog", true}});
    add("jog", {{"usern", std::string("KATA")}, {"ablak", std::string("FLD")}, {"jog", true}});
    // Set before open(), so that the form is opened under this user.
    app_.session_user = "KATA";
    open();
    form_->page_changed(1, ui_);
    EXPECT_FALSE(form_->grid_editable("flds", 0, "tfk"));
    // The refused edit must leave the stored account as it was, which the next check confirms.
    EXPECT_FALSE(form_->grid_edit("flds", 0, "tfk", std::string("1"), ui_));
    EXPECT_EQ(std::get<std::string>(form_->grid_value("flds", 0, "tfk")), "5411");
}

TEST_F(PostingFormTest, SpinnersOfferTheMonthsWithData) {
    pay("1", "201703", {});
    pay("1", "201706", {});
    add("alkt", {{"azon", key("7")}});
    add("eber", {{"azon", key("7")}, {"tol", Date(2017, 2, 10)}});
    open();
    // The lower limit comes from the casual period starting on 10 February, the upper one from the
    // June pay record. May has no data of its own but lies within the limits, so it is offered.
    EXPECT_EQ(form_->low(), 2);
    EXPECT_EQ(form_->high(), 6);
    EXPECT_EQ(form_->from(), 5); // the working date's month lies between them
    EXPECT_EQ(form_->to(), 5);
}

TEST_F(PostingFormTest, WorkingMonthOutsideTheDataMonthsShowsTheLast) {
    pay("1", "201702", {});
    // A company tax row counts as data as well: with pay only in February, it moves the last month
    // to March.
    add("cado", {{"cazon", std::string("ABC")},
                 {"evho", std::string("201703")},
                 {"kod", std::string("002")}});
    open();
    EXPECT_EQ(form_->from(), 3);
    EXPECT_EQ(form_->to(), 3);
}

TEST_F(PostingFormTest, RunRefusesNoDataAndAWrongRange) {
    open();
    EXPECT_EQ(form_->from(), 0);
    form_->press("c_info", ui_);
    EXPECT_EQ(ui_.last_title(), "NEM INDITHATÓ");
    EXPECT_EQ(ui_.last_text(), "Erre a cégre még nem volt számfejtés?!");

    // The months are determined on opening, so the form has to be opened again to notice the new
    // pay records.
    pay("1", "201704", {});
    pay("1", "201705", {});
    open();
    // A start after the end, and a zero at either end, are refused with the same message. None of
    // them may create the work table.
    for (auto [from, to] : std::vector<std::pair<int, int>>{{5, 4}, {0, 5}, {4, 0}}) {
        ui_.clear();
        months(from, to);
        form_->press("c_info", ui_);
        EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Hibás választás."})
            << from << "-" << to;
    }
    EXPECT_FALSE(db_->has_work_table("WGEP1FD"));
}

TEST_F(PostingFormTest, SummarisedRunKeepsTheUnsummarisedCopy) {
    set_firm("feladas", Decimal(1));
    item(12, {{"oszjarplus", true}, {"berbol", true}});
    pay("1", "201705",
        {{"berido", Decimal(1000)}, {"bkod0", Decimal(12)}, {"berft0", Decimal(50)}});
    open();
    form_->edit("osszes", true, ui_);
    // Queues the button for the output dialog, which opens while c_info is being handled.
    host_->press("preview");
    form_->press("c_info", ui_);
    EXPECT_TRUE(ui_.messages().empty()) << ::testing::PrintToString(ui_.messages());
    ASSERT_EQ(host_->outputs().size(), 1u);
    EXPECT_GE(host_->outputs()[0].pages, 1);
    // The 50 of item 12 is added to the wage of 1000 in the summarised table, while the copy QBT
    // keeps the line without it. After the second run, no longer summarised, both hold 1000.
    EXPECT_EQ(fd()["010/"].ft, 1050);
    EXPECT_EQ(fd("QBT")["010/"].ft, 1000);
    EXPECT_EQ(form_->m_tolig(), "2017.05");
    EXPECT_TRUE(form_->state("c_exp").visible);
    EXPECT_EQ(host_->opened(), std::vector<std::string>{"fld"});

    form_->edit("osszes", false, ui_);
    form_->press("c_info", ui_);
    EXPECT_EQ(fd()["010/"].ft, 1000);
    EXPECT_EQ(fd("QBT")["010/"].ft, 1000);
}

// The export does not build the postings by itself: without WGEP1FD it only points to the run
// button, and no copy is requested.
TEST_F(PostingFormTest, ExportWithoutAWorkTableAsksForARun) {
    open();
    form_->press("c_exp", ui_);
    EXPECT_EQ(ui_.last_title(), "KÖZLEMÉNY");
    EXPECT_EQ(ui_.last_text(), "Állitsa elő az adatokat az [i] gombbal!");
    EXPECT_TRUE(copied_.empty());
}

TEST_F(PostingFormTest, ExportByCostTypeChoosesTheSplitExportByTheFirmsOwnWageRule) {
    set_firm("feladas", Decimal(1));
    // The split flag on the firm's own rule 010 is what selects the export by cost centres.
    rule("flds", "ABC", "010", "5411", "471", true);
    // Without a debit account the 12000 of this line cannot be posted, which is what makes the
    // button hiba appear after the export.
    rule("flds", "ABC", "015", "", "471");
    pay("1", "201705",
        {{"khely", std::string("K1")}, {"berido", Decimal(1000)}, {"bszber", Decimal(12000)}});
    open();
    form_->press("c_info", ui_);
    form_->press("c_exp", ui_);
    EXPECT_EQ(form_->status(), "* * KTG nem szerint * * ");
    EXPECT_EQ(copied_, std::vector<std::string>{"WGEP1FTX TXT"});
    // The split export posts the cost centre's row with its total's accounts.
    auto rows = fd();
    // The total row is gone because K1 holds the whole 1000.
    EXPECT_EQ(rows.count("010/"), 0u);
    EXPECT_EQ(rows["010/K1"].tfk, "5411");
    EXPECT_TRUE(form_->state("hiba").visible);
    form_->press("hiba", ui_);
    EXPECT_EQ(host_->opened().back(), "mgj");
    form_->press("exbe", ui_);
    EXPECT_EQ(copied_.back(), "WGEP1FD XLS");
}

TEST_F(PostingFormTest, TransferAccountExportRunsOnLeavingItsBox) {
    set_firm("feladas", Decimal(3));
    rule("flds", "   ", "010", "5411", "4711");
    pay("1", "201705", {{"berido", Decimal(1000)}});
    open();
    EXPECT_FALSE(form_->state("atvez").visible);
    form_->press("c_info", ui_);
    // Drops any focus request left by the run, so that the check below sees the one made by c_exp.
    form_->take_focus();
    form_->press("c_exp", ui_);
    EXPECT_EQ(form_->status(), "* * ÁTVEZETÉSI szla * * ");
    EXPECT_TRUE(form_->state("atvez").visible);
    EXPECT_TRUE(form_->state("atvez_label").visible);
    EXPECT_EQ(form_->take_focus().name, "atvez");
    // The button only shows the box and moves the focus there; the export waits for the account.
    EXPECT_TRUE(copied_.empty());

    form_->edit("atvez", std::string("   "), ui_);
    EXPECT_EQ(ui_.last_title(), "HIBA");
    EXPECT_EQ(ui_.last_text(), "Átvezetési számla megadása kötelező!");
    // After the refusal the focus returns to the box, so that the user can try again without
    // pressing the button.
    EXPECT_EQ(form_->take_focus().name, "atvez");
    EXPECT_TRUE(copied_.empty());

    form_->edit("atvez", std::string("ab12345678"), ui_);
    // The account is put in capitals and cut to eight characters: "ab12345678" becomes "AB123456".
    // Leaving the box with a valid account starts the export, with no further button.
    EXPECT_EQ(form_->atvez(), "AB123456");
    EXPECT_EQ(copied_, std::vector<std::string>{"WGEP1FTX TXT"});
    EXPECT_EQ(column("WGEP1FTX", "atvezetesi"), std::vector<std::string>{"AB123456"});
    // The spreadsheet button hides the box again.
    form_->press("exbe", ui_);
    EXPECT_FALSE(form_->state("atvez").visible);
}

TEST_F(PostingFormTest, CollectionPlaceExportAndTheClientFirmOfTheIndividualExports) {
    set_firm("feladas", Decimal(5));
    rule("flds", "   ", "010", "5411", "4711", true);
    pay("1", "201705", {{"gyhely", std::string("G1")}, {"berido", Decimal(1000)}});
    open();
    form_->press("c_info", ui_);
    form_->press("c_exp", ui_);
    EXPECT_EQ(form_->status(), "* * GYÜJTŐ KÓD szerint * * ");
    // The box is shown for this type as well, but the export does not wait for it: the copy
    // request is already there.
    EXPECT_TRUE(form_->state("atvez").visible);
    EXPECT_EQ(copied_, std::vector<std::string>{"WGEP1FTX TXT"});
    EXPECT_EQ(column("WGEP1FTX", "gyujtokod1"), std::vector<std::string>{"G1"});

    // The client firm of the installation's settings: the sums are built, no file is written,
    // and the individual exports open on the TRAVO layout.
    set_firm("adoig", std::string("46802468135"));
    // Drops the earlier request, so that an empty list below proves that the next export asks for
    // no copy.
    copied_.clear();
    std::vector<int> options;
    // Takes the place of showing the dialog. It opens the model itself, since nobody else does so
    // here, and notes which layout is preset.
    form_->set_dialog_runner([&](forms::FormModel& dialog, platform::prompt::Ui& ui) {
        ASSERT_TRUE(dialog.open(ui));
        options.push_back(std::stoi(std::get<std::string>(dialog.value("opcio"))));
    });
    form_->press("c_exp", ui_);
    EXPECT_TRUE(copied_.empty());
    EXPECT_EQ(column("WGEP1FTX", "gyujtokod1"), std::vector<std::string>{"G1"});
    EXPECT_EQ(options, std::vector<int>{4});
    // Type 4 opens the same dialog on the preset Libra layout.
    set_firm("adoig", std::string("12345678901"));
    set_firm("feladas", Decimal(4));
    form_->press("c_exp", ui_);
    EXPECT_EQ(form_->status(), "* * EGYÉNI * * ");
    // The list grows with each dialog: 4 came from the client firm's export, 1 from type 4 with an
    // ordinary tax number.
    EXPECT_EQ(options, (std::vector<int>{4, 1}));
}

} // namespace
} // namespace dax::accounting
