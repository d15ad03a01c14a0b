#pragma once
// The payslips for a character (matrix) printer: the copy `bjx` of the payslip table in the
// older xBase layout (character fields in code page 852, memos as they stand in 1250), and the
// printer stream rendered from the table's rows with the printer's control codes, box
// characters and accented letters in code page 852.
#include <filesystem>
#include <string>

#include "platform/store/database.h"

namespace dax::payslips {

// Where the copy and the printer stream go: the installation's settings "bjx_folder" (default
// the working directory) and "bjx_printer" (a device or a file; default bjx.prn in the working
// directory).
struct CharPrinterPaths {
    std::filesystem::path folder;
    std::filesystem::path printer;
    static CharPrinterPaths of(const std::string& workdir);
};

// Writes `folder`/bjx.dbf and bjx.dbt from the payslip table in the order of its tag `azon`.
void write_bjx(platform::store::Database& db, const std::string& table,
               const std::filesystem::path& folder);

// The printer stream of the payslip table (tag `azon` order), as bytes in code page 852.
std::string bjdos(platform::store::Database& db, const std::string& table);

} // namespace dax::payslips
