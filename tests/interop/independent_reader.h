#pragma once
// Reading the program's output files with another program's library: the Python readers kept
// beside these tests (read_xlsx.py with openpyxl, read_dbf.py with dbfread, unpack_zip.py with
// the standard zipfile) print what they see line by line, and the tests compare that with what
// the file must hold.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace dax::interop {

struct ReaderOutput {
    bool ok = false;
    std::string text;               // stdout and stderr together
    std::vector<std::string> lines; // of text, without their line ends

    // The lines that begin with `prefix`, the prefix taken off.
    std::vector<std::string> with(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& l : lines)
            if (l.rfind(prefix, 0) == 0) out.push_back(l.substr(prefix.size()));
        return out;
    }
    // The one line that begins with `prefix`, the prefix taken off; "" (and a failure) when
    // there is none or several.
    std::string one(const std::string& prefix) const {
        const auto found = with(prefix);
        EXPECT_EQ(found.size(), 1u) << prefix << " in\n" << text;
        return found.size() == 1 ? found[0] : std::string();
    }
};

// The system's interpreter, the one the Debian packages python3-openpyxl and python3-dbfread
// install into (another python3 found first on the PATH would not have them); python3 from the
// PATH where there is none.
inline std::string interpreter() {
    const char* system_python = "/usr/bin/python3";
    return access(system_python, X_OK) == 0 ? system_python : "python3";
}

// Runs `argv` (an argument vector, no shell; argv[0] looked up on the PATH unless it has a
// slash) and collects what it prints. ok is false, with a test failure saying why, when it
// cannot start or ends with an error.
inline ReaderOutput run_capture(std::vector<std::string> argv_s) {
    ReaderOutput out;
    std::vector<char*> argv;
    for (std::string& a : argv_s)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    int pipe_fd[2];
    if (pipe(pipe_fd) != 0) {
        ADD_FAILURE() << "pipe: " << errno;
        return out;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, pipe_fd[0]);
    posix_spawn_file_actions_adddup2(&actions, pipe_fd[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipe_fd[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_fd[1]);
    pid_t pid = 0;
    const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_fd[1]);
    if (started != 0) {
        close(pipe_fd[0]);
        ADD_FAILURE() << argv_s[0] << " does not start (" << started
                      << "): scripts/install-deps installs what the tests need";
        return out;
    }
    char buf[4096];
    for (ssize_t n; (n = read(pipe_fd[0], buf, sizeof buf)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        out.text.append(buf, static_cast<std::size_t>(n));
    }
    close(pipe_fd[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    out.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!out.ok) {
        std::string cmd;
        for (const std::string& a : argv_s)
            cmd += " " + a;
        ADD_FAILURE() << "failed:" << cmd << "\n" << out.text;
    }
    std::size_t at = 0;
    for (std::size_t e; (e = out.text.find('\n', at)) != std::string::npos; at = e + 1)
        out.lines.push_back(out.text.substr(at, e - at));
    if (at < out.text.size()) out.lines.push_back(out.text.substr(at));
    return out;
}

// Runs `python3 tests/interop/<script> <args...>` and collects what it prints.
inline ReaderOutput run_reader(const std::string& script, const std::vector<std::string>& args) {
    std::vector<std::string> argv = {
        interpreter(),
        (std::filesystem::path(DAX_SOURCE_DIR) / "tests" / "interop" / script).string()};
    argv.insert(argv.end(), args.begin(), args.end());
    return run_capture(std::move(argv));
}

inline ReaderOutput read_xlsx(const std::filesystem::path& file) {
    return run_reader("read_xlsx.py", {file.string()});
}

// Without `encoding`, dbfread decodes in the code page that the file's language driver names.
inline ReaderOutput read_dbf(const std::filesystem::path& file, const std::string& encoding = "") {
    std::vector<std::string> args = {file.string()};
    if (!encoding.empty()) args.push_back(encoding);
    return run_reader("read_dbf.py", args);
}

// Writes every entry of a zip archive into `folder` (the lines "entry NAME SIZE").
inline ReaderOutput unpack_zip(const std::filesystem::path& archive,
                               const std::filesystem::path& folder) {
    return run_reader("unpack_zip.py", {archive.string(), folder.string()});
}

} // namespace dax::interop
