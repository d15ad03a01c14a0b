/*
 * Checks how a batch of transfers becomes a bank's file and how that file reaches its folders. A
 * BankFile is turned into text records by bank_records and into encoded bytes by bank_file_bytes,
 * which throws BankFileError instead of writing data the layout cannot carry. Most cases start
 * from the batch made by sample and change one thing in it. Writing is a separate path: targets
 * are chosen, the bytes are staged, the commit of the rows is reported, and only then is the file
 * put in place.
 */
#include "payroll/bank_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "core/text.h"
#include "platform/prompt/scripted_ui.h"
#include "support/temp_dir.h"

namespace dax::payroll {
namespace {

// Reads in binary mode so that line ends and code page bytes arrive unchanged. A missing file
// yields an empty string, which is why the caller checks for emptiness before comparing.
std::string fixture(const std::string& name) {
    std::ifstream in(std::string(DAX_SOURCE_DIR) + "/tests/accounting/fixtures/" + name,
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The batch of the fixtures (tests/accounting/fixtures/make_fixtures.py): a normal item with
// a three-block account and a split item with a two-block one.
BankFile sample(BankLayout layout) {
    BankFile f;
    f.layout = layout;
    f.firm_name = "Próba Kft.";
    f.bankvaz = "A12345678";
    f.log = {Date(2017, 5, 15),       1, "11773016-11111111-00000000", Date(2017, 5, 20), "ELL",
             "Május havi letiltások", 0};
    f.ternap = Date(2017, 5, 20);
    // The second item has "*" in its first address field, and its address is cut after 20
    // characters across the next two, "Kossu" and "th tér"; the records must join the halves
    // without a blank.
    f.items = {{"ABC000000000001", "Kovács Ödön", "11773016-11111111-00000000",
                "11600006-00000000-12345678", "Letiltás 2017/05", "Őrző Űrhajó Bt.", "1011",
                "Budapest", "Fő utca 1.", Decimal(12345)},
               {"ABC000000000002", "Végrehajtói díj", "11773016-11111111-00000000",
                "10918001-00000001", "VH 123/2017", "Dr. Végrehajtó Ügyvédi Iroda és Társai Kft.",
                "*", "1055 Budapest, Kossu", "th tér 1-3. II. em.", Decimal(5000)}};
    f.swift = {{"117?????", "OTPVHUHB"}, {"116", "GIBAHUHB "}};
    return f;
}

TEST(BankFiles, EveryLayoutMatchesItsFixtureByteForByte) {
    struct Case {
        BankLayout layout;
        core::CodePage cp;
        const char* file;
    } cases[] = {{BankLayout::Giro, core::CodePage::Cp852, "giro_852.txt"},
                 {BankLayout::Giro, core::CodePage::Cp1250, "giro_1250.txt"},
                 {BankLayout::Otp, core::CodePage::Cp852, "otp_852.txt"},
                 {BankLayout::Citi, core::CodePage::Cp852, "citi_852.txt"},
                 {BankLayout::Bnp, core::CodePage::Cp852, "bnp_852.txt"}};
    for (const Case& c : cases) {
        BankFile f = sample(c.layout);
        f.codepage = c.cp;
        const std::string expected = fixture(c.file);
        ASSERT_FALSE(expected.empty()) << c.file;
        EXPECT_EQ(bank_file_bytes(f), expected) << c.file;
    }
}

TEST(BankFiles, RecordLengthsBlocksAndAccentedLetters) {
    // A header, two items and a trailer make 4 records. The trailer holds 03, the item count
    // 000002 and the total in 16 digits: 12345 + 5000 = 17345.
    const auto giro = bank_records(sample(BankLayout::Giro));
    ASSERT_EQ(giro.size(), 4u);
    EXPECT_EQ(text::width(giro[0]), 174u);
    EXPECT_EQ(giro[0].substr(0, 9), "01ATUTAL0");
    EXPECT_EQ(text::width(giro[1]), 249u);
    EXPECT_EQ(giro[1].substr(0, 8), "02000001");
    EXPECT_EQ(giro[3], "03000002" + std::string("0000000000017345"));
    // The two-block account: 8 blanks as block 3; the split item's address is its stored one.
    EXPECT_EQ(text::substr(giro[2], 26, 24), "1091800100000001        ");
    // The field holds 35 characters, so the address loses its final " em.". Widths and offsets are
    // counted in characters through text::substr, as a byte offset would shift after each accented
    // letter.
    EXPECT_EQ(text::substr(giro[2], 74 + 35, 35), "1055 Budapest, Kossuth tér 1-3. II.");

    const auto otp = bank_records(sample(BankLayout::Otp));
    for (const auto& r : otp)
        EXPECT_EQ(text::width(r), 178u);
    EXPECT_EQ(text::substr(otp[2], 62, 24), "1091800100000001        ");
    EXPECT_EQ(text::substr(otp[2], 86, 32), "Dr. Végrehajtó Ügyvédi Iroda és ");
    EXPECT_EQ(text::substr(otp[1], 86, 32), text::pad_right("Őrző Űrhajó Bt.", 32));

    // This layout has no header record, so index 1 is already the second item, while in the Giro
    // and Otp lists it is the first.
    const auto citi = text::split(bank_records(sample(BankLayout::Citi))[1], '#');
    ASSERT_EQ(citi.size(), 81u);
    EXPECT_EQ(citi[43], "00000001"); // field 44: block 2
    EXPECT_EQ(citi[50], "10918001"); // field 51: block 1

    BankFile f = sample(BankLayout::Giro);
    f.items = {f.items[0]};
    // A single letter at the start of a field makes its encoded byte easy to locate.
    f.items[0].dnev = "ő";
    f.items[0].levked = "ű";
    const std::string b852 = bank_file_bytes(f);
    // The header's 174 bytes and its line end of 2 put the item record at 176, and the name 74
    // further, at 250. Both code pages use one byte per letter, so character offsets hold for
    // bytes too. The letter ő tells the pages apart, 0x8B against 0xF5; ű is 0xFB in both.
    EXPECT_EQ(static_cast<unsigned char>(b852[174 + 2 + 74]), 0x8B);
    EXPECT_EQ(static_cast<unsigned char>(b852[174 + 2 + 74 + 35 + 35]), 0xFB);
    f.codepage = core::CodePage::Cp1250;
    const std::string b1250 = bank_file_bytes(f);
    EXPECT_EQ(static_cast<unsigned char>(b1250[174 + 2 + 74]), 0xF5);
    EXPECT_EQ(static_cast<unsigned char>(b1250[174 + 2 + 74 + 35 + 35]), 0xFB);
    EXPECT_EQ(b1250.substr(b1250.size() - 2), "\r\n");
}

TEST(BankFiles, CitiDirectTakesTheNameForAnEmptyBeneficiaryAndBnpLeavesAnUnknownSwiftEmpty) {
    BankFile c = sample(BankLayout::Citi);
    c.items[0].levked = "";
    EXPECT_EQ(text::split(bank_records(c)[0], '#')[44], "Kovács Ödön");
    BankFile b = sample(BankLayout::Bnp);
    // No swift entry covers 999, so the field between the two HU marks stays empty instead of
    // stopping the export. The two-block account is written with its 16 digits and no padding,
    // unlike in Giro.
    b.items[0].levbank = "99900000-11111111";
    EXPECT_EQ(
        bank_records(b)[0],
        "HUF;117730161111111100000000;12345;OTPVHUHB;Őrző Űrhajó Bt.;9990000011111111;HU;;HU");
}

// The header reads 01ATUTAL, dup as 1, the identifier padded to 13 places, then log.datum as
// 20170502 and log.sorsz as 0003. It is the date and number in the log that count, not the debit
// date.
TEST(BankFiles, ReExportHeaderCarriesTheDuplicateCodeAndTheFirstWriting) {
    BankFile f = sample(BankLayout::Giro);
    f.log.dup = 1;
    f.log.datum = Date(2017, 5, 2);
    f.log.sorsz = 3;
    EXPECT_EQ(bank_records(f)[0].substr(0, 34), "01ATUTAL1A12345678    201705020003");
}

TEST(BankFiles, FileNames) {
    const Date may3(2017, 5, 3);
    EXPECT_EQ(bank_file_name(BankLayout::Giro, "A12345678", "", may3, 1, 1), "B0501200.121");
    EXPECT_EQ(bank_file_name(BankLayout::Giro, "A12345678", "123456", may3, 1, 1),
              "1234560ATUT201705030001CSP.TXT");
    // Built from the last five digits of the identifier, 45678, the day 03 and the last argument
    // 3. The 5 before it does not appear in the name.
    EXPECT_EQ(bank_file_name(BankLayout::Otp, "A12345678", "", may3, 5, 3), "M45678.033");
    EXPECT_EQ(bank_file_name(BankLayout::Citi, "A12345678 ", "", may3, 5, 3),
              "CA1234567805033.CSP");
    EXPECT_EQ(bank_file_name(BankLayout::Bnp, "A12345678", "", may3, 5, 3),
              "BNPA1234567805033.TXT");
    EXPECT_THROW(bank_file_name(BankLayout::Giro, "A1", "", may3, 100, 1), BankFileError);
    // The identifier becomes part of the file name, so a path separator in it could lead out of
    // the target folder.
    EXPECT_THROW(bank_file_name(BankLayout::Citi, "A1/../x", "", may3, 1, 1), BankFileError);
    EXPECT_THROW(bank_file_name(BankLayout::Giro, "A1", "12 3", may3, 1, 1), BankFileError);
}

TEST(BankFiles, RefusesWhatWouldChangeTheFileUnseen) {
    struct Case {
        BankLayout layout;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*change)(BankFile&);
        // A part the message must contain: the item's number and name, the field, the limit, or
        // the offending text with its control characters spelled out, as in <LF>.
        const char* says;
    } cases[] = {
        {BankLayout::Giro, [](BankFile& f) { f.items[0].levbank = "1160000600000000123"; },
         "1. tétel (Kovács Ödön)"},
        {BankLayout::Giro, [](BankFile& f) { f.items[1].levked = "Első\nsor"; }, "2. tétel"},
        {BankLayout::Giro, [](BankFile& f) { f.items[1].levked = "Első\nsor"; }, "\"Első<LF>sor\""},
        {BankLayout::Citi,
         [](BankFile& f) {
             // The literal is split because a hex escape takes in every hex digit that follows:
             // written together, the b would become part of \x85. The two bytes are U+0085 in
             // UTF-8.
             f.items[0].levkoz = "a\xC2\x85"
                                 "b";
         },
         "a<U+0085>b"},
        {BankLayout::Citi, [](BankFile& f) { f.items[0].levkoz = "a#b"; }, "levkoz"},
        {BankLayout::Bnp, [](BankFile& f) { f.items[0].levked = "X;Y"; }, "levked"},
        {BankLayout::Giro, [](BankFile& f) { f.items[0].dnev = "Kovács €"; }, "dnev"},
        {BankLayout::Otp, [](BankFile& f) { f.bankvaz = "A1234567890123"; }, "13"},
        {BankLayout::Otp, [](BankFile& f) { f.log.sorsz = 100; }, "100"},
    };
    for (const Case& c : cases) {
        BankFile f = sample(c.layout);
        c.change(f);
        try {
            (void)bank_file_bytes(f);
            ADD_FAILURE() << c.says;
        } catch (const BankFileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
    // Layouts 1-3 write a name with a line break nowhere but GIRO checks it; OTP does not
    // write `dnev` at all.
    BankFile otp = sample(BankLayout::Otp);
    otp.items[0].dnev = "Kovács\nÖdön";
    EXPECT_NO_THROW((void)bank_file_bytes(otp));
}

TEST(BankFiles, NoLayoutWritesWithoutADebitDateOrWithAnAmountItCannotCarry) {
    for (BankLayout layout :
         {BankLayout::Giro, BankLayout::Otp, BankLayout::Citi, BankLayout::Bnp}) {
        // Gives back the refusal's text, or "written" if nothing was thrown, so that one helper
        // serves both the refused and the accepted batches.
        auto refusal = [&](void (*change)(BankFile&)) {
            BankFile f = sample(layout);
            change(f);
            try {
                (void)bank_file_bytes(f);
            } catch (const BankFileError& e) {
                return std::string(e.what());
            }
            return std::string("written");
        };
        const int l = static_cast<int>(layout);
        EXPECT_NE(refusal([](BankFile& f) { f.ternap = Date(); }).find("A terhelés napja"),
                  std::string::npos)
            << l;
        // Every such item is named with its employee, not only the first. (OTP's 14 digits
        // hold any amount there is.)
        const std::string both = refusal([](BankFile& f) {
            f.items[0].levhav = Decimal(-5000);
            f.items[1].levhav = Decimal(12345678901LL);
        });
        // The message shows the employee number without the first three characters of the item's
        // key: ABC000000000001 becomes 000000000001.
        EXPECT_NE(both.find("1. tétel (Kovács Ödön), dolgozó 000000000001: -5000 (negatív"),
                  std::string::npos)
            << l << both;
        EXPECT_EQ(both.find("2. tétel (Végrehajtói díj), dolgozó 000000000002: 12345678901 (10 "
                            "jegynél hosszabb"),
                  layout == BankLayout::Otp ? std::string::npos : both.find("2. tétel"))
            << l << both;
        // The longest amount the layout carries still goes.
        EXPECT_EQ(refusal([](BankFile& f) {
                      // Ten nines fill the 10 digits of the other layouts exactly; the 11-digit
                      // amount above is one too long for them. The zero given to the second item
                      // shows that only negative amounts are refused at the lower end.
                      f.items[0].levhav =
                          Decimal(f.layout == BankLayout::Otp ? 999999999999LL : 9999999999LL);
                      f.items[1].levhav = Decimal(0);
                  }),
                  "written")
            << l;
    }
}

TEST(BankFiles, WritingNeverOverwritesAFirstWritingAndLeavesNothingHalfWritten) {
    dax::testing::TempDir dir{"bank"};
    // Staged and put in place at once, as after the log row's commit.
    auto write_bank_file = [&](const std::string& bytes, const std::string& name,
                               const BankTargets& t, bool first_writing) {
        // The order matters: the bytes are staged first, the commit is reported next, and the file
        // takes its final name last. A failure while staging therefore comes before any row would
        // be committed.
        const auto staged =
            stage_bank_file(bytes, {"bbinf", "ABC", name, 0, ""}, t, first_writing, dir.path());
        staged->rows_committed();
        staged->put_in_place();
        // The folder and the name are joined without a separator, so shown_folder has to end in
        // one, as the comparison with "/C1.CSP" below confirms.
        return t.shown_folder + name;
    };
    platform::prompt::ScriptedUi ui;
    ui.answer_file(dir.path().string());
    const BankTargets t = choose_bank_targets({"", dir.path(), dir.path() / "a"}, ui);
    EXPECT_EQ(write_bank_file("x\r\n", "B0501200.121", t, true),
              (dir.path() / "B0501200.121").string());
    // The same name as a first writing is refused and the old content must survive; the call after
    // it passes false for a re-export and may replace it.
    EXPECT_THROW(write_bank_file("y\r\n", "B0501200.121", t, true), BankFileError);
    EXPECT_EQ(read(dir.path() / "B0501200.121"), "x\r\n");
    write_bank_file("z\r\n", "B0501200.121", t, false); // a re-export writes its name again
    EXPECT_EQ(read(dir.path() / "B0501200.121"), "z\r\n");

    // No folder chosen: the diskette message, then the drive-A folder.
    std::filesystem::create_directories(dir.path() / "a");
    ui.answer_file(std::nullopt);
    const BankTargets a = choose_bank_targets({"", dir.path(), dir.path() / "a"}, ui);
    EXPECT_EQ(ui.last_title(), "EXPORT");
    EXPECT_EQ(ui.last_text(), "Helyezzen egy üres floppy-t az \"A\" meghajtóba!");
    write_bank_file("q\r\n", "M2345678.031", a, true);
    EXPECT_EQ(read(dir.path() / "a" / "M2345678.031"), "q\r\n");

    // An export folder: the data directory's file and its copy.
    std::filesystem::create_directories(dir.path() / "ex");
    const BankTargets ex =
        choose_bank_targets({(dir.path() / "ex").string(), dir.path(), dir.path() / "a"}, ui);
    EXPECT_EQ(write_bank_file("c\r\n", "C1.CSP", ex, true),
              (dir.path() / "ex").string() + "/C1.CSP");
    EXPECT_EQ(read(dir.path() / "C1.CSP"), "c\r\n");
    EXPECT_EQ(read(dir.path() / "ex" / "C1.CSP"), "c\r\n");
    // A missing folder: nothing stands afterwards.
    const BankTargets gone = {{dir.path(), dir.path() / "nincs"}, ""};
    // The first target exists and the second, "nincs", was never created. The failure of one must
    // leave no file in the other, so C2.CSP may not remain in the data directory.
    EXPECT_THROW(write_bank_file("c\r\n", "C2.CSP", gone, true), BankFileError);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "C2.CSP"));
}

} // namespace
} // namespace dax::payroll
