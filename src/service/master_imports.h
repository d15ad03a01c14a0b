#pragma once
// The spreadsheet imports of the special-tasks form: a new firm with its staff, more staff for an
// existing firm (with disability, education and security-guard data and three opening pay items),
// and security guards into the casual workers' register. The sheets stand in fixed column orders;
// each import writes every row in one transaction, or nothing.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/unfit_values.h"
#include "platform/store/database.h"

namespace dax::service {

// One column of an import sheet: its name in the review window, its width there, and its
// caption in the column question.
struct ImportColumn {
    const char* name;
    int width;
    const char* caption;
};
const std::vector<ImportColumn>& new_firm_columns();  // 30
const std::vector<ImportColumn>& extending_columns(); // 46
const std::vector<ImportColumn>& casual_columns();    // 14

// One sheet row: the cells as text, one per column of the import (missing cells empty).
using ImportRow = std::vector<std::string>;

// The first worksheet's rows by column position, each cut to `columns` cells, the rows whose
// name (column `name_column`, 0-based) is empty dropped. Throws SheetError.
std::vector<ImportRow> read_import_sheet(const std::filesystem::path& file, std::size_t columns,
                                         std::size_t name_column);

// The seven fields of the new firm as the form holds them.
struct NewFirm {
    std::string cazon, nev, irsz, varos, utca, ktjell, hazsz;
};
// Why the firm fields cannot start an import (empty: they can): a field missing, or a firm code
// that is not three letters A to Z.
std::string new_firm_refusal(const NewFirm& firm);
// Why a firm code cannot start an extending or casual import (empty: it can): the code missing
// (title "HIBA") or no such firm (title "NEM INDUL").
struct Refusal {
    std::string title, text;
};
std::optional<Refusal> existing_firm_refusal(platform::store::Database& db, std::string_view cazon);
bool firm_exists(platform::store::Database& db, std::string_view cazon);

// What an import did: the rows written, the firm's counter at the end; or the values that do not
// fit their fields, and then nothing was written.
struct ImportOutcome {
    int written = 0;
    std::int64_t counter = 0;
    std::vector<forms::UnfitValue> unfit;
};
using RowProgress = std::function<void(std::size_t row, std::size_t rows)>;

// The helpers of the imports, exposed for their own tests.
std::string marital_code(std::string_view cskod); // "S", "T", "Y" or "N"
std::string wage_form(std::string_view besber);   // "19" below 10000, else "11"
std::string taj_of(std::string_view cell);        // nine digits of a TAJ written with separators
int weekly_hours(std::string_view hetiido);       // 40 for "teljes" (any case), else 20

// Creates the firm and its employees (numbered 1, 2, ... under the firm's new counter), booked
// into the working month `evho`. Throws StoreError when a write fails (nothing is written).
ImportOutcome import_new_firm(platform::store::Database& db, const NewFirm& firm,
                              const std::vector<ImportRow>& rows, std::string_view evho,
                              const RowProgress& progress = {});
// Adds employees to an existing firm, numbered on from its counter; a number already in use
// (the key, or a person number of the same value) is passed over.
ImportOutcome import_extending(platform::store::Database& db, std::string_view cazon,
                               const std::vector<ImportRow>& rows, std::string_view evho,
                               const RowProgress& progress = {});
// Adds casual workers to the firm's register, numbered on from `ceg.alkmvmx`; a tax id the
// firm's register already holds skips its row, and its number is given to nobody.
ImportOutcome import_casual(platform::store::Database& db, std::string_view cazon,
                            const std::vector<ImportRow>& rows, const RowProgress& progress = {});

} // namespace dax::service
