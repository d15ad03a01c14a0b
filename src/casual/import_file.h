#pragma once
// The casual workers' import file: one work period a line in 30 fields of fixed width (403
// positions, no separators), written by another system in code page 1250. A shorter line leaves
// its missing fields blank; what follows position 403 is not read.
#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/date.h"
#include "core/decimal.h"

namespace dax::casual {

struct ImportField {
    const char* name;
    int width;
};
inline constexpr int k_import_fields = 30;
// The fields in file order, named as the work table `W<ws>EI` names its columns.
extern const std::array<ImportField, k_import_fields> k_import_layout;

// A line's fields in UTF-8, each as wide as the file holds it (blank-filled).
struct ImportLine {
    std::array<std::string, k_import_fields> fields;
    const std::string& operator[](std::string_view name) const;
};

// A file that cannot be read; what() is fit for a "HIBA" box.
class ImportFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The lines of the file in order (a line end is CR LF or LF; nothing after the last one is no
// line). Throws ImportFileError for a file that cannot be opened, and for a field with a byte
// that code page 1250 lacks, with a control character or, in a file of UTF-8, with a character
// beyond ASCII, naming the file, the line and the field.
std::vector<ImportLine> read_import_file(const std::filesystem::path& path);
// The same over the file's bytes; `file` names the file in the messages.
std::vector<ImportLine> read_import_bytes(std::string_view bytes, const std::string& file = {});

// A number as far as the field's text forms one from its start ("12.5 óra" is 12.5); blank or
// no digits: 0.
Decimal leading_number(std::string_view text);
// A date written yyyy.mm.dd; nullopt when it is blank or no valid date.
std::optional<Date> import_date(std::string_view text);

} // namespace dax::casual
