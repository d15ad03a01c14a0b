#pragma once
// A mail server on the loopback interface for the tests of mail: it speaks enough SMTP for one
// client at a time (no encryption, so it offers no STARTTLS) and keeps what it received.
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace dax::testing {

class SmtpServer {
public:
    // `accept_data`: false answers the message with a refusal (554).
    explicit SmtpServer(bool accept_data = true);
    ~SmtpServer();
    SmtpServer(const SmtpServer&) = delete;
    SmtpServer& operator=(const SmtpServer&) = delete;

    int port() const { return port_; }
    // The messages accepted (or refused), each as the DATA the client sent.
    std::vector<std::string> messages() const;
    // Every command line received, in order.
    std::vector<std::string> commands() const;

private:
    void serve();
    void session(int fd);

    int listen_fd_ = -1;
    int port_ = 0;
    bool accept_data_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<std::string> messages_, commands_;
};

// The decoded content of a base64 text (line breaks skipped).
std::string base64_decode(const std::string& text);

} // namespace dax::testing
