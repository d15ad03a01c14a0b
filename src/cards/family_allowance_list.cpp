/*
 * Adds up the family allowance of each employee of a firm over the months in which it was used.
 * For each pay record in `ber` the walk sums the tax items of the same month in `havi`, takes the
 * month's settings from `tkieg`, and adds the result to the `Line` of that group and person. After
 * the reading the lines become work table rows, where the contribution part is also turned back
 * into a base.
 */
#include "cards/family_allowance_list.h"

#include <map>
#include <vector>

#include "certificates/leaver_papers.h"
#include "core/text.h"
#include "engine/income_tax.h"
#include "engine/record_values.h"
#include "schema/widths.h"
#include "timedata/firm_employees.h"

namespace dax::cards {

namespace store = platform::store;
using certificates::WorkRow;

store::TableDef family_allowance_table(std::string name) {
    using store::C;
    using store::N;
    return {std::move(name),
            {C("cegnev", 40).cut(), C("cegcim", 40).cut(), C("ev", 4), C("rmez", 7), C("rmezm", 30),
             C("neviaz", 20), C("dnev", 40).cut(), C("adosz", schema::k_adosz_width),
             N("keret", 12), N("adokedv", 12), N("jarul", 12), N("alap", 12)},
            {{"rmez", "rmez+neviaz"}}};
}

namespace {

// 100 / 15: the contribution allowance turned back into the tax base it stands for.
const Decimal k_alap_factor = Decimal::parse("6.66666");

// Running totals of one person within one group; each month with used allowance adds to the three
// amounts.
struct Line {
    std::string rmez, rmezm, neviaz, dnev, adosz;
    Decimal keret, adokedv, jarul;
};

// The place under which a pay record is counted. Without grouping the code is seven blanks and the
// name is empty, so each person has one line.
struct Group {
    std::string code, name;
};

// The place name of `code` in a code table of the firm (tag `kod` on cazon + kod).
std::string place_name(store::Cursor& table, const std::string& firm, const std::string& code,
                       int width) {
    // A pay record without a place gets an empty name and no lookup is made.
    if (text::is_blank(code)) return {};
    // A code that is not in the table also gives an empty name; the line is still listed under its
    // code.
    return table.seek_exact(firm + text::pad_right(code, width)) ? table.str("megn") : "";
}

} // namespace

int build_family_allowance_list(store::Database& db, const std::string& name,
                                const std::string& cazon, const std::string& evho,
                                AllowanceGrouping grouping) {
    const std::string firm = text::pad_right(cazon, schema::k_cazon_width);
    const timedata::FirmHeading heading = timedata::firm_heading(db, cazon);
    std::vector<Line> lines;
    // Holds indexes into `lines` and not pointers, because `lines` moves its elements when it
    // grows.
    std::map<std::string, std::size_t> line_of; // rmez + neviaz
    {
        store::ReadingRun reading(db);
        store::Cursor f = db.cursor("fotorzs");
        f.read_fields({"azon", "tnev", "nevind", "adosz"});
        store::Cursor ber = db.cursor("ber");
        ber.set_order("azon");
        ber.read_fields({"azon", "gyhely", "fh", "khely", "csjalap"});
        store::Cursor havi = db.cursor("havi");
        havi.set_order("azon");
        havi.read_fields({"azon", "cskedv", "nemfiz3", "nemfiz4", "nemfiz10"});
        store::Cursor tkieg = db.cursor("tkieg");
        tkieg.set_order("azon");
        tkieg.read_fields({"azon", "eltft", "eltart", "keltart"});
        store::Cursor gyhely = db.cursor("gyhely");
        gyhely.set_order("kod");
        store::Cursor fizhkod = db.cursor("fizhkod");
        fizhkod.set_order("kod");
        store::Cursor khelykod = db.cursor("khelykod");
        khelykod.set_order("kod");
        for (f.go_top(); !f.eof(); f.skip()) {
            const std::string azon = f.str("azon");
            // The walk goes through the whole of `fotorzs`, so employees of other firms are
            // skipped by the firm code that starts `azon`.
            if (!text::starts_with(azon, firm)) continue;
            // Padded to the full width so that the prefix test on `ber` matches this person alone
            // and not a longer key that begins the same way.
            const std::string key = text::pad_right(azon, schema::k_azon_width);
            for (bool more = ber.seek(key);
                 more && !ber.eof() && text::starts_with(ber.str("azon"), key); ber.skip()) {
                const std::string month = ber.str("azon");
                // Every tax-item record of the month counts with its allowance amounts; the
                // month's limit and the pay record's `csjalap` count once however many there are.
                Decimal cskedv, jarul;
                bool used = false;
                // Several tax items can share one month key; the loop ends at the first record
                // with a different key.
                for (bool h = havi.seek(month); h && !havi.eof() && havi.str("azon") == month;
                     havi.skip()) {
                    const Decimal c = havi.num("cskedv");
                    const Decimal j =
                        havi.num("nemfiz3") + havi.num("nemfiz4") + havi.num("nemfiz10");
                    if ((c + j).is_zero()) continue;
                    used = true;
                    cskedv += c;
                    jarul += j;
                }
                // A month without used allowance is left out whole: its limit and its `csjalap` do
                // not count either. An employee with only such months gets no line.
                if (!used) continue;
                Group g;
                switch (grouping) {
                case AllowanceGrouping::None:
                    g.code = std::string(7, ' ');
                    break;
                case AllowanceGrouping::CollectionPlace:
                    g.code = ber.str("gyhely") + " ";
                    g.name = place_name(gyhely, firm, ber.str("gyhely"), schema::k_gyhely_width);
                    break;
                case AllowanceGrouping::PayingPlace:
                    g.code = ber.str("fh") + " ";
                    g.name = place_name(fizhkod, firm, ber.str("fh"), schema::k_gyhely_width);
                    break;
                case AllowanceGrouping::CostPlace:
                    g.code = ber.str("khely");
                    g.name = place_name(khelykod, firm, ber.str("khely"), schema::k_khely_width);
                    break;
                }
                // The fixed width of 7, that of `rmez`, keeps the group part and the person part
                // distinct in the joined map key.
                g.code = text::pad_right(g.code, 7);
                const std::string neviaz = text::left(f.str("nevind"), 5) + key;
                // `lines.size()` is the index a new line is about to take; a known key keeps its
                // old index. The place comes from each month's pay record, so someone who moves
                // from place A to B after April gets two lines, one with the months up to April
                // and one with the later ones.
                auto [it, fresh] = line_of.try_emplace(g.code + neviaz, lines.size());
                if (fresh) {
                    Line l;
                    l.rmez = g.code;
                    l.rmezm = g.name;
                    l.neviaz = neviaz;
                    l.dnev = f.str("tnev");
                    l.adosz = f.str("adosz");
                    lines.push_back(std::move(l));
                }
                Line& l = lines[it->second];
                const bool settings = tkieg.seek_exact(month);
                // A month without a settings record adds 0 to the limit, while its used allowance
                // still counts.
                l.keret +=
                    settings
                        ? engine::family_allowance_base(engine::RecordValues::read_listed(tkieg))
                        : Decimal(0);
                // Subtracted here, after the item loop, so that it counts once a month. Items of
                // 10000 and 5000 with a `csjalap` of 3000 give 12000; inside the loop it would be
                // taken off twice and leave 9000.
                l.adokedv += cskedv - ber.num("csjalap");
                l.jarul += jarul;
            }
            reading.renew();
        }
    }
    std::vector<WorkRow> rows;
    rows.reserve(lines.size());
    // `alap` is worked out from the summed contributions and rounded once, so monthly rounding
    // differences do not add up. A `jarul` of 15000 gives 15000 * 6.66666 = 99999.9, stored as
    // 100000.
    for (const Line& l : lines)
        rows.push_back({{"cegnev", heading.cegnev},
                        {"cegcim", heading.cegcim},
                        {"ev", text::left(evho, 4)},
                        {"rmez", l.rmez},
                        {"rmezm", l.rmezm},
                        {"neviaz", l.neviaz},
                        {"dnev", l.dnev},
                        {"adosz", l.adosz},
                        {"keret", l.keret},
                        {"adokedv", l.adokedv},
                        {"jarul", l.jarul},
                        {"alap", (l.jarul * k_alap_factor).round()}});
    // The reading run has ended by now; the rows need no order of their own, since the tag sorts
    // them by group and then by `neviaz`.
    return certificates::write_work_table(db, family_allowance_table(name), rows);
}

} // namespace dax::cards
