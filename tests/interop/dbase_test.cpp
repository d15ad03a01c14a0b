// The dBase files the program hands to other programs, read back by dbfread: the wage survey's
// files for the employment service, the empty table of the older employee layout, the
// character-printer copy of the payslips, the postings for the outside ledger and the work
// numbers added to the add-on's table.
#include <gtest/gtest.h>

#include "accounting/posting_exports.h"
#include "accounting/posting_fixture.h"
#include "cards/master_data_export.h"
#include "independent_reader.h"
#include "payslips/char_printer.h"
#include "payslips/monthly_lists_fixture.h"
#include "payslips/payslip_builder.h"
#include "platform/store/dbf/dbf.h"
#include "service/work_number_dialogs.h"
#include "statistics/wage_survey_files.h"
#include "statistics/wage_survey_fixture.h"

namespace dax::interop {
namespace {

namespace fs = std::filesystem;
namespace store = platform::store;
using Strings = std::vector<std::string>;

// Changes only the bytes a to z, so the bytes of accented UTF-8 letters pass through unharmed.
std::string upper_ascii(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// The field lines dbfread shows for a layout.
Strings field_lines(const std::vector<store::FieldDef>& fields) {
    Strings out;
    for (const store::FieldDef& f : fields) {
        // The value of the enum is itself the dBase type letter, such as C, N or D.
        const char type = static_cast<char>(f.type);
        // Dates, logicals and memo references have fixed sizes in a dBase III file, whatever the
        // definition says; the other types keep their own width.
        const int width = f.type == store::FieldType::Date      ? 8
                          : f.type == store::FieldType::Logical ? 1
                          : f.type == store::FieldType::Memo    ? 10
                                                                : f.width;
        // A numeric ft of width 14 with 2 decimals gives "FT N 14 2", and a text cazon of width 3
        // gives "CAZON C 3 0". The lines keep the order of the fields, so comparing them checks
        // the order too.
        out.push_back(upper_ascii(f.name) + " " + type + " " + std::to_string(width) + " " +
                      std::to_string(f.type == store::FieldType::Numeric ? f.decimals : 0));
    }
    return out;
}

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class WageSurveyFiles : public statistics::testing::WageSurveyData {};

TEST_F(WageSurveyFiles, TheServiceReadsBothFilesInCodePage852) {
    {
        store::Transaction tx(*db_);
        // The code has three letters, two of them accented: five bytes in UTF-8 but three in code
        // page 852. Written unconverted, it would not read back as the same text.
        add("mum92", {{"kod", std::string("ÉPŐ")}, {"megn", std::string("Építőipari csoport")}});
        for (const char* n : {"Zoltán", "abel", "Őri"})
            pay(employee(n));
        tx.commit();
    }
    auto f = collect();
    for (int row = 0; row < f->grid_rows("afsza"); ++row)
        ASSERT_TRUE(f->grid_edit("afsza", row, "v15", std::string("ÉPŐ"), ui_));
    f->edit("ara", std::string("Á1"), ui_);
    // Drops earlier messages, so that the title checked after the export can only come from the
    // export.
    ui_.clear();
    // The answer must be queued before the button is pressed. It names only a folder; the files
    // get the name 12345676, the same number that the TSZ field holds.
    ui_.answer_file(data_.path().string());
    f->press("export", ui_);
    ASSERT_EQ(ui_.last_title(), "KÖZLEMÉNY") << ui_.last_text();

    // Read as the file's language driver names it, and with the code page given.
    for (const std::string encoding : {"", "cp852"}) {
        const ReaderOutput rows = read_dbf(data_.path() / "12345676.dbf", encoding);
        EXPECT_EQ(rows.one("version "), "0x03");
        // The header byte that stands for code page 852. It is what lets dbfread choose cp852 in
        // the first round, where no encoding is passed.
        EXPECT_EQ(rows.one("language "), "0x64");
        EXPECT_EQ(rows.one("encoding "), "cp852");
        EXPECT_EQ(rows.one("records "), "3");
        std::vector<store::FieldDef> fields;
        // The file holds just the listed fields in the order of the list, each with the definition
        // it has in afsza, so every listed name must exist there.
        for (const std::string& name : statistics::survey_file_fields())
            fields.push_back(*db_->def("afsza").field(name));
        EXPECT_EQ(rows.with("field "), field_lines(fields));
        for (const char* r : {"r1", "r2", "r3"}) {
            EXPECT_EQ(rows.one(std::string(r) + " V15 "), "\"ÉPŐ\"") << r;
            EXPECT_EQ(rows.one(std::string(r) + " TSZ "), "\"12345676\"") << r;
        }
        EXPECT_EQ(rows.one("r1 TEL "), "\"13578\"");
        // Numbers are printed without quotes. A value stored without decimals comes back as an
        // integer, one stored with them as 0.0.
        EXPECT_EQ(rows.one("r1 V17 "), "300000");
        EXPECT_EQ(rows.one("r1 V09 "), "0.0");
        EXPECT_TRUE(rows.with("x1 ").empty());

        // Also a dBase table, despite its extension. Unlike the first file it carries every field
        // of its table, afszf, and a single record.
        const ReaderOutput sheet = read_dbf(data_.path() / "12345676.dbb", encoding);
        EXPECT_EQ(sheet.one("language "), "0x64");
        EXPECT_EQ(sheet.one("records "), "1");
        EXPECT_EQ(sheet.with("field "), field_lines(db_->def("afszf").fields));
        EXPECT_EQ(sheet.one("r1 CAZON "), "\"ABC\"");
        // The date and the time stand together with no separator: 2017.06.01 and then 09:30:00.
        EXPECT_EQ(sheet.one("r1 EAZ "), "\"2017.06.0109:30:00\"");
        EXPECT_EQ(sheet.one("r1 SFO "), "3");
        EXPECT_EQ(sheet.one("r1 ARA "), "\"Á1\"");
    }
}

class OlderEmployeeLayout : public dax::testing::FirmMonthData {};

TEST_F(OlderEmployeeLayout, AnotherProgramReadsTheEmptyTableWithEveryField) {
    cards::OlderEmployeeTable(app_).run(ui_);
    // The front() in the failure text is evaluated only when the check fails, that is, when there
    // is a message to show.
    ASSERT_TRUE(ui_.messages().empty()) << ui_.messages().front();
    const ReaderOutput t = read_dbf(data_.path() / "wfotorzs.dbf");
    EXPECT_EQ(t.one("version "), "0x03");
    EXPECT_EQ(t.one("records "), "0");
    // With no records the header alone carries the layout, so this comparison is the real content
    // of the test.
    EXPECT_EQ(t.with("field "), field_lines(cards::older_employee_fields()));
    EXPECT_TRUE(t.with("r1 ").empty());
}

class CharPrinterCopy : public payslips::MonthlyListsData {};

TEST_F(CharPrinterCopy, TextsComeBackIn852AndMemosIn1250) {
    // The work table must exist before bjegy fills it, and it must be filled before write_bjx
    // copies it to bjx.dbf.
    payslips::create_payslip_table(*db_, "WGEP1BJ");
    const std::string kiss = employee("1", "Kőszegi");
    pay(kiss, 5, {{"tb3alap", Decimal(1000)}, {"berido", Decimal(1000)}});
    payslips::bjegy(*db_, "WGEP1BJ", {kiss, "201705", Date(2017, 5, 31), "AZON"});
    payslips::write_bjx(*db_, "WGEP1BJ", work_.path());

    const ReaderOutput t = read_dbf(work_.path() / "bjx.dbf");
    EXPECT_EQ(t.one("version "), "0x83"); // with a dBase III memo file
    EXPECT_EQ(t.one("encoding "), "cp852");
    EXPECT_EQ(t.one("records "), "1");
    EXPECT_EQ(t.with("field "), field_lines(payslips::payslip_table_def("x").fields));
    // Searches the whole output, because the test does not fix which field holds the text. The
    // quotes make it match a complete value, not a part of one.
    EXPECT_NE(t.text.find("\"Kőszegi Anna\""), std::string::npos) << t.text;
    EXPECT_NE(t.text.find("\"Időbér\""), std::string::npos) << t.text;
    // The memos stand in code page 1250 as the program reading them takes them.
    const ReaderOutput memos = read_dbf(work_.path() / "bjx.dbf", "cp1250");
    EXPECT_NE(memos.text.find("Egészségbizt. j.alap"), std::string::npos) << memos.text;
}

class OutsidePostings : public accounting::testing::PostingData {};

TEST_F(OutsidePostings, TheLedgerReadsDatesAmountsAndAccentedNames) {
    rule("flds", "   ", "010", "5411", "4711", false, "Munkabér");
    rule("flds", "   ", "199", "4711", "384", false, "Kifizetendő");
    // The negative amount checks that the sign survives: it comes back as -500.0 and is not moved
    // to the other side.
    pay("1", "201705", {{"berido", Decimal(250000)}, {"kifiz", Decimal(-500)}});
    build("201705", "201705");
    const accounting::ExportContext ctx{"GEP1", app_.workdir, "ABC",    "201705", Date(2017, 5, 15),
                                        1,      "Próba Kft.", "2017.05"};
    ASSERT_TRUE(accounting::export_postings(*db_, ctx, accounting::ExportKind::Plain, ui_).ran);

    const ReaderOutput t = read_dbf(accounting::posting_table_file(app_.workdir, "GEP1"));
    EXPECT_EQ(t.one("encoding "), "cp1250");
    // Two rules with two lines each: r1 and r2 come from the wage rule, r3 and r4 from the payout
    // rule.
    EXPECT_EQ(t.one("records "), "4");
    // Written out by hand and not taken from the program's definition, so that a change of the
    // layout shows up here.
    EXPECT_EQ(t.with("field "), (Strings{"CAZON C 3 0", "TS N 10 0", "KDAT D 8 0", "GE C 50 0",
                                         "TK C 1 0", "FK C 10 0", "FT N 14 2"}));
    EXPECT_EQ(t.one("r1 TK "), "\"T\"");
    EXPECT_EQ(t.one("r1 FK "), "\"5411\"");
    EXPECT_EQ(t.one("r1 FT "), "250000.0");
    // The last day of the month that was built, 201705, and not the 15 May given in the context.
    EXPECT_EQ(t.one("r3 KDAT "), "\"2017-05-31\"");
    EXPECT_EQ(t.one("r3 GE "), "\"Kifizetendő\"");
    EXPECT_EQ(t.one("r3 FT "), "-500.0");
    EXPECT_EQ(t.one("r4 TS "), "2");
}

class AddOnWorkNumbers : public dax::testing::FirmMonthData {};

TEST_F(AddOnWorkNumbers, TheAddOnReadsTheNumberAddedToItsTable) {
    // Sets the add-on's own tables up as files: this one ties workstation GEP1 to firm ABC and
    // month 201705, and msz.dbf starts with one work number.
    store::dbf::write(data_.path() / "M_HVEZ.DBF",
                      {store::C("gep", 8), store::C("cazon", 3), store::C("evho", 6)},
                      {{std::string("GEP1"), std::string("ABC"), std::string("201705")}});
    store::dbf::write(data_.path() / "msz.dbf",
                      {store::C("cazon", 3), store::C("msz", 6), store::C("megn", 40)},
                      {{std::string("ABC"), std::string("120"), std::string("Épület felújítás")}});
    service::WorkNumberForm f(app_, "ZOH");
    ASSERT_TRUE(f.open(ui_));
    // After this button the edits go to a new row; number 120 must stay as it was.
    f.press("c_belep", ui_);
    ASSERT_TRUE(f.edit("mszam", std::string("31"), ui_));
    ASSERT_TRUE(f.edit("megn", std::string("Új csarnok"), ui_));
    ASSERT_TRUE(ui_.log().empty());

    const ReaderOutput t = read_dbf(data_.path() / "msz.dbf");
    EXPECT_EQ(t.one("records "), "2");
    EXPECT_EQ(t.one("r1 MEGN "), "\"Épület felújítás\"");
    // The test never enters the firm for the new row; the form fills it in.
    EXPECT_EQ(t.one("r2 CAZON "), "\"ABC\"");
    EXPECT_EQ(t.one("r2 MSZ "), "\"31\"");
    EXPECT_EQ(t.one("r2 MEGN "), "\"Új csarnok\"");
}

} // namespace
} // namespace dax::interop
