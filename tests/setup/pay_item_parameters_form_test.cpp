/*
 * Covers the pay-item parameter form, from its flag check to the formula page. Edits are held as
 * pending changes per code while the user moves between codes; c_ok checks them and then writes
 * them to "matrix", and c_megs drops those of the code shown. Formula fields stay closed until the
 * service code is entered, and while they are open the other fields and the navigation are shut.
 * The tests edit through the form and read the table through separate cursors, which tells pending
 * from stored.
 */
#include "setup/pay_item_parameters_form.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "core/text.h"
#include "schema/delivered.h"
#include "setup_fixture.h"

namespace {

using namespace dax;
using dax::setup::PayItemParametersForm;
namespace store = dax::platform::store;

// Builds the lookup that matkrb_check expects from a plain list of the flags that are on. The
// std::less<> comparator lets the set be searched with a string_view directly.
std::string check(std::initializer_list<const char*> flags) {
    const std::set<std::string, std::less<>> on(flags.begin(), flags.end());
    return setup::matkrb_check([&](std::string_view f) { return on.count(f) > 0; });
}

TEST(FlagCheck, RefusesTheCombinationsTheCalculationCannotTake) {
    // Messages follow a fixed order, not the order of the flags: "vaspot" is listed first in one
    // case and still named last. The final case breaks three rules at once and gets three texts
    // joined: "ajut95" with "eg11plus", then "atlag" with "tvtulora", then "ajut95" with "ajut25"
    // as two tax settings.
    struct Case {
        std::initializer_list<const char*> flags;
        const char* message;
    } cases[] = {
        {{}, ""},
        {{"aosztlett"}, ""},
        {{"adozik", "bberplus", "nyjplus", "tb3plus", "ny33plus", "tvtulora", "alap1"}, ""},
        {{"aegyeb", "aegyeb27"},
         "Az adó1,adó2 lapokon csak EGY beállitás lehet.\nAz adó paraméterezést ismételje meg!"},
        {{"adozik", "amutev"},
         "Az adó1,adó2 lapokon csak EGY beállitás lehet.\nAz adó paraméterezést ismételje meg!"},
        {{"aallkieg", "aalveg"}, ""}, // hidden flags outside the tax pages do not count
        {{"atlag", "vaspot"}, "Készenlét\nVasárnapi pótlék\nEgyütt nem lehet.\n"},
        {{"vaspot", "tvdarabb", "altalany", "tvtulora"},
         "Műszak pótl.\nFix pótlék\nTelj.bér\nVasárnapi pótlék\nEgyütt nem lehet.\n"},
        {{"ajut95", "eg11plus"},
         "A váll.terhelő 22% EHO bejelölés hibás.\n"
         "A program az EHO kötelezettséget automatikusan számolja.\n"},
        {{"ajut95", "eg11plus", "atlag", "tvtulora", "ajut25"},
         "A váll.terhelő 22% EHO bejelölés hibás.\n"
         "A program az EHO kötelezettséget automatikusan számolja.\n"
         "Készenlét\nMűszak pótl.\nEgyütt nem lehet.\n"
         "Az adó1,adó2 lapokon csak EGY beállitás lehet.\nAz adó paraméterezést ismételje meg!"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(check(c.flags), c.message);
}

// Three items, 5, 6 and 7, stand over 350 parameter records, so 5 is the first code the form can
// show and 7 the last. Record 3 has no item of its own and serves as a source for copying a
// formula.
class ParameterForm : public dax::setup::testing::DataDir {
protected:
    ParameterForm() {
        add_hvez();
        store::Cursor b = db_->cursor("berkod");
        for (const char* kod : {"  5", "  6", "  7"}) {
            b.append_blank();
            b.replace("kod", kod);
            b.replace("megn", std::string("Jogcím ") + text::trim(kod));
        }
        store::Cursor m = db_->cursor("matrix");
        for (int n = 1; n <= 350; ++n)
            m.append_blank();
        m.go(3);
        m.replace("szl", "+");
        m.replace("alg1", "berido * 2");
        settings_file_ = data_.path() / "install.ini";
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before open loads it.
        std::ofstream(settings_file_) << "matkrb_service_code=5396\n";
    }
    std::unique_ptr<PayItemParametersForm> open() {
        auto f = std::make_unique<PayItemParametersForm>(
            app_, schema::InstallSettings::load(settings_file_));
        EXPECT_TRUE(f->open(ui_));
        return f;
    }
    // Reads the table, not the form, so a change still pending is not seen here.
    store::Value stored(int code, const std::string& field) {
        store::Cursor m = db_->cursor("matrix");
        m.go(code);
        return m.get(field);
    }
    bool flag(int code, const std::string& field) { return std::get<bool>(stored(code, field)); }
    // Character fields come back padded to their width, hence the trim before comparing.
    std::string text(int code, const std::string& field) {
        return text::trim_right(std::get<std::string>(stored(code, field)));
    }
    // Goes through the same steps as a user: formula page, button, code. The code is typed with
    // trailing blanks, which must not matter. A failed ASSERT leaves this helper but not the test
    // that called it.
    void unlock(PayItemParametersForm& f) {
        f.page_changed(4, ui_);
        f.press("b_modos", ui_);
        ASSERT_TRUE(f.state("jelszo").visible);
        ASSERT_TRUE(f.edit("jelszo", std::string("5396  "), ui_));
        ASSERT_TRUE(f.unlocked());
    }
    std::filesystem::path settings_file_;
};

// The other tests write their own settings file; this one looks at the delivered file, without
// which the formulas could not be opened after an installation.
TEST_F(ParameterForm, InstallationDeliversTheServiceCode) {
    const auto s = schema::InstallSettings::load(schema::delivered_dir() / "install.ini");
    EXPECT_EQ(s.get(setup::k_formula_code_setting), "5396");
}

TEST_F(ParameterForm, OkStoresThePendingChangesOfEveryCode) {
    auto f = open();
    EXPECT_EQ(f->current_code(), 5);
    ASSERT_TRUE(f->edit("bberplus", true, ui_));
    ASSERT_TRUE(f->edit("alapsz2", Decimal(50), ui_));
    // 101 is over the limit of a percentage. The refused edit must not disturb the 50 entered
    // before it, which is what gets stored below.
    EXPECT_FALSE(f->edit("alapsz2", Decimal(101), ui_));
    f->press("c_kovetk", ui_);
    EXPECT_EQ(f->current_code(), 6);
    // The new code shows its own stored value, not the edit left pending on code 5.
    EXPECT_EQ(f->value("bberplus"), store::Value(false));
    ASSERT_TRUE(f->edit("torol", true, ui_));
    EXPECT_FALSE(flag(5, "bberplus")); // nothing is stored before Ok
    f->press("c_ok", ui_);
    EXPECT_TRUE(ui_.messages().empty());
    EXPECT_TRUE(flag(5, "bberplus"));
    EXPECT_EQ(std::get<Decimal>(stored(5, "alapsz2")), Decimal(50));
    EXPECT_TRUE(flag(6, "torol"));
}

// Code 5 is left with a pending change and code 6 is the one shown, so c_megs must tell the two
// apart.
TEST_F(ParameterForm, MegsemDropsOnlyTheCodeShown) {
    auto f = open();
    ASSERT_TRUE(f->edit("bberplus", true, ui_));
    f->press("c_kovetk", ui_);
    ASSERT_TRUE(f->edit("torol", true, ui_));
    f->press("c_megs", ui_);
    EXPECT_FALSE(f->has_pending(6));
    EXPECT_TRUE(f->has_pending(5));
    f->press("c_ok", ui_);
    EXPECT_TRUE(flag(5, "bberplus"));
    EXPECT_FALSE(flag(6, "torol"));
}

// Code 5 has a forbidden pair and code 6 a harmless change. If records were checked and written
// one by one, a fault in a later record would leave the earlier ones already stored.
TEST_F(ParameterForm, OkChecksEveryPendingRecordBeforeStoringAny) {
    auto f = open();
    ASSERT_TRUE(f->edit("atlag", true, ui_));
    ASSERT_TRUE(f->edit("vaspot", true, ui_));
    f->press("c_kovetk", ui_);
    ASSERT_TRUE(f->edit("torol", true, ui_));
    f->press("c_ok", ui_);
    EXPECT_EQ(ui_.messages(),
              std::vector<std::string>{"HIBA: Készenlét\nVasárnapi pótlék\nEgyütt nem lehet.\n"});
    EXPECT_EQ(f->current_code(), 5); // the form shows the refused record
    EXPECT_FALSE(flag(6, "torol"));
    EXPECT_FALSE(flag(5, "atlag"));
    // The refused Ok kept the pending changes, so taking back one flag is enough for the next Ok
    // to store both codes.
    ASSERT_TRUE(f->edit("vaspot", false, ui_));
    f->press("c_ok", ui_);
    EXPECT_TRUE(flag(5, "atlag"));
    EXPECT_TRUE(flag(6, "torol"));
}

TEST_F(ParameterForm, NavigationStopsAtBothEnds) {
    auto f = open();
    f->press("c_elozo", ui_);
    // Stepping back from the first code stays there; it does not wrap round to 7.
    EXPECT_EQ(f->current_code(), 5);
    f->press("c_utolso", ui_);
    f->press("c_kovetk", ui_);
    EXPECT_EQ(f->current_code(), 7);
    f->press("c_keres", ui_);
    EXPECT_TRUE(f->state("keres").visible);
    // The code may be typed without its leading blanks. A hit moves the form and hides the search
    // box again.
    ASSERT_TRUE(f->edit("keres", std::string("6"), ui_));
    EXPECT_EQ(f->current_code(), 6);
    EXPECT_FALSE(f->state("keres").visible);
    f->press("c_keres", ui_);
    ASSERT_TRUE(f->edit("keres", std::string("8"), ui_));
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Nincs ilyen jogcim kód"});
    // A miss does not stay on 6, the code shown before the search, but goes to the first code.
    EXPECT_EQ(f->current_code(), 5);
}

TEST_F(ParameterForm, FormulaOpensOnlyWithTheServiceCode) {
    auto f = open();
    EXPECT_FALSE(f->edit("alg1", std::string("berido"), ui_));
    f->page_changed(4, ui_);
    f->press("b_modos", ui_);
    // The edit returns true even for a wrong code; the refusal shows in the message, the closed
    // box and the fields that stay read-only.
    ASSERT_TRUE(f->edit("jelszo", std::string("1234"), ui_));
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"JELSZÓ: Érvénytelen!"});
    EXPECT_FALSE(f->unlocked());
    EXPECT_FALSE(f->state("jelszo").visible);
    EXPECT_TRUE(f->state("alg1").read_only);

    unlock(*f);
    EXPECT_FALSE(f->state("alg1").read_only);
    // Moving to another code and changing flags are shut off while the formula is open, so the
    // work stays on one record.
    EXPECT_FALSE(f->state("c_kovetk").enabled);
    EXPECT_FALSE(f->state("bberplus").enabled);
    EXPECT_TRUE(f->state("atvesz").visible);
    EXPECT_EQ(f->current_page(), 4);
    EXPECT_FALSE(f->edit("bberplus", true, ui_));

    // alg1 alone is unfinished here, yet accepted, because the expression may go on in alg2.
    ASSERT_TRUE(f->edit("alg1", std::string("ROUND(berido * 1.5"), ui_));
    EXPECT_EQ(f->value("szl"), store::Value(std::string("+")));
    // Drops the earlier notices, so the title checked next has to come from the alg2 edit.
    ui_.clear();
    // The two parts now form a complete expression, but one with an unknown name, and that is
    // refused at once.
    EXPECT_FALSE(f->edit("alg2", std::string(", 0) + nincsilyen"), ui_));
    EXPECT_EQ(ui_.last_title(), "HIBA");
    ASSERT_TRUE(f->edit("alg2", std::string(", 0) + tkieg.eltart"), ui_));
    // Blanking alg1 turns the mark to "-" although alg2 still holds text, in line with the rule
    // that a formula only in alg2 is not evaluated.
    ASSERT_TRUE(f->edit("alg1", std::string(" "), ui_));
    EXPECT_EQ(f->value("szl"), store::Value(std::string("-")));
    ASSERT_TRUE(f->edit("alg1", std::string("berido +"), ui_));
    ASSERT_TRUE(f->edit("alg2", std::string("1"), ui_));
    // Ok stores the formula and locks the page again, so the next change needs the code anew.
    f->press("c_ok", ui_);
    EXPECT_FALSE(f->unlocked());
    EXPECT_EQ(text(5, "alg1"), "berido +");
    EXPECT_EQ(text(5, "szl"), "+");

    // An installation without a service code keeps the formulas closed.
    PayItemParametersForm g(app_, schema::InstallSettings());
    ASSERT_TRUE(g.open(ui_));
    g.press("b_modos", ui_);
    ASSERT_TRUE(g.edit("jelszo", std::string(""), ui_));
    EXPECT_FALSE(g.unlocked());
}

TEST_F(ParameterForm, OkRefusesAFormulaThatDoesNotParse) {
    auto f = open();
    unlock(*f);
    // Accepted while typing for the same reason as any unfinished alg1; the whole expression is
    // judged at Ok.
    ASSERT_TRUE(f->edit("alg1", std::string("berido *"), ui_));
    f->press("c_ok", ui_);
    EXPECT_EQ(ui_.last_title(), "HIBA");
    // The refused text stays pending for correction, and the table keeps its blank formula.
    EXPECT_TRUE(f->has_pending(5));
    EXPECT_EQ(text(5, "alg1"), "");
}

TEST_F(ParameterForm, CopiesTheFormulaOfCodesUpTo250) {
    {
        store::Cursor m = db_->cursor("matrix");
        m.go(250);
        // Only the formula is set on this record, not its "szl". The "+" expected after the copy
        // therefore comes from the formula being there, not from the source record.
        m.replace("alg1", "a_mnap * 8");
        m.go(251);
        m.replace("alg1", "a_mnap * 9");
    }
    auto f = open();
    unlock(*f);
    EXPECT_FALSE(f->edit("atvesz", Decimal(251), ui_));
    // A blank alg1 is 100 spaces, the full width of the field.
    EXPECT_EQ(f->value("alg1"), store::Value(std::string(100, ' ')));
    // Zero is accepted but copies nothing, so no pending change arises.
    ASSERT_TRUE(f->edit("atvesz", Decimal(0), ui_));
    EXPECT_FALSE(f->has_pending(5));
    ASSERT_TRUE(f->edit("atvesz", Decimal(250), ui_));
    EXPECT_EQ(text::trim_right(std::get<std::string>(f->value("alg1"))), "a_mnap * 8");
    EXPECT_EQ(f->value("szl"), store::Value(std::string("+")));
    ASSERT_TRUE(f->edit("atvesz", Decimal(3), ui_));
    // Record 4 has a blank formula, so the copy made from record 3 just before is replaced by
    // blanks and the mark falls back to "-".
    ASSERT_TRUE(f->edit("atvesz", Decimal(4), ui_)); // an empty formula clears the one shown
    EXPECT_EQ(text::trim_right(std::get<std::string>(f->value("alg1"))), "");
    EXPECT_EQ(f->value("szl"), store::Value(std::string("-")));

    // Activating the formula page again locks it; Mégsem drops the copy.
    f->press("c_megs", ui_);
    EXPECT_FALSE(f->unlocked());
    EXPECT_FALSE(f->has_pending(5));
}

} // namespace
