// The settlement declarations form: where it starts, the page gate, the checks of every page
// before "Ok" stores, the family allowance computed on its page, the brought-in flag, the
// dependants' codes written at once, and one held change against another workstation.
#include <gtest/gtest.h>

#include <set>

#include "certificates/certificates_fixture.h"
#include "certificates/settlement_declarations_form.h"

namespace dax::certificates {
namespace {

namespace store = platform::store;
using Form = SettlementDeclarationsForm;
using testing::Fields;

// Builds employees with their `tstb` and `eltart` rows, drives the form by buttons, edits and page
// changes, and reads the `eves` table back through a cursor of its own. Comparing `form.value`
// with `stored` is how the tests tell a change that is only held in the form from one that has
// been written.
class DeclarationsTest : public testing::CertificateData {
public:
    // An employee who asks for the employer's assessment (`forras` 1 unless told).
    std::string asking(const std::string& dnev, const std::string& dnev1, Fields more = {},
                       int forras = 1) {
        const std::string azon = employee(dnev, dnev1, std::move(more));
        // The form's later pages open on `forras` 1. A test that needs an employee who does not
        // ask passes 2 or calls `employee` alone.
        add("tstb", {{"azon", azon}, {"forras", Decimal(forras)}});
        return azon;
    }
    // A dependant of the employee's tax id with the codes of the twelve months.
    void dependant(const std::string& azon, const std::string& csnev, std::array<int, 12> codes) {
        // The tax id is read back from the employee's own record, so the dependant is tied to the
        // right one even when a test overrides `adosz`.
        store::Cursor f = db_->cursor("fotorzs");
        f.set_order("azon");
        ASSERT_TRUE(f.seek_exact(azon));
        Fields row = {{"azon", azon},
                      {"dadosz", f.str("adosz")},
                      {"csnev", csnev},
                      {"utnev1", std::string("Kicsi")}};
        // Months count from 1 and the array from 0: March is `ho03` and takes `codes[2]`.
        for (int m = 1; m <= 12; ++m)
            row["ho" + text::two_digits(m)] = Decimal(codes[static_cast<std::size_t>(m - 1)]);
        add("eltart", row);
    }
    // Opens the form on the first call, then walks from the first employee to the one wanted. Do
    // not call it while the dependants' page is shown, since the same buttons walk the dependants
    // there.
    void open_on(Form& form, const std::string& azon) {
        if (opened_.insert(&form).second) {
            ASSERT_TRUE(form.open(ui_));
        }
        for (form.press("c_elso", ui_); form.employee() != azon;) {
            const std::string was = form.employee();
            form.press("c_kovetk", ui_);
            // At the last employee `c_kovetk` changes nothing, so an unknown key fails here
            // instead of looping for ever.
            ASSERT_NE(form.employee(), was) << azon;
        }
    }
    // The stored yearly record's field of the employee's tax id (blank: none).
    store::Value stored(const std::string& field, const std::string& adosz = "8123456789") {
        // Returns the field from the first row with this tax id. The text "(none)" stands for no
        // row at all, which is different from a row with a blank field. A caller that expects a
        // `Decimal` gets an exception from `std::get` when there is no row.
        store::Cursor e = db_->cursor("eves");
        for (e.go_top(); !e.eof(); e.skip())
            if (text::trim_right(e.str("adosz")) == adosz) return e.get(field);
        return std::string("(none)");
    }
    static std::array<int, 12> all(int code) {
        std::array<int, 12> a{};
        a.fill(code);
        return a;
    }
    // Holds addresses, not forms. A form built later at the same address would pass for opened, so
    // a test that makes forms in a loop must clear the set.
    std::set<Form*> opened_;
};

// Zsoldos is created first and so has the lower key, while Antal comes first by name. The two
// orders therefore give different answers at each step.
TEST_F(DeclarationsTest, StartsOnTheLastListsFirstEmployeeElseTheFirstByName) {
    const std::string z = asking("Zsoldos", "Ádám");
    const std::string a = asking("Antal", "Béla");
    {
        Form form(app_);
        ASSERT_TRUE(form.open(ui_));
        EXPECT_EQ(form.employee(), a);
    }
    // The start key of the last list is kept here, without trailing blanks. A form reads it when
    // it opens, hence a new form below.
    store::Cursor h = db_->cursor("hvez");
    h.go_top();
    h.replace("tol", text::trim_right(z));
    Form form(app_);
    ASSERT_TRUE(form.open(ui_));
    EXPECT_EQ(form.employee(), z);
    // Key order from there on.
    form.press("c_kovetk", ui_);
    // By name nobody would follow Zsoldos; Antal follows him by key.
    EXPECT_EQ(form.employee(), a);
}

TEST_F(DeclarationsTest, OnlyTheFirstPageOpensUnlessTheEmployeeAsksForTheAssessment) {
    const std::string a = employee("Antal", "Béla"); // no tstb row
    Form form(app_);
    open_on(form, a);
    // A refused page sends the form back to the first one, so each round starts from the same
    // place.
    for (int page : {Form::Eltartott, Form::Osszeg}) {
        form.page_changed(page, ui_);
        EXPECT_EQ(ui_.last_title(), k_no_assessment_title);
        EXPECT_EQ(ui_.last_text(), k_no_assessment);
        EXPECT_EQ(form.current_page(), Form::Kedvezmenyek);
        ui_.clear();
    }
    form.press("c_modos", ui_);
    EXPECT_EQ(form.take_focus().name, "eves.allamp");
    // The employee has no `tstb` row yet. "Ok" has to create it with his key, and from then on the
    // other pages open.
    ASSERT_TRUE(form.edit("tstb.forras", Decimal(1), ui_));
    form.press("c_ok", ui_);
    form.page_changed(Form::Lakas, ui_);
    EXPECT_EQ(form.take_focus().name, "eves.adosnev1");
    form.page_changed(Form::Eltartott, ui_);
    EXPECT_TRUE(ui_.messages().empty());
    EXPECT_EQ(form.current_page(), Form::Eltartott);
    store::Cursor t = db_->cursor("tstb");
    t.go_top();
    EXPECT_EQ(t.str("azon"), a);
    EXPECT_EQ(t.num("forras"), Decimal(1));
}

// Runs the cases one after another on the same yearly record, so what an accepted case stores is
// still there for those after it.
TEST_F(DeclarationsTest, OkChecksEveryPageAndStoresNothingWhileOneFails) {
    const std::string a = asking("Antal", "Béla");
    // The ids differ in the last digit only: 8123456786 is accepted and 8123456787 is refused.
    // Kiss Ede's blank id is refused when a town is typed with it, but passes unremarked in the
    // cases without one, where the complaint is about a later co-debtor.
    struct Case {
        std::vector<std::pair<const char*, const char*>> typed;
        const char* refusal; // nullptr: stored
    } cases[] = {
        {{{"htsadosz", "8123456787"}}, k_bad_tax_id},
        {{{"htsadosz", ""}, {"htsnev", "Antal Éva"}}, nullptr},
        {{{"htsadosz", "8123456786"}}, nullptr},
        {{{"adosvaros", "Szeged"}, {"adosnev1", "Kiss Ede"}}, k_bad_tax_id},
        {{{"adostelek1", "1234/5"}, {"adosnev1", "Kiss Ede"}, {"adosadosz1", "8123456786"}},
         nullptr},
        {{{"adosnev2", "Nagy Ida"}, {"adosadosz2", "8123456786"}}, k_no_first_debtor},
        {{{"adosnev1", "Kiss Ede"}, {"adosnev2", "Nagy Ida"}}, k_contradiction},
        {{{"adosnev1", "Kiss Ede"}, {"adosnev2", "Nagy Ida"}, {"adosadosz2", "8123456787"}},
         k_bad_tax_id},
        // The third and the fourth co-debtor follow the one before them, as the second does.
        {{{"adosnev1", "Kiss Ede"}, {"adosnev3", "Tóth Pál"}, {"adosadosz3", "8123456786"}},
         k_no_second_debtor},
        {{{"adosnev1", "Kiss Ede"},
          {"adosnev2", "Nagy Ida"},
          {"adosadosz2", "8123456786"},
          {"adosnev4", "Varga Ernő"},
          {"adosadosz4", "8123456786"}},
         k_no_third_debtor},
        {{{"adosnev1", "Kiss Ede"},
          {"adosnev2", "Nagy Ida"},
          {"adosadosz2", "8123456786"},
          {"adosnev3", "Tóth Pál"}},
         k_contradiction},
        {{{"adosnev1", "Kiss Ede"},
          {"adosnev2", "Nagy Ida"},
          {"adosadosz2", "8123456786"},
          {"adosnev3", "Tóth Pál"},
          {"adosadosz3", "8123456786"},
          {"adosnev4", "Varga Ernő"},
          {"adosadosz4", "8123456787"}},
         k_bad_tax_id},
    };
    Form form(app_);
    open_on(form, a);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.front().first);
        // Before the first accepted case there is no row, so this is "(none)", and the same text
        // after the refusal shows that none was made.
        const std::string before = std::get<std::string>(stored("htsnev"));
        form.press("c_modos", ui_);
        // Whatever the co-debtors held before starts blank.
        for (const char* f :
             {"htsadosz", "adosvaros", "adostelek1", "adosnev1", "adosadosz1", "adosnev2",
              "adosadosz2", "adosnev3", "adosadosz3", "adosnev4", "adosadosz4"})
            ASSERT_TRUE(form.edit(std::string("eves.") + f, std::string(), ui_));
        for (const auto& [f, v] : c.typed)
            ASSERT_TRUE(form.edit(std::string("eves.") + f, std::string(v), ui_));
        // "Ok" on a page that has no check of its own.
        form.page_changed(Form::Penztar, ui_);
        // Drops whatever the page change may have said, so that the text checked below comes from
        // "Ok".
        ui_.clear();
        form.press("c_ok", ui_);
        if (c.refusal) {
            EXPECT_EQ(ui_.last_title(), "HIBA");
            EXPECT_EQ(ui_.last_text(), c.refusal);
            EXPECT_TRUE(form.editing());
            EXPECT_EQ(std::get<std::string>(stored("htsnev")), before);
            // A refusal leaves the form in the change. It must be dropped here, or the next
            // "Módosit" would not start from the stored row.
            form.press("c_megs", ui_);
        } else {
            EXPECT_TRUE(ui_.messages().empty()) << ui_.last_text();
            EXPECT_FALSE(form.editing());
        }
        ui_.clear();
    }
    // The second case typed this name. The blanking loop leaves `htsnev` out, so it lasts through
    // all the later cases.
    EXPECT_EQ(text::trim_right(std::get<std::string>(stored("htsnev"))), "Antal Éva");
    // From the fifth case, the last one with a co-debtor that was stored; the refused ones after
    // it left the id alone.
    EXPECT_EQ(text::trim_right(std::get<std::string>(stored("adosadosz1"))), "8123456786");
    // The row made by "Módosit" has the firm, the tax id, "Magyar" and the employee's key.
    EXPECT_EQ(text::trim_right(std::get<std::string>(stored("allamp"))), "Magyar");
    EXPECT_EQ(std::get<std::string>(stored("cazon")), "001");
}

// The housing-loan page takes four co-debtors, each in rows of its own: 611/612 to 617/618.
TEST_F(DeclarationsTest, FourCoDebtorsAreShownAndStoredEachInTheirOwnRows) {
    const std::string a = asking("Antal", "Béla");
    Form form(app_);
    // The layout can be read before the form is opened. The boxes are gathered in page order, so
    // the comparison also fixes their sequence.
    const forms::Form layout = form.layout();
    std::vector<std::pair<std::string, std::string>> boxes;
    for (const forms::Page& p : layout.pages)
        if (p.caption == "Lakásk")
            for (const forms::Item& i : p.items)
                if (i.kind == forms::Item::BoxItem &&
                    (text::starts_with(i.box.name, "eves.adosnev") ||
                     text::starts_with(i.box.name, "eves.adosadosz")))
                    boxes.emplace_back(i.box.name, i.box.caption);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"eves.adosnev1", "611. Az adóstárs neve"}, {"eves.adosadosz1", "612. Adóazonositó jele"},
        {"eves.adosnev2", "613. Az adóstárs neve"}, {"eves.adosadosz2", "614. Adóazonositó jele"},
        {"eves.adosnev3", "615. Az adóstárs neve"}, {"eves.adosadosz3", "616. Adóazonositó jele"},
        {"eves.adosnev4", "617. Az adóstárs neve"}, {"eves.adosadosz4", "618. Adóazonositó jele"}};
    EXPECT_EQ(boxes, expected);

    open_on(form, a);
    form.press("c_modos", ui_);
    // Names and ids all differ, so a value that lands in another co-debtor's row is noticed. "X1"
    // is stored as typed, without a message.
    const std::pair<const char*, const char*> typed[] = {
        {"adosnev1", "Kiss Ede"},     {"adosadosz1", "8123456786"}, {"adosnev2", "Nagy Ida"},
        {"adosadosz2", "8000000008"}, {"adosnev3", "Tóth Pál"},     {"adosadosz3", "8111111118"},
        {"adosnev4", "Varga Ernő"},   {"adosadosz4", "X1"}};
    for (const auto& [f, v] : typed) {
        ASSERT_TRUE(form.state(std::string("eves.") + f).enabled) << f;
        ASSERT_TRUE(form.edit(std::string("eves.") + f, std::string(v), ui_)) << f;
    }
    form.page_changed(Form::Lakas, ui_);
    form.press("c_ok", ui_);
    EXPECT_TRUE(ui_.messages().empty()) << ui_.last_text();
    EXPECT_FALSE(form.editing());
    for (const auto& [f, v] : typed)
        EXPECT_EQ(text::trim_right(std::get<std::string>(stored(f))), v) << f;
    // Read again, the page shows each co-debtor in his own rows.
    open_on(form, a);
    for (const auto& [f, v] : typed)
        EXPECT_EQ(text::trim_right(std::get<std::string>(form.value(std::string("eves.") + f))), v)
            << f;
}

// No "Módosit" is pressed: showing the page is enough to compute the amounts and write them.
TEST_F(DeclarationsTest, TheAllowancePageComputesTheYearAndStoresItInBrowseMode) {
    const std::string a = asking("Antal", "Béla");
    dependant(a, "Antal", all(1));
    std::array<int, 12> second{};
    second[0] = 2;
    dependant(a, "Antal", second);
    // Needs a tax id of its own, since dependants and yearly records are found by it and Antal's
    // would otherwise count here.
    const std::string none = asking("Bodor", "Csilla", {{"adosz", std::string("8123456786")}});
    Form form(app_);
    open_on(form, a);
    EXPECT_EQ(form.dependants(), 2);
    form.page_changed(Form::Osszeg, ui_);
    EXPECT_TRUE(form.amounts_shown());
    EXPECT_TRUE(form.state("eves.cskedft1").visible);
    const std::string jan = std::get<std::string>(form.value("honap01"));
    // Six characters but seven bytes, as "ó" takes two in UTF-8.
    EXPECT_EQ(jan.substr(0, 6 + 1), "01. hó");
    // January's second dependant does not entitle but makes the rate of two.
    EXPECT_EQ(std::get<Decimal>(stored("cskedft1")), Decimal(100000 + 11 * 66670));
    EXPECT_EQ(std::get<Decimal>(stored("maxelt")), Decimal(2));
    EXPECT_EQ(std::get<std::string>(stored("azon")), a);

    // With no dependants the amounts are hidden and the month lines are empty, so the previous
    // employee's figures do not linger.
    open_on(form, none);
    form.page_changed(Form::Osszeg, ui_);
    EXPECT_FALSE(form.amounts_shown());
    EXPECT_FALSE(form.state("eves.cskedft2").visible);
    EXPECT_EQ(form.value("honap12"), forms::Value(std::string()));
    // No yearly record is made for nothing to store.
    EXPECT_EQ(stored("cskedft1", "8123456786"), store::Value(std::string("(none)")));
}

// The same computation as in browse mode, but during a change its result belongs to the held
// record and goes with it.
TEST_F(DeclarationsTest, MegsemDropsWhatTheComputationFilledInDuringAChange) {
    const std::string a = asking("Antal", "Béla");
    dependant(a, "Antal", all(1));
    Form form(app_);
    open_on(form, a);
    form.press("c_modos", ui_);
    ASSERT_TRUE(form.edit("eves.varandtol", Date(2017, 3, 10), ui_));
    ASSERT_TRUE(form.edit("eves.varandig", Date(2017, 6, 5), ui_));
    ASSERT_TRUE(form.edit("eves.varandmag", Decimal(1), ui_));
    // A bad id does not stop the computation, only "Ok" checks it. If "Mégsem" left it behind, the
    // "Ok" at the end of this test would be refused.
    ASSERT_TRUE(form.edit("eves.htsadosz", std::string("8123456787"), ui_));
    form.page_changed(Form::Osszeg, ui_);
    // The pregnancy from 10 March to 6 June's eve touches four months, and the part months count
    // whole. In those the unborn child counts as a second one, 2 × 100000; the other eight stay at
    // 66670, giving 1333360.
    EXPECT_EQ(std::get<Decimal>(form.value("eves.cskedft1")), Decimal(66670 * 8 + 200000 * 4));
    EXPECT_EQ(stored("cskedft1"), store::Value(std::string("(none)")));
    form.press("c_megs", ui_);
    EXPECT_EQ(stored("cskedft1"), store::Value(std::string("(none)")));
    EXPECT_FALSE(form.editing());

    // "Ok" on the pregnancy page computes and stores with the change.
    form.press("c_modos", ui_);
    ASSERT_TRUE(form.edit("eves.varandtol2", Date(2017, 11, 1), ui_));
    ASSERT_TRUE(form.edit("eves.varandig2", Date(2017, 12, 31), ui_));
    ASSERT_TRUE(form.edit("eves.varandmag2", Decimal(1), ui_));
    form.page_changed(Form::Varandosag, ui_);
    form.press("c_ok", ui_);
    // November and December only, so 1066700. Had the dropped dates survived, March to June would
    // be at the higher rate too.
    EXPECT_EQ(std::get<Decimal>(stored("cskedft1")), Decimal(66670 * 10 + 200000 * 2));
}

// The flag needs both an entry during 2017 and a tax row of kind "I" or "N". The third case fails
// on the date and the fourth on the kind.
TEST_F(DeclarationsTest, OkOnTheFirstPageSetsTheBroughtInFlagOfNonAskers) {
    struct Case {
        Date belep;
        const char* kind;
        int hozott;
    } cases[] = {{Date(2017, 3, 1), "I", 1},
                 {Date(2017, 3, 1), "N", 1},
                 {Date(2016, 3, 1), "I", 0},
                 {Date(2017, 3, 1), "+", 0}};
    int n = 0;
    for (const Case& c : cases) {
        // A separate ten-digit id for each case, 8123456710 to 8123456740, so that `stored` finds
        // the row of this case and not an earlier one.
        const std::string adosz = "81234567" + std::to_string(++n) + "0";
        const std::string a =
            asking("Antal", "Béla" + std::to_string(n), {{"belep", c.belep}, {"adosz", adosz}}, 2);
        tax(a, 1, {{"ber", Decimal(1000)}}, c.kind);
        Form form(app_);
        open_on(form, a);
        // Pressed without "Módosit": on the first page "Ok" sets the flag in browse mode too.
        form.press("c_ok", ui_);
        EXPECT_EQ(std::get<Decimal>(stored("hozott", adosz)), Decimal(c.hozott)) << c.kind;
        // The next `Form` may be built at the same address, and `open_on` would then skip opening
        // it.
        opened_.clear();
    }
}

TEST_F(DeclarationsTest, DependantsCodesAreWrittenAtOnceAndWalkedOnTheirPage) {
    const std::string a = asking("Antal", "Béla");
    dependant(a, "Első", all(0));
    dependant(a, "Második", all(2));
    Form form(app_);
    open_on(form, a);
    form.page_changed(Form::Eltartott, ui_);
    form.press("c_utolso", ui_);
    EXPECT_EQ(form.dependant(), 1);
    form.press("c_kovetk", ui_);
    // The step stops at the last dependant and does not run on to the next employee.
    EXPECT_EQ(form.dependant(), 1);
    EXPECT_EQ(form.employee(), a);
    form.press("c_elso", ui_);
    EXPECT_EQ(form.dependant(), 0);
    form.press("mind1", ui_); // browse mode: nothing
    EXPECT_EQ(std::get<Decimal>(form.value("eltart.ho05")), Decimal(0));
    form.press("c_modos", ui_);
    form.press("mind1", ui_);
    ASSERT_TRUE(form.edit("eltart.ho12", Decimal(3), ui_));
    // Comes too late to undo anything: both `mind1` and the single edit were written when they
    // were made. December therefore keeps its 3 over the 1 that `mind1` had put in.
    form.press("c_megs", ui_);
    store::Cursor e = db_->cursor("eltart");
    e.go_top();
    EXPECT_EQ(e.num("ho01"), Decimal(1));
    EXPECT_EQ(e.num("ho12"), Decimal(3));
    EXPECT_EQ(e.num("kod"), Decimal(1));
}

// Both rows are stored without any edit. Antal's is found by his tax id, so its `azon` stays
// blank, while Bodor has no tax id and his key is the only link to him.
TEST_F(DeclarationsTest, ModositLeavesTheKeyOffARowOnlyWhenATaxIdFindsIt) {
    const std::string a = asking("Antal", "Béla");
    const std::string x = asking("Bodor", "Csaba", {{"adosz", std::string()}});
    Form form(app_);
    for (const std::string& azon : {a, x}) {
        open_on(form, azon);
        form.press("c_modos", ui_);
        form.press("c_ok", ui_);
    }
    EXPECT_EQ(stored("azon"), store::Value(std::string(15, ' ')));
    EXPECT_EQ(stored("azon", ""), store::Value(x));
}

// Two forms stand for two workstations. The first store makes sure the row exists before either of
// them begins its change.
TEST_F(DeclarationsTest, AnotherWorkstationsStoreOfTheRowMeanwhileIsRefused) {
    const std::string a = asking("Antal", "Béla");
    Form one(app_), two(app_);
    open_on(one, a);
    one.press("c_modos", ui_);
    one.edit("eves.lkolcs40", Decimal(1000), ui_);
    one.press("c_ok", ui_);
    open_on(two, a);
    one.press("c_modos", ui_);
    two.press("c_modos", ui_);
    one.edit("eves.lkolcs40", Decimal(2000), ui_);
    // A different field from the other form's: the refusal goes by the row, even where the two
    // edits do not overlap.
    two.edit("eves.lkolcs30", Decimal(3000), ui_);
    one.press("c_ok", ui_);
    ASSERT_TRUE(ui_.messages().empty()) << ui_.last_text();
    two.press("c_ok", ui_);
    EXPECT_EQ(ui_.last_title(), "HIBA");
    EXPECT_EQ(std::get<Decimal>(stored("lkolcs40")), Decimal(2000));
    EXPECT_EQ(std::get<Decimal>(stored("lkolcs30")), Decimal(0));
    // After the refusal the second form shows the row as the first one stored it, not its own
    // stale copy.
    EXPECT_EQ(std::get<Decimal>(two.value("eves.lkolcs40")), Decimal(2000));
}

} // namespace
} // namespace dax::certificates
