#pragma once
// The write-back of the month's employment fields to the employee master record (`fot_upd`),
// used by the save and by the calculation of a month.
#include "payroll/month_checks.h"
#include "platform/prompt/ui.h"
#include "platform/store/database.h"
#include "schema/install_settings.h"

namespace dax::payroll {

// The employment fields that the month's pay record gives back to `fotorzs`.
inline constexpr const char* k_written_back[] = {"besber1", "nap",    "berkod1", "fogjel1",
                                                 "fh",      "gyhely", "alkmin"};

// When the pay record `m.ber` belongs to the employee `m.azon`, overwrites each of the seven
// fields of the master record that differs (the contract wage only on the last day of the
// working date's month), written at once, and returns true. Otherwise shows the nine-line
// "HIBA" box with the developers' support address (`developer_email` of the installation's
// settings), writes nothing and returns false. Without a pay record there is nothing to write:
// true.
bool fot_upd(platform::store::Database& db, const MonthRecords& m, platform::prompt::Ui& ui,
             const schema::InstallSettings& settings = schema::InstallSettings::installed());

} // namespace dax::payroll
