/*
 * Replaces the whole `eltart` table with the dependants held in numbered slots of an old `tstb`
 * table. `run` checks the rights, asks for consent and a folder, and reads the old table;
 * `convert_dependants` then turns each filled slot into a record. The conversion plans every
 * record in memory first and touches `eltart` only when all values fit, so a refused value leaves
 * the existing dependants as they were.
 */
#include "app/dependants_conversion.h"

#include <filesystem>

#include "app/rights.h"
#include "core/text.h"
#include "forms/unfit_values.h"
#include "platform/store/cursor.h"

namespace dax::app {

namespace store = platform::store;
namespace dbf = platform::store::dbf;

namespace {

constexpr const char* k_error = "HIBA";

} // namespace

int convert_dependants(store::Database& db, const dbf::Table& old) {
    auto need = [&](const std::string& field) {
        if (old.field_index(field) < 0)
            throw dbf::DbfError("A régi tstb táblában nincs " + field + " mező.");
    };
    // Every field used below is checked before the first row is read, so a table of another shape
    // is refused by the name of the missing field.
    need("cazon");
    need("azon");
    for (int s = 1; s <= k_old_dependant_slots; ++s) {
        need("eltnev" + std::to_string(s));
        need("eltszul" + std::to_string(s));
    }

    struct Dependant {
        std::string azon, csnev, utnev1;
        Date szido;
    };
    std::vector<Dependant> planned;
    std::vector<forms::UnfitValue> unfit;
    const store::TableDef& def = db.def("eltart");
    // Unfit values are reported with `r + 1`, the row's place in the old table with deleted rows
    // counted, so it can be looked up there.
    for (std::size_t r = 0; r < old.rows.size(); ++r) {
        const dbf::Row& row = old.rows[r];
        if (row.deleted) continue;
        // The firm code is padded to 3 before the worker's code is joined to it: "A1" and "2" give
        // "A1 2", while "A" and "12" give "A  12". Unpadded, both would be "A12".
        const std::string azon =
            text::trim_right(text::pad_right(old.str(row, "cazon"), 3) + old.str(row, "azon"));
        for (int s = 1; s <= k_old_dependant_slots; ++s) {
            const std::string name = text::trim(old.str(row, "eltnev" + std::to_string(s)));
            // A slot without a name is skipped even if it holds a birth date.
            if (name.empty()) continue;
            // The name is trimmed, so a blank found stands after the first character.
            const auto blank = name.find(' ');
            // A name of one word goes whole into `csnev`, and `utnev1` gets a single blank.
            Dependant d{azon, name, " ", old.date(row, "eltszul" + std::to_string(s))};
            if (blank != std::string::npos) {
                // Split at the first blank, which stays with the first part: "Aaa Bbb Ccc" gives
                // "Aaa " and "Bbb Ccc".
                d.csnev = name.substr(0, blank + 1);
                d.utnev1 = name.substr(blank + 1);
            }
            // A name part longer than its field is named, never cut.
            for (const auto& [field, value] :
                 {std::pair{"azon", &d.azon}, {"csnev", &d.csnev}, {"utnev1", &d.utnev1}})
                if (auto u = forms::unfit_value(def, field, r + 1, *value))
                    unfit.push_back(std::move(*u));
            planned.push_back(std::move(d));
        }
    }
    // Thrown only after all rows are gone through, so one message lists every unfit value.
    if (!unfit.empty())
        throw store::StoreError(
            "Ezek az értékek nem vehetők át, az eltartottak átvétele elmaradt:\n" +
            forms::unfit_lines(unfit));

    // Emptying and refilling belong to one transaction; an exception in between never reaches the
    // commit.
    store::Transaction tx(db);
    db.zap("eltart");
    db.reindex("eltart");
    auto elt = db.cursor("eltart");
    for (const Dependant& d : planned)
        elt.append(
            {{"azon", d.azon}, {"csnev", d.csnev}, {"utnev1", d.utnev1}, {"szido", d.szido}});
    tx.commit();
    // Counts dependants, not rows of the old table: a row with three filled slots adds 3.
    return static_cast<int>(planned.size());
}

bool DependantsConversion::run(platform::prompt::Ui& ui) {
    // Its own right first, as every form under rights control; then only the administrator.
    if (!check_right(ctx_, k_form, ui)) return false;
    if (!is_administrator(ctx_.session_user)) {
        ui.message(k_error, "Az eltartottak átvételét csak a rendszergazda futtathatja.");
        return false;
    }
    if (!ui.ask("FIGYELEM",
                "Az átvétel minden cég eltartottjait törli, és a régi adatkönyvtár tstb "
                "táblájából tölti fel újra.\nFolytatja?"))
        return false;
    const auto folder = ui.choose_folder("A régi adatkönyvtár (dax01a) kiválasztása",
                                         ctx_.data_dir.parent_path().string());
    // Closing the folder choice ends the run without a message.
    if (!folder) return false;
    const auto file = dbf::find_table(*folder, "tstb");
    if (!file) {
        ui.message(k_error, "A(z) " + *folder + " mappában nincs tstb.dbf tábla.");
        return false;
    }
    try {
        // The old program wrote its tables in the Windows code page.
        const dbf::Table old = dbf::read(*file, {{}, core::CodePage::Cp1250});
        // Opened only after the old table has been read, so a file that can't be read stops the
        // run before the store is involved.
        auto db = ctx_.open_env(true);
        const int n = convert_dependants(*db, old);
        ui.message("KÖZLEMÉNY",
                   "Az eltartottak átvétele befejeződött: " + std::to_string(n) + " eltartott.");
        return true;
    } catch (const store::StoreError& e) {
        ui.message(k_error, e.what());
        return false;
    }
}

} // namespace dax::app
