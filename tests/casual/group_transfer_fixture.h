/*
 * Sets up a register form that can write transfer files with the same names and stamps on every
 * run. The constructor prepares the firm's row and the export folder, and open() fixes the clock,
 * attaches a scripted report host and turns to the transfer page. A test stores its workers and
 * periods before it gathers them, ticks grid lines, and then reads back the log rows, the stamps
 * and the bytes of the file.
 */
#pragma once
// The register's transfer page over the firm "ABC" with its bank account, an export folder and
// the month's head count; helpers for banked workers and their paid periods.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "casual/casual_fixture.h"
#include "casual/register_form.h"
#include "forms/report_output.h"

namespace dax::casual::testing {

namespace store = platform::store;
using forms::Value;

inline const app::Stamp k_now{Date(2017, 3, 5), "10:11:12"};
// The stamp is the date's eight digits followed by the time of k_now, so the two constants have to
// change together.
inline const char* const k_stamp = "2017030510:11:12";

class GroupTransferTest : public testing::CasualData {
protected:
    GroupTransferTest() {
        store::Cursor ceg = db_->cursor("ceg");
        ceg.go_top();
        ceg.replace("bank", std::string("117730161111101800000000"));
        ceg.replace("bankex", out_.path().string());
        headcount();
    }
    // With let03 above 0 headcount_question has nothing to ask for March.
    void headcount() {
        store::Cursor e = db_->cursor("estat");
        estat_row(e, "ABC", true);
        e.replace("let03", Decimal(10));
        e.replace("trv03", Decimal(100));
    }
    std::unique_ptr<RegisterForm> open(forms::AppContext& app, platform::prompt::Ui& ui) {
        auto f = std::make_unique<RegisterForm>(app);
        f->set_clock([] { return k_now; });
        auto host = std::make_unique<forms::ScriptedLstHost>();
        host_ = host.get();
        f->set_report_host(std::move(host));
        f->set_reports_dir(std::filesystem::path(DAX_SOURCE_DIR) / "reports");
        EXPECT_TRUE(f->open(ui));
        f->page_changed(RegisterForm::Transfer, ui);
        return f;
    }
    std::unique_ptr<RegisterForm> open() { return open(app_, ui_); }

    std::string banked(const std::string& dnev, const std::string& bank = "11773016-11111018") {
        return add_worker(dnev, "Anna",
                          {{"bank", bank},
                           {"irsz", std::string("1111")},
                           {"varos", std::string("Budapest")},
                           {"utca", std::string("Kő")},
                           {"kozter", std::string("utca")},
                           {"hazsz", std::string("3")}});
    }
    // A calculated period whose net goes by transfer.
    std::int64_t paid(const std::string& azon, Date tol, Date ig, long utal) {
        // The amount and the calculated flag are stored directly, without ebersz, so a test knows
        // the exact sum to expect.
        return add_period(azon, tol, ig, "05",
                          {{"utal", Decimal(utal)}, {"szamf", true}, {"lednap", Decimal(1)}});
    }
    void tick(RegisterForm& f, int row) {
        EXPECT_TRUE(f.grid_edit("utalas", row, "utal", true, ui_));
    }
    std::vector<std::int64_t> logs(const char* table = "ebinf") { return rows(table); }
    // Binary mode keeps the CR LF pairs and the code page bytes as written. A file that does not
    // exist reads as an empty string.
    std::string file(const std::string& name) {
        std::ifstream in(out_.path() / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Splits at CR LF and drops the pairs: "a\r\nb\r\n" gives "a" and "b" and leaves at on 6, the
    // size. Bytes after the last pair fail the check.
    static std::vector<std::string> records(const std::string& bytes) {
        std::vector<std::string> out;
        std::size_t at = 0;
        for (std::size_t crlf; (crlf = bytes.find("\r\n", at)) != std::string::npos; at = crlf + 2)
            out.push_back(bytes.substr(at, crlf - at));
        EXPECT_EQ(at, bytes.size()) << "nothing follows the last record's CR LF";
        return out;
    }
    void set_firm(const std::string& field, const Value& v) {
        store::Cursor ceg = db_->cursor("ceg");
        ceg.go_top();
        ceg.replace(field, v);
    }
    void log_row(const char* table, Date datum, int sorsz) {
        add(table, {{"cazon", std::string("ABC")}, {"datum", datum}, {"sorsz", Decimal(sorsz)}});
    }

    dax::testing::TempDir out_{"export"};
    // The form owns the host; this pointer follows the form opened last and is valid while that
    // form lives.
    forms::ScriptedLstHost* host_ = nullptr;
};

} // namespace dax::casual::testing
