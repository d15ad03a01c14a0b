#pragma once
// The files of the wage survey handed to the employment service: the firm sheet as
// `<tax base>.dbb` and the survey rows as `<tax base>.dbf`, dBase III tables in code page 852;
// and the copy of both tables into spreadsheets.
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/store/database.h"

namespace dax::statistics {

// The files could not be written; what() says why. No file of the two names was changed.
class SurveyFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct SurveyFiles {
    std::filesystem::path dbb; // the firm sheet
    std::filesystem::path dbf; // the survey rows
};

// The survey rows' fields that the service reads, in its order.
const std::vector<std::string>& survey_file_fields();

// True for a tax base that may name the files: exactly eight digits.
bool is_tax_base(std::string_view tsz);

// Writes the firm's sheet (every field) and its survey rows (in the order of the upper-case
// names) into `folder`. Both files are written whole under other names first and only then take
// the two names, replacing older files of those names.
SurveyFiles write_survey_files(platform::store::Database& db, const std::string& cazon,
                               const std::string& tsz, const std::filesystem::path& folder);

// afszf.xlsx (the firm's sheet) and afsza.xlsx (its rows by name), every field, in `folder`.
void copy_survey_to_sheets(platform::store::Database& db, const std::string& cazon,
                           const std::filesystem::path& folder);

} // namespace dax::statistics
