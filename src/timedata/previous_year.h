#pragma once
// The previous year's data directory beside this one (`../dax16w/` for 2017), as the holiday
// parts read it: opened once per form, read only, and left out when it is missing.
#include <memory>

#include "forms/context.h"
#include "platform/store/database.h"

namespace dax::timedata {

class PreviousYear {
public:
    // Opens the directory of `working_year` − 1 beside the data directory; nothing when it is
    // missing or cannot be read.
    void open(const forms::AppContext& app, int working_year);
    // Null when the previous year is left out.
    platform::store::Database* db() const { return db_.get(); }

private:
    std::unique_ptr<platform::store::Database> db_;
};

} // namespace dax::timedata
