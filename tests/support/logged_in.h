#pragma once
// The administrator logged in, as the login leaves the context: the session user is set and the
// rights check is installed, so that every working form passes it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/rights.h"
#include "forms/context.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "schema/catalogue.h"

namespace dax::testing {

inline void log_in_administrator(forms::AppContext& ctx) {
    ctx.session_user = std::string(app::k_administrator);
    app::install_rights_check(ctx);
}

// The program's context on a new data directory, as a form finds it: workstation GEP1 with its
// work file in `work`, the administrator logged in, every catalogued table created.
inline std::unique_ptr<platform::store::Database>
open_new_data_dir(forms::AppContext& app, const std::filesystem::path& data,
                  const std::filesystem::path& work) {
    app.data_dir = data;
    app.workstation = "GEP1";
    app.workdir = work.string() + "/";
    log_in_administrator(app);
    platform::store::OpenOptions o;
    o.database = app.database_file();
    o.work_file = work / "WGEP1.db";
    o.create = true;
    auto db = platform::store::Database::open(schema::catalogue(), o);
    db->create_missing_tables();
    return db;
}

// Appends a row with the given fields; its record number.
inline std::int64_t
append_row(platform::store::Database& db, const std::string& table,
           const std::vector<std::pair<std::string, platform::store::Value>>& fields) {
    platform::store::Cursor c = db.cursor(table);
    c.append_blank();
    for (const auto& [f, v] : fields)
        c.replace(f, v);
    return c.recno();
}

} // namespace dax::testing
