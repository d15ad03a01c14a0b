#include "platform/os/file_sync.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace dax::platform::os {

namespace {
bool sync_path(const std::filesystem::path& p, int flags) {
    const int fd = ::open(p.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return ok;
}
} // namespace

bool sync_file(const std::filesystem::path& file) {
    return sync_path(file, O_RDONLY);
}

bool sync_folder(const std::filesystem::path& folder) {
    const std::filesystem::path p = folder.empty() ? std::filesystem::path(".") : folder;
    if (sync_path(p, O_RDONLY | O_DIRECTORY)) return true;
    return errno == EINVAL || errno == ENOTSUP;
}

} // namespace dax::platform::os
