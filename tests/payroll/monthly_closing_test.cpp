/*
 * Runs the monthly closing over several firms and checks which ones get their ndat moved and what
 * the list says of each. The fixture's day, 30 April 2017, sets the month to close, and add_firm()
 * writes its records for that same month. Firms are added before the closing runs; close_month()
 * asks first, then moves the marks and fills the table that lines() reads back.
 */
#include "payroll/monthly_closing.h"

#include <gtest/gtest.h>

#include "monthly_run_fixture.h"

namespace dax::payroll {
namespace {

namespace store = platform::store;

class Closing : public testing::MonthlyRun {
protected:
    Closing() { set_today(Date(2017, 4, 30)); }
    // The number of a record takes the last place of a fixed-width employee key, so records may go
    // up to 9 only; a tenth would push the month out of its place in azon. The month is written
    // out and has to match the day set in the constructor.
    void add_firm(const std::string& cazon, const std::string& ndat, int records) {
        dax::testing::append_row(*db_, "ceg",
                                 {{"cazon", cazon}, {"nev", "Cég " + cazon}, {"ndat", ndat}});
        for (int i = 1; i <= records; ++i)
            dax::testing::append_row(
                *db_, "ber",
                {{"azon", cazon + std::string(11, '0') + std::to_string(i) + "201704"}});
    }
    std::string ndat(const std::string& cazon) {
        store::Cursor c = db_->cursor("ceg");
        // The order must be chosen before the seek, which looks the firm up by that key.
        c.set_order("cazon");
        EXPECT_TRUE(c.seek_exact(cazon));
        return text::trim(c.str("ndat"));
    }
    // The text is trimmed on the right because the column is padded, and the month follows after a
    // bar, so one comparison covers both.
    std::vector<std::string> lines(MonthlyClosing& f) {
        std::vector<std::string> out;
        store::Cursor c = db_->cursor(f.remarks_table());
        for (c.go_top(); !c.eof(); c.skip())
            out.push_back(text::trim_right(c.str("ww")) + "|" + c.str("datum"));
        return out;
    }
    std::unique_ptr<MonthlyClosing> form() {
        auto f = std::make_unique<MonthlyClosing>(app_);
        EXPECT_TRUE(f->open(ui_));
        return f;
    }
};

TEST_F(Closing, MovesTheClosedMonthOfEachMarkedFirmWithRecords) {
    // ABC: blank mark, no records.
    add_firm("BBB", "", 2);       // not marked for closing
    add_firm("CCC", "201702", 0); // marked, nothing calculated
    add_firm("DDD", "201702", 3); // February closed: March and April close with it
    add_firm("EEE", "201705", 1); // already beyond
    // A firm moves only if it has a mark and records: of the five, DDD alone does, going from
    // 201702 straight to 201704. EEE is listed as closed too, but its later mark is not pulled
    // back.
    auto f = form();
    ui_.answer(true);
    ASSERT_TRUE(f->close_month(ui_));
    EXPECT_EQ(ui_.log().front().title, "2017.04");
    EXPECT_EQ(ndat("ABC"), "");
    EXPECT_EQ(ndat("BBB"), "");
    EXPECT_EQ(ndat("CCC"), "201702");
    EXPECT_EQ(ndat("DDD"), "201704");
    EXPECT_EQ(ndat("EEE"), "201705");
    const std::vector<std::string> expected{
        "ABC " + text::pad_right("Próba Kft.", 50) +
            "    0 Nincs számfejtve!! Nincs kijelölve|201704",
        "BBB " + text::pad_right("Cég BBB", 50) + "    2 Nincs kijelölve|201704",
        "CCC " + text::pad_right("Cég CCC", 50) + "    0 Nincs számfejtve!!|201704",
        "DDD " + text::pad_right("Cég DDD", 50) + "    3 ZÁRVA|201704",
        "EEE " + text::pad_right("Cég EEE", 50) + "    1 ZÁRVA|201704"};
    EXPECT_EQ(lines(*f), expected);
    // Again: nothing changes, the same list.
    ui_.answer(true);
    f->close_month(ui_);
    EXPECT_EQ(ndat("DDD"), "201704");
    // An equal list also shows that a second run replaces the lines of the first and doesn't add
    // to them.
    EXPECT_EQ(lines(*f), expected);
}

TEST_F(Closing, DeclinedOrOutsideTheUsersFirmsNothingChanges) {
    add_firm("DDD", "201702", 3);
    add_firm("FFF", "201702", 3);
    auto f = form();
    ui_.answer(false);
    EXPECT_FALSE(f->close_month(ui_));
    EXPECT_EQ(ndat("DDD"), "201702");
    // Printing before a closing run: the notice.
    f->inform(ui_);
    EXPECT_EQ(ui_.last_text(), "Nincs értékelhető adat");
    // The rights are replaced on the open form and apply to the run that follows.
    f->set_firm_rights([](store::Database&, std::string_view) {
        app::FirmRights r;
        r.restricted = true;
        r.firms = {{"DDD", "Cég DDD"}};
        return r;
    });
    ui_.answer(true);
    f->close_month(ui_);
    EXPECT_EQ(ndat("DDD"), "201704");
    EXPECT_EQ(ndat("FFF"), "201702");
    const auto l = lines(*f);
    ASSERT_EQ(l.size(), 3u);
    // The lines stand in the order of the firm codes, ABC, DDD, FFF. FFF has the same mark and
    // records as DDD, so the missing right is the one thing that keeps it from closing, and it is
    // still listed.
    EXPECT_NE(l[2].find(k_closing_no_right), std::string::npos);
}

} // namespace
} // namespace dax::payroll
