#include <cstring>
#include <fstream>
#include <gtest/gtest.h>

#include "platform/sheet/sheet_reader.h"
#include "platform/sheet/xlsx_writer.h"
#include "support/hungarian_numbers.h"
#include "support/temp_dir.h"

namespace dax::platform::sheet {
namespace {

// A small BIFF8 workbook in a compound file, built byte by byte: the readers of other programs
// are not at hand, and a stored sample would say less about what is being read.
class Biff {
public:
    Biff& u8(unsigned v) {
        data_.push_back(static_cast<char>(v & 0xFF));
        return *this;
    }
    Biff& u16(unsigned v) { return u8(v).u8(v >> 8); }
    Biff& u32(std::uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
    Biff& f64(double v) {
        std::uint64_t bits;
        std::memcpy(&bits, &v, 8);
        return u32(static_cast<std::uint32_t>(bits)).u32(static_cast<std::uint32_t>(bits >> 32));
    }
    Biff& record(unsigned type, const Biff& body) {
        u16(type).u16(static_cast<unsigned>(body.data_.size()));
        data_ += body.data_;
        return *this;
    }
    // A UTF-16 string with a 16-bit length (as the SST holds them).
    Biff& wide(const std::u16string& s) {
        u16(static_cast<unsigned>(s.size())).u8(1);
        for (char16_t c : s)
            u16(c);
        return *this;
    }
    std::size_t size() const { return data_.size(); }
    const std::string& bytes() const { return data_; }
    void patch32(std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            data_[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    }

private:
    std::string data_;
};

Biff bof(unsigned kind) {
    return Biff().u16(0x0600).u16(kind).u16(0x0DBB).u16(0x07CC).u32(0).u32(6);
}
Biff xf(unsigned format) {
    Biff b;
    b.u16(0).u16(format).u16(0xFFF5 & (format ? 0x0001 : 0xFFF5));
    for (int i = 0; i < 14; ++i)
        b.u8(0);
    return b;
}
Biff cell(unsigned row, unsigned col, unsigned xf_index) {
    return Biff().u16(row).u16(col).u16(xf_index);
}

std::string workbook_stream() {
    Biff s;
    s.record(0x0809, bof(0x0005));
    s.record(0x0042, Biff().u16(1200));
    Biff font;
    font.u16(200).u16(0).u16(0x7FFF).u16(400).u16(0).u8(0).u8(0).u8(0).u8(0).u8(5).u8(0);
    for (char c : std::string("Arial"))
        font.u8(static_cast<unsigned char>(c));
    for (int i = 0; i < 5; ++i)
        s.record(0x0031, font);
    for (int i = 0; i < 15; ++i)
        s.record(0x00E0, xf(0)); // the style records every file has
    s.record(0x00E0, xf(0));     // 15: general
    s.record(0x00E0, xf(14));    // 16: a date
    const std::size_t boundsheet = s.size() + 4;
    Biff sheet;
    sheet.u32(0).u8(0).u8(0).u8(8).u8(1);
    for (char16_t c : std::u16string(u"Jelenlét"))
        sheet.u16(c);
    s.record(0x0085, sheet);
    s.record(0x00FC, Biff().u32(2).u32(2).wide(u"Név").wide(u"Árvíztűrő tükörfúrógép"));
    s.record(0x000A, Biff());

    s.patch32(boundsheet, static_cast<std::uint32_t>(s.size()));
    s.record(0x0809, bof(0x0010));
    s.record(0x0200, Biff().u32(0).u32(3).u16(0).u16(4).u16(0));
    s.record(0x00FD, Biff(cell(0, 0, 15)).u32(0));
    s.record(0x00FD, Biff(cell(0, 2, 15)).u32(1));
    s.record(0x027E, Biff(cell(2, 0, 15)).u32((123u << 2) | 2u));
    s.record(0x0203, Biff(cell(2, 1, 15)).f64(0.1 + 0.2));
    s.record(0x0203, Biff(cell(2, 3, 16)).f64(42825));
    s.record(0x000A, Biff());
    return s.bytes();
}

// The compound file: header, one FAT sector, one directory sector, then the stream, kept at
// 4096 bytes or more so that no mini stream is needed.
std::string compound_file(std::string stream) {
    const std::size_t stream_size = std::max<std::size_t>(stream.size(), 4096);
    stream.resize((stream_size + 511) / 512 * 512, '\0');
    const std::uint32_t stream_sectors = static_cast<std::uint32_t>(stream.size() / 512);
    const std::uint32_t end = 0xFFFFFFFE, free = 0xFFFFFFFF, fat = 0xFFFFFFFD;

    Biff h;
    for (unsigned b : {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1})
        h.u8(b);
    for (int i = 0; i < 16; ++i)
        h.u8(0);
    h.u16(0x003E).u16(0x0003).u16(0xFFFE).u16(9).u16(6);
    for (int i = 0; i < 6; ++i)
        h.u8(0);
    h.u32(0).u32(1).u32(1).u32(0).u32(4096).u32(end).u32(0).u32(end).u32(0);
    h.u32(0);
    for (int i = 1; i < 109; ++i)
        h.u32(free);

    Biff f;
    f.u32(fat).u32(end);
    for (std::uint32_t i = 0; i < stream_sectors; ++i)
        f.u32(i + 1 < stream_sectors ? i + 3 : end);
    while (f.size() < 512)
        f.u32(free);

    auto entry = [](Biff& d, const std::u16string& name, unsigned type, std::uint32_t child,
                    std::uint32_t start, std::uint32_t size) {
        std::size_t begin = d.size();
        for (char16_t c : name)
            d.u16(c);
        while (d.size() < begin + 64)
            d.u8(0);
        d.u16(name.empty() ? 0 : static_cast<unsigned>((name.size() + 1) * 2)).u8(type).u8(1);
        d.u32(0xFFFFFFFF).u32(0xFFFFFFFF).u32(child);
        for (int i = 0; i < 36; ++i)
            d.u8(0);
        d.u32(start).u32(size).u32(0);
    };
    Biff d;
    entry(d, u"Root Entry", 5, 1, end, 0);
    entry(d, u"Workbook", 2, 0xFFFFFFFF, 2, static_cast<std::uint32_t>(stream_size));
    entry(d, u"", 0, 0xFFFFFFFF, 0, 0);
    entry(d, u"", 0, 0xFFFFFFFF, 0, 0);
    return h.bytes() + f.bytes() + d.bytes() + stream;
}

TEST(Xls, ReadsTextsNumbersAndDates) {
    testing::TempDir dir;
    auto file = dir.path() / "be.xls";
    std::ofstream(file, std::ios::binary) << compound_file(workbook_stream());

    Sheet s = read_sheet(file);
    EXPECT_EQ(s.name, "Jelenlét");
    ASSERT_EQ(s.rows.size(), 3u);
    EXPECT_EQ(s.rows[0], (Row{std::string("Név"), Cell{}, std::string("Árvíztűrő tükörfúrógép")}));
    EXPECT_TRUE(s.rows[1].empty());
    EXPECT_EQ(s.rows[2], (Row{Decimal(123), Decimal::parse("0.3"), Cell{}, Date(2017, 3, 31)}));
    EXPECT_THROW(read_xls(file, 1), SheetError);
}

TEST(Xls, ANumberWithDecimalsReadsTheSameUnderADecimalComma) {
    testing::TempDir dir;
    auto file = dir.path() / "be.xls";
    std::ofstream(file, std::ios::binary) << compound_file(workbook_stream());
    testing::HungarianNumbers numbers;
    ASSERT_TRUE(numbers.active());
    Sheet s = read_sheet(file);
    ASSERT_EQ(s.rows.size(), 3u);
    EXPECT_EQ(s.rows[2].at(1), Cell(Decimal::parse("0.3")));
}

// A workbook is read by what it holds: a clerk's ".xls" is often a newer workbook saved under
// the old name, and the other way round.
TEST(Xls, AWorkbookIsReadByItsContentWhateverItsName) {
    testing::TempDir dir;
    const auto newer = dir.path() / "jelenlet.xls";
    XlsxWriter w(newer, {{"nev", 20}});
    w.row({std::string("Kiss Anna")});
    w.commit();
    EXPECT_EQ(read_sheet(newer).at(1, 0), Cell(std::string("Kiss Anna")));
    for (const char* name : {"regi.xlsx", "regi.XLSX", "regi"}) {
        const auto older = dir.path() / name;
        std::ofstream(older, std::ios::binary) << compound_file(workbook_stream());
        EXPECT_EQ(read_sheet(older).at(0, 0), Cell(std::string("Név"))) << name;
    }
    for (const char* content : {"", "nem munkafüzet", "PK"}) {
        const auto file = dir.path() / "ures.xls";
        std::ofstream(file, std::ios::binary) << content;
        try {
            read_sheet(file);
            ADD_FAILURE() << "read: \"" << content << "\"";
        } catch (const SheetError& e) {
            EXPECT_EQ(std::string(e.what()), "A fájl nem Excel munkafüzet: " + file.string());
        }
    }
}

TEST(Xls, RefusesWhatIsNoWorkbook) {
    testing::TempDir dir;
    auto file = dir.path() / "nem.xls";
    std::ofstream(file) << "nem munkafüzet";
    EXPECT_THROW(read_xls(file), SheetError);
}

} // namespace
} // namespace dax::platform::sheet
