#include "schema/upgrade.h"

#include "schema/catalogue.h"
#include "schema/delivered.h"

namespace dax::schema {

namespace {

// Documents of the installation that a data directory works with: a new one gets its copy.
void copy_delivered_documents(const std::filesystem::path& delivered,
                              const std::filesystem::path& data_dir) {
    std::error_code ec;
    for (const char* name : {"munkasz.odt"})
        if (std::filesystem::exists(delivered / name, ec) &&
            !std::filesystem::exists(data_dir / name, ec))
            std::filesystem::copy_file(delivered / name, data_dir / name, ec);
}

} // namespace

bool fmodi(const std::filesystem::path& database_file, const std::filesystem::path& delivered,
           platform::prompt::Ui&) {
    const bool fresh = !std::filesystem::exists(database_file);
    platform::store::OpenOptions o;
    o.database = database_file;
    o.create = true;
    auto db = platform::store::Database::open(catalogue(), o);
    auto created = db->create_missing_tables();
    load_delivered(*db, created, delivered);
    if (fresh) copy_delivered_documents(delivered, database_file.parent_path());
    return true;
}

} // namespace dax::schema
