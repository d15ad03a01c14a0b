#pragma once
// A list or a form mailed as a PDF through the firm's mail server: the check of the settings
// that the hand-over needs (the server and the sender of `kkonst`, the PDF writer, the owner-only
// `mail.ini` of the working directory), and the send of the PDF written into a folder of this
// user only, which goes with the file once the message has left.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/mail/smtp.h"
#include "platform/prompt/ui.h"
#include "platform/report/document.h"
#include "platform/store/database.h"

namespace dax::forms {

using PdfWriter =
    std::function<void(const platform::report::Document&, const std::filesystem::path&)>;
using MailSend = std::function<platform::mail::SendResult(const platform::mail::Settings&,
                                                          const platform::mail::Message&)>;

// The mail settings, or nullopt after a "HIBA" box that names the first missing one.
std::optional<platform::mail::Settings> mail_settings(platform::store::Database& env,
                                                      const std::filesystem::path& workdir,
                                                      bool can_write_pdf, platform::prompt::Ui& ui);

struct PdfMail {
    std::string to, subject, body;
    std::string file_name;   // the attachment's name, "....pdf"
    std::string cannot_make; // the first line of the message when the PDF cannot be made
};

// Lays the document out (`layout` may throw), writes it as the PDF and sends it. True when the
// server took the message; otherwise false after a "HIBA" box that says why.
bool send_pdf(const platform::mail::Settings& settings, const PdfWriter& write_pdf,
              const MailSend& send, const PdfMail& mail,
              const std::function<platform::report::Document()>& layout, platform::prompt::Ui& ui);

} // namespace dax::forms
