/*
 * Copies the data directory to a folder, packs it into a dated zip archive, or packs the database
 * alone and mails it. Each of these three ways starts from store::snapshot, so the live database
 * file is not copied directly; backup_files supplies what lies beside it for the first two. Both
 * archive ways go through write_archive, which reads its own result back before it returns.
 * Failures of copying and packing travel as exceptions that carry a sentence for the user, while a
 * false result means that the user has already been told why.
 */
#include "service/data_backup.h"

#include <zip.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "core/text.h"
#include "platform/store/snapshot.h"
#include "schema/upgrade.h"
#include "service/reorganisation.h"

namespace dax::service {

namespace fs = std::filesystem;
namespace store = platform::store;

namespace {

std::string zip_failure(const fs::path& archive, const std::string& why) {
    return "A(z) " + archive.string() + " archívum nem készült el: " + why + ".";
}

// The text returned by zip_error_strerror belongs to `e`, so it is copied into a string before
// zip_error_fini releases it.
std::string zip_reason(int code) {
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    std::string why = zip_error_strerror(&e);
    zip_error_fini(&e);
    return why;
}

// A file of the data directory copied into `folder` under its own name, replacing one there.
void copy_into(const fs::path& file, const fs::path& folder) {
    std::error_code ec;
    fs::copy_file(file, folder / file.filename(), fs::copy_options::overwrite_existing, ec);
    if (ec)
        throw std::runtime_error("A(z) " + file.string() + " fájl nem másolható a(z) " +
                                 folder.string() + " mappába: " + ec.message() + ".");
}

// Reads the archive back: exactly these entries (name and size) in this order, each read whole,
// so that libzip compares its CRC at the end.
void check_archive(const fs::path& archive,
                   const std::vector<std::pair<std::string, std::uintmax_t>>& entries) {
    int code = 0;
    // Nothing is to be written back, so the handle's deleter is zip_discard and not zip_close.
    // ZIP_CHECKCONS makes libzip apply stricter consistency checks on opening, before the entries
    // are compared.
    std::unique_ptr<zip_t, decltype(&zip_discard)> za(
        zip_open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code), &zip_discard);
    if (!za) throw std::runtime_error(zip_failure(archive, zip_reason(code)));
    // The loop below walks only the expected entries, so a surplus one would go unnoticed without
    // this count.
    if (zip_get_num_entries(za.get(), 0) != static_cast<zip_int64_t>(entries.size()))
        throw std::runtime_error(zip_failure(archive, "a tartalma hiányos"));
    std::vector<char> buf(1 << 16);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& [name, size] = entries[i];
        const auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t st;
        if (zip_stat_index(za.get(), index, 0, &st) != 0 || name != st.name || st.size != size)
            throw std::runtime_error(zip_failure(archive, "a tartalma hiányos"));
        // Declared after `za` and inside the loop, so the entry is closed before the archive it
        // belongs to, on a throw as well.
        std::unique_ptr<zip_file_t, decltype(&zip_fclose)> f(zip_fopen_index(za.get(), index, 0),
                                                             &zip_fclose);
        if (!f) throw std::runtime_error(zip_failure(archive, zip_strerror(za.get())));
        zip_uint64_t total = 0;
        for (;;) {
            const zip_int64_t n = zip_fread(f.get(), buf.data(), buf.size());
            if (n < 0) throw std::runtime_error(zip_failure(archive, zip_file_strerror(f.get())));
            if (n == 0) break;
            total += static_cast<zip_uint64_t>(n);
        }
        if (total != size) throw std::runtime_error(zip_failure(archive, "a tartalma hiányos"));
    }
}

} // namespace

// Only the top level is scanned, so the copies kept in a subfolder are not taken again. Extensions
// are compared in lower case (X.DBF is taken), the work directory file and the documents by their
// exact names. The extension of dax.db is not in the list: callers get the database from
// store::snapshot.
std::vector<fs::path> backup_files(const fs::path& data_dir) {
    const auto& documents = schema::delivered_documents();
    std::vector<fs::path> out;
    for (const fs::directory_entry& e : fs::directory_iterator(data_dir)) {
        if (!e.is_regular_file()) continue;
        const std::string name = e.path().filename().string();
        const std::string ext = text::lower(e.path().extension().string());
        if (ext == ".dbf" || ext == ".cdx" || ext == ".fpt" || name == k_work_dir_file ||
            std::find(documents.begin(), documents.end(), name) != documents.end())
            out.push_back(e.path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The sizes are taken from the packed files at this moment, so these must stay unchanged from
// packing until here; a file that grew in between makes the check fail.
void verify_archive(const fs::path& archive, const std::vector<ArchiveEntry>& entries) {
    std::vector<std::pair<std::string, std::uintmax_t>> expected;
    for (const ArchiveEntry& e : entries) {
        std::error_code ec;
        const auto size = fs::file_size(e.file, ec);
        if (ec) throw std::runtime_error(zip_failure(archive, ec.message()));
        expected.emplace_back(e.name, size);
    }
    check_archive(archive, expected);
}

void verify_archive(const fs::path& archive, std::uintmax_t size) {
    check_archive(archive, {{k_database_entry, size}});
}

// Compares whole path components, not characters: /data/dax2 is not inside /data/dax although the
// text begins alike, while /data/dax/mentes and /data/dax itself are. weakly_canonical resolves
// links and ".." first, also for a folder whose last parts do not exist yet.
bool inside_data_dir(const fs::path& folder, const fs::path& data_dir) {
    std::error_code ec;
    const fs::path f = fs::weakly_canonical(folder, ec);
    const fs::path d = fs::weakly_canonical(data_dir, ec);
    auto fi = f.begin();
    for (auto di = d.begin(); di != d.end(); ++di, ++fi) {
        if (di->empty()) continue; // the trailing "/" of a folder path
        if (fi == f.end() || *fi != *di) return false;
    }
    return true;
}

bool copy_to_folder(store::Database& db, const fs::path& data_dir, const fs::path& folder,
                    platform::prompt::Ui& ui) {
    if (inside_data_dir(folder, data_dir)) {
        ui.message("NEM JAVASOLT", "Az aktuális könyvtár alá ne!");
        return false;
    }
    store::snapshot(db, folder / k_database_entry);
    for (const fs::path& f : backup_files(data_dir))
        copy_into(f, folder);
    ui.message("KÖZLEMÉNY", "A másolás megrörtént");
    return true;
}

std::string archive_base_name(Date day) {
    return "DAX" + day.dtos();
}

void write_archive(const std::vector<ArchiveEntry>& entries, const fs::path& archive) {
    for (const ArchiveEntry& e : entries) {
        std::error_code ec;
        if (!fs::is_regular_file(e.file, ec))
            throw std::runtime_error(
                zip_failure(archive, "a(z) " + e.file.string() + " fájl hiányzik"));
    }
    int code = 0;
    // libzip writes the archive under a temporary name and renames it on closing.
    zip_t* za = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!za) throw std::runtime_error(zip_failure(archive, zip_reason(code)));
    // Copies libzip's message before zip_discard frees the handle that holds it, and always
    // throws, so the code after a call to it does not run.
    auto fail = [&] {
        const std::string why = zip_strerror(za);
        zip_discard(za);
        throw std::runtime_error(zip_failure(archive, why));
    };
    for (const ArchiveEntry& e : entries) {
        zip_source_t* src = zip_source_file(za, e.file.c_str(), 0, -1);
        if (!src) fail();
        // A successful add hands `src` to the archive; after a failed one it still belongs to the
        // caller and has to be freed here.
        if (zip_file_add(za, e.name.c_str(), src, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(src);
            fail();
        }
    }
    // The files are read and the archive is written in zip_close, so they have to exist until
    // then. When it fails, the handle is still open and fail() discards it.
    if (zip_close(za) != 0) fail();
    verify_archive(archive, entries);
}

void write_archive(const fs::path& database, const fs::path& archive) {
    write_archive({{k_database_entry, database}}, archive);
}

bool zip_backup(store::Database& db, const fs::path& data_dir, const fs::path& folder, Date day,
                platform::prompt::Ui& ui) {
    const fs::path copies = data_dir / k_backup_folder;
    fs::create_directories(copies);
    // The archive packs the copies, which no workstation changes while it is written.
    std::vector<ArchiveEntry> entries = {{k_database_entry, copies / k_database_entry}};
    store::snapshot(db, entries.front().file);
    for (const fs::path& f : backup_files(data_dir)) {
        copy_into(f, copies);
        entries.push_back({f.filename().string(), copies / f.filename()});
    }
    const std::string base = archive_base_name(day);
    write_archive(entries, folder / (base + ".zip"));
    std::string shown = folder.string();
    // Both spellings of the folder give one form: /mnt/usb and /mnt/usb/ are shown as
    // /mnt/usb/DAX20170531, without the .zip ending.
    if (!shown.empty() && shown.back() != '/') shown += '/';
    ui.message("ELKÉSZÜLT", shown + base);
    return true;
}

bool send_to_developers(store::Database& db, const fs::path& data_dir,
                        const platform::mail::Settings& settings, const forms::MailSend& send,
                        const std::string& to, platform::prompt::Ui& ui) {
    if (!platform::mail::valid_address(to)) {
        ui.message("HIBA", "Hiányzó beállítás: a fejlesztők email címe (" +
                               std::string(k_developer_email_setting) + ")");
        return false;
    }
    const fs::path copy = data_dir / (std::string(k_send_archive) + ".db");
    const fs::path archive = data_dir / k_send_archive;
    // Set up before the snapshot, so the unpacked copy is removed on each way out, also when the
    // snapshot, the packing or the sending throws. The error_code overload keeps the destructor
    // from throwing.
    struct Removed {
        fs::path p;
        ~Removed() {
            std::error_code ec;
            fs::remove(p, ec);
        }
    } removed{copy};
    store::snapshot(db, copy, {{"log"}});
    write_archive(copy, archive);
    platform::mail::Message m;
    m.to = to;
    m.subject = "Tömöritett adatok";
    m.body = "A mellékletben a tömöritett adatállomány.";
    m.attachments.push_back({archive, k_send_archive, "application/zip"});
    const platform::mail::SendResult r = send(settings, m);
    if (!r.sent) {
        ui.message("HIBA", "Az adatok küldése nem sikerült: " + r.error);
        return false;
    }
    ui.message("KÖZLEMÉNY", "Az adatokat elküldtük a fejlesztőknek.");
    return true;
}

} // namespace dax::service
