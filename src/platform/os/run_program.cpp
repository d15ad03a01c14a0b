#include "platform/os/run_program.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace dax::platform::os {

namespace {

std::string reason_of(int err) {
    switch (err) {
    case ENOENT:
    case ENOTDIR:
        return "a program nem található";
    case EACCES:
    case EPERM:
        return "a program nem indítható (nincs rá jogosultság)";
    case ENOEXEC:
        return "a fájl nem futtatható program";
    case EAGAIN:
    case ENOMEM:
        return "nincs elég erőforrás a program indításához";
    default:
        return std::strerror(err);
    }
}

bool worth_retrying(int err) {
    return err == EAGAIN || err == ENOMEM || err == ETXTBSY || err == EINTR;
}

// The argument vector, built before fork: the child may not allocate.
struct Argv {
    std::vector<std::string> strings;
    std::vector<char*> pointers;
    Argv(const std::filesystem::path& program, const std::vector<std::string>& args)
        : strings(args) {
        if (strings.empty()) strings.push_back(program.string());
        for (auto& s : strings)
            pointers.push_back(s.data());
        pointers.push_back(nullptr);
    }
};

// Reads the errno that a failed exec wrote; 0 when the pipe closed on a successful exec.
int read_exec_error(int fd) {
    int err = 0;
    ssize_t n;
    do {
        n = read(fd, &err, sizeof err);
    } while (n < 0 && errno == EINTR);
    return n == static_cast<ssize_t>(sizeof err) ? err : 0;
}

void write_error(int fd, int err) {
    ssize_t n;
    do {
        n = write(fd, &err, sizeof err);
    } while (n < 0 && errno == EINTR);
}

int wait_for(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// In the child: enters the working folder (none: stays) and runs the program; returns only on
// failure, with the error.
int exec_in(const std::string& dir, const std::string& path, Argv& argv) {
    if (!dir.empty() && chdir(dir.c_str()) != 0) return errno;
    execv(path.c_str(), argv.pointers.data());
    return errno;
}

// One attempt of start_program: 0 when the program runs, otherwise the error.
int start_once(const std::string& path, Argv& argv, const std::string& dir) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return errno;
    const pid_t child = fork();
    if (child < 0) {
        const int err = errno;
        close(fds[0]);
        close(fds[1]);
        return err;
    }
    if (child == 0) {
        // The intermediate child: its own child runs the program and is adopted by init when
        // the intermediate ends, so nobody has to wait for it.
        const pid_t grandchild = fork();
        if (grandchild < 0) {
            write_error(fds[1], errno);
            _exit(1);
        }
        if (grandchild == 0) {
            setsid();
            write_error(fds[1], exec_in(dir, path, argv));
            _exit(127);
        }
        _exit(0);
    }
    close(fds[1]);
    wait_for(child);
    const int err = read_exec_error(fds[0]);
    close(fds[0]);
    return err;
}

} // namespace

bool is_executable(const std::filesystem::path& program) {
    std::error_code ec;
    return !program.empty() && std::filesystem::is_regular_file(program, ec) &&
           access(program.c_str(), X_OK) == 0;
}

ProgramResult start_program(const std::filesystem::path& program,
                            const std::vector<std::string>& args, int attempts,
                            const std::filesystem::path& working_dir) {
    Argv argv(program, args);
    const std::string path = program.string();
    const std::string dir = working_dir.string();
    int err = 0;
    for (int attempt = 1; attempt <= std::max(1, attempts); ++attempt) {
        err = start_once(path, argv, dir);
        if (err == 0) return {true, {}, -1};
        if (!worth_retrying(err)) break;
        if (attempt < attempts)
            std::this_thread::sleep_for(std::chrono::milliseconds(200 * attempt));
    }
    return {false, reason_of(err), -1};
}

ProgramResult run_program(const std::filesystem::path& program,
                          const std::vector<std::string>& args,
                          const std::filesystem::path& working_dir) {
    Argv argv(program, args);
    const std::string path = program.string();
    const std::string dir = working_dir.string();
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return {false, reason_of(errno), -1};
    const pid_t child = fork();
    if (child < 0) {
        const int err = errno;
        close(fds[0]);
        close(fds[1]);
        return {false, reason_of(err), -1};
    }
    if (child == 0) {
        write_error(fds[1], exec_in(dir, path, argv));
        _exit(127);
    }
    close(fds[1]);
    const int err = read_exec_error(fds[0]);
    close(fds[0]);
    const int status = wait_for(child);
    if (err != 0) return {false, reason_of(err), -1};
    return {true, {}, status};
}

} // namespace dax::platform::os
