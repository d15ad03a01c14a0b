/*
 * Compares, month by month, the hours an employee should have worked with the hours accounted for,
 * and writes the result to a workstation's own work table. The form first passes its inputs
 * through frame_spinner() and frame_error(), then build_frame_balance() collects the firm's pay
 * records of the frame and writes one row for each employee-month that qualifies. The pay records
 * lead; master data, weekly hours, occupation and absences are looked up for them by key. The
 * caller finds the finished table again through frame_table().
 */
#include "timedata/frame_balance.h"

#include "app/workstation.h"
#include "core/text.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"
#include "timedata/absences.h"
#include "timedata/schedule_month.h"

namespace dax::timedata {

namespace store = platform::store;

// Brings the value into 1 to 12 with a notice: 13 becomes 12, 0 becomes 1.
int frame_spinner(int value, platform::prompt::Ui& ui) {
    if (value > 12) {
        ui.message("HIBA", "Max 12 lehet");
        return 12;
    }
    if (value < 1) {
        ui.message("HIBA", "Min 1 lehet");
        return 1;
    }
    return value;
}

// Requiring n <= m keeps the whole frame within one calendar year, which the month arithmetic of
// build_frame_balance() relies on: m = 3, n = 3 starts at month 1, n = 4 would start at month 0.
std::optional<std::string> frame_error(int m, int n) {
    if (m == 0 || n == 0) return "Kitöltendő hó és keret adatok.";
    if (n > m) return "A keret nem lehet nagyobb a hónapnál.";
    return std::nullopt;
}

std::string frame_table(std::string_view workstation) {
    return app::work_table_name(workstation, "FKK");
}

namespace {

std::string place_name(store::Database& db, const char* table, const std::string& cazon,
                       const std::string& kod) {
    store::Cursor c = db.cursor(table);
    c.set_order("kod");
    // The firm part must come padded to its key width, or the code would land in the wrong place
    // of the key. An unknown place gives an empty name.
    return c.seek_exact(cazon + kod) ? c.str("megn") : std::string();
}

std::string evho_text(int year, int month) {
    // 2017 and 3 give "201703". Six digits in this order let months be compared as text.
    return std::to_string(year * 100 + month);
}

} // namespace

long build_frame_balance(store::Database& db, const FrameRequest& r, platform::prompt::Ui& ui) {
    const std::string name = frame_table(r.workstation);
    db.create_work_table(
        {name,
         {store::C("k_mez", 7), store::C("k_mezm", 40), store::C("d_neve", 40),
          store::C("cegnev", 40).cut(), store::D("belep"), store::D("kilepdat"),
          store::C("mkor", 50), store::N("hetiido", 5), store::C("tolig", 21),
          store::C("neviaz", 26), store::N("telj_ora", 12, 2), store::N("havi_ora", 12, 2),
          store::N("szab_nap", 10), store::N("bet_szab", 10), store::N("tap_nap", 10),
          store::N("torv_ora", 12, 2), store::N("elter", 12, 2)},
         {{"k_mez", "k_mez+neviaz"}}});
    const std::string firm = text::pad_right(r.cazon, schema::k_cazon_width);
    // Both ends belong to the frame: m = 6, n = 3 in 2017 runs from "201704" to "201706".
    const std::string from = evho_text(r.year, r.m - r.n + 1), to = evho_text(r.year, r.m);
    std::string cegnev;
    {
        store::Cursor ceg = db.cursor("ceg");
        ceg.set_order("cazon");
        if (ceg.seek_exact(firm)) cegnev = ceg.str("nev");
    }
    std::string unnep;
    {
        store::Cursor k = db.cursor("kkonst");
        k.go_top();
        // Taken from the first `kkonst` record; an empty table leaves it empty.
        if (!k.eof()) unnep = k.str("unnep");
    }
    // The firm's pay records of the frame, by month, each month in stored order.
    std::vector<std::pair<std::string, std::int64_t>> records;
    {
        // This pass only notes record numbers, so that the months can be put in order before the
        // costlier lookups below.
        store::Cursor b = db.cursor("ber");
        for (b.go_top(); !b.eof(); b.skip()) {
            const std::string azon = b.str("azon");
            if (!text::starts_with(azon, firm)) continue;
            const std::string evho = azon.substr(schema::k_azon_width, schema::k_evho_width);
            if (evho >= from && evho <= to) records.emplace_back(evho, b.recno());
        }
        std::stable_sort(records.begin(), records.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    store::Cursor b = db.cursor("ber");
    store::Cursor f = db.cursor("fotorzs");
    f.set_order("azon");
    store::Cursor tk = db.cursor("tkieg");
    tk.set_order("azon");
    store::Cursor occ = db.cursor("tfeor");
    occ.set_order("azon");
    store::Cursor tv = db.cursor("tvok");
    tv.set_order("kod");
    store::Cursor w = db.cursor(name);
    long rows = 0;
    long done = 0;
    store::Transaction tx(db);
    for (const auto& [evho, recno] : records) {
        b.go(recno);
        const std::string azon21 = b.str("azon");
        // The pay record's key is the employee key followed by the month and more. The shorter
        // part finds master data and occupation, the whole key finds weekly hours and absences.
        const std::string azon = azon21.substr(0, schema::k_azon_width);
        // Progress is reported before the filter, so the count reaches the total even when records
        // are skipped.
        ui.progress(text::trim_right(azon21), ++done, static_cast<long>(records.size()));
        // Employees without a master record, or whose `tipho` differs from the requested frame
        // length, get no row.
        if (!f.seek_exact(azon) || f.num("tipho") != Decimal(r.n)) continue;
        const int month = std::stoi(evho.substr(4, 2));
        // Without a `tkieg` row the weekly hours are 0, and so are the statutory hours further
        // down.
        const Decimal hetiido = tk.seek_exact(azon21) ? tk.num("hetiido") : Decimal(0);
        const ScheduleMonth alap = schedule_month(db, "ALAP", month);
        const Decimal days = lednape(Date(r.year, month, 1), f.date("belep"), f.date("kilepdat"),
                                     alap, hetiido, unnep)
                                 .days;
        std::string mkor;
        // Walks the employee's occupation rows and keeps the last one's `beoszt`.
        for (occ.seek(azon); !occ.eof() && occ.str("azon") == azon; occ.skip())
            mkor = occ.str("beoszt");
        Decimal szab_nap, szab_ora, bet_nap, bet_ora, tap_nap, tap_ora;
        for (const AbsenceRow& a : month_absences(db, azon21)) {
            const std::string tbkod = tv.seek_exact(text::pad_right(a.kod, 2))
                                          ? text::trim(tv.str("tbkod"))
                                          : std::string();
            // The `tbkod` test comes first, so an absence with code 11 or 12 goes to `tap_nap`
            // whatever its `berbe`. One that fits none of the three branches is left out of the
            // sums.
            if (tbkod == "11" || tbkod == "12") {
                tap_nap += a.nap;
                tap_ora += a.ora;
            } else if (a.berbe == 3) {
                szab_nap += a.nap;
                szab_ora += a.ora;
            } else if (a.berbe == 2) {
                bet_nap += a.nap;
                bet_ora += a.ora;
            }
        }
        // The choice affects the group key and its name; FrameGrouping::Name takes the same branch
        // as CollectionPlace.
        const bool by_cost = r.grouping == FrameGrouping::CostPlace;
        const std::string k_mez = by_cost ? b.str("khely") : b.str("gyhely");
        const std::string k_mezm =
            place_name(db, by_cost ? "khelykod" : "gyhely", firm, text::trim_right(k_mez));
        const Decimal ledora = b.num("ledora");
        // Paid absence hours are added to the worked hours, so an absence in one of the three
        // groups does not show up as a shortfall.
        const Decimal havi = ledora + szab_ora + bet_ora + tap_ora;
        // A fifth of the weekly hours for each day: 20 days at 37.5 hours a week give 20 * 7.5 =
        // 150 hours.
        const Decimal torv = (days * (hetiido / Decimal(5))).round(2);
        w.append_blank();
        w.replace("k_mez", k_mez);
        w.replace("k_mezm", k_mezm);
        w.replace("d_neve", f.str("tnev"));
        w.replace("cegnev", cegnev);
        w.replace("belep", f.date("belep"));
        w.replace("kilepdat", f.date("kilepdat"));
        w.replace("mkor", mkor);
        w.replace("hetiido", hetiido);
        w.replace("tolig", from + "-" + to);
        // The start of the name goes before the key, so within a `k_mez` group the tag sorts by
        // name, then by employee.
        w.replace("neviaz", f.str("nevind").substr(0, 5) + azon21);
        w.replace("telj_ora", ledora);
        w.replace("havi_ora", havi);
        w.replace("szab_nap", szab_nap);
        w.replace("bet_szab", bet_nap);
        w.replace("tap_nap", tap_nap);
        w.replace("torv_ora", torv);
        // Positive when fewer hours are accounted for than the statutory ones, negative when there
        // are more.
        w.replace("elter", torv - havi);
        ++rows;
    }
    tx.commit();
    ui.progress("", 0, 0);
    // Counts the rows written, not the pay records looked at.
    return rows;
}

} // namespace dax::timedata
