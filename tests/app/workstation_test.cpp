#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/startup.h"
#include "app/workstation.h"
#include "platform/prompt/scripted_ui.h"
#include "platform/store/cursor.h"
#include "schema/catalogue.h"
#include "support/logged_in.h"
#include "support/temp_dir.h"

using namespace dax;
using dax::testing::TempDir;

TEST(Workstation, IdFromNetworkIdentification) {
    struct Case {
        const char* identification;
        const char* id;
    } cases[] = {
        {"PC01#user1", "PC01"},
        {"AB#user1", "ABuser1"}, // "#" before four kept characters is dropped
        {"KÉSZ-PC#x", "KSZPC"},  // accented letter and hyphen dropped; "#" after five kept
        {"#", "01"},             // empty machine name and user
        {"", "01"},
        {"-- .#é", "01"},      // nothing kept
        {"ABC#DE#F", "ABCDE"}, // the first "#" after four kept characters ends it
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::xw(c.identification), c.id) << c.identification;
}

TEST(Workstation, WorkingDirectory) {
    TempDir data("dax17w");
    TempDir home("home");
    // No wkdir.ini: the default under the home folder, created owner-only.
    EXPECT_EQ(app::daxdir(data.path(), home.path()), (home.path() / "daxwk").string() + "/");
    auto perms = std::filesystem::status(home.path() / "daxwk").permissions();
    EXPECT_EQ(perms & std::filesystem::perms::all, std::filesystem::perms::owner_all);

    // A hand-edited file with a line end and blanks after the path.
    auto wk = home.path() / "munka";
    std::ofstream(data.path() / "wkdir.ini") << wk.string() << "  \r\n";
    EXPECT_EQ(app::daxdir(data.path(), home.path()), wk.string() + "/");
    EXPECT_TRUE(std::filesystem::is_directory(wk));

    // Empty file: the default.
    std::ofstream(data.path() / "wkdir.ini", std::ios::trunc).flush();
    EXPECT_EQ(app::daxdir(data.path(), home.path()), (home.path() / "daxwk").string() + "/");

    // A folder that cannot be made is an error naming it.
    std::ofstream(data.path() / "wkdir.ini", std::ios::trunc) << "/proc/nincs/ilyen";
    try {
        app::daxdir(data.path(), home.path());
        FAIL() << "expected WorkDirError";
    } catch (const app::WorkDirError& e) {
        EXPECT_NE(std::string(e.what()).find("/proc/nincs/ilyen"), std::string::npos);
    }
}

TEST(Workstation, TheWorkFolderAndFileAreOwnerOnlyAlsoInAFolderThatStands) {
    namespace fs = std::filesystem;
    TempDir data("dax17w");
    TempDir home("home");
    const fs::path wk = home.path() / "munka";
    fs::create_directories(wk);
    fs::permissions(wk, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);
    std::ofstream(data.path() / "wkdir.ini") << wk.string();
    forms::AppContext ctx;
    auto db = dax::testing::open_new_data_dir(ctx, data.path(),
                                              fs::path(app::daxdir(data.path(), home.path())));
    EXPECT_EQ(fs::status(wk).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(fs::status(wk / "WGEP1.db").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST(Workstation, TheProgramsEndLeavesNothingOfDroppedWorkTablesInTheWorkFile) {
    TempDir data("dax17w");
    TempDir work("work");
    forms::AppContext ctx;
    auto db = dax::testing::open_new_data_dir(ctx, data.path(), work.path());
    const platform::store::TableDef list{"WGEP1NEV", {platform::store::C("tnev", 40)}, {}};
    db->create_work_table(list);
    {
        platform::store::Transaction tx(*db);
        platform::store::Cursor c = db->cursor("WGEP1NEV");
        for (int i = 0; i < 3000; ++i)
            c.append({{"tnev", "Dolgozó Neve " + std::to_string(10000 + i)}});
        tx.commit();
    }
    db->create_work_table({"WGEP1KIS", {platform::store::C("x", 1)}, {}}); // a table that stays
    db->drop_work_table("WGEP1NEV");
    db.reset();
    const auto names_left = [&] {
        std::ifstream in(work.path() / "WGEP1.db", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        int n = 0;
        for (std::size_t at = 0; (at = bytes.find("Dolgozó Neve ", at)) != std::string::npos; ++at)
            ++n;
        return n;
    };
    ASSERT_GT(names_left(), 0); // the run's speed: nothing wiped while it works
    app::end_program(ctx);
    EXPECT_EQ(names_left(), 0);
    db = ctx.open_env();
    EXPECT_TRUE(db->has_work_table("WGEP1KIS"));
}

TEST(Workstation, DateHelpers) {
    EXPECT_EQ(homax(Date(2016, 2, 10)), Date(2016, 2, 29));
    EXPECT_EQ(homax(Date(2017, 2, 10)), Date(2017, 2, 28));
    EXPECT_EQ(homax(Date(2017, 4, 30)), Date(2017, 4, 30));
    EXPECT_EQ(dowx(Date(2017, 1, 1)), 1);
}

TEST(Startup, StartDirectoryMustHold17) {
    struct Case {
        const char* path;
        bool ok;
    } cases[] = {{"/home/a/dax17w", true},
                 {"/data/2017/ber", true},
                 {"/home/a/dax16w", false},
                 {"/x/1/7", false}};
    for (const auto& c : cases)
        EXPECT_EQ(app::start_dir_allowed(c.path), c.ok) << c.path;
}

TEST(Startup, RefusedDirectoryWritesNothing) {
    TempDir data("dax16w");
    TempDir home("home");
    platform::prompt::ScriptedUi ui;
    forms::AppContext ctx;
    EXPECT_FALSE(app::prepare(ctx, data.path(), home.path(), ui));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0], "HIBA: A program ebben a könyvtárban nem futhat.");
    EXPECT_TRUE(std::filesystem::is_empty(data.path()));
    EXPECT_FALSE(std::filesystem::exists(home.path() / "daxwk"));
}
