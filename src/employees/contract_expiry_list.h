#pragma once
// The contract-expiry list of the master form's contract page ("Lejár"): the firm's
// fixed-term contracts in the order of their end, in the work table "W" + workstation id +
// "MZX", printed with the report definition `mszerle`.
#include <string>
#include <string_view>

#include "common/lst.h"
#include "platform/store/database.h"
#include "platform/ui/ui.h"

namespace dax::employees {

// Builds the work table: one row for every employee of the firm (leavers included, in name
// order) whose fixed-term contract end is set. Returns the rows written.
long build_mszerle(platform::store::Database& env, std::string_view workstation,
                   std::string_view cazon);

// Builds and prints it; with no row, "Nincs kitöltött munkaszerződés lejárati dátum." and no
// report. False when nothing was printed.
bool mszerle(platform::store::Database& env, std::string_view workstation, std::string_view cazon,
             const common::ReportContext& ctx, platform::ui::Ui& ui);

} // namespace dax::employees
