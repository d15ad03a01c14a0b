/*
 * Exercises the month checks and the write-back to fotorzs on one booked month that passes, with a
 * few fields spoiled per test. The changed tables are gathered into MonthRecords, by stored_month
 * from the database or by held_month from edits still in row buffers, and the outcome is read from
 * the return value and from ui_. Return values run both ways: sub1 gives true when the month must
 * stop, whereas h_hetiid, mrende1, eltell, eltellasz and fot_upd give false on trouble. Message
 * texts are compared literally, so a changed blank or line break fails a test.
 */
#include "payroll/month_checks.h"

#include <gtest/gtest.h>

#include <fstream>

#include "payroll/master_write_back.h"
#include "payroll_fixture.h"

namespace dax::payroll {
namespace {

namespace store = platform::store;
using V = store::Value;

class MonthChecksTest : public testing::PayrollData {
protected:
    // The baseline for which sub1 is silent, so a message comes from what the test itself changed.
    // ber_ and tkieg_ keep record numbers for set. The ber, havi and tkieg rows carry the month
    // key, the tstb row the bare employee key.
    MonthChecksTest() {
        azon_ = add_employee("0001", "Kiss Anna");
        month_ = azon_ + "201703";
        ber_ = add_row(
            "ber",
            {{"azon", month_}, {"khely", "K1"}, {"fogjel1", "T"}, {"alkmin", "20"}, {"nap", 10}});
        add_row("havi", {{"azon", month_}});
        tkieg_ = add_row("tkieg", {{"azon", month_}, {"hetiido", 40}, {"bizt", 1}});
        add_row("tstb", {{"azon", azon_}});
    }
    // Has to be called after the table changes whose effect is tested. The last argument becomes
    // today, here the month's last day; tests of rules that depend on the date replace it in the
    // returned records.
    MonthRecords month() { return stored_month(*db_, "ABC", azon_, "201703", Date(2017, 3, 31)); }
    void set(const char* table, std::int64_t recno, const char* field, const V& v) {
        store::Cursor c = db_->cursor(table);
        c.go(recno);
        c.replace(field, v);
    }
    void set_tstb(const char* field, const V& v) {
        store::Cursor c = db_->cursor("tstb");
        c.go_top();
        c.replace(field, v);
    }
    // nap is not worked out from the dates, which lets a test book two days with a count of 0. An
    // empty key means the working month; tavell's test passes the February key instead.
    void absence(Date tol, Date ig, int nap = 1, const std::string& key = {}) {
        add_row("tavol", {{"azon", key.empty() ? month_ : key},
                          {"kod", "SZ"},
                          {"tol", tol},
                          {"ig", ig},
                          {"nap", nap}});
    }
    std::string azon_, month_;
    std::int64_t ber_ = 0, tkieg_ = 0;
};

// ---------------------------------------------------------------- sub1

TEST_F(MonthChecksTest, AMonthInOrderPassesWithoutAWord) {
    EXPECT_FALSE(sub1(*db_, month(), ui_));
    EXPECT_TRUE(ui_.log().empty());
}

TEST_F(MonthChecksTest, WithoutThePayRecordTheCheckStopsFirst) {
    // April has no ber row, and no havi or tkieg row either; the single message shows that the
    // check ends at the first of these.
    EXPECT_TRUE(sub1(*db_, stored_month(*db_, "ABC", azon_, "201704", Date(2017, 4, 30)), ui_));
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Nincs rögzitett adata."});
}

TEST_F(MonthChecksTest, MissingDataStandOnOneFirstLineThenEachOnItsOwn) {
    for (const char* f : {"khely", "fogjel1", "alkmin"})
        set("ber", ber_, f, V(std::string()));
    EXPECT_TRUE(sub1(*db_, month(), ui_));
    // messages joins title and text with a colon and a blank, and this text begins with a blank of
    // its own, hence the two blanks.
    EXPECT_EQ(
        ui_.messages(),
        std::vector<std::string>{"Ellenőrzés:  Költségnem!! Fogl.jellege!! Alkalmazás minősége!!"});

    ui_.clear();
    set("ber", ber_, "khely", V(std::string("K1")));
    // A blank tipus brings the schedule line, and betegnap 2 without a tavol row brings the
    // absence line. khely is filled again, so its word is gone from the first line.
    set_employee(azon_, "tipus", std::string());
    set("ber", ber_, "betegnap", Decimal(2));
    EXPECT_TRUE(sub1(*db_, month(), ui_));
    EXPECT_EQ(ui_.last_text(),
              " Fogl.jellege!! Alkalmazás minősége!!\n Hiányzó munkarend!!\nTávollét kitöltése!");
}

TEST_F(MonthChecksTest, ReversedDatesStopAtStepTwoEvenWithTheCountersAtZero) {
    absence(Date(2017, 3, 10), Date(2017, 3, 8));
    EXPECT_TRUE(sub1(*db_, month(), ui_));
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"Ellenőrzés: Távollét tól-ig hiba!"});
}

TEST_F(MonthChecksTest, OverlapsAreCountedWordByWordUnlessTheFirmPaysInsurance) {
    set("ber", ber_, "betszab", Decimal(5));
    // The ranges 1-5, 5-10 and 8-12 meet twice: on the 5th, since both end days count, and from
    // the 8th to the 10th. The word is written once per overlap.
    absence(Date(2017, 3, 1), Date(2017, 3, 5), 5);
    absence(Date(2017, 3, 5), Date(2017, 3, 10), 4);
    absence(Date(2017, 3, 8), Date(2017, 3, 12), 3);
    EXPECT_TRUE(sub1(*db_, month(), ui_));
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA!: ÁtfedésÁtfedés"});

    ui_.clear();
    // With tbkif on, the same overlapping rows pass without a message.
    set_firm("tbkif", true);
    EXPECT_FALSE(sub1(*db_, month(), ui_));
    EXPECT_TRUE(ui_.log().empty());
}

TEST_F(MonthChecksTest, AbsencesOutsideTheMonthAndWithoutDaysOnlyWarn) {
    set("ber", ber_, "betegnap", Decimal(1));
    // The first range begins in February, the second has a day count of 0. Both are reported, yet
    // sub1 returns false and the month may go on.
    absence(Date(2017, 2, 27), Date(2017, 3, 2), 2);
    absence(Date(2017, 3, 20), Date(2017, 3, 21), 0);
    EXPECT_FALSE(sub1(*db_, month(), ui_));
    EXPECT_EQ(ui_.messages(),
              (std::vector<std::string>{"FIGYELMEZTETÉS: 2017.02.27-2017.03.02 tárgyidőn kivüli",
                                        "FIGYELMEZTETÉS: Hiányzó távollét nap!!!!!"}));
}

TEST_F(MonthChecksTest, TheSettingsStopTogether) {
    set("tkieg", tkieg_, "hetiido", Decimal(0));
    set("tkieg", tkieg_, "bizt", Decimal(0));
    set("tkieg", tkieg_, "cskedoszt", true);
    set("tkieg", tkieg_, "keltart", Decimal(2));
    set("tkieg", tkieg_, "eltart", Decimal(1));
    // Four faults share one message: hetiido 0, bizt 0, a shared allowance without the spouse's
    // tax number, and keltart 2 above eltart 1. Equal counts would be accepted, as the text says.
    EXPECT_TRUE(sub1(*db_, month(), ui_));
    EXPECT_EQ(ui_.last_title(), "HIÁNYOS/HIBÁS KITÖLTÉS");
    EXPECT_EQ(ui_.last_text(), "Heti munkaidő kitöltendő!\nADÓ,TB/biztositás\n"
                               "Cs.kedv.megosztás(hts adószám hiányzik)\n"
                               "Kedv.kisebb,vagy egyenlő legyen,mint az össz.eltartott!");
}

TEST_F(MonthChecksTest, BroughtContributionsNeedTheirBases) {
    struct Case {
        const char* field;
        int value;
        bool stops;
    };
    for (const Case& c : {Case{"tbalap", 100000, true}, Case{"ny8ft", 8500, true},
                          Case{"tb3alap", 100000, true}, Case{"tb3ft", 7000, true}}) {
        // All four fields go to 0 before one is set, so each round has a lone base or a lone
        // contribution. 100000 in tbalap with ny8ft 0 stops just as 8500 in ny8ft with tbalap 0.
        store::Cursor h = db_->cursor("havi");
        h.go_top();
        for (const char* f : {"tbalap", "ny8ft", "tb3alap", "tb3ft"})
            h.replace(f, Decimal(0));
        h.replace(c.field, Decimal(c.value));
        ui_.clear();
        EXPECT_EQ(sub1(*db_, month(), ui_), c.stops) << c.field;
        EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HOZOTT TB: Járulék kitölt.hiba"});
    }
}

TEST_F(MonthChecksTest, HeldEditsAreWhatTheCheckReads) {
    auto ber = forms::RowBuffer::keyed(*db_, "ber", "azon");
    auto havi = forms::RowBuffer::keyed(*db_, "havi", "azon");
    auto tkieg = forms::RowBuffer::keyed(*db_, "tkieg", "azon");
    for (auto* b : {&ber, &havi, &tkieg})
        b->load(month_);
    // The edit is held in the buffer while the stored khely was K1, so the message proves that
    // held_month hands over the buffer's values.
    ber.set(ber.first(), "khely", std::string());
    const MonthRecords m =
        held_month(*db_, "ABC", azon_, "201703", Date(2017, 3, 31), ber, havi, tkieg);
    EXPECT_TRUE(sub1(*db_, m, ui_));
    EXPECT_EQ(ui_.last_text(), " Költségnem!!");
}

// ---------------------------------------------------------------- h_hetiid, mrende1

TEST_F(MonthChecksTest, OrganisedWorkingTimeWantsTwentyHoursOrNone) {
    set("tkieg", tkieg_, "idoszer", true);
    set("tkieg", tkieg_, "hetiido", Decimal(19));
    EXPECT_FALSE(h_hetiid(month(), ui_));
    EXPECT_EQ(ui_.last_title(), "HIBA");
    EXPECT_EQ(ui_.last_text(), "Ön bejelölte a munkaidő szervezést.\n"
                               "Ez a válság megoldására inditott program keretében történhet.\n"
                               "Csak teljes munkaidős dolgozóra vonatkozhat.\n"
                               "Igy heti 20 óránál kisebb nem adható meg.");
    ui_.clear();
    set("tkieg", tkieg_, "hetiido", Decimal(0));
    // 0 hours passes this rule as not filled in, whereas 19 was refused; sub1 still stops on the 0
    // below.
    EXPECT_TRUE(h_hetiid(month(), ui_));
    EXPECT_TRUE(ui_.log().empty());
    EXPECT_TRUE(sub1(*db_, month(), ui_));
    EXPECT_EQ(ui_.messages(),
              std::vector<std::string>{"HIÁNYOS/HIBÁS KITÖLTÉS: Heti munkaidő kitöltendő!"});
}

TEST_F(MonthChecksTest, AnOwnScheduleNeedsDayHours) {
    EXPECT_TRUE(mrende1(*db_, month(), ui_)); // ALAP
    set_employee(azon_, "tipus", std::string("SAJAT"));
    // Without a calendar row for SAJAT the message has no schedule to name, so the text after
    // Munkarend= stays empty and the hours are 0.
    EXPECT_FALSE(mrende1(*db_, month(), ui_)); // no calendar row
    EXPECT_EQ(ui_.last_title(), "HIÁNYOS/HIBÁS ELTÉRŐ MUNKAREND");
    EXPECT_EQ(ui_.last_text(), "Munkarend=\nÓrák száma =0\n"
                               "Töltse ki a munkarendet,vagy állitsa ALAP helyzetbe!");
    const std::int64_t r = add_row("naptar", {{"tipus", "SAJAT"}, {"ho", "03"}});
    ui_.clear();
    EXPECT_FALSE(mrende1(*db_, month(), ui_));
    // A row without hours is refused too, but now it is named. The name is padded to 15
    // characters: 10 for Munkarend=, 15 for the name and 1 for the line break make the 26
    // compared.
    EXPECT_EQ(ui_.last_text().substr(0, 26), "Munkarend=SAJAT          \n");
    set("naptar", r, "ora31", Decimal(4));
    EXPECT_TRUE(mrende1(*db_, month(), ui_));
}

// ---------------------------------------------------------------- figyel1, x_kor

TEST_F(MonthChecksTest, TheAgeCountsTheBirthMonthAsNotYetReached) {
    // By the calendar this is 63, but in the birth month the year is not yet counted: 2017 - 1954
    // - 1 = 62. A birth date in February gives the full 63, and an empty date gives no age.
    EXPECT_EQ(age_on(Date(1954, 3, 20), Date(2017, 3, 31)), 62);
    EXPECT_EQ(age_on(Date(1954, 2, 20), Date(2017, 3, 31)), 63);
    EXPECT_EQ(age_on(Date(), Date(2017, 3, 31)), std::nullopt);
}

TEST_F(MonthChecksTest, AManOfKindFiftyThreeUnderTheAgeIsWarnedBeforeTheReview) {
    // Born in March 1954, he is 62 by age_on at the end of March 2017. Kind 53 goes into both the
    // master and the pay record.
    set_employee(azon_, "szido", Date(1954, 3, 5));
    set_employee(azon_, "neme", Decimal(1));
    set_employee(azon_, "alkmin", std::string("53"));
    set("ber", ber_, "alkmin", V(std::string("53")));
    set("tkieg", tkieg_, "kell4", true);
    figyel1(month(), ui_);
    ASSERT_EQ(ui_.log().size(), 2u);
    EXPECT_EQ(ui_.log()[0].title, "FIGYELMEZTETÉS");
    EXPECT_EQ(ui_.log()[0].text, "2012.01.01-től valószinű korhatár előtti\n"
                                 "ellátásban részesül.\n"
                                 "Ebben az esetben nem minősül saját jogú nyugdijasnak.\n"
                                 "Társas vállalkozó! Ellenőrizze,módositsa(alk.min,fogl.jell.)!");
    EXPECT_EQ(ui_.log()[1].title, "LEHETSÉGES ALAPADAT BEÁLLÍTÁSI HIBA, ELLENŐRIZZE!");
    EXPECT_EQ(ui_.log()[1].text, "53-as alkalmazás minőséggel nem lehet biztosított!");
    ui_.clear();
    set_employee(azon_, "neme", Decimal(2));
    EXPECT_FALSE(x_kor(month(), ui_));
}

TEST_F(MonthChecksTest, KindSeventeenShowsNoReviewAtAll) {
    set_employee(azon_, "alkmin", std::string("17"));
    // A leaving date gives a review line in the next test; kind 17 in the master silences it here,
    // although the pay record still says 20.
    set_employee(azon_, "kilepdat", Date(2017, 3, 15));
    set("tkieg", tkieg_, "nyktg", Decimal(60));
    figyel1(month(), ui_);
    EXPECT_TRUE(ui_.log().empty());
}

TEST_F(MonthChecksTest, TheReviewCollectsItsLinesInOrder) {
    set_employee(azon_, "kilepdat", Date(2017, 3, 15));
    set_employee(azon_, "belep", Date(2017, 4, 1));
    set("tkieg", tkieg_, "nyugtip", Decimal(9));
    set("tkieg", tkieg_, "munjark", true);
    set("tkieg", tkieg_, "htft", Decimal(5000));
    set("tkieg", tkieg_, "gydolg", Date(2017, 3, 1));
    // One message gathers all the lines. The htft amount brings two of them, on the spouse's data
    // and on the marriage date, because the test has filled in neither.
    figyel1(month(), ui_);
    EXPECT_EQ(ui_.last_text(),
              "A dolgozó kilépett:2017.03.15\nA dolgozó belépett:2017.04.01\n"
              "Korhatárbetöltött öregségi nyugdíjas nem fizet munkaerőpiaci járulékot!\n"
              "Az első házas kedvezmény érvényesítéséhez meg kell adni\n"
              "a házastárs nevét és adóazonosító jelét! A munkaügyi\n"
              "adatoknál pótolja! Hiánya esetén a 08-as bevallás hibás lesz!\n"
              "Az első házasság kedvezménye csak 2015.01.01. után kötött\n"
              "házasságra érvényesíthetó!\n"
              "Ha a GYED,GYES melletti munkavégzés kezdete kitöltött, akkor\n"
              "a GYED,GYES melletti munkavégzés valamelyikét be kell jelölni!");
    ui_.clear();
    // Not a pensioner above the age limit: kind 20 without the labour-market contribution and
    // insured without the cash health contribution.
    set("tkieg", tkieg_, "nyugtip", Decimal(11));
    set("tkieg", tkieg_, "munjark", false);
    set("tkieg", tkieg_, "htft", Decimal(0));
    set("tkieg", tkieg_, "gydolg", Date());
    set_employee(azon_, "kilepdat", Date());
    set_employee(azon_, "belep", Date(2015, 1, 5));
    figyel1(month(), ui_);
    EXPECT_EQ(ui_.last_text(),
              "20-as alkalmazás minőséggel (ha nem nyugdíjas, vagy nyugdíjra jogosult) kell "
              "fizetni munkaerő-piaci járulékot!\n"
              "2012-től minden jogviszonyban kell pénzbeli egbizt. járulékot fizetni (ha nem "
              "nyugdíjas, vagy nyugdíjra jogosult)!");
}

// ---------------------------------------------------------------- warnings

TEST_F(MonthChecksTest, TheLastDayOfThePreviousMonthWarnsUnlessTheMonthStartsAway) {
    absence(Date(2017, 2, 20), Date(2017, 2, 28), 7, azon_ + "201702");
    tavell(*db_, month(), ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{
                                  "FIGYELMEZTETÉS: A dolgozó az előző hónap utolsó naptári napján\n"
                                  "távolléten volt! Ellenőrizze az adatok helyességét!"});
    ui_.clear();
    // An absence that starts on 1 March carries the February one on over the turn of the month, so
    // the warning is dropped.
    absence(Date(2017, 3, 1), Date(2017, 3, 1), 1);
    tavell(*db_, month(), ui_);
    EXPECT_TRUE(ui_.log().empty());
}

TEST_F(MonthChecksTest, TheIndividualHealthContributionWarnsAtExactly450000) {
    set("ber", ber_, "e04alap", Decimal(1000000)); // 140 000
    const std::int64_t feb = add_row("ber", {{"azon", azon_ + "201702"}, {"tb2ft", 309999}});
    add_row("ber", {{"azon", azon_ + "201704"}, {"tb2ft", 500000}}); // a later month: not added
    // 140000 for this month + 309999 from February = 449999 stays silent; one more in February
    // makes 450000 and warns, so the limit itself is included. The April row would push either sum
    // over if it counted.
    ehoell(*db_, month(), ui_);
    EXPECT_TRUE(ui_.log().empty());
    set("ber", feb, "tb2ft", Decimal(310000));
    ehoell(*db_, month(), ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"FIGYELMEZTETÉS: Kiss Anna\n"
                                                       "Egyéni EHO=450000\n"
                                                       "Meghaladta a 450 eft határt."});
}

TEST_F(MonthChecksTest, ContractAndTrialEndsWarnTheMonthBefore) {
    struct Case {
        Date end, today;
        bool warns;
    };
    // The month decides, not the day: 1 April seen from 15 March warns. January 2018 warns from
    // December 2017, across the turn of the year, but not from November. December 2018 seen from
    // December 2017 is a full year off and stays silent.
    const Case cases[] = {{Date(2018, 1, 31), Date(2017, 12, 31), true},
                          {Date(2018, 1, 31), Date(2017, 11, 30), false},
                          {Date(2018, 12, 31), Date(2017, 12, 31), false},
                          {Date(2017, 4, 1), Date(2017, 3, 15), true}};
    for (const Case& c : cases) {
        set_tstb("mszerle", c.end);
        set_tstb("probaido", c.end);
        MonthRecords m = month();
        // evho stays 201703 in every case, so the warnings follow today and not the month being
        // paid.
        m.today = c.today;
        ui_.clear();
        mszell1(m, ui_);
        proell1(m, ui_);
        if (c.warns)
            EXPECT_EQ(ui_.messages(), (std::vector<std::string>{
                                          "FIGYELMEZTETÉS: A munkaszerződés lejár " + c.end.str(),
                                          "FIGYELMEZTETÉS: A próbaidő lejár " + c.end.str()}));
        else
            EXPECT_TRUE(ui_.log().empty()) << c.end.str() << " " << c.today.str();
    }
}

TEST_F(MonthChecksTest, TheFirstMarriageAllowanceEndsAfterTwentyFourMonths) {
    // After a marriage on the 10th the count starts with the next month: April 2015 is the first
    // and March 2017 the 24th. After one on the 1st, March 2015 is itself the first, so February
    // 2017 is the last.
    EXPECT_EQ(h1kedv_last_month(Date(2015, 3, 10)), "201703");
    EXPECT_EQ(h1kedv_last_month(Date(2015, 3, 1)), "201702");
    set_tstb("ehkot", Date(2015, 3, 10));
    h1kedv(month(), ui_);
    EXPECT_TRUE(ui_.log().empty());
    MonthRecords april = month();
    // Just evho moves on while today is still 31 March: the rule compares the month being paid,
    // 201704, with the last allowed month, 201703.
    april.evho = "201704";
    h1kedv(april, ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{
                                  "KÖZLEMÉNY: Az első házas kedvezmény induló dátuma=2015.03.10\n"
                                  "Már eltelt 24 hónap,törölje a kedvezményt!"});
    ui_.clear();
    set_tstb("ehkot", Date(2015, 3, 1));
    h1kedv(month(), ui_);
    EXPECT_EQ(ui_.log().size(), 1u);
}

TEST_F(MonthChecksTest, DependantsWithoutEntitlementOrTaxIdAreNamed) {
    set("tkieg", tkieg_, "keltart", Decimal(1));
    // One dependant stands against keltart 1, so the counts agree and the message is about jog 0
    // alone. The row has the employee's key without a month.
    add_row("eltart",
            {{"azon", azon_}, {"utnev1", "Péter"}, {"utnev2", "Pál"}, {"kod", 2}, {"jog", 0}});
    EXPECT_FALSE(eltell(*db_, month(), ui_));
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"FIGYELMEZTETÉS: Péter Pál Jogosultság!\n"
                                                       "Az eltartottak kitöltése problémás lehet.\n"
                                                       "ELLENŐRIZZE!!"});
    ui_.clear();
    EXPECT_FALSE(eltellasz(*db_, month(), ui_));
    EXPECT_EQ(ui_.last_text(), "Péter Páladóazonosító hiányzik!\n"
                               "A 08-as bevallás hibás lesz! Pótolja!\nELLENŐRIZZE!!");
    ui_.clear();
    set("tkieg", tkieg_, "keltart", Decimal(2));
    {
        store::Cursor e = db_->cursor("eltart");
        e.go_top();
        e.replace("jog", 1);
        e.replace("adosz", "8123456789");
    }
    // The dependant's own data are now in order, but 1 is entered against 2 marked, and the
    // message gives both numbers.
    EXPECT_FALSE(eltell(*db_, month(), ui_));
    EXPECT_EQ(ui_.last_text(), "Felvitt gyermek(magzat) száma=1\nJelölt kedv.eltartott száma=2\n"
                               "Az eltartottak kitöltése problémás lehet.\nELLENŐRIZZE!!");
    EXPECT_TRUE(eltellasz(*db_, month(), ui_));
}

// ---------------------------------------------------------------- fot_upd

TEST_F(MonthChecksTest, TheWriteBackGivesTheMonthsFieldsToTheMaster) {
    set("ber", ber_, "besber1", Decimal(350000));
    set("ber", ber_, "fh", V(std::string("F2")));
    MonthRecords m = month();
    // On the 15th the new wage of 350000 is held back, while fh, nap and fogjel1 are written at
    // once. The later call with month() has today on the 31st and writes the wage too.
    m.today = Date(2017, 3, 15);
    EXPECT_TRUE(fot_upd(*db_, m, ui_));
    store::Cursor f = row("fotorzs", "azon", azon_);
    EXPECT_EQ(f.num("besber1"), Decimal(300000)); // only on the month's last day
    EXPECT_EQ(text::trim(f.str("fh")), "F2");
    EXPECT_EQ(f.num("nap"), Decimal(10));
    EXPECT_EQ(text::trim(f.str("fogjel1")), "T");
    EXPECT_TRUE(fot_upd(*db_, month(), ui_));
    EXPECT_EQ(row("fotorzs", "azon", azon_).num("besber1"), Decimal(350000));
    // A month without a contract wage leaves the master's wage as it is.
    set("ber", ber_, "besber1", Decimal(0));
    EXPECT_TRUE(fot_upd(*db_, month(), ui_));
    EXPECT_EQ(row("fotorzs", "azon", azon_).num("besber1"), Decimal(350000));
    EXPECT_TRUE(ui_.log().empty());
}

TEST_F(MonthChecksTest, APayRecordOfAnotherEmployeeIsRefusedWithTheSupportAddress) {
    const std::string other = add_employee("0002", "Nagy Béla");
    add_row("ber", {{"azon", other + "201703"}, {"fh", "F9"}});
    MonthRecords m = month();
    // The pay record alone is the other employee's; the remaining records still belong to azon_,
    // so the two keys in the message disagree.
    m.ber = stored_month(*db_, "ABC", other, "201703", Date(2017, 3, 31)).ber;
    const std::filesystem::path ini = work_.path() / "install.ini";
    std::ofstream(ini) << "developer_email=segitseg@example.hu\n";
    EXPECT_FALSE(fot_upd(*db_, m, ui_, schema::InstallSettings::load(ini)));
    EXPECT_EQ(ui_.last_title(), "HIBA");
    EXPECT_EQ(ui_.last_text(), "Törzs.azon=" + azon_ + " Kiss Anna\nBér.azon=" + other +
                                   "201703\nA bér adat nem a törzshöz tartozik.\n"
                                   "Kérem értesitse a fejlesztőket,hogyan idézte elő az eseményt.\n"
                                   "(Hová kattintott,mit csinált éppen.)\n"
                                   "segitseg@example.hu  Köszönjük.\n"
                                   "1. A dolgozót válassza ki újból!\n"
                                   "2. Számfejtse le ismét!\n3. Ellenőrizze!");
    // The refusal comes before fh is written: the F9 of the other employee's pay record has not
    // reached this master row.
    EXPECT_TRUE(text::is_blank(row("fotorzs", "azon", azon_).str("fh")));
}

} // namespace
} // namespace dax::payroll
