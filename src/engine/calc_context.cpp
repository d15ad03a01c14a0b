/*
 * Gives expressions access by name to the working values of a calculation. A lookup without an
 * alias first tries a table of getters built once for the whole process, then the context's own
 * `sums` map. The table holds no values, only ways to read them, so the same table serves every
 * context and a result reflects the context at the moment of the call. Direct readers for sums and
 * table cells sit beside it and treat a missing entry as zero, where the lookup reports it as not
 * found.
 */
#include "engine/calc_context.h"

#include <functional>

#include "engine/messages.h"

namespace dax::engine {

namespace expr = platform::expr;

std::string shown_number(Decimal n, int places) {
    return n.str(places);
}

// Built on the first call and returned by reference, so callers share one unchanging list whose
// order is the order written here.
const std::vector<std::string>& accumulator_columns() {
    static const std::vector<std::string> k = {
        "bberplus",  "szakszplus", "aosztdij",  "aprejut",   "agyes",      "arktg",     "arked",
        "aszerktg",  "aszerzoi",   "aenov",     "atarsvall", "akivont",    "adozik",    "aalveg",
        "tvtulora",  "oszjarplus", "atlag",     "berfelido", "berfelkieg", "berbol",    "ktgbol",
        "eredmeny",  "torol",      "mtjarplus", "adeviza70", "adevjov70",  "anypenzd",  "aegpenzd",
        "tvplus",    "tvdarabb",   "berfelpot", "aenovktg",  "aoktgb",     "aoktg",     "adevid70",
        "adevidj70", "nyjplus",    "tb3plus",   "ny33plus",  "eg11plus",   "anember",   "anemoktgb",
        "anemoktg",  "aegyeb",     "aosztelo",  "aoszt27",   "agyed",      "abiztdij",  "aosztlett",
        "ny15plus",  "amutev",     "amikor",    "atolig",    "ekhoplus",   "e04plus",   "e06plus",
        "amaoment",  "ajut95",     "ajut25",    "evas",      "aosztel10",  "aoszt10eu", "amitap",
        "atbjov",    "akik70br",   "aarfbr",    "aarfalap",  "aarving",    "aarvagy",   "aarvingo",
        "aprivliz",  "aertpap",    "aertpapa",  "altalany",  "vaspot"};
    return k;
}

// A flag with no entry counts as zero, so a caller can't tell "never added to" from a total of
// zero; `lookup` does keep the two apart.
Decimal CalcContext::sum(std::string_view flag) const {
    auto it = sums.find(flag);
    return it == sums.end() ? Decimal() : it->second;
}

// `row` counts from 1: row 1 reads `w1[0]`. Row 0 becomes a huge index after the cast, so `at`
// throws `std::out_of_range` for it just as for a row past the end. A column absent from an
// existing row gives zero instead.
Decimal CalcContext::cell(int row, std::string_view column) const {
    const auto& r = w1.at(static_cast<std::size_t>(row - 1));
    auto it = r.find(column);
    return it == r.end() ? Decimal() : it->second;
}

namespace {

using Getter = std::function<expr::Value(const CalcContext&)>;

// Maps the name an expression uses to a function that reads the member. The transparent
// `std::less<>` lets `find` take a `string_view` without building a string.
const std::map<std::string, Getter, std::less<>>& getters() {
    static const std::map<std::string, Getter, std::less<>> k = [] {
        std::map<std::string, Getter, std::less<>> m;
        // Stores a pointer to member, not a value; `p` is copied into the getter because the
        // helper's own argument is gone by the time the getter runs.
        auto num = [&m](const char* name, Decimal CalcContext::*p) {
            m[name] = [p](const CalcContext& c) { return expr::Value(c.*p); };
        };
        auto text = [&m](const char* name, std::string CalcContext::*p) {
            m[name] = [p](const CalcContext& c) { return expr::Value(c.*p); };
        };
        using C = CalcContext;
        num("b98", &C::b98);
        num("meho27a", &C::meho27a);
        num("meho10a", &C::meho10a);
        num("meho27b", &C::meho27b);
        num("a_mnap", &C::a_mnap);
        num("munnep13", &C::munnep13);
        num("xberido", &C::xberido);
        num("xberfizun", &C::xberfizun);
        num("xberszab", &C::xberszab);
        num("xbertan", &C::xbertan);
        num("xbertvtav", &C::xbertvtav);
        num("xbszber", &C::xbszber);
        num("xalloft", &C::xalloft);
        num("xmozber", &C::xmozber);
        num("xtvdij", &C::xtvdij);
        num("xledora", &C::xledora);
        num("afiznap", &C::afiznap);
        num("s2ft", &C::s2ft);
        num("wplus", &C::wplus);
        num("xfix", &C::xfix);
        num("xbber", &C::xbber);
        num("xoszjar", &C::xoszjar);
        num("xkifiz", &C::xkifiz);
        num("mmktg", &C::mmktg);
        num("mdktg", &C::mdktg);
        text("mmpaz", &C::mmpaz);
        num("tarsasft", &C::tarsasft);
        num("xervado", &C::xervado);
        text("xervd", &C::xervd);
        num("xtbalap", &C::xtbalap);
        num("xtb3alap", &C::xtb3alap);
        num("mekhoalap", &C::mekhoalap);
        num("me04alap", &C::me04alap);
        num("mny15alap", &C::mny15alap);
        num("w6", &C::w6);
        num("xtb3ft", &C::xtb3ft);
        num("xtb2ft", &C::xtb2ft);
        num("xny8ft", &C::xny8ft);
        num("xny2ft", &C::xny2ft);
        num("xny6ft", &C::xny6ft);
        num("xkidft", &C::xkidft);
        num("xkimft", &C::xkimft);
        num("stbnyft", &C::stbnyft);
        num("xnemfiz4", &C::xnemfiz4);
        num("xnemfiz3", &C::xnemfiz3);
        num("xnemfiz10", &C::xnemfiz10);
        num("xcsjalap", &C::xcsjalap);
        num("xmunjar", &C::xmunjar);
        num("xvalljar", &C::xvalljar);
        num("xekhoft", &C::xekhoft);
        num("xe04ft", &C::xe04ft);
        num("xjovado", &C::xjovado);
        num("xkado", &C::xkado);
        num("xszaksz", &C::xszaksz);
        num("ado54", &C::ado54);
        num("sumlev", &C::sumlev);
        num("netto", &C::netto);
        num("netto99", &C::netto99);
        num("xoszjar1", &C::xoszjar1);
        text("cs12x", &C::cs12x);
        // Integer members need converting to `Decimal` first, so they can't go through `num`.
        m["bkodmax"] = [](const C& c) { return expr::Value(Decimal(c.bkodmax)); };
        m["hrc"] = [](const C& c) { return expr::Value(Decimal(static_cast<long long>(c.hrc))); };
        // Array slots become separate names with a zero-based suffix: `bkod_0` reads `bkod[0]`,
        // and the last name ends in `k_slots - 1`.
        for (int i = 0; i < k_slots; ++i) {
            const auto n = static_cast<std::size_t>(i);
            // `n` is captured by value, so each getter keeps its own index after the loop moves
            // on.
            m["bkod_" + std::to_string(i)] = [n](const C& c) {
                return expr::Value(Decimal(c.bkod[n]));
            };
            m["berft_" + std::to_string(i)] = [n](const C& c) { return expr::Value(c.berft[n]); };
        }
        return m;
    }();
    return k;
}

} // namespace

// A fixed name wins over an entry of the same name in `sums`, which would then be unreachable from
// expressions.
std::optional<expr::Value> CalcContext::lookup(std::string_view alias,
                                               std::string_view name) const {
    // A name qualified with an alias is not resolved here, even if the bare name exists.
    if (!alias.empty()) return std::nullopt;
    const auto& g = getters();
    if (auto it = g.find(name); it != g.end()) return it->second(*this);
    if (auto it = sums.find(name); it != sums.end()) return expr::Value(it->second);
    return std::nullopt;
}

} // namespace dax::engine
