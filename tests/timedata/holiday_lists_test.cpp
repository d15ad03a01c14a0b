// The holiday summary and scheduling lists: who is listed, the month columns, the grouping and
// the scheduling of the remaining days.
#include "timedata/holiday_lists.h"

#include "holiday_fixture.h"
#include "timedata/holiday_account.h"

namespace dax::timedata::testing {
namespace {

using Grouping = HolidayListForm::Grouping;

TEST(HolidayScheduling, EntrantsOfTheYear) {
    struct Case {
        Date belep;
        int koszab, megvan;
        // In these cases age_part, am and marc add up to megvan: 3 + 7 + 0 = 10 for the entrant of
        // 1 July, 0 + 1 + 5 = 6 for the one of 26 September.
        int age_part, am, marc;
    };
    // The days are the plain difference from belep to this date, without the entry day: 1 July
    // gives 183 and not 184, 2 October gives 90. So 10 × 90 / 365 = 2.47 makes an age part of 2 in
    // the last case, which uses up megvan.
    const Date end(2017, 12, 31);
    const Case cases[] = {
        {Date(2017, 9, 26), 0, 6, 0, 1, 5},
        {Date(2017, 9, 25), 0, 6, 0, 6, 0},
        // xnap 183: 5 × 183 / 365 = 2.51; the basic part is 10 − 3
        {Date(2017, 7, 1), 5, 10, 3, 7, 0},
        // a basic part of 0 after 25 September: nothing this year and nothing carried
        {Date(2017, 10, 2), 10, 2, 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.belep.str());
        const Scheduling s = schedule_entrant(c.belep, end, Decimal(c.koszab), Decimal(c.megvan));
        EXPECT_EQ(s.age_part, Decimal(c.age_part));
        EXPECT_EQ(s.am, Decimal(c.am));
        EXPECT_EQ(s.marc, Decimal(c.marc));
    }
}

// Adds two cost places to the base fixture, opens either list form with a scripted report host and
// reads back the table that the form has filled.
class HolidayListsTest : public HolidayForms {
protected:
    HolidayListsTest() {
        // Null until open() has run; a test that presses a host button must open a form first.
        host_ = nullptr;
        cost_place("K1", "Iroda");
        cost_place("K2", "Üzem");
    }
    void cost_place(const std::string& kod, const std::string& megn) {
        store::Cursor k = db_->cursor("khelykod");
        k.append_blank();
        k.replace("cazon", k_firm);
        k.replace("kod", kod);
        k.replace("megn", megn);
    }
    // Each call points host_ at the host of the newest form, so the host of a form opened earlier
    // can no longer be reached through it.
    std::unique_ptr<HolidayListForm> open(HolidayListForm::Kind kind) {
        std::unique_ptr<HolidayListForm> f =
            kind == HolidayListForm::Kind::Summary
                ? std::make_unique<HolidayListForm>(app_)
                : std::unique_ptr<HolidayListForm>(std::make_unique<HolidaySchedulingForm>(app_));
        auto host = std::make_unique<forms::ScriptedLstHost>();
        // The raw pointer is taken before the move because the form owns the host from then on; it
        // is valid only while that form keeps it.
        host_ = host.get();
        f->set_report_host(std::move(host));
        EXPECT_TRUE(f->open(ui_));
        return f;
    }
    struct Row {
        std::string azon, dnev, kod;
        std::map<std::string, Decimal> n;
    };
    // Reads the table through an environment of its own, in the order "kod", so the indexes in the
    // tests depend on that order. Only the named numeric fields are fetched; operator[] on another
    // name would insert a default Decimal instead of failing.
    std::vector<Row> rows(const HolidayListForm& f, std::initializer_list<const char*> fields) {
        auto env = app_.open_env();
        store::Cursor w = env->cursor(f.table_name());
        w.set_order("kod");
        std::vector<Row> out;
        for (w.go_top(); !w.eof(); w.skip()) {
            Row r{text::trim_right(w.str("azon")),
                  text::trim_right(w.str("dnev")),
                  text::trim_right(w.str("kod")),
                  {}};
            for (const char* x : fields)
                r.n[x] = w.num(x);
            out.push_back(std::move(r));
        }
        return out;
    }
    forms::ScriptedLstHost* host_;
};

// Worker, apprentice and leaver appear in the summary, but only the worker in the scheduling. The
// employee with code 17 has an account too, so it is the code and not a missing account that keeps
// the row out.
TEST_F(HolidayListsTest, WhoIsListed) {
    const std::string worker = employee("000000000001", Date(1980, 1, 1));
    const std::string apprentice = employee("000000000002", Date(2000, 1, 1), {}, "46");
    const std::string no_tax = employee("000000000003", Date(1980, 1, 1), {}, "17");
    const std::string leaver =
        employee("000000000004", Date(1980, 1, 1), Date(2010, 1, 1), "20", Date(2017, 4, 30));
    // Gets neither an account nor a month record, and must therefore be missing from both lists.
    const std::string nothing = employee("000000000005", Date(1980, 1, 1));
    set("fotorzs", leaver, "dnev1", "Éva");
    for (const auto& who : {worker, apprentice, no_tax, leaver})
        ASSERT_TRUE(run(who));
    month(worker, 1, 2);
    // The two day counts of one month are added: 1 + 1 gives the 2 expected in ki03, and with
    // January's 2 the total kio is 4.
    month(worker, 3, 1, 1);

    auto summary = open(HolidayListForm::Kind::Summary);
    // The host's button is scripted first, because the report is opened and answered within the
    // press of c_info.
    host_->press("preview");
    summary->press("c_info", ui_);
    EXPECT_EQ(host_->opened(), std::vector<std::string>{"k4l"});
    auto got = rows(*summary, {"napok", "ki01", "ki03", "kio", "kie"});
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].azon, worker);
    EXPECT_EQ(got[0].n["ki01"], Decimal(2));
    EXPECT_EQ(got[0].n["ki03"], Decimal(2));
    EXPECT_EQ(got[0].n["kio"], Decimal(4));
    EXPECT_EQ(got[0].n["kie"], Decimal(22)); // 26 − 4
    EXPECT_EQ(got[1].azon, apprentice);
    // A leaver's name is followed by the leaving date in brackets.
    EXPECT_EQ(got[2].dnev, "Kovács Éva(2017.04.30)");
    EXPECT_TRUE(summary->state("exbe").visible);

    // host_ now belongs to the second form, so opened() below holds only the scheduling report.
    auto scheduling = open(HolidayListForm::Kind::Scheduling);
    host_->press("preview");
    scheduling->press("c_info", ui_);
    EXPECT_EQ(host_->opened(), std::vector<std::string>{"k4te"});
    got = rows(*scheduling, {"eszab", "megvan", "am"});
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].azon, worker);
    EXPECT_EQ(got[0].n["eszab"], Decimal(26));
    EXPECT_EQ(got[0].n["megvan"], Decimal(22));
    // The worker did not enter this year, so all 22 remaining days (26 − 4) fall into am.
    EXPECT_EQ(got[0].n["am"], Decimal(22));
    (void)nothing;
}

// A month record alone is enough to be listed. The entitlement counts as 0 and the balance goes
// below zero, 0 − 3 = −3, without being cut off.
TEST_F(HolidayListsTest, MonthRecordsWithoutAnAccountShowNoEntitlement) {
    const std::string who = employee("000000000001", Date(1980, 1, 1));
    month(who, 2, 3);
    auto summary = open(HolidayListForm::Kind::Summary);
    summary->build(ui_);
    auto got = rows(*summary, {"napok", "kie"});
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].n["napok"], Decimal(0));
    EXPECT_EQ(got[0].n["kie"], Decimal(-3));
}

TEST_F(HolidayListsTest, CostPlaceGroupingTakesTheLatestMonthRecordAndTheTickedRows) {
    const std::string a = employee("000000000001", Date(1980, 1, 1));
    const std::string b = employee("000000000002", Date(1980, 1, 1));
    const std::string c = employee("000000000003", Date(1980, 1, 1));
    for (const auto& who : {a, b, c})
        ASSERT_TRUE(run(who));
    // The February record outweighs the January one, so this employee belongs to K2 alone.
    month(a, 1, 0, 0, "K1");
    month(a, 2, 0, 0, "K2");
    month(b, 1, 0, 0, "K1");
    // c has no month record: no cost place.
    auto summary = open(HolidayListForm::Kind::Summary);
    summary->edit("csop", std::string("KH"), ui_);
    // The grid offers the two cost places of the fixture.
    EXPECT_EQ(summary->grid_rows("valaszt"), 2);
    summary->build(ui_);
    EXPECT_TRUE(rows(*summary, {}).empty()); // nothing ticked
    summary->press("osszes", ui_);
    summary->build(ui_);
    auto got = rows(*summary, {});
    ASSERT_EQ(got.size(), 2u);
    // The cost place sorts before the employee: b in K1 precedes a in K2 although a has the
    // smaller number.
    EXPECT_EQ(got[0].azon + got[0].kod, b + "K1");
    EXPECT_EQ(got[1].azon + got[1].kod, a + "K2");
    // Grid rows count from 0, so this unticks K2 and takes a off the list.
    summary->grid_edit("valaszt", 1, "jel", false, ui_);
    summary->build(ui_);
    got = rows(*summary, {});
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].azon, b);
}

TEST_F(HolidayListsTest, SchedulingOfAnEntrantAfterTheTwentyFifthOfSeptember) {
    const std::string who = employee("000000000001", Date(1997, 1, 1), Date(2017, 9, 26));
    ASSERT_TRUE(run(who));
    // A month record with no days taken, so the 5 remaining days stay whole and are split 1 + 4
    // between am and marc.
    month(who, 10, 0);
    auto scheduling = open(HolidayListForm::Kind::Scheduling);
    scheduling->build(ui_);
    auto got = rows(*scheduling, {"megvan", "am", "marc", "km"});
    ASSERT_EQ(got.size(), 1u);
    // S 20, D 97: 20 × 97 / 365 = 5.32, so 15 of reduction and 5 remaining.
    EXPECT_EQ(got[0].n["megvan"], Decimal(5));
    EXPECT_EQ(got[0].n["am"], Decimal(1));
    EXPECT_EQ(got[0].n["marc"], Decimal(4));
    EXPECT_EQ(got[0].n["km"], Decimal(0));
}

// The copy dialog is replaced by a lambda that notes the table and the kind. Before the first
// build the button must not reach it at all, hence the empty string.
TEST_F(HolidayListsTest, ExcelbeCopiesTheListTable) {
    const std::string who = employee("000000000001", Date(1980, 1, 1));
    ASSERT_TRUE(run(who));
    auto summary = open(HolidayListForm::Kind::Summary);
    std::string copied;
    summary->set_copy_dialog([&](store::Database&, forms::TableCopyRequest r,
                                 platform::prompt::Ui&) { copied = r.table + " " + r.kind; });
    summary->press("exbe", ui_);
    EXPECT_EQ(copied, ""); // no list yet
    summary->build(ui_);
    summary->press("exbe", ui_);
    EXPECT_EQ(copied, "WGEP1K4L XLS");
}

} // namespace
} // namespace dax::timedata::testing
