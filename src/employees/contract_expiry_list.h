#pragma once
// The contract-expiry list of the master form's contract page ("Lejár"): the firm's
// fixed-term contracts in the order of their end, in the work table "W" + workstation id +
// "MZX", printed with the report definition `mszerle`.
#include <string>
#include <string_view>

#include "forms/report_output.h"
#include "platform/prompt/ui.h"
#include "platform/store/database.h"

namespace dax::employees {

// Builds the work table: one row for every employee of the firm (leavers included, in name
// order) whose fixed-term contract end is set. Returns the rows written.
long build_mszerle(platform::store::Database& env, std::string_view workstation,
                   std::string_view cazon);

// Builds and prints it; with no row, "Nincs kitöltött munkaszerződés lejárati dátum." and no
// report. False when nothing was printed.
bool mszerle(platform::store::Database& env, std::string_view workstation, std::string_view cazon,
             const forms::ReportContext& ctx, platform::prompt::Ui& ui);

} // namespace dax::employees
