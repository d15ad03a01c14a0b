/*
 * Checks that everything needed for mailing is set, then turns a laid-out document into a PDF
 * attachment and hands it to the mail sender. Server and sender address come from the first row of
 * `kkonst`, the port, user and password from the settings file. The PDF lives in a temporary
 * folder that lasts only as long as the call, so the sender must be done with the file when it
 * returns.
 */
#include "forms/pdf_mail.h"

#include <unistd.h>

#include "core/text.h"
#include "platform/store/cursor.h"

namespace dax::forms {

namespace store = platform::store;

namespace {

// A folder of this user only, removed with what it holds when the scope ends.
class PrivateFolder {
public:
    PrivateFolder() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "daxpdf-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so tmpl holds the real name only after
        // success; on failure path_ stays empty, which is how send_pdf() notices.
        if (::mkdtemp(tmpl.data())) path_ = tmpl;
    }
    ~PrivateFolder() {
        std::error_code ec;
        // The error code keeps a failed removal from throwing out of the destructor.
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the folder while the other object still uses it.
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace

std::optional<platform::mail::Settings> mail_settings(store::Database& env,
                                                      const std::filesystem::path& workdir,
                                                      bool can_write_pdf,
                                                      platform::prompt::Ui& ui) {
    store::Cursor k = env.cursor("kkonst");
    k.go_top();
    platform::mail::Settings s;
    s.server = k.eof() ? std::string() : text::trim(k.str("mailsrv"));
    s.from = k.eof() ? std::string() : text::trim(k.str("mailfrom"));
    const platform::mail::SettingsFile file = platform::mail::read_settings_file(workdir);
    std::string missing;
    // The first failing test wins: with no server and port 0, the box names only the server. An
    // empty `kkonst` also ends up here.
    if (s.server.empty())
        missing = "a levelezőszerver (kkonst.mailsrv)";
    else if (s.from.empty())
        missing = "a feladó címe (kkonst.mailfrom)";
    else if (!can_write_pdf)
        missing = "a PDF készítése";
    else if (file.too_open)
        missing = "a " + std::string(platform::mail::k_settings_file) +
                  " csak a tulajdonosa által olvasható beállítása";
    else if (file.port < 1 || file.port > 65535)
        missing = "a levelezőszerver portja (" + std::string(platform::mail::k_settings_file) + ")";
    if (!missing.empty()) {
        ui.message("HIBA",
                   "Hiányzó beállítás: " + missing + "\nAutomatikus email küldésre van beállitva");
        return std::nullopt;
    }
    s.port = file.port;
    s.user = file.user;
    s.password = file.password;
    s.plain_to_local_relay = file.plain_to_local_relay;
    return s;
}

bool send_pdf(const platform::mail::Settings& settings, const PdfWriter& write_pdf,
              const MailSend& send, const PdfMail& mail,
              const std::function<platform::report::Document()>& layout, platform::prompt::Ui& ui) {
    PrivateFolder folder;
    if (folder.path().empty()) {
        ui.message("HIBA", "Az ideiglenes mappa nem hozható létre.");
        return false;
    }
    const std::filesystem::path pdf = folder.path() / mail.file_name;
    // Layout and writing share one try, so a failure in either shows cannot_make followed by the
    // exception's text, and nothing is sent.
    try {
        write_pdf(layout(), pdf);
    } catch (const std::exception& e) {
        ui.message("HIBA", mail.cannot_make + "\n" + e.what());
        return false;
    }
    const platform::mail::SendResult r =
        send(settings, {mail.to, mail.subject, mail.body, {{pdf, mail.file_name}}});
    if (!r.sent) {
        ui.message("HIBA", r.error);
        return false;
    }
    return true;
}

} // namespace dax::forms
