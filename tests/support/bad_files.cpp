/*
 * Makes field values that an import may stumble on and writes them into text files or a minimal
 * workbook. A value travels as UTF-8 with a marker where the bad byte belongs; file_bytes() and
 * xml_text() swap the marker for the real byte as late as possible, so the strings stay valid
 * UTF-8 until then. Tests pick a case, place its value in a row of their own and call one of the
 * two writers. folder_bytes() taken before and after an import shows whether it changed a file.
 */
#include "support/bad_files.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <zip.h>

#include "core/text.h"

namespace dax::testing {

std::vector<BadFileCase> bad_file_cases(std::string_view good, std::size_t width) {
    const std::string g(good);
    // The middle is measured with text::width because g.size() counts bytes, and an accented
    // letter takes two in UTF-8.
    const std::size_t half = text::width(g) / 2;
    std::vector<BadFileCase> out = {
        {BadFile::Empty, "an empty file", ""},
        {BadFile::BadByte, "one bad byte",
         text::left(g, half) + std::string(k_bad_byte) + text::substr(g, half)},
    };
    // The tail after the control character looks like a record of its own, so an import that
    // splits there would show it. NUL needs the count-and-character constructor, since a "\0"
    // literal would give an empty string.
    for (const auto& [name, c] : {std::pair<const char*, std::string>{"CR LF", "\r\n"},
                                  {"LF", "\n"},
                                  {"TAB", "\t"},
                                  {"NUL", std::string(1, '\0')},
                                  {"C1", "\xC2\x85"}})
        out.push_back({BadFile::Control, std::string("a control character: ") + name,
                       g + c + "13841=99999999999"});
    out.push_back({BadFile::HugeLine, "a line of 5 MB", std::string(5u << 20, 'K')});
    // Padding first makes the length width + 1 even for a short good value: "abc" in a field of 6
    // becomes "abc", three blanks and X.
    out.push_back(
        {BadFile::OverLong, "a text one character too long", text::pad_right(g, width) + "X"});
    for (const char* f : {"=1+1", "+36 1 234 5678", "@SUM(A1)"})
        out.push_back({BadFile::Formula, std::string("a formula-looking text: ") + f, f});
    // The value is as empty as in the Empty case, so the caller must go by the kind to build this
    // file.
    out.push_back({BadFile::WrongCodePage, "the wrong code page", ""});
    return out;
}

std::string file_bytes(std::string_view utf8, std::optional<core::CodePage> cp) {
    const char bad = cp && *cp != core::CodePage::Utf8 ? '\x98' : '\xFF';
    std::string out;
    // Only the pieces between markers are converted; the marker itself never reaches
    // to_codepage(). For "ab", marker, "c" the loop appends "ab", the bad byte, then "c". On the
    // last piece next is npos, and substr() cuts the oversized count to what is left.
    for (std::size_t at = 0;;) {
        const std::size_t next = utf8.find(k_bad_byte, at);
        const std::string_view part = utf8.substr(at, next - at);
        out += cp ? core::to_codepage(part, *cp) : std::string(part);
        if (next == std::string_view::npos) break;
        out += bad;
        at = next + k_bad_byte.size();
    }
    return out;
}

bool write_lines(const std::filesystem::path& file, const std::vector<std::string>& lines,
                 std::optional<core::CodePage> cp) {
    // Everything is converted before the file is opened, so a character without a byte leaves an
    // existing file untouched.
    std::string bytes;
    try {
        for (const std::string& l : lines)
            bytes += file_bytes(l, cp) + "\r\n";
    } catch (const core::CodePageError&) {
        return false;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) throw std::runtime_error("cannot write " + file.string());
    return true;
}

namespace {

std::string xml_text(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (s.substr(i, k_bad_byte.size()) == k_bad_byte) {
            out += '\xFF';
            // The loop's own ++i takes the last byte of the marker.
            i += k_bad_byte.size() - 1;
        } else if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            // The cast matters where char is signed: the bytes of accented letters would be
            // negative and be escaped as control characters.
            out += "&gt;";
        } else if (static_cast<unsigned char>(c) < 0x20) {
            // Seven characters, as in _x000D_, and the closing NUL fill the buffer exactly.
            char esc[8];
            std::snprintf(esc, sizeof esc, "_x%04X_", static_cast<unsigned>(c));
            out += esc;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

void write_text_workbook(const std::filesystem::path& file,
                         const std::vector<std::vector<std::string>>& rows) {
    std::string sheet =
        R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)";
    for (const auto& row : rows) {
        sheet += "<row>";
        // Cells carry no reference, so their order gives the column; an empty text still needs its
        // <c/> or the later cells would shift left.
        for (const std::string& cell : row)
            sheet += cell.empty() ? "<c/>"
                                  : R"(<c t="inlineStr"><is><t xml:space="preserve">)" +
                                        xml_text(cell) + "</t></is></c>";
        sheet += "</row>";
    }
    sheet += "</sheetData></worksheet>";
    // libzip borrows these buffers (the last argument of zip_source_buffer is 0) and reads them in
    // zip_close(), so parts must live until then.
    const std::vector<std::pair<const char*, std::string>> parts = {
        {"_rels/.rels",
         R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
         R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)"},
        {"xl/workbook.xml",
         R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
         R"(<sheets><sheet name="Munka1" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
        {"xl/_rels/workbook.xml.rels",
         R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
         R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/></Relationships>)"},
        {"xl/worksheets/sheet1.xml", sheet},
    };
    std::filesystem::remove(file);
    int error = 0;
    zip_t* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!z) throw std::runtime_error("cannot write " + file.string());
    for (const auto& [name, data] : parts) {
        zip_source_t* src = zip_source_buffer(z, data.data(), data.size(), 0);
        // The archive owns the source once zip_file_add() succeeds; after a failure it is still
        // ours to free.
        if (!src || zip_file_add(z, name, src, ZIP_FL_OVERWRITE) < 0) {
            zip_source_free(src);
            zip_discard(z);
            throw std::runtime_error("cannot write " + file.string());
        }
    }
    if (zip_close(z) != 0) throw std::runtime_error("cannot write " + file.string());
}

// Paths relative to the folder and the map's sorting make two snapshots comparable with ==.
// Folders are skipped, so a new empty one does not show.
std::map<std::string, std::string> folder_bytes(const std::filesystem::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        out[std::filesystem::relative(e.path(), dir).string()] =
            std::string{std::istreambuf_iterator<char>(in), {}};
    }
    return out;
}

} // namespace dax::testing
