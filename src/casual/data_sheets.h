#pragma once
// The data sheets of the firm's casual workers (`wk22`): one row per worker of the work table
// `W<ws>ETL` in the register's order, printed by the report `efogkar`, the firm at the head of
// each sheet.
#include <string>
#include <string_view>

#include "forms/report_output.h"
#include "platform/prompt/ui.h"
#include "platform/store/database.h"

namespace dax::casual {

// The caption of a pension status (`alkt.nyugtip`, 1 to 11; below 1 counts as 1; "" above 11).
std::string pension_status_caption(int nyugtip);

// Builds `W<ws>ETL` for the firm's workers in the order `order` of `alkt` ("dnev" is the
// register's); returns the rows written.
long build_data_sheets(platform::store::Database& env, std::string_view workstation,
                       std::string_view cazon, std::string_view order = "dnev");

// `wk22`: builds the table and prints it through the report output dialog; a firm without
// workers gets no list and no message. False when nothing was printed.
bool wk22(platform::store::Database& env, platform::prompt::Ui& ui, std::string_view workstation,
          const std::string& workdir, std::string_view cazon, const forms::ReportContext& ctx,
          std::string_view order = "dnev");

} // namespace dax::casual
