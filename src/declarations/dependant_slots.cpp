#include "declarations/dependant_slots.h"

#include "core/text.h"
#include "employees/dependants_list.h"
#include "schema/widths.h"

namespace dax::declarations {

namespace store = platform::store;
using store::C;

namespace {

std::string dots(std::size_t n) {
    return std::string(n, '.');
}

} // namespace

store::TableDef overflow_table(std::string name) {
    return {std::move(name),
            {C("cegnev", 40), C("cegcim", 70), C("tnev", 40), C("adoig", 11), C("rmez", 20),
             C("adosz", 11), C("eltnev", 40), C("eltadosz", 11), C("eltadat", 80)},
            {{"rmez", "rmez"}}};
}

std::string dependant_name(const store::Cursor& e) {
    return employees::joined({e.str("csnev"), e.str("utnev1"), e.str("utnev2")});
}

std::string birth_and_address(const store::Cursor& e) {
    std::string out;
    auto part = [&](const std::string& s) { out += text::trim(s) + " "; };
    part(e.str("szh"));
    part(e.date("szido").empty() ? std::string() : e.date("szido").str());
    if (!text::trim(e.str("adr")).empty()) part(e.str("adr"));
    for (const char* f : {"acsnev", "aunev1", "aunev2", "irsz", "varos", "ker", "utca", "kozter",
                          "hazszam", "epulet", "lepcso", "emelet", "ajto"})
        part(e.str(f));
    return out;
}

std::vector<Dependant> dependants_of(store::Cursor& e, const std::string& azon) {
    std::vector<Dependant> out;
    const std::string key = text::pad_right(azon, schema::k_azon_width);
    e.set_order("azon");
    for (bool f = e.seek(key); f && !e.eof() && e.str("azon") == key; e.skip()) {
        const std::string adosz = text::trim(e.str("adosz"));
        out.push_back({dependant_name(e), adosz, adosz.empty() ? birth_and_address(e) : ""});
    }
    return out;
}

void fill_slots(Row& cny, const std::vector<Dependant>& deps) {
    for (std::size_t i = 0; i < deps.size() && i < 5; ++i) {
        const std::string n = std::to_string(i + 1);
        cny["eltnev" + n] = deps[i].name;
        cny["eltadosz" + n] = deps[i].adosz;
        cny["eltadat" + n] = deps[i].text;
    }
    if (deps.size() > 3) {
        cny["xx"] = std::string("X");
        return;
    }
    for (int i = 1; i <= 5; ++i) {
        const std::string n = std::to_string(i);
        for (auto [field, width] : {std::pair{"eltnev", 40}, {"eltadosz", 20}, {"eltadat", 80}}) {
            store::Value& v = cny[field + n];
            const auto* s = std::get_if<std::string>(&v);
            if (!s || text::trim(*s).empty()) v = dots(static_cast<std::size_t>(width));
        }
    }
}

std::vector<Row> overflow_rows(const Row& head, const std::vector<Dependant>& deps) {
    std::vector<Row> out;
    if (deps.size() <= 3) return out;
    for (std::size_t i = 3; i < deps.size(); ++i) {
        Row r = head;
        r["eltnev"] = deps[i].name;
        r["eltadosz"] = deps[i].adosz;
        r["eltadat"] = deps[i].text;
        out.push_back(std::move(r));
    }
    for (int i = 0; i < 3; ++i) {
        Row r = head;
        r["eltnev"] = dots(40);
        r["eltadosz"] = dots(11);
        r["eltadat"] = dots(80);
        out.push_back(std::move(r));
    }
    return out;
}

} // namespace dax::declarations
