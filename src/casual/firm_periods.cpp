/*
 * Reads a firm's workers, work periods and code names into plain values that the lists can combine
 * without holding cursors. A period carries the same `azon` that keys the map of `firm_workers`,
 * and its place codes are turned into names by `name_of` over a map from `place_names`.
 * `find_casual_worker` differs: it hands back a live cursor on the worker the finder stopped at.
 */
#include "casual/firm_periods.h"

#include "core/text.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"

namespace dax::casual {

namespace store = platform::store;

// This one list decides both which amounts are read and which keys `amounts` gets. A name missing
// here doesn't fail later: `CasualPeriod::num` answers 0 for it.
const std::vector<std::string>& period_amount_fields() {
    static const std::vector<std::string> f = {
        "lednap", "bber",    "oszjar", "jovado", "ny8ft", "ny2ft",    "ny6ft", "tb3ft", "tb2ft",
        "munjar", "valljar", "sumlev", "utal",   "kifiz", "ny33alap", "esz27", "ktjegy"};
    return f;
}

std::vector<CasualPeriod> firm_periods(store::Database& db, std::string_view cazon) {
    const std::string firm = text::pad_right(cazon, schema::k_cazon_width);
    // These are views, not copies. The amount names pushed below stay valid because
    // `period_amount_fields` returns a static vector.
    std::vector<std::string_view> fields = {"azon", "tol", "ig", "kod", "fh", "gyhely", "khely"};
    for (const std::string& a : period_amount_fields())
        fields.push_back(a);
    store::Cursor e = db.cursor("eber");
    // Each field the loop reads has to be in this list, so a new member of `CasualPeriod` needs
    // its field added here as well.
    e.read_fields(fields);
    e.set_order("evho");
    std::vector<CasualPeriod> out;
    store::ReadingRun run(db);
    // The tag `evho` begins with the firm code, so the firm's periods lie together and the first
    // foreign `azon` ends the walk.
    for (e.seek(firm); !e.eof() && text::starts_with(e.str("azon"), firm); e.skip()) {
        CasualPeriod p;
        p.recno = e.recno();
        p.azon = e.str("azon");
        p.kod = e.str("kod");
        p.fh = e.str("fh");
        p.gyhely = e.str("gyhely");
        p.khely = e.str("khely");
        p.tol = e.date("tol");
        p.ig = e.date("ig");
        for (const std::string& a : period_amount_fields())
            p.amounts[a] = e.num(a);
        out.push_back(std::move(p));
        run.renew();
    }
    return out;
}

std::map<std::string, CasualWorker> firm_workers(store::Database& db, std::string_view cazon) {
    const std::string firm = text::pad_right(cazon, schema::k_cazon_width);
    store::Cursor a = db.cursor("alkt");
    a.set_order("azon");
    std::map<std::string, CasualWorker> out;
    for (a.seek(firm); !a.eof() && text::starts_with(a.str("azon"), firm); a.skip()) {
        CasualWorker w;
        w.azon = a.str("azon");
        w.nevind = a.str("nevind");
        w.tnev = text::trim(a.str("tnev"));
        w.adosz = a.str("adosz");
        w.szido = a.date("szido");
        w.fh = a.str("fh");
        w.gyhely = a.str("gyhely");
        w.khely = a.str("khely");
        w.feorsz = a.str("feorsz");
        w.kozepfok = a.logical("kozepfok");
        w.irsz = a.str("irsz");
        w.varos = a.str("varos");
        w.utca = a.str("utca");
        w.kozter = a.str("kozter");
        w.hazsz = a.str("hazsz");
        w.epulet = a.str("epulet");
        w.lepcso = a.str("lepcso");
        w.emelet = a.str("emelet");
        w.ajto = a.str("ajto");
        // The map's pair builds its key before its value, so `w.azon` is copied before the worker
        // is moved away. Should a key occur twice, `emplace` keeps the first worker.
        out.emplace(w.azon, std::move(w));
    }
    return out;
}

std::map<std::string, std::string> place_names(store::Database& db, std::string_view table,
                                               std::string_view cazon) {
    const std::string firm = text::pad_right(cazon, schema::k_cazon_width);
    store::Selection s("cazon = ?1", {firm});
    std::map<std::string, std::string> out;
    // Codes are stored trimmed, to match the trimming in `name_of`; if two rows trim to the same
    // code, the later one wins.
    for (const auto& r : db.select(table, "kod, megn", s))
        out[text::trim(r.text(0))] = text::trim(r.text(1));
    return out;
}

// An unknown or blank code isn't an error: without an entry in the map the name is empty.
std::string name_of(const std::map<std::string, std::string>& names, const std::string& kod) {
    auto it = names.find(text::trim(kod));
    return it == names.end() ? std::string() : it->second;
}

std::string street_line(const CasualWorker& w) {
    std::string out = text::trim(w.utca);
    for (const std::string* p : {&w.kozter, &w.hazsz, &w.epulet, &w.lepcso, &w.emelet, &w.ajto})
        out += " " + text::trim(*p);
    return out;
}

FirmLine firm_line(store::Database& db, std::string_view cazon) {
    FirmLine f;
    store::Cursor ceg = db.cursor("ceg");
    ceg.set_order("cazon");
    // An unknown firm gives a line with three empty texts, which callers can't tell from a firm
    // whose fields are blank.
    if (!ceg.seek_exact(text::pad_right(cazon, schema::k_cazon_width))) return f;
    f.nev = text::trim(ceg.str("nev"));
    for (const char* p : {"irsz", "varos", "utca", "ktjell", "hazsz"}) {
        const std::string t = text::trim(ceg.str(p));
        // Blank parts are dropped together with their separator, unlike in `street_line`, so the
        // address has no double blanks between its parts.
        if (t.empty()) continue;
        f.ccim += (f.ccim.empty() ? "" : " ") + t;
    }
    f.adoig = ceg.str("adoig");
    return f;
}

std::optional<store::Cursor> find_casual_worker(store::Database& db, std::string_view cazon,
                                                const CasualFinder& finder,
                                                platform::prompt::Ui& ui) {
    if (!finder) return std::nullopt;
    store::Cursor picker = db.cursor("alkt");
    const std::string firm = text::pad_right(cazon, schema::k_cazon_width);
    // The filter captures the firm code by value because it is held by a cursor that is returned
    // and so outlives this function.
    picker.set_filter(
        [firm](const store::Cursor& c) { return text::starts_with(c.str("azon"), firm); });
    employees::EmployeeFinder keralk(picker, firm,
                                     employees::EmployeeFinder::Register::CasualWorkers);
    finder(keralk, ui);
    // The finder reports its choice only through the position of `picker`; standing at the end
    // means nobody was chosen.
    if (picker.eof()) return std::nullopt;
    return picker;
}

} // namespace dax::casual
