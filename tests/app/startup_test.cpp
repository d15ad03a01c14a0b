/*
 * Runs the start-up sequence against throwaway directories and a scripted prompt. app::prepare
 * fills an AppContext from a data and a home directory; app::upgrade_and_login then runs the steps
 * handed to it, here the table upgrade and, in one test, a login. The tests judge the outcome by
 * what is in the database file and by the messages the prompt collected. prepare has to come
 * first, because the context's database path and workstation name are used by the calls after it.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

#include "app/startup.h"
#include "app/workstation.h"
#include "core/text.h"
#include "platform/prompt/scripted_ui.h"
#include "platform/store/cursor.h"
#include "schema/catalogue.h"
#include "schema/delivered.h"
#include "schema/upgrade.h"
#include "schema/widths.h"
#include "support/data_home.h"
#include "support/temp_dir.h"

using namespace dax;
using dax::testing::TempDir;

namespace {

// The login step stays unset. upgrade_and_login still returns true without it, so the tests that
// use these steps need no user and no password.
app::StartupSteps upgrade_only() {
    app::StartupSteps s;
    s.upgrade = [](forms::AppContext& c, platform::prompt::Ui& u) {
        return schema::fmodi(c.database_file(), schema::delivered_dir(), u);
    };
    return s;
}

} // namespace

TEST(Startup, NewDataDirectoryGetsItsTables) {
    TempDir data("dax17w");
    TempDir home("home");
    platform::prompt::ScriptedUi ui;
    forms::AppContext ctx;
    ASSERT_TRUE(app::prepare(ctx, data.path(), home.path(), ui));
    EXPECT_EQ(ctx.fo_cegn, " "); // no database yet: a blank firm label
    // prepare alone creates no database; the file comes with the upgrade step below.
    EXPECT_FALSE(std::filesystem::exists(ctx.database_file()));
    ASSERT_TRUE(app::upgrade_and_login(ctx, upgrade_only(), ui));
    EXPECT_TRUE(ui.messages().empty());
    auto env = ctx.open_env();
    // Walks the catalogue instead of a fixed list, so a table added to the schema is checked
    // without a change here.
    for (const auto& t : env->catalogue().tables())
        EXPECT_TRUE(env->has_table(t.name)) << t.name;
}

TEST(Startup, FirmNameFromTheWorkstationRow) {
    TempDir data("dax17w");
    TempDir home("home");
    platform::prompt::ScriptedUi ui;
    forms::AppContext ctx;
    ASSERT_TRUE(app::prepare(ctx, data.path(), home.path(), ui));
    ASSERT_TRUE(app::upgrade_and_login(ctx, upgrade_only(), ui));
    // No hvez row yet: blank.
    EXPECT_EQ(app::read_firm_name(ctx.database_file(), ctx.workstation), " ");
    {
        // The inner scope closes the environment and its cursor before the name is read back
        // through the file's path.
        auto env = ctx.open_env();
        auto hvez = env->cursor("hvez");
        hvez.append_blank();
        hvez.replace("gep", ctx.workstation);
        hvez.replace("cegnev", "Minta Kft.");
        // A second row, for another workstation, makes the read choose by gep: taking the last row
        // would give "Más Bt.".
        hvez.append_blank();
        hvez.replace("gep", "MASIK");
        hvez.replace("cegnev", "Más Bt.");
    }
    EXPECT_EQ(app::read_firm_name(ctx.database_file(), ctx.workstation), "Minta Kft.");
    // A fresh context shows that prepare itself fills fo_cegn from the row, now that there is a
    // database.
    forms::AppContext again;
    ASSERT_TRUE(app::prepare(again, data.path(), home.path(), ui));
    EXPECT_EQ(again.fo_cegn, "Minta Kft.");
}

TEST(Startup, TheFirmNameReadWritesNothingAndGivesUpSoonWhenTheFileIsHeld) {
    TempDir data("dax17w");
    const auto file = data.path() / "dax.db";
    { std::ofstream(file.string()); } // an empty file, in a folder start-up may refuse
    EXPECT_EQ(app::read_firm_name(file, "GEP1"), " ");
    EXPECT_EQ(std::filesystem::file_size(file), 0u);
    // Counts the directory's entries: one is dax.db itself, so a file left beside it would make
    // two.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data.path()),
                            std::filesystem::directory_iterator()),
              1); // no journal, no lock file

    TempDir home("home");
    platform::prompt::ScriptedUi ui;
    forms::AppContext ctx;
    // The empty file has to go, so that the start-up below begins in a directory without a
    // database.
    std::filesystem::remove(file);
    ASSERT_TRUE(app::prepare(ctx, data.path(), home.path(), ui));
    ASSERT_TRUE(app::upgrade_and_login(ctx, upgrade_only(), ui));
    {
        auto env = ctx.open_env();
        env->cursor("hvez").append(
            {{"gep", ctx.workstation}, {"cegnev", std::string("Minta Kft.")}});
    }
    auto holder = ctx.open_env(true); // another workstation holds the whole file
    // The limit is on waiting: the read must fall back to the blank label within two seconds. The
    // steady clock is not moved when the wall clock is set.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(app::read_firm_name(ctx.database_file(), ctx.workstation), " ");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    holder.reset();
    // The same call now finds the row, so the blank above came from the held file and not from
    // missing data.
    EXPECT_EQ(app::read_firm_name(ctx.database_file(), ctx.workstation), "Minta Kft.");
}

TEST(Startup, UnopenableDatabaseIsReported) {
    TempDir data("dax17w");
    TempDir home("home");
    platform::prompt::ScriptedUi ui;
    forms::AppContext ctx;
    ASSERT_TRUE(app::prepare(ctx, data.path(), home.path(), ui));
    std::filesystem::create_directory(ctx.database_file()); // a folder where the file should be
    EXPECT_FALSE(app::upgrade_and_login(ctx, upgrade_only(), ui));
    // The prompt was not cleared after prepare, so a count of one also shows that prepare reported
    // nothing.
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.last_title(), "HIBA");
}

TEST(Workstation, OkfilOnMissingAndEmptyWorkTables) {
    TempDir data("dax17w");
    TempDir home("home");
    platform::prompt::ScriptedUi ui;
    forms::AppContext ctx;
    ASSERT_TRUE(app::prepare(ctx, data.path(), home.path(), ui));
    ASSERT_TRUE(app::upgrade_and_login(ctx, upgrade_only(), ui));
    auto env = ctx.open_env();

    auto r = app::okfil(*env, ui, ctx.workstation, ctx.workdir, "W2");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(ui.messages().back(), "MEGJEGYZÉS: Nincs értékelhető adat");

    // The name is built by work_table_name, which is how okfil finds the table from the
    // workstation and the bare "W2".
    platform::store::TableDef def{
        app::work_table_name(ctx.workstation, "W2"), {platform::store::C("azon", 15)}, {}};
    env->create_work_table(def);
    ui.clear();
    r = app::okfil(*env, ui, ctx.workstation, ctx.workdir, "W2");
    EXPECT_FALSE(r.ok);
    ASSERT_TRUE(r.table.has_value()); // the empty table stays open
    // For a workstation GEP1 filx would be WGEP1W2. filu puts workdir straight before it and adds
    // no separator.
    EXPECT_EQ(r.filx, "W" + ctx.workstation + "W2");
    EXPECT_EQ(r.filu, ctx.workdir + r.filx);
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"MEGJEGYZÉS: Nincs értékelhető adat"});

    // A deleted row still counts as a row.
    r.table->append_blank();
    r.table->del();
    ui.clear();
    r = app::okfil(*env, ui, ctx.workstation, ctx.workdir, "W2");
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(ui.messages().empty());
}

namespace {

// Opens a connection of its own, so it returns what the file holds and not what a test's context
// has read. The stamp is version1 of the first kkonst row; the connection closes on return.
std::string stamp_of(const std::filesystem::path& db_file) {
    platform::store::OpenOptions o;
    o.database = db_file;
    auto db = platform::store::Database::open(schema::catalogue(), o);
    auto k = db->cursor("kkonst");
    k.go_top();
    return text::trim(k.str("version1"));
}

// Another workstation in the program: a process that holds a begun edit on the data directory
// until `release` is called.
class OtherWorkstation {
public:
    // Returns once the child has begun its edit or has failed. The child reports with one byte on
    // `ready`; if it exits before that, its end of the pipe closes, read returns 0 and ready() is
    // false. Throws when a pipe cannot be made.
    explicit OtherWorkstation(const std::filesystem::path& db_file) {
        int ready[2], hold[2];
        if (::pipe(ready) != 0 || ::pipe(hold) != 0) throw std::runtime_error("pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(hold[1]);
            // The child leaves by _exit on each path: returning would run the rest of the tests a
            // second time in the copied process. _exit runs no destructors either, so the edit is
            // left uncommitted.
            try {
                platform::store::OpenOptions o;
                o.database = db_file;
                auto db = platform::store::Database::open(schema::catalogue(), o);
                db->begin();
                auto k = db->cursor("kkonst");
                k.go_top();
                // Writes k11 and leaves version1 alone, so the stamp compared later cannot have
                // come from here.
                k.replace("k11", 1);
                char c = 1;
                if (::write(ready[1], &c, 1) != 1) ::_exit(2);
                // Nothing is ever written to `hold`; read returns 0 when the parent closes its
                // end. The child had to close its own copy of that end first, or the end of file
                // would not come.
                while (::read(hold[0], &c, 1) > 0) {
                }
                ::_exit(0);
            } catch (...) {
                ::_exit(3);
            }
        }
        ::close(ready[1]);
        ::close(hold[0]);
        hold_ = hold[1];
        char c = 0;
        // The parent's copy of the write end is closed by now; with it open, this read would wait
        // for ever on a child that died early.
        ready_ = ::read(ready[0], &c, 1) == 1;
        ::close(ready[0]);
    }
    ~OtherWorkstation() { release(); }
    bool ready() const { return ready_; }
    // Closing the pipe lets the child go, and waitpid makes sure it is gone before this returns.
    // Setting pid_ to 0 makes a second call, such as the destructor's after an explicit release,
    // do nothing.
    void release() {
        if (pid_ <= 0) return;
        ::close(hold_);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = 0;
    }

private:
    pid_t pid_ = 0;
    int hold_ = -1;
    bool ready_ = false;
};

} // namespace

TEST(Startup, AnOlderDataDirectoryInUseElsewhereStopsBeforeTheLoginUnchanged) {
    TempDir data("dax17w");
    TempDir home("home");
    dax::testing::ScopedDataHome trash;
    platform::prompt::ScriptedUi ui;
    forms::AppContext ctx;
    ASSERT_TRUE(app::prepare(ctx, data.path(), home.path(), ui));
    ASSERT_TRUE(app::upgrade_and_login(ctx, upgrade_only(), ui));
    {
        auto db = ctx.open_env(true);
        auto k = db->cursor("kkonst");
        k.go_top();
        // The tables are already current; only the stamp is set back, which gives the next upgrade
        // something to do.
        k.replace("version1", "dax161231");
    }
    bool logged_in = false;
    app::StartupSteps steps;
    steps.upgrade = [](forms::AppContext& c, platform::prompt::Ui& u) {
        return schema::fmodi(c.database_file(), schema::delivered_dir(), u, 300);
    };
    // The assignment yields true, so the step notes that it ran and reports success in one
    // expression.
    steps.login = [&](forms::AppContext&, platform::prompt::Ui&) { return logged_in = true; };
    {
        // The destructor at the end of this scope waits for the child, so the file is free again
        // when the stamp is read.
        OtherWorkstation other(ctx.database_file());
        ASSERT_TRUE(other.ready());
        EXPECT_FALSE(app::upgrade_and_login(ctx, steps, ui));
        EXPECT_FALSE(logged_in);
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.last_title(), "HIBA");
        // rfind from position 0 tests for a prefix: it gives 0 only when the text begins with this
        // line.
        EXPECT_EQ(ui.last_text().rfind("A program nem indítható.\n", 0), 0u) << ui.last_text();
        EXPECT_NE(ui.last_text().find("egy másik munkahely használja"), std::string::npos)
            << ui.last_text();
    }
    EXPECT_EQ(stamp_of(ctx.database_file()), "dax161231");

    // Alone: the upgrade runs and says so once.
    ui.clear();
    EXPECT_TRUE(app::upgrade_and_login(ctx, steps, ui));
    EXPECT_TRUE(logged_in);
    EXPECT_EQ(ui.messages(),
              std::vector<std::string>{"KÖZLEMÉNY: A program módositást hajtott végre az "
                                       "adatbázisban.\nA verzió száma: dax171235"});
    EXPECT_EQ(stamp_of(ctx.database_file()), "dax171235");
    ui.clear();
    // The stamp is already dax171235, so this third run has nothing to announce.
    EXPECT_TRUE(app::upgrade_and_login(ctx, steps, ui));
    EXPECT_TRUE(ui.messages().empty());
}
