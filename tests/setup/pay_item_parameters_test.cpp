/*
 * Covers the reader of the "matrix" table, where a record's number is the pay-item code and its
 * fields say how the item is calculated. PayItemParameters finds the record and hands out a
 * MatrixParams, which evaluates the formula, works out deduction shares and lists the flags from a
 * given field position on. FormulaScope supplies the values that a formula names, and
 * check_formula tells in advance whether those names are on offer. Both the fixed record numbers
 * and the fixed order of the fields are relied on, so each has a test of its own.
 */
#include "setup/pay_item_parameters.h"

#include <gtest/gtest.h>

#include "core/text.h"
#include "platform/expr/error.h"
#include "platform/expr/expression.h"
#include "schema/catalogue.h"
#include "setup/pay_item_formula_names.h"
#include "support/temp_dir.h"

namespace {

using namespace dax;
namespace store = dax::platform::store;
namespace expr = dax::platform::expr;
using setup::MatrixParams;
using setup::PayItemParameters;

// A data directory of its own, held exclusively so that the table can be packed.
class Parameters : public ::testing::Test {
protected:
    Parameters() {
        store::OpenOptions o;
        o.database = dir_.path() / "dax.db";
        o.create = true;
        o.exclusive = true;
        db_ = store::Database::open(schema::catalogue(), o);
        db_->create_missing_tables();
    }
    // Appends records up to code n; returns the cursor on record n.
    store::Cursor record(int n) {
        store::Cursor m = db_->cursor("matrix");
        // Records are added only when missing, so a second call for the same number returns the
        // existing record with whatever an earlier step wrote to it.
        while (m.reccount() < n)
            m.append_blank();
        m.go(n);
        return m;
    }
    MatrixParams params(int n) {
        PayItemParameters reader(*db_);
        auto p = reader.params(n);
        EXPECT_TRUE(p.has_value()) << n;
        // A missing record is reported but does not end the test; the empty parameters keep the
        // caller running.
        return p.value_or(MatrixParams());
    }

    // Declared before the database so that it is destroyed after it, and the database handle is
    // gone by the time the directory object is.
    dax::testing::TempDir dir_;
    std::unique_ptr<store::Database> db_;
};

TEST_F(Parameters, FieldsStandAtTheirFixedPositions) {
    // Flags are walked by position, so moving a field in the table definition would change which
    // flags a walk returns.
    const auto& f = db_->def("matrix").fields;
    ASSERT_GT(f.size(), 22u);
    for (std::size_t i = 0; i < 12; ++i)
        EXPECT_NE(f[i].type, store::FieldType::Logical) << f[i].name;
    for (int n = 1; n <= 9; ++n)
        EXPECT_EQ(f[static_cast<std::size_t>(11 + n)].name, "alap" + std::to_string(n));
    for (std::size_t i = 12; i < f.size(); ++i)
        EXPECT_EQ(f[i].type, store::FieldType::Logical) << f[i].name;
    // Marks the table as one whose records are addressed by number, which the pack test below
    // depends on.
    EXPECT_TRUE(db_->def("matrix").by_recno);
}

TEST_F(Parameters, DeductionBaseShareFollowsItsPercentage) {
    struct Case {
        bool alap3;
        const char* alapsz3;
        const char* share;
    } cases[] = {{true, "0.00", "0"},
                 {true, "50.00", "5000"},
                 {true, "100.00", "10000"},
                 {false, "100.00", "0"},
                 {true, "33.33", "3333"}};
    for (const auto& c : cases) {
        store::Cursor m = record(3);
        m.replace("alap3", c.alap3);
        m.replace("alapsz3", Decimal::parse(c.alapsz3));
        m.replace("alap4", true); // a base at 0 % adds nothing either
        // The share of alap3 is the base times its percentage: 10000 x 33.33 / 100 = 3333. With
        // the flag off it is 0, whatever the percentage says. Results are indexed from 0, so alap3
        // is at 2.
        const auto shares = params(3).deduction_shares(Decimal(10000));
        EXPECT_EQ(shares[2], Decimal::parse(c.share)) << c.alapsz3;
        for (std::size_t n : {0u, 1u, 3u, 8u})
            EXPECT_EQ(shares[n], Decimal(0));
    }
}

TEST_F(Parameters, FormulaIsEvaluatedOnlyWhenMarkedAndInTheFirstLine) {
    // alg1 filled to its last character continues directly with alg2.
    const std::string filled = "berido" + std::string(93, ' ') + "*";
    struct Case {
        const char* szl;
        std::string alg1, alg2;
        const char* amount;
    } cases[] = {
        {"+", "", "", "700"},           // no formula: the entered amount stays
        {"-", "", "berido * 2", "700"}, // only in alg2: never evaluated
        {"+", "", "berido * 2", "700"}, // not even when marked
        {"-", "berido * 2", "", "700"}, // not marked
        {" ", "berido * 2", "", "700"},
        {"+", "berido * 2", "", "2000"},
        {"+", "berido +", "berft_0", "1250"}, // blanks of alg1 stand inside the expression
        {"+", filled, "2", "2000"},
        {"+", "ROUND(berido * tkieg.nyktg / 100, 0)", "", "125"},
    };
    // Two value sources are chained, so a formula can mix them: berido 1000 from the records plus
    // berft_0 250 from the working values gives the 1250 of one case, and 1000 x 12.5 / 100 gives
    // the 125 of another.
    expr::MapScope working;
    working.set("berft_0", expr::Value(Decimal(250)));
    expr::MapScope records;
    records.set("berido", expr::Value(Decimal(1000)));
    records.set("tkieg", "nyktg", expr::Value(Decimal::parse("12.5")));
    expr::ChainScope scope{&records, &working};
    for (const auto& c : cases) {
        store::Cursor m = record(7);
        m.replace("szl", c.szl);
        m.replace("alg1", c.alg1);
        m.replace("alg2", c.alg2);
        const MatrixParams p = params(7);
        // 700 is the entered amount. It comes back unchanged unless szl is "+" and alg1 is not
        // blank.
        EXPECT_EQ(p.amount(Decimal(700), scope), Decimal::parse(c.amount)) << c.alg1 << c.alg2;
    }
    EXPECT_EQ(params(7).formula(), "ROUND(berido * tkieg.nyktg / 100, 0)");
    store::Cursor m = record(7);
    m.replace("alg1", "berido +");
    m.replace("alg2", "1");
    // "berido +" has 8 characters, so 92 blanks bring it to the width of 100 before alg2 follows.
    // Trimming alg1 here would shift the text that the two fields hold together.
    EXPECT_EQ(params(7).formula(), "berido +" + std::string(92, ' ') + "1");
    m.replace("alg1", filled);
    EXPECT_EQ(params(7).formula(), filled + "1");
    m.replace("alg1", "nincsilyen * 2");
    m.replace("alg2", "");
    // A marked formula with an unknown name throws; it does not fall back to the entered 700.
    EXPECT_THROW(params(7).amount(Decimal(700), scope), expr::ExprError);
}

TEST_F(Parameters, CodeOutsideTheRecordsHasNoParameters) {
    // Makes records 1 to 350, so 351 is the first code past the end, and 0 and -1 lie before the
    // start.
    record(350);
    PayItemParameters reader(*db_);
    EXPECT_TRUE(reader.params(350).has_value());
    EXPECT_FALSE(reader.params(351).has_value());
    EXPECT_FALSE(reader.params(0).has_value());
    EXPECT_FALSE(reader.params(-1).has_value());
}

TEST_F(Parameters, PackLeavesEveryCodeAtItsRecord) {
    for (int n = 1; n <= 6; ++n)
        record(n).replace("alg1", std::to_string(n));
    // If packing removed this record, codes 4 to 6 would each move down one place and code 4 would
    // read the formula of 5.
    record(3).del();
    db_->pack("matrix");
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(params(n).formula(), std::to_string(n));
}

TEST_F(Parameters, WalksStartAtTheirPositions) {
    store::Cursor m = record(1);
    // One flag from each stretch of the field order: alap1 before the entry position, alap8
    // between the entry and category positions, and the last two after both.
    for (const char* f : {"alap1", "alap8", "bberplus", "ajut25"})
        m.replace(f, true);
    const MatrixParams p = params(1);
    using V = std::vector<std::string>;
    EXPECT_EQ(p.set_flags(setup::k_alap_position), (V{"alap1", "alap8", "bberplus", "ajut25"}));
    EXPECT_EQ(p.set_flags(setup::k_entry_position), (V{"alap8", "bberplus", "ajut25"}));
    EXPECT_EQ(p.set_flags(setup::k_category_position), (V{"bberplus", "ajut25"}));
}

// In these cases the flag's name without its leading "a" is the "havi" field it feeds. The "jut"
// fields get the amount times 1.18, so 10000 becomes 11800, while "alveg" and "osztel10" get it
// unchanged. A flag with no such field feeds nothing.
TEST_F(Parameters, EntryWalkFeedsTheTaxItemFieldOfTheFlagsName) {
    const auto& havi = db_->def("havi");
    struct Case {
        const char* flag;
        std::vector<setup::HaviFeed> feeds;
    } cases[] = {
        {"ajut25", {{"jut25", Decimal(11800)}}},
        {"ajut95", {{"jut95", Decimal(11800)}}},
        {"aalveg", {{"alveg", Decimal(10000)}}},
        {"aosztel10", {{"osztel10", Decimal(10000)}}},
        {"adozik", {}}, // no field of its own: the calculation adds it to the wages
        {"alap8", {}},
        {"bberplus", {}},
    };
    for (const auto& c : cases) {
        store::Cursor m = record(9);
        // All cases share record 9, so the flag of the case before has to be cleared first. The
        // loop goes over this copy while the record itself is being changed.
        const MatrixParams before = params(9);
        for (const auto& [name, on] : before.flags())
            if (on) m.replace(name, false);
        m.replace(c.flag, true);
        EXPECT_EQ(params(9).havi_feeds(Decimal(10000), havi), c.feeds) << c.flag;
    }
    store::Cursor m = record(9);
    m.replace("ajut25", true);
    // 3 x 1.18 is rounded to a whole number, upwards here.
    EXPECT_EQ(params(9).havi_feeds(Decimal(3), havi).front().amount, Decimal(4)); // 3.54
}

TEST_F(Parameters, FormulaReadsThePayRecordBeforeTheWorkingValues) {
    store::Cursor ber = db_->cursor("ber");
    ber.append_blank();
    ber.replace("berido", 1000);
    store::Cursor tkieg = db_->cursor("tkieg");
    tkieg.append_blank();
    tkieg.replace("eltart", 2);
    expr::MapScope working;
    // The same name also stands in the pay record with 1000. The sum 1000 + 21 + 2 = 1023 shows
    // that the record wins; the working value would give 28.
    working.set("berido", expr::Value(Decimal(5)));
    working.set("a_mnap", expr::Value(Decimal(21)));
    setup::FormulaScope scope(&ber, &working, {{"tkieg", &tkieg}});
    const std::string formula = "berido + a_mnap + tkieg.eltart";
    EXPECT_EQ(expr::Expression(formula).number(scope), Decimal(1023));
    // "ceg" was not among the tables given to this scope, so naming it throws.
    EXPECT_THROW(expr::Expression("ceg.nev").evaluate(scope), expr::ExprError);
}

TEST(FormulaNames, OfferWhatTheItemPassHasCurrent) {
    // Accepted forms include capital letters, "->" in place of the dot, flag names used as values,
    // and a blank formula.
    for (const char* ok : {"ROUND(berido * 0.5, 0)", "tkieg.eltart * 1000", "arf15.arf * 100",
                           "IIF(fotorzs.tipus = 'ALAP', naptar.mnap, a_mnap)", "berft_3 + bkod_0",
                           "xberido + bberplus + alap3", "ceg->szabnem", "kkonst.k22 * 0.3",
                           "hvez.evho", "BERIDO", "  "})
        EXPECT_FALSE(setup::check_formula(ok).has_value()) << ok;
    // Refused are unfinished expressions, unknown names, fields and functions, and also tables
    // that are not on offer: "ber.berido" fails although plain "berido" is accepted.
    for (const char* bad :
         {"berido +", "nincsilyen * 2", "havi.jut25", "ber.berido", "tkieg.nincs", "NINCSFV(1)"})
        EXPECT_TRUE(setup::check_formula(bad).has_value()) << bad;
}

} // namespace
