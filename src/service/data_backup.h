#pragma once
// Saving the data directory: its database and the files beside it copied to another folder or
// packed into a dated zip archive, and the packed data sent to the developers. The database in
// every copy is a consistent snapshot taken while other workstations write; an archive is
// reported ready only once it has been read back.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/date.h"
#include "forms/pdf_mail.h"
#include "platform/prompt/ui.h"
#include "platform/store/database.h"

namespace dax::service {

// The installation setting of the developers' support address (the about box shows it too).
inline constexpr const char* k_developer_email_setting = "developer_email";
// The communication script whose presence in the data directory offers the sending. It is an
// outside file: never run, only removed on request.
inline constexpr const char* k_send_script = "ment15.vbs";
// The packed data sent, left in the data directory.
inline constexpr const char* k_send_archive = "m2017.zip";
// The folder under the data directory that holds the copy packed by the last zip backup.
inline constexpr const char* k_backup_folder = "mentes";
// The database's name inside every copy and archive.
inline constexpr const char* k_database_entry = "dax.db";

// The files beside the database that a backup takes, in name order: every table, compound index
// and memo file of the data directory (the work-number add-on's tables among them), the work
// directory file and the documents that the data directory works with. The work directory's
// lists are built anew by the program and stay out.
std::vector<std::filesystem::path> backup_files(const std::filesystem::path& data_dir);

// True when `folder` is the data directory or lies under it.
bool inside_data_dir(const std::filesystem::path& folder, const std::filesystem::path& data_dir);

// "Másik könyvtárba/pendrájvra": the snapshot and the backup_files() written into `folder`
// (refused, titled "NEM JAVASOLT", for a folder under the data directory), then "A másolás
// megrörtént". True when the copy was made.
bool copy_to_folder(platform::store::Database& db, const std::filesystem::path& data_dir,
                    const std::filesystem::path& folder, platform::prompt::Ui& ui);

// "DAX" + the day as yyyymmdd.
std::string archive_base_name(Date day);

// One file of an archive: its name inside the archive and the file packed under it.
struct ArchiveEntry {
    std::string name;
    std::filesystem::path file;
};

// Packs the files into the zip archive `archive` under their names, in order, then reads it
// back; throws std::runtime_error (a sentence for the user) when the archive cannot be written
// or does not read back whole (entries, sizes, CRC).
void write_archive(const std::vector<ArchiveEntry>& entries, const std::filesystem::path& archive);
// The database file `database` alone, under k_database_entry.
void write_archive(const std::filesystem::path& database, const std::filesystem::path& archive);

// Reads an archive of write_archive back: exactly the entries named, in order, each read whole
// (libzip compares its CRC at the end) and as long as its file; throws std::runtime_error
// otherwise.
void verify_archive(const std::filesystem::path& archive, const std::vector<ArchiveEntry>& entries);
// The one entry k_database_entry, `size` bytes long.
void verify_archive(const std::filesystem::path& archive, std::uintmax_t size);

// "Adat tömörités" into `folder`: the snapshot and the backup_files() put into the data
// directory's k_backup_folder, packed into folder/archive_base_name(day).zip, then "ELKÉSZÜLT"
// with the folder path and the base name. True when the archive was made.
bool zip_backup(platform::store::Database& db, const std::filesystem::path& data_dir,
                const std::filesystem::path& folder, Date day, platform::prompt::Ui& ui);

// The sending: a snapshot without the users' table (their password hashes never leave the
// machine; the copy is vacuumed) packed into the data directory's k_send_archive and mailed to
// `to`. True when the server took the message; otherwise false after a box that says why.
bool send_to_developers(platform::store::Database& db, const std::filesystem::path& data_dir,
                        const platform::mail::Settings& settings, const forms::MailSend& send,
                        const std::string& to, platform::prompt::Ui& ui);

} // namespace dax::service
