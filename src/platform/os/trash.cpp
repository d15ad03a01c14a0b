#include "platform/os/trash.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "platform/os/machine.h"

namespace dax::platform::os {

namespace fs = std::filesystem;

namespace {

// The path as the restore information holds it: bytes outside the unreserved characters and
// '/' are written as %XX.
std::string escape_path(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                     c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string deletion_date() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &local);
    return buf;
}

TrashError failure(const fs::path& file, const std::string& why) {
    return TrashError("A(z) " + file.string() + " fájl nem tehető a lomtárba: " + why + ".");
}

void ensure_dir(const fs::path& dir, const fs::path& file) {
    std::error_code ec;
    if (fs::is_directory(dir, ec)) return;
    fs::create_directories(dir, ec);
    if (!fs::is_directory(dir, ec))
        throw failure(file, "a(z) " + dir.string() + " mappa nem hozható létre");
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, ec);
}

// Reserves a name in the trash by creating its restore information exclusively; returns the
// name and leaves the information file open for writing.
std::pair<std::string, int> reserve(const fs::path& info_dir, const fs::path& file) {
    const std::string base = file.filename().string();
    for (int n = 1; n < 10000; ++n) {
        std::string name = n == 1 ? base : base + "." + std::to_string(n);
        fs::path info = info_dir / (name + ".trashinfo");
        int fd = ::open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) return {name, fd};
        if (errno != EEXIST) throw failure(file, "a visszaállítási adat nem írható");
    }
    throw failure(file, "a lomtárban túl sok azonos nevű fájl van");
}

} // namespace

fs::path trash_dir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x == '/') return fs::path(x) / "Trash";
    return home_dir() / ".local" / "share" / "Trash";
}

fs::path move_to_trash(const fs::path& file) {
    std::error_code ec;
    fs::path source = fs::absolute(file, ec);
    if (ec || !fs::exists(fs::symlink_status(source, ec))) throw failure(file, "nem létezik");
    const fs::path trash = trash_dir();
    ensure_dir(trash / "files", file);
    ensure_dir(trash / "info", file);

    auto [name, fd] = reserve(trash / "info", source);
    const fs::path info = trash / "info" / (name + ".trashinfo");
    const fs::path target = trash / "files" / name;
    const std::string text =
        "[Trash Info]\nPath=" + escape_path(source.lexically_normal().string()) +
        "\nDeletionDate=" + deletion_date() + "\n";
    bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    written = ::close(fd) == 0 && written;
    if (!written) {
        fs::remove(info, ec);
        throw failure(file, "a visszaállítási adat nem írható");
    }

    fs::rename(source, target, ec);
    if (ec == std::errc::cross_device_link) {
        // Another file system: a copy in the trash, then the original goes.
        ec.clear();
        fs::copy_file(source, target, fs::copy_options::none, ec);
        if (!ec) fs::remove(source, ec);
        if (ec) fs::remove(target);
    }
    if (ec) {
        std::error_code ignore;
        fs::remove(info, ignore);
        throw failure(file, ec.message());
    }
    return target;
}

} // namespace dax::platform::os
