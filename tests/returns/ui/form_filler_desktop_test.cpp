/*
 * Runs a real shell script through the background starter and checks that the call comes back
 * after the script has ended, with Qt events handled meanwhile.
 */
#include "returns/ui/form_filler_desktop.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <fstream>

#include "support/temp_dir.h"

namespace dax::returns::ui {
namespace {

namespace fs = std::filesystem;

TEST(FormFillerDesktop, StartScriptIsWaitedForWhileEventsGoOn) {
    dax::testing::TempDir dir("abev");
    const fs::path script = dir.path() / "abevjava_start";
    const fs::path out = dir.path() / "ran.txt";
    // The script sleeps 300 ms against the timer's 50 ms, and its `pwd` records the folder it was
    // started in.
    std::ofstream(script) << "#!/bin/sh\nsleep 0.3\npwd > '" << out.string() << "'\n";
    fs::permissions(script, fs::perms::owner_all);
    // A timer of the GUI thread fires while the script runs.
    bool ticked = false;
    QTimer::singleShot(50, [&] { ticked = true; });
    const auto r = background_starter()(script, dir.path());
    EXPECT_TRUE(r.started) << r.reason;
    EXPECT_EQ(r.exit_status, 0);
    EXPECT_TRUE(ticked);
    std::string pwd;
    std::ifstream(out) >> pwd;
    // Canonical paths, since the temp folder may be reached through a symbolic link.
    EXPECT_EQ(fs::canonical(pwd), fs::canonical(dir.path()));
}

} // namespace
} // namespace dax::returns::ui
