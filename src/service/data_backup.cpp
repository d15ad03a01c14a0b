#include "service/data_backup.h"

#include <zip.h>

#include <memory>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "platform/store/snapshot.h"

namespace dax::service {

namespace fs = std::filesystem;
namespace store = platform::store;

namespace {

std::string zip_failure(const fs::path& archive, const std::string& why) {
    return "A(z) " + archive.string() + " archívum nem készült el: " + why + ".";
}

std::string zip_reason(int code) {
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    std::string why = zip_error_strerror(&e);
    zip_error_fini(&e);
    return why;
}

} // namespace

void verify_archive(const fs::path& archive, std::uintmax_t expected_size) {
    int code = 0;
    std::unique_ptr<zip_t, decltype(&zip_discard)> za(
        zip_open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code), &zip_discard);
    if (!za) throw std::runtime_error(zip_failure(archive, zip_reason(code)));
    if (zip_get_num_entries(za.get(), 0) != 1)
        throw std::runtime_error(zip_failure(archive, "a tartalma hiányos"));
    zip_stat_t st;
    if (zip_stat_index(za.get(), 0, 0, &st) != 0 || k_database_entry != std::string(st.name) ||
        st.size != expected_size)
        throw std::runtime_error(zip_failure(archive, "a tartalma hiányos"));
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> f(zip_fopen_index(za.get(), 0, 0),
                                                         &zip_fclose);
    if (!f) throw std::runtime_error(zip_failure(archive, zip_strerror(za.get())));
    std::vector<char> buf(1 << 16);
    zip_uint64_t total = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(f.get(), buf.data(), buf.size());
        if (n < 0) throw std::runtime_error(zip_failure(archive, zip_file_strerror(f.get())));
        if (n == 0) break;
        total += static_cast<zip_uint64_t>(n);
    }
    if (total != expected_size)
        throw std::runtime_error(zip_failure(archive, "a tartalma hiányos"));
}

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
    ui.message("KÖZLEMÉNY", "A másolás megrörtént");
    return true;
}

std::string archive_base_name(Date day) {
    return "DAX" + day.dtos();
}

void write_archive(const fs::path& database, const fs::path& archive) {
    std::error_code ec;
    const auto size = fs::file_size(database, ec);
    if (ec) throw std::runtime_error(zip_failure(archive, ec.message()));
    int code = 0;
    // libzip writes the archive under a temporary name and renames it on closing.
    zip_t* za = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!za) throw std::runtime_error(zip_failure(archive, zip_reason(code)));
    zip_source_t* src = zip_source_file(za, database.c_str(), 0, -1);
    if (!src || zip_file_add(za, k_database_entry, src, ZIP_FL_ENC_UTF_8) < 0) {
        if (src) zip_source_free(src);
        const std::string why = zip_strerror(za);
        zip_discard(za);
        throw std::runtime_error(zip_failure(archive, why));
    }
    if (zip_close(za) != 0) {
        const std::string why = zip_strerror(za);
        zip_discard(za);
        throw std::runtime_error(zip_failure(archive, why));
    }
    verify_archive(archive, size);
}

bool zip_backup(store::Database& db, const fs::path& data_dir, const fs::path& folder, Date day,
                platform::prompt::Ui& ui) {
    const fs::path copies = data_dir / k_backup_folder;
    fs::create_directories(copies);
    const fs::path copy = copies / k_database_entry;
    store::snapshot(db, copy);
    const std::string base = archive_base_name(day);
    write_archive(copy, folder / (base + ".zip"));
    std::string shown = folder.string();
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
