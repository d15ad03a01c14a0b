/*
 * Carries an employee's data from one record to another through work tables named after the
 * workstation. A cut replaces those tables in one transaction; a paste first reads them into plain
 * values, after asking the user, and a separate step writes the values to the store. Fields are
 * matched by name and type, and those belonging to the new employee are left out. The writing step
 * fills master, further-data and month rows that must already exist, and appends the rest as new
 * rows.
 */
#include "employees/clipboard.h"

#include <set>

#include "core/text.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"

namespace dax::employees {

namespace store = platform::store;

namespace {

struct Source {
    const char* table;
    const char* code;
};
// The code is part of the work table's name, so changing one would leave a clipboard cut earlier
// under a name that is no longer looked up.
constexpr Source k_sources[] = {{"fotorzs", "ft"}, {"tstb", "ts"},   {"tkieg", "tk"},
                                {"tfeor", "tf"},   {"eltart", "el"}, {"hrtud", "sz"},
                                {"egyedul", "eg"}};

// The fields that a paste leaves to the new record.
const std::set<std::string, std::less<>>& own_fields(std::string_view table) {
    static const std::set<std::string, std::less<>> fotorzs = {"azon",     "kilepdat", "szn",
                                                               "kilepmod", "szamfejt", "cazon"};
    static const std::set<std::string, std::less<>> tstb = {"azon", "nytv"};
    static const std::set<std::string, std::less<>> tkieg = {"azon", "datum"};
    // For the row tables only the key is withheld; paste1() puts the new one in afterwards.
    static const std::set<std::string, std::less<>> rows = {"azon"};
    if (table == "fotorzs") return fotorzs;
    if (table == "tstb") return tstb;
    if (table == "tkieg") return tkieg;
    return rows;
}

std::string tnev_line(const store::Cursor& f) {
    const Date szido = f.date("szido"), kilep = f.date("kilepdat");
    return "Dolgozó neve=" + text::trim_right(f.str("tnev")) + "\n" +
           "Azonositó=" + text::trim_right(f.str("azon")) + "\n" +
           "Születési adatai=" + text::trim(f.str("szhely")) + "," + szido.str() + "\n" +
           "Kilépés dátuma=" + (kilep.empty() ? std::string("Nem lépett ki") : kilep.str()) + "\n" +
           "Adószáma=" + text::trim_right(f.str("adosz")) + "\n" +
           "TAJ száma=" + text::trim_right(f.str("taj"));
}

// The target needs every field of the source, which holds in cut1() because the work table is
// created from the source's own definition.
void copy_row(const store::Cursor& from, store::Cursor& to) {
    to.append_blank();
    for (const auto& f : from.def().fields)
        to.replace(f.name, from.get(f.name));
}

// The clipboard rows of a table as values the target takes: fields it has, of the same type.
std::vector<FieldValues> read_clipboard(store::Database& db, const std::string& table,
                                        std::string_view target) {
    std::vector<FieldValues> out;
    // A table that was never cut counts as an empty clipboard, not as an error.
    if (!db.has_work_table(table)) return out;
    const store::TableDef& to = db.def(target);
    const auto& own = own_fields(target);
    store::Cursor c = db.cursor(table);
    for (c.go_top(); !c.eof(); c.skip()) {
        // Tested on the clipboard row itself, since `azon` is withheld from the values built
        // below.
        if (text::is_blank(c.str("azon"))) continue;
        FieldValues row;
        for (const auto& f : c.def().fields) {
            const store::FieldDef* t = to.field(f.name);
            // A field that the target lacks or holds in another type is passed over, so a
            // clipboard kept from a different layout still gives what fits.
            if (!t || t->type != f.type || own.count(f.name)) continue;
            row[f.name] = c.get(f.name);
        }
        out.push_back(std::move(row));
    }
    return out;
}

void write(store::Cursor& c, const FieldValues& values) {
    for (const auto& [name, v] : values)
        c.replace(name, v);
}

} // namespace

// For workstation "03", "fotorzs" gives "c_ft03"; a table that is not a clipboard source gives an
// empty name.
std::string clipboard_table(std::string_view source, std::string_view workstation) {
    for (const auto& s : k_sources)
        if (source == s.table) return std::string("c_") + s.code + std::string(workstation);
    return {};
}

const std::vector<std::string>& clipboard_sources() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& s : k_sources)
            n.emplace_back(s.table);
        return n;
    }();
    return names;
}

bool cut1(store::Database& db, std::string_view workstation, std::string_view azon,
          platform::prompt::Ui& ui) {
    const std::string key = text::pad_right(azon, schema::k_azon_width);
    store::Cursor f = db.cursor("fotorzs");
    f.set_order("azon");
    // Looked up before anything is rewritten, so an unknown key leaves the previous clipboard as
    // it was.
    if (!f.seek_exact(key)) return false;
    {
        store::Transaction tx(db);
        for (const auto& s : k_sources) {
            store::TableDef def = db.def(s.table);
            def.name = clipboard_table(s.table, workstation);
            // The clipboard is only read from top to bottom, so its tables need no index; the
            // copies are appended in the source's key order.
            def.tags.clear();
            db.create_work_table(def);
            store::Cursor to = db.cursor(def.name);
            store::Cursor from = db.cursor(s.table);
            from.set_order("azon");
            const std::string_view table = s.table;
            // Master, further data: the employee's row; the month record and the occupation: the
            // earliest row; the others: the first rows of the employee, five at most.
            const int limit = (table == "eltart" || table == "hrtud" || table == "egyedul")
                                  ? k_clipboard_rows
                                  : 1;
            int n = 0;
            // The result of the seek is not tested, because the loop condition stops at the end of
            // the table or at another employee's row. The prefix comparison also accepts keys that
            // go on after the employee's part, as those of `tkieg` do with the month. With seven
            // dependants the first five are copied.
            for (from.seek(key);
                 !from.eof() && n < limit && text::starts_with(from.str("azon"), key);
                 from.skip(), ++n)
                copy_row(from, to);
        }
        // Committed before the notice, so no transaction of this function is open while the box is
        // shown.
        tx.commit();
    }
    ui.message("ADATOK VÁGÓLAPRA HELYEZÉSE", tnev_line(f));
    return true;
}

std::optional<PasteData> paste1(store::Database& db, std::string_view workstation,
                                std::string_view new_key, std::string_view evho,
                                platform::prompt::Ui& ui) {
    const std::string master = clipboard_table("fotorzs", workstation);
    std::optional<std::int64_t> rec;
    if (db.has_work_table(master)) {
        store::Cursor c = db.cursor(master);
        for (c.go_top(); !c.eof(); c.skip())
            if (!text::is_blank(c.str("azon"))) {
                // The first row with a key is remembered, the same one that first() takes below,
                // so the question shows the employee who will be pasted.
                rec = c.recno();
                break;
            }
    }
    if (!rec) {
        ui.message("KÖZLEMÉNY", "Nincs adat a vágólapon");
        return std::nullopt;
    }
    {
        store::Cursor c = db.cursor(master);
        c.go(*rec);
        if (!ui.ask("A VÁGÓLAP TARTALMA",
                    tnev_line(c) + "\n" + "A dolgozó adatai a törzsfájlba beemelhetők?"))
            return std::nullopt;
    }
    PasteData d;
    auto first = [&](const char* table) {
        auto rows = read_clipboard(db, clipboard_table(table, workstation), table);
        return rows.empty() ? FieldValues() : rows.front();
    };
    d.fotorzs = first("fotorzs");
    d.tstb = first("tstb");
    d.tkieg = first("tkieg");
    // The month is withheld from the clipboard values, so it is set here; the entry exists even
    // when no month record was cut.
    d.tkieg["datum"] = std::string(evho);
    auto tfeor = read_clipboard(db, clipboard_table("tfeor", workstation), "tfeor");
    if (!tfeor.empty()) d.tfeor = tfeor.front();
    const std::string key(new_key);
    auto keyed = [&](const char* table) {
        auto rows = read_clipboard(db, clipboard_table(table, workstation), table);
        if (rows.size() > static_cast<std::size_t>(k_clipboard_rows)) rows.resize(k_clipboard_rows);
        // Every row gets the new key, without which the appended rows would belong to nobody.
        for (auto& r : rows)
            r["azon"] = key;
        return rows;
    };
    d.eltart = keyed("eltart");
    d.hrtud = keyed("hrtud");
    d.egyedul = keyed("egyedul");
    // Without an occupation row on the clipboard this stays empty and apply_paste() adds none.
    if (d.tfeor) (*d.tfeor)["azon"] = key;
    return d;
}

void apply_paste(store::Database& db, std::string_view new_key, std::string_view evho,
                 const PasteData& data) {
    // Padding makes the key match the stored one in full and puts the month at its fixed place in
    // the `tkieg` key below.
    const std::string key = text::pad_right(new_key, schema::k_azon_width);
    auto set_row = [&](const char* table, const std::string& k, const FieldValues& values) {
        store::Cursor c = db.cursor(table);
        c.set_order("azon");
        // Only an existing row is filled; when the key is not found nothing is written or created
        // for that table.
        if (c.seek_exact(k)) write(c, values);
    };
    set_row("fotorzs", key, data.fotorzs);
    set_row("tstb", key, data.tstb);
    set_row("tkieg", key + std::string(evho), data.tkieg);
    // Appends without looking for an equal row, so applying the same paste twice would add these
    // rows twice.
    auto add = [&](const char* table, const FieldValues& values) {
        store::Cursor c = db.cursor(table);
        c.append_blank();
        write(c, values);
    };
    if (data.tfeor) add("tfeor", *data.tfeor);
    for (const auto& r : data.eltart)
        add("eltart", r);
    for (const auto& r : data.hrtud)
        add("hrtud", r);
    for (const auto& r : data.egyedul)
        add("egyedul", r);
}

} // namespace dax::employees
