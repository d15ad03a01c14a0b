/*
 * Finds where the tables in a database file fall short of the declared catalogue and brings them
 * up to it. layout_differences only reads and returns a list of changes, and complete_columns
 * carries out such a list. It first checks every type change in the list, then works table by
 * table with one transaction for each. A column just added passes through fill_added, which gives
 * a few particular columns a first value and leaves the others as the store created them.
 */
#include "schema/column_completion.h"

#include <algorithm>
#include <map>

#include "core/text.h"
#include "platform/store/cursor.h"
#include "schema/catalogue.h"
#include "schema/widths.h"

namespace dax::schema {

namespace store = platform::store;

namespace {

constexpr int k_net_pay_transfer = 991;

// The single type change that complete_columns can carry out. Accepting another one here also
// means giving it its own value in the Retype branch there, since that branch writes 3 whatever
// the column is.
bool known_retype(const std::string& table, const store::FieldDef& was,
                  const store::FieldDef& want) {
    return text::upper(table) == "CEG" && text::upper(want.name) == "KEPEZ" &&
           was.type == store::FieldType::Logical && want.type == store::FieldType::Numeric;
}

// The account of each employee's transfer of the whole net pay: of his 991 deductions the one
// of the latest month (a later row of the same month wins); rows without an account are passed.
std::map<std::string, std::string> net_pay_accounts(store::Database& db) {
    std::map<std::string, std::pair<std::string, std::string>> best; // key -> (month, account)
    auto lev = db.cursor("levonas");
    for (lev.go_top(); !lev.eof(); lev.skip()) {
        if (lev.num("levkod") != Decimal(k_net_pay_transfer)) continue;
        const std::string bank = text::trim(lev.str("levbank"));
        if (bank.empty()) continue;
        const std::string azon = lev.str("azon");
        const std::string key = text::left(azon, k_azon_width);
        // In `levonas` the key field holds the employee key followed directly by the month. Months
        // are compared as text, so the latest one wins only as long as that slice sorts in time
        // order. The employee part is kept untrimmed, because fill_added looks it up with
        // `fotorzs.azon` just as the cursor returns it.
        const std::string month = text::substr(azon, k_azon_width, k_evho_width);
        auto it = best.find(key);
        if (it == best.end() || month >= it->second.first) best[key] = {month, bank};
    }
    std::map<std::string, std::string> out;
    for (auto& [k, v] : best)
        out[k] = v.second;
    return out;
}

// Must run after the column exists and inside the caller's transaction, so that the column and its
// first values are committed together.
void fill_added(store::Database& db, const std::string& table, const std::string& field) {
    const std::string t = text::upper(table), f = text::upper(field);
    if (t == "FOTORZS" && f == "BANK") {
        const auto accounts = net_pay_accounts(db);
        auto c = db.cursor("fotorzs");
        for (c.go_top(); !c.eof(); c.skip())
            if (auto it = accounts.find(c.str("azon")); it != accounts.end())
                c.replace("bank", it->second);
        return;
    }
    auto fill_all = [&](const store::Value& v) {
        auto c = db.cursor(table);
        for (c.go_top(); !c.eof(); c.skip())
            c.replace(field, v);
    };
    if (t == "KKONST" && (f == "REHAB" || f == "CADO")) fill_all(true);
    if (t == "CEG" && f == "TJUTKERET") fill_all(Decimal(1));
}

} // namespace

std::vector<ColumnChange> layout_differences(store::Database& db) {
    std::vector<ColumnChange> out;
    for (const store::TableDef& decl : db.catalogue().tables()) {
        if (!db.has_table(decl.name)) continue;
        // `decl` is the program's layout and `file` the one the database holds now.
        const store::TableDef& file = db.def(decl.name);
        for (const store::FieldDef& f : decl.fields) {
            const store::FieldDef* was = file.field(f.name);
            if (!was)
                out.push_back({ColumnChange::Add, decl.name, f});
            else if (was->type != f.type)
                out.push_back({ColumnChange::Retype, decl.name, f});
            else if ((f.type == store::FieldType::Char || f.type == store::FieldType::Numeric) &&
                     (was->width < f.width || was->decimals < f.decimals))
                out.push_back({ColumnChange::Widen, decl.name, f});
        }
    }
    return out;
}

void complete_columns(store::Database& db, const std::vector<ColumnChange>& changes) {
    // This pass covers the changes of all tables before the first transaction opens; checking
    // inside the main loop would leave earlier tables already committed when a later one is
    // refused.
    for (const ColumnChange& c : changes) {
        if (c.kind != ColumnChange::Retype) continue;
        const store::FieldDef* was = db.def(c.table).field(c.field.name);
        if (!was || !known_retype(c.table, *was, c.field))
            throw store::StoreError("A(z) " + c.table + " tábla " + c.field.name +
                                    " mezőjének típusa eltér a programétól, és nem alakítható át.");
    }
    // Each table once, in order of first appearance, so the changes of one table need not stand
    // next to each other in the list.
    std::vector<std::string> tables;
    for (const ColumnChange& c : changes)
        if (std::find(tables.begin(), tables.end(), c.table) == tables.end())
            tables.push_back(c.table);

    for (const std::string& table : tables) {
        store::Transaction tx(db);
        for (const ColumnChange& c : changes) {
            if (c.table != table) continue;
            switch (c.kind) {
            case ColumnChange::Add:
                db.add_column(table, c.field);
                fill_added(db, table, c.field.name);
                break;
            case ColumnChange::Widen: {
                store::FieldDef wide = c.field;
                const store::FieldDef* was = db.def(table).field(c.field.name);
                wide.name = was->name;
                // Taking the larger of each measure keeps a column from shrinking in the other
                // one: N(10,3) declared as N(12,2) becomes N(12,3). The name stays as the file
                // spells it.
                wide.width = std::max(was->width, c.field.width);
                wide.decimals = std::max(was->decimals, c.field.decimals);
                db.widen_column(table, wide);
                break;
            }
            case ColumnChange::Retype: {
                // Out with the old column, then in again in its place with the new type.
                store::TableDef without = db.def(table);
                const auto at = std::find_if(
                    without.fields.begin(), without.fields.end(), [&](const store::FieldDef& f) {
                        return text::upper(f.name) == text::upper(c.field.name);
                    });
                // The position is taken and `with` copied while `without` still has all its
                // fields; the erase below invalidates `at`.
                const auto index = at - without.fields.begin();
                store::TableDef with = without;
                with.fields[static_cast<std::size_t>(index)] = c.field;
                without.fields.erase(at);
                db.restructure(table, without);
                db.restructure(table, with);
                auto rows = db.cursor(table);
                for (rows.go_top(); !rows.eof(); rows.skip())
                    rows.replace(c.field.name, 3);
                break;
            }
            }
        }
        tx.commit();
    }
}

} // namespace dax::schema
