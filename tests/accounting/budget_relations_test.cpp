// The budget-relations summary `hbe`: its month range, the amounts of each source on the 31
// rows and their total rows, the thousand-forint carry rounding by tax kind, the end-month list
// with the analytics and the lists it prints.
#include <gtest/gtest.h>

#include "accounting/budget_relations.h"
#include "accounting_fixture.h"
#include "support/report_outputs.h"

namespace dax::accounting {
namespace {

using testing::AccountingData;
using testing::Fields;
namespace store = platform::store;

int row(const char* sor) {
    for (std::size_t i = 0; i < k_budget_rows.size(); ++i)
        if (std::string(k_budget_rows[i].sor) == sor) return static_cast<int>(i);
    ADD_FAILURE() << sor;
    return 0;
}

std::vector<BudgetLine> lines_with(const std::vector<std::tuple<const char*, int, int>>& amounts) {
    std::vector<BudgetLine> lines(k_budget_rows.size());
    for (const auto& [sor, month, ft] : amounts) {
        BudgetLine& l = lines[static_cast<std::size_t>(row(sor))];
        l.month[static_cast<std::size_t>(month - 1)] += Decimal(ft);
        l.fts += Decimal(ft);
    }
    return lines;
}

std::vector<int> figures(const BudgetLine& l, int end) {
    std::vector<int> out;
    for (int m = 0; m < end; ++m)
        out.push_back(static_cast<int>(l.emonth[static_cast<std::size_t>(m)].to_int()));
    return out;
}

TEST(BudgetRounding, CarriesThousandsByMonthAndByTaxKind) {
    // 1 400 in January and February: 1 and 2 (the rounded 2 800 is 3).
    auto l = lines_with({{"0020", 1, 1400}, {"0020", 2, 1400}});
    round_budget_lines(l, 2);
    EXPECT_EQ(figures(l[row("0020")], 2), (std::vector<int>{1, 2}));
    EXPECT_EQ(l[row("0020")].efts, Decimal(3));

    // A kind of one row keeps its month figures; its year figure is its own thousands.
    l = lines_with({{"0059", 1, 600}, {"0059", 2, 600}, {"0059", 3, 700}});
    round_budget_lines(l, 3);
    EXPECT_EQ(figures(l[row("0059")], 3), (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(l[row("0059")].efts, Decimal(2));

    // Kind 152: 400 on each of its four rows in one month.
    l = lines_with({{"0016", 4, 400}, {"0017", 4, 400}, {"0068", 4, 400}, {"0072", 4, 400}});
    round_budget_lines(l, 4);
    for (const char* sor : {"0016", "0017", "0068", "0072"})
        EXPECT_EQ(figures(l[row(sor)], 4), (std::vector<int>{0, 0, 0, 0})) << sor;
    EXPECT_EQ(l[row("0016")].efts, Decimal(2));
    EXPECT_EQ(l[row("0017")].efts + l[row("0068")].efts + l[row("0072")].efts, Decimal(0));

    // 600 on each in March: 1 each; "0016" takes -1 and its March figure is pushed back to 0.
    l = lines_with({{"0016", 3, 600}, {"0017", 3, 600}, {"0068", 3, 600}, {"0072", 3, 600}});
    round_budget_lines(l, 3);
    EXPECT_EQ(l[row("0016")].efts, Decimal(-1));
    EXPECT_EQ(figures(l[row("0016")], 3), (std::vector<int>{0, 0, 0}));
    for (const char* sor : {"0017", "0068", "0072"})
        EXPECT_EQ(figures(l[row(sor)], 3), (std::vector<int>{0, 0, 1})) << sor;
}

TEST(BudgetRounding, TotalRowsTakeTheirOwnThousandsAndThePartsTheKindsDifference) {
    // Kind 103: the parts 0002 and 0003 carry the kind, the total 0001 its own figures.
    auto l = lines_with({{"0002", 1, 600}, {"0001", 1, 600}, {"0003", 1, 600}, {"0001", 1, 600}});
    round_budget_lines(l, 1);
    EXPECT_EQ(l[row("0001")].efts, Decimal(1));
    EXPECT_EQ(figures(l[row("0001")], 1), (std::vector<int>{1}));
    EXPECT_EQ(l[row("0002")].efts, Decimal(0)); // 1 + 1 - 2 = the kind's thousands of 1 200
    EXPECT_EQ(l[row("0003")].efts, Decimal(1));
}

class BudgetRelations : public AccountingData {
protected:
    BudgetRelations() {
        set("kkonst", "k19", Decimal::parse("0.22"));
        set("kkonst", "k20", Decimal(13));
    }
    std::string pay(const std::string& n, int month, const Fields& fields) {
        const std::string k = key(n);
        store::Cursor f = db_->cursor("fotorzs");
        f.set_order("azon");
        if (!f.seek_exact(k))
            add_employee(n, "Kovács" + n, "Anna", {{"adosz", std::string("812345678") + n}});
        Fields all = {{"azon", k + "2017" + text::two_digits(month)}};
        all.insert(all.end(), fields.begin(), fields.end());
        add("ber", all);
        return k;
    }
    void work_period(const std::string& n, Date tol, const Fields& fields) {
        const std::string k = key("C" + n);
        store::Cursor a = db_->cursor("alkt");
        a.set_order("azon");
        if (!a.seek_exact(k))
            add("alkt", {{"azon", k},
                         {"dnev", std::string("Alkalmi")},
                         {"dnev1", n},
                         {"adosz", std::string("8234567890")}});
        Fields all = {{"azon", k}, {"tol", tol}, {"ig", tol}};
        all.insert(all.end(), fields.begin(), fields.end());
        add("eber", all);
    }
    std::unique_ptr<BudgetRelationsForm> open() {
        auto f = std::make_unique<BudgetRelationsForm>(app_);
        host_ = dax::testing::script_outputs(*f, copied_);
        EXPECT_TRUE(f->open(ui_));
        return f;
    }
    // The summary's field of a row.
    std::string hs(const char* sor, const char* field) {
        store::Cursor c = db_->cursor("WGEP1HS");
        c.set_order("sor");
        EXPECT_TRUE(c.seek_exact(sor)) << sor;
        const store::Value v = c.get(field);
        if (const auto* d = std::get_if<Decimal>(&v)) return d->str();
        return text::trim_right(std::get<std::string>(v));
    }
    forms::ScriptedLstHost* host_ = nullptr;
    std::vector<std::string> copied_;
};

TEST_F(BudgetRelations, TheRangeRunsFromJanuaryAndTheRunRefusesAnEmptyYear) {
    {
        auto f = open();
        EXPECT_EQ(f->last_month(), 0);
        EXPECT_FALSE(f->run(ui_));
        EXPECT_EQ(ui_.messages().back(), "HIBA: Hibás választás.");
    }
    pay("1", 3, {{"jovado", Decimal(1000)}});
    pay("1", 4, {{"jovado", Decimal(1000)}});
    {
        auto f = open();
        EXPECT_EQ(f->start_month(), 1); // no work periods
        EXPECT_EQ(f->last_month(), 4);
        EXPECT_EQ(f->end_month(), 4); // the working date's month lies past the last one
    }
    work_period("1", Date(2017, 2, 10), {{"jovado", Decimal(100)}});
    work_period("1", Date(2017, 6, 10), {{"jovado", Decimal(100)}});
    auto f = open();
    EXPECT_EQ(f->start_month(), 2);
    EXPECT_EQ(f->last_month(), 6);
    EXPECT_EQ(f->end_month(), 5);
    EXPECT_FALSE(f->edit("honap", Decimal(1), ui_));
    EXPECT_TRUE(f->edit("honap", Decimal(4), ui_));
    ASSERT_TRUE(f->run(ui_));
    // The February period and the March pay record are summed though the list starts later.
    EXPECT_EQ(hs("0035", "ft02"), "100");
    EXPECT_EQ(hs("0035", "ft03"), "1000");
    EXPECT_EQ(hs("0035", "fts"), "2100"); // June's period lies after the end month
    EXPECT_EQ(hs("0035", "ft"), "1000");
}

TEST_F(BudgetRelations, EachSourceAddsToItsRowsAndTotalRows) {
    set_firm("kiva", true);
    pay("1", 5,
        {{"jovado", Decimal(20000)},
         {"eho10a", Decimal(10000)},
         {"eho27a", Decimal(1000)},
         {"eho27b", Decimal(1000)},
         {"tbalap", Decimal(100000)},
         {"ny33alap", Decimal(50000)},
         {"beskat", std::string("A1")},
         {"ekhoalap", Decimal(10000)},
         {"ny2ft", Decimal(1)},
         {"ny6ft", Decimal(2)},
         {"ny8ft", Decimal(4)}});
    add("havi", {{"azon", key("1") + "201705 "},
                 {"jut95", Decimal(1000)},
                 {"jut25", Decimal(2000)},
                 {"k_ado", Decimal(5)}});
    add("tkieg", {{"azon", key("1") + "201705"}, {"ekhotip", Decimal(4)}});
    // An entrepreneur's month: own tax on "0013", contributions on "0060" and "0065".
    pay("2", 5,
        {{"alkmin", std::string("21")},
         {"jovado", Decimal(3000)},
         {"ny2ft", Decimal(10)},
         {"tb3ft", Decimal(20)}});
    work_period("1", Date(2017, 5, 3), {{"ktjegy", Decimal(1500)}, {"jovado", Decimal(99)}});
    work_period("2", Date(2017, 5, 4), {{"jovado", Decimal(700)}, {"esz27", Decimal(70)}});
    add("cado", {{"cazon", std::string("ABC")},
                 {"evho", std::string("201705")},
                 {"kod", std::string("003")},
                 {"megn", std::string("Béren kívüli")},
                 {"ftja", Decimal(300)},
                 {"ftegb10", Decimal(40)}});
    auto f = open();
    ASSERT_TRUE(f->run(ui_));
    EXPECT_TRUE(f->lists_shown());
    const std::vector<std::pair<const char*, const char*>> expected = {
        {"0002", "150"},                      // 15 % of jut95
        {"0003", "600"},                      // 15 % of jut25, and the company tax's 300
        {"0001", "3750"},                     // its part rows, the entrepreneur's tax among them
        {"0013", "3000"},                     // the entrepreneur's tax
        {"0016", "1440"},                     // 14 % of eho10a, and the company tax's 40
        {"0017", "534"},                      // 220 + 220 + 94
        {"0035", "20705"},                    // jovado + k_ado, and the period's 700
        {"0049", "70"},                       // the period without a ticket
        {"0058", "7"},     {"0059", "13000"}, // 13 % of tbalap under KIVA
        {"0060", "10"},    {"0065", "20"},    {"0086", "2000"}, {"0087", "1110"},
        {"0088", "0"},     {"0091", "1500"}, // the ticketed period adds here and nowhere else
    };
    for (const auto& [sor, ft] : expected) {
        EXPECT_EQ(hs(sor, "ft"), ft) << sor;
        EXPECT_EQ(hs(sor, "ft05"), ft) << sor;
    }
    EXPECT_EQ(hs("0003", "fejcim"), "Céges adókkal");
    // One link per amount a record adds to a row, by the record's kind.
    EXPECT_EQ(column("WGEP1W1", "sorsz").size(), 17u);
    EXPECT_EQ(column("WGEP1HDA", "adosz"),
              (std::vector<std::string>{"8123456781", "8123456782", "8234567890"}));

    // Without the company taxes: neither their amounts nor the heading.
    EXPECT_TRUE(f->edit("ceges", false, ui_));
    EXPECT_FALSE(f->lists_shown());
    ASSERT_TRUE(f->run(ui_));
    EXPECT_EQ(hs("0003", "ft"), "300");
    EXPECT_EQ(hs("0016", "ft"), "1400");
    EXPECT_EQ(hs("0003", "fejcim"), "");
}

TEST_F(BudgetRelations, TheAnalyticsNameTheRecordsBehindTheEndMonth) {
    pay("1", 4, {{"jovado", Decimal(111)}});
    pay("1", 5, {{"jovado", Decimal(1000)}});
    pay("2", 5, {{"jovado", Decimal(2000)}});
    work_period("1", Date(2017, 5, 3), {{"jovado", Decimal(300)}});
    // A name longer than the list's usual 32 characters stays whole.
    store::Cursor e = db_->cursor("fotorzs");
    e.set_order("azon");
    ASSERT_TRUE(e.seek_exact(key("2")));
    e.replace("dnev", std::string("Hosszúnevű-Kisasszonyfalvi"));
    e.replace("dnev2", std::string("Zsuzsanna"));
    auto f = open();
    EXPECT_TRUE(f->edit("analit", true, ui_));
    ASSERT_TRUE(f->run(ui_));
    const auto tip = column("WGEP1HB", "tip");
    const auto azon = column("WGEP1HB", "azon");
    const auto dft = column("WGEP1HB", "dft");
    ASSERT_EQ(tip.size(), 31u + 31u + 3u);
    EXPECT_EQ(std::count(tip.begin(), tip.end(), "1000"), 31);
    // "0035": its heading, then the two pay records and the period of May.
    auto at = std::find(tip.begin() + 31, tip.end(), "0035") - tip.begin();
    EXPECT_EQ(azon[static_cast<std::size_t>(at)], "");
    EXPECT_EQ(azon[static_cast<std::size_t>(at) + 1], key("1") + "201705");
    EXPECT_EQ(dft[static_cast<std::size_t>(at) + 1], "1000");
    EXPECT_EQ(azon[static_cast<std::size_t>(at) + 3], text::trim_right(key("C1")));
    // A row without an amount: its heading row alone.
    at = std::find(tip.begin() + 31, tip.end(), "0049") - tip.begin();
    EXPECT_EQ(tip[static_cast<std::size_t>(at) + 1], "0058");
    const auto ww = column("WGEP1MGJ", "ww");
    EXPECT_EQ(
        ww, (std::vector<std::string>{key("1") + "201705 Kovács1 Anna",
                                      key("2") + "201705 Hosszúnevű-Kisasszonyfalvi Anna Zsuzsanna",
                                      "Dolgozók száma:2"}));

    // The lists: a change of a tick hides them until the next run.
    host_->press("preview");
    EXPECT_EQ(column("WGEP1HDA", "dnev")[1], "Hosszúnevű-Kisasszonyfalvi Anna Zsuzsanna");
    f->press("c_info", ui_);
    ASSERT_EQ(host_->outputs().size(), 1u);
    EXPECT_TRUE(f->edit("lista", std::string("hbe2"), ui_));
    host_->press("preview");
    f->press("c_info", ui_);
    EXPECT_EQ(host_->outputs().size(), 2u);
    EXPECT_EQ(host_->opened(), (std::vector<std::string>{"hbe", "hbe2"}));
    f->press("exbe", ui_);
    EXPECT_EQ(copied_, std::vector<std::string>{"WGEP1HB XLS"});
    EXPECT_TRUE(f->edit("analit", false, ui_));
    EXPECT_FALSE(f->state("c_info").visible);
    f->press("c_info", ui_);
    EXPECT_EQ(host_->outputs().size(), 2u);
}

} // namespace
} // namespace dax::accounting
