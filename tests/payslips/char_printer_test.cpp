// The character-printer payslips: the printer stream byte for byte, and the older-layout copy.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/codepage.h"
#include "monthly_lists_fixture.h"
#include "payslips/char_printer.h"
#include "payslips/payslip_builder.h"
#include "platform/store/dbf/dbf.h"

namespace dax::payslips {
namespace {

namespace store = platform::store;

// Binary mode keeps carriage returns, form feeds and code page bytes as stored, so the result can
// be compared byte for byte. A file that cannot be opened gives an empty string.
std::string read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class CharPrinterTest : public MonthlyListsData {
protected:
    CharPrinterTest() { create_payslip_table(*db_, "WGEP1BJ"); }
    // Makes the May 2017 payslip of one employee from what the database already holds, so
    // employee() and pay() have to run before it.
    void build(const std::string& azon) {
        bjegy(*db_, "WGEP1BJ", {azon, "201705", Date(2017, 5, 31), "AZON"});
    }
};

TEST_F(CharPrinterTest, TwoEmployeesPrintAsTheGoldenStream) {
    add("mp", {{"mpaz", std::string("01")}, {"nev", std::string("Első Pénztár")}});
    const std::string kiss = employee("1", "Kiss");
    add("havi", {{"azon", kiss + "201705"}, {"mpaz", std::string("01")}});
    pay(kiss, 5,
        {{"lednap", Decimal(21)},
         {"ledora", Decimal::parse("7.5")},
         {"fizunn", Decimal(1)},
         {"berido", Decimal(200000)},
         {"ny8ft", Decimal(20000)},
         {"jovado", Decimal(30000)},
         {"kifiz", Decimal(150000)},
         {"t_ny33al", Decimal(200000)},
         {"ny33alap", Decimal(200000)},
         {"eg11alap", Decimal(10000)}});
    build(kiss);
    // Header items only: no frame head, but the bottom line and the note.
    const std::string nagy = employee("2", "Nagy Ödön");
    pay(nagy, 5, {{"lednap", Decimal(2)}, {"t_ny33al", Decimal(10000)}});
    build(nagy);
    const std::string stream = bjdos(*db_, "WGEP1BJ");
    const std::filesystem::path golden =
        std::filesystem::path(DAX_SOURCE_DIR) / "tests/payslips/golden/bjdos_two.prn";
    // With the variable set, the golden file is rewritten before it is read, so the comparison
    // below passes by itself and only the landmark checks still test the stream. The temporary
    // ofstream closes at the end of this statement, before read_file opens the file.
    if (std::getenv("DAX_WRITE_GOLDEN")) std::ofstream(golden, std::ios::binary) << stream;
    EXPECT_EQ(stream, read_file(golden));
    // Landmarks of the format, so that a changed golden file is read with care.
    EXPECT_NE(stream.find("\r\n\f"
                          "C\x82g neve:"),
              std::string::npos); // the second page
    // The literal is split because a hex escape takes in every hex digit after it: without the
    // break the letter b would become part of \x8B.
    EXPECT_NE(stream.find("\xB3"
                          "Id\x8B"
                          "b\x82r"),
              std::string::npos); // "│Időbér"
    EXPECT_NE(stream.find("        7.50"), std::string::npos);
    // A whole amount is right-aligned in 9 places: three blanks and six digits for 200000, then
    // one blank before the frame.
    EXPECT_NE(stream.find("\xB3   200000 \xB3"), std::string::npos);
    // The 16 bytes are 9 for "fizetett.", 2 for the line end, 2 blanks, 2 for the next line end
    // and 1 form feed.
    EXPECT_EQ(stream.substr(stream.size() - 16), "fizetett.\r\n  \r\n\f");
}

TEST_F(CharPrinterTest, AnAmountWiderThanItsRoomIsNamedNeverCut) {
    const std::string kiss = employee("1", "Kiss");
    // Two amounts take ten characters, one more than the 9 places: 1234567890 by its digits,
    // -123456789 by its minus sign.
    pay(kiss, 5,
        {{"lednap", Decimal(21)},
         {"berido", Decimal(1234567890)},
         {"ny8ft", Decimal(-123456789)},
         {"kifiz", Decimal(150000)},
         {"t_ny33al", Decimal(200000)}});
    build(kiss);
    try {
        (void)bjdos(*db_, "WGEP1BJ");
        ADD_FAILURE() << "written";
    } catch (const std::runtime_error& e) {
        const std::string why = e.what();
        // Both amounts are looked for in the same message, so bjdos must not stop at the first one
        // that is too wide.
        EXPECT_NE(why.find(": 1234567890 (9 helyen nem fér el)"), std::string::npos) << why;
        EXPECT_NE(why.find(": -123456789 (9 helyen nem fér el)"), std::string::npos) << why;
        EXPECT_NE(why.find("Kiss"), std::string::npos) << why;
    }
}

TEST_F(CharPrinterTest, AnEmptyCopyFeedsOnePage) {
    // No build() ran here, so the table exists but has no rows.
    EXPECT_EQ(bjdos(*db_, "WGEP1BJ"), "  \r\n\f");
}

TEST_F(CharPrinterTest, TheCopyHoldsCharacterFieldsIn852AndMemosIn1250) {
    const std::string kiss = employee("1", "Kőszegi");
    pay(kiss, 5, {{"tb3alap", Decimal(1000)}, {"berido", Decimal(1000)}});
    build(kiss);
    write_bjx(*db_, "WGEP1BJ", work_.path());
    const std::string dbf = read_file(work_.path() / "bjx.dbf");
    const std::string dbt = read_file(work_.path() / "bjx.dbt");
    // The letter ő is 8B in code page 852 and F5 in 1250, so a name written in the wrong code page
    // would not be found.
    EXPECT_NE(dbf.find(core::to_codepage("Kőszegi Anna", core::CodePage::Cp852)),
              std::string::npos);
    EXPECT_NE(dbt.find(core::to_codepage("Egészségbizt. j.alap", core::CodePage::Cp1250)),
              std::string::npos);
    const store::dbf::Table t =
        store::dbf::read(work_.path() / "bjx.dbf", {core::CodePage::Cp852, {}});
    ASSERT_EQ(t.rows.size(), 1u);
    EXPECT_EQ(t.fields.size(), payslip_table_def("x").fields.size());
    EXPECT_EQ(text::trim(t.str(t.rows[0], "b1")), "Időbér");
}

} // namespace
} // namespace dax::payslips
