/*
 * Spreads an employee's dependants over the family-allowance sheet and its overflow sheet.
 * write_family_allowance reads the dependants once per employee and hands the same list to
 * fill_slots for the main row and to overflow_rows for the extra ones. Both turn on the same limit
 * of three dependants and have to be changed together. All rows are gathered in memory first and
 * then written to the two tables in one transaction.
 */
#include "declarations/dependant_slots.h"

#include "core/text.h"
#include "declarations/declaration_rows.h"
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
            {C("cegnev", 40).cut(), C("cegcim", 70).cut(), C("tnev", 40), C("adoig", 11),
             C("rmez", 20), C("adosz", 11), C("eltnev", 40), C("eltadosz", 11), C("eltadat", 80)},
            {{"rmez", "rmez"}}};
}

std::string dependant_name(const store::Cursor& e) {
    return employees::joined({e.str("csnev"), e.str("utnev1"), e.str("utnev2")});
}

std::string birth_and_address(const store::Cursor& e) {
    std::string out;
    // Adds a blank even after an empty part, so missing fields leave runs of blanks in the text.
    // Only adr is left out altogether when it is empty.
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
    // The key is padded to the full field width, because the loop compares it with the stored
    // value and an unpadded key would end the walk at once.
    for (bool f = e.seek(key); f && !e.eof() && e.str("azon") == key; e.skip()) {
        const std::string adosz = text::trim(e.str("adosz"));
        // Birth data and address are given only for a dependant without adosz; with one, the text
        // stays empty.
        out.push_back({dependant_name(e), adosz, adosz.empty() ? birth_and_address(e) : ""});
    }
    return out;
}

void fill_slots(Row& cny, const std::vector<Dependant>& deps) {
    // Up to five dependants go on the main row, although the overflow sheet already starts with
    // the fourth: with four, the fourth is on both.
    for (std::size_t i = 0; i < deps.size() && i < 5; ++i) {
        const std::string n = std::to_string(i + 1);
        cny["eltnev" + n] = deps[i].name;
        cny["eltadosz" + n] = deps[i].adosz;
        cny["eltadat" + n] = deps[i].text;
    }
    if (deps.size() > 3) {
        cny["xx"] = std::string("X");
        // Rows marked with X get no dots; their unused slots stay unset.
        return;
    }
    for (int i = 1; i <= 5; ++i) {
        const std::string n = std::to_string(i);
        for (auto [field, width] : {std::pair{"eltnev", 40}, {"eltadosz", 20}, {"eltadat", 80}}) {
            store::Value& v = cny[field + n];
            const auto* s = std::get_if<std::string>(&v);
            // Dots also fill single blank fields of a used slot. With two dependants, slots 3 to 5
            // are dotted throughout, and so is eltadat of a dependant who has adosz. A value that
            // is not a string counts as blank.
            if (!s || text::trim(*s).empty()) v = dots(static_cast<std::size_t>(width));
        }
    }
}

std::vector<Row> overflow_rows(const Row& head, const std::vector<Dependant>& deps) {
    std::vector<Row> out;
    if (deps.size() <= 3) return out;
    for (std::size_t i = 3; i < deps.size(); ++i) {
        // Each row repeats the head, so it carries the employee's rmez and sorts with his other
        // rows.
        Row r = head;
        r["eltnev"] = deps[i].name;
        r["eltadosz"] = deps[i].adosz;
        r["eltadat"] = deps[i].text;
        out.push_back(std::move(r));
    }
    // Three dotted rows follow the real ones: five dependants give two rows and three dotted, five
    // in all. The dots match the column widths of overflow_table, where eltadosz has 11 characters
    // and not 20.
    for (int i = 0; i < 3; ++i) {
        Row r = head;
        r["eltnev"] = dots(40);
        r["eltadosz"] = dots(11);
        r["eltadat"] = dots(80);
        out.push_back(std::move(r));
    }
    return out;
}

int write_family_allowance(store::Database& db, const std::string& cny, const std::string& cap,
                           const std::string& cazon, const std::vector<std::int64_t>& recnos,
                           const RunProgress& progress) {
    std::vector<Row> main, overflow;
    {
        store::ReadingRun reading(db);
        DeclarationReader reader(db, cazon);
        const store::Cursor& g = reader.firm();
        store::Cursor f = db.cursor("fotorzs");
        store::Cursor e = db.cursor("eltart");
        long done = 0;
        for (std::int64_t rec : recnos) {
            f.go(rec);
            progress(text::trim(f.str("dnev")) + " " + text::trim(f.str("dnev1")), ++done,
                     static_cast<long>(recnos.size()));
            Row r = reader.row(f, Layout::FamilyAllowance);
            const std::vector<Dependant> deps = dependants_of(e, f.str("azon"));
            fill_slots(r, deps);
            const Row head = {
                {"cegnev", g.str("nev")},
                {"cegcim", employees::joined({g.str("irsz"), g.str("varos"), g.str("utca"),
                                              g.str("ktjell"), g.str("hazsz")})},
                {"tnev", f.str("tnev")},
                {"adoig", g.str("adoig")},
                {"rmez", sort_key(f)},
                {"adosz", f.str("adosz")}};
            for (Row& o : overflow_rows(head, deps))
                overflow.push_back(std::move(o));
            main.push_back(std::move(r));
            reading.renew();
        }
    }
    // One transaction covers both tables, so a main row marked with X is not committed without its
    // overflow rows.
    store::Transaction tx(db);
    store::Cursor w = db.cursor(cny);
    for (const Row& r : main)
        w.append(r);
    store::Cursor o = db.cursor(cap);
    for (const Row& r : overflow)
        o.append(r);
    tx.commit();
    // Counts employees; overflow rows are not included.
    return static_cast<int>(main.size());
}

} // namespace dax::declarations
