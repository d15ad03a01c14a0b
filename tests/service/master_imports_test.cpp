/*
 * Checks the rules that turn sheet cells into codes, then runs the new-firm, extending and
 * casual-worker imports through the form and reads back the tables they fill. Rows built here go
 * into a workbook; its path and the user's answers are queued in the scripted ui_, and the press
 * of a button uses them up in that order. The queue must therefore be filled before the press. The
 * failing runs check that earlier good rows are not kept either. Some tests open a second form on
 * the same database, where what the first one wrote still counts.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/text.h"
#include "employees/numbering.h"
#include "service_tasks_fixture.h"
#include "support/bad_files.h"

namespace dax::service {
namespace {

using platform::store::Value;
using Strings = std::vector<std::string>;

// Marital words must match to the letter: "Házas" with a capital falls to "N", as an empty cell
// does. weekly_hours is less strict, since the new-firm row says "teljes" and still gets 40.
TEST(ImportRules, CellsBecomeCodes) {
    for (const auto& [words, code] :
         std::vector<std::pair<std::string, std::string>>{{"házas", "S"},
                                                          {"nős", "S"},
                                                          {"elvált", "T"},
                                                          {"özvegy", "Y"},
                                                          {"hajadon", "N"},
                                                          {"Házas", "N"},
                                                          {"", "N"}})
        EXPECT_EQ(marital_code(words), code) << words;
    EXPECT_EQ(wage_form("9999"), "19");
    EXPECT_EQ(wage_form("10000"), "11");
    EXPECT_EQ(taj_of("123-456-788"), "123456788");
    EXPECT_EQ(taj_of("123456788"), "123456788");
    EXPECT_EQ(taj_of("123 456 788"), "123456788");
    EXPECT_EQ(weekly_hours("Teljes"), 40);
    EXPECT_EQ(weekly_hours("rész"), 20);
    // An empty text means that the firm may be created. The last case passes with a lower-case
    // code and the last two fields empty, while a missing post code is enough for a refusal.
    EXPECT_EQ(new_firm_refusal({"AB", "Új Kft.", "1111", "Budapest", "Fő", "", ""}),
              "A cég azonositója 3 hosszú lehet.");
    EXPECT_EQ(new_firm_refusal({"A1B", "Új Kft.", "1111", "Budapest", "Fő", "", ""}),
              "A cég azonositója alfanum,ékezet nélüli legyen.");
    EXPECT_EQ(new_firm_refusal({"ÁBC", "Új Kft.", "1111", "Budapest", "Fő", "", ""}),
              "A cég azonositója alfanum,ékezet nélüli legyen.");
    EXPECT_EQ(new_firm_refusal({"NEW", "Új Kft.", "", "Budapest", "Fő", "", ""}),
              "A cég adatok kitöltendők.");
    EXPECT_EQ(new_firm_refusal({"new", "Új Kft.", "1111", "Budapest", "Fő", "", ""}), "");
}

// Builds rows as wide as the sheets, 30 and 46 columns, with values that pass, so that a test
// changes just the cells it is about.
class Imports : public ServiceTasksData {
protected:
    void firm_fields(ServiceTasksForm& f, const std::string& cazon) {
        for (const auto& [box, v] :
             std::vector<std::pair<std::string, std::string>>{{"cazon", cazon},
                                                              {"nev", "Új Kft."},
                                                              {"irsz", "6720"},
                                                              {"varos", "Szeged"},
                                                              {"utca", "Kárász"},
                                                              {"ktjell", "utca"},
                                                              {"hazsz", "1"}})
            ASSERT_TRUE(f.edit(box, Value(v), ui_));
    }
    // The answers of one import: the column question, the file, the review that deletes the
    // heading row, the review question.
    void script(const std::string& file) {
        // The answers are used up in this order, so one more question in the import would shift
        // the rest. Row 0 can go because workbook() puts a heading row before the rows it is
        // given.
        ui_.answer(true).answer_file(file).browse_delete(0).answer(true);
    }
    // `wage` decides the wage code in berkod1, and `bank` whether a transfer deduction is written:
    // an empty one gives none.
    static std::vector<std::string> new_firm_row(const std::string& name, const std::string& wage,
                                                 const std::string& bank) {
        std::vector<std::string> r(30);
        r[0] = name;
        r[1] = "20";
        r[3] = "Kiss Éva";
        r[4] = "123456788";
        r[5] = "8123456789";
        r[9] = "1980.05.06";
        r[10] = "házas";
        r[11] = "2017.01.02";
        r[13] = "teljes";
        r[15] = "aktív";
        r[16] = wage;
        r[18] = "5254";
        // Comes apart into autca "Fő", kozter "utca" and hazszam "12/A".
        r[22] = "Fő utca 12/A";
        r[29] = bank;
        return r;
    }
    static std::vector<std::string> extending_row(const std::string& name, const std::string& taj,
                                                  const std::string& bank) {
        std::vector<std::string> r(46);
        r[0] = name;
        r[4] = taj;
        r[5] = "8123456789";
        r[13] = "250000";
        r[15] = "aktív";
        r[16] = "igen";
        r[17] = "-";
        r[26] = "Petőfi utca 3";
        r[28] = "3/B";
        // This column wins over the 3 at the end of the street above: hazszam becomes 3/B.
        r[29] = bank;
        r[30] = "Érettségi";
        r[31] = "1998";
        r[34] = "igen";
        r[41] = "1";
        return r;
    }
};

// The code is typed as "new" and stored as NEW. The firm's counter azonmx ends at 2, the number of
// the last employee added; the employee keys are made from the firm code and such a number with
// leading zeros.
TEST_F(Imports, NewFirmCreatesTheFirmAndItsStaff) {
    ServiceTasksForm f(app_, delivered());
    ASSERT_TRUE(f.open(ui_));
    firm_fields(f, "new");
    script(workbook({new_firm_row("Kovács Anna Mária", "9999", "11773016-11111111"),
                     new_firm_row("Nagy Béla", "10000", "")},
                    30));
    f.press("b_uj", ui_);
    EXPECT_EQ(ui_.messages(), Strings{"KÖZLEMÉNY: Rendben van."});
    EXPECT_EQ(field("ceg", "cazon = ?1", "nev", "NEW"), "Új Kft.");
    EXPECT_EQ(field("ceg", "cazon = ?1", "adotip", "NEW"), "1");
    EXPECT_EQ(field("ceg", "cazon = ?1", "tv", "NEW"), "1");
    EXPECT_EQ(field("ceg", "cazon = ?1", "azonmx", "NEW"), "2");
    const std::string first = employees::employee_key("NEW", "000001");
    const std::string second = employees::employee_key("NEW", "000002");
    // Inside the lambda `f` is a field name and hides the form. Tables kept by month, such as
    // tkieg and levonas, have the month at the end of the key, so their calls pass first +
    // "201711".
    auto of = [&](const char* table, const char* f, const std::string& azon) {
        return field(table, "azon = ?1", f, azon);
    };
    EXPECT_EQ(of("fotorzs", "dnev", first) + "/" + of("fotorzs", "dnev1", first) + "/" +
                  of("fotorzs", "dnev2", first),
              "Kovács/Anna/Mária");
    EXPECT_EQ(of("fotorzs", "tnev", first), "Kovács Anna Mária");
    EXPECT_EQ(of("fotorzs", "berkod1", first), "19");
    EXPECT_EQ(of("fotorzs", "berkod1", second), "11");
    EXPECT_EQ(of("fotorzs", "hazszam", first) + "|" + of("fotorzs", "kozter", first) + "|" +
                  of("fotorzs", "autca", first),
              "12/A|utca|Fő");
    EXPECT_EQ(of("fotorzs", "neme", first), "0");
    EXPECT_EQ(of("fotorzs", "fogjel1", first), "T");
    EXPECT_EQ(of("tstb", "cskod", first), "S");
    EXPECT_EQ(of("tstb", "allamp", first), "HU");
    EXPECT_EQ(of("tstb", "lnev", first) + "/" + of("tstb", "lnev1", first), "Kovács/Anna");
    EXPECT_EQ(of("tkieg", "hetiido", first + "201711"), "40");
    EXPECT_EQ(of("tfeor", "feorsz", first), "5254");
    // The transfer of the whole net pay for the one with a bank account only.
    EXPECT_EQ(db_->count("levonas"), 1);
    EXPECT_EQ(of("levonas", "levkod", first + "201711"), "991");
    EXPECT_EQ(of("levonas", "kod", first + "201711"), "99");
    EXPECT_EQ(of("levonas", "levhiv", first + "201711"), "Munkabér átutalás");
    EXPECT_FALSE(f.state("b_uj").visible);
    EXPECT_FALSE(f.state("kod").visible);

    // A second run with the same code stops after the review.
    ServiceTasksForm again(app_, delivered());
    ASSERT_TRUE(again.open(ui_));
    firm_fields(again, "NEW");
    // Drops the first run's message, so that the refusal has to be the one message left. The
    // answers are scripted in full again, since the refusal comes after them.
    ui_.clear();
    script(workbook({new_firm_row("Kiss Ödön", "1", "")}, 30));
    again.press("b_uj", ui_);
    EXPECT_EQ(ui_.messages(), Strings{"NEM INDUL: NEW azonositó már van a cégek között."});
    EXPECT_EQ(db_->count("fotorzs"), 2);
    EXPECT_TRUE(again.state("nev").visible);
}

TEST_F(Imports, ExtendingPassesOverHandGivenNumbersAndWritesEveryRecord) {
    add("fotorzs", {{"azon", employees::employee_key("ABC", "1")}, {"dnev", std::string("Kézi")}});
    ServiceTasksForm f(app_, delivered());
    ASSERT_TRUE(f.open(ui_));
    ASSERT_TRUE(f.edit("cazon", Value(std::string("ABC")), ui_));
    script(workbook({extending_row("Kovácsné Kiss Anna", "123-456-788", "11773016-11111111"),
                     extending_row("Németh Anna", "123456788", "")},
                    46));
    f.press("b_bovit", ui_);
    EXPECT_EQ(ui_.messages(), Strings{"KÖZLEMÉNY: Rendben van."});
    // "1" counts as number 1, so the counter goes on from 2.
    const std::string a = employees::employee_key("ABC", "000002");
    const std::string b = employees::employee_key("ABC", "000003");
    EXPECT_EQ(field("ceg", "cazon = ?1", "azonmx", "ABC"), "3");
    auto of = [&](const char* table, const char* f, const std::string& azon) {
        return field(table, "azon = ?1", f, azon);
    };
    // A first word ending in "né" takes the next word with it into dnev, so "Kovácsné Kiss Anna"
    // has two parts and not three. "Németh" merely begins with those letters and is split at the
    // first blank.
    EXPECT_EQ(of("fotorzs", "dnev", a) + "/" + of("fotorzs", "dnev1", a), "Kovácsné Kiss/Anna");
    EXPECT_EQ(of("fotorzs", "dnev", b) + "/" + of("fotorzs", "dnev1", b), "Németh/Anna");
    EXPECT_EQ(of("fotorzs", "taj", a), "123456788");
    // Both rows have the same taj once the hyphens are gone, and the same tax id, yet both are
    // written: unlike the casual import, this one does not pass over a repeated tax id.
    EXPECT_EQ(of("fotorzs", "taj", b), "123456788");
    EXPECT_EQ(of("fotorzs", "hazszam", a), "3/B");
    // The row gives no day of entry, and belep becomes the first day of the month 201711.
    EXPECT_EQ(of("fotorzs", "belep", a), "20171101");
    EXPECT_EQ(of("fotorzs", "neme", a), "1");
    EXPECT_EQ(of("fotorzs", "bank", b), "");
    EXPECT_EQ(db_->count("potlek", {"azon = ?1", {a + "201711"}}), 3);
    EXPECT_EQ(db_->count("hrtud", {"azon = ?1", {a}}), 2);
    // The employee has two hrtud rows and field() reads one value, so the condition picks the row
    // with a school code: "Érettségi" gives 06.
    EXPECT_EQ(field("hrtud", "azon = ?1 AND liskod <> '  '", "liskod", a), "06");
    EXPECT_EQ(of("tkieg", "rokkant", a + "201711"), "1");
    EXPECT_EQ(of("tstb", "liskevn", a), "1998");
    EXPECT_EQ(of("tstb", "fogysz", a), "");
    EXPECT_EQ(db_->count("levonas"), 1);
}

// Two good rows come before the bad one. With fotorzs and potlek empty and azonmx still 0, the
// failure of the third row leaves no trace of the other two.
TEST_F(Imports, AFailingRowWritesNothing) {
    ServiceTasksForm f(app_, delivered());
    ASSERT_TRUE(f.open(ui_));
    ASSERT_TRUE(f.edit("cazon", Value(std::string("ABC")), ui_));
    auto bad = extending_row("Harmadik Ede", "123456788", "");
    bad[13] = "123456789012"; // a wage the field cannot hold
    script(workbook({extending_row("Első Ede", "123456788", ""),
                     extending_row("Második Ede", "123456788", ""), bad},
                    46));
    f.press("b_bovit", ui_);
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.last_title(), "HIBA");
    EXPECT_EQ(db_->count("fotorzs"), 0);
    EXPECT_EQ(db_->count("potlek"), 0);
    EXPECT_EQ(field("ceg", "cazon = ?1", "azonmx", "ABC"), "0");
    // The button stays for another try.
    EXPECT_TRUE(f.state("b_bovit").visible);
}

// The 31 letters form the middle word and so go to dnev1, the field the message has to name. Its
// "2. sor" counts without the heading row, which the review has deleted.
TEST_F(Imports, ANameTooLongIsNamedAndNothingWritten) {
    ServiceTasksForm f(app_, delivered());
    ASSERT_TRUE(f.open(ui_));
    ASSERT_TRUE(f.edit("cazon", Value(std::string("ABC")), ui_));
    script(workbook({extending_row("Első Ede", "123456788", ""),
                     extending_row("Kovács " + std::string(31, 'x') + " Anna", "123456788", "")},
                    46));
    f.press("b_bovit", ui_);
    EXPECT_EQ(ui_.last_title(), "HIBA");
    EXPECT_NE(ui_.last_text().find("2. sor, dnev1"), std::string::npos) << ui_.last_text();
    EXPECT_EQ(db_->count("fotorzs"), 0);
}

// The bad files of every import, as the three sheet imports of the special tasks with the bad
// text in the name. A file that is no workbook, and a sheet with a value that its table cannot
// take (too long, no UTF-8, a control character), write nothing, leave the data directory as it
// was and are named; a formula-looking text is a name like any other.
TEST_F(Imports, EveryBadFile) {
    using dax::testing::BadFile;
    // `columns` also tells the imports apart below: 30, 46 or 14 chooses how a row is built, and
    // 30 alone has the firm's boxes filled in.
    struct Import {
        const char* button;
        std::size_t columns, name, width; // the name's column and width
        const char* table;                // where the name is stored, as `tnev`
    };
    const Import imports[] = {{"b_uj", 30, 0, 35, "fotorzs"},
                              {"b_bovit", 46, 0, 35, "fotorzs"},
                              {"b_egysz", 14, 1, 50, "alkt"}};
    const auto file = work_.path() / "torzs.xlsx";
    // Both counters run on over all cases, because a case that succeeds leaves its firm or workers
    // in the database, and the same firm code would be refused and the same tax id passed over the
    // next time.
    int firms = 0, workers = 0;
    for (const Import& im : imports)
        for (const auto& c : dax::testing::bad_file_cases("Kiss Anna", im.width)) {
            SCOPED_TRACE(std::string(im.button) + ": " + c.what);
            auto row = [&](const std::string& name) {
                std::vector<std::string> r = im.columns == 30 ? new_firm_row(name, "9999", "")
                                             : im.columns == 46
                                                 ? extending_row(name, "123456788", "")
                                                 : std::vector<std::string>(14);
                // The ids run 8123456701, 8123456702 and so on, two for each case, and keep their
                // ten digits up to worker 99.
                if (im.columns == 14) {
                    // Each worker his own tax id: the import takes a tax id once.
                    r[5] = "81234567" + text::two_digits(++workers);
                    r[12] = "6720 Szeged, Kárász utca 5.";
                }
                r[im.name] = name;
                return r;
            };
            // The first row holds headings, which the review deletes.
            const std::vector<std::vector<std::string>> rows = {
                std::vector<std::string>(im.columns, "fej"), row("Nagy Béla"), row(c.value)};
            if (c.kind == BadFile::Empty) {
                // The unnamed stream is closed at the end of this statement and leaves a file of 0
                // bytes.
                std::ofstream(file, std::ios::binary | std::ios::trunc);
            } else if (c.kind == BadFile::WrongCodePage) {
                std::vector<std::string> lines;
                for (const auto& r : rows)
                    lines.push_back(r[im.name] + ";" + r[5]);
                dax::testing::write_lines(file, lines, core::CodePage::Cp1250);
            } else {
                dax::testing::write_text_workbook(file, rows);
            }
            ServiceTasksForm f(app_, delivered());
            ASSERT_TRUE(f.open(ui_));
            // The codes run NWA, NWB and so on, which allows 26 cases before the last sign is no
            // longer a letter.
            if (im.columns == 30) {
                // A firm of its own for each new-firm import.
                const std::string cazon = std::string("NW") + static_cast<char>('A' + firms++);
                firm_fields(f, cazon);
            } else {
                ASSERT_TRUE(f.edit("cazon", Value(std::string("ABC")), ui_));
            }
            // Taken after the file is written and the form is open, so that a difference comes
            // from the press and not from the preparations.
            const auto before = dax::testing::folder_bytes(data_.path());
            ui_.clear();
            script(file.string());
            f.press(im.button, ui_);
            const Strings said = ui_.messages();
            switch (c.kind) {
            case BadFile::Empty:
            case BadFile::WrongCodePage:
                EXPECT_EQ(said, Strings{"HIBA: A fájl nem Excel munkafüzet: " + file.string()});
                // Compared inside EXPECT_TRUE, so a failure prints the short text and not the
                // bytes of the files.
                EXPECT_TRUE(dax::testing::folder_bytes(data_.path()) == before)
                    << "the data directory changed";
                break;
            case BadFile::BadByte:
            case BadFile::Control:
            case BadFile::HugeLine:
            case BadFile::OverLong:
                // The start alone is compared, since the refused values follow after the line
                // break and differ from case to case.
                EXPECT_TRUE(said.size() == 1 &&
                            text::starts_with(said[0], "HIBA: A(z) " + file.string() +
                                                           " fájl ezen adatai nem vehetők át, "
                                                           "semmi sem íródott be:\n"))
                    << ::testing::PrintToString(said);
                EXPECT_TRUE(dax::testing::folder_bytes(data_.path()) == before)
                    << "the data directory changed";
                break;
            case BadFile::Formula:
                EXPECT_EQ(said, Strings{"KÖZLEMÉNY: Rendben van."});
                EXPECT_EQ(field(im.table, "TRIM(tnev) = ?1", "tnev", c.value), c.value);
                break;
            }
        }
}

// No file is scripted: a missing code and an unknown one each stop the import with a message of
// their own. For b_uj it is the other way round, as there a code that exists is refused.
TEST_F(Imports, FirmCodeOfTheExtendingAndCasualImports) {
    ServiceTasksForm f(app_, delivered());
    ASSERT_TRUE(f.open(ui_));
    f.press("b_egysz", ui_);
    EXPECT_EQ(ui_.messages(), Strings{"HIBA: A cég nevét töltse ki!"});
    ASSERT_TRUE(f.edit("cazon", Value(std::string("QQQ")), ui_));
    ui_.clear();
    f.press("b_bovit", ui_);
    EXPECT_EQ(ui_.messages(), Strings{"NEM INDUL: QQQ azonositó nincs a cégek között."});
    // The code box went with the press.
    EXPECT_FALSE(f.state("kod").visible);
    EXPECT_TRUE(f.state("cazon").visible);
    EXPECT_FALSE(f.state("nev").visible);
}

TEST_F(Imports, CasualWorkersOnceByTaxId) {
    // The counter starts at 7, so the first worker gets 8: key ABC000008, filled with blanks to 15
    // places. The second row has the same tax id and is not written, yet it uses up number 9,
    // which the counter shows after the run.
    db_->update("ceg", "alkmvmx = 7", {"cazon = ?1", {std::string("ABC")}});
    std::vector<std::string> guard(14);
    // The double blank stays in tnev but makes no empty part in dnev1 and leaves nothing in
    // nevind.
    guard[1] = "Kovács  Béla";
    guard[3] = "Dr. Kiss Éva";
    guard[5] = "8123456789";
    guard[12] = "6720 Szeged, Kárász utca 5.";
    std::vector<std::string> twice = guard;
    twice[1] = "Kovács Béla Ede";
    ServiceTasksForm f(app_, delivered());
    ASSERT_TRUE(f.open(ui_));
    ASSERT_TRUE(f.edit("cazon", Value(std::string("ABC")), ui_));
    script(workbook({guard, twice}, 14));
    f.press("b_egysz", ui_);
    EXPECT_EQ(ui_.messages(), Strings{"KÖZLEMÉNY: Rendben van."});
    EXPECT_EQ(db_->count("alkt"), 1);
    const std::string key = "ABC000008      ";
    auto of = [&](const char* f) { return field("alkt", "azon = ?1", f, key); };
    EXPECT_EQ(of("tnev"), "Kovács  Béla");
    EXPECT_EQ(of("dnev") + "/" + of("dnev1"), "Kovács/Béla");
    // The abbreviated first word goes.
    EXPECT_EQ(of("anev") + "/" + of("anev1"), "Kiss/Éva");
    EXPECT_EQ(of("nevind"), "KOVACSBELA");
    EXPECT_EQ(of("irsz") + "|" + of("varos") + "|" + of("utca") + "|" + of("kozter"),
              "6720|Szeged|Kárász|utca");
    EXPECT_EQ(of("beoszt"), "Vagyonőr");
    EXPECT_EQ(field("ceg", "cazon = ?1", "alkmvmx", "ABC"), "9");

    // Declining the review of the next run leaves the rows in the work table and the button.
    ServiceTasksForm next(app_, delivered());
    ASSERT_TRUE(next.open(ui_));
    ASSERT_TRUE(next.edit("cazon", Value(std::string("ABC")), ui_));
    ui_.clear();
    // The last answer is the "no" to the review question. By then the heading row is deleted,
    // which leaves one row in the casual table.
    ui_.answer(true).answer_file(workbook({guard}, 14)).browse_delete(0).answer(false);
    next.press("b_egysz", ui_);
    EXPECT_TRUE(next.state("b_egysz").visible);
    EXPECT_EQ(db_->count(next.casual_table()), 1);
    // Run again, the earlier row comes along; its tax id keeps it out.
    ui_.answer(true).answer_file(workbook({guard}, 14)).browse_delete(1).answer(true);
    // In the review row 0 is the worker left from before, row 1 the new heading and row 2 the new
    // worker, which is why row 1 goes this time. The tax id keeps both workers out, but they still
    // take the numbers 10 and 11.
    next.press("b_egysz", ui_);
    EXPECT_EQ(db_->count("alkt"), 1);
    EXPECT_EQ(field("ceg", "cazon = ?1", "alkmvmx", "ABC"), "11");
}

} // namespace
} // namespace dax::service
