#include "platform/sheet/delimited_reader.h"

#include <fstream>
#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace dax::platform::sheet {
namespace {

using Strings = std::vector<std::string>;

std::vector<DelimitedLine> read_bytes(const std::string& bytes, char separator = ';',
                                      core::CodePage cp = core::CodePage::Cp1250) {
    testing::TempDir dir;
    const auto file = dir.path() / "be.csv";
    std::ofstream(file, std::ios::binary) << bytes;
    return read_delimited_lines(file, separator, cp);
}

// Each record as "line: field|field", a fault as "#field brief".
Strings shown(const std::vector<DelimitedLine>& lines) {
    Strings out;
    for (const DelimitedLine& l : lines) {
        std::string s = std::to_string(l.number) + ":";
        for (std::size_t i = 0; i < l.fields.size(); ++i)
            s += (i ? "|" : " ") + l.fields[i];
        for (const FieldFault& f : l.faults)
            s += " #" + std::to_string(f.field + 1) + " " + f.why.brief;
        out.push_back(s);
    }
    return out;
}

TEST(DelimitedReader, RecordsFieldsAndWhatCannotBeTaken) {
    struct Case {
        const char* what;
        std::string bytes;
        char separator;
        core::CodePage cp;
        Strings records;
    };
    const auto cp1250 = core::CodePage::Cp1250, utf8 = core::CodePage::Utf8;
    const Case cases[] = {
        {"line ends, quotes and an empty last line",
         "a;\"b;\"\"c\"\"\"\r\nd\n\xC1rv\xEDz;\r\n",
         ';',
         cp1250,
         {"1: a|b;\"c\"", "2: d", "3: Árvíz|"}},
        {"a line end inside quotes belongs to its field",
         "1;\"Nagy\r\n13841=9\";x\r\n2;y\r\n",
         ';',
         cp1250,
         {"1: 1||x #2 vezérlőkarakter", "3: 2|y"}},
        {"a tab that is no separator, a bare CR, NUL",
         std::string("a\tb;c\rd;e\0f\r\n", 13),
         ';',
         cp1250,
         {"1: || #1 vezérlőkarakter #2 vezérlőkarakter #3 vezérlőkarakter"}},
        {"the tab as separator", "a\tb\r\n", '\t', cp1250, {"1: a|b"}},
        {"a C1 control in UTF-8", "Kiss\xC2\x85;x\r\n", ';', utf8, {"1: |x #1 vezérlőkarakter"}},
        {"a byte the code page leaves undefined",
         "1;N\x98gy;\x81\r\n2;ok\r\n",
         ';',
         cp1250,
         {"1: 1|| #2 hibás bájt (0x98) #3 hibás bájt (0x81)", "2: 2|ok"}},
        {"a UTF-8 file where code page 1250 is read",
         "1;Kiss Éva\r\n2;Kiss\r\n",
         ';',
         cp1250,
         {"1: 1| #2 nem CP1250 kódlapú", "2: 2|Kiss"}},
        {"the byte-order mark of a UTF-8 file", "\xEF\xBB\xBFÉva;1\r\n", ';', utf8, {"1: Éva|1"}},
        {"no UTF-8", "\xE9va;1\r\n", ';', utf8, {"1: |1 #1 hibás bájt (0xE9)"}},
        {"an empty file", "", ';', cp1250, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shown(read_bytes(c.bytes, c.separator, c.cp)), c.records) << c.what;
}

TEST(DelimitedReader, FaultsAreWordedForAMessage) {
    const auto lines = read_bytes("1;N\x98gy;\"a\r\nb\"\r\n");
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].faults.size(), 2u);
    EXPECT_EQ(lines[0].faults[0].why.what, "Hibás bájt (0x98) a(z) CP1250 kódlapú szövegben.");
    EXPECT_EQ(lines[0].faults[1].why.what,
              "Vezérlőkaraktert (pl. sortörést) tartalmaz: \"a<CR><LF>b\"");
    testing::TempDir dir;
    const auto file = dir.path() / "be.csv";
    std::ofstream(file, std::ios::binary) << "1;jó\r\n2;N\x98gy\r\n";
    try {
        read_delimited(file, ';', core::CodePage::Cp1250);
        ADD_FAILURE() << "read";
    } catch (const SheetError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "A(z) " + file.string() +
                      " fájl 2. sora, 2. mező: Hibás bájt (0x98) a(z) CP1250 kódlapú szövegben.");
    }
}

} // namespace
} // namespace dax::platform::sheet
