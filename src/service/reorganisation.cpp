/*
 * Compacts the database table by table, recomputes the leaver mark on the employee rows, and reads
 * or writes the small file that names the work directory. The table run walks a fixed list and
 * decides for each table whether a plain reindex is enough or its tags call for a rebuild.
 * Failures there go to a callback, so one bad table does not end the run, whereas the leaver pass
 * is a single transaction and lets its errors through to the caller.
 */
#include "service/reorganisation.h"

#include <fstream>
#include <iterator>
#include <optional>

#include "core/text.h"
#include "platform/store/cursor.h"
#include "platform/store/errors.h"

namespace dax::service {

namespace store = platform::store;

const std::vector<std::string>& reorganised_tables() {
    static const std::vector<std::string> tables = {
        "akilep", "ablak",    "afsza",   "alkt",    "alkb",    "atlag",   "bbinf",    "bble",
        "berkod", "berszkod", "ber",     "capar",   "cado",    "ceg",     "cimlet",   "cskod",
        "csktaj", "eakot",    "eber",    "ebi",     "ebinf",   "egyedul", "eltart",   "emod",
        "feor",   "fizhkod",  "flds",    "fldjog",  "fldlev",  "fogjel",  "fotorzs",  "gyhely",
        "havi",   "hlp",      "hvez",    "jarad",   "jog",     "jogc",    "khelykod", "kkonst",
        "kister", "vrnkod",   "levkod",  "levonas", "levbont", "liskod",  "log",      "matrix",
        "mksor",  "mksor58",  "mph",     "mp",      "mpd",     "napfej",  "naptar",   "oepir",
        "oepex",  "oepm",     "omksor",  "op",      "opd",     "oph",     "potlek",   "priore",
        "szabad", "szabi",    "szakkep", "szkkod",  "tapev",   "tavol",   "tfeor",    "tkieg",
        "tstb",   "tukor",    "tvok",    "utad"};
    return tables;
}

bool present_only(const std::string& table) {
    return table == "csktaj" || table == "eakot" || table == "kister" || table == "vrnkod";
}

namespace {

// The table's tags as the schema declares them, each from its declared key, followed by the
// further tags that the file holds beyond them; nothing when the file has them all so already.
std::optional<store::TableDef> with_schema_tags(store::Database& db, const std::string& table) {
    const store::TableDef* declared = db.catalogue().find(table);
    if (!declared) return std::nullopt;
    const store::TableDef& held = db.def(table);
    // Only a declared tag that is missing or has another key clears this flag. Further tags in the
    // file do not, so they alone never cause a rebuild.
    bool same = true;
    for (const store::TagDef& t : declared->tags) {
        const store::TagDef* h = held.tag(t.name);
        same = same && h && h->key == t.key;
    }
    if (same) return std::nullopt;
    // Starts from the held definition, so only the tags change and the columns stay as the file
    // has them. With A and B declared and A, X held, the result is A, B, X.
    store::TableDef def = held;
    def.tags = declared->tags;
    for (const store::TagDef& t : held.tags)
        if (!declared->tag(t.name)) def.tags.push_back(t);
    return def;
}

} // namespace

bool reorganise(store::Database& db, const Status& status, const TableFailure& failed) {
    bool all = true;
    for (const std::string& table : reorganised_tables()) {
        if (!db.has_table(table)) {
            if (present_only(table)) continue;
            all = false;
            failed(store::StoreError("A(z) " + text::upper(table) +
                                     " tábla hiányzik az adatbázisból."),
                   table);
            continue;
        }
        status(text::upper(table));
        try {
            // Opened inside the loop and the try: when a later table fails, those before it are
            // already committed and stay done.
            store::Transaction tx(db);
            db.pack(table);
            // A file made before a tag was declared lacks it: the table is rebuilt with it.
            if (const auto def = with_schema_tags(db, table))
                db.restructure(table, *def);
            else
                db.reindex(table);
            tx.commit();
        } catch (const std::exception& e) {
            all = false;
            failed(e, table);
        }
    }
    return all;
}

long mark_leavers(store::Database& db, const Status& status) {
    long changed = 0;
    store::Transaction tx(db);
    store::Cursor f = db.cursor("fotorzs");
    for (f.go_top(); !f.eof(); f.skip()) {
        status(text::trim_right(f.str("dnev")));
        const std::string szn = f.date("kilepdat").empty() ? " " : "K";
        // Rows that already carry the right mark are not written, so a second run over unchanged
        // data returns 0.
        if (f.str("szn") == szn) continue;
        f.replace("szn", szn);
        ++changed;
    }
    tx.commit();
    return changed;
}

std::string work_dir_shown(const std::filesystem::path& data_dir) {
    std::ifstream in(data_dir / k_work_dir_file, std::ios::binary);
    // A file that cannot be opened also reads as empty here, which leads to the default below.
    std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return content.empty() ? std::string(k_work_dir_default) : content;
}

std::string write_work_dir(const std::filesystem::path& data_dir, std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    const auto path = data_dir / k_work_dir_file;
    const auto part = data_dir / (std::string(k_work_dir_file) + ".part");
    {
        // The text goes to a ".part" file first, so a failed write leaves the existing file
        // untouched. The inner block closes the stream before the rename.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << folder;
        if (!out.flush()) throw std::runtime_error("A(z) " + path.string() + " fájl nem írható.");
    }
    std::filesystem::rename(part, path);
    return folder;
}

} // namespace dax::service
