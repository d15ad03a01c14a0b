#pragma once
// Fixed-width and delimited text files, written whole or not at all, in the code page that the
// reader of the file expects.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/codepage.h"
#include "core/decimal.h"
#include "platform/sheet/cell.h"
#include "platform/sheet/replace_file.h"

namespace dax::platform::sheet {

enum class Align { Left, Right };

// The text in exactly `width` characters: padded with blanks, or cut (a right-aligned text keeps
// its last characters, as a number does).
std::string fixed(std::string_view text, std::size_t width, Align align = Align::Left);
// The number right-aligned in `width` characters with `decimals` places, rounded half away from
// zero (xBase STR). Throws SheetError when it does not fit: a cut number would be a wrong one.
std::string fixed_number(Decimal value, std::size_t width, int decimals = 0);
// The values joined by `separator`. Throws SheetError when a value holds the separator or a
// control character (a line break), which would shift the columns of the reader.
std::string delimited(const std::vector<std::string>& values, char separator);
// Throws SheetError naming the row (from 1), the field and the value when the text of a field
// holds a control character: the file's reader would take a line break or a tab in it as the end
// of a line or of a field, and another control as who knows what.
void check_field_text(std::size_t row, std::string_view field, std::string_view value);

class TextFile {
public:
    // Lines are converted from UTF-8 to `codepage` (nullopt: kept in UTF-8) and ended by
    // `line_end`. Throws SheetError when the temporary file cannot be made.
    explicit TextFile(std::filesystem::path target,
                      std::optional<core::CodePage> codepage = core::CodePage::Cp1250,
                      std::string line_end = "\r\n");

    // Throws core::CodePageError naming a character that the code page lacks.
    void line(std::string_view utf8);
    // Text as it is (converted, no line end added).
    void write(std::string_view utf8);
    // Puts the file in place of the target. Nothing of it is there before.
    void commit();

private:
    ReplaceFile file_;
    std::optional<core::CodePage> codepage_;
    std::string line_end_;
    std::ofstream out_;
};

} // namespace dax::platform::sheet
