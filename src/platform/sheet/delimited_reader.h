#pragma once
// Reading a delimited text file that another program wrote: records ended by CR LF (a bare LF is
// taken too), fields separated by one character, a field optionally enclosed in double quotes
// (a doubled quote inside stands for one; a line end inside quotes belongs to the field),
// decoded from the file's code page.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "core/codepage.h"
#include "platform/sheet/cell.h"

namespace dax::platform::sheet {

// A field of a record that cannot be taken as text.
struct FieldFault {
    std::size_t field = 0; // from 0
    TextFault why;
};

struct DelimitedLine {
    std::size_t number = 0;          // the file's line on which the record begins, from 1
    std::vector<std::string> fields; // in UTF-8; a faulty field empty
    std::vector<FieldFault> faults;  // the fields that cannot be taken, in order
};

// Every record of the file; an empty last line is dropped. A field with a byte that the code
// page does not define, or with a control character (a line end inside quotes, a tab, NUL, C1),
// is named in its record's `faults`. A file that is well-formed UTF-8 while a single-byte code
// page is expected names the field of each record that holds a character beyond ASCII: such a
// file would read as other letters. Throws SheetError when the file cannot be read.
std::vector<DelimitedLine> read_delimited_lines(const std::filesystem::path& file, char separator,
                                                core::CodePage codepage);

// The fields of every record, in UTF-8. Throws SheetError when the file cannot be read or a
// field cannot be taken, naming the file, the line and the field.
std::vector<std::vector<std::string>> read_delimited(const std::filesystem::path& file,
                                                     char separator, core::CodePage codepage);

// Every line of a text file of lines (no fields), as read_delimited_lines() reads a record of
// one field: a line end is CR LF or LF, and a bare CR inside a line is a control character.
std::vector<DelimitedLine> read_text_lines(const std::filesystem::path& file,
                                           core::CodePage codepage);

// The notice of the lines of a file that cannot be read: "A(z) <file> fájl ezen sorai nem
// olvashatók, kimaradnak:" and the lines, at most 20 of them.
std::string unreadable_notice(const std::string& file, const std::vector<std::string>& lines);

// The fields of one line (without its line end), as they stand.
std::vector<std::string> split_delimited(std::string_view line, char separator);

} // namespace dax::platform::sheet
