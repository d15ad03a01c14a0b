// The frame balance, the pay-item list with its benefit-in-kind check and the net-wage check.
#include <gtest/gtest.h>

#include "forms_fixture.h"
#include "timedata/frame_balance.h"
#include "timedata/net_wage_check.h"
#include "timedata/pay_item_list.h"

namespace dax::timedata {
namespace {

using testing::FormData;
namespace store = platform::store;
using Strings = std::vector<std::string>;

// Calls the list builders directly, without forms, and reads the work tables they fill through
// cursors. The derived BenefitInKind class adds the rows for its own check.
class TimeLists : public FormData {
protected:
    // Reads one field from every row in the order of the given tag, so a single comparison checks
    // both content and order. Trailing blanks are trimmed, leading ones stay.
    std::vector<std::string> column(const std::string& table, const std::string& tag,
                                    const std::string& field) {
        std::vector<std::string> out;
        store::Cursor c = db_->cursor(table);
        c.set_order(tag);
        for (c.go_top(); !c.eof(); c.skip())
            out.push_back(text::trim_right(c.str(field)));
        return out;
    }
    // azon21 is the employee key followed by the month. The dates stay on 1 March 2017 even for
    // the June test, whose holiday is still counted, so the month is taken from the key and not
    // from tol and ig.
    void absence(const std::string& azon21, const std::string& kod, int nap, int ora) {
        add("tavol", {{"azon", azon21},
                      {"kod", kod},
                      {"nap", Decimal(nap)},
                      {"ora", Decimal(ora)},
                      {"tol", Date(2017, 3, 1)},
                      {"ig", Date(2017, 3, 1)}});
    }
};

TEST_F(TimeLists, FrameSpinnersAndRequest) {
    // A value out of range is moved to the nearer bound with a message, 13 to 12 and 0 to 1. The 5
    // passes silently, so two messages are collected.
    EXPECT_EQ(frame_spinner(13, ui_), 12);
    EXPECT_EQ(frame_spinner(0, ui_), 1);
    EXPECT_EQ(frame_spinner(5, ui_), 5);
    EXPECT_EQ(ui_.messages(), (Strings{"HIBA: Max 12 lehet", "HIBA: Min 1 lehet"}));
    EXPECT_EQ(frame_error(0, 3), "Kitöltendő hó és keret adatok.");
    EXPECT_EQ(frame_error(3, 4), "A keret nem lehet nagyobb a hónapnál.");
    EXPECT_EQ(frame_error(3, 3), std::nullopt);
}

TEST_F(TimeLists, FrameBalanceListsTheFrameMonthsOfItsEmployees) {
    // berbe puts T1 in the holiday category while tbkod is a sick-pay code. Its 2 days are
    // expected in tap_nap below, so berbe alone must not decide.
    add("tvok", {{"kod", std::string("T1")},
                 {"megn", std::string("Táppénz (szabadság)")},
                 {"berbe", Decimal(3)},
                 {"tbkod", std::string("11")}});
    const std::string kiss = add_employee("1", "Kiss", {{"tipho", Decimal(3)}});
    // A tipho of 0 means no frame: Nagy has the same hours as Kiss but must not appear.
    const std::string nagy = add_employee("2", "Nagy", {{"tipho", Decimal(0)}});
    const std::string toth =
        add_employee("3", "Tóth", {{"tipho", Decimal(3)}, {"belep", Date(2017, 3, 15)}});
    // Two posts with different dates; the list has to show the later one.
    add("tfeor", {{"azon", kiss}, {"datum", Date(2016, 1, 1)}, {"beoszt", std::string("Régi")}});
    add("tfeor", {{"azon", kiss}, {"datum", Date(2017, 2, 1)}, {"beoszt", std::string("Gépész")}});
    add("khelykod",
        {{"cazon", std::string("ABC")}, {"kod", std::string("K1")}, {"megn", std::string("Üzem")}});
    for (const char* m : {"201701", "201702", "201703", "201704"}) {
        add_pay_record(kiss + m, {{"ledora", Decimal(160)}, {"khely", std::string("K1")}});
        add("tkieg", {{"azon", kiss + m}, {"hetiido", Decimal(40)}});
        add_pay_record(nagy + m, {{"ledora", Decimal(160)}});
    }
    add_pay_record(toth + "201703", {{"ledora", Decimal(80)}});
    add("tkieg", {{"azon", toth + "201703"}, {"hetiido", Decimal(40)}});
    absence(kiss + "201703", "03", 1, 8);  // holiday
    absence(kiss + "201703", "T1", 2, 16); // sick pay although its category is holiday
    absence(kiss + "201703", "02", 1, 8);  // sick leave
    absence(kiss + "201703", "07", 1, 8);  // unpaid: not counted

    FrameRequest r{"GEP1", "ABC", 2017, 3, 3, FrameGrouping::CostPlace};
    // Three months of Kiss and one of Tóth. Kiss's record for April falls outside the frame.
    EXPECT_EQ(build_frame_balance(*db_, r, ui_), 4);
    const std::string t = frame_table("GEP1");
    EXPECT_EQ(column(t, "k_mez", "tolig"), Strings(4, "201701-201703"));
    store::Cursor w = db_->cursor(t);
    w.set_order("k_mez");
    w.go_top();
    // Tóth has no cost place: the blank group comes first. Entered on the 15th: 13 weekdays
    // to the month's end less the public holiday of the 15th.
    EXPECT_EQ(text::trim_right(w.str("d_neve")), "Tóth Anna");
    // 12 days of 8 hours are 96, and against the 80 hours worked 16 are missing. elter is the
    // required hours less the hours accounted for.
    EXPECT_EQ(w.num("torv_ora"), Decimal(96));
    EXPECT_EQ(w.num("elter"), Decimal(16));
    w.skip();
    EXPECT_EQ(text::trim_right(w.str("k_mezm")), "Üzem");
    // This is the January row, yet it shows the post dated 1 February, so the post is not looked
    // up for each row's own month.
    EXPECT_EQ(text::trim_right(w.str("mkor")), "Gépész");
    EXPECT_EQ(w.num("torv_ora"), Decimal(176)); // January 2017: 22 working days
    // Two rows on, past February, to March, the month that holds the absences.
    w.skip(2);
    EXPECT_EQ(w.str("neviaz"), "KISSA" + kiss + "201703");
    EXPECT_EQ(w.num("szab_nap"), Decimal(1));
    EXPECT_EQ(w.num("tap_nap"), Decimal(2));
    EXPECT_EQ(w.num("bet_szab"), Decimal(1));
    // 160 worked + 8 holiday + 16 sick pay + 8 sick leave = 192. The unpaid 8 hours would make it
    // 200.
    EXPECT_EQ(w.num("havi_ora"), Decimal(192));
    EXPECT_EQ(w.num("torv_ora"), Decimal(176)); // March: 22 days
    // 176 - 192 = -16: more hours than required give a negative difference.
    EXPECT_EQ(w.num("elter"), Decimal(-16));

    r.n = 2;
    r.m = 3;
    EXPECT_EQ(build_frame_balance(*db_, r, ui_), 0);
}

TEST_F(TimeLists, FrameBalanceOf21DaysWithHolidayBalancesToZero) {
    const std::string kiss = add_employee("1", "Kiss", {{"tipho", Decimal(1)}});
    add_pay_record(kiss + "201706", {{"ledora", Decimal(160)}, {"gyhely", std::string("G1")}});
    add("tkieg", {{"azon", kiss + "201706"}, {"hetiido", Decimal(40)}});
    absence(kiss + "201706", "03", 1, 8);
    FrameRequest r{"GEP1", "ABC", 2017, 6, 1, FrameGrouping::Name};
    ASSERT_EQ(build_frame_balance(*db_, r, ui_), 1);
    store::Cursor w = db_->cursor(frame_table("GEP1"));
    w.go_top();
    // With grouping by name, k_mez carries the gyhely of the pay record.
    EXPECT_EQ(text::trim_right(w.str("k_mez")), "G1");
    EXPECT_EQ(w.num("torv_ora"), Decimal(168)); // June 2017: 21 working days
    // 160 worked + 8 holiday = 168, the same as 21 days of 8 hours, so paid absence counts towards
    // the requirement.
    EXPECT_EQ(w.num("havi_ora"), Decimal(168));
    EXPECT_EQ(w.num("elter"), Decimal(0));
}

TEST_F(TimeLists, PayItemListTakesTheTickedItemsOfTheWorkingMonth) {
    add("ceg", {{"cazon", std::string("ABC")},
                {"nev", std::string("Próba Kft.")},
                {"utca", std::string("Fő")},
                {"ktjell", std::string("utca")},
                {"hazsz", std::string("1.")}});
    const std::string kiss = add_employee("1", "Kiss", {{"titul", std::string("dr.")}});
    const std::string nagy = add_employee("2", "Nagy");
    add("potlek", {{"azon", kiss + "201703"}, {"kod", std::string("  7")}, {"ft", Decimal(5000)}});
    // Two rows that must stay out: item 9 is not ticked, and the next one belongs to February.
    add("potlek", {{"azon", kiss + "201703"}, {"kod", std::string("  9")}, {"ft", Decimal(100)}});
    add("potlek", {{"azon", kiss + "201702"}, {"kod", std::string("  7")}, {"ft", Decimal(1)}});
    add("potlek", {{"azon", nagy + "201703"}, {"kod", std::string("  7")}, {"ft", Decimal(300)}});
    // The set holds the ticked codes and the list the employees' record numbers, here Nagy before
    // Kiss. Two of the four rows match both.
    EXPECT_EQ(build_pay_item_list(*db_, "GEP1", "ABC", "201703", {7}, {2, 1}, ui_), 2);
    const std::string t = pay_item_list_table("GEP1");
    // Both rows have code 7, and under this tag Kiss precedes Nagy although Nagy was written
    // first. The title is joined to the name without a space.
    EXPECT_EQ(column(t, "kod", "dnev"), (Strings{"dr.Kiss Anna", "Nagy Anna"}));
    EXPECT_EQ(column(t, "kod", "prg"), (Strings{"P", "P"}));
    EXPECT_EQ(at(t, 1).num("ft"), Decimal(300)); // in the order of the employees given
    EXPECT_EQ(at(t, 2).num("ft"), Decimal(5000));
    // The sort key is built from the name without the title, or dr. would move Kiss away from K.
    EXPECT_EQ(column(t, "abc", "abc")[0], "KISSA" + text::trim_right(kiss));
    // An empty employee list selects nobody; it does not stand for everybody.
    EXPECT_EQ(build_pay_item_list(*db_, "GEP1", "ABC", "201703", {7}, {}, ui_), 0);
}

// Sets up one item row of 100000 that the pay record holds in two slots, 0 and 3, and a row of
// another firm that already carries a mark. The record numbers are kept so the tests can read the
// same rows again.
class BenefitInKind : public TimeLists {
protected:
    BenefitInKind() {
        store::Cursor m = db_->cursor("matrix");
        m.go(40);
        m.replace("ajut25", true);
        kiss_ = add_employee("1", "Kiss");
        item_ =
            add("potlek",
                {{"azon", kiss_ + "201703"}, {"kod", std::string(" 40")}, {"ft", Decimal(100000)}});
        add_pay_record(kiss_ + "201703", {{"bkod0", Decimal(40)},
                                          {"berft0", Decimal(100000)},
                                          {"bkod3", Decimal(40)},
                                          {"berft3", Decimal(100000)}});
        // Another firm's mark is not this check's to clear.
        other_ = add("potlek", {{"azon", key("9", "XYZ") + "201703"},
                                {"kod", std::string(" 40")},
                                {"ehowk", Decimal(7)}});
    }
    std::string kiss_;
    std::int64_t item_ = 0, other_ = 0;
};

TEST_F(BenefitInKind, ListsTheSlotsAndCorrectsTheRowOnce) {
    const Eho10Result r = eho10(*db_, "GEP1", "201703", "ABC", ui_);
    // Both slots are listed, but they lead to the same potlek row, so it is marked once and
    // corrected once.
    EXPECT_EQ(r.rows, 2);
    EXPECT_EQ(r.marked, (std::vector<Eho10Result::Marked>{{item_, Decimal(100000)}}));
    EXPECT_EQ(at(eho10_table("GEP1"), 1).num("eho10"), Decimal(11900));
    EXPECT_EQ(at(eho10_table("GEP1"), 2).num("eho10"), Decimal(11900));
    // The check leaves the amount in ehowk of the item row as its mark, while eho10 is still
    // untouched.
    EXPECT_EQ(at("potlek", item_).num("ehowk"), Decimal(100000));
    EXPECT_EQ(at("potlek", other_).num("ehowk"), Decimal(7));
    at("potlek", item_).replace("ehowk", Decimal(0)); // another workstation's check meanwhile
    // The correction works from the list in the result and not from ehowk, so eho10 gets 100000
    // even though the mark was reset in between.
    correct_eho10(*db_, r.marked);
    EXPECT_EQ(at("potlek", item_).num("eho10"), Decimal(100000));
    EXPECT_EQ(at("potlek", item_).num("ehowk"), Decimal(0));
    EXPECT_EQ(at("potlek", other_).num("ehowk"), Decimal(7));
    // Now in order: nothing listed.
    EXPECT_EQ(eho10(*db_, "GEP1", "201703", "ABC", ui_).rows, 0);
}

TEST_F(BenefitInKind, AnotherMonthOrARowWithEho10IsNotListed) {
    EXPECT_EQ(eho10(*db_, "GEP1", "201702", "ABC", ui_).rows, 0);
    // An eho10 other than zero keeps the row off the list, even when it differs from the amount
    // paid, and the check does not overwrite it.
    at("potlek", item_).replace("eho10", Decimal(5));
    EXPECT_EQ(eho10(*db_, "GEP1", "201703", "ABC", ui_).rows, 0);
    EXPECT_EQ(at("potlek", item_).num("eho10"), Decimal(5));
}

TEST_F(TimeLists, NetWageCheckFindsMonthsNotWorkedThroughout) {
    add("ceg", {{"cazon", std::string("XYZ")}, {"nev", std::string("Másik Kft.")}});
    // Entry on the 1st and leaving on the 31st cover the whole month, so both bounds count as
    // worked days.
    const std::string whole =
        add_employee("1", "Egész", {{"belep", Date(2017, 3, 1)}, {"kilepdat", Date(2017, 3, 31)}});
    const std::string left = add_employee("2", "Kilépő", {{"kilepdat", Date(2017, 3, 30)}});
    const std::string entered = add_employee("3", "Belépő", {{"belep", Date(2017, 3, 2)}});
    const std::string gyes = add_employee("4", "Gyes");
    // Leaves in mid-month like the others, but the pay record below has no t_ny33al1 amount, and
    // so this employee is not listed.
    const std::string none = add_employee("5", "Nincs", {{"kilepdat", Date(2017, 3, 10)}});
    const std::string other = add_employee("6", "Másik", {{"kilepdat", Date(2017, 3, 10)}}, "XYZ");
    for (const std::string& k : {whole, left, entered, gyes, other})
        add_pay_record(k + "201703", {{"t_ny33al1", Decimal(5000)}});
    add_pay_record(none + "201703");
    absence(gyes + "201703", "13", 3, 0);  // GYES: tbkod 23
    absence(whole + "201703", "03", 3, 0); // holiday: not suspect

    // Three of ABC are found: left on the 30th, entered on the 2nd, and absent with code 13. Másik
    // belongs to XYZ and joins when that firm is passed too, while an empty firm list finds
    // nobody.
    EXPECT_EQ(check_net_wage(*db_, "GEP1", {"ABC"}, ui_), 3);
    // The tag azon gives the rows by name here; by employee key Kilépő would come first.
    EXPECT_EQ(column(net_wage_table("GEP1"), "azon", "tnev"),
              (Strings{"Belépő Anna", "Gyes Anna", "Kilépő Anna"}));
    EXPECT_EQ(net_wage_outcome(3), "Önnek 3 Személyt kell számfejteni, nyomja meg az Info gombot!");
    EXPECT_EQ(check_net_wage(*db_, "GEP1", {"ABC", "XYZ"}, ui_), 4);
    EXPECT_EQ(check_net_wage(*db_, "GEP1", {}, ui_), 0);
    EXPECT_EQ(net_wage_outcome(0), "Az Ön dolgai rendben vannak! Nincs további teendő!");
    EXPECT_TRUE(net_wage_suspect_code("84"));
    // The function takes the tbkod and not the absence code: absence 13 is suspect through its
    // tbkod 23, while 13 itself is not.
    EXPECT_FALSE(net_wage_suspect_code("13"));
    EXPECT_FALSE(net_wage_suspect_code(""));
}

} // namespace
} // namespace dax::timedata
