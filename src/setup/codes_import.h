#pragma once
// Code lists read from spreadsheets: the collection places of a firm and the full list of
// occupation codes.
#include <filesystem>
#include <string>
#include <vector>

#include "forms/row_buffer.h"
#include "forms/unfit_values.h"
#include "platform/store/database.h"
#include "platform/store/errors.h"

namespace dax::setup {

struct CodeRow {
    std::string megn;
    std::string kod;
    std::string extra;   // a third column where the list has one (weekly hours of an occupation)
    std::size_t row = 0; // the worksheet's row, from 1
    std::vector<forms::UnfitValue> cut = {}; // values the reading cut, named whole
};

// The first worksheet of an .xls or .xlsx file, one entry per worksheet row: column 1 the name
// (cut to 30 characters), column 2 the code (cut to 6), as text. Throws
// platform::sheet::SheetError when the file cannot be read.
std::vector<CodeRow> read_collection_places(const std::filesystem::path& file);

// Appends each row whose code (trimmed, in upper case) the firm's collection places lack, in
// order; rows with a blank code are passed over. Returns the rows appended.
int add_collection_places(forms::RowBuffer& gyhely, const std::string& cazon,
                          const std::vector<CodeRow>& rows);

// The occupation list as the statistics office publishes it: the first worksheet, column 1 the
// code, column 2 the title, an optional column 3 the weekly hours. Only four-digit codes are
// occupations; group headings and title rows are passed over.
std::vector<CodeRow> read_occupations(const std::filesystem::path& file);

// The values of the rows that the table's fields cannot hold whole (or that are not UTF-8).
std::vector<forms::UnfitValue> unfit_code_values(const platform::store::TableDef& def,
                                                 const std::vector<CodeRow>& rows);

// Appends the occupations whose code the list lacks (names of codes already there stay as the
// office keeps them). Returns the rows appended.
int add_occupations(forms::RowBuffer& feor, const std::vector<CodeRow>& rows);

// Replaces the postcode table `oepir` with the rows of a spreadsheet or a tab- or
// semicolon-separated text file: postcode in the first column, town in the second; rows without
// a four-digit postcode or a town (headings) are skipped. A file without such rows changes
// nothing. Returns the number of rows loaded; one transaction. A town that the table cannot
// hold whole (or that is not UTF-8 text, or holds a control character) throws UnfitValuesError
// naming every such value, and nothing is changed; a text file is read as UTF-8, and a field it
// cannot take throws platform::sheet::SheetError naming the line and the field.
long import_postcodes(platform::store::Database& db, const std::filesystem::path& file);

class UnfitValuesError : public platform::store::StoreError {
public:
    UnfitValuesError(const std::filesystem::path& file,
                     const std::vector<forms::UnfitValue>& values);
};

} // namespace dax::setup
