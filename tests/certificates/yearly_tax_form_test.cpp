// The yearly tax data form: the yearly sums over every tax-item row, the year-end correction
// record and the yearly record held as one change until "Ok", one yearly record per person.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "certificates/yearly_tax_form.h"
#include "certificates_fixture.h"

namespace dax::certificates {
namespace {

namespace store = platform::store;

// Helpers to walk a form to an employee and to read the stored tables directly, so that a test can
// compare what the form shows with what was really written.
class YearlyTaxFormTest : public testing::CertificateData {
public:
    // The form (opened on the firm when it is not yet) standing on the employee of `azon`.
    void open_on(YearlyTaxForm& form, const std::string& azon) {
        // The insertion succeeds only the first time a form is seen, so a form is opened once and
        // later calls merely move it.
        if (opened_.insert(&form).second) {
            ASSERT_TRUE(form.open(ui_));
        }
        // The walk starts from the first employee each time, so it finds the wanted one wherever
        // the form stood before.
        for (form.press("c_elso", ui_); form.employee() != azon;) {
            const std::string was = form.employee();
            form.press("c_kovetk", ui_);
            // At the end of the list the button leaves the employee unchanged; without this check
            // an unknown key would loop for ever.
            ASSERT_NE(form.employee(), was) << azon;
        }
    }
    // The rows of a table whose `field` begins with `prefix`.
    int count(const std::string& table, const std::string& field, const std::string& prefix) {
        // A prefix is compared because the keys are composite: an employee's key finds the rows of
        // all that employee's months.
        int n = 0;
        store::Cursor c = db_->cursor(table);
        for (c.go_top(); !c.eof(); c.skip())
            if (text::starts_with(c.str(field), prefix)) ++n;
        return n;
    }
    store::Cursor correction(const std::string& azon) {
        store::Cursor h = db_->cursor("havi");
        // The seek works on the active order, so it has to be chosen first. The "+" after the key
        // picks the correction record, not a month's row.
        h.set_order("azon");
        EXPECT_TRUE(h.seek_exact(YearlyTaxForm::correction_key(azon) + "+"));
        return h;
    }
    // Throws when the value holds a string, as a field without a record does, so it also proves
    // that a number is shown.
    static Decimal num(const forms::Value& v) { return std::get<Decimal>(v); }
    // Holds addresses, not forms: an entry must be cleared when its form is destroyed, since a
    // later form may get the same address.
    std::set<YearlyTaxForm*> opened_;
};

TEST_F(YearlyTaxFormTest, SumsTakeEveryRowKindAndTheStoredCorrection) {
    const std::string a = employee("Kovács", "Anna", {{"belep", Date(2017, 2, 1)}});
    tax(a, 2, {{"ber", Decimal(100000)}, {"szaksz", Decimal(1000)}});
    tax(a, 3, {{"ber", Decimal(100000)}});
    tax(a, 1, {{"ber", Decimal(50000)}}, "I");
    tax(a, 1, {{"ber", Decimal(20000)}}, "N");
    YearlyTaxForm form(app_);
    open_on(form, a);
    // No correction record: an empty column beside the sums of the other rows.
    EXPECT_EQ(form.value("havi.ber"), forms::Value(std::string()));
    // 100 000 + 100 000 + 50 000 + 20 000: the "I" and "N" rows count beside the ordinary months.
    EXPECT_EQ(num(form.value("sum.ber")), Decimal(270000));
    EXPECT_EQ(num(form.value("sum.szaksz")), Decimal(1000));
    EXPECT_TRUE(form.state("havi.ber").read_only);

    form.press("c_modos", ui_);
    ASSERT_TRUE(form.editing());
    EXPECT_FALSE(form.state("havi.ber").read_only);
    // Sums stay closed even during a change, and moving to another employee is barred until the
    // change is stored or dropped.
    EXPECT_TRUE(form.state("sum.ber").read_only);
    EXPECT_FALSE(form.state("c_kovetk").enabled);
    EXPECT_EQ(form.take_focus().name, "havi.ber");
    ASSERT_TRUE(form.edit("havi.ber", Decimal(-10000), ui_));
    ASSERT_TRUE(form.edit("havi.nincsnev", std::string("Jutalom"), ui_));
    ASSERT_TRUE(form.edit("eves.arfbrjd", Decimal(1500), ui_));
    ASSERT_TRUE(form.edit("eves.mgj", std::string("Első sor\nMásodik sor"), ui_));
    // Typed values count only once stored.
    EXPECT_EQ(num(form.value("sum.ber")), Decimal(270000));
    form.press("c_ok", ui_);
    EXPECT_FALSE(form.editing());
    EXPECT_TRUE(ui_.messages().empty()) << ui_.last_text();
    // The stored correction now joins the sum: 270 000 - 10 000.
    EXPECT_EQ(num(form.value("sum.ber")), Decimal(260000));
    EXPECT_EQ(num(form.value("havi.ber")), Decimal(-10000));

    store::Cursor h = correction(a);
    EXPECT_EQ(h.num("ber"), Decimal(-10000));
    EXPECT_EQ(text::trim_right(h.str("nincsnev")), "Jutalom");
    // Four tax rows and the one correction record.
    EXPECT_EQ(count("havi", "azon", a), 5);
    store::Cursor e = db_->cursor("eves");
    // Exactly one yearly record must exist, because the checks below read the first row of the
    // table without a search.
    ASSERT_EQ(count("eves", "cazon", "001"), 1);
    e.go_top();
    EXPECT_EQ(e.str("azon"), a);
    // Neither the tax number nor the citizenship was typed; the form filled them into the new
    // record.
    EXPECT_EQ(text::trim_right(e.str("adosz")), "8123456789");
    EXPECT_EQ(text::trim_right(e.str("allamp")), "Magyar");
    EXPECT_EQ(e.num("arfbrjd"), Decimal(1500));
    EXPECT_EQ(e.str("mgj"), "Első sor\nMásodik sor");
}

TEST_F(YearlyTaxFormTest, ModositThenOkStoresAnEmptyRecordAndMegsemLeavesNothing) {
    const std::string a = employee("Kovács", "Anna");
    tax(a, 5, {{"ber", Decimal(300000)}});
    {
        YearlyTaxForm form(app_);
        open_on(form, a);
        form.press("c_modos", ui_);
        form.edit("havi.ber", Decimal(5), ui_);
        form.edit("eves.hozott", Decimal(1), ui_);
        // Dropping the change empties both records again. The fields show an empty string, not
        // zero, because nothing was stored.
        form.press("c_megs", ui_);
        EXPECT_FALSE(form.editing());
        EXPECT_EQ(form.value("havi.ber"), forms::Value(std::string()));
        EXPECT_EQ(form.value("eves.hozott"), forms::Value(std::string()));
        // The form dies at the end of this block. If the next one took its address, a leftover
        // entry would make open_on skip the opening.
        opened_.clear();
    }
    // Only the May tax row is left, and no yearly record.
    EXPECT_EQ(count("havi", "azon", a), 1);
    EXPECT_EQ(count("eves", "cazon", "001"), 0);

    YearlyTaxForm form(app_);
    open_on(form, a);
    form.press("c_modos", ui_);
    // Nothing was typed, yet both records are stored, the correction with zeros, which leaves the
    // sum at 300 000.
    form.press("c_ok", ui_);
    store::Cursor h = correction(a);
    for (const char* f : {"ber", "h_ado", "szaksz", "arfbr"})
        EXPECT_EQ(h.num(f), Decimal(0)) << f;
    EXPECT_EQ(text::trim(h.str("torthavi")), "+");
    EXPECT_EQ(num(form.value("sum.ber")), Decimal(300000));
    EXPECT_EQ(count("eves", "cazon", "001"), 1);
    // A second change edits the same record.
    form.press("c_modos", ui_);
    form.edit("havi.h_ado", Decimal(700), ui_);
    form.press("c_ok", ui_);
    // Still the May row and one correction: the second change did not add another record.
    EXPECT_EQ(count("havi", "azon", a), 2);
    EXPECT_EQ(num(form.value("sum.h_ado")), Decimal(700));
}

// The first two employees are one person, as both have the default tax number; the last two have
// an empty one.
TEST_F(YearlyTaxFormTest, OnePersonSharesTheYearlyRecordAndPeopleWithoutTaxIdHaveTheirOwn) {
    const std::string first = employee("Kovács", "Anna");
    const std::string second = employee("Kovács", "Anna", {{"belep", Date(2017, 6, 1)}});
    const std::string x = employee("Antal", "Béla", {{"adosz", std::string()}});
    const std::string y = employee("Antal", "Csaba", {{"adosz", std::string()}});
    YearlyTaxForm form(app_);
    for (const auto& [azon, amount] : std::vector<std::pair<std::string, int>>{
             {first, 100}, {second, 200}, {x, 300}, {y, 400}}) {
        // After the first round the form is already open, so this only walks to the next employee.
        open_on(form, azon);
        form.press("c_modos", ui_);
        ASSERT_TRUE(form.edit("havi.ber", Decimal(amount), ui_));
        ASSERT_TRUE(form.edit("eves.privliz", Decimal(amount), ui_));
        form.press("c_ok", ui_);
    }
    // Three yearly records: the tax id's (its last value) and one of each person without one.
    EXPECT_EQ(count("eves", "cazon", "001"), 3);
    // Corrections belong to the employment, so the first keeps 100 and the second 200. The yearly
    // record is shared, so 200, stored last, replaces 100 for both.
    for (const auto& [azon, ber, privliz] : std::vector<std::tuple<std::string, int, int>>{
             {first, 100, 200}, {second, 200, 200}, {x, 300, 300}, {y, 400, 400}}) {
        open_on(form, azon);
        EXPECT_EQ(num(form.value("havi.ber")), Decimal(ber)) << azon;
        EXPECT_EQ(num(form.value("eves.privliz")), Decimal(privliz)) << azon;
    }
}

TEST_F(YearlyTaxFormTest, AnotherWorkstationsRecordMeanwhileIsRefusedNotDoubled) {
    const std::string a = employee("Kovács", "Anna");
    YearlyTaxForm one(app_), two(app_);
    open_on(one, a);
    open_on(two, a);
    // Both forms start their change before either stores, so each believes that no correction
    // exists yet.
    one.press("c_modos", ui_);
    two.press("c_modos", ui_);
    one.edit("havi.ber", Decimal(100), ui_);
    two.edit("havi.ber", Decimal(200), ui_);
    one.press("c_ok", ui_);
    ASSERT_TRUE(ui_.messages().empty());
    two.press("c_ok", ui_);
    // The second store is refused as a whole: one row stays in each table, the first form's 100
    // stands, and the second form leaves the change and shows that 100.
    EXPECT_EQ(ui_.last_title(), "HIBA");
    EXPECT_FALSE(two.editing());
    EXPECT_EQ(count("havi", "azon", a), 1);
    EXPECT_EQ(count("eves", "cazon", "001"), 1);
    EXPECT_EQ(correction(a).num("ber"), Decimal(100));
    EXPECT_EQ(num(two.value("havi.ber")), Decimal(100));
}

TEST_F(YearlyTaxFormTest, ALeaverIsCorrectedInAClosedDecember) {
    const std::string a = employee(
        "Kovács", "Anna", {{"kilepdat", Date(2017, 4, 30)}, {"kilepmod", std::string("1")}});
    const std::string b = employee("Antal", "Béla");
    store::Cursor ceg = db_->cursor("ceg");
    ceg.go_top();
    // The firm's month is moved to December before the form is opened on it.
    ceg.replace("ndat", "201712");
    YearlyTaxForm form(app_);
    open_on(form, a);
    // Leavers are marked by the colour of the name; the last check shows that it is taken off
    // again on moving to someone in service.
    EXPECT_EQ(form.state("fotorzs.dnev").colour, k_leaver_name);
    form.press("c_modos", ui_);
    form.edit("havi.ber", Decimal(-500), ui_);
    form.press("c_ok", ui_);
    // Neither the leaving date in April nor the month set above may stop the correction, so no
    // message is expected.
    EXPECT_TRUE(ui_.messages().empty()) << ui_.last_text();
    EXPECT_EQ(correction(a).num("ber"), Decimal(-500));
    open_on(form, b);
    EXPECT_EQ(form.state("fotorzs.dnev").colour, "");
}

} // namespace
} // namespace dax::certificates
