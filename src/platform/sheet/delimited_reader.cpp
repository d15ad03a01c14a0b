#include "platform/sheet/delimited_reader.h"

#include <fstream>
#include <sstream>

#include "platform/sheet/cell.h"

namespace dax::platform::sheet {

std::vector<std::string> split_delimited(std::string_view line, char separator) {
    std::vector<std::string> fields;
    std::string f;
    bool quoted = false, in_quotes = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (in_quotes) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                f += '"';
                ++i;
            } else if (c == '"') {
                in_quotes = false;
            } else {
                f += c;
            }
        } else if (c == '"' && f.empty() && !quoted) {
            in_quotes = quoted = true;
        } else if (c == separator) {
            fields.push_back(std::move(f));
            f.clear();
            quoted = false;
        } else {
            f += c;
        }
    }
    fields.push_back(std::move(f));
    return fields;
}

std::vector<std::vector<std::string>> read_delimited(const std::filesystem::path& file,
                                                     char separator, core::CodePage codepage) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SheetError("A(z) " + file.string() + " fájl nem olvasható.");
    std::ostringstream buf;
    buf << in.rdbuf();
    std::string text;
    try {
        text = core::from_codepage(buf.str(), codepage);
    } catch (const core::CodePageError& e) {
        throw SheetError("A(z) " + file.string() + " fájl nem olvasható: " + e.what());
    }
    std::vector<std::vector<std::string>> lines;
    // A UTF-8 file may begin with the byte-order mark.
    std::size_t start =
        codepage == core::CodePage::Utf8 && text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(split_delimited(line, separator));
        start = end + 1;
    }
    return lines;
}

} // namespace dax::platform::sheet
