#pragma once
// Conversion between UTF-8 and the code pages of the files that peers read.
#include <stdexcept>
#include <string>
#include <string_view>

namespace dax::core {

// Utf8: a file that another program wrote in UTF-8; reading it checks that it is well-formed.
enum class CodePage { Cp1250, Cp852, Iso8859_2, Utf8 };

class CodePageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The code page's name as messages give it: "CP1250", "CP852", "ISO-8859-2", "UTF-8".
const char* codepage_name(CodePage cp);

// Throws CodePageError naming the first character that the code page lacks.
std::string to_codepage(std::string_view utf8, CodePage cp);
// Throws CodePageError on a byte that the code page does not define.
std::string from_codepage(std::string_view bytes, CodePage cp);

// The code-page 1250 byte of a character, or -1 when the code page lacks it. Sorting and
// comparing texts by these bytes gives the order the tables use (Ő before Ö, Ű before Ü).
int cp1250_byte(char32_t c);
// Compares two UTF-8 texts in code-page 1250 byte order (<0, 0, >0). Characters outside the
// code page sort after every code-page character, by code point.
int compare_cp1250(std::string_view a, std::string_view b);

} // namespace dax::core
