/*
 * Derives the previous year's directory name from the working year and holds its database open
 * only if the file exists and opens.
 */
#include "timedata/previous_year.h"

#include <filesystem>

#include "schema/catalogue.h"

namespace dax::timedata {

void PreviousYear::open(const forms::AppContext& app, int working_year) {
    db_.reset();
    // 2010 gives 9, written as `dax09w`; the modulo turns 2000 into 99.
    const int yy = (working_year - 1) % 100;
    const std::string name = std::string("dax") + (yy < 10 ? "0" : "") + std::to_string(yy) + "w";
    const std::filesystem::path file = app.data_dir.parent_path() / name / "dax.db";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return;
    try {
        platform::store::OpenOptions o;
        o.database = file;
        db_ = platform::store::Database::open(schema::catalogue(), o);
    } catch (const platform::store::StoreError&) {
        db_.reset();
    }
}

} // namespace dax::timedata
