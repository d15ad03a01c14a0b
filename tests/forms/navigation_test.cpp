#include <gtest/gtest.h>

#include "core/text.h"
#include "forms/navigation.h"
#include "platform/prompt/scripted_ui.h"
#include "platform/store/database.h"
#include "support/temp_dir.h"

using namespace dax;
using namespace dax::platform::store;
using dax::forms::a_kertxt;
using dax::forms::k_kertxt;
using dax::forms::KodMode;
using dax::forms::navigate;

namespace {

// A code table with the tags the search boxes use.
class Navigation : public ::testing::Test {
protected:
    Navigation() {
        catalogue_.add({"kodt",
                        {C("azon", 15), C("kod", 3), C("megn", 20)},
                        {{"azon", "azon"}, {"kod", "kod"}, {"megn", "UPPER(megn)"}}});
        OpenOptions o;
        o.database = dir_.path() / "dax.db";
        o.create = true;
        db_ = Database::open(catalogue_, o);
        db_->create_missing_tables();
    }
    Cursor table(std::initializer_list<std::array<const char*, 3>> rows) {
        Cursor c = db_->cursor("kodt");
        for (const auto& r : rows) {
            c.append_blank();
            c.replace("azon", r[0]);
            c.replace("kod", r[1]);
            c.replace("megn", r[2]);
        }
        c.go_top();
        return c;
    }

    dax::testing::TempDir dir_;
    Catalogue catalogue_;
    std::unique_ptr<Database> db_;
    platform::prompt::ScriptedUi ui_;
};

} // namespace

TEST_F(Navigation, MovesStopAtTheEndsOfTheTable) {
    Cursor t = table(
        {{"001000001", "1", "Alma"}, {"001000002", "2", "Körte"}, {"001000003", "3", "Szilva"}});
    struct Step {
        const char* button;
        std::int64_t recno; // where the cursor stands after it
    } steps[] = {
        {"c_utolso", 3}, {"c_kovetk", 3}, {"c_kovetk", 3}, {"c_elozo", 2}, {"c_elso", 1},
        {"c_elozo", 1},  {"c_elozo", 1},  {"c_kovetk", 2}, {"a_bott", 3},  {"a_plus", 3},
        {"a_top", 1},    {"a_min", 1},    {"next", 2},     {"prev", 1},
    };
    for (const auto& s : steps) {
        EXPECT_TRUE(navigate(t, s.button));
        EXPECT_EQ(t.recno(), s.recno) << s.button;
        EXPECT_FALSE(t.eof()) << s.button;
    }
    EXPECT_FALSE(navigate(t, "c_keres"));
    EXPECT_EQ(t.recno(), 1);
}

TEST_F(Navigation, FilteredRowsAreNotVisited) {
    Cursor t = table(
        {{"001000001", "1", "Alma"}, {"002000002", "2", "Körte"}, {"001000003", "3", "Szilva"}});
    t.set_filter([](const Cursor& c) { return c.str("azon").substr(0, 3) == "001"; });
    t.go_top();
    navigate(t, "c_kovetk");
    EXPECT_EQ(t.recno(), 3);
    navigate(t, "c_kovetk");
    EXPECT_EQ(t.recno(), 3);
    navigate(t, "c_elozo");
    EXPECT_EQ(t.recno(), 1);
}

TEST_F(Navigation, EveryMoveOnAnEmptyTableEndsAtTheEnd) {
    Cursor t = table({});
    for (const char* b : {"c_kovetk", "c_elozo", "c_elso", "c_utolso", "a_plus", "a_min"}) {
        navigate(t, b);
        EXPECT_TRUE(t.eof()) << b;
    }
}

TEST_F(Navigation, SearchBoxFindsByCodeOrNameAndFallsBackToTheFirstRow) {
    Cursor t = table(
        {{"001000007", "7", "Szilva"}, {"001000002", "2", "Alma"}, {"001000005", "5", "Körte"}});
    struct Case {
        const char* typed;
        bool found;
        const char* megn; // the row it stands on
        const char* message;
    } cases[] = {
        {"001000005", true, "Körte", ""},
        {"009", false, "Alma", "HIBA: Nincs ilyen azonositó"}, // first row of tag azon
        {"körte  ", true, "Körte", ""},
        {"  ", true, "Alma", ""}, // first row of tag megn
        {"Barack", false, "Alma", "HIBA: Nincs ilyen Név"},
    };
    for (const auto& c : cases) {
        ui_.clear();
        EXPECT_EQ(a_kertxt(t, c.typed, ui_), c.found) << c.typed;
        EXPECT_EQ(text::trim_right(t.str("megn")), c.megn) << c.typed;
        const auto msgs = ui_.messages();
        EXPECT_EQ(msgs.empty() ? "" : msgs.front(), c.message) << c.typed;
    }
}

TEST_F(Navigation, CodeBoxAppendsOnlyANewCode) {
    Cursor t = table({{"", "10", "Tíz"}});
    EXPECT_FALSE(k_kertxt(t, KodMode::NewCode, "10", ui_));
    EXPECT_EQ(ui_.last_text(), "Már van ilyen kód");
    EXPECT_EQ(ui_.last_title(), "HIBA");
    EXPECT_FALSE(k_kertxt(t, KodMode::NewCode, "0", ui_)); // cancels without a word
    EXPECT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(t.count(), 1);
    // "1" is new although "10" begins with it.
    EXPECT_TRUE(k_kertxt(t, KodMode::NewCode, "1", ui_));
    EXPECT_EQ(t.count(), 2);
    EXPECT_EQ(text::trim_right(t.str("kod")), "1");

    ui_.clear();
    EXPECT_FALSE(k_kertxt(t, KodMode::Search, "99", ui_));
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Nincs ilyen kód"});
    EXPECT_TRUE(k_kertxt(t, KodMode::Search, "tíz", ui_));
    EXPECT_EQ(text::trim_right(t.str("kod")), "10");
}
