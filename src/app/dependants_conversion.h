#pragma once
// `eltart`: the one-off conversion that rebuilds the dependants of every firm from the further
// personal data table (tstb.dbf) of an old data folder. Nothing in the menu opens it.
#include <string>

#include "forms/context.h"
#include "platform/prompt/ui.h"
#include "platform/store/database.h"
#include "platform/store/dbf/dbf.h"

namespace dax::app {

inline constexpr int k_old_dependant_slots = 6;

// Empties `eltart` of every firm and fills it from the old table: for each row and each slot
// 1 to 6 with a name, one dependant with the key `cazon` + `azon`, the birth date of the slot,
// and the name split at its first blank (`csnev` up to and including the blank, `utnev1` the
// rest; a name without a blank is all `csnev`, with one blank in `utnev1`). Deleted old rows
// are passed over. One transaction on an exclusively opened environment; returns the number of
// dependants written. Throws StoreError (DbfError when the old table lacks a field).
int convert_dependants(platform::store::Database& exclusive_db,
                       const platform::store::dbf::Table& old_tstb);

class DependantsConversion {
public:
    static constexpr const char* k_form = "eltart";
    static constexpr const char* k_caption = "Eltartottak átvétele a régi adatokból";

    explicit DependantsConversion(const forms::AppContext& ctx) : ctx_(ctx) {}

    // Only for the administrator: a question that says every firm's dependants are replaced,
    // the old data folder chosen with the folder chooser, its tstb.dbf read, the conversion, and
    // a notice with the number written. False when it was refused, cancelled or failed (with
    // a "HIBA" message); nothing is written then.
    bool run(platform::prompt::Ui& ui);

private:
    const forms::AppContext& ctx_;
};

} // namespace dax::app
