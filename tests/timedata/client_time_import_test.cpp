/*
 * Checks the booking of a month's imported day grids, worked hours and allowances against a test
 * database, first by calling the booking functions and then by driving the form that reads the
 * three files. The base fixture supplies the delivered code map, one employee and the month taken
 * from the hvez table; the form fixture adds files written in code page 1250 and answers queued in
 * a scripted user interface. Import codes have to be tied to local ones before anything is booked,
 * so the booking tests begin with a tie. In the form a file counts when its step is accepted, the
 * step number going from 0 to 2 before file III brings up "Ok". Results are then read back from
 * the pay, absence and pay item rows, from the messages and from the table of error rows.
 */
#include "timedata/client_time_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "core/codepage.h"
#include "forms/values.h"
#include "forms_fixture.h"
#include "support/bad_files.h"
#include "timedata/absences.h"
#include "timedata/pay_items.h"

namespace dax::timedata {
namespace {

using testing::FormData;
namespace store = platform::store;
using Strings = std::vector<std::string>;

// March 2017: Friday the 3rd, the weekend 4-5, Monday the 6th; the 15th a public holiday.
class ClientImport : public FormData {
protected:
    // The employee key returned here is kept because the month rows are looked up under that key
    // followed by "201703". Wage form 19 matters to the public holiday counter checked further
    // down.
    ClientImport() {
        schema::load_delivered(*db_, {"vrnkod"}, schema::delivered_dir());
        kiss_ = add_employee("000000000001", "Kiss", {{"berkod1", std::string("19")}});
    }
    // Gives an import code its local code by writing munkod in each row whose type and code match.
    // The stored fields are trimmed before comparing, so pass both without padding; a pair that
    // matches no row changes nothing and raises no error.
    void tie(const std::string& tipus, const std::string& kod, const std::string& munkod) {
        store::Cursor v = db_->cursor("vrnkod");
        for (v.go_top(); !v.eof(); v.skip())
            if (text::trim(v.str("tipus")) == tipus && text::trim(v.str("kod")) == kod)
                v.replace("munkod", munkod);
    }
    // Takes the month from the first hvez record, as a caller of the booking would. The keys and
    // dates expected in these tests hold only while that record stands at March 2017.
    ImportMonth month() {
        store::Cursor h = db_->cursor("hvez");
        h.go_top();
        return import_month(*db_, h);
    }
    // The map is keyed by the day of the month, counted from 1, so key 15 fills days[14]. Days
    // left out stay empty; a key of 0 would turn into a huge index.
    static ClientDays days(const std::string& azon, const std::map<int, std::string>& cells) {
        ClientDays d;
        d.azon = azon;
        d.tnev = "Kiss Anna";
        for (const auto& [day, c] : cells)
            d.days[static_cast<std::size_t>(day - 1)] = c;
        return d;
    }
    // Returns a cursor standing on Kiss's pay record for March. If the record is missing the
    // expectation fails, but the cursor is still returned, so the checks that follow may report
    // further failures.
    store::Cursor pay() {
        store::Cursor b = db_->cursor("ber");
        b.set_order("azon");
        EXPECT_TRUE(b.seek_exact(kiss_ + "201703"));
        return b;
    }
    std::string kiss_;
};

// Pins the pure helpers, which need no booked rows: clock text to decimal hours, weekly to daily
// hours, the filling of weekends inside an absence, and the month of file I.
TEST_F(ClientImport, HoursDailyHoursAndBridges) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Minutes become a fraction of an hour kept to two decimals: 12:20 is 12 + 20/60, that is
    // 12.33. Blanks around the text are ignored, a missing hour part counts as zero, and text
    // without a colon gives 0 and not 730 hours.
    for (const Case& c : {Case{"7:30", "7.5"}, Case{"12:20", "12.33"}, Case{"150:45", "150.75"},
                          Case{" 8:00 ", "8"}, Case{":30", "0.5"}, Case{"730", "0"}})
        EXPECT_EQ(ora100(c.in), Decimal::parse(c.out)) << c.in;
    // The result is no plain division by five: 36 weekly hours do give 7.2, but 40 give 7.67. Zero
    // weekly hours fall back to a day of 8.
    EXPECT_EQ(client_daily_hours(Decimal(40)), Decimal::parse("7.67"));
    EXPECT_EQ(client_daily_hours(Decimal(36)), Decimal::parse("7.2"));
    EXPECT_EQ(client_daily_hours(Decimal(0)), Decimal(8));
    std::array<std::string, 31> d{};
    // Indexes are one less than the day, so d[2] is Friday the 3rd and d[5] Monday the 6th. The
    // same code stands on both sides of the weekend, so both [HV] cells take it.
    d[2] = "[Bet]", d[3] = "[HV]", d[4] = "[HV]", d[5] = "[Bet]";
    // A gap of a single day is filled too: the 11th lies between two [Gyed] days.
    d[9] = "[Gyed]", d[10] = "[HV]", d[11] = "[Gyed]";
    // Friday the 17th and Monday the 20th carry different codes, so the weekend between them
    // belongs to neither absence and keeps [HV].
    d[16] = "[Bet]", d[17] = "[HV]", d[18] = "[HV]", d[19] = "[Sza]";
    const auto b = bridge_weekends(d);
    EXPECT_EQ(b[3], "[Bet]");
    EXPECT_EQ(b[4], "[Bet]");
    EXPECT_EQ(b[10], "[Gyed]");
    EXPECT_EQ(b[17], "[HV]");
    EXPECT_EQ(b[18], "[HV]");
    EXPECT_EQ(file_one_month("    2017.03.01"), "201703");
}

// One booking of four lines covers a full month, a second employee with an existing pay record, an
// unknown person and a line with nothing in it.
TEST_F(ClientImport, TheDayGridBooksRunsCountersAndTheSickLeaveRecount) {
    tie("T", "[Bet]", "01");
    tie("T", "[Sza]", "03");
    // The weekly hours stand in the February row, and no March row is added here. The daily 7.67
    // expected below shows that they still reach the March pay record.
    add("tkieg", {{"azon", kiss_ + "201702"}, {"hetiido", Decimal(40)}});
    const std::string nagy = add_employee("000000000002", "Nagy", {{"berkod1", std::string("01")}});
    add("tkieg", {{"azon", nagy + "201702"}, {"hetiido", Decimal(36)}});
    // The pay record exists beforehand with a holiday count of 9, so that the 0 expected later
    // proves the booking overwrote it; on a new record a zero would prove nothing.
    add_pay_record(nagy + "201703", {{"berkod1", std::string("01")}, {"fizunn", Decimal(9)}});
    std::vector<ClientDays> lines = {
        days("1", {{1, "[Midő]"},
                   {3, "[Bet]"},
                   {4, "[HV]"},
                   {5, "[HV]"},
                   {6, "[Bet]"},
                   {11, "[Midő]"},
                   {15, "[Ünn]"},
                   {20, "[Sza]"},
                   {21, "[Sza]"},
                   {22, "[NJ]"}}),
        days("2", {{1, "[Midő]"}, {15, "[Ünn]"}}),
        days("77", {{1, "[Midő]"}}),
        days("1", {}),
    };
    // The lines are passed as a variable because the booking writes into them: the employee key
    // found goes into ftaz, and the empty line is marked "H" in mgj.
    const ClientBooking r = book_client_days(*db_, month(), lines);
    EXPECT_FALSE(r.stopped);
    // Kiss's first line and Nagy's line count. Person 77 and the empty fourth line become error
    // rows instead, in the order of the lines.
    EXPECT_EQ(r.counted, 2);
    ASSERT_EQ(r.errors.size(), 2u);
    EXPECT_EQ(r.errors[0].hibaok, "Azonositó törzspáratlan");
    EXPECT_EQ(r.errors[1].hibaok, "Nincs óra,nap,nincs távol");
    EXPECT_EQ(lines[3].mgj, "H");
    EXPECT_EQ(lines[0].ftaz, kiss_);
    const auto a = month_absences(*db_, kiss_ + "201703");
    // Two runs come out of the grid, the 3rd to the 6th and the 20th to the 21st. The [NJ] of the
    // 22nd gives neither an absence nor an error row.
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0].kod, "01");
    EXPECT_EQ(a[0].tol, Date(2017, 3, 3));
    EXPECT_EQ(a[0].ig, Date(2017, 3, 6));
    // The run spans four calendar days, but the bridged Saturday and Sunday are not counted, which
    // leaves 2.
    EXPECT_EQ(a[0].nap, Decimal(2));
    EXPECT_EQ(a[1].kod, "03");
    EXPECT_EQ(a[1].nap, Decimal(2));
    store::Cursor b = pay();
    EXPECT_EQ(b.num("ledora"), Decimal(8)); // the Saturday adds no hours
    EXPECT_EQ(b.num("lednap"), Decimal(2));
    EXPECT_EQ(b.num("fizunn"), Decimal(1)); // wage form 19
    EXPECT_EQ(b.num("betszab"), Decimal(2));
    EXPECT_EQ(b.num("betszabt"), Decimal(2));
    EXPECT_EQ(b.num("napiora"), Decimal::parse("7.67"));
    store::Cursor n = db_->cursor("ber");
    n.set_order("azon");
    ASSERT_TRUE(n.seek_exact(nagy + "201703"));
    // Nagy's grid marks the 15th as a holiday just as Kiss's does, yet with wage form 01 the
    // counter ends at 0.
    EXPECT_EQ(n.num("fizunn"), Decimal(0));
    // A second booking writes no second row.
    book_client_days(*db_, month(), lines);
    EXPECT_EQ(month_absences(*db_, kiss_ + "201703").size(), 2u);
}

// No pay record is added beforehand, so the booking has to create it. Its daily hours must follow
// this employee's own 36 weekly hours, giving 7.2 where the test above, with 40, gets 7.67.
TEST_F(ClientImport, NewRecordsTakeTheirOwnDailyHours) {
    // The line holds no absence, but without a tied absence code the day booking would stop before
    // it came to the line.
    tie("T", "[Bet]", "01");
    add("tkieg", {{"azon", kiss_ + "201702"}, {"hetiido", Decimal(36)}});
    std::vector<ClientDays> lines = {days("1", {{1, "[Midő]"}})};
    book_client_days(*db_, month(), lines);
    EXPECT_EQ(pay().num("napiora"), Decimal::parse("7.2"));
}

// Both bookings refuse to start while their codes are untied, and neither leaves a pay or absence
// row behind.
TEST_F(ClientImport, WithoutTiesNothingIsBooked) {
    std::vector<ClientDays> lines = {days("1", {{1, "[Midő]"}})};
    EXPECT_TRUE(book_client_days(*db_, month(), lines).stopped);
    // "Muno" is booked without a tie of its own in the next test, so the stop here comes from the
    // state of the code map and not from this line.
    EXPECT_TRUE(book_client_hours(*db_, month(), {{"Kiss", "1", "Muno", "8:00"}}).stopped);
    EXPECT_EQ(count("ber"), 0);
    EXPECT_EQ(count("tavol"), 0);
}

// Allowances become pay items and "Muno" sets the hours of the pay record. An allowance does not
// need a pay record, while hours without one are dropped silently.
TEST_F(ClientImport, HoursAndAllowances) {
    tie("P", "M30%", "10");
    const std::string nagy = add_employee("000000000002", "Nagy");
    add_pay_record(kiss_ + "201703");
    // Each line gives the name, the person number, the import code and the hours as clock text.
    const ClientBooking r =
        book_client_hours(*db_, month(),
                          {{"Kiss", "1", "M30%", "7:30"},
                           {"Kiss", "1", "M30%", "9:00"}, // the same item again: nothing
                           {"Kiss", "1", "Muno", "160:30"},
                           {"Nagy", "2", "M30%", "1:00"},  // no pay record: the item all the same
                           {"Nagy", "2", "Muno", "10:00"}, // no pay record: nothing
                           {"Kiss", "1", "T50%", "2:00"},  // not tied
                           {"Mas", "9", "M30%", "2:00"}});
    EXPECT_FALSE(r.stopped);
    // The dropped hours and the repeated allowance are not errors; what is reported is the untied
    // code and the unknown person.
    ASSERT_EQ(r.errors.size(), 2u);
    EXPECT_EQ(r.errors[0].hibaok, "Nincs illesztve a kód");
    EXPECT_EQ(r.errors[1].hibaok, "Azonositó törzspáratlan");
    // In an error row of this booking the import code stands in reszleg.
    EXPECT_EQ(r.errors[1].reszleg, "M30%");
    const auto items = month_pay_items(*db_, kiss_ + "201703");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].kod, 10);
    // The first line wins: 7:30 gives 7.5, and the later 9:00 neither replaces it nor adds up to
    // 16.5.
    EXPECT_EQ(items[0].ft, Decimal::parse("7.5"));
    // The file carries no dates, so an item runs from the first to the last day of the month.
    EXPECT_EQ(items[0].tol, Date(2017, 3, 1));
    EXPECT_EQ(items[0].ig, Date(2017, 3, 31));
    EXPECT_EQ(pay().num("ledora"), Decimal::parse("160.5"));
    EXPECT_EQ(month_pay_items(*db_, nagy + "201703").size(), 1u);
    // Kiss's record, added above, is still the only one: booking hours did not create one for
    // Nagy.
    EXPECT_EQ(count("ber"), 1);
}

// Adds to the booking fixture what the form needs: an opened form, and files built from readable
// text.
class ClientImportForm : public ClientImport {
protected:
    // The caller owns the form. A form that fails to open is reported but returned all the same.
    std::unique_ptr<ClientTimeImportForm> open() {
        auto f = std::make_unique<ClientTimeImportForm>(app_);
        EXPECT_TRUE(f->open(ui_));
        return f;
    }
    // Converts the lines to code page 1250, which the import demands, and ends them with CR LF.
    // Writing a name again replaces the earlier file, so a test can offer a corrected t1.csv under
    // the same path.
    std::string csv(const std::string& name, const std::vector<std::string>& lines) {
        const auto path = work_.path() / name;
        std::ofstream out(path, std::ios::binary);
        for (const auto& l : lines)
            out << core::to_codepage(l, core::CodePage::Cp1250) << "\r\n";
        return path.string();
    }
    // Builds a line of file II: five leading fields and then 31 day cells, 36 fields in all. A day
    // missing from the map still gets its separator, because a cell's position tells its day.
    static std::string day_line(const std::string& azon, const std::map<int, std::string>& d) {
        std::string l = azon + ";\"Kiss Anna\";Üzem;0;0";
        for (int i = 1; i <= 31; ++i)
            l += ";" + (d.count(i) ? "\"" + d.at(i) + "\"" : std::string());
        return l;
    }
};

TEST_F(ClientImportForm, TheFilesInTurnThenTheImport) {
    tie("T", "[Bet]", "01");
    tie("P", "M30%", "10");
    auto f = open();
    // File I of another month stops the sequence.
    ui_.answer_file(csv("t1.csv", {"Dátum;B;C", "    2017.04.01;x;y"}));
    f->press("file1", ui_);
    EXPECT_EQ(f->step(), 0);
    EXPECT_EQ(ui_.last_text(),
              "A kiválasztott tárgyidő=2017.03\nAz import fájlban található=2017.04\n"
              "Nem egyezik.Ellenőrizze a tárgyidőt és a kiválasztott fájlokat!\n"
              "Az adatimport igy nem folytatható.");
    ui_.answer_file(csv("t1.csv", {"Dátum;B;C", "    2017.03.01;x;y"}));
    f->press("file1", ui_);
    EXPECT_EQ(f->step(), 1);
    // The line of person number 0 books nothing: the closing message counts one new item, which is
    // Kiss.
    ui_.answer_file(csv(
        "t2.csv", {"Azon;Név", day_line("0", {}), day_line("1", {{1, "[Midő]"}, {3, "[Bet]"}})}));
    f->press("file2", ui_);
    EXPECT_EQ(f->step(), 2);
    // Two accepted files are not enough; "Ok" waits for file III to be dealt with.
    EXPECT_FALSE(f->ok_visible());
    // In file III the name is the second column, the person number the third, the code the ninth
    // and the hours the eleventh.
    ui_.answer_file(csv("t3.csv", {"A;Név;Azon;D;E;F;G;H;Kód;Megn;Óra;L",
                                   "x;Kiss;1;;;;;;M30%;Műszakpótlék;7:30;"}));
    f->press("file3", ui_);
    EXPECT_TRUE(f->ok_visible());
    // Drops the messages of the file steps, so that the exact list compared below comes from the
    // booking alone.
    ui_.clear();
    f->press("c_ok", ui_);
    EXPECT_EQ(ui_.messages(), (Strings{"KÖZLEMÉNY: Új tétel=1", "KÖZLEMÉNY: Rendben van."}));
    EXPECT_EQ(pay().num("ledora"), Decimal(8));
    EXPECT_EQ(month_absences(*db_, kiss_ + "201703").size(), 1u);
    EXPECT_EQ(month_pay_items(*db_, kiss_ + "201703").at(0).ft, Decimal::parse("7.5"));
    // A visit to a code page hides "Ok" for good.
    f->page_changed(ClientTimeImportForm::Allowances, ui_);
    f->page_changed(ClientTimeImportForm::Import, ui_);
    EXPECT_FALSE(f->ok_visible());
}

TEST_F(ClientImportForm, NoFilesAndEmptyFiles) {
    auto f = open();
    ui_.answer_file(std::nullopt);
    f->press("file1", ui_);
    EXPECT_EQ(ui_.last_text(), "ÖN nem választott csv fájlt");
    // The reply is queued before the button is pressed, as the form asks during the press. A yes
    // to the warning lets the sequence go on without a month read from the file.
    ui_.answer_file(csv("t1.csv", {"nothing"})).answer(true);
    f->press("file1", ui_);
    EXPECT_EQ(ui_.log().back().title, "FIGYELEM!!");
    EXPECT_EQ(f->step(), 1);
    const std::string empty = csv("t2.csv", {"Azon;Név"});
    ui_.answer_file(empty);
    f->press("file2", ui_);
    EXPECT_EQ(ui_.last_text(), "Nem sikerült az adatátvét\nEllenőrizze a " + empty + " táblát!");
    // Unlike file I, a file II that yields no line cannot be waved through, and the step stays
    // where it was.
    EXPECT_EQ(f->step(), 1);
}

// A line that cannot be read (a byte that code page 1250 leaves undefined, a control character
// in a field) is named with its file, line and field when the file is read, and again among the
// error rows; it books nothing, and the other lines of the file are booked.
TEST_F(ClientImportForm, ALineThatCannotBeReadIsNamedAndTheOthersAreBooked) {
    tie("T", "[Bet]", "01");
    tie("P", "M30%", "10");
    const std::string nagy = add_employee("000000000002", "Nagy");
    auto f = open();
    // '#' stands for the byte 0x98.
    auto with_bad_byte = [&](const std::string& name, const std::vector<std::string>& lines) {
        // The bad byte is put in after the conversion, because code page 1250 has no character for
        // 0x98 and the text could not be converted with it. '#' takes one byte, so nothing else
        // moves, but it must not occur in the lines for any other purpose.
        const std::string path = csv(name, lines);
        std::ifstream in(path, std::ios::binary);
        std::string bytes{std::istreambuf_iterator<char>(in), {}};
        std::replace(bytes.begin(), bytes.end(), '#', '\x98');
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        return path;
    };
    const std::string one =
        with_bad_byte("t1.csv", {"Dátum;B;C", "    2017.03.01;x;y", "    2017.03.0#;x;N#gy",
                                 "    2017.03.03;x;N#gy"});
    ui_.answer_file(one);
    f->press("file1", ui_);
    // Of file I only the first field is read.
    EXPECT_EQ(ui_.messages(),
              (Strings{"HIBA: A(z) " + one +
                       " fájl ezen sorai nem olvashatók, kimaradnak:\n"
                       "3. sor, A mező: Hibás bájt (0x98) a(z) CP1250 kódlapú szövegben."}));
    ASSERT_EQ(f->step(), 1);
    std::string nagy_line = day_line("2", {{1, "[Midő]"}});
    // The line is otherwise valid and Nagy is an employee, so the unreadable name alone must keep
    // his day from being booked.
    nagy_line.replace(nagy_line.find("Kiss"), 4, "N#gy");
    const std::string two =
        with_bad_byte("t2.csv", {"Azon;Név", day_line("1", {{1, "[Midő]"}}), nagy_line});
    ui_.clear();
    ui_.answer_file(two);
    f->press("file2", ui_);
    EXPECT_EQ(ui_.messages(),
              (Strings{"HIBA: A(z) " + two +
                       " fájl ezen sorai nem olvashatók, kimaradnak:\n"
                       "3. sor, TNEV mező: Hibás bájt (0x98) a(z) CP1250 kódlapú szövegben."}));
    ASSERT_EQ(f->step(), 2);
    const std::string three = with_bad_byte(
        "t3.csv", {"A;Név;Azon;D;E;F;G;H;Kód;Megn;Óra;L", "x;Kiss;1;;;;;;M30%;Műszakpótlék;7:30;",
                   "x;\"Nagy\r\n13841=99\";2;;;;;;M30%;Műszakpótlék;1:00;",
                   "x;Nagy;2;;;;;;M#0%;Műszakpótlék;2:00;"});
    ui_.clear();
    ui_.answer_file(three);
    f->press("file3", ui_);
    EXPECT_EQ(ui_.messages(),
              (Strings{"HIBA: A(z) " + three +
                       " fájl ezen sorai nem olvashatók, kimaradnak:\n"
                       "3. sor, TNEV mező: Vezérlőkaraktert (pl. sortörést) tartalmaz: "
                       "\"Nagy<CR><LF>13841=99\"\n"
                       "5. sor, KOD mező: Hibás bájt (0x98) a(z) CP1250 kódlapú szövegben."}));
    ASSERT_TRUE(f->ok_visible());
    ui_.clear();
    f->press("c_ok", ui_);
    EXPECT_EQ(ui_.messages(), (Strings{"KÖZLEMÉNY: Új tétel=1", "KÖZLEMÉNY: Rendben van."}));
    EXPECT_EQ(pay().num("ledora"), Decimal(8));
    EXPECT_EQ(month_pay_items(*db_, kiss_ + "201703").at(0).ft, Decimal::parse("7.5"));
    // The one pay record is Kiss's. Nagy's line of file II was readable apart from the name, yet
    // it creates none.
    EXPECT_EQ(count("ber"), 1);
    EXPECT_TRUE(month_pay_items(*db_, nagy + "201703").empty());
    EXPECT_TRUE(f->errors_visible());
    Strings rows;
    store::Cursor w = db_->cursor(f->error_table());
    for (w.go_top(); !w.eof(); w.skip())
        rows.push_back(text::trim(w.str("AZON")) + "|" + text::trim(w.str("TNEV")) + "|" +
                       text::trim(w.str("hibaok")));
    EXPECT_EQ(rows,
              (Strings{"2||3. sor, TNEV: hibás bájt (0x98)", "2||3. sor, TNEV: vezérlőkarakter",
                       "2|Nagy|5. sor, KOD: hibás bájt (0x98)"}));
}

// A file that cannot be read at all is named with the reader's words, never as a file with
// nothing in it; a file in UTF-8 is no file of code page 1250.
TEST_F(ClientImportForm, AFileThatCannotBeReadIsNamed) {
    tie("T", "[Bet]", "01");
    auto f = open();
    const auto missing = (work_.path() / "nincs.csv").string();
    ui_.answer_file(missing);
    f->press("file1", ui_);
    EXPECT_EQ(ui_.messages(), (Strings{"HIBA: A(z) " + missing + " fájl nem olvasható."}));
    EXPECT_EQ(f->step(), 0);
    ui_.answer_file(csv("t1.csv", {"Dátum;B;C", "    2017.03.01;x;y"}));
    f->press("file1", ui_);
    ASSERT_EQ(f->step(), 1);
    const auto utf8 = work_.path() / "t2.csv";
    // Written directly and not through csv, which would convert the text to code page 1250.
    std::ofstream(utf8, std::ios::binary) << "Azon;Név\r\n"
                                          << day_line("1", {{1, "[Midő]"}}) << "\r\n";
    ui_.clear();
    ui_.answer_file(utf8.string());
    f->press("file2", ui_);
    // No line is left to book: the step fails, and another file can be chosen.
    EXPECT_EQ(ui_.messages(),
              (Strings{"HIBA: A(z) " + utf8.string() +
                       " fájl ezen sorai nem olvashatók, kimaradnak:\n"
                       "1. sor, TNEV mező: UTF-8 kódolású szöveg, a fájlnak CP1250 kódlapúnak "
                       "kell lennie: \"Név\"\n"
                       "2. sor, RESZLEG mező: UTF-8 kódolású szöveg, a fájlnak CP1250 kódlapúnak "
                       "kell lennie: \"Üzem\""}));
    EXPECT_EQ(f->step(), 1);
}

// What the files cannot hold is said, never booked half: a field cut to its column's width is
// booked as cut and named.
TEST_F(ClientImportForm, CutFields) {
    tie("T", "[Bet]", "01");
    auto f = open();
    ui_.answer_file(csv("t1.csv", {"Dátum;B;C", "    2017.03.01;x;y"}));
    f->press("file1", ui_);
    ASSERT_EQ(f->step(), 1);
    // Columns in another order: the person number is no number, nothing to take.
    ui_.answer_file(csv("t2.csv", {"\"Kiss Anna\";1;Üzem;0;0;[Midő]"}));
    f->press("file2", ui_);
    EXPECT_EQ(f->step(), 1);
    const std::string long_name(10'000, 'K');
    std::string line = day_line("1", {{1, "[Midő]"}});
    // The 11 characters replaced include both quotes, so the long name stands as an unquoted
    // field.
    line.replace(line.find("\"Kiss Anna\""), 11, long_name);
    // There is no heading line here, and the first line is booked as data.
    ui_.answer_file(csv("t2.csv", {line}));
    f->press("file2", ui_);
    ASSERT_EQ(f->step(), 2);
    // File III is declined and the question that follows is answered with yes, so the booking runs
    // on file II alone.
    ui_.answer_file(std::nullopt).answer(true);
    f->press("file3", ui_);
    ui_.clear();
    f->press("c_ok", ui_);
    EXPECT_EQ(ui_.messages().front(), "KÖZLEMÉNY: Új tétel=1");
    EXPECT_EQ(pay().num("ledora"), Decimal(8));
    EXPECT_TRUE(f->errors_visible());
    store::Cursor w = db_->cursor(f->error_table());
    w.go_top();
    ASSERT_FALSE(w.eof());
    EXPECT_EQ(text::trim(w.str("hibaok")), "TNEV vágva 40 karakterre");
    // The error row shows the name as it was cut, 40 of the 10,000 characters.
    EXPECT_EQ(text::trim(w.str("TNEV")), std::string(40, 'K'));
}

// The bad files of every import, as file III. One that cannot be read books nothing and leaves
// the data directory as it was; a line that cannot be read is named with its file, line and
// field, books nothing and becomes an error row, and the other lines are booked; a field longer
// than its column is cut and named; a formula-looking text is text.
TEST_F(ClientImportForm, EveryBadFile) {
    using dax::testing::BadFile;
    tie("T", "[Bet]", "01");
    tie("P", "M30%", "10");
    const auto three = work_.path() / "t3.csv";
    // Number 1 is Kiss; the counter is raised before use, so the cases get employees 2, 3 and so
    // on.
    int n = 1;
    for (const auto& c : dax::testing::bad_file_cases("Nagy Béla", 40)) {
        SCOPED_TRACE(c.what);
        // Each case its own employee, so that what a case books is its own.
        const std::string number = std::to_string(++n);
        const std::string nagy =
            add_employee(std::string(12 - number.size(), '0') + number, "Nagy");
        auto f = open();
        ui_.answer_file(csv("t1.csv", {"Dátum;B;C", "    2017.03.01;x;y"}));
        f->press("file1", ui_);
        // A person of no employee: file II books nothing.
        ui_.answer_file(csv("t2.csv", {day_line("77", {{1, "[Midő]"}})}));
        f->press("file2", ui_);
        ASSERT_EQ(f->step(), 2);
        const std::string value = c.value.empty() ? "Nagy Béla" : c.value;
        // Kiss's line is good in every case and shows whether the rest of the file is still
        // booked. Quotes inside the value are doubled, so that they stay part of the field and do
        // not end it.
        const std::vector<std::string> lines = {
            "A;Név;Azon;D;E;F;G;H;Kód;Megn;Óra;L", "x;Kiss Éva;1;;;;;;M30%;Műszakpótlék;7:30;",
            "x;\"" + text::replace_all(value, "\"", "\"\"") + "\";" + number +
                ";;;;;;M30%;Műszakpótlék;1:00;"};
        // The empty case is a file of zero bytes, without even a heading. For the wrong code page
        // no target page is given, so the text is written unconverted.
        if (c.kind == BadFile::Empty)
            std::ofstream(three, std::ios::binary | std::ios::trunc);
        else if (!dax::testing::write_lines(three, lines,
                                            c.kind == BadFile::WrongCodePage
                                                ? std::nullopt
                                                : std::optional(core::CodePage::Cp1250)))
            continue; // code page 1250 has no C1 control
        const auto before = dax::testing::folder_bytes(data_.path());
        ui_.clear();
        ui_.answer_file(three.string());
        f->press("file3", ui_);
        const Strings read = ui_.messages();
        ui_.clear();
        // When no line of file III could be read, "Ok" is hidden and nothing is pressed; the list
        // of booking messages then stays empty.
        if (f->ok_visible()) f->press("c_ok", ui_);
        const Strings booked = ui_.messages();
        Strings errors;
        store::Cursor w = db_->cursor(f->error_table());
        // File II's unknown person leaves an error row of its own, which is left out so that the
        // list holds what file III caused.
        for (w.go_top(); !w.eof(); w.skip())
            if (text::trim(w.str("AZON")) != "77") errors.push_back(text::trim(w.str("hibaok")));
        const bool nagy_booked = !month_pay_items(*db_, nagy + "201703").empty();
        const std::string notice =
            "HIBA: A(z) " + three.string() + " fájl ezen sorai nem olvashatók, kimaradnak:\n";
        switch (c.kind) {
        case BadFile::Empty:
            // An empty file III is accepted as a month without hours or allowances, so "Ok" can be
            // pressed; the booking then says there was nothing to do.
            EXPECT_EQ(read, (Strings{"KÖZLEMÉNY: Munkaórák és pótlékok nincsenek.\nEllenőrizze a " +
                                     three.string() + " fált!"}));
            EXPECT_EQ(booked.back(), "KÖZLEMÉNY: Pótlék és/vagy munkaóra nem volt.\n"
                                     "Ha ez igy nincs rendben,ellenőrizze az\n"
                                     "import adatokat és induljon újra!");
            EXPECT_TRUE(dax::testing::folder_bytes(data_.path()) == before)
                << "the data directory changed";
            break;
        case BadFile::WrongCodePage:
            // The size is tested first, so that read[0] is not touched when there is no message.
            // The heading is already refused, for the accented letter in its name column.
            EXPECT_TRUE(read.size() == 1 &&
                        text::starts_with(read[0], notice + "1. sor, TNEV mező: "
                                                            "UTF-8 kódolású"))
                << ::testing::PrintToString(read);
            EXPECT_FALSE(f->ok_visible());
            EXPECT_TRUE(dax::testing::folder_bytes(data_.path()) == before)
                << "the data directory changed";
            break;
        case BadFile::BadByte:
        case BadFile::Control:
            EXPECT_TRUE(read.size() == 1 &&
                        text::starts_with(read[0], notice + "3. sor, TNEV mező: "))
                << ::testing::PrintToString(read);
            EXPECT_FALSE(nagy_booked);
            EXPECT_EQ(errors,
                      (Strings{c.kind == BadFile::BadByte ? "3. sor, TNEV: hibás bájt (0x98)"
                                                          : "3. sor, TNEV: vezérlőkarakter"}));
            EXPECT_EQ(booked.back(), "KÖZLEMÉNY: Rendben van.");
            break;
        case BadFile::HugeLine:
        case BadFile::OverLong:
            // A value that is too long is not an unreadable line: reading gives no message, the
            // item is booked, and the cut appears as an error row after the booking.
            EXPECT_TRUE(read.empty()) << ::testing::PrintToString(read);
            EXPECT_TRUE(nagy_booked);
            EXPECT_EQ(errors, (Strings{"TNEV vágva 40 karakterre"}));
            break;
        case BadFile::Formula:
            EXPECT_TRUE(read.empty()) << ::testing::PrintToString(read);
            EXPECT_TRUE(nagy_booked);
            EXPECT_TRUE(errors.empty());
            break;
        }
        if (c.kind != BadFile::Empty && c.kind != BadFile::WrongCodePage)
            EXPECT_FALSE(month_pay_items(*db_, kiss_ + "201703").empty());
    }
}

// The code pages edit the import map itself, so the number of codes shown is checked after each
// change.
TEST_F(ClientImportForm, TheCodeMapPages) {
    auto f = open();
    f->page_changed(ClientTimeImportForm::Allowances, ui_);
    EXPECT_EQ(f->page_codes().size(), 5u);
    f->press("c_belep", ui_);
    EXPECT_TRUE(f->entry_visible());
    // The pair is checked when the name is filled in, so the code goes first. An incomplete pair
    // and a code already present are refused, and neither adds a row.
    f->edit("ujkodp", std::string("M30"), ui_);
    f->edit("ujmegnp", std::string(""), ui_);
    EXPECT_EQ(ui_.last_text(), "Mindkét adat kitöltendő.");
    f->edit("ujkodp", std::string("M30"), ui_);
    f->edit("ujmegnp", std::string("Műszak"), ui_);
    EXPECT_EQ(ui_.last_text(), "Már van ilyen import kód.");
    f->edit("ujkodp", std::string("M50%"), ui_);
    f->edit("ujmegnp", std::string("Műszakpótlék 50%"), ui_);
    EXPECT_EQ(f->page_codes().size(), 6u);
    // The local code chosen is stored at once.
    f->grid_select("kodp", 0, ui_);
    // The value is taken from the choices the grid offers, so the test does not depend on which
    // local codes are delivered.
    const auto local = f->grid_choices("kodp", 0, "munkod");
    ASSERT_FALSE(local.empty());
    EXPECT_TRUE(f->grid_edit("kodp", 0, "munkod", local.front().value, ui_));
    EXPECT_EQ(f->page_codes()[0].munkod, local.front().value);
    // Queued before the press, since deleting asks for confirmation; the yes brings the page back
    // from six codes to five.
    ui_.answer(true);
    f->press("c_torol", ui_);
    EXPECT_EQ(ui_.log().back().text, "Törölhetö?");
    EXPECT_EQ(f->page_codes().size(), 5u);
    // Each page lists the codes of its own kind, so the additions and the deletion among the
    // allowances do not show here.
    f->page_changed(ClientTimeImportForm::Absences, ui_);
    EXPECT_EQ(f->page_codes().size(), 13u);
    f->page_changed(ClientTimeImportForm::Hours, ui_);
    EXPECT_EQ(f->page_codes().size(), 1u);
}

} // namespace
} // namespace dax::timedata
