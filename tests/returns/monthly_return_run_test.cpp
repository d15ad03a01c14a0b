// The run of the monthly return: its stops, the person files, the import list and its split,
// the error list, and the read-back of the ticket lines; the form's selection lists.
#include <gtest/gtest.h>

#include <fstream>

#include "monthly_return_fixture.h"
#include "returns/monthly_return_form.h"
#include "support/bad_files.h"
#include "support/report_outputs.h"

namespace dax::returns::testing {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as written, and one trailing CR is dropped per line, so CRLF and LF
// files give equal results. A file that cannot be opened gives an empty vector instead of an
// exception, so callers notice it by the line count.
std::vector<std::string> lines_of(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::vector<std::string> out;
    std::string l;
    while (std::getline(in, l)) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        out.push_back(l);
    }
    return out;
}

class MonthlyReturnRunTest : public MonthlyReturnData {
protected:
    // Writes into the first row of the firm table, so it has to come before the run that is to
    // meet the number.
    void set_firm_tax_number(const std::string& adoig) {
        store::Cursor c = db_->cursor("ceg");
        c.go_top();
        c.replace("adoig", adoig);
    }
    // Employees with a plain month each.
    std::vector<std::string> staff(int n) {
        std::vector<std::string> out;
        // employee() and pay() each open and commit a transaction of their own inside this one, so
        // the helper relies on the store accepting nested transactions.
        store::Transaction tx(*db_);
        for (int i = 0; i < n; ++i) {
            // Each person needs a different tax number: records sharing one are collected as a
            // single person with a single file. The ten-digit numbers count up from 7000000000,
            // and the tests that add people beside staff() take theirs from 7100000000 upwards.
            const std::string tax = std::to_string(7000000000L + i);
            const std::string a = employee(tax, "Dolgozó" + std::to_string(1000 + i));
            pay(a, "201703");
            out.push_back(a);
        }
        tx.commit();
        return out;
    }
};

// Nine digits are too few. The old import file is the witness for the order of steps: a run that
// gets past its checks clears such files, so its survival shows that the tax number is examined
// first.
TEST_F(MonthlyReturnRunTest, AShortFirmTaxNumberStopsBeforeAnythingIsDeleted) {
    std::ofstream(folder_.path() / "OLD.IMP") << "x";
    set_firm_tax_number("123456789");
    const auto out = run(staff(1));
    EXPECT_FALSE(out.ran);
    EXPECT_EQ(ui_.last_title(), "HIBA");
    EXPECT_EQ(ui_.last_text(), "A cég adószáma hibás.");
    EXPECT_TRUE(fs::exists(folder_.path() / "OLD.IMP"));
}

// The three values are no month at all, a year without a month, and a month number past 12. The
// message has to quote the value as it was given, even when it is empty.
TEST_F(MonthlyReturnRunTest, AWorkstationWithoutAMonthStopsTheRun) {
    for (const char* evho : {"", "2017", "201713"}) {
        auto rq = request(staff(0));
        // Only the request is changed; the month in the workstation's settings row stays valid, so
        // the stop must come from the request's own month.
        rq.evho = evho;
        EXPECT_FALSE(run_monthly_return(*db_, rq, ui_).ran) << evho;
        EXPECT_EQ(ui_.last_text(), "Hibás tárgyhónap: \"" + std::string(evho) + "\"");
    }
}

// No persons is a valid run and no error: the folder is still cleared of the earlier import file,
// the count of 0 is announced and the list is written with no bytes in it.
TEST_F(MonthlyReturnRunTest, NobodyGivingAFileWritesAnEmptyImportList) {
    std::ofstream(folder_.path() / "OLD.IMP") << "x";
    const auto out = run({});
    EXPECT_TRUE(out.ran);
    EXPECT_FALSE(out.errors);
    EXPECT_FALSE(fs::exists(folder_.path() / "OLD.IMP"));
    const auto msgs = ui_.messages();
    ASSERT_GE(msgs.size(), 1u);
    EXPECT_EQ(msgs[0], "KÖZLEMÉNY: A felirt fájlok száma:0");
    // Asserted and not just expected, because file_size throws when the file is missing.
    ASSERT_TRUE(fs::exists(folder_.path() / "IMPLISTA.TXT"));
    EXPECT_EQ(fs::file_size(folder_.path() / "IMPLISTA.TXT"), 0u);
}

// A split needs both the request's flag and more than 100 files. With 101 files each list gets 101
// / 3 = 33 and the last takes the remainder of 2 as well, giving 35; exactly 100 files stay in one
// list although the flag is set.
TEST_F(MonthlyReturnRunTest, ImportListIsInFileNameOrderAndSplitsOverAHundred) {
    struct Case {
        int files;
        bool split;
        std::vector<long> counts; // empty: one IMPLISTA.TXT
    } cases[] = {{101, true, {33, 33, 35}}, {100, true, {}}, {3, false, {}}};
    // The people are made once and each case takes the first of them. The cases share one folder
    // and their order matters: the split one runs first, so the next also proves that the numbered
    // lists of an earlier run are removed.
    const auto people = staff(101);
    for (const Case& c : cases) {
        auto rq = request(std::vector<std::string>(people.begin(), people.begin() + c.files));
        rq.split = c.split;
        const auto out = run_monthly_return(*db_, rq, ui_);
        EXPECT_EQ(out.files, c.files);
        if (c.counts.empty()) {
            const auto lines = lines_of(folder_.path() / "IMPLISTA.TXT");
            ASSERT_EQ(static_cast<int>(lines.size()), c.files);
            EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end()));
            EXPECT_FALSE(fs::exists(folder_.path() / "IMPLIS_1.TXT"));
        } else {
            EXPECT_FALSE(fs::exists(folder_.path() / "IMPLISTA.TXT"));
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(static_cast<long>(lines_of(folder_.path() /
                                                     ("IMPLIS_" + std::to_string(i + 1) + ".TXT"))
                                                .size()),
                          c.counts[i]);
            // The closing message gives the count of the last list, 35, and not the total of 101.
            EXPECT_NE(ui_.last_text().find("   Fájlok száma=35"), std::string::npos);
        }
    }
}

// Calls the list writer directly on a filled work table. The import files themselves are never
// created, since only their paths are needed.
TEST_F(MonthlyReturnRunTest, ThreeHundredFilesSplitIntoThreeEqualLists) {
    // The work tables have to exist before a cursor can be opened on one of them.
    create_monthly_work_tables(*db_, "GEP1");
    store::Cursor files = db_->cursor("WGEP1TXT");
    for (int i = 0; i < 300; ++i)
        list_file(files, folder_.path() / ("P" + std::to_string(1000 + i) + ".IMP"));
    const auto lists = write_import_lists(*db_, "GEP1", folder_.path(), true);
    ASSERT_EQ(lists.size(), 3u);
    for (const auto& [path, count] : lists) {
        EXPECT_EQ(count, 100);
        EXPECT_EQ(lines_of(path).size(), 100u);
    }
    // The lists are consecutive slices in name order: the first two take P1000 to P1199, so the
    // third opens with P1200. Starting the numbers at 1000 keeps them equally long, which makes
    // text order the same as number order.
    EXPECT_EQ(lines_of(lists[2].first).front(), (folder_.path() / "P1200.IMP").string());
}

// An error holds back only the person it belongs to, but the import list is for the whole package:
// two files remain and no list is written.
TEST_F(MonthlyReturnRunTest, OnePersonsErrorKeepsTheOthersFilesAndWritesNoList) {
    auto people = staff(2);
    const std::string bad = employee("7100000000", "Hibás");
    // Two fields of the pay record are overridden, yet a single error line is expected, the one
    // about the blank alkmin.
    pay(bad, "201703", {{"alkmin", txt("")}, {"fogjel1", txt("Q")}});
    people.push_back(bad);
    const auto out = run(people);
    EXPECT_TRUE(out.errors);
    EXPECT_EQ(ui_.last_title(), "HIBA");
    EXPECT_EQ(ui_.last_text(), "Hibalista készült.");
    EXPECT_EQ(imp_files().size(), 2u);
    EXPECT_FALSE(fs::exists(folder_.path() / "IMPLISTA.TXT"));
    const auto lines = error_lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Alk.minősége."), std::string::npos);
}

// The worker and the employee are separate records joined by their tax number alone. Both are
// handed to the run, and one file must come out with the casual period added to the employee's
// relations.
TEST_F(MonthlyReturnRunTest, ACasualWorkerPaidAsEmployeeGetsNoFileOfHisOwn) {
    const std::string a = employee("7200000000", "Kettős");
    pay(a, "201703");
    const std::string w = worker("W00000000009", "7200000000", "Kettős");
    period(w, Date(2017, 3, 8), Date(2017, 3, 8),
           {{"mod1", num(2)}, {"tbalap", num(9000)}, {"ledora", num(8)}, {"lednap", num(1)}});
    const auto out = run({a}, {w});
    EXPECT_EQ(out.files, 1);
    const auto file = dax::testing::read_import_file(imp_files().at(0));
    EXPECT_NE(std::find(file.lines.begin(), file.lines.end(), "$d_lap3=1708M-09,2"),
              file.lines.end())
        << "the casual period is the person's second page-09 relation";
}

// Three records of one tax number become one person. Page 09 lines carry the record's index in
// brackets, while page 03 lines such as 10100=0 have none. The map rows give each field the number
// that its line starts with.
TEST_F(MonthlyReturnRunTest, PageLinesCarryIndexesAndRaiseTheirCounts) {
    map_row("mksor", "09_TBALAP", 30100);
    map_row("mksor", "09_NJEVVR", 30101);
    map_row("mksor", "09_KORKFT", 30102);
    map_row("mksor", "03_OSZTELO", 10100);
    map_row("mksor", "03_AEL2B", 10101);
    map_row("mksor", "08_ALKMIN", 20100);
    map_row("mksor", "08_FEOR", 20101);
    const std::string a = employee("7300000000", "Három");
    // A dividend with no advance deducted: the zero advance must still be written beside its base,
    // unlike the zero early-retirement contribution, which is left out.
    pay(a, "201703", {}, {{"osztlett", num(50000)}, {"h_ado", num(0)}});
    for (int i = 0; i < 2; ++i) {
        const std::string more = employee("7300000000", "Három");
        // The first extra record has no FEOR and the second has one. Page 08 therefore drops the
        // middle record of the three, and the last one moves up to index 2.
        pay(more, "201703", {{"feorsz", txt(i == 0 ? "" : "4111")}, {"fogjel1", txt("E")}},
            {{"h_ado", num(0)}});
    }
    // Only the first record's key is passed; the run has to find the other two by the shared tax
    // number.
    run({a});
    const auto file = dax::testing::read_import_file(imp_files().at(0));
    const auto lines = file.field_lines();
    auto has = [&](const std::string& l) {
        return std::find(lines.begin(), lines.end(), l) != lines.end();
    };
    EXPECT_TRUE(has("30100[1]=200000"));
    EXPECT_TRUE(has("30100[3]=200000"));
    EXPECT_TRUE(has("30101[1]=0")) << "a field nobody fills is written as zero";
    EXPECT_FALSE(has("30102[1]=0")) << "a zero early-retirement contribution stays out";
    EXPECT_TRUE(has("10100=0")) << "a dividend base keeps the zero of its advance";
    EXPECT_TRUE(has("10101=0"));
    EXPECT_NE(std::find(file.lines.begin(), file.lines.end(), "$d_lap3=1708M-09,3"),
              file.lines.end());
    // The kind-E record without FEOR has nothing to keep on page 08: the kept rows are 1 and 2.
    EXPECT_TRUE(has("20101[1]=4111"));
    EXPECT_TRUE(has("20101[2]=4111"));
    EXPECT_FALSE(has("20100[3]=20"));
}

TEST_F(MonthlyReturnRunTest, ReadingTheTicketLinesBackTwiceGivesTheSameTotal) {
    std::ofstream(folder_.path() / "A.IMP", std::ios::binary)
        << "$ny_azon=1708M\r\n22620[1]=1500\r\n22625[2]=250\r\n10001=99\r\n17052=x\r\n";
    std::ofstream(folder_.path() / "B.imp", std::ios::binary) << "22697[1]=-50\r\n";
    const auto first = read_back_tickets(*db_, "GEP1", folder_.path());
    const auto second = read_back_tickets(*db_, "GEP1", folder_.path());
    EXPECT_EQ(first.total, 1700);
    EXPECT_EQ(first.lines, second.lines);
    EXPECT_EQ(second.total, first.total);
    // Three lines of A.IMP and one of B.imp. A second reading that did not clear the table first
    // would leave 8.
    EXPECT_EQ(db_->cursor("WGEP1ZEL").count(), 4);
}

// --- the form ---

class MonthlyReturnFormTest : public MonthlyReturnRunTest {
protected:
    // The folder and the employer page are set before the form opens. The callback stores its flag
    // in this fixture, so the form must not outlive the test.
    std::unique_ptr<MonthlyReturnForm> open_form() {
        auto f = std::make_unique<MonthlyReturnForm>(app_);
        f->set_return_folder(folder_.path());
        f->set_employer_page([this](bool, const std::string& flag, platform::prompt::Ui&) {
            employer_flag_ = flag;
        });
        EXPECT_TRUE(f->open(ui_));
        return f;
    }
    // Starts as a value the form does not pass in these tests, which tells a page that was never
    // opened from one opened with a blank flag.
    std::string employer_flag_ = "-";
};

// The leaver is created first and shares name and tax number with a current record, so neither
// creation order nor name can explain his place at the end.
TEST_F(MonthlyReturnFormTest, LeaversComeLastAndEveryRecordIsTicked) {
    const std::string left = employee("7400000000", "Bodnár", {{"kilepdat", Date(2017, 2, 28)}});
    const std::string back = employee("7400000000", "Bodnár");
    const std::string other = employee("7400000001", "Zoltán");
    auto f = open_form();
    f->page_changed(MonthlyReturnForm::k_package_page, ui_);
    const auto& rows = f->employees();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].azon, back);
    EXPECT_EQ(rows[1].azon, other);
    EXPECT_EQ(rows[2].azon, left);
    for (const auto& r : rows)
        EXPECT_TRUE(r.valaszt);
    EXPECT_EQ(f->grid_style("fto", 2, "dnev").foreground, forms::colours::leaver);
    EXPECT_FALSE(f->grid_editable("fto", 0, "ujra")) << "only in April";
    EXPECT_TRUE(f->shown("C_ok1"));
    EXPECT_FALSE(f->shown("APEH1"));
}

TEST_F(MonthlyReturnFormTest, ARunShowsTheHandOverAndOpensTheEmployerPage) {
    const std::string a = employee("7500000000", "Egyes");
    pay(a, "201703");
    auto f = open_form();
    f->page_changed(MonthlyReturnForm::k_package_page, ui_);
    f->press("C_ok1", ui_);
    EXPECT_EQ(f->outcome().files, 1);
    EXPECT_TRUE(f->shown("APEH1"));
    EXPECT_TRUE(f->shown("C_info2"));
    EXPECT_FALSE(f->shown("C_info1"));
    EXPECT_EQ(f->grid_rows("txt"), 1);
    // The blank flag shows that the employer page was called; an error run is expected to pass the
    // same one.
    EXPECT_EQ(employer_flag_, " ");
    // Closing the hand-over hides its button again and takes the tick off the person already done.
    f->press("C_megs1", ui_);
    EXPECT_FALSE(f->shown("APEH1"));
    EXPECT_FALSE(f->employees()[0].valaszt);
}

TEST_F(MonthlyReturnFormTest, AnErrorRunPrintsTheErrorListAndStillOpensTheEmployerPage) {
    // The label makes this field appear in the check list. The fixture's other map rows have none,
    // so one person without errors gives exactly one row there.
    map_row("mksor", "09_TBALAP", 30100, "Járulékalap");
    const std::string good = employee("7700000000", "Jó");
    pay(good, "201703");
    const std::string bad = employee("7700000001", "Rossz");
    pay(bad, "201703", {{"feorsz", txt("")}}, {}, {{"hetiido", num(40)}});
    auto f = open_form();
    std::vector<std::string> copied;
    auto* host = dax::testing::script_outputs(*f, copied);
    // The scripted choice is given before the form's button is pressed, so that it is ready when
    // the report asks for its output.
    host->press("preview");
    f->page_changed(MonthlyReturnForm::k_package_page, ui_);
    f->press("C_ok1", ui_);
    EXPECT_TRUE(f->shown("C_info1"));
    EXPECT_FALSE(f->shown("APEH1"));
    EXPECT_EQ(employer_flag_, " ");
    f->press("C_info1", ui_);
    host->press("preview");
    f->press("C_info2", ui_);
    EXPECT_EQ(host->opened(), (std::vector<std::string>{"mgj", "k081"}));
    EXPECT_EQ(db_->cursor("WGEP1L08").count(), 1) << "the good person's labelled field";

    // Answering yes sends the ticket lines to a spreadsheet; with no, as in the bad-file test,
    // they are browsed instead.
    ui_.answer(true);
    f->press("Command2", ui_);
    EXPECT_EQ(copied, (std::vector<std::string>{"WGEP1ZEL XLS"}));
    EXPECT_EQ(ui_.log().back().title, "ELLENŐRZÉS");
}

// The bad files of every import, as a return file of the folder whose ticket line holds the
// bad text. The read-back changes nothing in the data directory; a line it cannot read is named
// with its file and line and left out, the others are read; a line end ends the line; a ticket
// line longer than the check table's 50 characters is kept by its beginning.
TEST_F(MonthlyReturnFormTest, TheTicketReadBackEveryBadFile) {
    using dax::testing::BadFile;
    const auto file = folder_.path() / "A.IMP";
    // The prefix 22625[2]= takes 9 characters, which leaves 41 of the check table's 50 for the
    // value.
    for (const auto& c : dax::testing::bad_file_cases("1500", 41)) {
        SCOPED_TRACE(c.what);
        // The same path is used for every case, so the empty file has to truncate what the case
        // before it left behind.
        if (c.kind == BadFile::Empty)
            std::ofstream(file, std::ios::binary | std::ios::trunc);
        else if (!dax::testing::write_lines(
                     file, {"$nev=Kiss Éva", "22620[1]=1500", "22625[2]=" + c.value, "10001=99"},
                     c.kind == BadFile::WrongCodePage ? std::nullopt
                                                      : std::optional(core::CodePage::Iso8859_2)))
            continue;
        auto f = open_form();
        // Taken after the form has opened, so that only what the read-back does can make a
        // difference.
        const auto before = dax::testing::folder_bytes(data_.path());
        ui_.clear();
        ui_.answer(false);
        f->press("Command2", ui_);
        EXPECT_TRUE(dax::testing::folder_bytes(data_.path()) == before)
            << "the data directory changed";
        const std::vector<std::string> said = ui_.messages();
        // A control character counts as unreadable only if the value has no line feed; with one,
        // the line simply ends there and its beginning is still read.
        const bool unreadable =
            c.kind == BadFile::BadByte || c.kind == BadFile::WrongCodePage ||
            (c.kind == BadFile::Control && c.value.find('\n') == std::string::npos);
        if (unreadable) {
            const std::string line = c.kind == BadFile::WrongCodePage ? "1" : "3";
            EXPECT_TRUE(!said.empty() &&
                        text::starts_with(said.front(), "HIBA: Ezek a sorok nem olvashatók, "
                                                        "kimaradnak:\nA(z) " +
                                                            file.string() + " fájl " + line +
                                                            ". sora: "))
                << ::testing::PrintToString(said);
            if (c.kind != BadFile::WrongCodePage)
                EXPECT_EQ(ui_.browsed().rows.size(), 1u) << "the good ticket line is read";
        } else {
            EXPECT_TRUE(said.empty() || text::starts_with(said.front(), "KÖZLEMÉNY"))
                << ::testing::PrintToString(said);
            if (c.kind != BadFile::Empty) {
                std::string kept = "22625[2]=" + c.value;
                // Cut at the first line end and only then to 50 characters, the order in which the
                // reader meets them. Without a line end find_first_of gives npos and substr keeps
                // the whole text.
                kept = text::left(kept.substr(0, kept.find_first_of("\r\n")), 50);
                ASSERT_EQ(ui_.browsed().rows.size(), 2u);
                EXPECT_EQ(ui_.browsed().rows[1][0], kept);
            }
        }
    }
}

// Two grids, berkod1 and berkod3, edit different marks of the same pay-code row, so the second
// edit must not undo the first.
TEST_F(MonthlyReturnFormTest, CodeMarksGoStraightIntoTheCodeTables) {
    add("berkod", {{"kod", txt(" 12")}, {"megn", txt("Jutalom")}});
    add("fogjel", {{"kod", txt("T")}, {"megn", txt("Teljes")}});
    add("levkod", {{"kod", txt("40")}, {"megn", txt("Adóhátralék")}});
    const std::string a = employee("7800000000", "Kód");
    auto f = open_form();
    ASSERT_EQ(f->grid_rows("berkod1"), 1);
    EXPECT_TRUE(f->grid_edit("berkod1", 0, "jevvr", true, ui_));
    EXPECT_TRUE(f->grid_edit("berkod3", 0, "adovt", true, ui_));
    EXPECT_TRUE(f->grid_edit("fogjel", 0, "alkmin", std::string("20"), ui_));
    EXPECT_TRUE(f->grid_edit("levkod", 0, "adole", true, ui_));
    f->page_changed(MonthlyReturnForm::k_package_page, ui_);
    // This edit belongs to the employee selected on the package page, hence the page change before
    // it; the value lands in that person's master record.
    EXPECT_TRUE(f->edit("alkmin", std::string("15"), ui_));
    // A new cursor for each check reads the stored row and not what the form holds in memory.
    auto first = [this](const std::string& table) {
        store::Cursor c = db_->cursor(table);
        c.go_top();
        return c;
    };
    EXPECT_TRUE(first("berkod").logical("jevvr"));
    EXPECT_TRUE(first("berkod").logical("adovt"));
    EXPECT_EQ(first("fogjel").str("alkmin"), "20");
    EXPECT_TRUE(first("levkod").logical("adole"));
    EXPECT_EQ(text::trim(engine::RecordValues::seek(*db_, "fotorzs", "azon", a).str("alkmin")),
              "15");
}

class AprilFormTest : public MonthlyReturnFormTest {
protected:
    // Runs after the base fixture has built the firm and before any form opens, so the form starts
    // in April. Only the settings row changes: evho_ stays at 201703, and request() would still
    // ask for March.
    AprilFormTest() { set_month("201704"); }
    void set_month(const std::string& evho) {
        store::Cursor h = db_->cursor("hvez");
        h.go_top();
        h.replace("evho", evho);
    }
};

// The counterpart of the March check, where the same cell is not editable. The employee needs no
// pay record to be listed.
TEST_F(AprilFormTest, TheRepeatTickTakesOnlyInAprilOfTheYear) {
    employee("7600000000", "Április");
    auto f = open_form();
    f->page_changed(MonthlyReturnForm::k_package_page, ui_);
    EXPECT_TRUE(f->grid_editable("fto", 0, "ujra"));
    EXPECT_TRUE(f->grid_edit("fto", 0, "ujra", true, ui_));
    EXPECT_TRUE(f->employees()[0].ujra);
}

} // namespace
} // namespace dax::returns::testing
