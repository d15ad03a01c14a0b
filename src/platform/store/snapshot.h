#pragma once
// A consistent copy of the data directory's database while other workstations write: SQLite's
// online backup takes every page inside one read transaction, so the copy holds either all of a
// commit or none of it.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/database.h"

namespace dax::platform::store {

struct SnapshotOptions {
    // Tables whose rows are removed from the copy (never from the source); the copy is then
    // vacuumed, so that nothing of those rows survives in its free pages.
    std::vector<std::string> emptied;
};

// Writes the committed state of `db`'s database file to `target`: first under a temporary name
// beside it, renamed to `target` only when complete, so that a failure leaves no half copy and
// an older file of that name stays until then. Refused (StoreError) inside an edit of `db`,
// whose buffered changes are not the file's yet; BusyError when another workstation holds the
// file past the retry time.
void snapshot(Database& db, const std::filesystem::path& target,
              const SnapshotOptions& options = {});

} // namespace dax::platform::store
