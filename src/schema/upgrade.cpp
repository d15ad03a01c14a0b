#include "schema/upgrade.h"

#include <algorithm>

#include "core/text.h"
#include "platform/store/cursor.h"
#include "schema/catalogue.h"
#include "schema/column_completion.h"
#include "schema/delivered.h"
#include "schema/field_code_maps.h"
#include "schema/version_steps.h"

namespace dax::schema {

namespace store = platform::store;

namespace {

// Documents of the installation that a data directory works with: a new one gets its copy.
void copy_delivered_documents(const std::filesystem::path& delivered,
                              const std::filesystem::path& data_dir) {
    std::error_code ec;
    for (const std::string& name : delivered_documents())
        if (std::filesystem::exists(delivered / name, ec) &&
            !std::filesystem::exists(data_dir / name, ec))
            std::filesystem::copy_file(delivered / name, data_dir / name, ec);
}

// The stamp of the data directory; blank when the constants lack the field or the row.
std::string stamp_of(store::Database& db) {
    if (!db.def("kkonst").field("version1")) return {};
    auto k = db.cursor("kkonst");
    k.go_top();
    return k.eof() ? std::string() : text::trim(k.str("version1"));
}

void write_stamp(store::Database& db) {
    store::Transaction tx(db);
    auto k = db.cursor("kkonst");
    k.go_top();
    if (!k.eof()) k.replace("version1", k_version);
    tx.commit();
}

} // namespace

std::string upgrade_notice() {
    return std::string("A program módositást hajtott végre az adatbázisban.\nA verzió száma: ") +
           k_version;
}

const std::vector<std::string>& delivered_documents() {
    static const std::vector<std::string> names = {"munkasz.odt", "kerki.odt"};
    return names;
}

bool fmodi(const std::filesystem::path& database_file, const std::filesystem::path& delivered,
           platform::prompt::Ui& ui, int busy_timeout_ms) {
    const bool fresh = !std::filesystem::exists(database_file);
    store::OpenOptions o;
    o.database = database_file;
    o.create = true;
    o.busy_timeout_ms = busy_timeout_ms;
    bool due = false;
    std::vector<std::string> created;
    {
        auto db = store::Database::open(catalogue(), o);
        created = db->create_missing_tables();
        // A constants table without its row would leave every calculation without rates:
        // it gets the delivered row, stamp included, as a new data directory does.
        if (std::find(created.begin(), created.end(), "kkonst") == created.end() &&
            db->cursor("kkonst").reccount() == 0)
            created.push_back("kkonst");
        load_delivered(*db, created, delivered);
        // Rule tables made now get the general rules of the codes, for the clerk's accounts.
        if (std::find_if(created.begin(), created.end(), [](const std::string& t) {
                return t == "fldjog" || t == "fldlev";
            }) != created.end())
            add_general_item_rules(*db);
        load_supplied_maps(*db, delivered);
        if (fresh) copy_delivered_documents(delivered, database_file.parent_path());
        due = !layout_differences(*db).empty() || stamp_of(*db) != k_version;
        if (!due) {
            force_rates(*db);
            complete_delivered_lists(*db, delivered, created);
            return true;
        }
    }

    // Every other workstation must be out of the data directory from here on.
    o.create = false;
    o.exclusive = true;
    bool stepped = false;
    {
        auto db = store::Database::open(catalogue(), o);
        complete_columns(*db, layout_differences(*db));
        force_rates(*db);
        complete_delivered_lists(*db, delivered, created);
        if (stamp_of(*db) != k_version) {
            run_version_steps(*db, database_file.parent_path(), delivered);
            write_stamp(*db);
            stepped = true;
        }
    }
    if (stepped) ui.message(k_upgrade_title, upgrade_notice());
    return true;
}

} // namespace dax::schema
