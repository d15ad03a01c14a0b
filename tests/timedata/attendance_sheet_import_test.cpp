/*
 * Checks the take-over of an attendance workbook on two levels: take_over_sheet and its helpers on
 * lines built in memory, and the form reading real xlsx files with "olvas" and booking them with
 * c_ok. Each row is matched to an employee by tax number; its day cells become hours in the ber
 * record, and runs of a code become tavol rows through the dorkod ties of tvok. The working month
 * comes from hvez, and codes must be tied before c_ok books anything. Refused rows and cut cells
 * end up in an error table.
 */
#include "timedata/attendance_sheet_import.h"

#include <gtest/gtest.h>

#include <fstream>

#include "forms/values.h"
#include "forms_fixture.h"
#include "platform/sheet/xlsx_writer.h"
#include "setup/month_lock.h"
#include "support/bad_files.h"
#include "timedata/absences.h"

namespace dax::timedata {
namespace {

using testing::Fields;
using testing::FormData;
namespace store = platform::store;
using Strings = std::vector<std::string>;

// March 2017: the 1st is a Wednesday, the 4th and 5th a weekend, the 15th a public holiday.
class SheetImport : public FormData {
protected:
    SheetImport() {
        store::Cursor tv = db_->cursor("tvok");
        for (tv.go_top(); !tv.eof(); tv.skip()) {
            const std::string k = text::trim(tv.str("kod"));
            // Every other code is cleared, so in these tests SZ can only mean 03 and BE only 02.
            // The stored code is trimmed before it is compared.
            tv.replace("dorkod", k == "03" ? "SZ" : k == "02" ? "BE" : "");
        }
        store::Cursor c = db_->cursor("ceg");
        c.go_top();
        // The error table shows this number as the firm's in adoig.
        c.replace("adoig", std::string("12345678243"));
        // Rows of the sheet find Kiss by this tax number.
        kiss_ = add_employee("1", "Kiss", {{"adosz", std::string("8123456789")}});
    }
    // An employee row of the sheet with the given day cells.
    static SheetLine line(const std::string& adosz, const std::map<int, std::string>& days,
                          const std::string& terulet = "Üzem") {
        SheetLine l{};
        l[0] = "Kiss Anna";
        l[2] = terulet;
        l[k_sheet_tax_column] = adosz;
        // The map is keyed by the day of the month, so day 1 falls on k_sheet_first_day itself.
        // Days not named stay empty cells.
        for (const auto& [d, t] : days)
            l[static_cast<std::size_t>(k_sheet_first_day + d - 1)] = t;
        return l;
    }
    // Every weekday of the month worked as "m", other cells as given.
    static SheetLine worked(const std::string& adosz, std::map<int, std::string> days = {}) {
        return line(adosz, days);
    }
    // Read from hvez at each call, so a set_month() before take() is enough to move the working
    // month.
    ImportMonth month() {
        store::Cursor h = db_->cursor("hvez");
        h.go_top();
        return import_month(*db_, h);
    }
    TakeOverResult take(const std::vector<SheetLine>& lines) {
        return take_over_sheet(*db_, month(), lines);
    }
    std::vector<AbsenceRow> absences(const std::string& evho = "201703") {
        return month_absences(*db_, kiss_ + evho);
    }
    store::Cursor pay(const std::string& evho = "201703") {
        store::Cursor b = db_->cursor("ber");
        b.set_order("azon");
        // The caller reads fields from this cursor, so a missing record is reported here first;
        // the test still goes on.
        EXPECT_TRUE(b.seek_exact(kiss_ + evho));
        return b;
    }
    // The default is February because a take-over for March looks for the weekly hours in the
    // month before.
    void set_weekly_hours(int h, const std::string& evho = "201702") {
        add("tkieg", {{"azon", kiss_ + evho}, {"hetiido", Decimal(h)}});
    }
    // today changes along with the month, since carried deductions are compared with the working
    // date.
    void set_month(const std::string& evho, Date today) {
        store::Cursor h = db_->cursor("hvez");
        h.go_top();
        h.replace("evho", evho);
        h.replace("today", today);
    }
    std::string kiss_;
};

TEST_F(SheetImport, RunsEndAtCodeChangesAndTheMonthsEnd) {
    // 6-10 SZ with the weekend 11-12 SZ too and 13 SZ: one run; 20-24 BE, weekend 25-26 empty,
    // 27-31 BE: two runs.
    std::map<int, std::string> d;
    for (int i = 6; i <= 13; ++i)
        d[i] = "SZ";
    for (int i : {20, 21, 22, 23, 24, 27, 28, 29, 30, 31})
        d[i] = "BE";
    // The weekend of 11 and 12 March carries SZ and joins its neighbours into one run, while the
    // empty weekend of 25 and 26 March cuts BE in two.
    const TakeOverResult r = take({line("8123456789", d)});
    // counted is the number of sheet rows booked, not of absences: three runs still give 1.
    EXPECT_EQ(r.counted, 1);
    EXPECT_TRUE(r.errors.empty());
    const auto a = absences();
    ASSERT_EQ(a.size(), 3u);
    // In key order: code 02 before 03.
    EXPECT_EQ(a[0].kod, "02");
    EXPECT_EQ(a[0].tol, Date(2017, 3, 20));
    EXPECT_EQ(a[0].ig, Date(2017, 3, 24));
    EXPECT_EQ(a[0].nap, Decimal(5));
    EXPECT_EQ(a[1].tol, Date(2017, 3, 27));
    EXPECT_EQ(a[1].ig, Date(2017, 3, 31));
    EXPECT_EQ(a[2].kod, "03");
    EXPECT_EQ(text::trim(a[2].megn), "Szabadság");
    EXPECT_EQ(a[2].tol, Date(2017, 3, 6));
    EXPECT_EQ(a[2].ig, Date(2017, 3, 13));
    // 6 to 13 March is 8 because each marked cell counts, the weekend included.
    EXPECT_EQ(a[2].nap, Decimal(8));
}

TEST_F(SheetImport, HoursByCellAndDay) {
    set_weekly_hours(38); // 7.6 a day, rounded to 8
    struct Case {
        std::map<int, std::string> days;
        const char* ledora;
    };
    // 23 weekdays in March less the 15th: 22 working days.
    const Case cases[] = {
        {{}, "176"},                      // empty cells: the daily hours
        {{{1, "m"}}, "176"},              // lower-case m on a weekday: 8
        {{{4, "M"}, {15, "M"}}, "176"},   // a Saturday and a public holiday: 0
        {{{1, "7.5"}}, "175.5"},          // a number of hours
        {{{1, "X"}, {2, "(SZ)"}}, "160"}, // no employment, a code of no absence code
        {{{1, "SZ"}, {2, "SZ"}}, "160"},  // two days of holiday
    };
    // With 22 working days at 8 hours the full month is 176. A cell of 7.5 takes off half an hour,
    // giving 175.5, and two days without hours take off 16, giving 160.
    for (const Case& c : cases) {
        // A take-over leaves stored absences in place, so those of the case before are deleted
        // here. The pay record stays, and each case overwrites its ledora.
        store::Cursor t = db_->cursor("tavol");
        for (t.go_top(); !t.eof(); t.skip())
            t.del();
        take({line("8123456789", c.days)});
        EXPECT_EQ(pay().num("ledora"), Decimal::parse(c.ledora)) << c.days.size();
    }
    EXPECT_EQ(pay().num("napiora"), Decimal(8));
}

TEST_F(SheetImport, WithoutSettingsEmptyCellsAddNothingAndTheNewRecordTakesEightHours) {
    // No weekly hours are stored, so empty cells add nothing. The "m" still means 8 hours, and
    // with 2.5 that makes 10.5.
    const TakeOverResult r = take({line("8123456789", {{1, "m"}, {2, "2.5"}})});
    EXPECT_EQ(r.counted, 1);
    store::Cursor b = pay();
    EXPECT_EQ(b.num("ledora"), Decimal::parse("10.5"));
    EXPECT_EQ(b.num("napiora"), Decimal(8));
    // A row of cells without hours and absences.
    const TakeOverResult empty = take({line("8123456789", {})});
    // A row that gives neither hours nor an absence is refused with a reason instead of being
    // counted.
    EXPECT_EQ(empty.counted, 0);
    ASSERT_EQ(empty.errors.size(), 1u);
    EXPECT_EQ(empty.errors[0].hibaok, "Nincs óra,nincs távol");
}

TEST_F(SheetImport, FebruaryEndsOnThe28th) {
    set_month("201702", Date(2017, 2, 10));
    // February looks for its weekly hours in January.
    set_weekly_hours(40, "201701");
    // The sheet has cells for 29 to 31 in every month. In February they must be ignored, both as
    // part of the SZ run and as hours.
    take({line("8123456789", {{27, "SZ"}, {28, "SZ"}, {29, "SZ"}, {30, "8"}, {31, "8"}})});
    const auto a = absences("201702");
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].ig, Date(2017, 2, 28));
    EXPECT_EQ(a[0].nap, Decimal(2));
    // 20 weekdays, two of them on holiday.
    EXPECT_EQ(pay("201702").num("ledora"), Decimal(18 * 8));
}

TEST_F(SheetImport, TheWholeTaxNumberOfAnEmployeeOfTheFirm) {
    // The tax number exists, but its employee belongs to firm XYZ, so for this firm the row counts
    // as unknown.
    add_employee("2", "Nagy", {{"adosz", std::string("8999999999")}}, "XYZ");
    const TakeOverResult r = take({line("8999999999", {{1, "m"}}), line("812345", {{1, "m"}}),
                                   line("0", {{1, "m"}}), line("8123456789", {{1, "m"}})});
    EXPECT_EQ(r.counted, 1);
    // Four rows give one booking and two errors: the other firm's number and the shortened one.
    // The row with "0" is passed over without an error.
    ASSERT_EQ(r.errors.size(), 2u);
    EXPECT_EQ(r.errors[0].hibaok, "Adószám törzspáratlan");
    EXPECT_EQ(r.errors[0].adoazonosi, "8999999999");
    EXPECT_EQ(r.errors[1].adoazonosi, "812345");
    EXPECT_EQ(count("ber"), 1);
}

TEST_F(SheetImport, ASecondTakeOverAddsNothingAndACorrectedSheetKeepsOldRows) {
    const SheetLine first = line("8123456789", {{6, "SZ"}, {7, "SZ"}, {20, "BE"}});
    take({first});
    take({first});
    // The second run finds the rows for 6-7 March and 20 March already there and adds none.
    EXPECT_EQ(absences().size(), 2u);
    for (const char* t : {"ber", "havi", "tkieg"})
        EXPECT_EQ(count(t), 1) << t;
    // The holiday moved a day; the sick day keeps its dates under another code.
    take({line("8123456789", {{7, "SZ"}, {8, "SZ"}, {20, "SZ"}})});
    const auto a = absences();
    // 7-8 March is new and is added beside the old 6-7 March, which is not removed. 20 March is
    // already stored under 02, so SZ on that day adds nothing: 2 + 1 = 3.
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[0].kod, "02");
    EXPECT_EQ(a[0].tol, Date(2017, 3, 20));
    EXPECT_EQ(a[1].tol, Date(2017, 3, 6));
    EXPECT_EQ(a[2].tol, Date(2017, 3, 7));
}

TEST_F(SheetImport, AnExistingPayRecordKeepsAllButTheHoursAndLosesItsCalculatedMark) {
    add_pay_record(kiss_ + "201703", {{"napiora", Decimal(6)},
                                      {"lednap", Decimal(3)},
                                      {"ledora", Decimal(99)},
                                      {"berkod1", std::string("01")}});
    store::Cursor f = db_->cursor("fotorzs");
    f.go_top();
    // One mark for each calculated month, January to March. Taking over March clears the third and
    // leaves "II".
    f.replace("szamfejt", std::string("III"));
    take({line("8123456789", {{1, "m"}})});
    store::Cursor b = pay();
    // The 99 is replaced, not added to; the other fields keep what the record had.
    EXPECT_EQ(b.num("ledora"), Decimal(8));
    EXPECT_EQ(b.num("napiora"), Decimal(6));
    EXPECT_EQ(b.num("lednap"), Decimal(3));
    EXPECT_EQ(b.str("berkod1"), "01");
    f.go_top();
    EXPECT_EQ(text::trim_right(f.str("szamfejt")), "II");
}

TEST_F(SheetImport, NewMonthRecordsFromTheMasterAndJanuaryCarriesDecember) {
    // January takes its records from December of the year before, so the source key is 201612.
    set_month("201701", Date(2017, 1, 20));
    store::Cursor f = db_->cursor("fotorzs");
    f.go_top();
    f.replace("berkod1", std::string("19"));
    f.replace("besber1", Decimal(900));
    // With two tfeor rows for the employee, the later one goes into the pay record.
    add("tfeor", {{"azon", kiss_}, {"feorsz", std::string("1111")}, {"khely", std::string("K1")}});
    add("tfeor", {{"azon", kiss_}, {"feorsz", std::string("2222")}, {"khely", std::string("K2")}});
    add("tkieg", {{"azon", kiss_ + "201612"}, {"hetiido", Decimal(30)}, {"nyktg", Decimal(2)}});
    add("levonas", {{"azon", kiss_ + "201612"},
                    {"levkod", Decimal(123)},
                    {"levmer", Decimal(500)},
                    {"levdat", Date(2016, 12, 1)}});
    add("levonas", {{"azon", kiss_ + "201612"},
                    {"levkod", Decimal(124)},
                    {"levdat", Date(2017, 2, 1)}}); // later than the working date
    add("potlek", {{"azon", kiss_ + "201612"}, {"kod", std::string("  4")}, {"ft", Decimal(700)}});
    add("potlek", {{"azon", kiss_ + "201612"}, {"kod", std::string("999")}, {"ft", Decimal(1)}});
    store::Cursor m = db_->cursor("matrix");
    // Item 4 has its torol flag cleared so that the supplement with code 4 can be carried over;
    // the one with code 999 is not.
    m.go(4);
    m.replace("torol", false);
    take({line("8123456789", {{2, "m"}})});
    store::Cursor b = pay("201701");
    EXPECT_EQ(b.str("feorsz"), "2222");
    EXPECT_EQ(text::trim(b.str("khely")), "K2");
    EXPECT_EQ(b.str("berkod1"), "19");
    EXPECT_EQ(b.num("besber1"), Decimal(900));
    // The 30 weekly hours of December give 30 / 5 = 6 a day.
    EXPECT_EQ(b.num("napiora"), Decimal(6));
    EXPECT_GT(b.num("lednap"), Decimal(0));
    store::Cursor t = db_->cursor("tkieg");
    t.set_order("azon");
    ASSERT_TRUE(t.seek_exact(kiss_ + "201701"));
    EXPECT_EQ(t.num("nyktg"), Decimal(2));
    store::Cursor l = db_->cursor("levonas");
    l.set_order("azon");
    ASSERT_TRUE(l.seek(kiss_ + "201701"));
    EXPECT_EQ(l.num("levkod"), Decimal(123));
    // kod is filled at the carry-over, since the December row was stored without it: levkod 123
    // gives "12".
    EXPECT_EQ(l.str("kod"), "12");
    EXPECT_EQ(l.num("levmer"), Decimal(500));
    l.skip();
    // The next record must belong to another key. The end is tested first, so no field is read
    // past the last record.
    EXPECT_TRUE(l.eof() || !text::starts_with(l.str("azon"), kiss_ + "201701"));
    store::Cursor p = db_->cursor("potlek");
    p.set_order("azon");
    ASSERT_TRUE(p.seek(kiss_ + "201701"));
    EXPECT_EQ(p.str("kod"), "  4");
    EXPECT_EQ(p.num("ft"), Decimal(700));
    p.skip();
    EXPECT_TRUE(p.eof() || !text::starts_with(p.str("azon"), kiss_ + "201701"));
    EXPECT_EQ(count("havi"), 1);
}

TEST_F(SheetImport, AClosedMonthIsRefusedBeforeAnything) {
    store::Cursor c = db_->cursor("ceg");
    c.go_top();
    // This closes March for the firm. The take-over throws before any row is worked on, instead of
    // listing errors row by row.
    c.replace("ndat", std::string("201703"));
    EXPECT_THROW(take({line("8123456789", {{1, "m"}})}), setup::MonthLockedError);
    EXPECT_EQ(count("ber"), 0);
    EXPECT_EQ(count("havi"), 0);
}

TEST_F(SheetImport, AnInterruptedEmployeeIsLeftUntouched) {
    // f must stand on the employee, because the callback uses it as the master record.
    store::Cursor f = db_->cursor("fotorzs");
    f.go_top();
    // The callback writes the month's records first and only then throws, so the zero counts below
    // show that book_employee takes back what was written.
    EXPECT_THROW(book_employee(*db_, month(),
                               [&]() -> bool {
                                   create_month_records(*db_, f, month(), Decimal(8));
                                   throw std::runtime_error("interrupted");
                               }),
                 std::runtime_error);
    for (const char* t : {"ber", "havi", "tkieg"})
        EXPECT_EQ(count(t), 0) << t;
}

TEST_F(SheetImport, TitleWarnings) {
    auto title = [](const std::string& name, const std::string& year, const std::string& month) {
        std::vector<SheetLine> l(3);
        // The titles stand in the first cell of the first three lines, each with its label in
        // front.
        l[0][0] = "Cégnév:   " + name;
        l[1][0] = "Év: " + year;
        l[2][0] = "Hónap: " + month;
        return l;
    };
    // The missing dot, the padding of the stored name and the town after the name make no
    // difference.
    EXPECT_EQ(title_warnings(title("ABC Kft Budapest", "2017", "03"), "ABC Kft.  ", "201703"), "");
    // A name shorter than the firm's is reported, so "ABC" does not pass for "ABC Kft.".
    EXPECT_EQ(title_warnings(title("ABC", "2017", "03"), "ABC Kft.", "201703"),
              "cégnév=ABC nem egyezik\n");
    // Case is ignored in the name, so only the month is reported here.
    EXPECT_EQ(title_warnings(title("abc kft.", "2017", "04"), "ABC Kft.", "201703"),
              "Tárgyidő=2017.04 nem egyezik\n");
}

TEST_F(SheetImport, IncomingCodesOfferOnlyTheKnownOnesInTheirCase) {
    std::vector<SheetLine> l = {line(
        "1", {{1, "KO"}, {2, "Ko"}, {3, "(IT)"}, {4, "m"}, {5, "7.5"}, {6, "AP "}, {7, "SZ"}})};
    // Brackets and padding are taken off, KO and Ko stay apart, and the number 7.5 is not offered.
    // A lower-case m is listed as "m " with a space. The order is by byte, so capitals come first.
    EXPECT_EQ(incoming_codes(l), (Strings{"AP", "IT", "KO", "Ko", "SZ", "m "}));
}

// Adds a workbook on disk to the fixture, so that the form's reading is tested along with the
// take-over.
class SheetImportForm : public SheetImport {
protected:
    std::unique_ptr<AttendanceSheetImportForm> open() {
        auto f = std::make_unique<AttendanceSheetImportForm>(app_);
        EXPECT_TRUE(f->open(ui_));
        return f;
    }
    std::string workbook(const std::vector<platform::sheet::Row>& rows) {
        const auto path = work_.path() / "jelenlet.xlsx";
        std::vector<platform::sheet::SheetColumn> cols(k_sheet_columns);
        // The writer puts the column names in the first line of the sheet, so the firm's title is
        // given as the first name. The rows passed in start at sheet row 2, and the first employee
        // stands in row 4.
        for (int i = 0; i < k_sheet_columns; ++i)
            cols[static_cast<std::size_t>(i)].name = i == 0 ? "Cégnév:   Próba Kft. Budapest" : "";
        platform::sheet::XlsxWriter w(path, cols);
        for (const auto& r : rows)
            w.row(r);
        // The file must be finished before the form gets its path. Every call writes to the same
        // name.
        w.commit();
        return path.string();
    }
    // Cells are keyed by column counted from 0: 0 is the name, 2 the area, 6 the tax number and 7
    // the first day of the month.
    platform::sheet::Row row(std::map<int, platform::sheet::Cell> cells) {
        platform::sheet::Row r(k_sheet_columns);
        for (auto& [i, c] : cells)
            r[static_cast<std::size_t>(i)] = c;
        return r;
    }
};

TEST_F(SheetImportForm, ReadsTiesAndTakesOver) {
    auto f = open();
    // "Ok" before any workbook.
    f->press("c_ok", ui_);
    EXPECT_EQ(ui_.last_text(), "Új tétel=0");
    // The month is wrong on purpose, and the tax number is a numeric cell that must still match
    // the digits stored as text.
    const std::string path =
        workbook({row({{0, std::string("Év: 2017")}}), row({{0, std::string("Hónap: 04")}}),
                  row({{6, Decimal(8123456789)},
                       {7, std::string("Ko")},
                       {8, std::string("KO")},
                       {9, std::string("SZ")},
                       {12, Decimal::parse("7.5")}})});
    ui_.answer_file(path);
    f->press("olvas", ui_);
    EXPECT_EQ(ui_.last_title(), "HIBA");
    EXPECT_EQ(ui_.last_text(), "Tárgyidő=2017.04 nem egyezik\n");
    // The wrong month only warns; reading goes on and the ties are shown.
    EXPECT_TRUE(f->mapping_visible());
    // SZ is already tied to 03, so it is not offered, and neither is KO in capitals; only Ko waits
    // for a tie.
    EXPECT_EQ(f->list(), Strings{"Ko Konferencia"});
    f->press("c_ok", ui_);
    EXPECT_EQ(ui_.last_text(), "A távollét okai nincsenek rendben.\n"
                               "A további feldolgozás addig nem lehetséges.\nPótolja!");
    // The first code (01) is free; 02 carries BE.
    f->grid_select("tvok", 1, ui_);
    // The target row in "tvok" is chosen first, then the incoming code. A row that already has a
    // code is refused without asking.
    f->grid_select("bejovo", 0, ui_);
    EXPECT_EQ(ui_.last_text(), "A kijelölt adat(a rácson) már tartalmaz import kódot.");
    f->grid_select("tvok", 0, ui_);
    ui_.answer(true);
    f->grid_select("bejovo", 0, ui_);
    EXPECT_EQ(ui_.log().back().text, "Az import kód=Ko Konferencia\n01 Táppénz adathoz kapcsojam?");
    EXPECT_TRUE(f->list().empty());
    EXPECT_EQ(text::trim(forms::text_of(f->grid_value("tvok", 0, "dorkod"))), "Ko");
    // Untied again, the code stands in the list again.
    ui_.answer(true);
    // Untying asks as well, so it needs an answer of its own.
    f->press("kodtorol", ui_);
    EXPECT_EQ(f->list(), Strings{"Ko Konferencia"});
    ui_.answer(true);
    f->grid_select("bejovo", 0, ui_);
    f->press("c_ok", ui_);
    EXPECT_EQ(ui_.last_text(), "Új tétel=1");
    EXPECT_FALSE(f->errors_visible());
    // Column 12 is the 6th of March, the only cell with hours; no weekly hours are stored, so the
    // empty days add none.
    EXPECT_EQ(pay().num("ledora"), Decimal::parse("7.5"));
    // Ko on the 1st and SZ on the 3rd.
    EXPECT_EQ(absences().size(), 2u);
}

TEST_F(SheetImportForm, NoFileOrAnUnreadableOne) {
    auto f = open();
    // No value stands for a file dialog closed without a choice.
    ui_.answer_file(std::nullopt);
    f->press("olvas", ui_);
    EXPECT_EQ(ui_.last_text(), "ÖN nem választott excel fájlt");
    const auto bad = work_.path() / "rossz.xlsx";
    // The temporary stream is closed at the end of the statement, so the file is complete when the
    // form reads it.
    std::ofstream(bad) << "not a workbook";
    ui_.answer_file(bad.string());
    f->press("olvas", ui_);
    EXPECT_EQ(ui_.last_text(), "Nem sikerült az adatátvét\nEllenőrizze a " + bad.string() +
                                   " táblát!\nA fájl nem Excel munkafüzet: " + bad.string());
    EXPECT_FALSE(f->mapping_visible());
}

TEST_F(SheetImportForm, RefusedRowsGoToTheErrorTable) {
    auto f = open();
    const std::string path =
        workbook({row({{0, std::string("Év: 2017")}}), row({{0, std::string("Hónap: 03")}}),
                  row({{0, std::string("Nagy Béla")},
                       {2, std::string("Raktár")},
                       {6, std::string("8000000000")},
                       {7, std::string("m")}})});
    ui_.answer_file(path);
    f->press("olvas", ui_);
    f->press("c_ok", ui_);
    EXPECT_EQ(ui_.last_text(), "Új tétel=0");
    // The error table is shown although nothing was booked, because the one row was refused for
    // its unknown tax number.
    EXPECT_TRUE(f->errors_visible());
    store::Cursor w = db_->cursor(f->error_table());
    w.go_top();
    ASSERT_FALSE(w.eof());
    EXPECT_EQ(text::trim(w.str("hibaok")), "Adószám törzspáratlan");
    EXPECT_EQ(text::trim(w.str("rmez")), "Raktár");
    // This is the firm's number from the fixture, not the one in the refused row.
    EXPECT_EQ(text::trim(w.str("adoig")), "12345678243");
    EXPECT_EQ(w.str("evho"), "201703");
    forms::ScriptedLstHost host;
    f->set_report_host(&host);
    // Scripted before the press that opens the report.
    host.press("preview");
    f->press("hiba", ui_);
    EXPECT_EQ(host.opened(), Strings{"dorsum1"});
    EXPECT_EQ(host.outputs().size(), 1u);
}

// A row whose text is not UTF-8 is refused before it books anything, the rows after it are
// still booked, and the notice and the error list come as for any refused row; a cell cut to its
// column's width is booked as cut and named.
TEST_F(SheetImportForm, BadTextAndCutCellsAreListedAndTheRestIsBooked) {
    const std::string nagy =
        add_employee("2", "Nagy", {{"adosz", std::string("8222222222")}}).substr(0, 21);
    auto f = open();
    // 10 + 40 = 50 characters, ten more than the NEV column holds.
    const std::string long_name = "Kiss Anna " + std::string(40, 'x');
    const std::string path =
        workbook({row({{0, std::string("Év: 2017")}}), row({{0, std::string("Hónap: 03")}}),
                  row({{0, std::string("Nagy \xC9va")}, // code page 1250, not UTF-8
                       {2, std::string("A")},
                       {6, std::string("8222222222")},
                       {7, std::string("m")}}),
                  row({{0, long_name},
                       {2, std::string("B")},
                       {6, std::string("8123456789")},
                       {7, std::string("m")}})});
    ui_.answer_file(path);
    f->press("olvas", ui_);
    f->press("c_ok", ui_);
    EXPECT_EQ(ui_.last_title(), "KÖZLEMÉNY");
    EXPECT_EQ(ui_.last_text(), "Új tétel=1");
    EXPECT_TRUE(f->errors_visible());
    EXPECT_EQ(pay().num("ledora"), Decimal(8));
    store::Cursor ber = db_->cursor("ber");
    ber.set_order("azon");
    // The key has no month in it, so this finds a pay record of Nagy for any month.
    EXPECT_FALSE(ber.seek(nagy)); // nothing booked for the refused row
    store::Cursor w = db_->cursor(f->error_table());
    // The areas "A" and "B" of the two rows fix the order in which the errors are read.
    w.set_order("rmez");
    Strings errors;
    for (w.go_top(); !w.eof(); w.skip())
        errors.push_back(text::trim(w.str("NEV")) + "|" + text::trim(w.str("hibaok")));
    // The byte that cannot be decoded is shown as the replacement character U+FFFD, while the
    // reason names its value and the sheet row. The second entry is a notice only, as that row was
    // booked.
    EXPECT_EQ(errors, (Strings{"Nagy \xEF\xBF\xBDva|4. sor, NEV: hibás bájt (0xC9)",
                               text::left(long_name, 40) + "|NEV vágva 40 karakterre"}));
}

// Sheets that are not attendance sheets book nothing and say so; a cell of thousands of
// characters is cut and named like any other.
TEST_F(SheetImportForm, SheetsOfAnotherShapeBookNothing) {
    using Rows = std::vector<platform::sheet::Row>;
    const Rows titles = {row({{0, std::string("Év: 2017")}}), row({{0, std::string("Hónap: 03")}})};
    struct Case {
        const char* what;
        Rows rows;
        int booked;
    };
    // A name in the tax number's column is passed over without an error row, so nothing is booked
    // and no errors are shown.
    Rows swapped = titles;
    swapped.push_back(row({{0, std::string("8123456789")}, {6, std::string("Kiss Anna")}}));
    Rows huge = titles;
    huge.push_back(row({{0, std::string("Kiss Anna")},
                        {6, std::string("8123456789")},
                        {7, std::string(10'000, 'm')}}));
    const std::vector<Case> cases = {
        {"the title rows only", titles, 0},
        {"the name and the tax number swapped", swapped, 0},
        {"a day cell of 10 000 characters", huge, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto f = open();
        // Each case overwrites the same workbook, and a new form reads it.
        ui_.answer_file(workbook(c.rows));
        f->press("olvas", ui_);
        f->press("c_ok", ui_);
        EXPECT_EQ(ui_.last_text(), "Új tétel=" + std::to_string(c.booked));
        // This works because the only case that books a row is also the one with a cut cell.
        EXPECT_EQ(f->errors_visible(), c.booked > 0);
    }
    // The table's name does not depend on the form that filled it, so an unopened form can supply
    // it after the loop's forms are gone.
    store::Cursor w = db_->cursor(AttendanceSheetImportForm(app_).error_table());
    w.go_top();
    ASSERT_FALSE(w.eof());
    EXPECT_EQ(text::trim(w.str("hibaok")), "N01 vágva 10 karakterre");
    // The cut cell still begins with m and counts as one day of 8 hours.
    EXPECT_EQ(pay().num("ledora"), Decimal(8));
}

// The bad files of every import. One that cannot be read books nothing and leaves the data
// directory as it was; a row that cannot be read is named with its file, row and field, books
// nothing and becomes an error row, and the other rows are booked; a text longer than its column
// is cut and named as the sheet's columns are; a formula-looking text is text.
TEST_F(SheetImportForm, EveryBadFile) {
    using dax::testing::BadFile;
    const auto file = work_.path() / "jelenlet.xlsx";
    auto person = [](const std::string& nev, const std::string& adosz) {
        // The row ends at the first day's column; the other days are simply absent.
        std::vector<std::string> p(k_sheet_first_day + 1);
        p[0] = nev;
        p[2] = "Üzem";
        p[k_sheet_tax_column] = adosz;
        p[k_sheet_first_day] = "m";
        return p;
    };
    int n = 0;
    // 40 is the width of the NEV column, into which each case's value goes.
    for (const auto& c : dax::testing::bad_file_cases("Nagy Béla", 40)) {
        SCOPED_TRACE(c.what);
        // Each case its own employee, so that what a case books is its own.
        const std::string adosz = "82000000" + text::two_digits(++n);
        // n has just been raised, so the first case gets number 2; number 1 is Kiss.
        const std::string nagy = add_employee(std::to_string(n + 1), "Nagy", {{"adosz", adosz}});
        // All lines are written here, the firm's title included, so Kiss stands in row 4 and the
        // case's own row is row 5, as the messages say.
        const std::vector<std::vector<std::string>> rows = {{"Cégnév:   Próba Kft."},
                                                            {"Év: 2017"},
                                                            {"Hónap: 03"},
                                                            person("Kiss Anna", "8123456789"),
                                                            person(c.value, adosz)};
        if (c.kind == BadFile::Empty) {
            // Opening with trunc and closing at once leaves a file of zero bytes.
            std::ofstream(file, std::ios::binary | std::ios::trunc);
        } else if (c.kind == BadFile::WrongCodePage) {
            // Lines of code page 1250 text under an xlsx name, so not a workbook at all.
            std::vector<std::string> lines;
            for (const auto& r : rows)
                lines.push_back(r.front() + ";" + r.back());
            dax::testing::write_lines(file, lines, core::CodePage::Cp1250);
        } else {
            dax::testing::write_text_workbook(file, rows);
        }
        // Taken after the employee is added and before the form opens, so the comparison covers
        // opening, reading and Ok, but not the test's own change.
        const auto before = dax::testing::folder_bytes(data_.path());
        ui_.clear();
        auto f = open();
        ui_.answer_file(file.string());
        f->press("olvas", ui_);
        // Taken before c_ok, so that its notice does not mix with what the reading said.
        const Strings read = ui_.messages();
        f->press("c_ok", ui_);
        store::Cursor ber = db_->cursor("ber");
        ber.set_order("azon");
        const bool booked = ber.seek(nagy);
        // The lists expected below hold one case's errors alone, so rows left by an earlier case
        // must be gone by now.
        Strings errors;
        store::Cursor w = db_->cursor(f->error_table());
        for (w.go_top(); !w.eof(); w.skip())
            errors.push_back(text::trim(w.str("hibaok")));
        switch (c.kind) {
        case BadFile::Empty:
        case BadFile::WrongCodePage:
            EXPECT_EQ(read,
                      (Strings{"HIBA: Nem sikerült az adatátvét\nEllenőrizze a " + file.string() +
                               " táblát!\nA fájl nem Excel munkafüzet: " + file.string()}));
            // Compared inside EXPECT_TRUE, so a failure prints one short line and not the contents
            // of the folder.
            EXPECT_TRUE(dax::testing::folder_bytes(data_.path()) == before)
                << "the data directory changed";
            break;
        case BadFile::BadByte:
        case BadFile::Control: {
            const std::string why =
                c.kind == BadFile::BadByte ? "hibás bájt (0xFF)" : "vezérlőkarakter";
            const std::string head = "HIBA: A(z) " + file.string() +
                                     " fájl ezen sorai nem olvashatók, kimaradnak:\n"
                                     "5. sor, NEV mező: ";
            // Only the start of the message is fixed: the file, the row and the field. The wording
            // after it is left open.
            EXPECT_TRUE(read.size() == 1 && text::starts_with(read[0], head))
                << ::testing::PrintToString(read);
            EXPECT_FALSE(booked);
            EXPECT_EQ(errors, (Strings{"5. sor, NEV: " + why}));
            // Kiss is still booked; only the row that cannot be read is left out.
            EXPECT_EQ(ui_.last_text(), "Új tétel=1");
            break;
        }
        case BadFile::HugeLine:
        case BadFile::OverLong:
            EXPECT_TRUE(booked);
            EXPECT_EQ(errors, (Strings{"NEV vágva 40 karakterre"}));
            // Kiss and the row with the cut name are both booked; the cut is a notice and not a
            // refusal.
            EXPECT_EQ(ui_.last_text(), "Új tétel=2");
            break;
        case BadFile::Formula:
            EXPECT_TRUE(booked);
            // The text that looks like a formula is taken as a name, with nothing to report.
            EXPECT_TRUE(errors.empty());
            break;
        }
    }
}

} // namespace
} // namespace dax::timedata
