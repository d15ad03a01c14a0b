#pragma once
// An advisory claim on a file that the operating system drops with the process, so a program
// that ends in any way never leaves the claim behind.
#include <filesystem>
#include <optional>

namespace dax::platform::os {

class FileLock {
public:
    // Takes the claim on `file` (created when missing) without waiting; nullopt when another
    // holder has it. Throws std::runtime_error when the file cannot be opened.
    static std::optional<FileLock> try_lock(const std::filesystem::path& file);
    ~FileLock();
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    explicit FileLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

} // namespace dax::platform::os
