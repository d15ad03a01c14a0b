#pragma once
// Reading a delimited text file that another program wrote: lines ended by CR LF (a bare LF is
// taken too), fields separated by one character, a field optionally enclosed in double quotes
// (a doubled quote inside stands for one), decoded from the file's code page.
#include <filesystem>
#include <string>
#include <vector>

#include "core/codepage.h"

namespace dax::platform::sheet {

// The fields of every line, in UTF-8; an empty last line is dropped. Throws SheetError when the
// file cannot be read or holds a byte the code page does not define.
std::vector<std::vector<std::string>> read_delimited(const std::filesystem::path& file,
                                                     char separator, core::CodePage codepage);

// The fields of one line (without its line end).
std::vector<std::string> split_delimited(std::string_view line, char separator);

} // namespace dax::platform::sheet
