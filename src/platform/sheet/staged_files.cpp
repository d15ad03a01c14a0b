/*
 * Writes the same bytes under temporary names for several targets and renames them once the
 * caller's database rows are committed. A journal record, flushed before any of the files is
 * created, names each pair, and a lock on it tells a writer at work from one that has ended. The
 * calls go constructor, commit of the rows, rows_committed(), put_in_place(); the destructor
 * cleans up by how far that went. finish_staged() completes or undoes what an ended writer left,
 * asking the caller whether the rows were committed.
 */
#include "platform/sheet/staged_files.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/os/file_sync.h"
#include "platform/sheet/cell.h"

namespace dax::platform::sheet {

namespace fs = std::filesystem;

namespace {

constexpr const char* k_header = "dax staged files 1";
constexpr std::size_t k_token = 6; // the letters and digits mkstemp puts in a name

std::string reason() {
    return std::strerror(errno);
}

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::string read_all(int fd) {
    std::string out;
    char buf[4096];
    ::lseek(fd, 0, SEEK_SET);
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            return {};
        }
        out.append(buf, static_cast<std::size_t>(n));
    }
    return out;
}

// The permissions a newly created file gets under the user's umask.
void open_up(const fs::path& p) {
    // The umask can be read only by setting it, so it is set to 0 and put back. A mask of 022
    // gives the file 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(p.c_str(), 0666 & ~mask);
}

fs::path folder_of(const fs::path& p) {
    return p.parent_path().empty() ? fs::path(".") : p.parent_path();
}

void sync_folders(const std::vector<fs::path>& files) {
    std::set<fs::path> folders;
    for (const fs::path& f : files)
        folders.insert(folder_of(f));
    for (const fs::path& d : folders)
        if (!os::sync_folder(d))
            throw SheetError("A(z) " + d.string() + " mappa nem írható (" + reason() + ").");
}

struct Record {
    std::string rows;
    std::vector<std::pair<fs::path, fs::path>> files; // temporary, target
};

// One item a line: header, rows, number of targets, a temporary and a target for each, and "end".
// Two targets make 4 + 2 * 2 = 8 lines, the count that parse_record() checks; a line end inside an
// item would break it, so the constructor refuses one in rows or a target.
std::string record_text(std::string_view rows, const std::vector<fs::path>& temporaries,
                        const std::vector<fs::path>& targets) {
    std::string t = std::string(k_header) + "\n" + std::string(rows) + "\n" +
                    std::to_string(targets.size()) + "\n";
    for (std::size_t i = 0; i < targets.size(); ++i)
        t += temporaries[i].string() + "\n" + targets[i].string() + "\n";
    return t + "end\n";
}

// An incomplete record (its writer was killed while writing it, before any file) gives none.
std::optional<Record> parse_record(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    for (std::size_t nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1)
        lines.push_back(text.substr(at, nl - at));
    // A last line without its line end leaves at short of the text's size; that or a missing "end"
    // marks a record cut off while being written.
    if (at != text.size() || lines.size() < 4 || lines[0] != k_header || lines.back() != "end")
        return std::nullopt;
    Record r{lines[1], {}};
    std::size_t n = 0;
    try {
        n = std::stoul(lines[2]);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (lines.size() != 4 + 2 * n) return std::nullopt;
    for (std::size_t i = 0; i < n; ++i)
        r.files.emplace_back(lines[3 + 2 * i], lines[4 + 2 * i]);
    return r;
}

// Compares device and inode, so it is false once the path is removed or names another file, though
// the descriptor still works.
bool same_file(int fd, const fs::path& p) {
    struct stat a {};
    struct stat b {};
    return ::fstat(fd, &a) == 0 && ::stat(p.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

// A file that is already gone is no error, so a clean-up broken off halfway can be run again.
void remove_file(const fs::path& p) {
    std::error_code ec;
    fs::remove(p, ec);
    if (ec) throw SheetError("A(z) " + p.string() + " fájl nem törölhető (" + ec.message() + ").");
}

void rename_into_place(const fs::path& temporary, const fs::path& target) {
    open_up(temporary);
    if (std::rename(temporary.c_str(), target.c_str()) != 0)
        throw SheetError("A(z) " + target.string() + " fájl nem tehető a helyére (" + reason() +
                         ").");
}

} // namespace

StagedFiles::StagedFiles(const fs::path& journal, std::string_view kind, std::string_view rows,
                         std::vector<fs::path> targets, std::string_view bytes)
    : targets_(std::move(targets)) {
    if (rows.find('\n') != std::string_view::npos)
        throw SheetError("A fájl kísérő adata nem lehet több soros.");
    for (const fs::path& t : targets_)
        if (t.string().find('\n') != std::string::npos || t.filename().empty())
            throw SheetError("Hibás fájlnév: \"" + t.string() + "\".");
    // A writer that finds its fresh record taken by another opening's clean-up (between the
    // creation and the lock) makes a new one.
    for (int attempt = 0; attempt < 5 && record_fd_ < 0; ++attempt) {
        std::string pattern =
            (journal / ("." + std::string(kind) + "-" + std::string(k_token, 'X'))).string();
        const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (fd < 0)
            throw SheetError("A(z) " + journal.string() + " mappába nem írható (" + reason() +
                             ").");
        // The lock alone is not enough: finish_staged() may have locked and removed the fresh file
        // just before, and this lock would then be on a file without a name, which no later
        // opening could find.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && same_file(fd, pattern)) {
            record_fd_ = fd;
            record_ = pattern;
        } else {
            ::close(fd);
        }
    }
    if (record_fd_ < 0) throw SheetError("A(z) " + journal.string() + " mappába nem írható.");
    // The files share the record's token: record .bank-a1B2c3 and target out/pay.txt give
    // out/.pay.txt.a1B2c3, a form that ReplaceFile::target_of_temporary() reads back.
    const std::string token = record_.string().substr(record_.string().size() - k_token);
    for (const fs::path& t : targets_)
        temporaries_.push_back(folder_of(t) / ("." + t.filename().string() + "." + token));
    try {
        // The record stands on the disk before any file it names.
        if (!write_all(record_fd_, record_text(rows, temporaries_, targets_)) ||
            ::fsync(record_fd_) != 0 || !os::sync_folder(journal))
            throw SheetError("A(z) " + record_.string() + " fájl nem írható (" + reason() + ").");
        for (std::size_t i = 0; i < targets_.size(); ++i) {
            const fs::path& tmp = temporaries_[i];
            const int fd =
                ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
            if (fd < 0)
                throw SheetError("A(z) " + targets_[i].string() + " fájl nem hozható létre (" +
                                 reason() + ").");
            const bool ok = write_all(fd, bytes) && ::fsync(fd) == 0;
            // Taken before close(), which may change errno.
            const std::string why = ok ? std::string() : reason();
            ::close(fd);
            if (!ok)
                throw SheetError("A(z) " + targets_[i].string() + " fájl nem írható (" + why +
                                 ").");
        }
        sync_folders(temporaries_);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the files, the
        // record and the descriptor are released here.
        for (const fs::path& tmp : temporaries_) {
            std::error_code ec;
            fs::remove(tmp, ec);
        }
        ::unlink(record_.c_str());
        ::close(record_fd_);
        throw;
    }
}

// Without committed rows the temporary files and the record go. With rows committed but files not
// yet placed both stay, and closing the descriptor gives up the lock, so that finish_staged() can
// take the record over.
StagedFiles::~StagedFiles() {
    if (!committed_)
        for (const fs::path& tmp : temporaries_) {
            std::error_code ec;
            fs::remove(tmp, ec);
        }
    if (!committed_ || placed_) ::unlink(record_.c_str());
    ::close(record_fd_);
}

// To be called right after the commit of the rows and before put_in_place(); if the object is
// destroyed earlier, the files of committed rows are removed.
void StagedFiles::rows_committed() {
    committed_ = true;
}

// May be called again after it throws: with three targets and a failure on the second, the next
// call skips the first and goes on from the second.
void StagedFiles::put_in_place() {
    for (std::size_t i = 0; i < targets_.size(); ++i) {
        std::error_code ec;
        // A target put in place already (by a call that failed on a later one) has no
        // temporary file any more.
        if (!fs::exists(temporaries_[i], ec) && fs::exists(targets_[i], ec)) continue;
        rename_into_place(temporaries_[i], targets_[i]);
    }
    sync_folders(targets_);
    // Set only after the folders are flushed, since it lets the destructor delete the record from
    // which the renames could still be finished.
    placed_ = true;
}

StagedOutcome finish_staged(const fs::path& journal, std::string_view kind,
                            const std::function<bool(const std::string& rows)>& committed) {
    StagedOutcome out;
    const std::string prefix = "." + std::string(kind) + "-";
    std::vector<fs::path> records;
    std::error_code ec;
    // A journal folder that cannot be listed ends the loop without an exception. The paths are
    // gathered first because the loop below removes entries from the same folder.
    for (fs::directory_iterator it(journal, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() == prefix.size() + k_token && name.compare(0, prefix.size(), prefix) == 0)
            records.push_back(it->path());
    }
    for (const fs::path& path : records) {
        const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0) continue;
        // Closes the descriptor, and so drops the lock, on every way out of the iteration; on the
        // normal way that is after the record has been removed.
        struct Closer {
            int fd;
            ~Closer() { ::close(fd); }
        } closer{fd};
        // A writer at work holds its record's lock; one that has just removed it leaves none.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !same_file(fd, path)) continue;
        const std::optional<Record> record = parse_record(read_all(fd));
        if (record) {
            if (committed(record->rows)) {
                std::vector<fs::path> placed;
                for (const auto& [tmp, target] : record->files) {
                    // A temporary file still there is renamed, even over an older target. If it is
                    // gone but the target stands, the rename was done earlier; if neither stands,
                    // the target is reported as missing and the record still goes.
                    if (fs::exists(tmp, ec)) {
                        rename_into_place(tmp, target);
                        placed.push_back(target);
                    } else if (!fs::exists(target, ec)) {
                        out.missing.push_back(target);
                    }
                }
                sync_folders(placed);
                out.finished.insert(out.finished.end(), placed.begin(), placed.end());
            } else {
                for (const auto& f : record->files)
                    remove_file(f.first);
            }
        }
        remove_file(path);
    }
    return out;
}

} // namespace dax::platform::sheet
