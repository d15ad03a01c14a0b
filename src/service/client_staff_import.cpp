/*
 * Takes a client's staff list into an empty employee register and, as a separate program, gives
 * those employees default monthly records. The import works in two phases: it first turns the list
 * into planned persons while collecting bad values, and only when there are none does it open the
 * transaction and write. Each program's run method tests its condition on the shared store, then
 * hands the work to run_alone and tests again there. The import must come first, since the default
 * records are built from the employee rows it writes, including their pay and kind letter.
 */
#include "service/client_staff_import.h"

#include <vector>

#include "core/text.h"
#include "employees/numbering.h"
#include "forms/unfit_values.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"

namespace dax::service {

namespace store = platform::store;
namespace dbf = platform::store::dbf;

namespace {

// VAL(): the number at the start of a text (blanks before it skipped), 0 when there is none.
Decimal leading_number(std::string_view s) {
    // "12.5 kg" gives 12.5 and "-3" gives -3. A digit must come before the point, so ".5" gives 0,
    // and a decimal comma ends the number: "1,5" gives 1.
    const std::string t = text::trim_left(s);
    std::size_t n = 0;
    if (n < t.size() && (t[n] == '-' || t[n] == '+')) ++n;
    const std::size_t digits_from = n;
    while (n < t.size() && t[n] >= '0' && t[n] <= '9')
        ++n;
    if (n == digits_from) return Decimal(0);
    // The point is taken only when a digit follows it, so "12." is cut to "12" before it is
    // parsed.
    if (n + 1 < t.size() && t[n] == '.' && t[n + 1] >= '0' && t[n + 1] <= '9') {
        ++n;
        while (n < t.size() && t[n] >= '0' && t[n] <= '9')
            ++n;
    }
    return Decimal::parse(t.substr(0, n));
}

// One row of the list, ready to be written. Persons are kept in memory until the whole list has
// been checked.
struct Person {
    std::string azon, fogjel1, taj, adosz, dnev, gyhely, feorsz, beoszt;
    Decimal besber1;
    Date belep;
};

// The first firm of `ceg` as the rows are stored.
std::string first_firm(store::Database& db) {
    // No order is set, so the top row is the first in stored order. The key is returned with its
    // padding, which callers trim for comparing and keep for building index keys.
    store::Cursor ceg = db.cursor("ceg");
    ceg.go_top();
    return ceg.eof() ? std::string() : ceg.str("cazon");
}

} // namespace

// Called twice per import, on the shared store and again on the exclusive one, so it must stay
// free of side effects.
std::optional<std::filesystem::path> client_import_file(store::Database& db,
                                                        const std::filesystem::path& data_dir,
                                                        std::string_view client) {
    const auto file = dbf::find_table(data_dir, "rux");
    if (!file) return std::nullopt;
    if (text::trim(first_firm(db)) != text::trim(client)) return std::nullopt;
    if (db.cursor("fotorzs").reccount() != 0) return std::nullopt;
    return file;
}

int import_client_staff(store::Database& db, const dbf::Table& rux) {
    // A missing column stops the import here, before the first row is read. Only the columns used
    // below are required, so "e" and "i" may be absent.
    for (const char* f : {"a", "b", "c", "d", "f", "g", "h", "j", "k"})
        if (rux.field_index(f) < 0)
            throw dbf::DbfError(std::string("A rux táblában nincs ") + f + " mező.");
    const std::string cazon = first_firm(db);
    std::vector<Person> planned;
    std::vector<forms::UnfitValue> unfit;
    std::vector<std::string> bad_dates;
    const store::TableDef& fotorzs = db.def("fotorzs");
    const store::TableDef& tfeor = db.def("tfeor");
    std::int64_t counter = 0;
    // Row 0 is the heading. Messages use r + 1, so the first person is reported as row 2, counting
    // the heading as row 1.
    for (std::size_t r = 1; r < rux.rows.size(); ++r) {
        const dbf::Row& row = rux.rows[r];
        if (row.deleted) continue;
        Person p;
        // The counter rises only for rows that are not deleted, so the numbers run without gaps.
        // At the end it equals the number of planned persons.
        p.azon = employees::employee_key(text::trim(cazon), employees::person_number(++counter));
        // The workplace code becomes four digits: "7" or "7.0" turns into "0007", and a text
        // without a leading number into "0000".
        p.gyhely = text::pad_left(leading_number(rux.str(row, "d")).round(0).str(0), 4);
        for (char& ch : p.gyhely)
            if (ch == ' ') ch = '0';
        // One letter, or two characters of which the second is the kind.
        const std::string kind = text::trim(rux.str(row, "c"));
        // "1T" gives "T", and a lone "T" stays as it is. add_default_supplements later compares
        // this letter with "T".
        p.fogjel1 = text::width(kind) >= 2 ? text::substr(kind, 1, 1) : kind;
        p.taj = text::trim(rux.str(row, "f"));
        p.besber1 = leading_number(rux.str(row, "g"));
        // Only the first ten characters count, so a time of day after the date is dropped.
        const std::string entry = text::trim(text::left(rux.str(row, "h"), 10));
        if (const auto d = Date::parse(entry))
            p.belep = *d;
        else
            bad_dates.push_back(std::to_string(r + 1) + ". sor: " + entry);
        p.adosz = text::trim(rux.str(row, "j"));
        p.dnev = text::trim(rux.str(row, "k"));
        p.feorsz = text::trim(rux.str(row, "a"));
        p.beoszt = text::trim(rux.str(row, "b"));
        // Each text is checked against the definition of the table it will be written to: these
        // five go to the employee table, the occupation code and name to the other. All misfits
        // are collected, so that one message can list them together.
        for (const auto& [field, value] : {std::pair{"fogjel1", &p.fogjel1},
                                           {"taj", &p.taj},
                                           {"adosz", &p.adosz},
                                           {"dnev", &p.dnev},
                                           {"gyhely", &p.gyhely}})
            if (auto u = forms::unfit_value(fotorzs, field, r + 1, *value))
                unfit.push_back(std::move(*u));
        for (const auto& [field, value] : {std::pair{"feorsz", &p.feorsz}, {"beoszt", &p.beoszt}})
            if (auto u = forms::unfit_value(tfeor, field, r + 1, *value))
                unfit.push_back(std::move(*u));
        planned.push_back(std::move(p));
    }
    // Both throws come before the transaction, so a refused list leaves the tables as they were.
    // Date errors are reported only once the texts all fit.
    if (!unfit.empty())
        throw store::StoreError("Ezek az értékek nem vehetők át, a dolgozók átvétele elmaradt:\n" +
                                forms::unfit_lines(unfit));
    if (!bad_dates.empty()) {
        std::string lines;
        for (const std::string& b : bad_dates)
            lines += "\n" + b;
        throw store::StoreError("Hibás belépési dátum, a dolgozók átvétele elmaradt:" + lines);
    }

    // The four tables are emptied in the same transaction that fills them. The employee table is
    // not emptied here: client_import_file has already required it to have no rows.
    store::Transaction tx(db);
    for (const char* t : {"tstb", "khelykod", "gyhely", "tfeor"}) {
        db.zap(t);
        db.reindex(t);
    }
    store::Cursor f = db.cursor("fotorzs");
    store::Cursor tstb = db.cursor("tstb");
    store::Cursor feor = db.cursor("tfeor");
    store::Cursor khely = db.cursor("khelykod");
    // The seeks in the loop below go through this order, whose key is the firm followed by the
    // code.
    khely.set_order("kod");
    store::Cursor gyhely = db.cursor("gyhely");
    gyhely.set_order("kod");
    for (const Person& p : planned) {
        f.append({{"azon", p.azon},
                  {"tipus", std::string("ALAP")},
                  {"fogjel1", p.fogjel1},
                  {"taj", p.taj},
                  {"besber1", p.besber1},
                  {"belep", p.belep},
                  {"adosz", p.adosz},
                  {"dnev", p.dnev},
                  {"gyhely", p.gyhely}});
        tstb.append({{"azon", p.azon}});
        feor.append({{"azon", p.azon},
                     {"feorsz", p.feorsz},
                     {"beoszt", p.beoszt},
                     {"khely", p.gyhely},
                     {"datum", p.belep}});
        // Each workplace code is entered in both code tables. The list has no name for it, so the
        // code serves as the name too.
        for (store::Cursor* places : {&khely, &gyhely}) {
            // The code is padded to the field's width, which may differ between the two tables, so
            // that the exact seek gets a full key. A second person at "0007" finds the row already
            // there and adds none.
            const std::string width_of_kod =
                text::pad_right(p.gyhely, places->def().field("kod")->width);
            if (places->seek_exact(cazon + width_of_kod)) continue;
            places->append({{"cazon", cazon}, {"kod", p.gyhely}, {"megn", p.gyhely}});
        }
    }
    // The unordered top row again, so the counter goes to the same firm whose key the employees
    // got. After 120 persons it stands at 120.
    store::Cursor ceg = db.cursor("ceg");
    ceg.go_top();
    ceg.replace("azonmx", Decimal(counter));
    tx.commit();
    return static_cast<int>(planned.size());
}

// The firm table must hold exactly one row: the first has to match the client, and one step on
// must reach the end.
bool default_supplements_allowed(store::Database& db, std::string_view client) {
    store::Cursor ceg = db.cursor("ceg");
    ceg.go_top();
    if (ceg.eof() || text::trim(ceg.str("cazon")) != text::trim(client)) return false;
    ceg.skip();
    return ceg.eof();
}

// The table is emptied first, so running this again replaces the rows instead of doubling them.
int add_default_supplements(store::Database& db) {
    store::Transaction tx(db);
    db.zap("tkieg");
    db.reindex("tkieg");
    store::Cursor f = db.cursor("fotorzs");
    store::Cursor k = db.cursor("tkieg");
    int rows = 0;
    for (f.go_top(); !f.eof(); f.skip()) {
        // The limit itself counts as full time: a pay of 49999 gives 20 weekly hours and no
        // ezerny, a pay of 50000 gives 40 hours with it.
        const bool small = f.num("besber1") < Decimal(50000);
        // Padding the employee part to its full width puts the month at the fixed place where
        // other code reads it from the key.
        k.append({{"azon", text::pad_right(f.str("azon"), schema::k_azon_width) + "200607"},
                  {"adotip", Decimal(1)},
                  {"adolev", Decimal(1)},
                  {"bizt", Decimal(1)},
                  {"ekhotip", Decimal(1)},
                  {"kell4", true},
                  {"munjark", text::trim(f.str("fogjel1")) == "T"},
                  {"hetiido", Decimal(small ? 20 : 40)},
                  {"ezerny", !small}});
        ++rows;
    }
    tx.commit();
    return rows;
}

ClientStaffImport::ClientStaffImport(const forms::AppContext& app, std::string client)
    : WorkingForm(app, false), client_(std::move(client)) {}

forms::Form ClientStaffImport::layout() const {
    return forms::Form(k_form, "Dolgozók átvétele (rux.dbf)");
}

// False covers three cases: the conditions do not hold, they stopped holding before the exclusive
// opening, or a store error was shown to the user.
bool ClientStaffImport::run(platform::prompt::Ui& ui) {
    const auto file = client_import_file(env(), app().data_dir, client_);
    if (!file) return false;
    try {
        // The list is read before the store is opened exclusively, which keeps that opening short.
        // Its texts are decoded from code page 1250, on which the accented Hungarian letters
        // depend.
        const dbf::Table rux = dbf::read(*file, {{}, core::CodePage::Cp1250});
        int written = 0;
        run_alone([&](store::Database& db) {
            // Checked again under the exclusive opening: nobody may have added meanwhile.
            if (client_import_file(db, app().data_dir, client_))
                written = import_client_staff(db, rux);
        });
        return written > 0;
    } catch (const store::StoreError& e) {
        ui.message("HIBA", e.what());
        return false;
    }
}

DefaultSupplements::DefaultSupplements(const forms::AppContext& app, std::string client)
    : WorkingForm(app, false), client_(std::move(client)) {}

forms::Form DefaultSupplements::layout() const {
    return forms::Form(k_form, "Alapértelmezett havi kiegészítő adatok");
}

// The first check spares a directory that does not qualify the exclusive opening. The second
// decides, as the firms may have changed in between; done is set only after the rows are
// committed.
bool DefaultSupplements::run(platform::prompt::Ui& ui) {
    if (!default_supplements_allowed(env(), client_)) return false;
    try {
        bool done = false;
        run_alone([&](store::Database& db) {
            if (!default_supplements_allowed(db, client_)) return;
            add_default_supplements(db);
            done = true;
        });
        return done;
    } catch (const store::StoreError& e) {
        ui.message("HIBA", e.what());
        return false;
    }
}

} // namespace dax::service
