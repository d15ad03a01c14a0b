/*
 * Splits the bytes of a text file into records and fields, then decodes each field from the file's
 * code page and notes the ones that cannot be taken. Splitting works on the raw bytes, so line
 * numbers and field positions hold even where decoding fails. Reading with and without a separator
 * goes through one shared function; read_delimited() turns the first fault into an exception,
 * while the two line readers hand faults back to the caller.
 */
#include "platform/sheet/delimited_reader.h"

#include <fstream>
#include <iterator>
#include <optional>

#include "core/text.h"

namespace dax::platform::sheet {

namespace {

// One record of the file as bytes: its fields, and the line it begins on.
struct RawRecord {
    std::size_t line = 0;
    std::vector<std::string> fields;
};

// The records of the bytes. The separator, the quote and the line ends are ASCII, which no byte
// of a character of the file's code page (nor of a UTF-8 sequence) can stand for, so the bytes
// are split before they are decoded.
// Without a separator every line is one field, quotes and all.
std::vector<RawRecord> split_records(std::string_view bytes, std::optional<char> separator) {
    std::vector<RawRecord> out;
    std::size_t line = 1;
    std::size_t i = 0;
    while (i < bytes.size()) {
        RawRecord r;
        r.line = line;
        std::string f;
        bool quoted = false, in_quotes = false;
        for (; i < bytes.size(); ++i) {
            const char c = bytes[i];
            if (c == '\n') ++line;
            if (in_quotes) {
                if (c == '"' && i + 1 < bytes.size() && bytes[i + 1] == '"') {
                    f += '"';
                    ++i;
                } else if (c == '"') {
                    in_quotes = false;
                } else {
                    f += c; // a line end inside quotes belongs to the field
                }
            } else if (separator && c == '"' && f.empty() && !quoted) {
                // A quote opens a quoted field only as its first character; later in the field it
                // is plain text, so 5"x stays as it is.
                in_quotes = quoted = true;
            } else if (separator && c == *separator) {
                r.fields.push_back(std::move(f));
                f.clear();
                quoted = false;
            } else if (c == '\n') {
                // Steps past the line feed by hand, since break skips the loop's own ++i; without
                // it the outer loop would meet the same line feed forever.
                ++i;
                break;
            } else if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
                continue; // the CR of a CR LF
            } else {
                f += c;
            }
        }
        // The last field has no separator after it and is added here: with ';' as the separator,
        // a;b; gives a, b and an empty field, and an empty line gives one empty field.
        r.fields.push_back(std::move(f));
        out.push_back(std::move(r));
    }
    return out;
}

bool beyond_ascii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

// "Hibás bájt (0x98) a(z) CP1250 kódlapú szövegben." as "hibás bájt (0x98)".
std::string brief_of_bad_byte(const std::string& what) {
    // Six characters take in the two hex digits and the closing bracket, as in (0x98).
    const auto open = what.find("(0x");
    if (open == std::string::npos) return "hibás bájt";
    return "hibás bájt " + what.substr(open, 6);
}

std::string read_bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SheetError("A(z) " + file.string() + " fájl nem olvasható.");
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    if (in.bad()) throw SheetError("A(z) " + file.string() + " fájl nem olvasható.");
    return bytes;
}

} // namespace

std::vector<std::string> split_delimited(std::string_view line, char separator) {
    // Only the first record is used, so what follows a line end outside quotes is dropped. Empty
    // input gives no record and is turned into one empty field.
    const auto records = split_records(line, separator);
    return records.empty() ? std::vector<std::string>{std::string()} : records.front().fields;
}

namespace {

std::vector<DelimitedLine> read_records(const std::filesystem::path& file,
                                        std::optional<char> separator, core::CodePage codepage) {
    std::string bytes = read_bytes(file);
    // A UTF-8 file may begin with the byte-order mark.
    if (codepage == core::CodePage::Utf8 && bytes.rfind("\xEF\xBB\xBF", 0) == 0) bytes.erase(0, 3);
    // Plain ASCII is valid UTF-8 as well, so without the test for a byte beyond ASCII such files
    // would be marked too. The whole file is judged: one sequence that is not UTF-8, and its
    // fields are decoded from the code page.
    const bool utf8_for_single_byte =
        codepage != core::CodePage::Utf8 && beyond_ascii(bytes) && text::is_utf8(bytes);
    std::vector<DelimitedLine> out;
    for (RawRecord& r : split_records(bytes, separator)) {
        DelimitedLine l;
        l.number = r.line;
        for (std::size_t i = 0; i < r.fields.size(); ++i) {
            const std::string& raw = r.fields[i];
            std::optional<TextFault> fault;
            std::string field;
            if (utf8_for_single_byte && beyond_ascii(raw)) {
                const std::string cp = core::codepage_name(codepage);
                fault = TextFault{"UTF-8 kódolású szöveg, a fájlnak " + cp +
                                      " kódlapúnak kell lennie: \"" +
                                      text::shown_controls(text::left(raw, 60)) + "\"",
                                  "nem " + cp + " kódlapú"};
            } else {
                try {
                    field = core::from_codepage(raw, codepage);
                    if (text::has_control(field)) fault = control_fault(field);
                } catch (const core::CodePageError& e) {
                    fault = TextFault{e.what(), brief_of_bad_byte(e.what())};
                }
            }
            // The faulty field keeps its place as an empty string, so the indexes in faults still
            // match those in fields. Text that was decoded but holds a control character is
            // dropped here.
            if (fault) {
                l.faults.push_back({i, std::move(*fault)});
                field.clear();
            }
            l.fields.push_back(std::move(field));
        }
        out.push_back(std::move(l));
    }
    return out;
}

} // namespace

std::vector<DelimitedLine> read_delimited_lines(const std::filesystem::path& file, char separator,
                                                core::CodePage codepage) {
    return read_records(file, separator, codepage);
}

std::vector<DelimitedLine> read_text_lines(const std::filesystem::path& file,
                                           core::CodePage codepage) {
    return read_records(file, std::nullopt, codepage);
}

std::string unreadable_notice(const std::string& file, const std::vector<std::string>& lines) {
    std::string out = "A(z) " + file + " fájl ezen sorai nem olvashatók, kimaradnak:";
    // With 25 lines the first 20 are listed and a closing line says that 5 more were left out.
    for (std::size_t i = 0; i < lines.size() && i < 20; ++i)
        out += "\n" + lines[i];
    if (lines.size() > 20) out += "\n... és még " + std::to_string(lines.size() - 20) + " sor";
    return out;
}

std::vector<std::vector<std::string>> read_delimited(const std::filesystem::path& file,
                                                     char separator, core::CodePage codepage) {
    std::vector<std::vector<std::string>> out;
    for (DelimitedLine& l : read_delimited_lines(file, separator, codepage)) {
        // Stops at the first faulty field of the first faulty record. The index counts from 0 and
        // the message from 1, so field 2 is shown as 3.
        if (!l.faults.empty())
            throw SheetError("A(z) " + file.string() + " fájl " + std::to_string(l.number) +
                             ". sora, " + std::to_string(l.faults.front().field + 1) +
                             ". mező: " + l.faults.front().why.what);
        out.push_back(std::move(l.fields));
    }
    return out;
}

} // namespace dax::platform::sheet
