// The register's group transfer page driven through its model: gathering the month's transfer
// amounts, the account checks, the ticked lines written in the firm's layout with their log row
// and stamps, the refusals that write nothing, two workstations and the transfer list.
#include <gtest/gtest.h>

#include "casual/group_transfer_fixture.h"
#include "casual/period_calculation.h"
#include "casual/register_form.h"
#include "core/codepage.h"
#include "core/text.h"
#include "forms/values.h"

namespace dax::casual {
namespace {

namespace store = platform::store;
using forms::Value;

using testing::GroupTransferTest;
using testing::k_now;
using testing::k_stamp;

TEST_F(GroupTransferTest, AMonthlyLineSumsAWorkersPeriodsAndTheFileStampsThemAlike) {
    const std::string kiss = banked("Kiss");
    const std::string nagy = banked("Nagy");
    // Calculated as the register calculates: the net of a banked worker goes to `utal`.
    std::vector<std::int64_t> march;
    for (int d : {6, 13, 20}) {
        march.push_back(add_period(kiss, Date(2017, 3, d), Date(2017, 3, d), "05",
                                   {{"lednap", Decimal(1)}, {"napiber", Decimal(8000)}}));
        ASSERT_FALSE(ebersz(*db_, march.back()));
    }
    // The three days are alike, so the expected line is three times this amount, whatever the
    // calculation yields. The check against 0 keeps an empty calculation from passing.
    const Decimal one = period(march[0], "utal");
    ASSERT_GT(one, Decimal(0));
    const std::int64_t february = paid(kiss, Date(2017, 2, 6), Date(2017, 2, 6), 700);
    const std::int64_t other = paid(nagy, Date(2017, 3, 7), Date(2017, 3, 7), 900);

    auto f = open();
    EXPECT_FALSE(f->state("mehet").visible);
    EXPECT_FALSE(f->state("utalas").visible);
    // Group 2 makes one line per worker and month: the three Kiss periods become a single line
    // whose dates are the month's ends, March 1 and 31, instead of the periods' own.
    EXPECT_TRUE(f->edit("csoport", std::string("2"), ui_));
    f->press("csomag", ui_);
    ASSERT_TRUE(f->state("mehet").visible);
    EXPECT_TRUE(f->state("utalas").visible);
    ASSERT_EQ(f->grid_rows("utalas"), 2);
    EXPECT_EQ(text::trim(forms::text_of(f->grid_value("utalas", 0, "dnev"))), "Kiss Anna");
    EXPECT_EQ(forms::date_of(f->grid_value("utalas", 0, "tol")), Date(2017, 3, 1));
    EXPECT_EQ(forms::date_of(f->grid_value("utalas", 0, "ig")), Date(2017, 3, 31));
    EXPECT_EQ(forms::number_of(f->grid_value("utalas", 0, "levhav")), one + one + one);
    EXPECT_EQ(text::trim(forms::text_of(f->grid_value("utalas", 0, "acim"))),
              "1111 Budapest,Kő utca 3");

    // Row 0 is Kiss. Scripted answers are queued before the press that uses them, here the yes to
    // the confirmation.
    tick(*f, 0);
    ui_.answer(true);
    f->press("mehet", ui_);
    EXPECT_EQ(ui_.last_title(), "ELKÉSZÜLT");
    EXPECT_EQ(ui_.last_text(), (out_.path() / "B0301200.121").string());
    EXPECT_FALSE(f->state("mehet").visible);
    EXPECT_FALSE(f->state("osszes").visible);
    EXPECT_TRUE(f->state("c_info").visible);
    // One line was ticked, but its three periods must each carry the stamp, or the unstamped ones
    // would be gathered and paid again.
    for (std::int64_t p : march)
        EXPECT_EQ(at("eber", p).str("utalva"), k_stamp);
    // Neither the unticked line nor another month is paid.
    EXPECT_TRUE(text::is_blank(at("eber", other).str("utalva")));
    EXPECT_TRUE(text::is_blank(at("eber", february).str("utalva")));
    ASSERT_EQ(logs().size(), 1u);
    store::Cursor log = at("ebinf", logs()[0]);
    EXPECT_EQ(log.num("sorsz"), Decimal(1));
    // tsz counts transfer items, not periods: three periods in one line make 1.
    EXPECT_EQ(log.num("tsz"), Decimal(1));
    EXPECT_EQ(log.num("ft"), one + one + one);
    EXPECT_EQ(log.str("ido"), "10:11:12");
    EXPECT_EQ(text::trim(log.str("filn")), "B0301200.121");
    EXPECT_EQ(log.num("dup"), Decimal(0));
    const auto recs = records(file("B0301200.121"));
    ASSERT_EQ(recs.size(), 3u); // header, one item, trailer

    // The transfer list holds the written line under the file's numbers and its new stamp.
    f->press("c_info", ui_);
    const std::string bb = f->transfer().list_table();
    store::Cursor list = db_->cursor(bb);
    ASSERT_EQ(list.count(), 1);
    list.go_top();
    EXPECT_EQ(text::trim(list.str("honnan")), "E.FOGL.");
    EXPECT_EQ(list.num("sorsz"), Decimal(1));
    EXPECT_EQ(list.num("ttt"), Decimal(1));
    EXPECT_EQ(list.date("utdat"), Date(2017, 3, 5));
    EXPECT_EQ(text::trim(list.str("leval")), k_stamp);

    // Paid periods come again only with the re-send box; the grid shows their earlier stamp.
    f->press("csomag", ui_);
    // The March periods of Kiss are stamped now, so the line of Nagy alone is left.
    ASSERT_EQ(f->grid_rows("utalas"), 1);
    EXPECT_EQ(text::trim(forms::text_of(f->grid_value("utalas", 0, "dnev"))), "Nagy Anna");
    EXPECT_TRUE(f->edit("ujra", true, ui_));
    f->press("csomag", ui_);
    ASSERT_EQ(f->grid_rows("utalas"), 2);
    EXPECT_EQ(text::trim(forms::text_of(f->grid_value("utalas", 0, "utalva"))), k_stamp);
}

TEST_F(GroupTransferTest, NothingToGatherIsNamedByTheWorkingMonth) {
    // The one calculated period lies in February while the working month is March, so the
    // gathering ends in a notice and the page stays as it opened.
    paid(banked("Kiss"), Date(2017, 2, 6), Date(2017, 2, 6), 700);
    auto f = open();
    f->press("csomag", ui_);
    EXPECT_EQ(ui_.messages().back(), "KÖZLEMÉNY: Nincs 2017.03 hónapra számfejtett,utalt adat");
    EXPECT_FALSE(f->state("mehet").visible);
    EXPECT_FALSE(f->state("utalas").visible);
}

TEST_F(GroupTransferTest, LinesWithoutAUsableAccountRefuseTheGathering) {
    struct Case {
        int missing;
        bool listed;
    };
    // Fifteen faulty lines are still listed by name, while sixteen bring up just their number, so
    // the two cases stand on either side of the limit.
    for (const Case c : {Case{16, false}, Case{15, true}}) {
        SCOPED_TRACE(c.missing);
        {
            store::Transaction tx(*db_);
            // Workers and periods of the previous case would add to the count, so they go in the
            // same transaction that stores the new ones.
            db_->exec("DELETE FROM \"alkt\"");
            db_->exec("DELETE FROM \"eber\"");
            paid(banked("Rendben"), Date(2017, 3, 6), Date(2017, 3, 6), 100);
            // A blank account, and one the layouts cannot take apart (ten digits).
            for (int i = 0; i < c.missing; ++i)
                paid(banked("Hiányos" + std::to_string(i), i == 0 ? "1177301611" : ""),
                     Date(2017, 3, 6), Date(2017, 3, 6), 200 + i);
            tx.commit();
        }
        ui_.clear();
        auto f = open();
        f->press("csomag", ui_);
        EXPECT_FALSE(f->state("mehet").visible);
        ASSERT_EQ(ui_.last_title(), "HIBA");
        const std::string text = ui_.last_text();
        if (!c.listed) {
            // The ten-digit account is counted with the fifteen blank ones, which makes 16.
            EXPECT_EQ(text, "A lehivott sorokban levő kitöltetlen bankszámlák száma=16\n"
                            "Ellenőrizze és javitsa!");
            continue;
        }
        const auto lines = text::split(text, '\n');
        // The title and fifteen rows make 16 lines. The first row is the ten-digit account with
        // 200 + 0; its name fills 35 places and the amount is right-aligned in ten.
        ASSERT_EQ(lines.size(), 16u);
        EXPECT_EQ(lines[0], "BANKSZÁMLA HIÁNYOS");
        EXPECT_EQ(lines[1],
                  "2017.03.06-2017.03.06 " + text::pad_right("Hiányos0 Anna", 35) + "       200");
        EXPECT_EQ(text.find("Rendben"), std::string::npos);
    }
}

TEST_F(GroupTransferTest, TheGiroFileCarriesTheTickedLinesInNameOrderWithoutGaps) {
    paid(banked("Cecil", "11773016-11111018-22222222"), Date(2017, 3, 6), Date(2017, 3, 8), 500);
    paid(banked("Béla"), Date(2017, 3, 6), Date(2017, 3, 6), 999); // left unticked
    paid(banked("Antal"), Date(2017, 3, 9), Date(2017, 3, 9), 12345);
    auto f = open();
    EXPECT_TRUE(f->edit("mternap", Date(2017, 3, 31), ui_));
    EXPECT_TRUE(f->edit("kozl", std::string("Márciusi bérek"), ui_));
    f->press("csomag", ui_);
    // The grid goes by name, not by order of entry: Antal is row 0, Béla 1 and Cecil 2, so ticking
    // 0 and 2 leaves out the middle line.
    ASSERT_EQ(f->grid_rows("utalas"), 3);
    tick(*f, 0);
    tick(*f, 2);
    ui_.answer(true);
    f->press("mehet", ui_);
    ASSERT_EQ(ui_.last_title(), "ELKÉSZÜLT") << ui_.last_text();
    const std::string bytes = file("B0301200.121");
    const auto r = records(bytes);
    ASSERT_EQ(r.size(), 4u);
    // The last log entry is the completion box, so the confirmation is the one before it. Its sum
    // is 12345 + 500 = 12845.
    EXPECT_EQ(ui_.log()[ui_.log().size() - 2].text,
              "Bankszámla   :11773016-11111018-00000000\nTerhelési nap:2017.03.31\n"
              "Tételszám    :2\nUt.összeg    :12845");

    EXPECT_EQ(r[0].size(), 174u);
    // The firm's identifier fills 13 places, so its nine characters are followed by four blanks;
    // the date and a four-digit serial come next.
    EXPECT_EQ(r[0].substr(0, 22), "01ATUTAL0A12345676    ");
    EXPECT_EQ(r[0].substr(22, 12), "201703050001");
    // Offsets in the raw record are bytes. An accented letter takes one byte in code page 852 but
    // two in UTF-8, so longer texts are compared after conversion, with text::substr counting
    // characters.
    const std::string antal = core::from_codepage(r[1], core::CodePage::Cp852);
    EXPECT_EQ(r[1].size(), 249u);
    // Record type 02, item 000001, the debit day 20170331, then the amount in ten places: 2 + 6 +
    // 8 + 10 = 26 characters.
    EXPECT_EQ(r[1].substr(0, 26), "02000001201703310000012345");
    EXPECT_EQ(r[1].substr(26, 24), "1177301611111018        ");
    // Antal was the third worker added, so row 3 of alkt is his.
    EXPECT_EQ(r[1].substr(50, 12), text::right(at("alkt", 3).str("azon"), 12));
    EXPECT_EQ(text::substr(antal, 109, 35), text::pad_right("1111 Budapest,Kő utca 3", 35));
    EXPECT_EQ(text::substr(antal, 179, 20), "Teljes összegü átut.");
    EXPECT_EQ(r[1][186], '\x94'); // "ö" in code page 852
    // The unticked line takes no number, so Cecil is item 2.
    EXPECT_EQ(r[2].substr(0, 8), "02000002");
    EXPECT_EQ(r[2].substr(26, 24), "117730161111101822222222");
    // The trailer repeats the count and the sum: 03, then 000002, then 12845 in sixteen places.
    EXPECT_EQ(r[3], "030000020000000000012845");
}

TEST_F(GroupTransferTest, FileNamesCountTheFirmsFilesOfBothLogs) {
    struct Case {
        int banktip;
        std::string bankkod, bankvaz;
        std::string name;
    };
    // The new file is the fifth of March and the third of its day. The GIRO name carries the 05
    // right after the month 03, and the long name has 0005 after the date.
    const std::vector<Case> cases = {
        {1, "", "A12345676", "B0305200.121"},
        {1, "123456", "A12345676", "1234560ATUT201703050005CSP.TXT"},
        {2, "", "A1234567890AB", "M4567890.053"},
        {3, "", "A1234567890AB", "CA1234567890AB03053.CSP"},
        {4, "", "A12345676", "B0305200.121"}, // the payroll's own layout: GIRO here
    };
    paid(banked("Kiss"), Date(2017, 3, 6), Date(2017, 3, 6), 100);
    // Two files earlier today (one of each writer) and two earlier this month.
    log_row("bbinf", Date(2017, 3, 5), 1);
    log_row("ebinf", Date(2017, 3, 5), 2);
    log_row("bbinf", Date(2017, 3, 1), 1);
    log_row("ebinf", Date(2017, 3, 2), 1);
    // A row of the month before, which the month's count has to leave out.
    log_row("ebinf", Date(2017, 2, 5), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_firm("banktip", Decimal(c.banktip));
        set_firm("bankkod", c.bankkod);
        set_firm("bankvaz", c.bankvaz);
        ui_.clear();
        auto f = open();
        f->press("csomag", ui_);
        tick(*f, 0);
        ui_.answer(true);
        f->press("mehet", ui_);
        EXPECT_EQ(ui_.last_text(), (out_.path() / c.name).string());
        EXPECT_EQ(forms::text_of(f->value("filn")), c.name);
        EXPECT_TRUE(std::filesystem::exists(out_.path() / c.name));
        if (c.banktip == 3) {
            EXPECT_TRUE(
                text::starts_with(file(c.name), "#HU#DFT#20170305####11#HUF#100##00000000#"));
        }
        // Taken back, so that every case is the fifth file of the month.
        db_->exec("DELETE FROM \"ebinf\" WHERE \"sorsz\" = 3");
        db_->exec("UPDATE \"eber\" SET \"utalva\" = ''");
        // The first and the last case share a name, and a name that already stands in the folder
        // is refused, so the file has to go too.
        std::filesystem::remove(out_.path() / c.name);
    }
}

TEST_F(GroupTransferTest, EveryRefusalLeavesNoLogRowStampOrFile) {
    const std::int64_t p = paid(banked("Kiss"), Date(2017, 3, 6), Date(2017, 3, 6), 100);
    auto f = open();
    // Each attempt gathers again, because a refusal hides mehet. The messages are cleared after
    // the ticking, so the returned text comes from mehet itself.
    auto attempt = [&](bool tick_it, std::vector<bool> answers = {}) {
        f->press("csomag", ui_);
        if (tick_it) tick(*f, 0);
        for (bool a : answers)
            ui_.answer(a);
        ui_.clear();
        f->press("mehet", ui_);
        EXPECT_FALSE(f->state("mehet").visible);
        EXPECT_FALSE(f->state("c_info").visible);
        EXPECT_TRUE(logs().empty());
        EXPECT_TRUE(text::is_blank(at("eber", p).str("utalva")));
        return ui_.messages().empty() ? std::string() : ui_.messages().back();
    };
    EXPECT_EQ(attempt(false), "KÖZLEMÉNY: Nincs(kijelölt) utalandó tétel.");
    // Answering no is not an error: the question shows in log(), while messages() holds nothing.
    EXPECT_EQ(attempt(true, {false}), "");
    EXPECT_EQ(ui_.log().back().title, "UTALHATÓ?");

    set_firm("bankvaz", std::string(""));
    // A blank identifier is refused before the confirmation, so no answer is queued; the checks
    // below take a yes first.
    EXPECT_EQ(attempt(true), "HIBA: Bank<==>Cég azonositó kitöltetlen");
    set_firm("bankvaz", std::string("A1234567890123")); // 14 characters: the records hold 13
    EXPECT_NE(attempt(true, {true}).find("A1234567890123"), std::string::npos);
    set_firm("bankvaz", std::string("A12345676"));

    f->edit("bbank", std::string("11773016-1111"), ui_);
    EXPECT_EQ(attempt(true, {true}), "HIBA: Hibás bankszámla.");
    // The typed account stays in the form from one attempt to the next, so it is put right before
    // the next check.
    f->edit("bbank", std::string("11773016-11111018"), ui_);

    set_firm("bankex", std::string(""));
    // With no folder stored for the firm the user is asked for one, and the empty answer is a
    // cancelled choice.
    ui_.answer_file(std::nullopt);
    EXPECT_EQ(attempt(true, {true}),
              "HIBA: Ön nem választott könyvtárat,vagy meghajtót\naz adat exporthoz.");
    set_firm("bankex", out_.path().string());

    // A name that already stands in the folder is not written over.
    std::ofstream(out_.path() / "B0301200.121") << "earlier";
    EXPECT_NE(attempt(true, {true}).find("B0301200.121"), std::string::npos);
    EXPECT_EQ(file("B0301200.121"), "earlier");
}

TEST_F(GroupTransferTest, TheSecondOfTwoWorkstationsThatGatheredTheSameLinesIsRefused) {
    const std::int64_t p = paid(banked("Kiss"), Date(2017, 3, 6), Date(2017, 3, 6), 100);
    // The copied context differs in the workstation's name, and that name needs its own hvez row
    // with the firm, the date and the working month.
    forms::AppContext second = app_;
    second.workstation = "GEP2";
    add("hvez", {{"gep", std::string("GEP2")},
                 {"cazon", std::string("ABC")},
                 {"cegnev", std::string("Próba Kft.")},
                 {"today", Date(2017, 3, 15)},
                 {"evho", std::string("201703")}});
    platform::prompt::ScriptedUi ui2;
    auto f = open();
    auto g = open(second, ui2);
    f->press("csomag", ui_);
    g->press("csomag", ui2);
    tick(*f, 0);
    // Both pages now hold the same ticked line, gathered while it was unpaid.
    ASSERT_TRUE(g->grid_edit("utalas", 0, "utal", true, ui2));
    ui_.answer(true);
    f->press("mehet", ui_);
    ASSERT_EQ(ui_.last_title(), "ELKÉSZÜLT");
    ui2.answer(true);
    // The second page meets the stamp set by the first when it comes to write: the error names the
    // worker, and neither a log row nor a file numbered 02 appears.
    g->press("mehet", ui2);
    EXPECT_EQ(ui2.last_title(), "HIBA");
    EXPECT_NE(ui2.last_text().find("Kiss Anna"), std::string::npos);
    EXPECT_EQ(logs().size(), 1u);
    EXPECT_EQ(at("eber", p).str("utalva"), k_stamp);
    EXPECT_FALSE(std::filesystem::exists(out_.path() / "B0302200.121"));

    // Gathered again, the second workstation pays what is left, as the day's second file.
    const std::int64_t q = paid(banked("Nagy"), Date(2017, 3, 7), Date(2017, 3, 7), 300);
    // Gathering again drops the line of Kiss, now stamped, and brings in the period just added.
    g->press("csomag", ui2);
    ASSERT_EQ(g->grid_rows("utalas"), 1);
    ASSERT_TRUE(g->grid_edit("utalas", 0, "utal", true, ui2));
    ui2.answer(true);
    g->press("mehet", ui2);
    EXPECT_EQ(ui2.last_text(), (out_.path() / "B0302200.121").string());
    ASSERT_EQ(logs().size(), 2u);
    EXPECT_EQ(at("ebinf", logs()[1]).num("sorsz"), Decimal(2));
    EXPECT_EQ(at("eber", q).str("utalva"), k_stamp);
}

} // namespace
} // namespace dax::casual
