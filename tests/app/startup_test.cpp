#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "app/startup.h"
#include "app/workstation.h"
#include "core/text.h"
#include "platform/prompt/scripted_ui.h"
#include "platform/store/cursor.h"
#include "schema/delivered.h"
#include "schema/upgrade.h"
#include "schema/widths.h"
#include "support/temp_dir.h"

using namespace dax;
using dax::testing::TempDir;

namespace {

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
    EXPECT_FALSE(std::filesystem::exists(ctx.database_file()));
    ASSERT_TRUE(app::upgrade_and_login(ctx, upgrade_only(), ui));
    EXPECT_TRUE(ui.messages().empty());
    auto env = ctx.open_env();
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
        auto env = ctx.open_env();
        auto hvez = env->cursor("hvez");
        hvez.append_blank();
        hvez.replace("gep", ctx.workstation);
        hvez.replace("cegnev", "Minta Kft.");
        hvez.append_blank();
        hvez.replace("gep", "MASIK");
        hvez.replace("cegnev", "Más Bt.");
    }
    EXPECT_EQ(app::read_firm_name(ctx.database_file(), ctx.workstation), "Minta Kft.");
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
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data.path()),
                            std::filesystem::directory_iterator()),
              1); // no journal, no lock file

    TempDir home("home");
    platform::prompt::ScriptedUi ui;
    forms::AppContext ctx;
    std::filesystem::remove(file);
    ASSERT_TRUE(app::prepare(ctx, data.path(), home.path(), ui));
    ASSERT_TRUE(app::upgrade_and_login(ctx, upgrade_only(), ui));
    {
        auto env = ctx.open_env();
        env->cursor("hvez").append(
            {{"gep", ctx.workstation}, {"cegnev", std::string("Minta Kft.")}});
    }
    auto holder = ctx.open_env(true); // another workstation holds the whole file
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(app::read_firm_name(ctx.database_file(), ctx.workstation), " ");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    holder.reset();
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

    platform::store::TableDef def{
        app::work_table_name(ctx.workstation, "W2"), {platform::store::C("azon", 15)}, {}};
    env->create_work_table(def);
    ui.clear();
    r = app::okfil(*env, ui, ctx.workstation, ctx.workdir, "W2");
    EXPECT_FALSE(r.ok);
    ASSERT_TRUE(r.table.has_value()); // the empty table stays open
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
