// The holiday tools: the 2017 accounts of every firm, the code-69 column and the correction by it.
#include "timedata/holiday_tools.h"

#include "app/rights.h"
#include "holiday_fixture.h"

namespace dax::timedata::testing {
namespace {

// Helpers for rights, a second firm and the column eloz69, which the database does not have until
// add_eloz69() or the tool adds it.
class HolidayToolsTest : public HolidayForms {
protected:
    // The form's own right, so that the tool's own refusals are what a test sees.
    void grant(const std::string& user, const std::string& form) {
        store::Cursor j = db_->cursor("jog");
        j.append_blank();
        j.replace("usern", user);
        j.replace("ablak", app::rights_key(form));
        j.replace("jog", true);
    }
    void second_firm(const std::string& cazon) {
        store::Cursor ceg = db_->cursor("ceg");
        ceg.append_blank();
        ceg.replace("cazon", cazon);
        ceg.replace("nev", "Másik Kft.");
    }
    // Looks in a freshly opened environment, so the answer reflects the table as it is now and not
    // as it was when db_ was opened.
    bool has_eloz69() {
        auto env = app_.open_env();
        return env->def("szabi").field("eloz69") != nullptr;
    }
    Decimal eloz69(const std::string& azon) {
        auto env = app_.open_env();
        store::Cursor s = env->cursor("szabi");
        s.set_order("azon");
        // The account key is the employee followed by the year. −1 stands for a missing row, which
        // the tests must tell apart from a stored 0.
        return s.seek_exact(azon + "2017") ? s.num("eloz69") : Decimal(-1);
    }
    // The column, as the one-off tool leaves it.
    void add_eloz69() {
        // db_ is released before the table changes and opened again only after the inner block has
        // closed env, so that it knows the new column. A test calls this before it takes cursors
        // from db_.
        db_.reset();
        {
            auto env = app_.open_env(true);
            env->add_column("szabi", store::N("eloz69", 10));
        }
        store::OpenOptions o;
        o.database = app_.database_file();
        db_ = store::Database::open(schema::catalogue(), o);
    }
};

TEST_F(HolidayToolsTest, StartaComputesThe2017AccountsOfTheChoosableFirms) {
    // Entry on 1 January, koszab 5 (age 35): the whole year, no reduction.
    const std::string whole = employee("000000000001", Date(1982, 1, 1), Date(2017, 1, 1));
    // Entry on 1 July, koszab 0: D 183, 20 × 183 / 365 = 10.03, so 10.
    const std::string half = employee("000000000002", Date(1997, 1, 1), Date(2017, 7, 1));
    // Code 23 is passed over by this tool, so no account may appear.
    const std::string other_code = employee("000000000003", Date(1982, 1, 1), {}, "23");
    store::Cursor el = db_->cursor("eltart");
    // Both dependants carry the flag, so the birth year alone separates them: in 2017 they turn 17
    // and 16, and only the younger counts. One child gives 2 days.
    for (const Date born : {Date(2000, 5, 1), Date(2001, 5, 1)}) {
        el.append_blank();
        el.replace("azon", whole);
        el.replace("szabi", true);
        el.replace("szido", born);
    }
    second_firm("002");
    const std::string elsewhere = text::pad_right("002000000000009", 15);
    {
        store::Cursor f = db_->cursor("fotorzs");
        f.append_blank();
        f.replace("azon", elsewhere);
        f.replace("szido", Date(1980, 1, 1));
        f.replace("alkmin", "20");
    }
    HolidayStartForm form(app_);
    ASSERT_TRUE(form.open(ui_));
    // The button runs the computation, reports the end of it and asks for the form to be closed.
    form.press("c_ok", ui_);
    EXPECT_EQ(ui_.messages(),
              std::vector<std::string>{"KÖZLEMÉNY: A szabadság számitás rendben befejeződött."});
    EXPECT_TRUE(form.close_requested());
    ASSERT_TRUE(account(whole));
    EXPECT_EQ(account(whole)->koszab, Decimal(5));
    EXPECT_EQ(account(whole)->gyszab, Decimal(2)); // only the child born in 2001
    EXPECT_EQ(account(whole)->csszab, Decimal(0));
    // 20 − 10 due. The days from 1 July come to 183 here, without the entry day.
    EXPECT_EQ(account(half)->csszab, Decimal(10));
    EXPECT_FALSE(account(other_code));
    EXPECT_TRUE(account(elsewhere)); // the administrator may choose every firm
}

TEST_F(HolidayToolsTest, StartaSkipsTheFirmsTheUserMayNotChoose) {
    const std::string here = employee("000000000001", Date(1982, 1, 1));
    second_firm("002");
    store::Cursor f = db_->cursor("fotorzs");
    f.append_blank();
    f.replace("azon", "002000000000009");
    f.replace("szido", Date(1980, 1, 1));
    f.replace("alkmin", "20");
    // The user gets the first firm only; the second has an employee who would otherwise qualify,
    // so the missing account comes from the right to the firm.
    store::Cursor j = db_->cursor("jogc");
    j.append_blank();
    j.replace("usern", "KOVACS");
    j.replace("cazon", k_firm);
    j.replace("jog", true);
    // Opening the form and choosing a firm are separate rights, and this test needs the first one
    // granted.
    grant("KOVACS", HolidayStartForm::k_form);
    app_.session_user = "KOVACS";
    HolidayStartForm form(app_);
    ASSERT_TRUE(form.open(ui_));
    EXPECT_EQ(form.run(ui_), 1);
    EXPECT_TRUE(account(here));
    EXPECT_FALSE(account("002000000000009"));
}

// a and d have accounts, b and c do not. a collects 10 + 5 = 15 days from two absences, b gets a
// new row for 20 days, d gets 0, and c is left without a row because it has no days of code 69.
TEST_F(HolidayToolsTest, ModiszabAddsTheColumnOnceAndFillsItFromLastYear) {
    const std::string a = employee("000000000001", Date(1980, 1, 1));
    const std::string b = employee("000000000002", Date(1980, 1, 1));
    const std::string c = employee("000000000003", Date(1980, 1, 1));
    const std::string d = employee("000000000004", Date(1980, 1, 1));
    ASSERT_TRUE(run(a));
    ASSERT_TRUE(run(d));
    absence(previous(), a, "14", Date(2016, 3, 1), Date(2016, 3, 10)); // 10 days of TB 69
    absence(previous(), a, "14", Date(2016, 5, 1), Date(2016, 5, 5));
    absence(previous(), b, "14", Date(2016, 6, 1), Date(2016, 6, 20));
    absence(previous(), c, "07", Date(2016, 6, 1), Date(2016, 6, 20)); // not code 69
    absence(previous(), d, "07", Date(2016, 6, 1), Date(2016, 6, 2));
    {
        // The absences carry only the firm's codes; last year's own code table has to say that 14
        // belongs to TB code 69 and 07 to 41.
        store::Cursor t = previous().cursor("tvok");
        t.append_blank();
        t.replace("kod", "14");
        t.replace("tbkod", "69");
        t.append_blank();
        t.replace("kod", "07");
        t.replace("tbkod", "41");
    }
    // Both databases are let go before the tool opens them itself.
    prev_.reset();
    db_.reset();
    HolidayCodeSixtyNine tool(app_);
    // Three rows are filled: a, b and d.
    ASSERT_EQ(tool.run(ui_), std::optional<int>(3));
    EXPECT_EQ(eloz69(a), Decimal(15));
    EXPECT_EQ(eloz69(b), Decimal(20)); // a new row
    EXPECT_EQ(eloz69(c), Decimal(-1)); // no row: nothing of code 69
    EXPECT_EQ(eloz69(d), Decimal(0));
    // A second run finds the column and changes nothing.
    {
        auto env = app_.open_env();
        // 99 is a marker: a second filling would bring back 15.
        env->exec("UPDATE szabi SET eloz69 = 99");
    }
    EXPECT_EQ(tool.run(ui_), std::nullopt);
    EXPECT_EQ(eloz69(a), Decimal(99));
}

TEST_F(HolidayToolsTest, ModiszabWithoutLastYearOnlyAddsTheColumnAndIsTheAdministrators) {
    // With the form's right granted, the refusal that follows can only come from the tool's own
    // demand for the administrator.
    grant("KOVACS", HolidayCodeSixtyNine::k_form);
    db_.reset();
    app_.session_user = "KOVACS";
    HolidayCodeSixtyNine tool(app_);
    EXPECT_EQ(tool.run(ui_), std::nullopt);
    EXPECT_EQ(ui_.last_title(), "HIBA");
    EXPECT_FALSE(has_eloz69());
    app_.session_user = "RENDSZERGAZDA";
    // 0 and an empty result differ: the column was added but there was nothing to fill, whereas an
    // empty result means that the tool did not do its work.
    EXPECT_EQ(tool.run(ui_), std::optional<int>(0));
    EXPECT_TRUE(has_eloz69());
    // Looking for last year must not create its directory.
    EXPECT_FALSE(std::filesystem::exists(prev_dir_));
}

TEST_F(HolidayToolsTest, SzabkorrFreesWhatRemainsOf183AfterLastYear) {
    struct Case {
        int eloz69, reducing;
    };
    add_eloz69();
    int n = 0;
    // Each employee has 20 days of code 14 in 2017. After 170 days, 13 of the 183 are left, so 20
    // − 13 = 7 reduce. After 0 days all 20 are free. After 190 nothing is left and all 20 reduce,
    // but the 7 days beyond the limit last year are not added.
    for (const Case& c : {Case{170, 7}, Case{0, 0}, Case{190, 20}}) {
        SCOPED_TRACE(c.eloz69);
        const std::string who = employee("00000000000" + std::to_string(++n), Date(1980, 1, 1));
        ASSERT_TRUE(run(who));
        set("szabi", who, "eloz69", c.eloz69);
        absence(who, "14", Date(2017, 3, 1), Date(2017, 3, 20));
        const auto r = szabkorr(*db_, who, 2017);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->reducing_days, c.reducing);
        // S 26
        EXPECT_EQ(r->csszab, (Decimal(26) * Decimal(c.reducing) / Decimal(365)).round());
        // The result is also stored in the account, rounded to whole days: 26 × 20 / 365 = 1.42
        // gives 1, and 26 × 7 / 365 = 0.50, just under a half, gives 0.
        EXPECT_EQ(account(who)->csszab, r->csszab);
    }
}

TEST_F(HolidayToolsTest, SzabkorrCountsOnlyTheEmploymentPeriod) {
    add_eloz69();
    // Entered 1 July: an absence before the entry is ignored; the part-year reduction of S 20
    // (20 × 184 / 365 = 10.08, so 20 − 10) is added to that of the 10 days of type 41 (0.55, 1).
    const std::string who = employee("000000000001", Date(1997, 1, 1), Date(2017, 7, 1));
    ASSERT_TRUE(run(who));
    // An absence that begins before the entry is dropped whole, not cut: its five days in July
    // would otherwise make 15 reducing days.
    absence(who, "07", Date(2017, 6, 1), Date(2017, 7, 5));
    absence(who, "07", Date(2017, 8, 1), Date(2017, 8, 10));
    auto r = szabkorr(*db_, who, 2017);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->reducing_days, 10);
    // The two parts are rounded separately before they are added, 10 + 1. Rounded once, 9.92 +
    // 0.55 = 10.47 would give 10.
    EXPECT_EQ(r->csszab, Decimal(11));
    // No row: nothing.
    EXPECT_FALSE(szabkorr(*db_, employee("000000000002", Date(1980, 1, 1)), 2017));
}

// The account exists, so the empty result is due to the missing column alone.
TEST_F(HolidayToolsTest, SzabkorrWithoutTheColumnDoesNothing) {
    const std::string who = employee("000000000001", Date(1980, 1, 1));
    ASSERT_TRUE(run(who));
    EXPECT_FALSE(szabkorr(*db_, who, 2017));
}

TEST_F(HolidayToolsTest, TheToolsNeedTheirRights) {
    app::install_rights_check(app_);
    app_.session_user = "KOVACS";
    db_.reset();
    HolidayCodeSixtyNine sixty_nine(app_);
    EXPECT_EQ(sixty_nine.run(ui_), std::nullopt);
    EXPECT_EQ(ui_.last_text(), app::k_no_right_text);
    ui_.clear();
    bool asked = false;
    // The callback stands in for the choice of an employee and notes that it was called. The right
    // must be checked before that, so asked stays false.
    HolidayCorrectionTool korr(app_,
                               [&](store::Cursor&, const std::string&, platform::prompt::Ui&) {
                                   asked = true;
                                   return true;
                               });
    EXPECT_EQ(korr.run(ui_), std::nullopt);
    EXPECT_EQ(ui_.last_text(), app::k_no_right_text);
    EXPECT_FALSE(asked);
    ui_.clear();
    HolidayStartForm start(app_);
    // This form is refused on opening already, while the two tools above refuse in run().
    EXPECT_FALSE(start.open(ui_));
    EXPECT_EQ(ui_.last_text(), app::k_no_right_text);
}

TEST_F(HolidayToolsTest, SzabkorrAsksForItsEmployee) {
    add_eloz69();
    const std::string who = employee("000000000001", Date(1980, 1, 1));
    ASSERT_TRUE(run(who));
    absence(who, "07", Date(2017, 2, 1), Date(2017, 2, 10));
    // The callback chooses by placing the tool's own cursor on the employee and returning whether
    // it was found. The order has to be set before seek_exact can look for the key.
    HolidayCorrectionTool korr(app_,
                               [&](store::Cursor& f, const std::string&, platform::prompt::Ui&) {
                                   f.set_order("azon");
                                   return f.seek_exact(who);
                               });
    const auto r = korr.run(ui_);
    ASSERT_TRUE(r);
    // Ten days of type C, which has no allowance to use up first.
    EXPECT_EQ(r->reducing_days, 10);
}

} // namespace
} // namespace dax::timedata::testing
