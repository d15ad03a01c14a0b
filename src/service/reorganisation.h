#pragma once
// The reorganisation of the data directory `ind` ("Adatok újraszervezése"): the deleted rows of
// every table of the index schema removed and the tags rebuilt, the leavers' mark recomputed so
// that leavers sort after the employed, and the choice of the work directory.
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/store/database.h"

namespace dax::service {

// The tables of the run, in order.
const std::vector<std::string>& reorganised_tables();
// The tables that the run passes over in silence when the database lacks them.
bool present_only(const std::string& table);

using Status = std::function<void(const std::string&)>;
using TableFailure = std::function<void(const std::exception&, const std::string& table)>;

// Packs and reindexes every table of reorganised_tables() in order, each in one transaction,
// showing each name in upper case. Every tag that the schema declares is built from its declared
// key, the missing ones created; a further tag that the file holds is kept. `db` is opened
// exclusively. A table that cannot be done (a missing one among them) goes to `failed` and the run
// goes on with the next. True when every table was done.
bool reorganise(platform::store::Database& db, const Status& status, const TableFailure& failed);

// Every `fotorzs` row of every firm: `szn` "K" with a leaving date, else blank, in one
// transaction, the name shown on the way. Returns the rows changed.
long mark_leavers(platform::store::Database& db, const Status& status);

// The work directory file of the data directory.
inline constexpr const char* k_work_dir_file = "wkdir.ini";
inline constexpr const char* k_work_dir_default = "~/daxwk/";
// What the text box shows: the file's whole content, or the default when missing or empty.
std::string work_dir_shown(const std::filesystem::path& data_dir);
// Writes the file anew holding exactly `folder` with a trailing "/" and no line end; returns it.
std::string write_work_dir(const std::filesystem::path& data_dir, std::string folder);

} // namespace dax::service
