#include "platform/os/run_program.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/temp_dir.h"

namespace dax::platform::os {
namespace {

TEST(RunProgram, ArgumentsReachTheProgramUnsplitAndUninterpreted) {
    // test(1) answers by its exit status: one argument with a blank and shell characters.
    EXPECT_EQ(run_program("/usr/bin/test", {"test", "a b; $(x)", "=", "a b; $(x)"}).exit_status, 0);
    EXPECT_EQ(run_program("/usr/bin/test", {"test", "a b", "=", "a"}).exit_status, 1);
}

TEST(RunProgram, MissingOrNotExecutableProgramIsNotStartedAndSaysWhy) {
    dax::testing::TempDir dir("prog");
    const auto plain = dir.path() / "plain.txt";
    std::ofstream(plain) << "no program";
    struct Case {
        std::filesystem::path program;
        std::string reason;
    } cases[] = {{dir.path() / "missing", "a program nem található"},
                 {plain, "a program nem indítható (nincs rá jogosultság)"}};
    for (const auto& c : cases) {
        EXPECT_FALSE(is_executable(c.program)) << c.program;
        const auto started = start_program(c.program, {}, 3);
        EXPECT_FALSE(started.started) << c.program;
        EXPECT_EQ(started.reason, c.reason);
        EXPECT_FALSE(run_program(c.program, {}).started);
    }
}

TEST(RunProgram, ProgramStartsInTheWorkingFolderGivenAndNotInOneMissing) {
    dax::testing::TempDir dir("prog");
    const auto out = dir.path() / "pwd.txt";
    const std::string script = "pwd > '" + out.string() + "'";
    const auto r = run_program("/bin/sh", {"sh", "-c", script}, dir.path());
    ASSERT_TRUE(r.started) << r.reason;
    std::string pwd;
    std::ifstream(out) >> pwd;
    EXPECT_EQ(std::filesystem::canonical(pwd), std::filesystem::canonical(dir.path()));
    EXPECT_NE(std::filesystem::current_path(), std::filesystem::canonical(dir.path()));
    EXPECT_FALSE(run_program("/bin/true", {}, dir.path() / "missing").started);
    EXPECT_FALSE(start_program("/bin/true", {}, 1, dir.path() / "missing").started);
}

TEST(RunProgram, StartedProgramRunsDetached) {
    ASSERT_TRUE(is_executable("/bin/true"));
    const auto r = start_program("/bin/true", {"true"});
    EXPECT_TRUE(r.started);
    EXPECT_TRUE(r.reason.empty());

    // A program that is still running when the call returns, and goes on as nobody's child of
    // ours: it writes its parent's id once it has waited a little.
    dax::testing::TempDir dir("prog");
    const auto out = dir.path() / "parent.txt";
    const auto tmp = dir.path() / "parent.tmp";
    const std::string script = "sleep 0.3; echo $PPID > '" + tmp.string() + "'; mv '" +
                               tmp.string() + "' '" + out.string() + "'";
    ASSERT_TRUE(start_program("/bin/sh", {"sh", "-c", script}).started);
    EXPECT_FALSE(std::filesystem::exists(out)); // the call did not wait for it
    for (int i = 0; i < 100 && !std::filesystem::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(std::filesystem::exists(out)) << "the program did not run on";
    long parent = 0;
    std::ifstream(out) >> parent;
    EXPECT_NE(parent, static_cast<long>(getpid()));
    EXPECT_GT(parent, 0);
}

} // namespace
} // namespace dax::platform::os
