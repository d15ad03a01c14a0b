#include "platform/sheet/text_file.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

#include "support/temp_dir.h"

namespace dax::platform::sheet {
namespace {

std::string bytes_of(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(Fixed, PadsAndCutsByCharacters) {
    EXPECT_EQ(fixed("Árvíz", 7), "Árvíz  ");
    EXPECT_EQ(fixed("Árvíztűrő", 5), "Árvíz");
    EXPECT_EQ(fixed("12", 5, Align::Right), "   12");
    EXPECT_EQ(fixed("123456", 4, Align::Right), "3456");
}

TEST(FixedNumber, RightAlignedOrRefused) {
    EXPECT_EQ(fixed_number(Decimal(1234), 12), "        1234");
    EXPECT_EQ(fixed_number(Decimal::parse("-12.345"), 8, 2), "  -12.35");
    EXPECT_EQ(fixed_number(Decimal::parse("2.5"), 3), "  3");
    EXPECT_EQ(fixed_number(Decimal(999), 3), "999");
    EXPECT_THROW(fixed_number(Decimal(1000), 3), SheetError);
    EXPECT_THROW(fixed_number(Decimal(-100), 3), SheetError);
}

TEST(Delimited, JoinsAndRefusesAValueThatWouldShiftColumns) {
    EXPECT_EQ(delimited({"a", "", "b"}, '\t'), "a\t\tb");
    EXPECT_EQ(delimited({}, '\t'), "");
    EXPECT_THROW(delimited({"a\tb"}, '\t'), SheetError);
    EXPECT_THROW(delimited({"a\r\nb"}, ';'), SheetError);
}

TEST(TextFile, WritesTheCodePageWithLineEnds) {
    testing::TempDir dir;
    auto target = dir.path() / "ki.txt";
    TextFile f(target);
    f.line("ÉVES Őz");
    f.line("");
    f.commit();
    EXPECT_EQ(bytes_of(target), "\xC9VES \xD5z\r\n\r\n");
}

TEST(TextFile, AFailureLeavesTheOlderFileAndNoTemporary) {
    testing::TempDir dir;
    auto target = dir.path() / "ki.txt";
    std::ofstream(target) << "régi";
    {
        TextFile f(target);
        f.line("jó");
        EXPECT_THROW(f.line("mosoly ☺"), core::CodePageError);
    }
    EXPECT_EQ(bytes_of(target), "régi");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(TextFile, ReplacesAnOlderFileOnlyOnCommit) {
    testing::TempDir dir;
    auto target = dir.path() / "ki.txt";
    std::ofstream(target) << "régi";
    TextFile f(target, std::nullopt, "\n");
    f.line("új");
    EXPECT_EQ(bytes_of(target), "régi");
    f.commit();
    EXPECT_EQ(bytes_of(target), "új\n");
    auto perms = std::filesystem::status(target).permissions();
    EXPECT_NE(perms & std::filesystem::perms::owner_read, std::filesystem::perms::none);
}

} // namespace
} // namespace dax::platform::sheet
