#include "schema/field_code_maps.h"

#include <array>
#include <set>
#include <utility>

#include "core/text.h"
#include "platform/store/cursor.h"
#include "schema/delivered.h"

namespace dax::schema {

namespace store = platform::store;

namespace {

constexpr std::array<RepairRow, 71> k_repair = {{
    {"mksor", "03_FORRAS1", 24251},  {"mksor", "03_SZERZOI", 24252},
    {"mksor", "03_SZERKTG", 24253},  {"mksor", "03_EHKMOD", 24255},
    {"mksor", "03_EHTSNEV", 24256},  {"mksor", "03_EHTSADOSZ", 24257},
    {"mksor", "03_EHDAT", 24478},    {"mksor", "03_SZOCA46", 24466},
    {"mksor", "03_HTSADOSZ", 24463}, {"mksor", "03_HTSNEV", 24462},
    {"mksor", "03_ELTFT", 24464},    {"mksor", "04_ADOSZ1", 24318},
    {"mksor", "04_SZNEV1", 24319},   {"mksor", "04_SZHELY1", 24320},
    {"mksor", "04_SZIDO1", 24321},   {"mksor", "04_ANEV1", 24322},
    {"mksor", "04_LAKX1", 24323},    {"mksor", "04_ORSZ1", 24324},
    {"mksor", "04_IRSZ1", 24325},    {"mksor", "04_VAROS1", 24326},
    {"mksor", "04_UTCA1", 24327},    {"mksor", "04_KTJELL1", 24328},
    {"mksor", "04_HAZSZAM1", 24329}, {"mksor", "04_EPULET1", 24330},
    {"mksor", "04_LEPCSO1", 24331},  {"mksor", "04_EMELET1", 24332},
    {"mksor", "04_AJTO1", 24333},    {"mksor", "04_KOD1", 24334},
    {"mksor", "04_JOG1", 24335},     {"mksor", "04_VDAT1", 24456},
    {"mksor", "04_ADOSZ2", 24390},   {"mksor", "04_SZNEV2", 24391},
    {"mksor", "04_SZHELY2", 24392},  {"mksor", "04_SZIDO2", 24393},
    {"mksor", "04_ANEV2", 24394},    {"mksor", "04_LAKX2", 24395},
    {"mksor", "04_ORSZ2", 24396},    {"mksor", "04_IRSZ2", 24397},
    {"mksor", "04_VAROS2", 24398},   {"mksor", "04_UTCA2", 24399},
    {"mksor", "04_KTJELL2", 24400},  {"mksor", "04_HAZSZAM2", 24401},
    {"mksor", "04_EPULET2", 24402},  {"mksor", "04_LEPCSO2", 24403},
    {"mksor", "04_EMELET2", 24404},  {"mksor", "04_AJTO2", 24405},
    {"mksor", "04_KOD2", 24406},     {"mksor", "04_JOG2", 24407},
    {"mksor", "04_VDAT2", 24455},    {"mksor", "04_ADOSZ3", 24414},
    {"mksor", "04_SZNEV3", 24415},   {"mksor", "04_SZHELY3", 24416},
    {"mksor", "04_SZIDO3", 24417},   {"mksor", "04_ANEV3", 24418},
    {"mksor", "04_LAKX3", 24419},    {"mksor", "04_ORSZ3", 24420},
    {"mksor", "04_IRSZ3", 24421},    {"mksor", "04_VAROS3", 24422},
    {"mksor", "04_UTCA3", 24423},    {"mksor", "04_KTJELL3", 24424},
    {"mksor", "04_HAZSZAM3", 24425}, {"mksor", "04_EPULET3", 24426},
    {"mksor", "04_LEPCSO3", 24427},  {"mksor", "04_EMELET3", 24428},
    {"mksor", "04_AJTO3", 24429},    {"mksor", "04_KOD3", 24430},
    {"mksor", "04_JOG3", 24431},     {"mksor", "04_VDAT3", 24454},
    {"mksora", "01_KEPEZ", 24447},   {"mksora", "01_KICSI", 24448},
    {"mksora", "01_NONP", 24478},
}};

// The repair's rows of one map as key and code.
std::set<std::pair<std::string, long>> repair_keys(std::string_view map) {
    std::set<std::pair<std::string, long>> out;
    for (const auto& r : k_repair)
        if (r.map == map) out.emplace(std::string(r.kod), r.sorsz);
    return out;
}

std::string key_of(const std::string& kod) {
    return text::upper(text::trim(kod));
}

long code_of(const store::Value& v) {
    const auto* d = std::get_if<Decimal>(&v);
    return d ? d->to_int() : 0;
}

} // namespace

std::span<const RepairRow> repair_rows() {
    return k_repair;
}

bool map_supplied(store::Database& db, std::string_view map) {
    const auto repair = repair_keys(map);
    auto cur = db.cursor(std::string(map));
    for (cur.go_top(); !cur.eof(); cur.skip())
        if (!repair.count({key_of(cur.str("kod")), cur.num("sorsz").to_int()})) return true;
    return false;
}

std::vector<std::string> load_supplied_maps(store::Database& db,
                                            const std::filesystem::path& delivered) {
    std::vector<std::string> loaded;
    // Read first, so that a start with every map supplied takes no write lock.
    std::vector<std::pair<std::string, std::vector<DeliveredRow>>> due;
    for (std::string_view m : k_field_code_maps) {
        const std::string map(m);
        if (map_supplied(db, map)) continue;
        auto rows = read_delivered(db.def(map), delivered / (map + ".tsv"));
        const auto repair = repair_keys(map);
        bool supplies = false;
        for (const auto& row : rows) {
            std::string kod;
            long sorsz = 0;
            for (const auto& [field, value] : row) {
                if (field == "kod") kod = key_of(std::get<std::string>(value));
                if (field == "sorsz") sorsz = code_of(value);
            }
            if (!repair.count({kod, sorsz})) supplies = true;
        }
        if (supplies) due.emplace_back(map, std::move(rows));
    }
    if (due.empty()) return loaded;
    store::Transaction tx(db);
    for (const auto& [map, rows] : due) {
        // Another workstation may have loaded it meanwhile.
        if (map_supplied(db, map)) continue;
        std::set<long> codes;
        for (const auto& row : rows)
            for (const auto& [field, value] : row)
                if (field == "sorsz") codes.insert(code_of(value));
        auto cur = db.cursor(map);
        for (cur.go_top(); !cur.eof(); cur.skip())
            if (codes.count(cur.num("sorsz").to_int())) cur.del();
        for (const auto& row : rows) {
            cur.append_blank();
            for (const auto& [field, value] : row)
                cur.replace(field, value);
        }
        loaded.push_back(map);
    }
    tx.commit();
    return loaded;
}

int modimk(store::Database& db) {
    store::Transaction tx(db);
    int added = 0;
    for (std::string_view map : {std::string_view("mksor"), std::string_view("mksora")}) {
        auto cur = db.cursor(std::string(map));
        std::set<long> have;
        for (cur.go_top(); !cur.eof(); cur.skip())
            have.insert(cur.num("sorsz").to_int());
        for (const auto& r : k_repair) {
            if (r.map != map || !have.insert(r.sorsz).second) continue;
            cur.append_blank();
            cur.replace("kod", std::string(r.kod));
            cur.replace("sorsz", Decimal(r.sorsz));
            ++added;
        }
    }
    tx.commit();
    return added;
}

} // namespace dax::schema
