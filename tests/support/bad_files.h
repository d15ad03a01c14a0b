#pragma once
// The bad files that every import of the program is fed. Each import's test makes them from a
// good file of its own shape (a workbook, a delimited or a fixed-width text file): one text
// field of one row is given a bad value, or the whole file is replaced; the test says what the
// import does with each, and checks that the data directory is left as it was, byte for byte,
// where the import books nothing.
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/codepage.h"

namespace dax::testing {

enum class BadFile {
    Empty,         // no byte at all
    BadByte,       // one byte that the file's code page leaves undefined
    Control,       // a control character in a text field
    HugeLine,      // a line (a cell) of 5 MB
    OverLong,      // a text one character longer than its field
    Formula,       // a text that looks like a formula: data, to be stored as it stands
    WrongCodePage, // a text file in UTF-8 where a code page is read; text in place of a workbook
};

struct BadFileCase {
    BadFile kind;
    std::string what;  // for the test's trace
    std::string value; // the text field's value (empty for Empty and WrongCodePage)
};

// The cases for a text field of `width` characters whose good value is `good`: the control
// characters CR LF, LF, TAB, NUL and the C1 control U+0085 one case each, and the texts "=1+1",
// "+36 1 234 5678" and "@SUM(A1)" one case each. A bad byte stands in the value as
// k_bad_byte, which the writers below turn into the byte.
std::vector<BadFileCase> bad_file_cases(std::string_view good, std::size_t width);

// U+E000 (private use): where the writers put the bad byte.
inline constexpr std::string_view k_bad_byte = "\xEE\x80\x80";

// The text in the code page (nullopt: UTF-8), k_bad_byte as a byte that the code page leaves
// undefined: 0x98 in code page 1250, 0xFF in UTF-8.
std::string file_bytes(std::string_view utf8, std::optional<core::CodePage> cp);

// Lines ended by CR LF, each in the code page as file_bytes() gives it. False, and no file, when
// the code page has no byte for a character (code page 1250 has no C1 control).
bool write_lines(const std::filesystem::path& file, const std::vector<std::string>& lines,
                 std::optional<core::CodePage> cp);

// A workbook (.xlsx) of text cells written by hand, so that a cell may hold what a spreadsheet
// program would not write: 5 MB of text, a byte that is no UTF-8 (k_bad_byte). Control
// characters are escaped as spreadsheets escape them (_x000D_); an empty text is no cell.
void write_text_workbook(const std::filesystem::path& file,
                         const std::vector<std::vector<std::string>>& rows);

// Every file under the folder (its path from the folder) with its bytes.
std::map<std::string, std::string> folder_bytes(const std::filesystem::path& dir);

} // namespace dax::testing
