#include "platform/mail/smtp.h"

#include <curl/curl.h>

#include <fstream>
#include <mutex>
#include <sys/stat.h>

namespace dax::platform::mail {

namespace {

std::string trim(std::string_view s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return "";
    const auto e = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(b, e - b + 1));
}

std::string base64(std::string_view in) {
    static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < in.size(); i += 3) {
        const unsigned n = (static_cast<unsigned char>(in[i]) << 16) |
                           (static_cast<unsigned char>(in[i + 1]) << 8) |
                           static_cast<unsigned char>(in[i + 2]);
        out += k[(n >> 18) & 63];
        out += k[(n >> 12) & 63];
        out += k[(n >> 6) & 63];
        out += k[n & 63];
    }
    if (i < in.size()) {
        unsigned n = static_cast<unsigned char>(in[i]) << 16;
        if (i + 1 < in.size()) n |= static_cast<unsigned char>(in[i + 1]) << 8;
        out += k[(n >> 18) & 63];
        out += k[(n >> 12) & 63];
        out += i + 1 < in.size() ? k[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

void global_init() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

SettingsFile read_settings_file(const std::filesystem::path& workdir) {
    SettingsFile out;
    const std::filesystem::path file = workdir / k_settings_file;
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return out;
    out.too_open = (st.st_mode & (S_IRWXG | S_IRWXO)) != 0;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = trim(line.substr(0, eq));
        const std::string value = line.substr(eq + 1);
        if (key == "port") {
            try {
                out.port = std::stoi(trim(value));
            } catch (const std::exception&) {
                out.port = 0;
            }
        } else if (key == "user") {
            out.user = trim(value);
        } else if (key == "password") {
            out.password = value;
        } else if (key == "plain_local") {
            out.plain_to_local_relay = trim(value) == "1";
        }
    }
    if (out.too_open) out.password.clear();
    return out;
}

bool is_local_host(std::string_view host) {
    const std::string h = trim(host);
    if (h == "localhost" || h == "::1" || h == "[::1]") return true;
    // 127.0.0.0/8 written as four numbers
    if (h.rfind("127.", 0) != 0) return false;
    int parts = 0, digits = 0;
    for (char c : h) {
        if (c == '.') {
            if (digits == 0) return false;
            ++parts;
            digits = 0;
        } else if (c >= '0' && c <= '9') {
            if (++digits > 3) return false;
        } else {
            return false;
        }
    }
    return parts == 3 && digits > 0;
}

bool plain_allowed(const Settings& s) {
    return s.plain_to_local_relay && is_local_host(s.server);
}

bool valid_address(std::string_view a) {
    if (a.empty()) return false;
    for (char c : a)
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ',' || c == ';' || c == '<' ||
            c == '>' || c == '"' || static_cast<unsigned char>(c) < 32)
            return false;
    const auto at = a.find('@');
    if (at == std::string_view::npos || at == 0 || a.find('@', at + 1) != std::string_view::npos)
        return false;
    const std::string_view domain = a.substr(at + 1);
    const auto dot = domain.find('.');
    return dot != std::string_view::npos && dot > 0 && domain.back() != '.';
}

std::string header_text(std::string_view utf8) {
    bool ascii = true;
    for (char c : utf8)
        if (static_cast<unsigned char>(c) >= 128) ascii = false;
    if (ascii) return std::string(utf8);
    return "=?UTF-8?B?" + base64(utf8) + "?=";
}

SendResult send(const Settings& s, const Message& m) {
    SendResult r;
    if (!valid_address(m.to) || !valid_address(s.from)) {
        r.error = "Hibás email cím.";
        return r;
    }
    global_init();
    CURL* curl = curl_easy_init();
    if (!curl) {
        r.error = "A levelezés nem indítható.";
        return r;
    }
    const bool smtps = s.port == 465;
    // An IPv6 address stands in brackets in the server's address.
    const std::string host = trim(s.server);
    const bool ipv6 = host.find(':') != std::string::npos && host.front() != '[';
    const std::string url = std::string(smtps ? "smtps://" : "smtp://") +
                            (ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(s.port);
    char errbuf[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 20L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 120L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(
        curl, CURLOPT_USE_SSL,
        static_cast<long>(plain_allowed(s) && !smtps ? CURLUSESSL_TRY : CURLUSESSL_ALL));
    if (!s.user.empty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, s.user.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, s.password.c_str());
    }
    const std::string from = "<" + s.from + ">";
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.c_str());
    curl_slist* rcpt = curl_slist_append(nullptr, ("<" + m.to + ">").c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt);
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, ("Subject: " + header_text(m.subject)).c_str());
    headers = curl_slist_append(headers, ("To: <" + m.to + ">").c_str());
    headers = curl_slist_append(headers, ("From: <" + s.from + ">").c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

    curl_mime* mime = curl_mime_init(curl);
    curl_mimepart* body = curl_mime_addpart(mime);
    curl_mime_data(body, m.body.c_str(), CURL_ZERO_TERMINATED);
    curl_mime_type(body, "text/plain; charset=UTF-8");
    curl_mime_encoder(body, "quoted-printable");
    for (const Attachment& a : m.attachments) {
        curl_mimepart* part = curl_mime_addpart(mime);
        curl_mime_filedata(part, a.file.c_str());
        curl_mime_filename(part, a.name.c_str());
        curl_mime_type(part, a.type.c_str());
        curl_mime_encoder(part, "base64");
    }
    curl_easy_setopt(curl, CURLOPT_MIMEPOST, mime);

    const CURLcode rc = curl_easy_perform(curl);
    if (rc == CURLE_OK) {
        r.sent = true;
    } else if (rc == CURLE_USE_SSL_FAILED) {
        r.error = "A levelezőszerver nem ad titkosított kapcsolatot, a levél nem ment el.";
    } else {
        r.error =
            std::string("A levél nem ment el: ") + (errbuf[0] ? errbuf : curl_easy_strerror(rc));
    }
    curl_mime_free(mime);
    curl_slist_free_all(headers);
    curl_slist_free_all(rcpt);
    curl_easy_cleanup(curl);
    return r;
}

} // namespace dax::platform::mail
