#pragma once
// The e-mail import of the employee form: addresses from a spreadsheet (column A the tax id,
// column B the address) into the employees of the firms that the user may choose.
#include <string>
#include <string_view>

#include "platform/prompt/ui.h"
#include "platform/store/database.h"

namespace dax::employees {

// The characters of a file name (without folder and spreadsheet extension) other than the
// letters A-Z, a-z and the digits, in order; empty when the name is fine.
std::string bad_filename_characters(std::string_view stem);

struct EmailImportResult {
    long incoming = 0;
    long changed = 0;
    bool stored = false;
};

// Runs the import's questions and steps through `ui`; the changes are shown as counts and
// stored in one transaction only after the user agrees.
EmailImportResult email_import(platform::store::Database& db, std::string_view user,
                               platform::prompt::Ui& ui);

} // namespace dax::employees
