#pragma once
// Bringing a data directory to the program's version.
#include <filesystem>

#include "platform/prompt/ui.h"

namespace dax::schema {

// Creates the database file of a new data directory, adds every catalogued table that the file
// lacks and loads the delivered data into the tables it created. The version steps of older
// data directories come here, before the tables are completed. Errors are thrown (StoreError).
bool fmodi(const std::filesystem::path& database_file, const std::filesystem::path& delivered,
           platform::prompt::Ui& ui);

} // namespace dax::schema
