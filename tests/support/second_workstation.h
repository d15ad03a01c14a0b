#pragma once
// A second workstation for tests: the test binary started again as a process of its own, which
// runs one named task and ends with the task's result as its exit code. The task is chosen by
// the environment, so the process is fresh (no SQLite state or locks copied from the parent).
// A test binary that uses it declares its tasks in a static initializer:
//   const int tasks = dax::testing::run_if_workstation({{"count", [] { ... return 0; }}});
#include <csignal>
#include <cstdlib>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace dax::testing {

// In the second workstation: an argument given by the test.
inline std::string workstation_arg(const std::string& name) {
    const char* v = std::getenv(("DAX_WS_" + name).c_str());
    return v ? v : "";
}

// In the second workstation: tells the test that a step was reached.
inline void signal_test(char c) {
    const std::string fd = workstation_arg("FD");
    if (!fd.empty()) (void)!::write(std::stoi(fd), &c, 1);
}

inline int run_if_workstation(const std::map<std::string, std::function<int()>>& tasks) {
    const char* task = std::getenv("DAX_WS_TASK");
    if (!task) return 0;
    auto it = tasks.find(task);
    int rc = 99;
    try {
        if (it != tasks.end()) rc = it->second();
    } catch (...) {
        rc = 98;
    }
    ::_exit(rc);
}

class Workstation {
public:
    Workstation(const std::string& task, const std::map<std::string, std::string>& args) {
        int fds[2];
        if (::pipe(fds) != 0) throw std::runtime_error("pipe");
        pid_ = ::fork();
        if (pid_ < 0) throw std::runtime_error("fork");
        if (pid_ == 0) {
            ::close(fds[0]);
            ::setenv("DAX_WS_TASK", task.c_str(), 1);
            ::setenv("DAX_WS_FD", std::to_string(fds[1]).c_str(), 1);
            for (const auto& [k, v] : args)
                ::setenv(("DAX_WS_" + k).c_str(), v.c_str(), 1);
            char* argv[] = {const_cast<char*>("workstation"), nullptr};
            ::execv("/proc/self/exe", argv);
            ::_exit(97);
        }
        ::close(fds[1]);
        signals_ = fds[0];
    }
    ~Workstation() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (signals_ >= 0) ::close(signals_);
    }
    Workstation(const Workstation&) = delete;
    Workstation& operator=(const Workstation&) = delete;

    // Waits for the next step the workstation reports; -1 when it ended without one.
    int wait_signal() {
        char c = 0;
        return ::read(signals_, &c, 1) == 1 ? c : -1;
    }
    // Waits for the end: the task's result, or 128 + the signal that ended it.
    int finish() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        if (WIFEXITED(status)) return WEXITSTATUS(status);
        return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    }
    // Ends the workstation as a power cut would end its program.
    void kill9() {
        ::kill(pid_, SIGKILL);
        finish();
    }

private:
    pid_t pid_ = -1;
    int signals_ = -1;
};

} // namespace dax::testing
