/*
 * Decides which names belong in a data directory and moves everything else to the trash. dBase
 * files are judged by extension and stem, against the list for their kind and the declared
 * catalogue; tables inside the database are judged as if they were table files. dbft10 clears the
 * loose files first and the database tables second. Each name is recorded in the list file and in
 * the result straight after its move.
 */
#include "schema/data_dir_cleanup.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <set>

#include "core/text.h"
#include "platform/os/trash.h"
#include "platform/store/file_tables.h"
#include "schema/catalogue.h"

namespace dax::schema {

namespace fs = std::filesystem;
namespace store = platform::store;

namespace {

// The tables of the data directory, the installation's add-on tables kept by an outside tool
// among them (vmszfej, vmsztet, msz, m_hvez, mlap).
constexpr std::array k_tables = {
    "MK8A",     "R09",      "R10",      "R07",      "R08",     "R11",     "R12",      "R17",
    "R04",      "OP",       "FEOR",     "OEPB",     "OMKSOR",  "TAPTIP",  "OEPIR",    "ALKT",
    "TAPBK",    "ELTART",   "PLVPAR",   "MSZ",      "mpd",     "FLDLEV",  "MPH",      "OEPM",
    "fizhkod",  "FOGJEL",   "EBI",      "mksor58",  "EKOD",    "OPH",     "gyhely",   "SZAKKEP",
    "HLP",      "OEPEX",    "JOG",      "ABLAK",    "napfej",  "CAPAR",   "CADO",     "khelykod",
    "AKILEP",   "BERSZKOD", "ALKB",     "tfeor",    "TUKOR",   "TVOK",    "BBINF",    "BBLE",
    "KKONST",   "EGYEDUL",  "ATLAG",    "FLDJOG",   "BERKOD",  "ceg",     "PRIORE",   "vgyr",
    "merini",   "tstb",     "naptar",   "OEPO",     "MATRIX",  "MP",      "FLDS",     "APEHO",
    "MKSOR11A", "utad",     "M_HVEZ",   "vmsztet",  "vmszfej", "M_LOG",   "szesz",    "LEVKOD",
    "LEVONAS",  "TAPHOZT",  "SZABI",    "TAPHOZB",  "HAVI",    "ber",     "CIMLET",   "fotorzs",
    "TKIEG",    "HVEZ",     "LOG",      "tavol",    "POTLEK",  "TAPEV",   "tapkar",   "dax17usr",
    "cskod",    "emod",     "liskod",   "szabad",   "szkkod",  "oepe",    "opd",      "tcsop",
    "alkmin",   "meznap",   "mezanal",  "mszfej",   "msztet",  "mtsz",    "mlap",     "vmhely",
    "vnorm",    "mtfej",    "mttet",    "emmak",    "iszgy",   "mksor10", "mksor10a", "tapkgzr",
    "jarad",    "eber",     "ebr_ment", "mksor22",  "alkalm",  "ber10",   "ebinf",    "isznap1",
    "isznap2",  "afszf",    "afsza",    "tapstn",   "estat",   "efog",    "feorf11",  "tapvalt",
    "mpdment",  "iszj",     "mum92",    "hrtanul",  "hrtud",   "hrbesb",  "hrjog",    "hrmkor",
    "hrbales",  "hreszk",   "hrorv",    "hrfegyki", "hremh",   "tt",      "eves",     "proptk",
    "mksor",    "mksora",   "swift",    "estatm",   "mksor11", "jogc",    "alupar",   "proba",
    "qubp1",    "qubpx",    "csktaj",   "gyapnap",  "taponel", "kister",  "arf15",    "eakot",
    "mailex",   "spatgep",  "levbont",  "eutal",    "vrnkod"};

// Index files have their own list because the names differ from those of the tables: R16, for
// example, stands here but not in k_tables. Letter case is mixed and some names repeat, such as
// OPD and TCSOP; neither matters to listed(), which upper-cases each entry and stops at the first
// match.
constexpr std::array k_indexes = {
    "R16",     "R05",      "R15",      "MSZTET",   "TCSOP",   "POT02D",  "MSZFEJ",  "VMHELY",
    "MLAP",    "MTTET",    "MTFEJ",    "vnorm",    "GYR_A",   "EVES",    "MKSOR",   "R09",
    "R10",     "R07",      "R08",      "R11",      "R12",     "R17",     "R04",     "OMKSOR",
    "PLVPAR",  "MKSOR9B",  "MSZ",      "MKSOR14A", "MKSOR14", "HLP",     "ELTART",  "AKILEP",
    "MPD",     "MPH",      "MKSOR58",  "JOG",      "FIZHKOD", "ALKB",    "MP",      "ALKT",
    "CEG",     "CAPAR",    "FEOR",     "CADO",     "NAPFEJ",  "NAPTAR",  "ABLAK",   "GYHELY",
    "FOTORZS", "BERSZKOD", "KHELYKOD", "OEPEX",    "OEPIR",   "OEPM",    "LEVKOD",  "FLDS",
    "OP",      "OPD",      "OPH",      "FLDLEV",   "SZAKKEP", "oepe",    "EBI",     "SZABI",
    "FOGJEL",  "TVOK",     "TUKOR",    "TSTB",     "TFEOR",   "BBLE",    "BBINF",   "EGYEDUL",
    "FLDJOG",  "BERKOD",   "ATLAG",    "M_HVEZ",   "VGYR",    "merini",  "UTAD",    "VMSZTET",
    "VMSZFEJ", "BER",      "TKIEG",    "LEVONAS",  "HAVI",    "CIMLET",  "TAPHOZT", "HVEZ",
    "TAPEV",   "TAPHOZB",  "TAVOL",    "POTLEK",   "TAPKAR",  "OPD",     "TCSOP",   "MEZNAP",
    "MEZANAL", "iszgy",    "mksor10",  "mksor10a", "tapkgzr", "jarad",   "eber",    "mksor22",
    "alkalm",  "ber10",    "ebinf",    "afsza",    "tapstn",  "tapvalt", "iszj",    "hrtanul",
    "hrtud",   "hrbesb",   "hrjog",    "hrmkor",   "hrbales", "hreszk",  "hrorv",   "hrfegyki",
    "hremh",   "tt",       "mksor",    "mksora",   "proptk",  "mksor11", "jogc",    "alupar",
    "qubp1",   "csktaj",   "gyapnap",  "taponel",  "kister",  "eakot",   "spatgep", "levbont",
    "eutal",   "vrnkod"};

// The lists do not back each other up: a memo file whose name stands only in k_tables or k_indexes
// counts as a stray unless the catalogue declares it.
constexpr std::array k_memos = {"HLP", "tapkar", "dax17usr", "szabi", "eves"};

// The store's own table must be accepted by name, or dbft10 would move it out of the database as a
// stray.
constexpr const char* k_layout_table = "_dax_tables";
// Its .txt extension gives no kind in kind_of, so the clean-up never picks up its own list.
constexpr const char* k_list_file = "ktorol.txt";

// `u` must already be in upper case, since only the list's entries are converted here; "r09" would
// not match "R09".
template <std::size_t N> bool listed(const std::array<const char*, N>& list, const std::string& u) {
    return std::any_of(list.begin(), list.end(),
                       [&](const char* n) { return text::upper(n) == u; });
}

bool declared_or_layout(const std::string& u) {
    return catalogue().find(u) != nullptr || u == text::upper(k_layout_table);
}

// Any other extension, .db and .txt included, gives no value, which equals none of the kinds in
// dbft10, so such files are passed over.
std::optional<DataFileKind> kind_of(const fs::path& p) {
    const std::string ext = text::upper(p.extension().string());
    if (ext == ".DBF") return DataFileKind::Table;
    if (ext == ".CDX") return DataFileKind::Index;
    if (ext == ".FPT") return DataFileKind::Memo;
    return std::nullopt;
}

// A name in the data directory for a table's own file that no file has yet.
fs::path free_name(const fs::path& dir, const std::string& table) {
    fs::path p = dir / (table + ".db");
    // With proba.db and proba-2.db present, the loop tries 2, then 3, and returns proba-3.db. A
    // fresh name keeps the table from being written into a database file that already lies in the
    // directory.
    for (int n = 2; fs::exists(p); ++n)
        p = dir / (table + "-" + std::to_string(n) + ".db");
    return p;
}

} // namespace

bool catalogued_file(DataFileKind kind, std::string_view name) {
    const std::string u = text::upper(name);
    // A declared name is accepted for every kind before the lists are consulted. `jarad` is not in
    // k_memos, yet jarad.fpt is kept because the catalogue declares that table.
    if (declared_or_layout(u)) return true;
    switch (kind) {
    case DataFileKind::Table:
        return listed(k_tables, u);
    case DataFileKind::Index:
        return listed(k_indexes, u);
    case DataFileKind::Memo:
        return listed(k_memos, u);
    }
    return false;
}

bool catalogued_table(std::string_view name) {
    return catalogued_file(DataFileKind::Table, name);
}

std::vector<std::string> dbft10(store::Database& db, const fs::path& data_dir) {
    const fs::path list_file = data_dir / k_list_file;
    // Opened before the first move, so a directory where the list cannot be written stops the run
    // with nothing moved. Binary mode keeps the CR LF written below from being altered by newline
    // translation.
    std::ofstream list(list_file, std::ios::binary | std::ios::trunc);
    if (!list) throw store::StoreError("A(z) " + list_file.string() + " fájl nem írható.");
    std::vector<std::string> moved;
    // Called only after a move has succeeded. The flush after each name hands it to the system at
    // once, so the list is current if a later move throws.
    auto note = [&](const std::string& name) {
        moved.push_back(name);
        list << name << "\r\n";
        list.flush();
    };

    // The files in turn by kind: tables, index files, memo files.
    for (DataFileKind kind : {DataFileKind::Table, DataFileKind::Index, DataFileKind::Memo}) {
        // The strays are collected before any is moved, because changing a directory during
        // iteration leaves it unspecified what the iterator still sees. Sorting gives a fixed
        // order within each kind, as the iterator promises none.
        std::vector<fs::path> strays;
        for (const auto& e : fs::directory_iterator(data_dir)) {
            if (!e.is_regular_file()) continue;
            auto k = kind_of(e.path());
            if (k == kind && !catalogued_file(kind, e.path().stem().string()))
                strays.push_back(e.path());
        }
        std::sort(strays.begin(), strays.end());
        for (const fs::path& p : strays) {
            platform::os::move_to_trash(p);
            note(p.filename().string());
        }
    }

    for (const std::string& table : store::file_tables(db)) {
        if (catalogued_table(table)) continue;
        // The trash takes files, so the table first becomes a database file of its own. The name
        // recorded is that file's, for example proba-2.db, not the bare table name.
        const fs::path own = free_name(data_dir, table);
        store::move_table_to_file(db, table, own);
        platform::os::move_to_trash(own);
        note(own.filename().string());
    }
    list.close();
    // A failed write leaves the stream in its error state, so this one test after closing covers
    // all the lines written. By now the moves themselves are done and are not undone.
    if (!list) throw store::StoreError("A(z) " + list_file.string() + " fájl nem írható.");
    return moved;
}

} // namespace dax::schema
