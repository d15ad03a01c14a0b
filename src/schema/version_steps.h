#pragma once
// The steps that bring the data of an earlier version's data directory to this version: each
// runs in one transaction and can run again without harm, so an upgrade that was interrupted
// runs again in full at the next start.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/database.h"

namespace dax::schema {

// The year's public holidays that fall on weekdays, "%yymmdd" each.
inline constexpr const char* k_unnep_2017 =
    "%170315%170414%170417%170501%170605%171023%171101%171225%171226";

// The forced rates of every start: `k19` 0.22, `k18` 0.11. Writes only when they differ.
void force_rates(platform::store::Database& db);

// Each step on its own (the environment opened exclusively where a table is packed).
void trim_arf15(platform::store::Database& db);     // rows before 2016.12 go; 2017 months added
void mark_old_szabi(platform::store::Database& db); // rows of other years marked deleted
void set_public_employment_start(platform::store::Database& db); // blank tstb.kftol of code 23
void trim_cado(platform::store::Database& db);                   // rows before 2017 go, packed
void trim_csktaj(platform::store::Database& db);           // rows before 2017 go, packed, reindexed
void drop_blank_firms(platform::store::Database& db);      // rows without code and name go
void set_holidays(platform::store::Database& db);          // kkonst.unnep
void convert_absence_bases(platform::store::Database& db); // once: marker "a" in kkonst.modxx
// The paying and collection places of the master records and the month records as their code
// tables hold them (" 1", not "1"), so that keys and seeks by place find them.
void mend_place_codes(platform::store::Database& db);

// At every start until done (marker "d" in kkonst.modxx, set with the rest in one transaction):
// the delivered occupation and postcode lists of data/ are completed with the rows that the
// data directory lacks, and the occupation titles first delivered wrong are corrected where a
// row still holds the wrong text; every other row stays as it is. A list whose table is among
// `created` (made and loaded whole at this start) is left as it is.
void complete_delivered_lists(platform::store::Database& db, const std::filesystem::path& delivered,
                              const std::vector<std::string>& created = {});

// The tax withheld on the payroll's own tax rows becomes their firm's own part (`h_ado1`), which
// earlier versions left 0; other rows stay.
void set_own_tax(platform::store::Database& db);
// The employment kinds that earlier versions delivered as the digits 1 to 6 take their letters
// in the master and the month records, and the kinds' table the delivered rows instead of them;
// a public employee that took its insurance code from the kind keeps it on its record.
void convert_employment_kinds(platform::store::Database& db,
                              const std::filesystem::path& delivered);

// The pay-item and deduction codes (`berkod`, `levkod`) get general posting rules (`fldjog`,
// `fldlev`): the code right-aligned, its name, no accounts, not split, for a rule table that
// holds no general row at all; firms' own rules stay as they are. A new data directory gets them
// at its first start, an earlier one with its upgrade.
void add_general_item_rules(platform::store::Database& db);

// Steps 5 to 19 in order: the clean-up of the data directory, the yearly tax records, then the
// steps above; `delivered` is the folder of the delivered files.
void run_version_steps(platform::store::Database& exclusive_db,
                       const std::filesystem::path& data_dir,
                       const std::filesystem::path& delivered);

} // namespace dax::schema
