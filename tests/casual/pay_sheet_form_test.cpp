// The casual workers' pay sheet and payment list driven through their model: the code list of
// the month, the range by name key, the pay sheet lines and the per-worker sums, and the
// messages of a missing range and of an empty month.
#include <gtest/gtest.h>

#include "casual/casual_fixture.h"
#include "casual/list_range.h"
#include "casual/pay_sheet_form.h"
#include "core/text.h"

namespace dax::casual {
namespace {

namespace store = platform::store;

// Each test starts with one worker, Kiss Anna, whose address fields and adosz feed the lines
// checked later. The periods are left to the tests and have to be added before open(), since the
// code list is checked right after it.
class PaySheet : public testing::CasualData {
protected:
    PaySheet() {
        kiss_ = add_worker("Kiss", "Anna",
                           {{"szido", Date(1990, 1, 2)},
                            {"adosz", std::string("8000012340")},
                            {"irsz", std::string("7621")},
                            {"varos", std::string("Pécs")},
                            {"utca", std::string("Király")},
                            {"kozter", std::string("utca")},
                            {"hazsz", std::string("5.")},
                            {"ajto", std::string("2")}});
    }
    // The form takes ownership of the scripted host, and host_ is only a plain pointer kept for
    // looking at it. It is valid as long as the returned form lives, so a test must not use it
    // after the form is gone.
    std::unique_ptr<PaySheetForm> open() {
        auto f = std::make_unique<PaySheetForm>(app_);
        auto host = std::make_unique<forms::ScriptedLstHost>();
        host_ = host.get();
        f->set_report_host(std::move(host));
        f->set_reports_dir(std::filesystem::path(DAX_SOURCE_DIR) / "reports");
        EXPECT_TRUE(f->open(ui_));
        return f;
    }
    // On an empty range the first click sets the lower bound and the second the upper one. A list
    // of one row gets two clicks on row 0. The list must not be empty, or the second index would
    // be -1.
    void whole_range(PaySheetForm& f) {
        f.grid_select(PaySheetForm::k_codes, 0, ui_);
        f.grid_select(PaySheetForm::k_codes, f.grid_rows(PaySheetForm::k_codes) - 1, ui_);
    }
    // Collects the records of a WGEP1 work table in the order of the given tag. Each record gets a
    // cursor of its own, placed by record number, because the walking cursor moves on and could
    // not stand on several records at once.
    std::vector<store::Cursor> lines(const char* code, const char* tag) {
        std::vector<store::Cursor> out;
        store::Cursor c = db_->cursor(std::string("WGEP1") + code);
        c.set_order(tag);
        for (c.go_top(); !c.eof(); c.skip()) {
            out.push_back(db_->cursor(std::string("WGEP1") + code));
            out.back().go(c.recno());
        }
        return out;
    }
    std::string kiss_;
    forms::ScriptedLstHost* host_ = nullptr;
};

// Kiss gets 1000, 8000 and 15000 in cash on the three periods, so his summed line must show 24000,
// and 3 x 500 = 1500 in ktjegy.
TEST_F(PaySheet, ThreePeriodsMakeThreeSheetLinesAndOneWorkerLine) {
    for (int d : {1, 8, 15})
        add_period(
            kiss_, Date(2017, 3, d), Date(2017, 3, d + 1), "06",
            {{"kifiz", Decimal(1000 * d)}, {"ktjegy", Decimal(500)}, {"ny33alap", Decimal(1000)}});
    const std::string nagy = add_worker("Nagy", "Béla", {{"adosz", std::string("8000012341")}});
    add_period(nagy, Date(2017, 3, 20), Date(2017, 3, 21), "06",
               {{"kifiz", Decimal(0)}, {"utal", Decimal(7000)}, {"ktjegy", Decimal(500)}});
    // Started in February: Nagy stands on the code list of March, the period is not collected.
    add_period(nagy, Date(2017, 2, 27), Date(2017, 3, 1), "06", {{"kifiz", Decimal(99)}});
    auto f = open();
    ASSERT_EQ(f->month(), 3);
    ASSERT_EQ(f->grid_rows(PaySheetForm::k_codes), 2);
    whole_range(*f);
    // The answer for the report host is scripted first, because pressing c_info runs the report at
    // once.
    host_->press("preview");
    f->press("c_info", ui_);
    EXPECT_TRUE(ui_.messages().empty()) << ui_.last_text();
    // Three lines of Kiss and one of Nagy, his period of 20 March. The one begun on 27 February
    // adds neither a line nor a sum.
    EXPECT_EQ(f->sheet_lines(), 4);
    EXPECT_EQ(f->workers(), 2);

    const auto sheet = lines("BJX", "rmez");
    ASSERT_EQ(sheet.size(), 4u);
    EXPECT_EQ(sheet[0].date("tol"), Date(2017, 3, 1)) << "by name, then in start order";
    EXPECT_EQ(sheet[2].date("tol"), Date(2017, 3, 15));
    // The key begins with the upper-cased name and ends with the worker's own number, so namesakes
    // keep separate lines and sums.
    EXPECT_EQ(text::trim(sheet[0].str("rmez")), "KISSA" + text::trim(kiss_));
    // The four blanks before the door number belong to the expected text, as trim takes blanks off
    // the ends only.
    EXPECT_EQ(text::trim(sheet[0].str("utca1")), "Király utca 5.    2");
    EXPECT_EQ(text::trim(sheet[0].str("varos1")), "Pécs");
    EXPECT_EQ(sheet[0].date("datum"), Date(2017, 3, 15)) << "the working date";
    // 22 percent of the period's ny33alap of 1000.
    EXPECT_EQ(sheet[0].num("esz27a"), Decimal(220));
    EXPECT_EQ(sheet[3].num("utal"), Decimal(7000));

    const auto per = lines("BJ5", "neviaz");
    ASSERT_EQ(per.size(), 2u);
    EXPECT_EQ(per[0].num("kifiz"), Decimal(24000));
    EXPECT_EQ(per[0].num("ktjegy"), Decimal(1500));
    EXPECT_EQ(text::trim(per[0].str("evho")), "201703");
    EXPECT_EQ(text::trim(per[0].str("cnev")), "Próba Kft.");
    EXPECT_EQ(text::trim(per[0].str("ccim")), "1111 Budapest Fő utca 1.");
    EXPECT_EQ(per[1].num("kifiz"), Decimal(0)) << "a transfer is no cash";

    // Twice the same: the same lines, the same sums.
    for (const char* d : {"2", "3", "3"}) {
        // Each value of dokumentum opens another report over the same data. The repeated "3" shows
        // that the work tables are built anew on each run: if lines were added to the old ones,
        // the 24000 of Kiss would grow.
        ASSERT_TRUE(f->edit("dokumentum", std::string(d), ui_));
        host_->press("preview");
        f->press("c_info", ui_);
    }
    EXPECT_EQ(host_->opened(),
              (std::vector<std::string>{"efoglx", "efoglxb", "efoglx1", "efoglx1"}));
    ASSERT_EQ(host_->outputs().size(), 4u);
    EXPECT_EQ(host_->outputs()[2].pages, host_->outputs()[3].pages);
    EXPECT_EQ(lines("BJ5", "neviaz")[0].num("kifiz"), Decimal(24000));
}

// Both bounds are set from the same row, yet both workers are collected: the range is compared by
// name key, which cannot tell two Kiss Annas apart. The period lists form behaves differently,
// there one row picks one worker.
TEST_F(PaySheet, NamesakesAreBothInsideTheirNameKey) {
    const std::string other = add_worker("Kiss", "Anna", {{"szido", Date(1970, 9, 9)}});
    add_period(kiss_, Date(2017, 3, 1), Date(2017, 3, 2), "06", {{"kifiz", Decimal(100)}});
    add_period(other, Date(2017, 3, 3), Date(2017, 3, 4), "06", {{"kifiz", Decimal(200)}});
    auto f = open();
    ASSERT_EQ(f->grid_rows(PaySheetForm::k_codes), 2);
    f->grid_select(PaySheetForm::k_codes, 0, ui_);
    f->grid_select(PaySheetForm::k_codes, 0, ui_);
    host_->press("preview");
    f->press("c_info", ui_);
    EXPECT_EQ(f->workers(), 2);
}

TEST_F(PaySheet, NoRangeAndNothingToCollect) {
    add_period(kiss_, Date(2017, 3, 1), Date(2017, 3, 2), "06", {{"kifiz", Decimal(100)}});
    const std::string nagy = add_worker("Nagy", "Béla");
    add_period(nagy, Date(2017, 2, 27), Date(2017, 3, 1), "06", {{"kifiz", Decimal(100)}});
    auto f = open();
    ASSERT_EQ(f->grid_rows(PaySheetForm::k_codes), 2);
    f->press("c_info", ui_);
    EXPECT_EQ(ui_.messages(),
              std::vector<std::string>{std::string("HIBA: ") + PaySheetForm::k_no_range});
    // One click fills the lower bound only. The empty upper bound is then reported twice, as
    // missing and as standing before the lower one.
    f->grid_select(PaySheetForm::k_codes, 0, ui_);
    ui_.clear();
    f->press("c_info", ui_);
    EXPECT_EQ(ui_.messages(),
              std::vector<std::string>{std::string("HIBA: ") + PaySheetForm::k_no_range + "\n" +
                                       k_reversed_range});
    // Nagy's only period of March started in February.
    f->grid_select(PaySheetForm::k_codes, 1, ui_);
    // Three clicks on Nagy are needed. The first fills the upper bound still open, giving Kiss to
    // Nagy; the second starts a new range on the full one, and the third closes it as Nagy to
    // Nagy. With Kiss still inside, his period of 1 March would be collected and no message would
    // come.
    f->grid_select(PaySheetForm::k_codes, 1, ui_);
    f->grid_select(PaySheetForm::k_codes, 1, ui_);
    ui_.clear();
    f->press("c_info", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"MEGJEGYZÉS: Nincs értékelhető adat"});
    EXPECT_TRUE(host_->opened().empty());

    // A month is accepted when some period starts in it, while the code list holds the workers
    // whose period ends in it. February is therefore accepted for Nagy's period of 27 February to
    // 1 March and still gives an empty list.
    EXPECT_FALSE(f->edit("honap", Decimal(4), ui_)) << "no period starts in April";
    ASSERT_TRUE(f->edit("honap", Decimal(2), ui_));
    EXPECT_EQ(f->grid_rows(PaySheetForm::k_codes), 0) << "no period ends in February";
    EXPECT_EQ(f->value("tol"), forms::Value(std::string())) << "the range is cleared";
}

} // namespace
} // namespace dax::casual
