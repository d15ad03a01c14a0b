/*
 * Checks the run that fills the table WGEP1JRL for one firm and month from pay records, casual
 * periods and company taxes, with rows per cost centre and line code and grand totals under
 * "össz.". A test stores its records first, then calls build(), then reads the result through
 * rows(); a second build needs a second rows(), because the map is a snapshot. The form tests run
 * the same summary through the dialog and depend on the months that have pay records when it
 * opens.
 */
#include "accounting/pay_deduction_summary.h"

#include <gtest/gtest.h>

#include <map>

#include "posting_fixture.h"
#include "schema/delivered.h"

namespace dax::accounting {
namespace {

using testing::PostingData;
namespace store = platform::store;

// Whole numbers are enough for ft because the expected amounts are rounded ones; a fraction left
// in the table would not show here.
struct JrlLine {
    std::string megn, kodmegn;
    long ft = 0;
};

class PayDeductionSummaryTest : public PostingData {
protected:
    PayDeductionSummaryTest() {
        // No test here adds rows to these three tables, so whatever the run looks up in them comes
        // from this load.
        schema::load_delivered(*db_, {"berkod", "levkod", "tvok"}, schema::delivered_dir());
        // K1 is the one cost centre with a name. K2 and the E cost centres of the EKHO test stay
        // unnamed on purpose, so K2 can show the empty megn.
        add("khelykod", {{"cazon", std::string("ABC")},
                         {"kod", std::string("K1")},
                         {"megn", std::string("Gyártás")}});
    }
    // The workstation GEP1 gives the table its name WGEP1JRL, which rows() opens by that fixed
    // name; change both together. The result is the number of rows written.
    long build(const std::string& evho = "201705") {
        PayDeductionRequest r;
        r.workstation = "GEP1";
        r.cazon = "ABC";
        r.evho = evho;
        // Stays in May 2017 even when evho is December, so the choice of periods has to follow
        // evho and not this date.
        r.today = Date(2017, 5, 15);
        return build_pay_deduction_summary(*db_, r);
    }
    // The rows by trimmed cost centre, "/" and line code, in the order of the tag.
    std::map<std::string, JrlLine> rows(std::vector<std::string>* order = nullptr) {
        // Reading a missing key with [] inserts a row with ft 0 and empty texts, so a zero proves
        // nothing about presence; tests use count() for that. Two table rows with one key would
        // leave the later one here but both in order.
        std::map<std::string, JrlLine> out;
        store::Cursor c = db_->cursor("WGEP1JRL");
        c.set_order("khely");
        for (c.go_top(); !c.eof(); c.skip()) {
            const std::string k = text::trim(c.str("khely")) + "/" + text::trim(c.str("kod"));
            out[k] = {text::trim(c.str("megn")), text::trim(c.str("kodmegn")),
                      static_cast<long>(c.num("ft").to_int())};
            if (order) order->push_back(k);
        }
        return out;
    }
    // An mpaz of four blanks makes a worker who belongs to no fund; "0001" makes a member.
    void worker(const std::string& number, const std::string& mpaz) {
        add("alkt", {{"azon", key(number)},
                     {"dnev", std::string("Alkalmi")},
                     {"dnev1", number},
                     {"mpaz", mpaz}});
    }
    // Puts the period into K1, so the amounts of different workers add up in one cost centre.
    void period(const std::string& number, Date tol, Date ig, const testing::Fields& more) {
        testing::Fields f = {
            {"azon", key(number)}, {"tol", tol}, {"ig", ig}, {"khely", std::string("K1")}};
        f.insert(f.end(), more.begin(), more.end());
        add("eber", f);
    }
};

// Lines that a pay record brings even with nothing in it. Conditional lines such as B011, L511 or
// L576 do not belong here, and a new fixed line must be added or the row count in the first test
// fails.
const char* const k_fixed_lines[] = {
    "B010", "B012", "B014", "B016", "B018", "B020", "B030", "B040", "B060", "L310", "L320",
    "L330", "L340", "L350", "L360", "L370", "L372", "L374", "L380", "L390", "L395", "L399",
    "L400", "L510", "L571", "L553", "L554", "L556", "L557", "L575", "L600", "L750"};

TEST_F(PayDeductionSummaryTest, ARecordWithoutSlotsGivesEveryFixedLineInItsCostCentreAndTheTotal) {
    pay("1", "201705", {{"khely", std::string("K1")}});
    const long n = build();
    auto r = rows();
    // 32 lines, once in K1 and once in the total, make 64 rows. The exact count also proves that
    // no conditional line slipped in.
    EXPECT_EQ(n, 2 * static_cast<long>(std::size(k_fixed_lines)));
    for (const char* kod : k_fixed_lines) {
        SCOPED_TRACE(kod);
        // Has to come before the reads with [], which would insert the key and hide a missing
        // line.
        ASSERT_TRUE(r.count(std::string("K1/") + kod));
        EXPECT_EQ(r[std::string("K1/") + kod].ft, 0);
        EXPECT_EQ(r[std::string("K1/") + kod].megn, "Gyártás");
        ASSERT_TRUE(r.count(std::string("össz./") + kod));
        EXPECT_EQ(r[std::string("össz./") + kod].megn, "Mindösszesen");
    }
    EXPECT_EQ(r["K1/L400"].kodmegn, "***Kifizetendő***");
    store::Cursor c = db_->cursor("WGEP1JRL");
    c.set_order("khely");
    c.go_bottom();
    // Compared untrimmed, so the padding blanks are part of the expected value.
    EXPECT_EQ(c.str("khely"), "össz.  "); // the totals come after every cost centre
    EXPECT_EQ(c.str("evho"), "201705");
    EXPECT_EQ(text::trim(c.str("cegnev")), "Próba Kft.");
}

TEST_F(PayDeductionSummaryTest, SlotsAddByCodeAndDeductionsOfZeroGiveNoLine) {
    pay("1", "201705",
        {{"khely", std::string("K1")},
         {"bkod0", Decimal(21)},
         {"berft0", Decimal(0)},
         {"levkod0", Decimal(101)},
         {"levert0", Decimal(0)},
         {"levkod1", Decimal(991)},
         {"levert1", Decimal(90000)}});
    // The second employee holds code 21 in slot 5 instead of slot 0, so the sum 0 + 500 shows that
    // the code decides the line, not the slot.
    pay("2", "201705",
        {{"khely", std::string("K1")},
         {"bkod5", Decimal(21)},
         {"berft5", Decimal(500)},
         {"levkod2", Decimal(102)},
         {"levert2", Decimal(300)},
         {"levkod3", Decimal(11)},
         {"levert3", Decimal(40)}});
    pay("3", "201705", {{"khely", std::string("K2")}, {"bkod0", Decimal(22)}});
    build();
    auto r = rows();
    EXPECT_EQ(r["K1/J 21"].ft, 500);
    EXPECT_EQ(r["K1/L010"].ft, 300); // 101 of 0 adds nothing, 102 into the kind's line
    EXPECT_EQ(r["K1/L010"].kodmegn, "Fizetési előleg");
    EXPECT_EQ(r["K1/L001"].ft, 40);
    EXPECT_EQ(r["K1/L001"].kodmegn, "Gyermektartásdíj");
    EXPECT_EQ(r["K1/L099"].ft, 90000);
    EXPECT_FALSE(r.count("K1/J 22"));
    EXPECT_EQ(r["K2/J 22"].ft, 0);
    EXPECT_EQ(r["K2/J 22"].megn, ""); // a cost centre missing from the code table
    EXPECT_EQ(r["össz./J 21"].ft, 500);
    // count() shows that the zero line was really written: pay code 22 has no amount, yet it gets
    // a line in K2 and in the total, and none in K1, where nobody has the code.
    EXPECT_TRUE(r.count("össz./J 22"));
}

// Rounding comes before adding: L554 is 221 + 141 + 95 = 457, while the raw sum 456.452 would
// round to 456. L553 is 150 + 0 = 150, while 150.60 would give 151.
TEST_F(PayDeductionSummaryTest, EachProductIsRoundedOnItsOwnAndEkhoLinesFollowTheKind) {
    // One employee per EKHO kind, each in a cost centre of its own.
    struct Case {
        int ekhotip;
        const char* line; // the conditional EKHO line present, nullptr for none
        long ft;
    } cases[] = {{0, nullptr, 0}, {2, "L578", 150}, {3, "L577", 150}, {4, "L576", 111}};
    for (const Case& c : cases) {
        const std::string n = std::to_string(c.ekhotip);
        pay(n, "201705",
            {{"khely", "E" + n},
             {"ekhoalap", Decimal(1000)},
             {"e04alap", Decimal(1003)},  // 140.42
             {"eg11alap", Decimal(1001)}, // (1001 + 2 + 1) x 0.22 = 220.88
             {"eho27a", Decimal(2)},
             {"eho10a", Decimal(1005)},    // 140.7
             {"eho27b", Decimal(1005)},    // 94.872
             {"beskat", std::string("A")}, // 13 % of 1004 = 130.52
             {"ny33alap", Decimal(1004)}},
            {{"jut25", Decimal(1003)}, {"jut95", Decimal(1)}}); // 150.45 + 0.15
        // The kind is stored apart from the pay record, under the employee's key followed by the
        // month; kind 0 gets a row too, so a row alone must not bring a conditional line.
        add("tkieg", {{"azon", key(n) + "201705"}, {"ekhotip", Decimal(c.ekhotip)}});
    }
    build();
    auto r = rows();
    for (const Case& c : cases) {
        const std::string k = "E" + std::to_string(c.ekhotip) + "/";
        SCOPED_TRACE(k);
        EXPECT_EQ(r[k + "L374"].ft, 140);
        EXPECT_EQ(r[k + "L553"].ft, 150);
        EXPECT_EQ(r[k + "L554"].ft, 221 + 141 + 95);
        EXPECT_EQ(r[k + "L557"].ft, 131);
        EXPECT_EQ(r[k + "L575"].ft, 200);
        // Tries the three conditional lines for each kind, so a line that appears beside the right
        // one fails as well. The amount is read only where the line is due.
        for (const char* kod : {"L576", "L577", "L578"}) {
            const bool present = c.line && std::string(c.line) == kod;
            EXPECT_EQ(r.count(k + kod), present ? 1u : 0u) << kod;
            if (present) {
                EXPECT_EQ(r[k + kod].ft, c.ft);
            }
        }
    }
    // Four cost centres with 20 % of 1000 each; L578 below is fed by kind 2 alone.
    EXPECT_EQ(r["össz./L575"].ft, 800);
    EXPECT_EQ(r["össz./L578"].ft, 150);
}

TEST_F(PayDeductionSummaryTest, CasualPeriodsCountByTheirStartAndTheFundByDecember) {
    worker("E1", "0001");
    worker("E2", "    ");
    // Begun in April: not counted in May, although it ends there.
    period("E1", Date(2017, 4, 28), Date(2017, 5, 3), {{"berido", Decimal(7)}});
    // Ends in June but starts in May, so it counts whole in May.
    period("E1", Date(2017, 5, 10), Date(2017, 6, 2),
           {{"berido", Decimal(1000)}, {"ktjegy", Decimal(500)}, {"ny33alap", Decimal(1001)}});
    period("E2", Date(2017, 5, 11), Date(2017, 5, 11), {{"ktjegy", Decimal(300)}});
    // The December periods are already stored during the May run, where they must not add to the
    // 800 of L753.
    period("E1", Date(2017, 12, 4), Date(2017, 12, 4), {{"ktjegy", Decimal(70)}});
    period("E2", Date(2017, 12, 5), Date(2017, 12, 5), {{"ktjegy", Decimal(30)}});
    build();
    auto r = rows();
    EXPECT_EQ(r["K1/B011"].ft, 1000);
    EXPECT_EQ(r["K1/L753"].ft, 800); // a fund member outside December, and a non-member
    EXPECT_FALSE(r.count("K1/L752"));
    EXPECT_EQ(r["K1/L511"].ft, 220); // 1001 x 0.22 = 220.22
    EXPECT_EQ(r["K1/L751"].ft, 15);  // 15.015
    EXPECT_EQ(r["össz./L753"].ft, 800);
    // The same fund member now goes to L752, and L753 is 30 and not 830, so the table starts
    // afresh with each run.
    build("201712");
    r = rows();
    EXPECT_EQ(r["K1/L752"].ft, 70);
    EXPECT_EQ(r["K1/L753"].ft, 30);
}

TEST_F(PayDeductionSummaryTest, CompanyTaxesAddIntoTheTotalOnly) {
    pay("1", "201705", {{"khely", std::string("K1")}, {"jovado", Decimal(100)}});
    add("cado", {{"cazon", std::string("ABC")},
                 {"evho", std::string("201705")},
                 {"kod", std::string("001")},
                 {"ftja", Decimal(40)},
                 {"ftegb", Decimal(20)},
                 {"ftegb10", Decimal(5)}});
    // A row of another month: if it were taken, L760 would be 1040.
    add("cado", {{"cazon", std::string("ABC")},
                 {"evho", std::string("201704")},
                 {"kod", std::string("001")},
                 {"ftja", Decimal(1000)}});
    std::vector<std::string> order;
    build();
    auto r = rows(&order);
    // ftegb and ftegb10 together, 20 + 5, while ftja goes to L760.
    EXPECT_EQ(r["össz./L550"].ft, 25);
    EXPECT_EQ(r["össz./L760"].ft, 40);
    EXPECT_FALSE(r.count("K1/L550"));
    EXPECT_EQ(r["össz./L310"].ft, 100);
    EXPECT_EQ(order.front(), "K1/B010");
}

class PayDeductionFormTest : public PayDeductionSummaryTest {
protected:
    std::unique_ptr<PayDeductionSummaryForm> open() {
        auto f = std::make_unique<PayDeductionSummaryForm>(app_);
        auto host = std::make_unique<forms::ScriptedLstHost>();
        // Taken before the move, which empties host. The form owns the object, so host_ may be
        // used only while the form from the latest open() is alive.
        host_ = host.get();
        f->set_report_host(std::move(host));
        f->set_reports_dir(std::filesystem::path(DAX_SOURCE_DIR) / "reports");
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(f->open(ui_));
        return f;
    }
    forms::ScriptedLstHost* host_ = nullptr;
};

// The first form opens with no pay record and closes before the records are added, since the range
// is tested on a form opened afterwards. Month 5 lies within 3 to 6 but has no records, so the run
// ends with a note; month 6 has one and opens the report.
TEST_F(PayDeductionFormTest, TheMonthRangeAndTheRunsMessages) {
    {
        auto f = open();
        EXPECT_EQ(f->month().low(), 0);
        EXPECT_EQ(f->month().high(), 0);
        EXPECT_FALSE(f->run(ui_));
        EXPECT_EQ(ui_.last_title(), "HIBA");
        EXPECT_EQ(ui_.last_text(), "Nincs kiválasztott hónap.");
    }
    pay("1", "201703", {{"khely", std::string("K1")}});
    pay("1", "201706", {{"khely", std::string("K1")}});
    auto f = open();
    EXPECT_EQ(f->month().low(), 3);
    EXPECT_EQ(f->month().high(), 6);
    EXPECT_EQ(f->month().value(), 5); // the working date's month lies inside
    ui_.clear();
    EXPECT_FALSE(f->run(ui_));
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"MEGJEGYZÉS: Nincs értékelhető adat"});
    f->edit("honap", Decimal(6), ui_);
    ui_.clear();
    EXPECT_TRUE(f->run(ui_));
    EXPECT_TRUE(ui_.messages().empty());
    EXPECT_EQ(host_->opened(), std::vector<std::string>{"jarle"});
}

} // namespace
} // namespace dax::accounting
