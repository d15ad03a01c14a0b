/*
 * Checks what pressing c_belep brings into a new month from the previous month's deductions and
 * pay items, and which of it reaches the tables. The fixture supplies one employee with a bank
 * account; tests add old rows first, then open the form and press the button. A fully paid
 * deduction opens a dialog, which is routed to dialog_ so that a test can play the user. Carried
 * rows stay in the form's buffers until save(), except that accepting a correction in the dialog
 * stores deductions at once.
 */
#include "payroll/carry_over.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "forms/values.h"
#include "payroll/entry_form.h"
#include "payroll_fixture.h"

namespace dax::payroll {
namespace {

namespace store = platform::store;

class CarryOver : public testing::PayrollData {
protected:
    CarryOver() {
        e_ = add_employee("000000000001", "Kiss Anna");
        // This is the account a carried 991 row must end up with, whatever account the old row
        // held.
        set_employee(e_, "bank", std::string("11773016-11111018"));
        add_row("levkod", {{"kod", "51"}, {"megn", "Letiltás"}});
        add_row("levkod", {{"kod", "99"}, {"megn", "Utalás"}});
    }
    std::unique_ptr<EntryForm> open_form() {
        auto f = std::make_unique<EntryForm>(app_);
        // Replaces the real dialog. It counts each one, and with dialog_ empty it returns without
        // pressing anything, which amounts to closing the window.
        f->set_dialog_runner([this](forms::FormModel& d, platform::prompt::Ui& ui) {
            ++dialogs_;
            if (dialog_) dialog_(d, ui);
        });
        EXPECT_TRUE(f->open(ui_));
        return f;
    }
    // Adds a deduction for the given month and returns its record number, so a test can go back to
    // the row later. kod is levkod without its last digit, padded to two places: 511 gives "51".
    // The extra fields are written last and so override the defaults.
    std::int64_t deduction(const std::string& evho, int levkod,
                           std::initializer_list<std::pair<const char*, store::Value>> more = {}) {
        const std::int64_t r = add_row(
            "levonas", {{"azon", e_ + evho},
                        {"kod", (levkod / 10 < 10 ? "0" : "") + std::to_string(levkod / 10)},
                        {"levkod", levkod},
                        {"levmer", 5000},
                        {"levhav", 5000},
                        {"havhatr", 300}});
        store::Cursor c = db_->cursor("levonas");
        c.go(r);
        for (const auto& [f, v] : more)
            c.replace(f, v);
        return r;
    }
    // Reads the form's buffer, not the table. Sorting makes the result independent of row order,
    // while a row carried twice still shows as a repeated code.
    std::vector<int> carried(EntryForm& f) {
        std::vector<int> codes;
        forms::RowBuffer& b = f.buffer("levonas");
        for (int i = 0; i < b.size(); ++i)
            codes.push_back(static_cast<int>(b.num(i, "levkod").int_part()));
        std::sort(codes.begin(), codes.end());
        return codes;
    }
    std::string e_;
    int dialogs_ = 0;
    std::function<void(forms::FormModel&, platform::prompt::Ui&)> dialog_;
};

TEST_F(CarryOver, DeductionsFollowTheirSkipRules) {
    // levosz 0 means there is no total to reach, so the 40000 already deducted raises no question.
    deduction("201702", 511, {{"levosz", 0}, {"leverv", 40000}}); // open-ended: carried
    deduction("201702", 521, {{"levdat", Date(2017, 4, 5)}});     // booked for April
    deduction("201702", 951, {{"hokozi", Date(2017, 2, 15)}});    // a mid-month row
    deduction("201702", 991, {{"levbank", std::string("12345678-12345678")}});
    deduction("201703", 531); // the month has it
    deduction("201702", 531);
    auto f = open_form();
    f->press("c_belep", ui_);
    EXPECT_EQ(dialogs_, 0);
    // Of the February rows 521 and 951 are left out, and 531 appears once because March already
    // had it.
    EXPECT_EQ(carried(*f), (std::vector<int>{511, 531, 991}));
    forms::RowBuffer& b = f->buffer("levonas");
    const int net = *b.find(
        [](const forms::RowBuffer& r, int i) { return r.num(i, "levkod") == Decimal(991); });
    EXPECT_EQ(text::trim(b.str(net, "levbank")), "11773016-11111018");
    EXPECT_EQ(b.str(net, "kod"), "99");
    const int first = *b.find(
        [](const forms::RowBuffer& r, int i) { return r.num(i, "levkod") == Decimal(511); });
    EXPECT_EQ(b.num(first, "levmer"), Decimal(5000));
    EXPECT_EQ(b.num(first, "leverv"), Decimal(40000));
    // The source row had 5000 and 300 in these two fields. They start again from zero, while the
    // amount and the running total above are kept.
    EXPECT_EQ(b.num(first, "levhav"), Decimal(0));
    EXPECT_EQ(b.num(first, "havhatr"), Decimal(0));

    // "Belép" again carries nothing twice.
    f->press("c_belep", ui_);
    EXPECT_EQ(carried(*f).size(), 3u);
}

TEST_F(CarryOver, JanuaryReadsDecember) {
    deduction("201612", 511);
    // Must be set before the form opens. The month before 201701 lies in the previous year, and
    // the copies are keyed to January.
    set_today(Date(2017, 1, 31));
    auto f = open_form();
    f->press("c_belep", ui_);
    EXPECT_EQ(carried(*f), std::vector<int>{511});
    EXPECT_EQ(f->buffer("levonas").str(0, "azon"), e_ + "201701");
}

TEST_F(CarryOver, AFullyPaidDeductionAsksAndProgramToroljeCarriesNothing) {
    // The amount deducted equals the total, which is what opens the dialog.
    const auto r = deduction("201702", 511, {{"levosz", 100000}, {"leverv", 100000}});
    dialog_ = [&](forms::FormModel& d, platform::prompt::Ui& ui) {
        EXPECT_EQ(d.layout().caption, "Előjegyzett levonás");
        EXPECT_EQ(forms::text_of(d.value("kodnev")), "Letiltás");
        d.press("torol", ui);
        EXPECT_TRUE(d.close_requested());
    };
    auto f = open_form();
    f->press("c_belep", ui_);
    EXPECT_EQ(dialogs_, 1);
    EXPECT_TRUE(carried(*f).empty());
    store::Cursor c = db_->cursor("levonas");
    c.go(r);
    // Refusing the copy leaves the old month's row as it was.
    EXPECT_EQ(c.num("levosz"), Decimal(100000));

    // Closed by the window: carried unchanged.
    f->cancel();
    dialog_ = nullptr;
    f->press("c_belep", ui_);
    EXPECT_EQ(carried(*f), std::vector<int>{511});
}

TEST_F(CarryOver, JavitvaToVabbChecksStoresAtOnceAndSurvivesCancel) {
    deduction("201702", 511, {{"levosz", 100000}, {"leverv", 100000}});
    deduction("201702", 501); // carried before the question, stored with it
    dialog_ = [&](forms::FormModel& d, platform::prompt::Ui& ui) {
        // The row already has an amount of 5000, so a percentage of 10 beside it triggers the
        // first complaint. The total of 100000, already used up, triggers the rest.
        EXPECT_TRUE(d.edit("levsz", Decimal(10), ui));
        d.press("tovabb", ui);
        EXPECT_FALSE(d.close_requested());
        EXPECT_EQ(ui_.last_title(), "HIBA");
        EXPECT_EQ(ui_.last_text(), "Vagy összeg,vagy % adható meg\n"
                                   "Az érvényesitett összeg meghaladta\n"
                                   "a teljes összeget.\n"
                                   "Javitsa,vagy nullázza a teljes összeget!");
        // A wrong account is asked about and kept either way.
        ui_.answer(false);
        EXPECT_TRUE(d.edit("levbank", std::string("12345678-12345670"), ui));
        // Only the first 17 characters, the length of the typed account, are compared.
        EXPECT_EQ(forms::text_of(d.value("levbank")).substr(0, 17), "12345678-12345670");
        EXPECT_EQ(ui_.log().back().title, "HIBA");
        EXPECT_EQ(ui_.log().back().text, "12345678-12345670\nHibás bankszámla.");
        // One edit for each complaint: clearing the percentage leaves only the amount, and
        // clearing the total leaves nothing to exceed.
        EXPECT_TRUE(d.edit("levsz", Decimal(0), ui));
        EXPECT_TRUE(d.edit("levosz", Decimal(0), ui));
        d.press("tovabb", ui);
        EXPECT_TRUE(d.close_requested());
    };
    auto f = open_form();
    f->press("c_belep", ui_);
    EXPECT_EQ(dialogs_, 1);
    EXPECT_EQ(carried(*f), (std::vector<int>{501, 511}));
    f->press("c_megs", ui_);
    // The deductions stored by the question stay (the corrected row and the rows carried
    // before it); the copy made after it and the rest of the month do not.
    EXPECT_EQ(count("ber") + count("tkieg") + count("havi"), 0);
    store::Cursor c = db_->cursor("levonas");
    c.set_order("azon");
    EXPECT_TRUE(c.seek_exact(e_ + "201703" + "501"));
    EXPECT_FALSE(c.seek_exact(e_ + "201703" + "511"));
    // This seek also places the cursor on the February row, whose corrected total is read next, so
    // the order of these checks matters.
    EXPECT_TRUE(c.seek_exact(e_ + "201702" + "511"));
    EXPECT_EQ(c.num("levosz"), Decimal(0));
}

// The previous month is closed: its row keeps its values, the copy takes the correction.
TEST_F(CarryOver, ACorrectionOfAClosedMonthGoesIntoTheCopyOnly) {
    const auto r = deduction("201702", 511, {{"levosz", 100000}, {"leverv", 100000}});
    // Set before the form opens, so that February already counts as closed when the correction is
    // made.
    set_firm("ndat", std::string("201702"));
    dialog_ = [&](forms::FormModel& d, platform::prompt::Ui& ui) {
        EXPECT_TRUE(d.edit("levosz", Decimal(0), ui));
        d.press("tovabb", ui);
        EXPECT_TRUE(d.close_requested());
    };
    auto f = open_form();
    f->press("c_belep", ui_);
    EXPECT_TRUE(ui_.messages().size() == 1); // the averages notice only
    ASSERT_EQ(carried(*f), std::vector<int>{511});
    EXPECT_EQ(f->buffer("levonas").num(0, "levosz"), Decimal(0));
    // No edit may be waiting on the old month's rows, or the save below would write the correction
    // into the closed month.
    EXPECT_FALSE(f->buffer("levonas_prev").has_pending());
    // Has to come before save(), whose month checks would otherwise see incomplete pay rows.
    pass_month_checks(f->buffer("ber"), f->buffer("tkieg"));
    ASSERT_TRUE(f->save(ui_));
    store::Cursor c = db_->cursor("levonas");
    c.go(r);
    EXPECT_EQ(c.num("levosz"), Decimal(100000));
}

TEST_F(CarryOver, PayItemsFollowTheirSkipRules) {
    // Items 1 to 3: 1 plain, 2 one-off, 3 with a payment period and date.
    add_row("matrix", {});
    add_row("matrix", {{"torol", true}});
    add_row("matrix", {{"atolig", true}, {"amikor", true}});
    add_row("berkod", {{"kod", "  1"}, {"megn", "Alapbér új neve"}});
    auto item = [&](const char* kod, int ft, Date tol = {}) {
        add_row("potlek", {{"azon", e_ + "201702"},
                           {"kod", kod},
                           {"ft", ft},
                           {"tol", tol},
                           {"megn", "régi"},
                           {"ora", 4}});
    };
    item("  1", 100, Date(2017, 2, 10));
    item("  1", 200, Date(2017, 2, 1));
    item("  2", 300);
    item("  3", 400, Date(2017, 2, 5));
    item("  9", 500); // no parameter record
    auto f = open_form();
    f->press("c_belep", ui_);
    forms::RowBuffer& p = f->buffer("potlek");
    // Five rows go in and two come out: the later of the two rows with code 1, the one-off code 2
    // and the unknown code 9 are dropped.
    ASSERT_EQ(p.size(), 2);
    std::map<std::string, int> at;
    for (int i = 0; i < p.size(); ++i)
        at[p.str(i, "kod")] = i;
    ASSERT_TRUE(at.count("  1") && at.count("  3"));
    const int one = at["  1"], three = at["  3"];
    EXPECT_EQ(p.num(one, "ft"), Decimal(200)); // the earlier start date
    EXPECT_EQ(text::trim(p.str(one, "megn")), "Alapbér új neve");
    EXPECT_EQ(p.num(one, "ora"), Decimal(4));
    // Item 1 has no payment period in its parameters, so its old start date is not carried.
    EXPECT_TRUE(p.date(one, "tol").empty());
    // Code 3 has no berkod record, so the name is blank; the old row's "régi" is not kept.
    EXPECT_TRUE(text::is_blank(p.str(three, "megn")));
    // The period becomes the whole new month. The old start of February 5 is not shifted to March
    // 5.
    EXPECT_EQ(p.date(three, "tol"), Date(2017, 3, 1));
    EXPECT_EQ(p.date(three, "ig"), Date(2017, 3, 31));
    EXPECT_EQ(p.date(three, "mikor"), Date(2017, 3, 31));
    EXPECT_EQ(p.str(three, "azon"), e_ + "201703");
}

TEST(PreviousMonth, StepsBackOverTheYear) {
    // Inside a year only the month changes; from January, 201701 must give 201612 and not 201700.
    EXPECT_EQ(previous_evho("201703"), "201702");
    EXPECT_EQ(previous_evho("201701"), "201612");
}

} // namespace
} // namespace dax::payroll
