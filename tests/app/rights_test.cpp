#include <gtest/gtest.h>

#include "app/rights.h"
#include "forms/working_form.h"
#include "login_fixture.h"

using namespace dax;
using namespace dax::app;

namespace {

class Rights : public fixture::DataDir {
protected:
    void grant(const std::string& usern, const std::string& ablak, bool jog = true) {
        add_row("jog", {{"usern", usern}, {"ablak", ablak}, {"jog", jog}});
    }
};

// A working form that only opens.
class Probe : public forms::WorkingForm {
public:
    Probe(const forms::AppContext& app, std::string name)
        : WorkingForm(app, false), name_(std::move(name)) {}
    forms::Form layout() const override { return {name_, "Próba"}; }
    forms::Value value(const std::string&) const override { return std::string(); }
    bool edit(const std::string&, const forms::Value&, platform::prompt::Ui&) override {
        return false;
    }

private:
    std::string name_;
};

const std::vector<std::string> k_notice = {"KÖZLEMÉNY: Ha Ön ezt a programot használni "
                                           "szeretné,\nközölje a rendszergazdával,\nhogy a "
                                           "jogosultságot állitsa be!"};

} // namespace

TEST(Administrator, OnlyTheNameInAnyCase) {
    for (const char* yes : {"RENDSZERGAZDA", "rendszergazda", "RendszerGazda", "RENDSZERGAZDA  "})
        EXPECT_TRUE(is_administrator(yes)) << yes;
    for (const char* no : {"RENDSZERGAZDA2", " RENDSZERGAZDA", "RENDSZER", ""})
        EXPECT_FALSE(is_administrator(no)) << no;
}

TEST_F(Rights, OnlyTheExactKeyGivesARight) {
    grant("KATI", "CKRB");
    grant("KATI", "KRB2", false);
    grant("RENDSZERGAZDA2", "CEGVAL");
    struct Case {
        const char* user;
        const char* form;
        bool allowed;
    };
    const Case cases[] = {
        {"KATI", "ckrb", true},
        {"KATI", "CKRB", true},
        {"KATI", "krb2", false}, // a row whose jog is false
        {"KATI", "ckr", false},  // a name that begins another's
        {"KATI", "cegval", false},
        {"kati", "ckrb", false}, // names differ by letter case
        {"KATIKA", "ckrb", false},
        {"KAT", "ckrb", false},
        {"RENDSZERGAZDA2", "cegval", true},
        {"RENDSZERGAZDA2", "ckrb", false},
        {"rendszergazda", "ckrb", true},
        {"RendszerGazda", "barmi", true},
        {"", "ckrb", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(has_right(*db_, c.user, c.form), c.allowed) << c.user << " " << c.form;
}

TEST_F(Rights, DeclaredNamesShareTheirRight) {
    const std::pair<const char*, const char*> declared[] = {
        {"k4te", "K4L"},     {"gyszabny", "GYNAPNY"}, {"apanap", "TVOSZ"}, {"k58", "K1358"},
        {"bernyk", "BERNY"}, {"sglis", "BERLIS"},     {"ny29", "CSKNY"},   {"quvjav", "JARUL"},
    };
    for (const auto& [form, key] : declared) {
        EXPECT_EQ(rights_key(form), key);
        grant("MENU", text::upper(form)); // the menu name gives nothing
        grant("DECL", key);
        EXPECT_FALSE(has_right(*db_, "MENU", form)) << form;
        EXPECT_TRUE(has_right(*db_, "DECL", form)) << form;
        EXPECT_TRUE(has_right(*db_, "DECL", key)) << form; // a form that declares it itself
    }
    EXPECT_EQ(rights_key("ckrb"), "CKRB");
}

TEST_F(Rights, CheckUsesTheSessionUserAndTellsWhy) {
    add_hvez("GEP1", "RENDSZERGAZDA", "001"); // what the workstation row says is not trusted
    grant("KATI", "CKRB");
    ctx_.session_user = "KATI";
    EXPECT_TRUE(check_right(ctx_, "ckrb", ui_));
    EXPECT_TRUE(ui_.log().empty());
    EXPECT_FALSE(check_right(ctx_, "krb2", ui_));
    EXPECT_EQ(ui_.messages(), k_notice);

    // The users form, the about box and the exit form are open to everybody.
    ui_.clear();
    for (const char* form : {"jog", "nevjegy", "vege", "JOG"})
        EXPECT_TRUE(check_right(ctx_, form, ui_)) << form;
    EXPECT_TRUE(ui_.log().empty());

    // No one logged in: even a row with a blank user grants nothing; the exempt forms still open.
    grant("", "CKRB");
    ctx_.session_user.clear();
    EXPECT_FALSE(check_right(ctx_, "ckrb", ui_));
    EXPECT_EQ(ui_.messages(), k_notice);
    EXPECT_TRUE(check_right(ctx_, "jog", ui_));
}

TEST_F(Rights, ARefusedWorkingFormDoesNotOpen) {
    add_hvez("GEP1", "KATI", "001");
    grant("KATI", "CKRB");
    ctx_.session_user = "KATI";
    install_rights_check(ctx_);
    Probe refused(ctx_, "krb2");
    EXPECT_FALSE(refused.open(ui_));
    EXPECT_EQ(ui_.messages(), k_notice);
    ui_.clear();
    Probe allowed(ctx_, "ckrb");
    EXPECT_TRUE(allowed.open(ui_));
    EXPECT_TRUE(ui_.log().empty());
}

TEST_F(Rights, NewDataDirectoryGetsTheMenusFormsOnce) {
    EXPECT_TRUE(seed_ablak(*db_));
    const auto menu = menu_ablak_rows();
    const auto first = rows("ablak", {"ablak", "megn"});
    ASSERT_EQ(first.size(), menu.size());
    // The tools, which no bar opens, stand beside the menu's forms.
    EXPECT_NE(std::find(first.begin(), first.end(), "PRIKRB|Levonás prioritások"), first.end());
    EXPECT_EQ(first[0], "CEGVAL|Cég+dátum választás");
    EXPECT_NE(std::find(first.begin(), first.end(), "JOG|Adat hozzáférés"), first.end());
    // The one-off conversion, the holiday tools and the deducted contributions list that no bar
    // opens have their own entries.
    for (const char* own :
         {"ELTART|Eltartottak átvétele a régi adatokból",
          "STARTA|Automatikus szabadság számitás 2017. évr",
          "MODISZAB|Előző évi 69-es napok a szabadsághoz",
          "SZABKORR|Szabadság csökkentés 69-es napokkal", "JARUL|Levont járulékok"})
        EXPECT_NE(std::find(first.begin(), first.end(), own), first.end()) << own;
    // The exit form is not under rights control.
    for (const auto& r : first)
        EXPECT_NE(r.substr(0, 5), "VEGE|");
    EXPECT_FALSE(seed_ablak(*db_));
    EXPECT_EQ(rows("ablak", {"ablak"}).size(), menu.size());
}

TEST_F(Rights, AbkrRebuildsTheFormsListFromTheMenu) {
    seed_ablak(*db_);
    // A form dropped by hand, one added by hand, and rights on both kinds.
    db_->exec("DELETE FROM ablak WHERE ablak LIKE 'CKRB%'");
    add_row("ablak", {{"ablak", "K1358"}, {"megn", "Kézzel"}});
    grant("KATI", "K1358");
    grant("KATI", "CEGVAL");
    grant("PETI", "K1358", false);
    const auto before = rows("ablak", {"ablak"}).size();

    db_.reset();
    std::vector<AblakRow> list;
    {
        auto exclusive = ctx_.open_env(true);
        list = abkr(*exclusive);
    }
    platform::store::OpenOptions o;
    o.database = ctx_.database_file();
    db_ = platform::store::Database::open(schema::catalogue(), o);

    const auto menu = menu_ablak_rows();
    EXPECT_EQ(before, menu.size()); // one less, one more
    EXPECT_EQ(list.size(), menu.size());
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end(),
                               [](const auto& a, const auto& b) { return a.ablak < b.ablak; }));
    const auto has = [&](const std::string& name) {
        return std::any_of(list.begin(), list.end(),
                           [&](const auto& r) { return r.ablak == name; });
    };
    EXPECT_TRUE(has("CKRB"));
    EXPECT_TRUE(has("ELTART"));
    EXPECT_TRUE(has("JARUL"));
    EXPECT_TRUE(has("PRIKRB"));
    EXPECT_FALSE(has("K1358"));
    EXPECT_EQ(rows("jog", {"usern", "ablak"}), std::vector<std::string>{"KATI|CEGVAL"});
    // Packed: no deleted row is left behind.
    for (const char* t : {"ablak", "jog"}) {
        auto c = db_->cursor(t);
        EXPECT_EQ(c.reccount(), c.count()) << t;
    }
}
