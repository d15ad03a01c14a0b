/*
 * Drives the posting form through its buttons with the firm's feladas at 2 and checks the work
 * table and the export that come out when pay is split by work number. A test puts pay records and
 * rules into the database and the add-on's rows into dbf files, opens the form and presses c_info,
 * which fills WGEP1FD; c_exp is pressed after that and leaves WGEP1FTX and WGEP1MGJ. The dbf files
 * must be in place before c_info is pressed. Their keys carry the month 201705, so the pay records
 * have to be of that month too.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "accounting/posting_builder.h"
#include "accounting/posting_exports.h"
#include "accounting/posting_form.h"
#include "platform/store/dbf/dbf.h"
#include "posting_fixture.h"
#include "support/report_outputs.h"

namespace dax::accounting {
namespace {

using testing::PostingData;
namespace store = platform::store;
namespace dbf = store::dbf;

struct WnLine {
    std::string tfk, kfk, megn4, megn5;
    long ft = 0;
};

class WorkNumberPostingTest : public PostingData {
protected:
    void SetUp() override {
        PostingData::SetUp();
        // With 2 the form posts by work number. The first test switches to 1 for a while to get a
        // work table of the other layout.
        set_firm("feladas", Decimal(2));
        item(21, {{"oszjarplus", true}, {"berbol", true}});
    }
    // The add-on's split rows of a pay record of May: "number:work number:amount", and for
    // `msztet` the pay code after the work number.
    void mszfej(const std::vector<std::tuple<std::string, std::string, long>>& rows) {
        std::vector<std::vector<store::Value>> v;
        for (const auto& [number, msz, ft] : rows)
            v.push_back({key(number) + "201705" + msz, Decimal(ft)});
        // An empty list still writes a table with its two fields. To the form that differs from no
        // file at all, which makes it refuse to run.
        dbf::write(app_.data_dir / "mszfej.dbf", {store::C("azon", 29), store::N("a_ft", 12)}, v);
    }
    void msztet(const std::vector<std::tuple<std::string, std::string, int, long>>& rows) {
        std::vector<std::vector<store::Value>> v;
        // The pay code is stored as text padded on the left to three places, so 21 becomes a blank
        // and "21", the same form in which the rules name it.
        for (const auto& [number, msz, kod, ft] : rows)
            v.push_back({key(number) + "201705" + msz, text::pad_left(std::to_string(kod), 3),
                         Decimal(ft)});
        dbf::write(app_.data_dir / "msztet.dbf",
                   {store::C("azon", 29), store::C("kod", 3), store::N("a_ft", 12)}, v);
    }
    void names(const std::vector<std::pair<std::string, std::string>>& rows) {
        std::vector<std::vector<store::Value>> v;
        for (const auto& [msz, megn] : rows)
            v.push_back({std::string("ABC"), msz, megn});
        dbf::write(app_.data_dir / "msz.dbf",
                   {store::C("cazon", 3), store::C("msz", 8), store::C("megn", 30)}, v);
    }
    void open() {
        form_ = std::make_unique<PostingForm>(app_);
        dax::testing::script_outputs(*form_, copied_);
        // A failed ASSERT in a helper returns from the helper and not from the test, so the
        // calling test would go on with a form that did not open.
        ASSERT_TRUE(form_->open(ui_));
    }
    // The work table's rows by trimmed line code, "/", cost centre, "/", work number.
    std::map<std::string, WnLine> rows() {
        std::map<std::string, WnLine> out;
        store::Cursor c = db_->cursor("WGEP1FD");
        for (c.go_top(); !c.eof(); c.skip())
            out[text::trim(c.str("rm2")) + "/" + text::trim(c.str("khely")) + "/" +
                text::trim(c.str("msz"))] = {text::trim(c.str("tfk")), text::trim(c.str("kfk")),
                                             text::trim(c.str("megn4")), text::trim(c.str("megn5")),
                                             static_cast<long>(c.num("ft").to_int())};
        return out;
    }

    // Held here and not in the base class, so the form is destroyed before the app_ it was built
    // on.
    std::unique_ptr<PostingForm> form_;
    std::vector<std::string> copied_;
};

TEST_F(WorkNumberPostingTest, WithoutTheAddOnTheEarlierWorkTableStays) {
    pay("1", "201705", {{"berido", Decimal(1000)}});
    open();
    set_firm("feladas", Decimal(1));
    form_->press("c_info", ui_);
    ASSERT_TRUE(db_->has_work_table("WGEP1FD"));
    set_firm("feladas", Decimal(2));
    // With msztet.dbf present, the refusal can come from mszfej.dbf alone.
    msztet({});
    for (const char* junk : {"", "not a table"}) {
        // The first round leaves the file absent, the second puts a text in its place. The stream
        // is a temporary, so the file is closed before the button is pressed.
        if (*junk) std::ofstream(app_.data_dir / "mszfej.dbf") << junk;
        ui_.clear();
        form_->press("c_info", ui_);
        EXPECT_EQ(ui_.last_title(), "HIBA");
        EXPECT_EQ(ui_.last_text(), "Ez a változat csak az Ulvar+ alrendszerrel együtt fut.");
        // The field qubi belongs to the table made with feladas at 1; finding it again shows that
        // the refused run did not rebuild the table.
        EXPECT_NE(db_->cursor("WGEP1FD").def().field("qubi"), nullptr) << junk;
    }
}

TEST_F(WorkNumberPostingTest, ItemsSplitByWorkNumberAreChargedOutOfTheContributionBase) {
    rule("fldjog", "   ", " 21", "5411", "4711", true, "Prémium");
    rule("flds", "   ", "230", "5611", "4731");
    add("khelykod",
        {{"cazon", std::string("ABC")}, {"kod", std::string("K1")}, {"megn", std::string("Üzem")}});
    // The base is 5 forints more than the two split amounts together (100005 against 100000), so
    // the last work number shows whether the amount or the remaining base was charged.
    pay("1", "201705",
        {{"khely", std::string("K1")},
         {"bkod0", Decimal(21)},
         {"berft0", Decimal(100000)},
         {"ny33alap", Decimal(100005)}});
    // The table has no rows but must exist, or c_info would stop with the error of the first test.
    mszfej({});
    msztet({{"1", "W1", 21, 60000}, {"1", "W2", 21, 40000}});
    names({{"W1", "Híd"}});
    open();
    form_->press("c_info", ui_);
    auto r = rows();
    // The slot's own amount goes out in the add-on's rows, with the rule's accounts kept and
    // no total or cost-centre row, whatever the split flag.
    EXPECT_EQ(r.count("010 21//"), 0u);
    // Absence is tested with count(), because [] would insert an empty row and hide that none was
    // there.
    EXPECT_EQ(r.count("010 21/K1/"), 0u);
    EXPECT_EQ(r["010 21/K1/W1"].ft, 60000);
    EXPECT_EQ(r["010 21/K1/W1"].tfk, "5411");
    // The cost centre's name starts after eight characters, the work number's after nine. W2 is
    // not in msz.dbf, so its text is the bare number.
    EXPECT_EQ(r["010 21/K1/W1"].megn4, "K1      Üzem");
    EXPECT_EQ(r["010 21/K1/W1"].megn5, "W1       Híd");
    EXPECT_EQ(r["010 21/K1/W2"].megn5, "W2");
    // W1 is charged on its 60000: 24 per cent is 14400. That leaves 40005 of the base, within 10
    // forints of W2's 40000, so W2 is charged on 40005: 9601.2, rounded to 9601. The 2 and 1 per
    // cent lines follow the same way, 800.1 and 400.05 giving 800 and 400.
    for (const auto& [line, w1, w2] : std::vector<std::tuple<std::string, long, long>>{
             {"230", 14400, 9601}, {"250", 1200, 800}, {"262", 600, 400}}) {
        EXPECT_EQ(r[line + "/K1/W1"].ft, w1) << line;
        EXPECT_EQ(r[line + "/K1/W2"].ft, w2) << line;
    }

    // The export keeps the work numbers apart and lists the charges without rules.
    form_->press("c_exp", ui_);
    EXPECT_EQ(form_->status(), "* * MUNKASZÁM szerint * * ");
    EXPECT_FALSE(form_->state("atvez").visible);
    EXPECT_EQ(copied_.back(), "WGEP1FTX TXT");
    // Two lines with a rule times two work numbers give four rows.
    EXPECT_EQ(column("WGEP1FTX", "gyujtokod1"), (std::vector<std::string>{"W1", "W2", "W1", "W2"}));
    EXPECT_EQ(column("WGEP1FTX", "masodl1"), (std::vector<std::string>{"", "", "", ""}));
    const auto remarks = column("WGEP1MGJ", "ww");
    EXPECT_EQ(remarks.size(), 4u);
    EXPECT_EQ(remarks[0], "  Ktgh=K1      Ft=1200 * Járandóságok * Hiányzó kontir!");
}

TEST_F(WorkNumberPostingTest, TheBudgetOfEachRecordAndTheTimeWage) {
    struct Case {
        long budget;
        std::vector<long> amounts;
        std::vector<long> charged; // the 24 per cent on each work number, 0: none
    };
    // Amounts are taken in order against what is left of the budget. In the second case 1000 grows
    // to 1500 and 1500 is charged, 360; in the third 1000 is charged instead of 995, so 240 and
    // not 239, and nothing is left for the 300.
    const std::vector<Case> cases = {
        {1000, {5000, 500}, {1200, 0}}, // beyond the budget: charged in full, budget used up
        {1000, {-500, 1500}, {0, 360}}, // a negative amount raises the budget
        {1000, {995, 300}, {240, 0}},   // within 10 forints: the budget is charged
        {0, {800}, {0}},                // no base: no charge
    };
    std::vector<std::tuple<std::string, std::string, int, long>> split;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string number = std::to_string(i + 1);
        // The slot holds 1 forint, which matches none of the split amounts, so the charges can
        // only follow the add-on's rows.
        pay(number, "201705",
            {{"bkod0", Decimal(21)},
             {"berft0", Decimal(1)},
             {"ny33alap", Decimal(cases[i].budget)}});
        for (std::size_t k = 0; k < cases[i].amounts.size(); ++k)
            split.emplace_back(number, "N" + number + std::to_string(k), 21, cases[i].amounts[k]);
    }
    // A record without time-wage rows: its time wages on "010" under its collection place;
    // one with them: the time wage on "012" per work number, the rest on "010".
    pay("7", "201705",
        {{"gyhely", std::string("G7")}, {"berido", Decimal(700)}, {"berszab", Decimal(50)}});
    pay("8", "201705",
        {{"gyhely", std::string("G8")}, {"berido", Decimal(800)}, {"berszab", Decimal(60)}});
    mszfej({{"8", "M1", 500}, {"8", "M2", 300}});
    msztet(split);
    open();
    form_->press("c_info", ui_);
    auto r = rows();
    for (std::size_t i = 0; i < cases.size(); ++i)
        for (std::size_t k = 0; k < cases[i].amounts.size(); ++k) {
            const std::string msz = "N" + std::to_string(i + 1) + std::to_string(k);
            // A work number without a charge may have no row at all, so a missing row counts as 0.
            // The name holds record and position: N10 is the first amount of record 1.
            const auto it = r.find("230//" + msz);
            EXPECT_EQ(it == r.end() ? 0 : it->second.ft, cases[i].charged[k]) << msz;
        }
    // Record 7 has no rows in mszfej.dbf, so 700 and 50 stay together.
    EXPECT_EQ(r["010//G7"].ft, 750);
    EXPECT_EQ(r["010//G8"].ft, 60);
    EXPECT_EQ(r["012//M1"].ft, 500);
    EXPECT_EQ(r["012//M2"].ft, 300);
    EXPECT_EQ(r.count("012//G8"), 0u);
}

} // namespace
} // namespace dax::accounting
