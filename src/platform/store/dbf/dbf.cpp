/*
 * Reads dBase and FoxPro tables into memory and writes dBase tables back out. Reading loads the
 * whole file, decodes the header and field list into a Table, then walks the records, fetching
 * memo texts from the companion file and converting text from the table's code page. Writing goes
 * through Writer: the constructor checks the fields and opens temporary files, add() encodes one
 * record at a time, and finish() completes the headers, syncs and renames. Until finish() gets to
 * its renames, a file already standing under the target name is untouched, and an abandoned Writer
 * removes its temporary files. Writer::append joins the two halves: it reads a table, encodes one
 * record with the same encoder and replaces the file.
 */
#include "platform/store/dbf/dbf.h"

#include <cctype>
#include <fstream>
#include <sstream>
#include <strings.h>

#include "core/text.h"
#include "platform/os/file_sync.h"

namespace dax::platform::store::dbf {

namespace fs = std::filesystem;

namespace {

// The byte at offset 29 of the header names the code page. Both 852 marks are accepted when
// reading; mark_of() writes the first.
constexpr unsigned char k_mark_852 = 0x64;
constexpr unsigned char k_mark_852_dbase = 0x87;
constexpr unsigned char k_mark_1250 = 0xC8;
// Memo block size used unless the memo file's own header gives another; the writer uses it
// throughout.
constexpr std::size_t k_dbt_block = 512;

// Little-endian number at `at`: the bytes 10 01 00 00 (hex) give 272. The casts to unsigned char
// matter, since a plain char may be signed and a byte from 0x80 up would spread ones over the
// higher bits. There is no bounds check: the caller must know that four bytes are there.
std::uint32_t le32(const std::string& b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
std::uint32_t le16(const std::string& b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8;
}
// Big-endian counterpart, needed for the block lengths of FoxPro memo files: 00 00 01 10 (hex)
// give 272.
std::uint32_t be32(const std::string& b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3]));
}

// Nothing is returned when the file cannot be opened. An empty file gives an empty string, so
// callers check the size themselves.
std::optional<std::string> slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The file beside `file` with the same name and extension `ext`, in any letter case.
std::optional<fs::path> sibling(const fs::path& file, const std::string& ext) {
    // On a case-sensitive file system ADAT.DBF may lie beside adat.dbt, so the folder is searched
    // instead of building the path.
    const std::string want = file.stem().string() + ext;
    std::error_code ec;
    // A bare file name has an empty parent path, which cannot be iterated; the current folder
    // stands in for it.
    fs::path dir = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    // With `ec` given, a folder that cannot be opened yields an empty loop, and so "not found",
    // instead of an exception.
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        const std::string name = e.path().filename().string();
        if (name.size() == want.size() && strcasecmp(name.c_str(), want.c_str()) == 0)
            return e.path();
    }
    return std::nullopt;
}

// Decides by the header's version byte whether the memo file is an .fpt with the FoxPro layout or
// a .dbt.
bool foxpro_version(unsigned char v) {
    return v == 0x30 || v == 0x31 || v == 0x32 || v == 0xF5 || v == 0xFB;
}

// The memo file of a table, read whole, and how its blocks are laid out.
struct Memo {
    enum Kind { DBase3, DBase4, FoxPro } kind = DBase3;
    std::string bytes;
    std::size_t block = k_dbt_block;
    fs::path path;

    // Finds a text by block number: block 3 of 512 bytes starts at byte 1536. The three layouts
    // differ in how they tell the text's length. `where` names the record and field for the error
    // message. The bytes returned are still in the table's code page; read() converts them.
    std::string text(std::uint32_t n, const std::string& where) const {
        const std::size_t at = static_cast<std::size_t>(n) * block;
        if (at >= bytes.size())
            throw DbfError(where + ": a jegyzetmező blokkja (" + std::to_string(n) +
                           ") nincs a(z) " + path.string() + " fájlban.");
        // A FoxPro block starts with 8 bytes, of which the last four are the length of the text
        // alone, big-endian.
        if (kind == FoxPro) {
            if (at + 8 > bytes.size()) throw DbfError(where + ": csonka jegyzetblokk.");
            std::uint32_t len = be32(bytes, at + 4);
            if (at + 8 + len > bytes.size()) throw DbfError(where + ": csonka jegyzetblokk.");
            return bytes.substr(at + 8, len);
        }
        // A dBase IV block opens with FF FF and a little-endian length that counts its own 8
        // leading bytes: a length of 20 means 12 bytes of text. A block without that opening is
        // read as below, up to its end mark.
        if (kind == DBase4 && at + 8 <= bytes.size() &&
            static_cast<unsigned char>(bytes[at]) == 0xFF &&
            static_cast<unsigned char>(bytes[at + 1]) == 0xFF) {
            std::uint32_t len = le32(bytes, at + 4);
            // A length under 8 would make `len - 8` wrap round to a huge number.
            if (len < 8 || at + len > bytes.size())
                throw DbfError(where + ": csonka jegyzetblokk.");
            return bytes.substr(at + 8, len - 8);
        }
        // No length is stored in this layout: the text runs to the first 1A byte, or to the end of
        // the file when there is none.
        std::size_t end = bytes.find('\x1A', at);
        if (end == std::string::npos) end = bytes.size();
        return bytes.substr(at, end - at);
    }
};

} // namespace

// Letter case is ignored and the first match wins; -1 when there is none. The sizes are compared
// first because strncasecmp() looks at name.size() characters only: without that, "nev" would
// match a field "nev2".
int Table::field_index(std::string_view name) const {
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name.size() == name.size() &&
            strncasecmp(fields[i].name.data(), name.data(), name.size()) == 0)
            return static_cast<int>(i);
    return -1;
}

// The reference points into `row`, so it must not outlive it. An unknown field is an error, not a
// blank value.
const Value& Table::get(const Row& row, std::string_view field) const {
    int i = field_index(field);
    if (i < 0) throw DbfError("A táblának nincs " + std::string(field) + " mezője.");
    return row.values.at(static_cast<std::size_t>(i));
}

// Gives any value as text, whatever the field's type; a logical one becomes "T" or "F".
std::string Table::str(const Row& row, std::string_view field) const {
    const Value& v = get(row, field);
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    if (const auto* d = std::get_if<Decimal>(&v)) return d->str();
    if (const auto* d = std::get_if<Date>(&v)) return d->str();
    return std::get<bool>(v) ? "T" : "F";
}

// A blank date field is no error here: read() stored it as a default Date. The exception is for a
// field of another type.
Date Table::date(const Row& row, std::string_view field) const {
    const Value& v = get(row, field);
    if (const auto* d = std::get_if<Date>(&v)) return *d;
    throw DbfError("A(z) " + std::string(field) + " mező nem dátum.");
}

// Looks for the table in any letter case. A folder that cannot be opened gives the same empty
// result as a missing table.
std::optional<fs::path> find_table(const fs::path& folder, std::string_view name) {
    const std::string wanted = std::string(name) + ".dbf";
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.is_regular_file(ec) && strcasecmp(e.path().filename().c_str(), wanted.c_str()) == 0)
            return e.path();
    return std::nullopt;
}

// Returns the whole table, rows marked deleted included, or throws DbfError; a partly read table
// is never returned. The header is checked before its numbers are used for offsets, so the order
// of the checks matters.
Table read(const fs::path& file, const ReadOptions& options) {
    const std::string name = file.string();
    auto fail = [&](const std::string& why) -> DbfError {
        return DbfError("A(z) " + name + " fájl nem olvasható: " + why + ".");
    };
    auto data = slurp(file);
    if (!data) throw fail("nem nyitható meg");
    const std::string& b = *data;
    if (b.size() < 32) throw fail("nem dBase tábla");
    const unsigned char version = static_cast<unsigned char>(b[0]);
    const std::uint32_t count = le32(b, 4);
    const std::size_t header = le16(b, 8);
    const std::size_t reclen = le16(b, 10);
    // These bounds are relied on further down: the file is at least as long as its header, and the
    // record length can be a divisor.
    if (header < 33 || header > b.size() || reclen < 1) throw fail("nem dBase tábla");

    Table t;
    const unsigned char mark = static_cast<unsigned char>(b[29]);
    // The caller's code page beats the header's mark, and `if_unmarked` counts only when the mark
    // is not a known one. With neither, the table is refused: the same byte can be a different
    // letter in 1250 and 852, and a wrong choice would garble the text silently.
    if (options.code_page)
        t.code_page = *options.code_page;
    else if (mark == k_mark_852 || mark == k_mark_852_dbase)
        t.code_page = core::CodePage::Cp852;
    else if (mark == k_mark_1250)
        t.code_page = core::CodePage::Cp1250;
    else if (options.if_unmarked)
        t.code_page = *options.if_unmarked;
    else
        throw fail("a fejléce nem nevezi meg a kódlapját (1250 vagy 852)");

    // Where a column lies in the record. The width here is the file's own, which can differ from
    // the FieldDef's: a 4-byte memo field is declared with width 10.
    struct Layout {
        std::size_t offset, width;
        bool binary_memo;
        bool skip;
    };
    std::vector<Layout> layout;
    bool has_memo = false;
    // Offset 0 of a record is its deleted mark. With C(10) and N(8) the fields lie at 1 and 11,
    // and the record is 19 bytes long.
    std::size_t offset = 1;
    // The field list ends at the 0D byte or at the end of the header, whichever comes first.
    for (std::size_t at = 32; at + 32 <= header && b[at] != '\x0D'; at += 32) {
        std::string fname;
        // Names are kept in lower case; append() relies on it when it matches the given values to
        // fields.
        for (std::size_t i = 0; i < 11 && b[at + i] != '\0'; ++i)
            fname += static_cast<char>(std::tolower(static_cast<unsigned char>(b[at + i])));
        const char type = static_cast<char>(std::toupper(static_cast<unsigned char>(b[at + 11])));
        const std::size_t width = static_cast<unsigned char>(b[at + 16]);
        const int decimals = static_cast<unsigned char>(b[at + 17]);
        const bool system = (static_cast<unsigned char>(b[at + 18]) & 0x01) != 0;
        Layout l{offset, width, false, false};
        // Advanced before the type is looked at, so that a skipped column still takes its place in
        // the record and the fields after it are read from the right bytes.
        offset += width;
        FieldDef f{fname, FieldType::Char, static_cast<int>(width), 0};
        switch (type) {
        case 'C':
            break;
        case 'N':
        case 'F':
            f.type = FieldType::Numeric;
            f.decimals = decimals;
            break;
        case 'D':
            f.type = FieldType::Date;
            break;
        case 'L':
            f.type = FieldType::Logical;
            break;
        case 'M':
            f.type = FieldType::Memo;
            f.width = 10;
            // A 4-byte memo field holds its block number as a binary integer, a wider one as
            // decimal digits.
            l.binary_memo = width == 4;
            has_memo = true;
            break;
        case '0':
            // The null flags of a FoxPro table: a column of the system, not of the data.
            l.skip = true;
            break;
        default:
            // A column flagged as the system's may have an unknown type and is left out. For a
            // data column that would lose values without a word, so there the table is refused.
            if (system) {
                l.skip = true;
                break;
            }
            throw fail("a(z) " + fname + " mező típusa (" + std::string(1, type) +
                       ") nem olvasható");
        }
        if (l.skip) continue;
        // `layout` and `t.fields` grow together and share their index; the record loop depends on
        // that.
        layout.push_back(l);
        t.fields.push_back(std::move(f));
    }
    if (t.fields.empty()) throw fail("nincs mezője");
    // Together with the record count check below, this keeps every field's bytes inside the file.
    // A record longer than its fields is accepted and the rest of it ignored.
    if (offset > reclen) throw fail("a rekordhossz kisebb a mezőkénél");

    Memo memo;
    if (has_memo) {
        const bool fox = foxpro_version(version);
        // A missing memo file is no error yet: a table whose memo fields are all empty can be read
        // without it. The record loop complains at the first block number that needs it.
        if (auto p = sibling(file, fox ? ".fpt" : ".dbt")) {
            auto m = slurp(*p);
            if (!m) throw fail("a jegyzetfájl nem nyitható meg");
            memo.bytes = std::move(*m);
            memo.path = *p;
            if (fox) {
                memo.kind = Memo::FoxPro;
                // The block size is the big-endian number in bytes 6 and 7 of the memo file: 00 40
                // (hex) gives 64, the size also taken when it is zero.
                if (memo.bytes.size() >= 8)
                    memo.block =
                        static_cast<std::size_t>(static_cast<unsigned char>(memo.bytes[6]) << 8 |
                                                 static_cast<unsigned char>(memo.bytes[7]));
                if (memo.block == 0) memo.block = 64;
            } else if (version == 0x8B || version == 0x8E) {
                memo.kind = Memo::DBase4;
                // The block size is little-endian here; when it is absent or zero, 512 stays.
                if (memo.bytes.size() >= 22 && le16(memo.bytes, 20) != 0)
                    memo.block = le16(memo.bytes, 20);
            }
        }
    }

    const auto convert = [&](std::string_view bytes, const std::string& where) {
        try {
            std::string raw(bytes);
            // Zero bytes in a text become blanks before the conversion.
            for (char& c : raw)
                if (c == '\0') c = ' ';
            return core::from_codepage(raw, t.code_page);
        } catch (const core::CodePageError& e) {
            throw DbfError(where + ": " + e.what());
        }
    };

    // The header's count is checked against the file's length before anything is reserved for
    // it: a damaged header may claim four thousand million records.
    const std::size_t present = (b.size() - header) / reclen;
    if (count > present)
        throw fail("csonka: " + std::to_string(count) + " rekordból " + std::to_string(present) +
                   " olvasható");
    t.rows.reserve(count);
    for (std::uint32_t r = 0; r < count; ++r) {
        const std::size_t at = header + static_cast<std::size_t>(r) * reclen;
        Row row;
        // Deleted rows stay in the result with their mark, so it is for the caller to leave them
        // out.
        row.deleted = b[at] == '*';
        for (std::size_t i = 0; i < layout.size(); ++i) {
            const FieldDef& f = t.fields[i];
            const std::string raw = b.substr(at + layout[i].offset, layout[i].width);
            const std::string where =
                name + " " + std::to_string(r + 1) + ". rekord, " + f.name + " mező";
            switch (f.type) {
            case FieldType::Char:
                row.values.emplace_back(convert(raw, where));
                break;
            case FieldType::Numeric: {
                Decimal d;
                std::string v = text::trim(raw);
                if (!v.empty() && !Decimal::try_parse(v, d))
                    throw DbfError(where + ": hibás szám: " + v + ".");
                // A blank number reads as a default Decimal, the same as no value entered; a blank
                // cannot be told from it later.
                row.values.emplace_back(v.empty() ? Decimal() : d);
                break;
            }
            case FieldType::Date: {
                std::string v = text::trim(raw);
                std::optional<Date> d = Date();
                // Blanks and eight zeros both mean the empty date. Anything else must parse, or
                // the table is refused.
                if (!v.empty() && v != "00000000") d = Date::from_dtos(v);
                if (!d) throw DbfError(where + ": hibás dátum: " + v + ".");
                row.values.emplace_back(*d);
                break;
            }
            case FieldType::Logical: {
                const char c = raw.empty() ? ' ' : raw[0];
                // Anything but T or Y, the blank and "?" included, reads as false.
                row.values.emplace_back(c == 'T' || c == 't' || c == 'Y' || c == 'y');
                break;
            }
            case FieldType::Memo: {
                std::uint32_t block = 0;
                if (layout[i].binary_memo) {
                    block = le32(raw, 0);
                } else {
                    std::string v = text::trim(raw);
                    for (char c : v)
                        if (!std::isdigit(static_cast<unsigned char>(c)))
                            throw DbfError(where + ": hibás jegyzetblokk-szám: " + v + ".");
                    if (!v.empty()) block = static_cast<std::uint32_t>(std::stoul(v));
                }
                // Block 0 is the memo file's header and cannot hold a text, so 0, like a blank
                // field, means an empty memo.
                if (block == 0) {
                    row.values.emplace_back(std::string());
                    break;
                }
                if (memo.bytes.empty()) throw DbfError(where + ": a tábla jegyzetfájlja hiányzik.");
                row.values.emplace_back(convert(memo.text(block, where), where));
                break;
            }
            }
        }
        t.rows.push_back(std::move(row));
    }
    return t;
}

// ---------------------------------------------------------------- writer

namespace {

void put_le16(std::string& b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
void put_le32(std::string& b, std::size_t at, std::uint32_t v) {
    put_le16(b, at, v & 0xFFFF);
    put_le16(b, at + 2, v >> 16);
}

// A code page without a mark here is written as 0; read() then needs `code_page` or `if_unmarked`
// from its caller.
unsigned char mark_of(core::CodePage cp) {
    switch (cp) {
    case core::CodePage::Cp1250:
        return k_mark_1250;
    case core::CodePage::Cp852:
        return k_mark_852;
    case core::CodePage::Iso8859_2:
    case core::CodePage::Utf8:
        return 0;
    }
    return 0;
}

// The name's place in the header is 11 bytes; at most 10 characters leave a zero byte at its end.
bool valid_name(const std::string& n) {
    if (n.empty() || n.size() > 10 || !std::isalpha(static_cast<unsigned char>(n[0]))) return false;
    for (char c : n)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

// Builds the header with its field list: 32 bytes, 32 for each field and the closing 0D, so 97
// bytes for two fields. It takes widths and names as already checked by the Writer's constructor,
// since each must fit its bytes.
std::string header_of(const std::vector<FieldDef>& fields, bool memo, core::CodePage cp,
                      std::uint32_t records) {
    std::size_t reclen = 1;
    for (const auto& f : fields)
        reclen += static_cast<std::size_t>(f.width);
    std::string h(32 + 32 * fields.size() + 1, '\0');
    h[0] = static_cast<char>(memo ? 0x83 : 0x03);
    const Date today = Date::today();
    // The year is stored in one byte, counted from 1900: 2024 becomes 124.
    h[1] = static_cast<char>(today.year() - 1900);
    h[2] = static_cast<char>(today.month());
    h[3] = static_cast<char>(today.day());
    put_le32(h, 4, records);
    put_le16(h, 8, static_cast<std::uint32_t>(h.size()));
    put_le16(h, 10, static_cast<std::uint32_t>(reclen));
    h[29] = static_cast<char>(mark_of(cp));
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const FieldDef& f = fields[i];
        const std::size_t at = 32 + 32 * i;
        for (std::size_t k = 0; k < f.name.size(); ++k)
            h[at + k] = static_cast<char>(std::toupper(static_cast<unsigned char>(f.name[k])));
        // The enumerator's value itself goes into the file as the type byte, so changing
        // FieldType's values would change the format written.
        h[at + 11] = static_cast<char>(f.type);
        h[at + 16] = static_cast<char>(f.width);
        h[at + 17] = static_cast<char>(f.decimals);
    }
    h.back() = '\x0D';
    return h;
}

} // namespace

// Checks the fields and sets the widths and decimals that their type fixes; header_of() and
// encode() work from this corrected list. Nothing is created on disk until the whole list has
// passed.
Writer::Writer(fs::path file, std::vector<FieldDef> fields, const WriteOptions& options)
    : file_(std::move(file)), fields_(std::move(fields)), options_(options) {
    bool memo = false;
    for (FieldDef& f : fields_) {
        if (!valid_name(f.name)) fail("a(z) \"" + f.name + "\" nem lehet mezőnév");
        int max = 254;
        switch (f.type) {
        case FieldType::Char:
            f.decimals = 0;
            break;
        case FieldType::Numeric:
            max = 20;
            // Decimals need room for the point and one digit before it: a width of 5 takes 3
            // decimals at most, as in "0.123".
            if (f.decimals < 0 || (f.decimals > 0 && f.decimals > f.width - 2))
                fail("a(z) " + f.name + " mező tizedesei nem férnek el");
            break;
        case FieldType::Date:
            f.width = 8;
            f.decimals = 0;
            break;
        case FieldType::Logical:
            f.width = 1;
            f.decimals = 0;
            break;
        case FieldType::Memo:
            f.width = 10;
            f.decimals = 0;
            memo = true;
            break;
        }
        if (f.width < 1 || f.width > max) fail("a(z) " + f.name + " mező szélessége nem megfelelő");
    }
    if (fields_.empty()) fail("nincs mezője");
    try {
        // The destructor does not run for an object whose constructor throws, so the files opened
        // so far are closed and removed here.
        open_files(memo);
    } catch (...) {
        if (out_) std::fclose(out_);
        if (memo_) std::fclose(memo_);
        out_ = memo_ = nullptr;
        std::error_code ec;
        fs::remove(tmp_, ec);
        if (!memo_tmp_.empty()) fs::remove(memo_tmp_, ec);
        throw;
    }
}

// Opens the temporary files beside their targets, in the same folder, so that finish() can put
// them in place by a rename.
void Writer::open_files(bool memo) {
    tmp_ = file_;
    tmp_ += ".tmp";
    out_ = std::fopen(tmp_.c_str(), "wb");
    if (!out_) fail("nem hozható létre");
    // The number of records is not known yet: 0 is written, and finish() overwrites it.
    const std::string h = header_of(fields_, memo, options_.code_page, 0);
    if (std::fwrite(h.data(), 1, h.size(), out_) != h.size()) fail("nem írható");
    if (memo) {
        memo_file_ = file_;
        memo_file_.replace_extension(".dbt");
        memo_tmp_ = memo_file_;
        memo_tmp_ += ".tmp";
        memo_ = std::fopen(memo_tmp_.c_str(), "wb");
        if (!memo_) fail("a jegyzetfájl nem hozható létre");
        // Block 0 is kept for the memo file's header, whose first four bytes finish() fills in.
        const std::string block(k_dbt_block, '\0');
        if (std::fwrite(block.data(), 1, block.size(), memo_) != block.size())
            fail("a jegyzetfájl nem írható");
    }
}

// Without a successful finish() the temporary files go; their removal reports no error, as a
// destructor must not throw.
Writer::~Writer() {
    if (out_) std::fclose(out_);
    if (memo_) std::fclose(memo_);
    if (!finished_) {
        std::error_code ec;
        if (!tmp_.empty()) fs::remove(tmp_, ec);
        if (!memo_tmp_.empty()) fs::remove(memo_tmp_, ec);
    }
}

// Always throws, so the code after a failed check can rely on the condition. While encode() has
// `field_` set, the message also names the record, counted from 1, and the field.
void Writer::fail(const std::string& why) const {
    std::string where = "A(z) " + file_.string() + " fájl";
    if (field_)
        where += " " + std::to_string(records_ + 1) + ". rekordjának " + field_->name + " mezője";
    throw DbfError(where + " nem írható: " + why + ".");
}

// Turns a value into the bytes of its field. For a memo it also writes the text to the memo file
// and returns the number of its first block. A value whose type does not match the field is
// refused, not converted.
std::string Writer::encode(const FieldDef& f, const Value& v) {
    field_ = &f;
    const auto width = static_cast<std::size_t>(f.width);
    auto to_cp = [&](const std::string& s) {
        try {
            return core::to_codepage(s, f.type == FieldType::Memo && options_.memo_code_page
                                            ? *options_.memo_code_page
                                            : options_.code_page);
        } catch (const core::CodePageError& e) {
            fail(e.what());
        }
    };
    std::string out;
    switch (f.type) {
    case FieldType::Char: {
        const auto* s = std::get_if<std::string>(&v);
        if (!s) fail("szöveget vár");
        // A character field holds one line: its reader would take a control character for
        // something else. Memo fields keep their line breaks.
        if (text::has_control(*s))
            fail("vezérlőkaraktert (pl. sortörést) tartalmaz: \"" + text::shown_controls(*s) +
                 "\"");
        // Trailing blanks are dropped before measuring, as the padding adds them back anyway. The
        // length is counted in bytes of the target code page, after conversion, and a text that is
        // too long is refused instead of being cut.
        out = to_cp(text::trim_right(*s));
        if (out.size() > width) fail("a szöveg hosszabb " + std::to_string(width) + " karakternél");
        out.resize(width, ' ');
        break;
    }
    case FieldType::Numeric: {
        const auto* d = std::get_if<Decimal>(&v);
        if (!d) fail("számot vár");
        // Rounded to the field's decimals first, then set to the right: a 4-character number in a
        // field of 6 gets two blanks in front. One that does not fit is refused.
        out = d->round(f.decimals).str(f.decimals);
        if (out.size() > width) fail("a(z) " + d->str() + " szám nem fér el");
        out.insert(0, width - out.size(), ' ');
        break;
    }
    case FieldType::Date: {
        const auto* d = std::get_if<Date>(&v);
        if (!d) fail("dátumot vár");
        out = d->dtos();
        break;
    }
    case FieldType::Logical: {
        const auto* b = std::get_if<bool>(&v);
        if (!b) fail("logikai értéket vár");
        out = *b ? "T" : "F";
        break;
    }
    case FieldType::Memo: {
        const auto* s = std::get_if<std::string>(&v);
        if (!s) fail("szöveget vár");
        if (s->empty()) {
            out.assign(width, ' ');
            break;
        }
        std::string bytes = to_cp(*s);
        // The 1A byte ends a memo text in this layout, so one inside the text would cut it short
        // when read back.
        if (bytes.find('\x1A') != std::string::npos) fail("a jegyzet vezérlőkaraktert tartalmaz");
        bytes += "\x1A\x1A";
        // Rounds up to whole blocks, the two end marks included: 510 bytes of text fill one block
        // exactly, 511 take two.
        const std::size_t blocks = (bytes.size() + k_dbt_block - 1) / k_dbt_block;
        bytes.resize(blocks * k_dbt_block, '\0');
        if (std::fwrite(bytes.data(), 1, bytes.size(), memo_) != bytes.size())
            fail("a jegyzetfájl nem írható");
        out = std::to_string(next_block_);
        out.insert(0, width - out.size(), ' ');
        next_block_ += static_cast<std::uint32_t>(blocks);
        break;
    }
    }
    field_ = nullptr;
    return out;
}

// The record is put together in full before it is written, so a refused value leaves no half
// record in the table file.
void Writer::add(const std::vector<Value>& values, bool deleted) {
    if (finished_) fail("már lezárult");
    if (values.size() != fields_.size())
        fail(std::to_string(fields_.size()) + " mező helyett " + std::to_string(values.size()) +
             " érték érkezett");
    std::string rec(1, deleted ? '*' : ' ');
    for (std::size_t i = 0; i < fields_.size(); ++i)
        rec += encode(fields_[i], values[i]);
    if (std::fwrite(rec.data(), 1, rec.size(), out_) != rec.size()) fail("nem írható");
    ++records_;
}

// Completes the files in a fixed order: end mark, counts, close, sync, rename. A failure before
// the renames leaves the target as it was and the temporary files to the destructor. A call after
// success does nothing.
void Writer::finish() {
    if (finished_) return;
    bool ok = std::fputc(0x1A, out_) != EOF;
    std::string count(4, '\0');
    put_le32(count, 0, records_);
    ok = ok && std::fseek(out_, 4, SEEK_SET) == 0 && std::fwrite(count.data(), 1, 4, out_) == 4;
    // fclose() stands first in the condition so that the file is closed even when an earlier step
    // failed; it also reports errors of the last buffered bytes.
    ok = std::fclose(out_) == 0 && ok;
    out_ = nullptr;
    if (memo_) {
        std::string next(4, '\0');
        // The memo header holds the number of the next free block.
        put_le32(next, 0, next_block_);
        bool m = std::fseek(memo_, 0, SEEK_SET) == 0 && std::fwrite(next.data(), 1, 4, memo_) == 4;
        m = std::fclose(memo_) == 0 && m;
        memo_ = nullptr;
        ok = ok && m;
    }
    // The reader of the table may take it once it has its name: the content is on the disk first.
    ok = ok && os::sync_file(tmp_) && (memo_tmp_.empty() || os::sync_file(memo_tmp_));
    if (!ok) fail("nem írható");
    std::error_code ec;
    if (!memo_tmp_.empty()) {
        // The memo file gets its name first: a new table must not appear while the blocks it
        // points to are still under the temporary name.
        fs::rename(memo_tmp_, memo_file_, ec);
        if (ec) fail("a jegyzetfájl nem nevezhető át: " + ec.message());
    }
    fs::rename(tmp_, file_, ec);
    if (ec) fail("nem nevezhető át: " + ec.message());
    // Set as soon as both names are in place, since nothing temporary is left for the destructor.
    // The folder is synced after that, to make the renames themselves last.
    finished_ = true;
    if (!os::sync_folder(file_.parent_path())) fail("nem írható");
}

// A Writer without files, used by append() for encode() and fail() alone. `records` is the table's
// present count, so messages name the new record's number.
Writer::Writer(Detached, fs::path file, std::vector<FieldDef> fields, const WriteOptions& options,
               std::uint32_t records)
    : file_(std::move(file)), fields_(std::move(fields)), options_(options), records_(records) {
    finished_ = true; // nothing of its own to remove
}

// Adds one live record by writing the whole table anew beside the old one and renaming it over.
// Fields not named in `values` get blank values; names match in any letter case, and of two values
// for one field the later wins.
void Writer::append(const fs::path& file, const std::vector<std::pair<std::string, Value>>& values,
                    const ReadOptions& options) {
    // Reading it whole first proves the file sound and gives its fields and code page.
    const Table t = read(file, options);
    const auto data = slurp(file);
    if (!data) throw DbfError("A(z) " + file.string() + " fájl nem olvasható: nem nyitható meg.");
    const std::string& b = *data;
    const std::uint32_t count = le32(b, 4);
    const std::size_t header = le16(b, 8);
    const std::size_t reclen = le16(b, 10);
    const std::size_t end = header + static_cast<std::size_t>(count) * reclen;

    Writer w(Detached{}, file, t.fields, {t.code_page, std::nullopt}, count);
    // The file has been read a second time since read() checked it, so its length is checked
    // against its count again.
    if (end > b.size()) w.fail("rövidebb, mint amennyi rekordot a fejléce mond");
    for (const auto& [name, v] : values)
        if (t.field_index(name) < 0) w.fail("nincs " + name + " mezője");
    std::string rec(1, ' ');
    for (const FieldDef& f : w.fields_) {
        Value v = blank_value(f);
        for (const auto& [name, given] : values)
            if (text::lower(name) == f.name) v = given;
        if (f.type == FieldType::Memo) {
            // A text would need new blocks in the memo file, which is not open here; an empty memo
            // is just blanks in the record.
            const auto* s = std::get_if<std::string>(&v);
            if (s && !s->empty()) w.fail("a(z) " + f.name + " jegyzetmező nem bővíthető");
        }
        rec += w.encode(f, v);
    }
    // Catches tables whose records hold more or other bytes than their fields show, such as
    // skipped system columns or 4-byte memo fields: C(10) with such a memo has records of 15
    // bytes, while 21 would be built here.
    if (rec.size() != reclen) w.fail("a rekordhossza nem egyezik a mezőivel");

    // The copy stops after the last counted record, so the old end mark and anything behind it are
    // replaced by the new record and a new mark.
    std::string out = b.substr(0, end) + rec + '\x1A';
    put_le32(out, 4, count + 1);
    const Date today = Date::today();
    out[1] = static_cast<char>(today.year() - 1900);
    out[2] = static_cast<char>(today.month());
    out[3] = static_cast<char>(today.day());

    fs::path tmp = file;
    tmp += ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) w.fail("nem hozható létre");
    bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    // Synced before the rename, so that the table's name never stands for content not yet on the
    // disk.
    ok = std::fclose(f) == 0 && ok && os::sync_file(tmp);
    std::error_code ec;
    if (ok) fs::rename(tmp, file, ec);
    if (ok && !ec) ok = os::sync_folder(file.parent_path());
    if (!ok || ec) {
        fs::remove(tmp, ec);
        w.fail("nem írható");
    }
}

// Writes a whole table in one call. When a row is refused, the exception destroys the Writer,
// which removes its temporary files.
void write(const fs::path& file, const std::vector<FieldDef>& fields,
           const std::vector<std::vector<Value>>& rows, const WriteOptions& options) {
    Writer w(file, fields, options);
    for (const auto& r : rows)
        w.add(r);
    w.finish();
}

} // namespace dax::platform::store::dbf
