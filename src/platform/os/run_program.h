#pragma once
// Running an outside program from a path the user set: always with an argument vector, never
// through a shell, so that no character of a path or a file name is ever interpreted.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace dax::platform::os {

struct ProgramResult {
    bool started = false;
    // Why it did not start (Hungarian, fit to show the user); empty when it started.
    std::string reason;
    // run_program only: the program's exit status (-1 when it ended by a signal).
    int exit_status = -1;
};

// True when `program` is a regular file that this user may execute.
bool is_executable(const std::filesystem::path& program);

// Starts `program` with the arguments `args` (argv[0] is the program's path) and does not wait
// for it: the program runs on after this process ends and leaves no zombie. A start that fails
// for want of resources is tried again, `attempts` times in all with a growing pause between;
// a program that is missing or may not be executed is not tried again. With `working_dir` the
// program starts in that folder (this process's own stays as it is); one it cannot enter keeps
// the program from starting.
ProgramResult start_program(const std::filesystem::path& program,
                            const std::vector<std::string>& args, int attempts = 3,
                            const std::filesystem::path& working_dir = {});

// Runs `program` with `args` and waits until it ends; `working_dir` as for start_program.
ProgramResult run_program(const std::filesystem::path& program,
                          const std::vector<std::string>& args,
                          const std::filesystem::path& working_dir = {});

} // namespace dax::platform::os
