#pragma once
// Mail through an SMTP server. The connection is encrypted (SMTPS on port 465, STARTTLS on any
// other) with the server's certificate and host name checked; an unencrypted connection is
// made only to a relay on this machine, and only when the settings allow it. The password goes
// to the server and nowhere else: it is never logged, shown or put into a message.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace dax::platform::mail {

struct Settings {
    std::string server; // host name or address
    std::string from;   // the sender's address
    int port = 25;
    std::string user, password; // no login when the user is blank
    bool plain_to_local_relay = false;
};

// The owner-only settings file `mail.ini` of the working directory: "port=", "user=",
// "password=" and "plain_local=1" lines. A missing file gives the defaults.
inline constexpr const char* k_settings_file = "mail.ini";
struct SettingsFile {
    int port = 25;
    std::string user, password;
    bool plain_to_local_relay = false;
    // The file is readable or writable by others: its password is not used.
    bool too_open = false;
};
SettingsFile read_settings_file(const std::filesystem::path& workdir);

// Whether a host name is this machine: "localhost" or a loopback address, as written (no
// look-up, so no name elsewhere can pass for it).
bool is_local_host(std::string_view host);
// Whether the connection may go without encryption.
bool plain_allowed(const Settings& s);

// One mail address on one line: local part, "@", a domain with a point; no blanks, commas,
// semicolons, angle brackets or line breaks.
bool valid_address(std::string_view address);

struct Attachment {
    std::filesystem::path file;
    std::string name; // as the receiver sees it
    std::string type = "application/pdf";
};

struct Message {
    std::string to, subject, body;
    std::vector<Attachment> attachments;
};

struct SendResult {
    bool sent = false; // the server accepted the message
    std::string error; // why not, for the user (never holds the password)
};

SendResult send(const Settings& settings, const Message& message);

// A header text in the encoded-word form of mail headers when it holds other than ASCII.
std::string header_text(std::string_view utf8);

} // namespace dax::platform::mail
