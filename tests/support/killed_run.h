#pragma once
// A run over many employees killed with SIGKILL in the middle, as a crash or a power cut would
// stop it: the data directory's file is put back as it was before, the run starts in a child
// process, and once another connection sees that the run has committed `at_least` units (as
// `committed` counts them) the child is killed. Afterwards the file must pass SQLite's integrity
// check; the caller then compares each employee's rows with the state before and after a whole
// run.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "schema/catalogue.h"

namespace dax::testing {

inline std::unique_ptr<platform::store::Database> open_file(const std::filesystem::path& file) {
    platform::store::OpenOptions o;
    o.database = file;
    return platform::store::Database::open(schema::catalogue(), o);
}

// The current row as one text, its values each followed by "|": two rows compare equal as texts
// exactly when every value is the same.
inline std::string row_text(const platform::store::Cursor& c) {
    std::string line;
    for (const platform::store::Value& v : c.values()) {
        if (const auto* s = std::get_if<std::string>(&v))
            line += *s;
        else if (const auto* d = std::get_if<Decimal>(&v))
            line += d->str();
        else if (const auto* day = std::get_if<Date>(&v))
            line += day->str();
        else
            line += std::get<bool>(v) ? "T" : "F";
        line += '|';
    }
    return line;
}

// No connection of the parent may be open across the fork: the child opens its own in `run`.
inline void kill_run_midway(const std::filesystem::path& file,
                            const std::filesystem::path& before_file,
                            const std::function<void()>& run,
                            const std::function<long(platform::store::Database&)>& committed,
                            long at_least) {
    namespace fs = std::filesystem;
    fs::copy_file(before_file, file, fs::copy_options::overwrite_existing);
    fs::remove(file.string() + "-journal");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        run();
        _exit(0);
    }
    {
        auto watch = open_file(file);
        int status = 0;
        while (committed(*watch) < at_least && waitpid(child, &status, WNOHANG) == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the run ended before it was killed";
    auto db = open_file(file);
    const auto check = db->query("PRAGMA integrity_check");
    ASSERT_FALSE(check.empty());
    EXPECT_EQ(check[0].text(0), "ok");
}

} // namespace dax::testing
