/*
 * Runs the backup, restore and sending of the data directory on a small firm with one user and one
 * employee. A folder is queued in ui_, a button of BackupForm writes a dated zip or a plain copy,
 * and the test unpacks or opens the result to see what it really holds. The sending tests build on
 * the same data, add a mail server and its settings, and follow the archive from the button to the
 * attachment received. The two outputs obey opposite rules about the log table: a backup carries
 * it whole, a sent copy must hold neither its rows nor any leftover bytes of the password hash.
 */
#include "service/data_backup.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <fstream>
#include <iterator>
#include <map>

#include "app/login.h"
#include "core/text.h"
#include "interop/independent_reader.h"
#include "service/backup_forms.h"
#include "service/reorganisation.h"
#include "support/addon_files.h"
#include "support/data_home.h"
#include "support/database_rows.h"
#include "support/firm_month.h"
#include "support/smtp_server.h"

namespace dax::service {
namespace {

namespace fs = std::filesystem;
namespace store = platform::store;

// Reads in binary, so the result can be compared byte for byte. A file that cannot be opened
// yields an empty string, not an error.
std::string file_text(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The archive's database written out beside it, as a restore unpacks it.
fs::path unpack(const fs::path& archive, const fs::path& into) {
    int code = 0;
    // ZIP_CHECKCONS makes libzip run additional consistency checks while opening, so a damaged
    // archive fails here. The result is then an empty path.
    zip_t* za = zip_open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    EXPECT_NE(za, nullptr);
    if (!za) return {};
    // The tests that call this have no add-on files in the data directory, so the database is the
    // only entry; ARestorePutsBackEveryFileThatWasSaved covers an archive with more.
    EXPECT_EQ(zip_get_num_entries(za, 0), 1);
    zip_file_t* f = zip_fopen(za, k_database_entry, 0);
    EXPECT_NE(f, nullptr);
    const fs::path out = into / k_database_entry;
    // The stream is closed when the function returns, so the file is complete before a caller
    // opens it.
    std::ofstream o(out, std::ios::binary);
    char buf[8192];
    // zip_fread gives 0 at the end of the entry and -1 on an error, and both end the loop. An
    // entry that did not open gives a null f, which skips the loop and leaves an empty file.
    for (zip_int64_t n; f && (n = zip_fread(f, buf, sizeof buf)) > 0;)
        o.write(buf, n);
    if (f) zip_fclose(f);
    // Releases the archive without writing anything back to it. The entry is closed first, while
    // its archive still exists.
    zip_discard(za);
    return out;
}

// Opened as immutable, since a copy is only inspected here and must not be altered by the
// inspection.
std::unique_ptr<store::Database> open_copy(const fs::path& p) {
    store::OpenOptions o;
    o.database = p;
    o.immutable = true;
    return store::Database::open(schema::catalogue(), o);
}

class DataBackup : public testing::FirmMonthData {
protected:
    DataBackup() {
        // Kept in a member because the sending test later looks for this very text in the bytes of
        // the sent file.
        hash_ = app::password_credential("Titok-2017");
        add("log", {{"usern", std::string("KOVACS")}, {"pw", hash_}});
        add("fotorzs",
            {{"azon", std::string("ABC000000000001")}, {"dnev", std::string("Kiss Éva")}});
    }

    // The day comes in from outside instead of the clock, so the archive's name is known
    // beforehand: 31 December 2017 gives DAX20171231.zip.
    std::unique_ptr<BackupForm> backup_form(Date day) {
        auto f = std::make_unique<BackupForm>(app_, [day] { return day; });
        EXPECT_TRUE(f->open(ui_));
        return f;
    }

    std::string hash_;
    // A folder outside the data directory; one at or below it would be refused.
    testing::TempDir target_{"pendrive"};
};

TEST_F(DataBackup, TheZipBackupIsNamedByTheDayAndHoldsASoundDatabaseWithTheUsers) {
    auto f = backup_form(Date(2017, 12, 31));
    ui_.answer_file(target_.path().string());
    f->press("tomorit", ui_);
    const fs::path archive = target_.path() / "DAX20171231.zip";
    ASSERT_TRUE(fs::exists(archive));
    EXPECT_EQ(ui_.last_title(), "ELKÉSZÜLT");
    // The message gives the path without the .zip ending, unlike the file on disk.
    EXPECT_EQ(ui_.last_text(), target_.path().string() + "/DAX20171231");
    testing::TempDir out{"restore"};
    auto copy = open_copy(unpack(archive, out.path()));
    // SQLite answers a sound database with a single row "ok"; otherwise the first row describes a
    // problem.
    EXPECT_EQ(copy->query("PRAGMA integrity_check")[0].text(0), "ok");
    EXPECT_EQ(copy->count("fotorzs"), 1);
    // A restore needs the users: the local backup keeps them.
    EXPECT_EQ(copy->count("log"), 1);
}

TEST_F(DataBackup, ARestorePutsBackEveryFileThatWasSaved) {
    // The data directory as the clerk's work leaves it: the add-on's tables with a work number
    // added, the work directory chosen, the contract document edited; an outside script beside.
    testing::place_addon_files(data_.path(), "ABC", "201705");
    testing::add_work_number(app_, "200", "Tetőcsere");
    write_work_dir(data_.path(), work_.path().string());
    std::ofstream(data_.path() / "munkasz.odt") << "a cég saját szerződése";
    std::ofstream(data_.path() / k_send_script) << "WScript.Echo 1\r\n";
    // The order matters: the archive's entries are compared with this list one by one, after the
    // database. The outside script is left out, and the entry count further down shows that it is
    // not packed.
    const std::vector<std::string> files = {"m_hvez.dbf", "msz.cdx", "msz.dbf", "munkasz.odt",
                                            "wkdir.ini"};
    std::map<std::string, std::string> saved;
    for (const std::string& f : files)
        saved[f] = file_text(data_.path() / f);
    // The database is compared by its rows, whereas the other files must come back byte for byte.
    const auto saved_rows = testing::database_rows(data_.path() / k_database_entry);

    testing::TempDir copy{"masolat"};
    {
        // Both copies are taken by one form from the same state, before the loop changes anything.
        auto f = backup_form(Date(2017, 12, 31));
        ui_.answer_file(target_.path().string());
        f->press("tomorit", ui_);
        ui_.answer_file(copy.path().string());
        f->press("masol", ui_);
        EXPECT_EQ(ui_.messages().back(), "KÖZLEMÉNY: A másolás megrörtént");
    }
    const fs::path archive = target_.path() / "DAX20171231.zip";
    auto restore = [&](const std::string& from) {
        if (from == "archive") {
            const auto unpacked = interop::unpack_zip(archive, data_.path());
            // The blank after each name marks where the name ends in the listing, so a longer name
            // with the same beginning would not match.
            std::vector<std::string> entries = {std::string(k_database_entry) + " "};
            for (const std::string& f : files)
                entries.push_back(f + " ");
            // Six entries are expected, the database and the five files. The count is checked
            // first because the loop indexes the listing by position.
            ASSERT_EQ(unpacked.with("entry ").size(), entries.size()) << unpacked.text;
            for (std::size_t i = 0; i < entries.size(); ++i)
                EXPECT_TRUE(unpacked.with("entry ")[i].starts_with(entries[i])) << unpacked.text;
        } else {
            for (const auto& e : fs::directory_iterator(copy.path()))
                fs::copy_file(e.path(), data_.path() / e.path().filename(),
                              fs::copy_options::overwrite_existing);
        }
    };
    // The second round starts from what the first one restored. It changes everything again, so
    // the plain folder has to prove itself without help from the archive.
    for (const std::string from : {"archive", "folder"}) {
        SCOPED_TRACE(from);
        // Every file changed after the backup.
        add("fotorzs", {{"azon", std::string("ABC000000000009")}});
        testing::add_work_number(app_, "300", "Kerítés");
        std::ofstream(data_.path() / "msz.cdx", std::ios::binary) << "újraépített index";
        write_work_dir(data_.path(), data_.path().string());
        std::ofstream(data_.path() / "munkasz.odt") << "átírt szerződés";
        testing::place_addon_files(data_.path(), "XYZ", "201712");
        // The connection must be closed before the database file is replaced under it. It is
        // opened again after the comparison, which the next round needs for its changes.
        db_.reset();
        restore(from);
        EXPECT_EQ(testing::database_rows(data_.path() / k_database_entry), saved_rows);
        for (const std::string& f : files)
            EXPECT_EQ(file_text(data_.path() / f), saved[f]) << f;
        db_ = app_.open_env();
        // The employee added at the start of the round has gone; only the one present at the
        // backup is left.
        EXPECT_EQ(db_->count("fotorzs"), 1);
    }
}

TEST_F(DataBackup, RefusalsWriteNothing) {
    auto f = backup_form(Date(2017, 12, 31));
    // No value stands for a folder choice that the user cancelled.
    ui_.answer_file(std::nullopt);
    f->press("tomorit", ui_);
    EXPECT_EQ(ui_.messages().back(), "ÉRVÉNYTELEN: Ön nem választott mappát a mentéshez");

    const fs::path under = data_.path() / "masolat";
    fs::create_directories(under);
    for (const fs::path& inside : {under, data_.path()}) {
        // The closing slash tests that another spelling of the same folder is still recognised as
        // the data directory or a folder below it.
        ui_.answer_file(inside.string() + "/");
        f->press("masol", ui_);
        EXPECT_EQ(ui_.messages().back(), "NEM JAVASOLT: Az aktuális könyvtár alá ne!");
    }
    EXPECT_FALSE(fs::exists(under / k_database_entry));
    EXPECT_FALSE(fs::exists(data_.path() / k_backup_folder));
    // A sibling whose name begins like the data directory's is another folder.
    EXPECT_FALSE(inside_data_dir(data_.path().string() + "x", data_.path()));

    // The same form then accepts a folder elsewhere, so the refusals before have not left it
    // unusable.
    ui_.answer_file(target_.path().string());
    f->press("masol", ui_);
    EXPECT_EQ(ui_.messages().back(), "KÖZLEMÉNY: A másolás megrörtént");
    EXPECT_EQ(open_copy(target_.path() / k_database_entry)->count("log"), 1);
}

TEST_F(DataBackup, AnArchiveThatDoesNotReadBackIsReported) {
    const fs::path db = target_.path() / "src.db";
    // Plain text will do here: packing and verifying look at bytes and length, not at whether the
    // content is a database.
    std::ofstream(db) << std::string(100000, 'x');
    const fs::path archive = target_.path() / "a.zip";
    write_archive(db, archive);
    EXPECT_NO_THROW(verify_archive(archive, 100000));
    // The second argument is the expected unpacked length, and a difference of a single byte is
    // enough to fail.
    EXPECT_THROW(verify_archive(archive, 99999), std::runtime_error);
    // One byte of the packed data (after the entry's local header and name) changed: the
    // read-back's inflation or CRC check finds it.
    std::string bytes = file_text(archive);
    // A zip local header has 30 fixed bytes, followed by the name. With a name of n bytes the
    // packed data begin at 30 + n, so this is their fifth byte. Exclusive or with a value other
    // than zero is certain to change it.
    bytes[30 + std::string(k_database_entry).size() + 4] ^= 0x55;
    std::ofstream(archive, std::ios::binary) << bytes;
    EXPECT_THROW(verify_archive(archive, 100000), std::runtime_error);
    // A source that does not exist is reported by an exception too.
    EXPECT_THROW(write_archive(target_.path() / "missing.db", archive), std::runtime_error);
}

class DataSending : public DataBackup {
protected:
    // server_ is a member and so is built before this body runs, which is why its port can already
    // be written into the settings file.
    DataSending() {
        set_constant("mailsrv", std::string("localhost"));
        set_constant("mailfrom", std::string("ber@example.com"));
        const auto ini = work_.path() / platform::mail::k_settings_file;
        std::ofstream(ini) << "port=" << server_.port() << "\nplain_local=1\n";
        fs::permissions(ini, fs::perms::owner_read | fs::perms::owner_write);
    }
    std::unique_ptr<SendForm> send_form(const std::string& to = "fejlesztok@example.com") {
        auto f = std::make_unique<SendForm>(app_, to);
        EXPECT_TRUE(f->open(ui_));
        return f;
    }
    // To be called before send_form: a form opened without this file hides both kuld and torol.
    void place_script() { std::ofstream(data_.path() / k_send_script) << "WScript.Echo 1\r\n"; }

    testing::SmtpServer server_;
    testing::ScopedDataHome home_;
};

TEST_F(DataSending, TheSentCopyHoldsNoUserAndNoHash) {
    place_script();
    auto f = send_form();
    EXPECT_TRUE(f->state("kuld").visible);
    EXPECT_EQ(f->current_page(), 0);
    EXPECT_FALSE(f->page_enabled(1));
    f->press("kuld", ui_);
    ASSERT_EQ(server_.messages().size(), 1u) << ui_.last_text();
    const std::string msg = server_.messages()[0];
    EXPECT_NE(msg.find("fejlesztok@example.com"), std::string::npos);
    EXPECT_NE(msg.find(k_send_archive), std::string::npos);

    // The attachment as received, unpacked.
    const std::size_t part = msg.find("filename=\"m2017.zip\"");
    ASSERT_NE(part, std::string::npos);
    // The headers of a MIME part end at the first empty line, and the four characters of CR LF CR
    // LF are stepped over. The encoded body runs to the CR LF before the next boundary, which
    // begins with two hyphens.
    const std::size_t body = msg.find("\r\n\r\n", part) + 4;
    testing::TempDir out{"sent"};
    const fs::path received = out.path() / k_send_archive;
    std::ofstream(received, std::ios::binary)
        << testing::base64_decode(msg.substr(body, msg.find("\r\n--", body) - body));
    const fs::path sent = unpack(received, out.path());
    EXPECT_EQ(open_copy(sent)->count("log"), 0);
    EXPECT_EQ(open_copy(sent)->count("fotorzs"), 1);
    // Vacuumed: no hash text anywhere in the file, free pages included.
    EXPECT_EQ(file_text(sent).find(hash_), std::string::npos);
    // The users are removed from the sent copy only; the live database keeps its row.
    EXPECT_EQ(db_->count("log"), 1);
    // The working copy of the database made for the sending must not stay behind in the data
    // directory.
    EXPECT_FALSE(fs::exists(data_.path() / (std::string(k_send_archive) + ".db")));
}

TEST_F(DataSending, WithoutTheScriptOnlyThePagesShowAndTheDeletionMovesItToTheTrash) {
    {
        auto f = send_form();
        EXPECT_FALSE(f->state("kuld").visible);
        EXPECT_FALSE(f->state("torol").visible);
        // Pressing the button while it is hidden must have no effect, so the server receives
        // nothing.
        f->press("kuld", ui_);
        EXPECT_TRUE(server_.messages().empty());
    }
    place_script();
    // A new form is opened now that the script exists; the one in the block above was opened
    // without it and is gone.
    auto f = send_form();
    ui_.answer(false);
    f->press("torol", ui_);
    EXPECT_TRUE(fs::exists(data_.path() / k_send_script));
    ui_.answer(true);
    f->press("torol", ui_);
    EXPECT_EQ(ui_.log().back().title, "TÖRLÉS");
    EXPECT_EQ(ui_.log().back().text, "Törölni szeretné a kommunikációs programot?");
    EXPECT_FALSE(fs::exists(data_.path() / k_send_script));
    // The file is moved, not erased: it lies under files in the trash of the data home that home_
    // sets up for the test.
    EXPECT_TRUE(fs::exists(home_.trash() / "files" / k_send_script));
    EXPECT_FALSE(f->state("kuld").visible);
    EXPECT_FALSE(f->state("torol").visible);
}

TEST_F(DataSending, NoDevelopersAddressSendsNothing) {
    place_script();
    auto f = send_form("");
    f->press("kuld", ui_);
    EXPECT_EQ(ui_.last_title(), "HIBA");
    // With an empty address the error names the setting to be filled in, and nothing reaches the
    // server.
    EXPECT_NE(ui_.last_text().find(k_developer_email_setting), std::string::npos);
    EXPECT_TRUE(server_.messages().empty());
}

} // namespace
} // namespace dax::service
