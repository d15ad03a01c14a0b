#include "app/context.h"

#include "app/workstation.h"
#include "schema/catalogue.h"

namespace dax::app {

std::unique_ptr<platform::store::Database> AppContext::open_env(bool exclusive) const {
    platform::store::OpenOptions o;
    o.database = database_file();
    if (!workdir.empty()) o.work_file = work_file(workdir, workstation);
    o.exclusive = exclusive;
    return platform::store::Database::open(schema::catalogue(), o);
}

} // namespace dax::app
