#pragma once
// A reader of return import files that follows the form filler's import rules: the file is
// ISO-8859-2, lines end in CR LF, each line is trimmed and split at its first "=", only the
// lines up to the figure of "$sorok_száma=" count, and a data line's key is all digits with an
// optional "[n]", n from 1. Whatever breaks a rule fails the test that reads the file.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/codepage.h"
#include "core/text.h"

namespace dax::testing {

struct ImportedField {
    std::string code;
    std::optional<long> index;
    std::string value;
};

struct ImportedFile {
    std::string raw;                   // the bytes as stored
    std::vector<std::string> lines;    // decoded, trimmed
    std::vector<std::string> header;   // the "$" lines as "key=value"
    std::vector<ImportedField> fields; // the data lines in order
    long declared_lines = -1;

    // "code=value" or "code[n]=value" of every data line, for comparing whole files.
    std::vector<std::string> field_lines() const {
        std::vector<std::string> out;
        for (const auto& f : fields)
            out.push_back(f.code + (f.index ? "[" + std::to_string(*f.index) + "]" : "") + "=" +
                          f.value);
        return out;
    }
    bool has_code(const std::string& code) const {
        for (const auto& f : fields)
            if (f.code == code) return true;
        return false;
    }
};

inline ImportedFile read_import_file(const std::filesystem::path& path) {
    ImportedFile out;
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << "no file " << path;
    std::ostringstream ss;
    ss << in.rdbuf();
    out.raw = ss.str();
    const std::string text = core::from_codepage(out.raw, core::CodePage::Iso8859_2);
    EXPECT_TRUE(text.size() >= 2 && text.substr(text.size() - 2) == "\r\n")
        << "the last line does not end in CR LF";
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = text.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "a line without CR LF at the end of the file";
        if (end == std::string::npos) break;
        const std::string line = text.substr(start, end - start);
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "a bare CR or LF: " << line;
        EXPECT_LE(text::width(line), 100u) << line;
        out.lines.push_back(text::trim(line));
        start = end + 2;
    }
    for (std::size_t i = 0; i < out.lines.size(); ++i) {
        const std::string& line = out.lines[i];
        const auto eq = line.find('=');
        EXPECT_NE(eq, std::string::npos) << "a line without '=': " << line;
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        if (!key.empty() && key[0] == '$') {
            out.header.push_back(line);
            if (key == "$sorok_száma") out.declared_lines = std::stol(value);
            continue;
        }
        if (out.declared_lines >= 0 && static_cast<long>(i) >= out.declared_lines) {
            ADD_FAILURE() << "a line past the declared count is not imported: " << line;
            continue;
        }
        ImportedField f;
        f.value = value;
        const auto bracket = key.find('[');
        f.code = key.substr(0, bracket);
        if (bracket != std::string::npos) {
            EXPECT_EQ(key.back(), ']') << key;
            f.index = std::stol(key.substr(bracket + 1, key.size() - bracket - 2));
            EXPECT_GE(*f.index, 1) << key;
        }
        bool digits = !f.code.empty();
        for (char c : f.code)
            digits = digits && std::isdigit(static_cast<unsigned char>(c));
        EXPECT_TRUE(digits) << "a key that is not a field code: " << key;
        out.fields.push_back(std::move(f));
    }
    EXPECT_EQ(out.declared_lines, static_cast<long>(out.lines.size()))
        << "the count line does not count every line";
    return out;
}

} // namespace dax::testing
