/*
 * Fills two work tables of a workstation from the stored pay items. One run copies the ticked
 * items of the given employees into a print list, with firm and employee data repeated on each
 * row. The other goes through the pay records in `ber`, lists items whose `potlek` row still has a
 * zero `eho10`, and marks those rows in `ehowk`. It also hands the marked record numbers and
 * values back to the caller, and the correction works from that list, not from the marks in
 * storage.
 */
#include "timedata/pay_item_list.h"

#include <algorithm>

#include "app/workstation.h"
#include "core/text.h"
#include "employees/dependants_list.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"
#include "timedata/pay_items.h"

namespace dax::timedata {

namespace store = platform::store;

std::string pay_item_list_table(std::string_view workstation) {
    return app::work_table_name(workstation, "BL");
}

std::string eho10_table(std::string_view workstation) {
    return app::work_table_name(workstation, "E10");
}

namespace {

// Moves `bk`, which must already be ordered by `kod`. A code with no `berkod` row gives an empty
// name, and the list row is still written.
std::string item_name(store::Cursor& bk, int kod) {
    return bk.seek_exact(pay_item_code(kod)) ? bk.str("megn") : std::string();
}

} // namespace

long build_pay_item_list(store::Database& db, std::string_view workstation, std::string_view cazon,
                         std::string_view evho, const std::set<int>& ticked,
                         const std::vector<std::int64_t>& employees, platform::prompt::Ui& ui) {
    const std::string name = pay_item_list_table(workstation);
    // The codes are right-aligned, so the tag `kod` sorts them by number: "  5" comes before "
    // 12".
    db.create_work_table(
        {name,
         {store::C("azon", 15), store::C("kod", 3), store::C("megn", 20), store::N("ft", 12, 2),
          store::C("evho", 6), store::C("dnev", 32).cut(), store::C("cegnev", 40).cut(),
          store::N("nap", 2), store::C("gyhely", 6), store::C("gyhmegn", 20), store::C("potbol", 4),
          store::C("irsz", 4), store::C("varos", 20).cut(), store::C("utca", 25).cut(),
          store::C("adoig", 11), store::C("torzs", 10).cut(), store::C("nevind", 30).cut(),
          store::C("abc", 20), store::C("prg", 1)},
         {{"kod", "kod+nevind"}, {"gyhely", "gyhely+nevind"}, {"abc", "abc"}}});
    const std::string firm = text::pad_right(cazon, schema::k_cazon_width);
    std::string cegnev, irsz, varos, utca, adoig, torzs;
    {
        store::Cursor ceg = db.cursor("ceg");
        ceg.set_order("cazon");
        if (ceg.seek_exact(firm)) {
            cegnev = ceg.str("nev");
            irsz = ceg.str("irsz");
            varos = ceg.str("varos");
            utca = employees::joined({ceg.str("utca"), ceg.str("ktjell"), ceg.str("hazsz")});
            adoig = ceg.str("adoig");
            torzs = ceg.str("torzs");
        }
    }
    store::Cursor f = db.cursor("fotorzs");
    store::Cursor gy = db.cursor("gyhely");
    gy.set_order("kod");
    store::Cursor bk = db.cursor("berkod");
    bk.set_order("kod");
    store::Cursor w = db.cursor(name);
    long rows = 0, done = 0;
    store::Transaction tx(db);
    for (std::int64_t recno : employees) {
        f.go(recno);
        ui.progress(text::trim_right(f.str("tnev")), ++done, static_cast<long>(employees.size()));
        const std::string azon = f.str("azon");
        const std::string gyhely = f.str("gyhely");
        // The key is the firm and then the place code, padded again to its full width. With no
        // match the row keeps the code and gets an empty name.
        const std::string gyhmegn =
            gy.seek_exact(firm + text::pad_right(text::trim_right(gyhely), schema::k_gyhely_width))
                ? gy.str("megn")
                : std::string();
        const std::string dnev = text::trim(f.str("titul")) + text::trim(f.str("dnev")) + " " +
                                 text::trim(f.str("dnev1")) + " " + text::trim(f.str("dnev2"));
        // The 15 characters of `azon` and the six of the month make the 21-character key. An item
        // entered twice in the month gives two list rows.
        for (const PayItemRow& p : month_pay_items(db, azon + std::string(evho))) {
            if (!ticked.contains(p.kod)) continue;
            w.append_blank();
            w.replace("azon", azon);
            w.replace("kod", pay_item_code(p.kod));
            w.replace("megn", item_name(bk, p.kod));
            w.replace("ft", p.ft);
            w.replace("evho", std::string(evho));
            w.replace("dnev", text::trim_right(dnev));
            w.replace("cegnev", cegnev);
            w.replace("gyhely", gyhely);
            w.replace("gyhmegn", gyhmegn);
            w.replace("irsz", irsz);
            w.replace("varos", varos);
            w.replace("utca", utca);
            w.replace("adoig", adoig);
            w.replace("torzs", torzs);
            w.replace("nevind", f.str("nevind"));
            // Five characters of `nevind` and the 15 of `azon` fill the 20 of the field. People
            // whose names begin alike still sort apart, and one person's rows stay together.
            w.replace("abc", f.str("nevind").substr(0, 5) + azon);
            w.replace("prg", "P");
            ++rows;
        }
    }
    tx.commit();
    ui.progress("", 0, 0);
    return rows;
}

Eho10Result eho10(store::Database& db, std::string_view workstation, std::string_view evho,
                  std::string_view cazon, platform::prompt::Ui& ui) {
    const std::string name = eho10_table(workstation);
    db.create_work_table({name,
                          {store::C("cazon", 3), store::C("cegnev", 40).cut(), store::C("azon", 21),
                           store::C("dnev", 32).cut(), store::C("kod", 3), store::C("megn", 30),
                           store::N("ft", 12), store::N("eho10a", 12), store::N("eho10", 12)},
                          {{"cazon", "cazon+SUBSTR(azon,16,6)+LEFT(UPPER(dnev),3)"}}});
    const std::string month = text::trim(evho);
    const std::string firm = text::trim(cazon);
    // A limit of another length counts as no limit, so an empty firm code examines every firm.
    const bool by_month = month.size() == 6, by_firm = firm.size() == 3;
    auto examined = [&](const std::string& azon21) {
        return (!by_firm || text::starts_with(azon21, firm)) &&
               (!by_month || azon21.substr(schema::k_azon_width, schema::k_evho_width) == month);
    };
    Eho10Result out;
    store::Transaction tx(db);
    {
        // Old marks are cleared before any new one is set; in the other order this loop would wipe
        // the run's own marks.
        store::Cursor p = db.cursor("potlek");
        for (p.go_top(); !p.eof(); p.skip())
            if (examined(p.str("azon")) && p.num("ehowk") != Decimal(0))
                p.replace("ehowk", Decimal(0));
    }
    store::Cursor b = db.cursor("ber");
    store::Cursor m = db.cursor("matrix");
    const std::int64_t params = m.reccount();
    store::Cursor f = db.cursor("fotorzs");
    f.set_order("azon");
    store::Cursor ceg = db.cursor("ceg");
    ceg.set_order("cazon");
    store::Cursor bk = db.cursor("berkod");
    bk.set_order("kod");
    store::Cursor p = db.cursor("potlek");
    store::Cursor w = db.cursor(name);
    const long total = static_cast<long>(b.reccount());
    for (b.go_top(); !b.eof(); b.skip()) {
        ui.progress(text::pad_left(std::to_string(b.recno()), 6) + "/" +
                        text::pad_left(std::to_string(total), 6),
                    static_cast<long>(b.recno()), total);
        const std::string azon21 = b.str("azon");
        if (!examined(azon21)) continue;
        // A pay record holds up to 14 items in the pairs `bkod0`/`berft0` to `bkod13`/`berft13`.
        for (int slot = 0; slot <= 13; ++slot) {
            const int kod = b.num("bkod" + std::to_string(slot)).to_int();
            if (kod == 0 || b.num("berft" + std::to_string(slot)) <= Decimal(0)) continue;
            // The code serves as the record number in `matrix`, so one beyond the record count
            // must be dropped before `go`.
            if (kod < 0 || kod > params) continue;
            m.go(kod);
            if (!m.logical("ajut25")) continue;
            // The first row of the code decides: if its `eho10` is not zero the item is not
            // listed, whatever later rows hold.
            const auto row = month_pay_item(db, azon21, kod);
            if (!row || row->eho10 != Decimal(0)) continue;
            const std::string cz = azon21.substr(0, schema::k_cazon_width);
            w.append_blank();
            w.replace("cazon", cz);
            w.replace("cegnev", ceg.seek_exact(cz) ? ceg.str("nev") : std::string());
            w.replace("azon", azon21);
            w.replace("dnev", f.seek_exact(azon21.substr(0, schema::k_azon_width))
                                  ? text::trim_right(f.str("tnev"))
                                  : std::string());
            w.replace("kod", pay_item_code(kod));
            w.replace("megn", item_name(bk, kod));
            w.replace("ft", row->ft.round(0));
            w.replace("eho10a", row->ft.round(0));
            // The amount is rounded before the rate is applied and the product is rounded again:
            // 12345.60 becomes 12346, times 0.119 is 1469.174, stored as 1469.
            w.replace("eho10", (row->ft.round(0) * Decimal::parse("0.119")).round(0));
            p.go(row->recno);
            // The mark keeps the unrounded `ft`, and this is the value the correction writes.
            p.replace("ehowk", row->ft);
            // Two slots with the same code reach the same `potlek` row. The check table then gets
            // two rows, but the record enters `marked` once.
            if (std::none_of(out.marked.begin(), out.marked.end(),
                             [&](const Eho10Result::Marked& m) { return m.recno == row->recno; }))
                out.marked.push_back({row->recno, row->ft});
            ++out.rows;
        }
    }
    tx.commit();
    ui.progress("", 0, 0);
    return out;
}

void correct_eho10(store::Database& db, const std::vector<Eho10Result::Marked>& marked) {
    store::Transaction tx(db);
    store::Cursor p = db.cursor("potlek");
    for (const Eho10Result::Marked& m : marked) {
        p.go(m.recno);
        // A row deleted since the check is passed over.
        if (p.eof() || p.deleted()) continue;
        // A value of zero or less does not overwrite `eho10`, but the mark is still cleared.
        if (m.value > Decimal(0)) p.replace("eho10", m.value);
        p.replace("ehowk", Decimal(0));
    }
    tx.commit();
}

} // namespace dax::timedata
