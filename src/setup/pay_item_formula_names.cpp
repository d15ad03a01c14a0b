/*
 * Collects the names a pay-item formula may use and resolves them when a formula runs. The
 * permitted names are built once, from the catalogue's fields and the list of working values, and
 * typed formulas are checked against that set. FormulaScope divides names the same way at
 * evaluation: a bare name goes to the pay record and then to the working scope, a qualified one to
 * the cursor given for its table.
 */
#include "setup/pay_item_formula_names.h"

#include <cctype>

#include "schema/catalogue.h"
#include "setup/pay_item_parameters.h"

namespace dax::setup {

namespace store = platform::store;
namespace expr = platform::expr;

namespace {

// A field of the table by its name in any case (the expression gives names in lower case).
const store::FieldDef* field_of(const store::TableDef& def, std::string_view name) {
    for (const auto& f : def.fields) {
        // Equal length is tested first because the loop below indexes both names with the same i.
        // The casts to unsigned char are needed as tolower is undefined for negative values.
        if (f.name.size() != name.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(f.name[i])) ==
                   std::tolower(static_cast<unsigned char>(name[i]));
        if (same) return &f;
    }
    return nullptr;
}

} // namespace

const std::vector<std::string>& formula_tables() {
    static const std::vector<std::string> k = {"tkieg",  "fotorzs", "naptar", "ceg",
                                               "kkonst", "hvez",    "arf15"};
    return k;
}

const std::vector<std::string>& working_value_names() {
    // Built on the first call and kept. The parameter fields are appended from index 12, which is
    // position 13 counted from 1; if the catalogue has no `matrix`, the list ends with the fixed
    // names.
    static const std::vector<std::string> k = [] {
        std::vector<std::string> n;
        for (int i = 0; i <= 13; ++i) {
            n.push_back("bkod_" + std::to_string(i));
            n.push_back("berft_" + std::to_string(i));
        }
        for (const char* v :
             {"bkodmax",  "b98",       "meho27a",  "meho10a",  "meho27b",   "a_mnap",   "munnep13",
              "xberido",  "xberfizun", "xberszab", "xbertan",  "xbertvtav", "xbszber",  "xalloft",
              "xmozber",  "xtvdij",    "xledora",  "afiznap",  "s2ft",      "wplus",    "xfix",
              "xbber",    "xoszjar",   "xkifiz",   "mmktg",    "mdktg",     "mmpaz",    "tarsasft",
              "xervado",  "xervd",     "xtbalap",  "xtb3alap", "mekhoalap", "me04alap", "mny15alap",
              "w6",       "xtb3ft",    "xtb2ft",   "xny8ft",   "xny2ft",    "xny6ft",   "xkidft",
              "xkimft",   "stbnyft",   "xnemfiz4", "xnemfiz3", "xnemfiz10", "xcsjalap", "xmunjar",
              "xvalljar", "xekhoft",   "xe04ft",   "xjovado",  "xkado",     "xszaksz",  "ado54",
              "sumlev",   "netto",     "netto99",  "xoszjar1", "hrc",       "cs12x"})
            n.push_back(v);
        // One running sum per parameter field from position 13 on (alap1 .. alap9 and every flag).
        if (const auto* m = schema::catalogue().find("matrix"))
            for (std::size_t i = k_alap_position - 1; i < m->fields.size(); ++i)
                n.push_back(m->fields[i].name);
        return n;
    }();
    return k;
}

const expr::KnownNames& formula_names() {
    static const expr::KnownNames k = [] {
        expr::KnownNames known;
        const auto& cat = schema::catalogue();
        if (const auto* ber = cat.find("ber"))
            for (const auto& f : ber->fields)
                known.add(f.name);
        for (const auto& v : working_value_names())
            known.add(v);
        // A table the catalogue does not declare is passed over and adds no names.
        for (const auto& t : formula_tables())
            if (const auto* def = cat.find(t))
                for (const auto& f : def->fields)
                    known.add(t, f.name);
        return known;
    }();
    return k;
}

std::optional<std::string> check_formula(std::string_view formula) {
    // Only spaces count as blank, and an empty formula leaves the loop with the flag still true. A
    // formula holding just a tab goes on to the checker.
    bool blank = true;
    for (char c : formula)
        blank = blank && c == ' ';
    if (blank) return std::nullopt;
    return expr::check(formula, formula_names());
}

FormulaScope::FormulaScope(const store::Cursor* ber, const expr::Scope* working,
                           std::map<std::string, const store::Cursor*, std::less<>> tables)
    : ber_(ber), working_(working), tables_(std::move(tables)) {}

std::optional<expr::Value> FormulaScope::lookup(std::string_view alias,
                                                std::string_view name) const {
    if (alias.empty()) {
        // A pay-record field hides a working value of the same name. The value is fetched by the
        // declared name, so the case used in the formula does not matter here.
        if (ber_)
            if (const auto* f = field_of(ber_->def(), name)) return ber_->get(f->name);
        return working_ ? working_->lookup(alias, name) : std::nullopt;
    }
    // Unlike field names, the alias must match its key exactly, case included. A null cursor is
    // treated like a table that was not given.
    auto t = tables_.find(alias);
    if (t == tables_.end() || !t->second) return std::nullopt;
    if (const auto* f = field_of(t->second->def(), name)) return t->second->get(f->name);
    return std::nullopt;
}

} // namespace dax::setup
