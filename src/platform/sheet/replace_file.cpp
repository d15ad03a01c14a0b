#include "platform/sheet/replace_file.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/os/file_sync.h"
#include "platform/sheet/cell.h"

namespace dax::platform::sheet {

namespace {
std::string reason() {
    return std::strerror(errno);
}
} // namespace

ReplaceFile::ReplaceFile(std::filesystem::path target) : target_(std::move(target)) {
    std::filesystem::path folder = target_.parent_path();
    if (folder.empty()) folder = ".";
    std::string pattern = (folder / ("." + target_.filename().string() + ".XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0)
        throw SheetError("A fájl nem hozható létre: " + target_.string() + " (" + reason() + ")");
    ::close(fd);
    temporary_ = name.data();
}

ReplaceFile::~ReplaceFile() {
    if (!done_) {
        std::error_code ec;
        std::filesystem::remove(temporary_, ec);
    }
}

void ReplaceFile::commit() {
    // mkstemp made the file owner-only; a written file gets what the user's umask allows.
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(temporary_.c_str(), 0666 & ~mask);
    // The reader of the file may take it as soon as it has its name: its content is on the
    // disk before, and the name after.
    if (!os::sync_file(temporary_) || std::rename(temporary_.c_str(), target_.c_str()) != 0)
        throw SheetError("A fájl nem írható: " + target_.string() + " (" + reason() + ")");
    done_ = true;
    if (!os::sync_folder(target_.parent_path()))
        throw SheetError("A fájl nem írható: " + target_.string() + " (" + reason() + ")");
}

std::optional<std::string> ReplaceFile::target_of_temporary(std::string_view name) {
    constexpr std::size_t k_suffix = 7; // "." and the six characters of mkstemp
    if (name.size() < 2 + k_suffix || name.front() != '.' || name[name.size() - k_suffix] != '.')
        return std::nullopt;
    for (char c : name.substr(name.size() - k_suffix + 1))
        if (!std::isalnum(static_cast<unsigned char>(c))) return std::nullopt;
    return std::string(name.substr(1, name.size() - 1 - k_suffix));
}

} // namespace dax::platform::sheet
