// The entry form's payslip hand-over: the preview, the mail through a server on this machine
// with its log row, the filing in the firm's payslip folder, and the export of the mail log.
#include <gtest/gtest.h>

#include <fstream>

#include "core/text.h"
#include "payroll/payslip_handover.h"
#include "platform/store/cursor.h"
#include "support/firm_month.h"
#include "support/smtp_server.h"

namespace dax::payroll {
namespace {

namespace store = platform::store;

// Drives the payslip hand-over against one employee's March 2017 record and checks what reaches
// the mail server, the disk, the log table and the message list. The constructor seeds the firm,
// constants, employee and pay record, and each test then changes the one setting it is about.
// handover() builds a new object per call, but its hooks write to the fixture's pdfs_, copied_ and
// flowers_, so these add up over the calls of a test. A mail test must start its server first,
// because mail_settings() needs the port, and must write the settings before it calls mail().
class PayslipHandoverTest : public dax::testing::FirmMonthData {
protected:
    // Both switches start on and the tax number starts valid, so a test that expects a refusal has
    // to break exactly one thing.
    PayslipHandoverTest() : FirmMonthData("201703") {
        firm({{"bjtomail", true}, {"bj_fel", true}, {"adoig", std::string("12345678242")}});
        set_constant("mailsrv", std::string("localhost"));
        set_constant("mailfrom", std::string("ber@example.com"));
        add("fotorzs", {{"azon", azon_},
                        {"dnev", std::string("Minta")},
                        {"dnev1", std::string("Anna")},
                        {"tnev", std::string("Minta Anna")},
                        {"adosz", std::string("8123456789")},
                        {"email", std::string(" anna@example.com ")}});
        add("ber",
            {{"azon", azon_ + "201703"}, {"berido", Decimal(200000)}, {"kifiz", Decimal(150000)}});
    }
    // The assertion leaves only this helper: when the firm is not found nothing is written, the
    // test is marked failed and its body still runs on.
    void firm(const Fields& fields) {
        store::Cursor c = db_->cursor("ceg");
        c.set_order("cazon");
        ASSERT_TRUE(c.seek_exact("ABC"));
        for (const auto& [f, v] : fields)
            c.replace(f, v);
    }
    void employee(const std::string& field, const std::string& value) {
        store::Cursor f = db_->cursor("fotorzs");
        f.set_order("azon");
        ASSERT_TRUE(f.seek_exact(azon_));
        f.replace(field, value);
    }
    // Rewrites the whole settings file, so a second call in one test replaces the first port and
    // password. Without a password the user and password lines are left out altogether.
    void mail_settings(int port, bool plain, const std::string& password = "") {
        const auto file = work_.path() / platform::mail::k_settings_file;
        std::ofstream(file) << "port=" << port << "\nplain_local=" << (plain ? 1 : 0) << "\n"
                            << (password.empty() ? "" : "user=ber\npassword=" + password + "\n");
        // The mode is replaced, not extended: only the owner may read or write, as the file can
        // hold a password. The stream above is a temporary, so the text is already on disk here.
        std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                               std::filesystem::perms::owner_write);
    }
    // The hooks capture the fixture by pointer, so the returned object must not outlive the test.
    // Every outside effect is replaced here: the PDF writer, the clock, the flowers and the table
    // copy.
    PayslipHandover handover() {
        HandoverSetup s;
        s.reports_dir = std::filesystem::path(DAX_SOURCE_DIR) / "reports";
        s.write_pdf = [this](const platform::report::Document& doc,
                             const std::filesystem::path& file) {
            std::ofstream(file, std::ios::binary) << "%PDF " << doc.page_count();
            pdfs_.push_back(file);
        };
        s.payslip_folder = work_.path() / "berjegy";
        // A fixed moment makes the log stamp and the minute in the cloud file name exact values.
        s.clock = [] { return Moment{Date(2017, 3, 31), "14:05:09"}; };
        s.flowers = [this] { ++flowers_; };
        // Only the request is noted, as table name and kind; no export file is made.
        s.copy = [this](store::Database&, forms::TableCopyRequest r, platform::prompt::Ui&) {
            copied_.push_back(r.table + " " + r.kind);
        };
        return PayslipHandover(app_, *db_, std::move(s));
    }
    PayslipHandover::Month month() const {
        return {azon_, "201703", Date(2017, 3, 31), "ABC", "DNEV"};
    }
    // Gives one line per log row, its fields joined by "|". The time stamp is not trimmed: it is
    // the date directly followed by the time, as in "2017.03.3114:05:09".
    std::vector<std::string> log() {
        std::vector<std::string> out;
        store::Cursor c = db_->cursor("mailex");
        for (c.go_top(); !c.eof(); c.skip())
            out.push_back(text::trim(c.str("azon")) + "|" + text::trim(c.str("tnev")) + "|" +
                          text::trim(c.str("hova")) + "|" + c.str("mikor"));
        return out;
    }

    // Fifteen characters, the firm's three and twelve digits; with "201703" appended it becomes
    // the key of the month's pay record.
    const std::string azon_ = "ABC000000000001";
    std::vector<std::filesystem::path> pdfs_;
    std::vector<std::string> copied_;
    int flowers_ = 0;
};

TEST_F(PayslipHandoverTest, MailSendsOneMessageWithThePdfAndLogsIt) {
    dax::testing::SmtpServer server;
    mail_settings(server.port(), true);
    EXPECT_TRUE(handover().mail(month(), ui_));
    EXPECT_TRUE(ui_.messages().empty());
    ASSERT_EQ(server.messages().size(), 1u);
    const std::string msg = server.messages()[0];
    // The subject has accented letters and travels encoded, so the expected text is built with the
    // mailer's own encoder.
    EXPECT_NE(msg.find(platform::mail::header_text("Dolgozók bérjegyzéke")), std::string::npos);
    // The body is quoted-printable: "é" is the two UTF-8 bytes C3 A9, each written with an equals
    // sign.
    EXPECT_NE(msg.find("B=C3=A9rjegyz=C3=A9k"), std::string::npos);
    EXPECT_NE(msg.find("application/pdf"), std::string::npos);
    // the attachment, base64: the rendered payslip of one page ("%PDF 1")
    EXPECT_NE(msg.find("JVBERiAx"), std::string::npos);
    EXPECT_EQ(log(), std::vector<std::string>{
                         "ABC000000000001|Minta Anna|anna@example.com|2017.03.3114:05:09"});
    EXPECT_EQ(flowers_, 1);
    // The temporary PDF is gone once sent.
    ASSERT_EQ(pdfs_.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(pdfs_[0]));
}

// Both ways of failing must leave no log row and no flowers, and the password must not turn up in
// the output, the messages or the commands the server received.
TEST_F(PayslipHandoverTest, ARefusedOrUnencryptedSendLogsNothing) {
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    {
        dax::testing::SmtpServer refusing(false);
        mail_settings(refusing.port(), true, "titok-jelszo");
        EXPECT_FALSE(handover().mail(month(), ui_));
    }
    {
        dax::testing::SmtpServer plain;
        // The server speaks plain text while the settings do not allow that for a local server, so
        // the send has to stop before a message is handed over.
        mail_settings(plain.port(), false, "titok-jelszo");
        EXPECT_FALSE(handover().mail(month(), ui_));
        EXPECT_TRUE(plain.messages().empty());
        for (const std::string& c : plain.commands())
            EXPECT_EQ(c.find("titok"), std::string::npos) << c;
    }
    // Fetching the text also ends each capture, so this has to come after both sends and before
    // the checks that may print.
    const std::string printed =
        ::testing::internal::GetCapturedStderr() + ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed.find("titok"), std::string::npos) << printed;
    EXPECT_EQ(ui_.messages().size(), 2u);
    for (const std::string& m : ui_.messages()) {
        // A search backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        EXPECT_EQ(m.rfind("HIBA: ", 0), 0u) << m;
        EXPECT_EQ(m.find("titok"), std::string::npos) << m;
    }
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(flowers_, 0);
}

// Four attempts fail for four reasons, each cause being put right before the next is set. The
// first is silent, because a switched-off firm is not an error; the other three leave one message
// each, which fixes the indexes used below.
TEST_F(PayslipHandoverTest, NothingIsSentWithoutTheSwitchAnAddressOrTheSettings) {
    dax::testing::SmtpServer server;
    mail_settings(server.port(), true);
    firm({{"bjtomail", false}});
    EXPECT_FALSE(handover().mail(month(), ui_));
    EXPECT_TRUE(ui_.messages().empty());
    firm({{"bjtomail", true}});
    employee("email", "");
    EXPECT_FALSE(handover().mail(month(), ui_));
    // Two addresses in one field count as a faulty address; the mail is not sent to the first of
    // them.
    employee("email", "anna@example.com, bela@x.hu");
    EXPECT_FALSE(handover().mail(month(), ui_));
    employee("email", "anna@example.com");
    set_constant("mailsrv", std::string(""));
    EXPECT_FALSE(handover().mail(month(), ui_));
    const auto messages = ui_.messages();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0], "KÖZLEMÉNY: Minta Anna\nnincs email cime,nem küldünk semmit.");
    EXPECT_EQ(messages[1].rfind("HIBA: Minta Anna\nHibás email cím", 0), 0u) << messages[1];
    EXPECT_NE(messages[2].find("kkonst.mailsrv"), std::string::npos) << messages[2];
    EXPECT_TRUE(server.messages().empty());
    EXPECT_TRUE(log().empty());
}

TEST_F(PayslipHandoverTest, TheCloudFilesThePdfUnderTheFirmsFolder) {
    // The line joins the first eight digits of the tax number, the trimmed tax identifier and
    // name, then 170331 and 1405 from the moment, and ends in "BE" and a line break.
    EXPECT_EQ(cloud_line("12345678242", " 8123456789", " Minta Anna ",
                         Moment{Date(2017, 3, 31), "14:05:09"}),
              "BJ:123456788123456789Minta Anna1703311405BE\r\n");
    EXPECT_EQ(mail_line(" anna@example.com "), "BJ:anna@example.com\r\n");
    // The prefix and the line break fall away, and each slash or colon becomes an underscore, so a
    // name cannot lead into another folder. Dots and accented letters stay.
    EXPECT_EQ(cloud_file_name("BJ:12345678Kő/../x:y\r\n"), "12345678Kő_.._x_y.pdf");
    EXPECT_TRUE(handover().cloud(month(), ui_));
    EXPECT_TRUE(std::filesystem::exists(work_.path() / "berjegy" / "12345678" /
                                        "123456788123456789Minta Anna1703311405BE.pdf"));
    EXPECT_EQ(flowers_, 1);
    EXPECT_TRUE(log().empty());
    // The letter is the eighth character, inside the part that names the folder, so the filing is
    // refused with a message.
    firm({{"adoig", std::string("1234567A242")}});
    EXPECT_FALSE(handover().cloud(month(), ui_));
    EXPECT_EQ(ui_.messages().size(), 1u);
    // The tax number is still the faulty one, yet no second message appears: the switch is looked
    // at before the number is complained about.
    firm({{"bj_fel", false}});
    EXPECT_FALSE(handover().cloud(month(), ui_));
    EXPECT_EQ(ui_.messages().size(), 1u);
    // Without the PDF writer the cloud names the missing setting as the mail does.
    firm({{"bj_fel", true}, {"adoig", std::string("12345678242")}});
    HandoverSetup none;
    none.payslip_folder = work_.path() / "berjegy";
    EXPECT_FALSE(PayslipHandover(app_, *db_, none).cloud(month(), ui_));
    EXPECT_EQ(ui_.messages().back(), "HIBA: Hiányzó beállítás: a PDF készítése\n"
                                     "Automatikus email küldésre van beállitva");
}

TEST_F(PayslipHandoverTest, ThePreviewShowsThePayslipOrSaysThereIsNone) {
    // The test keeps a share of the host, so the reference stays valid after the setup has been
    // copied into the hand-over.
    auto shared = std::make_shared<forms::ScriptedLstHost>();
    forms::ScriptedLstHost& host = *shared;
    HandoverSetup s;
    s.host = shared;
    s.reports_dir = std::filesystem::path(DAX_SOURCE_DIR) / "reports";
    PayslipHandover h(app_, *db_, s);
    h.preview(month(), ui_);
    ASSERT_EQ(host.outputs().size(), 1u);
    EXPECT_EQ(host.outputs()[0].kind, forms::ScriptedLstHost::Output::Preview);
    // April has no pay record, so this preview ends in a message. The list holds only that one,
    // which also shows that the first preview gave none.
    h.preview({azon_, "201704", Date(2017, 4, 30), "ABC", ""}, ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"MEGJEGYZÉS: Nincs értékelhető adat"});
}

// The clock stands on 2017.03.31, the day of the first and third rows; the third belongs to
// another firm. An M anywhere or an empty answer takes all four rows, C keeps the three of firm
// ABC, and C, H and N together leave one. Small letters and blanks are accepted, and N alone takes
// nothing.
TEST_F(PayslipHandoverTest, TheMailLogExportTakesTheRowsTheAnswerNames) {
    auto row = [&](const char* azon, const char* mikor) {
        add("mailex", {{"azon", std::string(azon)}, {"mikor", std::string(mikor)}});
    };
    row("ABC000000000001", "2017.03.3114:05:09");
    row("ABC000000000002", "2016.03.0110:00:00");
    row("XYZ000000000001", "2017.03.3109:00:00");
    row("ABC000000000003", "2017.02.3109:00:00");
    struct Case {
        const char* answer;
        std::size_t rows;
    };
    for (const Case& c : {Case{"M", 4}, Case{"", 4}, Case{"cmh", 4}, Case{"c h", 2}, Case{"C", 3},
                          Case{"CHN", 1}, Case{"HN", 2}, Case{"H", 3}, Case{"N", 0}}) {
        SCOPED_TRACE(c.answer);
        // Both replies are queued before the call: first the yes to the question, then the typed
        // letters.
        ui_.answer(true).answer_input(std::string(c.answer));
        handover().export_mail_log("ABC", ui_);
        // The work table holds this run's rows only: the four rows of "cmh" are gone when "c h"
        // leaves two.
        EXPECT_EQ(rows("WGEP1YYZ").size(), c.rows);
    }
    // One copy for each of the nine answers, even for the last, which took no rows.
    EXPECT_EQ(copied_.size(), 9u);
    EXPECT_EQ(copied_.back(), "WGEP1YYZ XLS");
    // A no to the question ends the export before anything is copied, so the count stays at nine.
    ui_.answer(false);
    handover().export_mail_log("ABC", ui_);
    EXPECT_EQ(copied_.size(), 9u);
}

} // namespace
} // namespace dax::payroll
