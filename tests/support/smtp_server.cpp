#include "support/smtp_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace dax::testing {

SmtpServer::SmtpServer(bool accept_data) : accept_data_(accept_data) {
    listen_fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listen_fd_ < 0) throw std::runtime_error("socket");
    int one = 1;
    ::setsockopt(listen_fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    if (::bind(listen_fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::listen(listen_fd_, 4) != 0)
        throw std::runtime_error("bind");
    socklen_t len = sizeof a;
    ::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { serve(); });
}

SmtpServer::~SmtpServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    ::close(listen_fd_);
}

std::vector<std::string> SmtpServer::messages() const {
    std::lock_guard<std::mutex> l(mutex_);
    return messages_;
}

std::vector<std::string> SmtpServer::commands() const {
    std::lock_guard<std::mutex> l(mutex_);
    return commands_;
}

void SmtpServer::serve() {
    while (!stop_) {
        pollfd p{listen_fd_, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        const int fd = ::accept(listen_fd_, nullptr, nullptr);
        if (fd < 0) continue;
        session(fd);
        ::close(fd);
    }
}

void SmtpServer::session(int fd) {
    auto say = [&](const std::string& s) { ::send(fd, s.data(), s.size(), MSG_NOSIGNAL); };
    std::string buffer;
    bool in_data = false;
    std::string data;
    say("220 localhost ESMTP test\r\n");
    while (!stop_) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        char chunk[4096];
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) return;
        buffer.append(chunk, static_cast<std::size_t>(n));
        for (;;) {
            if (in_data) {
                const auto end = buffer.find("\r\n.\r\n");
                if (end == std::string::npos) break;
                data += buffer.substr(0, end + 2);
                buffer.erase(0, end + 5);
                in_data = false;
                {
                    std::lock_guard<std::mutex> l(mutex_);
                    messages_.push_back(data);
                }
                data.clear();
                say(accept_data_ ? "250 OK queued\r\n" : "554 Transaction failed\r\n");
                continue;
            }
            const auto eol = buffer.find("\r\n");
            if (eol == std::string::npos) break;
            const std::string line = buffer.substr(0, eol);
            buffer.erase(0, eol + 2);
            {
                std::lock_guard<std::mutex> l(mutex_);
                commands_.push_back(line);
            }
            std::string verb = line.substr(0, 4);
            for (char& c : verb)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            if (verb == "EHLO")
                say("250-localhost\r\n250 8BITMIME\r\n");
            else if (verb == "HELO" || verb == "MAIL" || verb == "RCPT" || verb == "RSET" ||
                     verb == "NOOP")
                say("250 OK\r\n");
            else if (verb == "DATA") {
                in_data = true;
                say("354 go on\r\n");
            } else if (verb == "QUIT") {
                say("221 bye\r\n");
                return;
            } else
                say("502 not here\r\n");
        }
    }
}

std::string base64_decode(const std::string& text) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::string out;
    unsigned acc = 0;
    int bits = 0;
    for (char c : text) {
        const int v = value(c);
        if (v < 0) continue;
        acc = (acc << 6) | static_cast<unsigned>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((acc >> bits) & 0xFF);
        }
    }
    return out;
}

} // namespace dax::testing
