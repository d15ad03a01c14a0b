/*
 * Drives the company tax form as a user would, through entry boxes, grid cells and buttons, and
 * compares the rows this leaves in the cado table with worked-out amounts. Rows that must exist
 * beforehand are written straight to the table, then open() builds a form on them, which may
 * itself copy rows from the previous month. The list and the spreadsheet are checked through the
 * work tables they fill. Questions and window actions are scripted before the press that needs
 * them.
 */
#include "returns/company_taxes_form.h"

#include <gtest/gtest.h>

#include "core/text.h"
#include "returns/company_taxes.h"
#include "support/firm_month.h"
#include "support/report_outputs.h"

namespace dax::returns {
namespace {

namespace store = platform::store;

// The amounts of one cado row. The initializers in the tests rely on this field order.
struct Taxes {
    long ft, ftja, ftegb, ftegb10, ftszja;
    bool operator==(const Taxes&) const = default;
};
// Lets a failed comparison print the amounts, for example 10000/1770/2596/0/0, instead of raw
// bytes.
std::ostream& operator<<(std::ostream& os, const Taxes& t) {
    return os << t.ft << "/" << t.ftja << "/" << t.ftegb << "/" << t.ftegb10 << "/" << t.ftszja;
}

class CompanyTaxesFormTest : public dax::testing::FirmMonthData {
protected:
    explicit CompanyTaxesFormTest(const std::string& evho = "201705") : FirmMonthData(evho) {}

    // Builds a new form on each call, so a test can open again to see what opening does to the
    // table. The outputs are scripted before the form opens, and host_ then belongs to the newest
    // form.
    void open() {
        form_ = std::make_unique<CompanyTaxesForm>(app_);
        host_ = dax::testing::script_outputs(*form_, copied_);
        ASSERT_TRUE(form_->open(ui_));
    }
    // One entry: the code, the description and the amount, each box left in turn.
    void enter(const std::string& kod, const std::string& megn, long amount) {
        // A stored item leaves the entry open, so the button is pressed only when no entry is
        // running.
        if (!form_->entering()) form_->press("c_belep", ui_);
        form_->edit("kod", kod, ui_);
        if (!form_->entering()) return;
        form_->edit("megn", megn, ui_);
        form_->edit("osszeg", Decimal(amount), ui_);
    }
    // Writes a row past the form, so its taxes may differ from what the form would compute. The
    // returned record number is what taxes() takes.
    std::int64_t cado(const std::string& evho, const std::string& kod, long ft, long ftja,
                      long ftegb, long ftegb10, long ftszja, const std::string& cazon = "ABC") {
        return add("cado", {{"cazon", cazon},
                            {"evho", evho},
                            {"kod", kod},
                            {"megn", std::string("tétel ") + kod},
                            {"ft", Decimal(ft)},
                            {"ftja", Decimal(ftja)},
                            {"ftegb", Decimal(ftegb)},
                            {"ftegb10", Decimal(ftegb10)},
                            {"ftszja", Decimal(ftszja)}});
    }
    Taxes taxes(std::int64_t rec) {
        store::Cursor c = at("cado", rec);
        return {c.num("ft").to_int(), c.num("ftja").to_int(), c.num("ftegb").to_int(),
                c.num("ftegb10").to_int(), c.num("ftszja").to_int()};
    }
    // The firm's rows of a month as "kod megn-trimmed", in code order.
    std::vector<std::string> month_rows(const std::string& evho) {
        std::vector<std::string> out;
        store::Cursor c = db_->cursor("cado");
        c.set_order("evho");
        // Starts at the firm's first row of the month and stops at the first row of another month
        // or firm. Deleted rows do not appear.
        for (c.seek("ABC" + evho); !c.eof() && c.str("evho") == evho && c.str("cazon") == "ABC";
             c.skip())
            out.push_back(c.str("kod") + " " + text::trim(c.str("megn")));
        return out;
    }
    // Reads the work table as the last list or export left it, in record order.
    std::vector<std::string> sheet(const std::string& code) {
        std::vector<std::string> out;
        store::Cursor c = db_->cursor("WGEP1" + code);
        for (c.go_top(); !c.eof(); c.skip())
            out.push_back(c.str("evho") + " " + c.str("kod") + " " + c.num("osszeg").str() + " " +
                          c.num("szja").str() + " " + c.num("egb_27").str() + " " +
                          c.num("egb_10").str() + " " + c.num("msz_szja").str());
        return out;
    }

    std::unique_ptr<CompanyTaxesForm> form_;
    forms::ScriptedLstHost* host_ = nullptr;
    std::vector<std::string> copied_;
};

TEST_F(CompanyTaxesFormTest, EntryWorksOutThePayersTaxesByCode) {
    open();
    // Codes 002 and 005 take 15 % and 22 % of 1.18 times the amount: 10000 gives 11800, then 1770
    // and 2596. Code 003 takes 14 % in place of the 22 %, 1652, in its own field. Halves round
    // away from zero, so -500 gives -88.5 and is stored as -89. For 009 and 012 the amount itself
    // is the withheld tax.
    struct Case {
        std::string kod;
        long amount;
        Taxes stored;
    } cases[] = {
        {"002", 10000, {10000, 1770, 2596, 0, 0}}, {"003", 10000, {10000, 1770, 0, 1652, 0}},
        {"002", 500, {500, 89, 130, 0, 0}}, // 88.5 rounds up; 129.8 to 130
        {"005", -500, {-500, -89, -130, 0, 0}},    {"006", 1, {1, 0, 0, 0, 0}},
        {"009", 5000, {0, 0, 0, 0, 5000}},         {"012", 7, {0, 0, 0, 0, 7}},
    };
    for (const auto& c : cases) {
        const std::size_t before = rows("cado").size();
        enter(c.kod, "Ajándék", c.amount);
        // Without this stop, back() below could be the row of an earlier case.
        ASSERT_EQ(rows("cado").size(), before + 1) << c.kod;
        EXPECT_EQ(taxes(rows("cado").back()), c.stored) << c.kod << " " << c.amount;
    }
    EXPECT_TRUE(ui_.messages().empty());
    // The entry stays open for the next item; the same code twice gives two rows.
    EXPECT_TRUE(form_->entering());
    EXPECT_TRUE(form_->state("osszeg").visible);
    EXPECT_FALSE(form_->state("c_torol").enabled);
    // The second 002 was entered third but is listed beside the first: the order is by code, not
    // by entry.
    EXPECT_EQ(month_rows("201705"),
              (std::vector<std::string>{"002 Ajándék", "002 Ajándék", "003 Ajándék", "005 Ajándék",
                                        "006 Ajándék", "009 Ajándék", "012 Ajándék"}));
    EXPECT_EQ(form_->rows().size(), 7u);
    EXPECT_EQ(std::get<std::string>(form_->grid_value("cado", 0, "kod")), "002");
}

TEST_F(CompanyTaxesFormTest, AnIncompleteEntryStoresNothingAndEnds) {
    open();
    struct Case {
        std::string megn;
        long amount;
    } cases[] = {{"Ajándék", 0}, {"   ", 1000}, {"", 1000}};
    for (const auto& c : cases) {
        ui_.clear();
        // The failed attempt before has ended the entry, so enter() presses the button again in
        // each round.
        enter("002", c.megn, c.amount);
        EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Megnevezés/összeg kitöltendő!"});
        EXPECT_FALSE(form_->entering());
        EXPECT_FALSE(form_->state("kod").visible);
        EXPECT_TRUE(form_->state("c_belep").enabled);
    }
    // The amount box shows 0 whenever it is entered, so leaving it untouched hands the 0
    // over and brings the message above.
    const forms::Form layout = form_->layout();
    ASSERT_NE(layout.find_box("osszeg"), nullptr);
    EXPECT_TRUE(layout.find_box("osszeg")->blank_on_entry);
    // An empty code list ends the entry without a word.
    ui_.clear();
    form_->press("c_belep", ui_);
    // A new entry starts with a blank description of the full 30 characters, with nothing left
    // from the failed attempts.
    EXPECT_EQ(std::get<std::string>(form_->value("megn")), std::string(30, ' '));
    form_->edit("kod", std::string(""), ui_);
    EXPECT_FALSE(form_->entering());
    EXPECT_TRUE(ui_.log().empty());
    EXPECT_TRUE(rows("cado").empty());
}

TEST_F(CompanyTaxesFormTest, GridAmountsRecomputeAtTheCurrentRateOnlyWhereTheCodeTakesThem) {
    // Grid rows follow the code, not the order of adding: 002 is row 0, 003 row 1, 005 row 2 and
    // 009 row 3.
    const std::int64_t older = cado("201705", "002", 10000, 1770, 2596, 0, 0);
    const std::int64_t untouched = cado("201705", "005", 10000, 1770, 2596, 0, 0);
    const std::int64_t health14 = cado("201705", "003", 10000, 1770, 0, 1652, 0);
    const std::int64_t withheld = cado("201705", "009", 0, 0, 0, 0, 5000);
    open();
    // Changed after the form was opened, so the edit has to use the rate in force at that moment:
    // 11800 × 0.27 = 3186.
    set_constant("k19", Decimal::parse("0.27"));
    // Leaving the amount cell of the older row, unchanged, recomputes it at the new rate.
    EXPECT_TRUE(form_->grid_edit("cado", 0, "ft", Decimal(10000), ui_));
    EXPECT_EQ(taxes(older), (Taxes{10000, 1770, 3186, 0, 0}));
    EXPECT_EQ(taxes(untouched), (Taxes{10000, 1770, 2596, 0, 0}));
    // Code "003": the 14 % part is recomputed, the other health field keeps its value.
    EXPECT_TRUE(form_->grid_edit("cado", 1, "ft", Decimal(20000), ui_));
    // 20000 × 1.18 = 23600, of which 15 % is 3540 and 14 % is 3304.
    EXPECT_EQ(taxes(health14), (Taxes{20000, 3540, 0, 3304, 0}));
    // A withheld-tax row takes only its tax, with nothing computed from it.
    EXPECT_FALSE(form_->grid_editable("cado", 3, "ft"));
    EXPECT_FALSE(form_->grid_edit("cado", 3, "ft", Decimal(10000), ui_));
    EXPECT_TRUE(form_->grid_edit("cado", 3, "ftszja", Decimal(6000), ui_));
    EXPECT_EQ(taxes(withheld), (Taxes{0, 0, 0, 0, 6000}));
    // ... and a payer-borne row no withheld tax; the computed columns take no typing.
    EXPECT_FALSE(form_->grid_edit("cado", 0, "ftszja", Decimal(100), ui_));
    EXPECT_FALSE(form_->grid_editable("cado", 0, "ftja"));
    EXPECT_EQ(taxes(older), (Taxes{10000, 1770, 3186, 0, 0}));
    EXPECT_TRUE(ui_.log().empty());
}

// The list prints each tax in ten digits: an amount whose tax would not fit is refused where it
// is typed, naming the largest amount the code takes, and the list is made of what was taken.
TEST_F(CompanyTaxesFormTest, AnAmountWhoseTaxTheListCannotHoldIsRefusedAtEntry) {
    open();
    // One unit more under 002 gives 9 999 999 999.57, which rounds to eleven digits. A negative
    // tax loses one place to its sign: -3 852 080 121 under 005 gives -999 999 999.41 and fits,
    // while the next one down rounds to -1 000 000 000. Code 009 computes nothing, so its bound is
    // the ten digits themselves.
    struct Case {
        std::string kod;
        long amount;
        const char* refusal; // nullptr: taken
    } cases[] = {
        // 38 520 801 230 × 1.18 × 22 % = 9 999 999 999.3: the health contribution just fits.
        {"002", 38'520'801'230, nullptr},
        {"002", 38'520'801'231,
         "HIBA: Összeg: legfeljebb 38 520 801 230 adható meg (a cégadók listája ennél nagyobbat "
         "nem tud kiírni)."},
        {"005", -3'852'080'122,
         "HIBA: Összeg: legalább -3 852 080 121 adható meg (a cégadók listája ennél kisebbet nem "
         "tud kiírni)."},
        {"009", 10'000'000'000,
         "HIBA: Összeg: legfeljebb 9 999 999 999 adható meg (a cégadók listája ennél nagyobbat "
         "nem tud kiírni)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kod + " " + std::to_string(c.amount));
        ui_.clear();
        const std::size_t before = rows("cado").size();
        enter(c.kod, "Ajándék", c.amount);
        if (c.refusal) {
            EXPECT_EQ(ui_.messages(), std::vector<std::string>{c.refusal});
            EXPECT_EQ(rows("cado").size(), before);
        } else {
            EXPECT_TRUE(ui_.messages().empty());
            EXPECT_EQ(rows("cado").size(), before + 1);
        }
    }
    // The grid's amount cell is held to the same bound.
    form_->edit("kod", std::string(""), ui_);
    ui_.clear();
    // 40 000 000 000 would give a health contribution of 10 384 000 000. Row 0 is the only row,
    // since just the first case above was stored.
    EXPECT_FALSE(form_->grid_edit("cado", 0, "ft", Decimal(40'000'000'000), ui_));
    EXPECT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(taxes(rows("cado").front()).ft, 38'520'801'230);
    // The row standing exactly at the bound goes into the list's work table.
    EXPECT_EQ(fill_company_tax_sheet(*db_, "WGEP1CRG", "ABC", std::string_view("201705")), 1);
}

TEST_F(CompanyTaxesFormTest, DeleteAsksUnderTheRowsCode) {
    cado("201705", "002", 10000, 1770, 2596, 0, 0);
    cado("201705", "009", 0, 0, 0, 0, 5000);
    open();
    // Row 1 is the 009 row, so the question must carry that code as its title.
    form_->grid_select("cado", 1, ui_);
    // The answer is queued before the press that asks. A no keeps both rows; the yes further down
    // removes the selected one.
    ui_.answer(false);
    form_->press("c_torol", ui_);
    ASSERT_EQ(ui_.log().size(), 1u);
    EXPECT_EQ(ui_.log()[0].title, "009");
    EXPECT_EQ(ui_.log()[0].text, "Törölhető?");
    EXPECT_EQ(form_->rows().size(), 2u);
    ui_.answer(true);
    form_->press("c_torol", ui_);
    EXPECT_EQ(month_rows("201705"), std::vector<std::string>{"002 tétel 002"});
    EXPECT_EQ(form_->rows().size(), 1u);
}

TEST_F(CompanyTaxesFormTest, AnEmptyMonthStartsWithThePreviousMonthsRowsAsStored) {
    // Taxes that a recomputation would change show that they are copied as they stand.
    cado("201704", "009", 0, 0, 0, 0, 5000);
    cado("201704", "002", 10000, 1, 2, 3, 0);
    const std::int64_t gone = cado("201704", "005", 100, 0, 0, 0, 0);
    cado("201704", "003", 1000, 177, 0, 165, 0);
    cado("201704", "006", 999, 9, 9, 0, 0, "XYZ");
    at("cado", gone).del();
    open();
    // Of the five rows of 201704 one is deleted and one belongs to firm XYZ, which leaves three.
    EXPECT_EQ(form_->carried_over(), 3);
    EXPECT_EQ(month_rows("201705"),
              (std::vector<std::string>{"002 tétel 002", "003 tétel 003", "009 tétel 009"}));
    EXPECT_EQ(taxes(form_->rows()[0]), (Taxes{10000, 1, 2, 3, 0}));
    EXPECT_EQ(taxes(form_->rows()[2]), (Taxes{0, 0, 0, 0, 5000}));
    // The rows are copied, not moved: the previous month still has its own.
    EXPECT_EQ(month_rows("201704").size(), 3u);

    // A month with rows takes nothing more.
    open();
    EXPECT_EQ(form_->carried_over(), 0);
    EXPECT_EQ(month_rows("201705").size(), 3u);

    // Once every row is deleted, the next opening copies again.
    for (int i = 0; i < 3; ++i) {
        // Every deletion asks, so each press needs its own yes. No row is selected in between, as
        // the form moves on to a remaining row by itself.
        ui_.answer(true);
        form_->press("c_torol", ui_);
    }
    EXPECT_TRUE(month_rows("201705").empty());
    open();
    EXPECT_EQ(month_rows("201705").size(), 3u);

    // Switched off, an empty month stays empty.
    db_->exec("DELETE FROM \"cado\" WHERE evho = '201705'");
    // The setting is changed before open(), because the copying happens during opening.
    set_constant("cado", false);
    open();
    EXPECT_EQ(form_->carried_over(), 0);
    EXPECT_TRUE(month_rows("201705").empty());
}

TEST_F(CompanyTaxesFormTest, ListHoldsTheWorkingMonthAndTheSpreadsheetEveryMonthOfTheFirm) {
    open();
    form_->press("c_info", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"MEGJEGYZÉS: Nincs értékelhető adat"});
    EXPECT_TRUE(host_->opened().empty());

    // Two months back, so this row is not carried over; it shows that only the spreadsheet reaches
    // beyond the working month. The XYZ row below must stay out of both outputs.
    cado("201703", "002", 1000, 177, 260, 0, 0);
    cado("201705", "009", 0, 0, 0, 0, 5000);
    cado("201705", "002", 10000, 1770, 2596, 0, 0);
    cado("201705", "002", 10000, 1770, 2596, 0, 0, "XYZ");
    open();
    ui_.clear();
    // Has to follow open(), which replaced the host, and precede the button that opens the list
    // window.
    host_->press("preview");
    form_->press("c_info", ui_);
    EXPECT_TRUE(ui_.log().empty());
    EXPECT_EQ(host_->opened(), std::vector<std::string>{"carog"});
    ASSERT_EQ(host_->outputs().size(), 1u);
    EXPECT_EQ(host_->outputs()[0].pages, 1);
    EXPECT_EQ(sheet("CRG"), (std::vector<std::string>{"201705 002 10000 1770 2596 0 0",
                                                      "201705 009 0 0 0 0 5000"}));
    store::Cursor crg = db_->cursor("WGEP1CRG");
    EXPECT_EQ(text::trim(crg.str("cegnev")), "Próba Kft.");
    EXPECT_EQ(text::trim(crg.str("utca")), "Fő utca 1.");
    // The code is padded to the ten characters of this field.
    EXPECT_EQ(crg.str("rmez"), "002       ");

    form_->press("exbe", ui_);
    EXPECT_EQ(copied_, std::vector<std::string>{"WGEP1CXL XLS"});
    EXPECT_EQ(sheet("CXL"), (std::vector<std::string>{"201703 002 1000 177 260 0 0",
                                                      "201705 002 10000 1770 2596 0 0",
                                                      "201705 009 0 0 0 0 5000"}));
    // The export of all months leaves the grid on the two rows of the working month.
    EXPECT_EQ(form_->rows().size(), 2u);
}

// The working month is fixed when the fixture is constructed, so January needs a class of its own.
class CompanyTaxesJanuaryTest : public CompanyTaxesFormTest {
protected:
    CompanyTaxesJanuaryTest() : CompanyTaxesFormTest("201701") {}
};

TEST_F(CompanyTaxesJanuaryTest, JanuaryTakesDecemberOfTheYearBefore) {
    cado("201612", "003", 1000, 177, 0, 165, 0);
    // Older than the previous month: it must not be taken along with the December row.
    cado("201611", "002", 1000, 177, 260, 0, 0);
    open();
    EXPECT_EQ(month_rows("201701"), std::vector<std::string>{"003 tétel 003"});
}

} // namespace
} // namespace dax::returns
