// Mail through SMTP: what is sent to a server on this machine, and when nothing is sent.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/mail/smtp.h"
#include "support/smtp_server.h"
#include "support/temp_dir.h"

namespace dax::platform::mail {
namespace {

Settings local(int port, bool plain) {
    Settings s;
    s.server = "127.0.0.1";
    s.from = "ber@example.com";
    s.port = port;
    s.plain_to_local_relay = plain;
    return s;
}

TEST(Smtp, PlainOnlyToThisMachineAndOnlyWhenAllowed) {
    struct Case {
        const char* host;
        bool allowed, plain;
    };
    for (const Case& c :
         {Case{"localhost", true, true}, Case{"127.0.0.1", true, true},
          Case{"127.1.2.3", true, true}, Case{"::1", true, true}, Case{"localhost", false, false},
          Case{"mail.example.com", true, false}, Case{"127.0.0.1.example.com", true, false},
          Case{"10.0.0.1", true, false}, Case{"localhost.", true, false}}) {
        SCOPED_TRACE(c.host);
        Settings s;
        s.server = c.host;
        s.plain_to_local_relay = c.allowed;
        EXPECT_EQ(plain_allowed(s), c.plain);
    }
}

TEST(Smtp, OneAddressOnOneLine) {
    for (const char* ok : {"anna@example.com", "a.b-c@mail.example.hu"})
        EXPECT_TRUE(valid_address(ok)) << ok;
    for (const char* bad : {"", "anna", "anna@", "@example.com", "a@b@example.com",
                            "anna@example.com, bela@example.com", "anna@example.com\r\nBcc: x@y.z",
                            "Anna <anna@example.com>", "anna@example", "anna @example.com"})
        EXPECT_FALSE(valid_address(bad)) << bad;
}

TEST(Smtp, SendsTheMessageWithItsAttachmentToALocalRelay) {
    dax::testing::TempDir dir("mail");
    const auto pdf = dir.path() / "p.pdf";
    std::ofstream(pdf, std::ios::binary) << "%PDF-1.4 próba";
    dax::testing::SmtpServer server;
    const SendResult r = send(local(server.port(), true), {"anna@example.com",
                                                           "Dolgozók bérjegyzéke",
                                                           "Bérjegyzék",
                                                           {{pdf, "ABC1.pdf", "application/pdf"}}});
    EXPECT_TRUE(r.sent) << r.error;
    ASSERT_EQ(server.messages().size(), 1u);
    const std::string msg = server.messages()[0];
    EXPECT_NE(msg.find("Subject: " + header_text("Dolgozók bérjegyzéke")), std::string::npos);
    EXPECT_EQ(dax::testing::base64_decode(header_text("Dolgozók bérjegyzéke").substr(10)),
              "Dolgozók bérjegyzéke");
    EXPECT_NE(msg.find("B=C3=A9rjegyz=C3=A9k"), std::string::npos);
    EXPECT_NE(msg.find("filename=\"ABC1.pdf\""), std::string::npos);
    bool rcpt = false;
    for (const std::string& c : server.commands())
        rcpt = rcpt || c == "RCPT TO:<anna@example.com>";
    EXPECT_TRUE(rcpt);
}

TEST(Smtp, WithoutTheSettingAServerWithoutEncryptionGetsNothing) {
    dax::testing::SmtpServer server;
    const SendResult r = send(local(server.port(), false), {"anna@example.com", "x", "y", {}});
    EXPECT_FALSE(r.sent);
    EXPECT_FALSE(r.error.empty());
    EXPECT_TRUE(server.messages().empty());
    for (const std::string& c : server.commands())
        EXPECT_EQ(c.rfind("MAIL", 0), std::string::npos) << c;
}

TEST(Smtp, ARefusedMessageIsNotSent) {
    dax::testing::SmtpServer server(false);
    const SendResult r = send(local(server.port(), true), {"anna@example.com", "x", "y", {}});
    EXPECT_FALSE(r.sent);
    EXPECT_EQ(server.messages().size(), 1u);
}

TEST(Smtp, TheSettingsFileKeepsItsPasswordOnlyWhenOwnerOnly) {
    dax::testing::TempDir dir("mail");
    const auto file = dir.path() / k_settings_file;
    std::ofstream(file) << "port=587\nuser=ber\npassword=titok\nplain_local=1\n";
    std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_write);
    SettingsFile s = read_settings_file(dir.path());
    EXPECT_EQ(s.port, 587);
    EXPECT_EQ(s.user, "ber");
    EXPECT_EQ(s.password, "titok");
    EXPECT_TRUE(s.plain_to_local_relay);
    EXPECT_FALSE(s.too_open);
    std::filesystem::permissions(file, std::filesystem::perms::group_read,
                                 std::filesystem::perm_options::add);
    s = read_settings_file(dir.path());
    EXPECT_TRUE(s.too_open);
    EXPECT_EQ(s.password, "");
    EXPECT_EQ(read_settings_file(dir.path() / "none").port, 25);
}

} // namespace
} // namespace dax::platform::mail
