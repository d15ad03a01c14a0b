#include "cards/wage_card.h"

#include <gtest/gtest.h>

#include "cards/yearly_cards_fixture.h"

namespace dax::cards {
namespace {

using Row = std::map<std::string, std::string>;

class WageCardTest : public testing::YearlyCardsData {
protected:
    // The cards of every employee as the work table holds them, in printing order.
    std::vector<Row> cards(bool detail = false, bool place_order = false) {
        const int last = last_payroll_month(*db_, "ABC", 2017);
        WageCardRun run = wage_card_run(*db_, "ABC", 2017, last, Date(2017, 12, 15));
        run.absence_detail = detail;
        run.place_order = place_order;
        build_wage_cards(*db_, run, "WGEP1KA", everyone());
        return table("WGEP1KA", "dnev");
    }
    static const Row* line(const std::vector<Row>& rows, const std::string& caption,
                           const std::string& azon = {}) {
        for (const Row& r : rows)
            if (r.at("jogcim") == caption && (azon.empty() || r.at("azon") == azon)) return &r;
        return nullptr;
    }
    static std::vector<std::string> kinds(const std::vector<Row>& rows) {
        std::vector<std::string> out;
        for (const Row& r : rows)
            out.push_back(r.at("rm"));
        return out;
    }
    static std::string months(const Row& r) {
        std::string s;
        for (int m = 1; m <= 12; ++m)
            s += (m > 1 ? " " : "") + r.at((m < 10 ? "ho_0" : "ho_") + std::to_string(m));
        return s + " = " + r.at("osszesen");
    }
};

TEST_F(WageCardTest, MonthsBeforeTheFirstPayRecordAndAfterTheLastPayrollMonthStayZero) {
    const std::string a = employee("Kiss");
    for (int m = 4; m <= 6; ++m)
        pay(a, m, {{"besber1", Decimal(300000)}, {"bber", Decimal(300000)}});
    const std::vector<Row> rows = cards();
    ASSERT_NE(line(rows, "Besorolási bér.....:"), nullptr);
    EXPECT_EQ(months(*line(rows, "Besorolási bér.....:")),
              "0 0 0 300000 300000 300000 0 0 0 0 0 0 = 900000");
    EXPECT_EQ(line(rows, "Besorolási bér.....:")->at("ev"), "2017");
}

TEST_F(WageCardTest, ALineWhoseMonthsCancelOutIsNotShown) {
    const std::string a = employee("Kiss");
    pay(a, 1, {{"berido", Decimal(500)}, {"bber", Decimal(1000)}});
    pay(a, 2, {{"berido", Decimal(-500)}, {"bber", Decimal(1000)}});
    const std::vector<Row> rows = cards();
    EXPECT_EQ(line(rows, "Idöbér.............:"), nullptr);
    EXPECT_NE(line(rows, "Bruttó bér.........:"), nullptr);
}

TEST_F(WageCardTest, SeparatorsStandWhereTheirTableHoldsRowsOfTheEmployee) {
    const std::string a = employee("Kiss");
    pay(a, 1, {{"bber", Decimal(1000)}});
    const std::string b = employee("Nagy");
    pay(b, 1, {{"bber", Decimal(1000)}, {"bkod0", Decimal(7)}, {"berft0", Decimal(2000)}});
    tax_items(b, 1, {{"mpaz", std::string("0123")}});
    pay_item(b, 1, 7, {{"ft", Decimal(4)}, {"ora", Decimal(4)}});

    const std::vector<Row> rows = cards();
    std::vector<std::string> kiss, nagy;
    for (const Row& r : rows)
        if (r.at("ur") == "1") (r.at("azon") == text::trim(a) ? kiss : nagy).push_back(r.at("rm"));
    EXPECT_EQ(kiss, (std::vector<std::string>{"AU", "EU", "FU", "GU", "HU", "JU", "LU"}));
    EXPECT_EQ(nagy,
              (std::vector<std::string>{"AU", "BU", "CU", "EU", "FU", "GU", "HU", "JU", "LU"}));
    for (const Row& r : rows) {
        if (r.at("ur") != "1") continue;
        EXPECT_EQ(r.at("jogcim"), "\x01");
        if (r.at("rm") == "BU") {
            EXPECT_EQ(r.at("mp_01"), "    0123");
            EXPECT_EQ(r.at("mpszov"), "Mp.tag (PSZÁF kód)");
        } else {
            EXPECT_EQ(r.at("mp_01"), "");
        }
    }
    // The listed item's quantity line, and the item in the gross pay.
    ASSERT_NE(line(rows, "Túlóra 50%(Óra)...:"), nullptr);
    EXPECT_EQ(line(rows, "Túlóra 50%(Óra)...:")->at("ho_01"), "4");
    EXPECT_EQ(line(rows, "Túlóra 50%(Óra)...:")->at("rm"), "C");
    ASSERT_NE(line(rows, "Túlóra 50%"), nullptr);
    EXPECT_EQ(line(rows, "Túlóra 50%")->at("rm"), "F");
}

TEST_F(WageCardTest, SubtotalsAddTheOtherItemsAndEveryDeduction) {
    const std::string a = employee("Kiss");
    // 252 is a cash fringe benefit (not in the gross pay); deductions 101 and 102 share code 10.
    pay(a, 3,
        {{"bber", Decimal(300000)},
         {"bszber", Decimal(7000)},
         {"bkod0", Decimal(252)},
         {"berft0", Decimal(50000)},
         {"levkod0", Decimal(101)},
         {"levert0", Decimal(1000)},
         {"levkod1", Decimal(102)},
         {"levert1", Decimal(2000)},
         {"levkod2", Decimal(111)},
         {"levert2", Decimal(400)},
         {"jovado", Decimal(45000)},
         {"ny8ft", Decimal(30000)},
         {"ny2ft", Decimal(500)},
         {"e04alap", Decimal(1000)}});
    const std::vector<Row> rows = cards();
    ASSERT_NE(line(rows, "Összes egyéb =====>:"), nullptr);
    EXPECT_EQ(line(rows, "Összes egyéb =====>:")->at("ho_03"), "50000");
    EXPECT_EQ(line(rows, "Összes egyéb =====>:")->at("rm"), "GG");
    EXPECT_EQ(line(rows, "Betegszab. bére....:")->at("ho_03"), "7000");
    EXPECT_EQ(line(rows, "Fizetési előleg")->at("ho_03"), "3000");
    EXPECT_EQ(line(rows, "Egyéb levonás")->at("ho_03"), "400");
    EXPECT_EQ(line(rows, "2+8% nyugdijjár*.. :")->at("ho_03"), "500");
    EXPECT_EQ(line(rows, "2% nyugdijjár......:"), nullptr);
    EXPECT_EQ(line(rows, "14% egyéni EHO.....:")->at("ho_03"), "140");
    // 3000 + 400 + 45000 + 30000 + 500 + 140
    EXPECT_EQ(line(rows, "Összes levonás====>:")->at("ho_03"), "79040");
    EXPECT_EQ(line(rows, "Összes levonás====>:")->at("osszesen"), "79040");
    // Each subtotal after its block's lines and before its separator.
    const std::vector<std::string> k = kinds(rows);
    EXPECT_TRUE(std::is_sorted(k.begin(), k.end()));
}

TEST_F(WageCardTest, ThePayingPlaceOrderPutsThePlaceOnEveryLine) {
    add("fizhkod", {{"cazon", std::string("ABC")},
                    {"kod", std::string("FH1")},
                    {"megn", std::string("Központ")}});
    const std::string a = employee("Kiss", {{"fh", std::string("FH1")}});
    pay(a, 1, {{"bber", Decimal(1000)}});
    for (const Row& r : cards(false, true))
        EXPECT_EQ(r.at("rmez"), "FH1    Központ");
    for (const Row& r : cards(false, false))
        EXPECT_EQ(r.at("rmez"), "");
}

TEST_F(WageCardTest, EmployerChargesOfTheMonth) {
    set_constant("k20", Decimal(13));
    const std::string a = employee("Kiss");
    pay(a, 1,
        {{"t_ny33al", Decimal(300000)},
         {"start00a", Decimal(100000)},
         {"eg11alap", Decimal(10000)},
         {"eho27a", Decimal(5000)},
         {"ny33alap", Decimal(200000)},
         {"beskat", std::string("12345")}});
    tax_items(a, 1, {{"jut95", Decimal(1000)}});
    const std::string b = employee("Nagy");
    pay(b, 1, {{"ny33alap", Decimal(200000)}, {"bber", Decimal(1)}});
    const std::vector<Row> rows = cards();
    const std::string ka = text::trim(a);
    EXPECT_EQ(line(rows, "Kedv.nélküli SZOCHO.", ka)->at("ho_01"), "66000");
    // less the START allowance of the fully exempt base: 100 000 x 22 %
    EXPECT_EQ(line(rows, "Fizetendő SZOCHO....", ka)->at("ho_01"), "44000");
    EXPECT_EQ(line(rows, "SZOCHO alapja.......", ka)->at("ho_01"), "300000");
    EXPECT_EQ(line(rows, "22 % EHO    alapja:", ka)->at("ho_01"), "16000");
    EXPECT_EQ(line(rows, "22 % EHO          :", ka)->at("ho_01"), "3520");
    EXPECT_EQ(line(rows, "Kork.bizt.járulék..:", ka)->at("ho_01"), "26000");
    EXPECT_EQ(line(rows, "Kork.bizt.járulék..:", text::trim(b)), nullptr);
}

TEST_F(WageCardTest, TheHoursFromItemsFirmCountsItsListedItems) {
    platform::store::Cursor ceg = db_->cursor("ceg");
    ceg.go_top();
    ceg.replace("adoig", std::string("35792468013"));
    const std::string a = employee("Kiss");
    pay(a, 1, {{"lednap", Decimal(20)}, {"ledora", Decimal(160)}, {"bkod0", Decimal(7)}});
    pay_item(a, 1, 7, {{"ft", Decimal(12)}, {"ora", Decimal(12)}});
    // not listed on the payslip: not counted
    pay_item(a, 1, 1, {{"ft", Decimal(5)}, {"ora", Decimal(5)}});
    const std::vector<Row> rows = cards();
    ASSERT_NE(line(rows, "Ledolgozott óra....:"), nullptr);
    EXPECT_EQ(line(rows, "Ledolgozott óra....:")->at("ho_01"), "12");
    EXPECT_EQ(line(rows, "Ledolgozott nap....:"), nullptr);
}

TEST_F(WageCardTest, OtherFirmsShowTheWorkedDaysAndHours) {
    const std::string a = employee("Kiss");
    pay(a, 1, {{"lednap", Decimal(20)}, {"ledora", Decimal(160)}});
    const std::vector<Row> rows = cards();
    EXPECT_EQ(line(rows, "Ledolgozott nap....:")->at("ho_01"), "20");
    EXPECT_EQ(line(rows, "Ledolgozott óra....:")->at("ho_01"), "160");
}

TEST_F(WageCardTest, AListedItemCountsOnlyInMonthsWhosePayRecordHoldsIt) {
    const std::string a = employee("Kiss");
    pay(a, 1, {{"bkod0", Decimal(7)}, {"berft0", Decimal(1000)}});
    pay(a, 2, {{"bber", Decimal(1)}});
    pay_item(a, 1, 7, {{"ft", Decimal(3)}});
    pay_item(a, 2, 7, {{"ft", Decimal(8)}});
    const std::vector<Row> rows = cards();
    EXPECT_EQ(months(*line(rows, "Túlóra 50%(Óra)...:")), "3 0 0 0 0 0 0 0 0 0 0 0 = 3");
}

TEST_F(WageCardTest, TheAbsenceDetailListsThePeriodsOfTheDayCounters) {
    const std::string a = employee("Kiss");
    pay(a, 3, {{"betegnap", Decimal(3)}, {"szabnap", Decimal(2)}});
    absence(a, "01", Date(2017, 3, 3), Date(2017, 3, 5));
    absence(a, "03", Date(2017, 3, 20), Date(2017, 3, 21));
    const std::vector<Row> rows = cards(true);
    const Row* sick = line(rows, "Betegnapok száma...:");
    ASSERT_NE(sick, nullptr);
    EXPECT_EQ(sick->at("tvsor1"), "Táppénzes napok");
    EXPECT_EQ(sick->at("tvsor2"), "03.03-03.05=3nap;");
    EXPECT_EQ(line(rows, "Szabadság napjai...:")->at("tvsor2"), "03.20-03.21=2nap;");
    for (const Row& r : cards(false)) {
        EXPECT_EQ(r.at("tvsor1"), "");
        EXPECT_EQ(r.at("tvsor2"), "");
    }
}

TEST_F(WageCardTest, EachMonthsOwnInsuranceKindGivesTheHealthServiceContribution) {
    const std::string a = employee("Kiss", {{"belep", Date(2016, 1, 1)}});
    pay(a, 6, {{"alkmin", std::string("53")}});
    pay(a, 7, {{"alkmin", std::string("53")}});
    settings(a, 6, {{"bizt", Decimal(1)}});
    settings(a, 7, {{"bizt", Decimal(3)}});
    const Row* l = line(cards(), "Eü.szolg.jár......:");
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->at("ho_06"), "7110");
    EXPECT_EQ(l->at("ho_07"), "0");
}

TEST_F(WageCardTest, AnEmployeeWithoutPayRecordsGetsNoCard) {
    employee("Kiss");
    const std::string b = employee("Nagy");
    pay(b, 1, {{"bber", Decimal(1)}});
    for (const Row& r : cards())
        EXPECT_EQ(r.at("azon"), text::trim(b));
}

} // namespace
} // namespace dax::cards
