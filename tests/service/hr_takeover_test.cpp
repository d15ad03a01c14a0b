// The HR data takeover over its model: the batch list, the transfer with its date tests and
// log, the firms a user may choose, and the firm filter of the employee table.
#include <gtest/gtest.h>

#include <stdexcept>

#include "forms/report_output.h"
#include "service/hr_takeover_form.h"
#include "support/firm_month.h"
#include "support/numbered_employee.h"

namespace dax::service {
namespace {

namespace store = platform::store;
using Strings = std::vector<std::string>;

// Seeds employees and drives the form as a user would: list_and_tick() fills and ticks the grid,
// transfer() confirms the run, log_texts() reads what was logged.
class HrTakeover : public testing::FirmMonthData {
protected:
    // Gives the firm `cazon` an employee with alkmin "20" and a tstb row of the same key, and
    // returns that key. The "20" is the old value that a transfer of kind 1 logs, as in "15
    // Megbízás (20)".
    std::string employee(const std::string& cazon, const std::string& name) {
        const std::string azon = testing::add_numbered_employee(
            *db_, cazon, {{"tnev", name}, {"alkmin", std::string("20")}});
        add("tstb", {{"azon", azon}});
        return azon;
    }
    std::unique_ptr<HrTakeoverForm> open() {
        auto f = std::make_unique<HrTakeoverForm>(app_);
        f->set_report_host(&host_);
        EXPECT_TRUE(f->open(ui_));
        return f;
    }
    // Lists kind `kind` of 2017 and ticks every batch.
    void list_and_tick(HrTakeoverForm& f, int kind) {
        // A failed ASSERT here leaves this helper but not the calling test, which goes on with
        // whatever was ticked. With an empty list the loop does nothing.
        ASSERT_TRUE(f.edit("tipus", std::to_string(kind), ui_));
        f.press("ok", ui_);
        for (int r = 0; r < f.grid_rows("wx1"); ++r)
            ASSERT_TRUE(f.grid_edit("wx1", r, "valaszt", true, ui_));
    }
    // The question is asked during the press, so its answer has to be queued first. The ticks
    // survive a run: calling this twice transfers the same batches twice.
    void transfer(HrTakeoverForm& f) {
        ui_.answer(true);
        f.press("export", ui_);
    }
    // Gives the log lines of the latest run, in table order. A run replaces the log: a second
    // transfer of one change still gives one line. Blanks at the end are cut, those inside the
    // text count.
    std::vector<std::string> log_texts() {
        std::vector<std::string> out;
        store::Cursor w = db_->cursor(hr_log_table("GEP1"));
        for (w.go_top(); !w.eof(); w.skip())
            out.push_back(text::trim_right(w.str("mgj")));
        return out;
    }
    long count(const std::string& table) { return static_cast<long>(rows(table).size()); }

    forms::ScriptedLstHost host_;
    const Date rdat_{2017, 6, 2};
};

TEST_F(HrTakeover, ListsBatchesByFirmAndDateOfTheChosenYearOnly) {
    const std::string a = employee("ABC", "Kiss Anna");
    const std::string b = employee("XYZ", "Nagy Béla");
    // Six changes make three batches: the two of ABC on 2 June fall together with count 2, while
    // ABC on 1 July and XYZ on 2 June have one each. The row of 2016 is outside the year, and the
    // key starting with QQQ gets no employee here.
    for (const auto& [azon, rdat] :
         std::vector<std::pair<std::string, Date>>{{a, Date(2017, 6, 2)},
                                                   {a, Date(2017, 6, 2)},
                                                   {a, Date(2017, 7, 1)},
                                                   {b, Date(2017, 6, 2)},
                                                   {a, Date(2016, 6, 2)},
                                                   {"QQQ000000000001", Date(2017, 6, 2)}})
        add("hrmkor", {{"azon", azon}, {"rdat", rdat}, {"datum", rdat}});
    // An education row of another type is no change of either kind.
    add("hrtud", {{"azon", a}, {"tipus", std::string("NYELVVIZSGA")}, {"rdat", rdat_}});

    auto f = open();
    EXPECT_TRUE(f->state("ok").visible);
    EXPECT_FALSE(f->state("export").visible);
    ASSERT_TRUE(f->edit("tipus", std::string("2"), ui_));
    f->press("ok", ui_);
    EXPECT_FALSE(f->state("ok").visible);
    EXPECT_TRUE(f->state("export").visible);
    ASSERT_EQ(f->grid_rows("wx1"), 3);
    EXPECT_EQ(f->grid_value("wx1", 0, "cazon"), forms::Value(std::string("ABC")));
    EXPECT_EQ(f->grid_value("wx1", 0, "tetelszam"), forms::Value(Decimal(2)));
    EXPECT_EQ(f->grid_value("wx1", 1, "rdat"), forms::Value(Date(2017, 7, 1)));
    EXPECT_EQ(f->grid_value("wx1", 2, "nev"), forms::Value(std::string("Másik Bt.")));
    EXPECT_EQ(db_->cursor(hr_batch_table("GEP1")).count(), 3);

    // Another year hides the list until "Ok" again; 2018 has no changes.
    ASSERT_TRUE(f->edit("ev", Decimal(2018), ui_));
    EXPECT_TRUE(f->state("ok").visible);
    EXPECT_EQ(f->grid_rows("wx1"), 0);
    f->press("ok", ui_);
    EXPECT_EQ(f->grid_rows("wx1"), 0);
    f->press("export", ui_);
    EXPECT_EQ(ui_.messages(), Strings{"KÖZLEMÉNY: Nincs kiválasztott adat."});
    EXPECT_TRUE(db_->has_work_table(hr_log_table("GEP1")));
    // The year goes back to 2017 first: in 2018 the list would be empty whatever the type, and the
    // NYELVVIZSGA row would prove nothing.
    for (int kind : {4, 5}) {
        ASSERT_TRUE(f->edit("ev", Decimal(2017), ui_));
        ASSERT_TRUE(f->edit("tipus", std::to_string(kind), ui_));
        f->press("ok", ui_);
        EXPECT_EQ(f->grid_rows("wx1"), 0) << kind;
    }
}

// The general right check is stubbed to true, so what keeps XYZ out is KATI's jogc row for ABC
// alone. No kind is chosen before "ok", and the form then lists the hrjog changes.
TEST_F(HrTakeover, ARestrictedUserSeesOnlyHisFirmsBatches) {
    const std::string a = employee("ABC", "Kiss Anna");
    const std::string b = employee("XYZ", "Nagy Béla");
    add("hrjog", {{"azon", a}, {"rdat", rdat_}, {"datum", rdat_}});
    add("hrjog", {{"azon", b}, {"rdat", rdat_}, {"datum", rdat_}});
    add("jogc", {{"usern", std::string("KATI")}, {"cazon", std::string("ABC")}, {"jog", true}});
    app_.session_user = "KATI";
    app_.check_right = [](const std::string&, platform::prompt::Ui&) { return true; };
    auto f = open();
    f->press("ok", ui_);
    ASSERT_EQ(f->grid_rows("wx1"), 1);
    EXPECT_EQ(f->grid_value("wx1", 0, "cazon"), forms::Value(std::string("ABC")));
}

// Each kind is transferred twice in a row. The first run finds the employee as seeded, the second
// finds what the first wrote, which shows kind by kind whether an equal date is refused.
TEST_F(HrTakeover, TheSameBatchTwiceAppliesOnlyWhatIsNotOlderThanThePayroll) {
    const std::string a = employee("ABC", "Kiss Anna");
    const Date from(2017, 7, 1);
    add("hrjog", {{"azon", a},
                  {"rdat", rdat_},
                  {"datum", from},
                  {"alkmin", std::string("15")},
                  {"megn", std::string("Megbízás ")},
                  {"mszerle", Date(2018, 6, 30)}});
    add("hrmkor", {{"azon", a},
                   {"rdat", rdat_},
                   {"datum", from},
                   {"feor", std::string("4121")},
                   {"beoszt", std::string("Könyvelő")},
                   {"khely", std::string("12")}});
    add("hrbesb", {{"azon", a},
                   {"rdat", rdat_},
                   {"datum", from},
                   {"berkod", std::string("H")},
                   {"megn", std::string("Havibér")},
                   {"besber", Decimal(250000)}});
    add("hrtud", {{"azon", a},
                  {"rdat", rdat_},
                  {"tipus", std::string("ISK.VÉGZETTSÉG")},
                  {"liskod", std::string("08")},
                  {"megn", std::string("Főiskola")},
                  {"ev", std::string("2015")}});
    add("hrtud", {{"azon", a},
                  {"rdat", rdat_},
                  {"tipus", std::string("SZAKKÉPESITÉS ")},
                  {"szkkod", std::string("54344")},
                  {"megn", std::string("Pénzügyi ügyintéző")},
                  {"ev", std::string("2016")}});
    auto f = open();

    struct Case {
        int kind;
        std::string first, second;
    };
    // Before the parentheses stands the new value, inside them what the employee had until then.
    // For kind 3 that is an empty date and 0, then 2017.07.01 and 250000 from the first run; the
    // new date is not later than that, so the repeat is marked as a date problem. Kinds 1 and 5
    // carry no such mark on the repeat.
    const std::vector<Case> cases = {
        {1, "15 Megbízás (20) Msz.lejár:2018.06.30", "15 Megbízás (15) Msz.lejár:2018.06.30"},
        {2, "4121 Könyvelő 12     (    .  .  )",
         "4121 Könyvelő 12     (2017.07.01)* *Dátum probléma**"},
        {3, "H  Havibér    250000(    .  .           0)",
         "H  Havibér    250000(2017.07.01    250000)* *Dátum probléma**"},
        {4, "08 Főiskola 2015(      0)", "08 Főiskola 2015(08 2015)* *Dátum probléma**"},
        {5, "54344 Pénzügyi ügyintéző 2016( )", "54344 Pénzügyi ügyintéző 2016(54344  2016)"},
    };
    for (const Case& c : cases) {
        list_and_tick(*f, c.kind);
        transfer(*f);
        EXPECT_EQ(log_texts(), Strings{c.first}) << c.kind;
        transfer(*f);
        EXPECT_EQ(log_texts(), Strings{c.second}) << c.kind;
    }
    store::Cursor e = db_->cursor("fotorzs");
    e.set_order("azon");
    ASSERT_TRUE(e.seek_exact(a));
    EXPECT_EQ(e.str("alkmin"), "15");
    EXPECT_EQ(e.num("besber1"), Decimal(250000));
    EXPECT_EQ(e.date("besdat1"), from);
    store::Cursor t = db_->cursor("tstb");
    t.go(1);
    EXPECT_EQ(t.date("mszerle"), Date(2018, 6, 30));
    EXPECT_EQ(t.str("liskod"), "08");
    EXPECT_EQ(t.num("liskevn"), Decimal(2015));
    EXPECT_EQ(count("tfeor"), 1);
    // The refused repeat of the job change added no second tfeor row, while the qualification,
    // which is not refused, was added both times.
    EXPECT_EQ(count("szakkep"), 2);

    // The log names the firm and the employee; the qualification's date is its recording's.
    store::Cursor w = db_->cursor(hr_log_table("GEP1"));
    w.go_top();
    EXPECT_EQ(text::trim(w.str("cegnev")), "Próba Kft.");
    EXPECT_EQ(text::trim(w.str("dnev")), "Kiss Anna");
    EXPECT_EQ(text::trim(w.str("fejcim")), "Szakképzettség változás");
    EXPECT_EQ(w.date("datum"), rdat_);
    EXPECT_EQ(f->result(), "");
}

// The ber row makes May 2017 a paid month. A change dated 31 May falls within it and is refused; 1
// June is the first day after it and is applied.
TEST_F(HrTakeover, AJobChangeWithinAPaidMonthIsNotAppliedAndTheLongPositionIsStoredWhole) {
    const std::string a = employee("ABC", "Kiss Anna");
    add("ber", {{"azon", a + "201705"}});
    const std::string position = "Pénzügyi és számviteli ügyintéző II";
    // The sample has to be longer than the 30 characters the log shows, or the cut would go
    // untested. The 35 counts characters, not bytes: the accented letters take two bytes each in
    // UTF-8.
    ASSERT_EQ(text::width(position), 35u);
    add("hrmkor", {{"azon", a},
                   {"rdat", rdat_},
                   {"datum", Date(2017, 5, 31)},
                   {"feor", std::string("4121")},
                   {"beoszt", position}});
    add("hrmkor", {{"azon", a},
                   {"rdat", rdat_},
                   {"datum", Date(2017, 6, 1)},
                   {"feor", std::string("4122")},
                   {"beoszt", position}});
    auto f = open();
    list_and_tick(*f, 2);
    transfer(*f);
    const Strings log = log_texts();
    ASSERT_EQ(log.size(), 2u);
    // The date in parentheses is the last day of the paid month, and a change on that very day is
    // refused. The eight blanks are one separator and an empty khely of 7 places, the width that
    // "12" and its five blanks take in the test before.
    EXPECT_EQ(log[0], "4121 " + text::left(position, 30) + "        (2017.05.31)" + k_date_problem);
    EXPECT_EQ(log[1], "4122 " + text::left(position, 30) + "        (2017.05.31)");
    store::Cursor t = db_->cursor("tfeor");
    ASSERT_EQ(t.count(), 1);
    t.go_top();
    EXPECT_EQ(t.str("feorsz"), "4122");
    EXPECT_EQ(t.date("datum"), Date(2017, 6, 1));
    EXPECT_EQ(text::trim(t.str("beoszt")), position);
}

// A run stopped half-way: a progress line that throws.
class StoppingUi : public platform::prompt::ScriptedUi {
public:
    // Throws on the second call that has a caption. Calls with an empty caption are not counted,
    // as && stops before the ++.
    void progress(const std::string& caption, long, long) override {
        if (!caption.empty() && ++calls_ == 2) throw std::runtime_error("leállítva");
    }

private:
    int calls_ = 0;
};

// fotorzs() shows one employee though two firms have one each, because the form filters by firm.
// The transfer has to reach both, as the two tfeor rows at the end show, so the count of 1 after
// the throw proves that the filter came back.
TEST_F(HrTakeover, AFailureWritesNothingAndPutsTheFirmFilterBack) {
    const std::string a = employee("ABC", "Kiss Anna");
    const std::string b = employee("XYZ", "Nagy Béla");
    for (const std::string& azon : {a, b})
        add("hrmkor", {{"azon", azon},
                       {"rdat", rdat_},
                       {"datum", Date(2017, 7, 1)},
                       {"feor", std::string("4121")}});
    auto f = open();
    EXPECT_EQ(f->fotorzs().count(), 1);
    list_and_tick(*f, 2);
    StoppingUi ui;
    ui.answer(true);
    EXPECT_THROW(f->press("export", ui), std::runtime_error);
    EXPECT_EQ(f->fotorzs().count(), 1);
    EXPECT_EQ(count("tfeor"), 0);
    EXPECT_TRUE(log_texts().empty());

    // Done whole, it changes both firms' employees and keeps the filter.
    transfer(*f);
    EXPECT_EQ(count("tfeor"), 2);
    EXPECT_EQ(f->fotorzs().count(), 1);
    f->fotorzs().go_top();
    EXPECT_EQ(f->fotorzs().str("azon"), a);
}

TEST_F(HrTakeover, NoAnswerYesTransfersNothingAndInformPrintsTheLog) {
    const std::string a = employee("ABC", "Kiss Anna");
    add("hrjog", {{"azon", a}, {"rdat", rdat_}, {"alkmin", std::string("15")}});
    auto f = open();
    list_and_tick(*f, 1);
    // After a "no" the ticked batch is left alone: alkmin keeps the "20" from employee(). The
    // later "yes" works from the same ticks.
    ui_.answer(false);
    f->press("export", ui_);
    store::Cursor e = db_->cursor("fotorzs");
    e.go_top();
    EXPECT_EQ(e.str("alkmin"), "20");
    transfer(*f);
    host_.press("preview");
    f->press("c_info", ui_);
    EXPECT_EQ(host_.opened(), Strings{"hrkrb1"});
    EXPECT_EQ(host_.outputs().size(), 1u);
}

} // namespace
} // namespace dax::service
