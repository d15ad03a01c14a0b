/*
 * Lists a firm's employees with the way their tax was settled in the year before. The search for
 * that year tries the expected directory, then a folder the user picks, and keeps the result for
 * later calls; the builder gets it as `previous`. The builder reads the firm and employee tables
 * of the current year, looks each employee up in the earlier `tstb` and gathers the rows in
 * memory. They are written to the work table after the reading run has closed.
 */
#include "cards/tax_settlement_list.h"

#include <utility>
#include <vector>

#include "certificates/leaver_papers.h"
#include "core/text.h"
#include "employees/dependants_list.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"

namespace dax::cards {

namespace store = platform::store;
using certificates::WorkRow;

// The index puts rows of one mode together and sorts them inside it by `rmez2`, which the builder
// fills with the start of `nevind` and the employee code.
store::TableDef tax_settlement_table(std::string name) {
    using store::C;
    return {std::move(name),
            {C("cegnev", 40).cut(), C("cegcim", 70).cut(), C("adoig", schema::k_adoig_width),
             C("azon", schema::k_azon_width), C("tnev", 35), C("adosz", schema::k_adosz_width),
             C("rmez1", 1), C("rmez2", 20), C("szov", 40)},
            {{"rmez1", "rmez1+rmez2"}}};
}

store::EarlierYear* PreviousYear::find(platform::prompt::Ui& ui) {
    // Set just at the end, after all checks, so a failed or cancelled search starts afresh at the
    // next call.
    if (found_) return &*found_;
    const int year = year_ - 1;
    store::EarlierYear sibling(catalogue_, data_dir_, year);
    if (!(sibling.available() && sibling.has_table("ber"))) {
        ui.message("FIGYELEM",
                   sibling.dir().string() +
                       " feltételezett mappában nem találom az előző évi adatokat.\n"
                       "A következőkben tallózással megkeresheti,mely csak a program futás "
                       "idejére lesz érvényes.\n"
                       "Ha tavaly még nem használta a bér rendszert,akkor ne válasszon "
                       "könyvtárat!\n"
                       "Ebben az esetben a januári adómegállapitás rendjét,illetve májusban a "
                       "munkáltatói adómegállapitást\n"
                       "kézzel kell kiegészitenie!");
        const auto dir = ui.choose_folder("Előző évi adatok mappája", data_dir_.parent_path());
        if (!dir) {
            ui.message("KÖZLEMÉNY", "Ön nem választott mappát,a lista sajnos nem készülhet el.");
            return nullptr;
        }
        store::EarlierYear chosen(catalogue_, store::EarlierYear::Folder{*dir}, year);
        if (!(chosen.available() && chosen.has_table("ber"))) {
            ui.message("KÖZLEMÉNY", "A mappában ismeretlen állomány van.");
            return nullptr;
        }
        sibling = std::move(chosen);
    }
    // The year looked for is the one the expected directory is named after.
    const std::string wanted = std::to_string(year);
    // The year stands in `azon` right behind the employee code, as four characters; one such
    // record is enough, so the walk stops at the first hit.
    store::EarlierCursor ber = sibling.cursor("ber");
    bool has_year = false;
    for (ber.go_top(); !ber.eof() && !has_year; ber.skip())
        has_year = text::substr(ber.str("azon"), schema::k_azon_width, 4) == wanted;
    if (!has_year) {
        ui.message("HIBA", "Az állományban nem találom a " + wanted + " évet.");
        return nullptr;
    }
    found_ = std::move(sibling);
    return &*found_;
}

int build_tax_settlement_list(store::Database& db, const std::string& table,
                              const std::string& cazon, int option, store::EarlierYear& previous) {
    std::vector<WorkRow> rows;
    {
        store::ReadingRun reading(db);
        WorkRow firm;
        store::Cursor ceg = db.cursor("ceg");
        const std::string key = text::pad_right(cazon, schema::k_cazon_width);
        // An unknown firm code leaves the heading columns empty, yet the employees are still
        // listed.
        if (certificates::seek_row(ceg, "cazon", key)) {
            firm["cegnev"] = ceg.str("nev");
            firm["cegcim"] = employees::joined({ceg.str("irsz"), ceg.str("varos"), ceg.str("utca"),
                                                ceg.str("ktjell"), ceg.str("hazsz")});
            firm["adoig"] = ceg.str("adoig");
        }
        store::EarlierCursor tstb = previous.cursor("tstb");
        tstb.set_order("azon");
        store::Cursor f = db.cursor("fotorzs");
        f.read_fields({"azon", "tnev", "adosz", "nevind", "cazon"});
        f.set_order("dnev");
        for (f.go_top(); !f.eof(); f.skip()) {
            const std::string azon = f.str("azon");
            // The code is padded to its full width, so a short firm code can't match the start of
            // a longer one.
            if (!text::starts_with(azon, key)) continue;
            // An employee without a `tstb` record gets mode 0.
            const int mode =
                tstb.seek_exact(azon) ? static_cast<int>(tstb.num("forras").int_part()) : 0;
            if (option >= 1 && option <= 3 && mode != option) continue;
            WorkRow row = firm;
            row["azon"] = azon;
            row["tnev"] = f.str("tnev");
            row["adosz"] = f.str("adosz");
            row["rmez1"] = std::to_string(mode).substr(0, 1);
            row["rmez2"] = text::left(f.str("nevind"), 5) + azon;
            // Mode 1 takes caption 0 and mode 2 caption 1; any other number gets `k_not_marked`.
            row["szov"] =
                std::string(mode == 1 || mode == 2 ? k_settlement_options[mode - 1] : k_not_marked);
            rows.push_back(std::move(row));
            reading.renew();
        }
    }
    return certificates::write_work_table(db, tax_settlement_table(table), rows);
}

} // namespace dax::cards
