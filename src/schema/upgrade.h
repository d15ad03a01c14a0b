#pragma once
// Bringing a data directory to the program's version.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/prompt/ui.h"

namespace dax::schema {

// The version stamp of this build, kept in `kkonst.version1`.
inline constexpr const char* k_version = "dax171235";

// The documents of the installation that a new data directory gets its own copy of, which the
// clerk may then edit there ("munkasz.odt", "kerki.odt").
const std::vector<std::string>& delivered_documents();

// The notice shown after the version steps ran.
inline constexpr const char* k_upgrade_title = "KÖZLEMÉNY";
std::string upgrade_notice();

// `fmodi`, at every start. Creates the database file of a new data directory, adds every
// catalogued table that the file lacks and loads the delivered data into the tables it created
// (a new data directory is stamped by its delivered constants; rule tables made now get the
// general rules of the pay-item and deduction codes). Then it compares each table's
// layout with its declaration and reads the stamp: when a field is missing, narrower or of
// another type, or the stamp is not this build's, it reopens the database exclusively (another
// workstation in the data directory gives the store's BusyError, and nothing has changed),
// completes the columns, forces the rates and, for another stamp, runs the version steps,
// writes the stamp last and shows the notice. Otherwise it only forces the rates. Either way
// the delivered occupation and postcode lists are completed once (complete_delivered_lists), and
// a field-code map not yet supplied is loaded from a file that supplies it (load_supplied_maps).
// Errors are thrown (StoreError, TrashError).
bool fmodi(const std::filesystem::path& database_file, const std::filesystem::path& delivered,
           platform::prompt::Ui& ui, int busy_timeout_ms = 10'000);

} // namespace dax::schema
