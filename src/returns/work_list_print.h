#pragma once
// The printing of a return form's work table through the report dialog `lst`.
#include <string>

#include "forms/context.h"
#include "forms/report_output.h"
#include "platform/prompt/ui.h"
#include "platform/store/database.h"

namespace dax::returns {

// Prints `W<ws><code>` in the tag `order` ("": as stored) with the report `report`; the common
// notice instead when the table is empty, nothing when the form has not made it yet.
void print_work_list(platform::store::Database& env, const forms::AppContext& app,
                     platform::prompt::Ui& ui, const std::string& code, const std::string& order,
                     const std::string& report, forms::ReportContext ctx);

} // namespace dax::returns
