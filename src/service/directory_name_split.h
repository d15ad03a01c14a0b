#pragma once
// `modinev`: the one-off split of the names of a whole data directory whose names were kept in
// one field, every firm at once. Nothing in the menu opens it; it is a tool of the list.
#include "forms/context.h"
#include "platform/prompt/ui.h"
#include "platform/store/database.h"

namespace dax::service {

// What the split changed.
struct DirectorySplit {
    int employees = 0; // master records split
    int removed = 0;   // master records without name, mother's name and birth place, deleted
    int birth_names = 0;
};

// Splits every master record whose first given name is empty (the employee's and the mother's
// name, and the name key again) and every further record's birth name that is not split yet; a
// master record with no name, mother's name and birth place is deleted. One transaction.
DirectorySplit split_directory_names(platform::store::Database& db);

class DirectoryNameSplit {
public:
    static constexpr const char* k_form = "modinev";

    explicit DirectoryNameSplit(const forms::AppContext& app) : app_(app) {}
    // The rights check of the tool, then the split; a failure is told titled "HIBA" and writes
    // nothing. It announces neither its start nor its end.
    void run(platform::prompt::Ui& ui);

private:
    const forms::AppContext& app_;
};

} // namespace dax::service
