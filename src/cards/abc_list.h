#pragma once
// The staff list `abc` ("ABC lista"): the employees of a range with their master data in the list
// table `ABC`, one or two chosen columns printed beside the name; and its three spreadsheet files
// written into the data directory: the hour-type pay items (`berek.xlsx`), the gross pay of every
// pay record (`bber.xlsx`) and the social-security numbers that several persons share
// (`duptaj.xlsx`).
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prompt/ui.h"
#include "platform/store/database.h"
#include "platform/store/table_def.h"

namespace dax::cards {

// The columns the user may choose, in the order of the column-choice table; each is, in any
// letter case, the name of a field of the list table.
inline constexpr std::array<const char*, 30> k_abc_columns = {
    "Azonosito", "Alkmin",    "L_neve",    "A_neve",  "Tajszam",  "Adoszam", "Szigszam", "Sz_helye",
    "Sz_ideje",  "Belep_dat", "Kilep_dat", "Bes_ber", "Bes_dat1", "Ktg_nem", "Feorsz",   "Beoszt",
    "Airsz",     "Avaros",    "Autca",     "Mvhely",  "Neme",     "Fogjel",  "Hetiido",  "Gyhely",
    "Isk_kod",   "Isk_ev",    "Bank",      "Mszerle", "Telefon",  "Meid"};

// The column-choice table (`mez`, `valaszt`) and the list table with its tag `rmez1`.
platform::store::TableDef abc_choice_table(std::string name);
platform::store::TableDef abc_list_table(std::string name);

// How the list groups its employees: by nobody, by paying place, by collection place.
enum class AbcGrouping { None, PayingPlace, CollectionPlace };

struct AbcListRun {
    std::string table; // "W" + workstation id + "ABC", created anew
    std::string cazon; // the workstation's firm
    AbcGrouping grouping = AbcGrouping::None;
    std::vector<std::int64_t> employees; // `fotorzs` record numbers, in the walk's order
    std::vector<std::string> ticked;     // the ticked column names, in the choice table's order
    std::function<void(const std::string&)> progress = [](const std::string&) {};
};

// Builds the list table; with one or two ticked columns `adat1` holds their values (as the row
// stores them, joined by a blank) and `fej1` their names, the first padded to its column's width.
// Returns the rows written.
int build_abc_list(platform::store::Database& db, const AbcListRun& run);

// What the three exports read and where they write.
struct AbcExport {
    std::string workstation;
    std::string cazon;         // the workstation's firm: the names and entry dates come from it
    std::string user;          // the session's user: only the firms this user may choose
    std::filesystem::path dir; // the data directory
    std::function<void(const std::string&)> progress = [](const std::string&) {};
};

// "Bér adatok átadása xls-be": every pay record of the user's firms, a row per hour-type pay item
// (`berkod.me` beginning with "Ó" or "O"), into `berek.xlsx`; says the count titled
// "KÖZLEMÉNY". Returns the rows written.
long export_hour_items(platform::store::Database& db, const AbcExport& ex,
                       platform::prompt::Ui& ui);

// "Bruttó bér átadása xls-be": the name, entry date and gross pay of every pay record of the
// user's firms, shown in the browse window and then copied to `bber.xlsx`.
long export_gross_pay(platform::store::Database& db, const AbcExport& ex, platform::prompt::Ui& ui);

// "Nav8": the casual workers (kind "A") and the employees ("F") of the firm that share a TAJ
// number with another person of their kind, five persons to a row of `ABX` (a sixth starts a
// further row of that number), shown in the browse window and copied to `duptaj.xlsx`.
long export_shared_taj(platform::store::Database& db, const AbcExport& ex,
                       platform::prompt::Ui& ui);

} // namespace dax::cards
