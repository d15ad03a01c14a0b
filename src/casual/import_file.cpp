/*
 * Turns the bytes of a fixed-width file into lines of UTF-8 fields, and reads numbers and dates
 * out of such fields. The bytes are split at line ends, each line is cut by the layout table's
 * widths, and each field is checked and converted on its own, so an error can name both line and
 * field. The first bad field throws and ends the reading: a caller gets the whole file or nothing.
 * The number and date readers instead answer unusable text with 0 or no date.
 */
#include "casual/import_file.h"

#include <fstream>
#include <iterator>

#include "core/codepage.h"
#include "core/text.h"

namespace dax::casual {

// A field starts at the sum of the widths before it: dnev at byte 11, dnev1 at byte 31. Changing
// one width therefore moves every later field. The names also serve as the lookup keys of
// ImportLine.
const std::array<ImportField, k_import_fields> k_import_layout = {{
    {"adoig", 11}, {"dnev", 20},  {"dnev1", 20}, {"dnev2", 20},  {"lnev", 20},   {"lnev1", 20},
    {"lnev2", 20}, {"adosz", 11}, {"taj", 9},    {"szido", 10},  {"szhely", 20}, {"anev", 20},
    {"anev1", 20}, {"anev2", 20}, {"irsz", 4},   {"varos", 20},  {"utca", 20},   {"kozter", 20},
    {"hazsz", 11}, {"fogjel", 2}, {"tol", 10},   {"ig", 10},     {"neme", 1},    {"bank", 26},
    {"feor", 4},   {"allamp", 3}, {"nystat", 1}, {"ledora", 10}, {"oraber", 10}, {"napiber", 10},
}};

namespace {

// The sum of the 30 widths above. The two must change together, or the last fields are cut off.
constexpr std::size_t k_line_width = 403;

// "A(z) d.txt fájl 3. sora" (a file without a name: "A fájl 3. sora").
std::string line_of(const std::string& file, std::size_t number) {
    return (file.empty() ? std::string("A fájl ") : "A(z) " + file + " fájl ") +
           std::to_string(number) + ". sora";
}

bool beyond_ascii(std::string_view s) {
    // Plain char may be signed; without the cast a byte such as 0xE1 would be negative and never
    // reach 0x80.
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

ImportLine split_line(std::string_view bytes, std::size_t number, const std::string& file,
                      bool utf8) {
    // A position is one byte of the code page: the fields are cut before the conversion.
    const std::string_view used = bytes.substr(0, std::min(bytes.size(), k_line_width));
    ImportLine line;
    std::size_t at = 0;
    for (std::size_t i = 0; i < k_import_layout.size(); ++i) {
        const auto w = static_cast<std::size_t>(k_import_layout[i].width);
        // substr throws for a start beyond the end, so fields past a short line's end are made
        // empty here and padded below. Of a 15-byte line adoig gets 11 bytes, dnev the last 4, and
        // the rest stay blank.
        const std::string_view part = at < used.size() ? used.substr(at, w) : std::string_view();
        at += w;
        const std::string field = std::string("(\"") + k_import_layout[i].name + "\" mező)";
        // The other system writes code page 1250; a file of UTF-8 would put other letters, and
        // other fields, in the places.
        if (utf8 && beyond_ascii(part))
            throw ImportFileError(
                line_of(file, number) +
                " UTF-8 kódolású szöveget tartalmaz, a fájlnak 1250-es kódlapúnak "
                "kell lennie " +
                field + "; az adatátvétel leállt.");
        std::string text;
        try {
            text = core::from_codepage(part, core::CodePage::Cp1250);
        } catch (const core::CodePageError&) {
            throw ImportFileError(line_of(file, number) +
                                  " olyan bájtot tartalmaz, amely az 1250-es kódlapon nem betű " +
                                  field + "; az adatátvétel leállt.");
        }
        if (text::has_control(text))
            throw ImportFileError(line_of(file, number) +
                                  " vezérlőkaraktert (pl. tabulátort) tartalmaz " + field + ": \"" +
                                  text::shown_controls(text) + "\"; az adatátvétel leállt.");
        line.fields[i] = text::pad_right(text, w);
    }
    return line;
}

} // namespace

const std::string& ImportLine::operator[](std::string_view name) const {
    for (std::size_t i = 0; i < k_import_layout.size(); ++i)
        if (name == k_import_layout[i].name) return fields[i];
    // An unknown name is a mistake in the calling code, not in the file, so this is not an
    // ImportFileError and handlers of that type do not catch it.
    throw std::out_of_range("import field " + std::string(name));
}

std::vector<ImportLine> read_import_bytes(std::string_view bytes, const std::string& file) {
    // Decided once over the whole file: a field cut by bytes may split a UTF-8 character and would
    // no longer be recognised by itself.
    const bool utf8 = beyond_ascii(bytes) && text::is_utf8(bytes);
    std::vector<ImportLine> out;
    std::size_t at = 0;
    // An empty line still yields a line of blank fields, which keeps out.size() + 1 equal to the
    // line's number in the file: "a\n\nb\n" gives three lines.
    while (at < bytes.size()) {
        std::size_t end = bytes.find('\n', at);
        const std::size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        out.push_back(split_line(line, out.size() + 1, file, utf8));
        at = next;
    }
    return out;
}

std::vector<ImportLine> read_import_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ImportFileError("A(z) " + path.string() + " fájl nem olvasható.");
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    if (in.bad()) throw ImportFileError("A(z) " + path.string() + " fájl nem olvasható.");
    return read_import_bytes(bytes, path.string());
}

// Collects an optional sign, digits and at most one point after leading blanks, and stops at the
// first other character: "1.2.3" gives 1.2 and "1,5" gives 1. A point left at the end is dropped
// before parsing, so "12." is read as 12. Text that still does not parse gives 0.
Decimal leading_number(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    std::string n;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) n += s[i++];
    bool digits = false, point = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            n += c;
            digits = true;
        } else if (c == '.' && !point) {
            n += c;
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return Decimal(0);
    if (n.back() == '.') n.pop_back();
    Decimal d;
    return Decimal::try_parse(n, d) ? d : Decimal(0);
}

std::optional<Date> import_date(std::string_view s) {
    const std::string t = text::trim(s);
    // Month and day need both their digits: "2024.1.5" is too short and gives no date.
    if (t.size() != 10 || t[4] != '.' || t[7] != '.') return std::nullopt;
    const auto d = Date::parse(t);
    if (!d || d->empty()) return std::nullopt;
    return d;
}

} // namespace dax::casual
