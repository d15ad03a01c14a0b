// Every delivered pay-item parameter record: its formula names only what the calculation offers
// and its flags pass the parameter form's check.
#include <gtest/gtest.h>

#include <map>

#include "core/text.h"
#include "platform/expr/expression.h"
#include "schema/delivered.h"
#include "setup/fringe_benefit_picker.h"
#include "setup/pay_item_formula_names.h"
#include "setup/pay_item_parameters.h"
#include "setup/pay_item_parameters_form.h"
#include "setup_fixture.h"

namespace {

using namespace dax;
namespace store = dax::platform::store;

// Loads the delivered "matrix" and "berkod" tables into a data directory, so a failure here points
// at the delivered data or at the rules it is held to.
class DeliveredParameters : public dax::setup::testing::DataDir {
protected:
    DeliveredParameters() {
        schema::load_delivered(*db_, {"matrix", "berkod"}, schema::delivered_dir());
    }
};

TEST_F(DeliveredParameters, EveryRecordIsSound) {
    setup::PayItemParameters reader(*db_);
    ASSERT_EQ(reader.count(), 350);
    int formulas = 0;
    // Codes are record numbers, so the loop runs from 1 to 350 and relies on the count asserted
    // above.
    for (int code = 1; code <= 350; ++code) {
        const auto p = reader.params(code);
        ASSERT_TRUE(p.has_value()) << code;
        // Most checks on a formula make no sense for a blank one, but the flag check below still
        // applies to that record.
        if (!text::is_blank(p->formula())) {
            EXPECT_TRUE(p->evaluates()) << code << ": " << p->formula();
            EXPECT_EQ(setup::check_formula(p->formula()), std::nullopt) << code;
            ++formulas;
        }
        // matkrb_check asks for flags by name through the callback and returns the message to
        // show; an empty string means the combination is accepted.
        EXPECT_EQ(setup::matkrb_check([&](std::string_view f) { return p->flag(f); }), "") << code;
    }
    // Without this a table with blank formulas throughout would pass unnoticed.
    EXPECT_GT(formulas, 0);
}

// Over the records a calculation has current, with every working value at zero.
TEST_F(DeliveredParameters, EveryFormulaGivesANumber) {
    schema::load_delivered(*db_, {"kkonst", "naptar"}, schema::delivered_dir());
    // This map owns the cursors while the scope further down gets pointers to them. Map nodes stay
    // where they are as entries are added, but the map has to outlive the scope.
    std::map<std::string, store::Cursor> rows;
    for (const auto& t : setup::formula_tables()) {
        auto [it, added] = rows.emplace(t, db_->cursor(t));
        it->second.go_top();
        // A table without rows gets a blank one, so that a formula naming its fields has a current
        // record to read.
        if (it->second.eof()) it->second.append_blank();
    }
    // This and "ledora" below fix two of the three factors in the amount expected for item 90.
    rows.at("arf15").replace("arf", Decimal::parse("310.14"));
    store::Cursor ber = db_->cursor("ber");
    ber.append_blank();
    ber.replace("ledora", 168);
    platform::expr::MapScope working;
    // Zeros are enough for names to resolve, but a formula that divided by a working value would
    // meet a zero here.
    for (const auto& v : setup::working_value_names())
        working.set(v, Decimal(0));
    std::map<std::string, const store::Cursor*, std::less<>> tables;
    for (const auto& [name, c] : rows)
        tables[name] = &c;
    const setup::FormulaScope scope(&ber, &working, tables);
    setup::PayItemParameters reader(*db_);
    for (int code = 1; code <= 350; ++code) {
        const auto p = reader.params(code);
        ASSERT_TRUE(p.has_value());
        if (!p->evaluates()) continue;
        EXPECT_NO_THROW(p->amount(Decimal(0), scope)) << code << ": " << p->formula();
    }
    const auto german = reader.params(90);
    ASSERT_TRUE(german && german->evaluates());
    // The product is 460595.1168, so the expected amount also shows that the result is rounded to
    // a whole number.
    EXPECT_EQ(german->amount(Decimal(0), scope), Decimal(460595)); // 310.14 x 8.84 x 168
}

TEST_F(DeliveredParameters, FringeBenefitsOfGroupOneCarryTheirFlags) {
    setup::PayItemParameters reader(*db_);
    store::Cursor b = db_->cursor("berkod");
    int marked = 0;
    for (b.go_top(); !b.eof(); b.skip()) {
        // The same condition as for writing the flags: marked, and in group 1. Other items may
        // carry whatever flags they like.
        if (!b.logical("tj") || b.num("tj_csop") != Decimal(1)) continue;
        // "kod" is text, and its number is the record to read in "matrix".
        const int code = static_cast<int>(Decimal::parse(b.str("kod")).int_part());
        const auto p = reader.params(code);
        ASSERT_TRUE(p.has_value()) << code;
        for (const auto& f : setup::fringe_set_flags())
            EXPECT_TRUE(p->flag(f)) << code << " " << f;
        for (const auto& f : setup::fringe_cleared_flags())
            EXPECT_FALSE(p->flag(f)) << code << " " << f;
        ++marked;
    }
    // At least one delivered item must meet the condition, or the loop would have proved nothing.
    EXPECT_GT(marked, 0);
}

} // namespace
