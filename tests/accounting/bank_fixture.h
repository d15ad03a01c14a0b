/*
 * Seeds the store that the bank form tests start from and gives them helpers to fill it, open the
 * form and read back the batch. A test writes its deductions first, with their pay slots, and then
 * calls form(), which fixes the clock, the drive A folder and the list host before opening.
 * tick_all_items() and items() go straight to the bble table, so they act on what the form has
 * stored and not on its grid.
 */
#pragma once
// The bank transfer form over a firm with two employees and three deduction codes, a folder for
// the files and the form opened as the clerk opens it.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "accounting/bank_form.h"
#include "accounting_fixture.h"
#include "forms/report_output.h"

namespace dax::accounting::testing {

inline std::string read(const std::filesystem::path& p) {
    // Binary mode keeps line ends as they are on disk, which the tests on file sizes and byte
    // offsets need.
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class BankFormTest : public AccountingData {
protected:
    BankFormTest() {
        add("levkod", {{"kod", std::string("10")}, {"megn", std::string("Letiltás")}});
        add("levkod", {{"kod", std::string("99")}, {"megn", std::string("Utalás")}});
        add("levkod", {{"kod", std::string("20")}, {"megn", std::string("Előleg")}});
        kovacs_ = add_employee("1", "Kovács", "Ödön",
                               {{"airsz", std::string("1011")},
                                {"avaros", std::string("Budapest")},
                                {"autca", std::string("Fő")},
                                {"kozter", std::string("utca")},
                                {"hazszam", std::string("1.")},
                                {"nap", Decimal(10)}});
        nagy_ = add_employee("2", "Nagy", "Anna", {{"nap", Decimal(5)}});
        std::filesystem::create_directories(out_.path() / "a");
    }

    // A deduction of the month with its slot in the pay record (slot amount `slot`).
    void deduction(const std::string& person, int levkod, long levhav, long slot,
                   const Fields& more = {}, const std::string& month = "201705") {
        // The last digit only tells deductions of one code apart: 101 and 102 both give "10", 991
        // gives "99".
        const std::string code = std::to_string(levkod / 10);
        Fields f = {{"azon", person + month},
                    {"kod", text::pad_left(code, 2)},
                    {"levkod", Decimal(levkod)},
                    {"levmod", std::string("b")},
                    {"levhav", Decimal(levhav)},
                    {"levbank", std::string("11600006-00000000-12345678")},
                    {"levked", std::string("Végrehajtó Iroda")},
                    {"levhiv", std::string("VH-1")}};
        // The test's own fields go in after the defaults, so a repeated name such as levmod stands
        // twice and the later value is the one meant to count.
        f.insert(f.end(), more.begin(), more.end());
        add("levonas", f);
        // A negative slot leaves the pay record out altogether, while 0 still writes a slot with a
        // zero amount.
        if (slot >= 0) pay_slot(person + month, levkod, slot);
    }
    // Keeps one ber row for each person and month and puts the amount in the first slot whose code
    // is 0. A second deduction of the same person thus lands in slot 1. With all twelve slots
    // taken nothing is written.
    void pay_slot(const std::string& azon, int levkod, long amount) {
        store::Cursor b = db_->cursor("ber");
        b.set_order("azon");
        if (!b.seek_exact(azon)) {
            b.append_blank();
            b.replace("azon", azon);
        }
        for (int s = 0; s < 12; ++s) {
            const std::string n = std::to_string(s);
            if (b.num("levkod" + n) == Decimal(0)) {
                b.replace("levkod" + n, Decimal(levkod));
                b.replace("levert" + n, Decimal(amount));
                return;
            }
        }
    }
    std::unique_ptr<BankForm> form(Date today = Date(2017, 5, 3)) {
        auto f = std::make_unique<BankForm>(app_);
        f->set_clock([today] { return app::Stamp{today, "10:11:12"}; });
        f->set_drive_a(out_.path() / "a");
        // The form takes ownership of the host, so host_ is a plain pointer that is good only
        // while the returned form lives, and the next form() call redirects it. One "preview"
        // press is queued for the first list.
        auto host = std::make_unique<forms::ScriptedLstHost>();
        host_ = host.get();
        host_->press("preview");
        f->set_report_host(std::move(host));
        EXPECT_TRUE(f->open(ui_));
        return f;
    }
    void tick_all_items() {
        store::Cursor b = db_->cursor("bble");
        for (b.go_top(); !b.eof(); b.skip())
            b.replace("utal", true);
    }
    std::vector<std::string> items() {
        std::vector<std::string> out;
        store::Cursor b = db_->cursor("bble");
        b.set_order("dnev");
        for (b.go_top(); !b.eof(); b.skip())
            out.push_back(text::trim(b.str("dnev")) + "|" + b.num("levhav").str() + "|" +
                          text::trim(b.str("levked")) + "|" + text::trim(b.str("levkoz")));
        return out;
    }

    std::string kovacs_, nagy_;
    dax::testing::TempDir out_{"bankout"};
    forms::ScriptedLstHost* host_ = nullptr;
};

} // namespace dax::accounting::testing
