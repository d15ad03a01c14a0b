/*
 * Walks all pay records once and lists those that carry an allowance although the employee's month
 * was broken by an absence, a late entry or an early exit. check_net_wage() creates the work table
 * anew, seeks employee, absences and firm for each record that passes the filters, and returns the
 * row count that net_wage_outcome() turns into the message. Only the work table is written.
 */
#include "timedata/net_wage_check.h"

#include <algorithm>

#include "app/workstation.h"
#include "core/text.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"

namespace dax::timedata {

namespace store = platform::store;

const char* const k_net_wage_text =
    "A szociális hozzájárulási adóról szóló törvény szerint a nettó bérek megőrzése miatti "
    "kedvezmény csak azokban a hónapokban vehető igénybe, amelyekben az adófizetési "
    "kötelezettséget megalapozó munkaviszony a teljes hónapban fennáll. A program korábbi "
    "változatai ezt nem vizsgálták, ezért a kedvezményt újra kell számolni. Azokat a "
    "dolgozókat kell újra számfejteni a megjelölt hónapban, akik a vizsgált hónapban beléptek, "
    "kiléptek, vagy olyan távollétük volt, amely alatt a munkáltatót nem terheli szociális "
    "hozzájárulási adó. Kérjük, hogy a listán megjelenő dolgozókra a megjelölt hónapban a "
    "SZÁMFEJTÉST ISMÉTELJE MEG! A rögzitő/számfejtő programban csak a számfejtés gombot kell "
    "megnyomni; az újraszámfejtés a dolgozó bérét nem változtatja meg.";

namespace {
constexpr std::string_view k_codes = "%11%12%21%22%23%24%25%69%41%42%30%51%71%84";
}

std::string net_wage_table(std::string_view workstation) {
    return app::work_table_name(workstation, "NET");
}

bool net_wage_suspect_code(std::string_view tbkod) {
    const std::string code = text::trim(tbkod);
    // An empty code is ruled out first, because a bare "%" would be found at the start of the
    // list.
    return !code.empty() && k_codes.find("%" + code) != std::string_view::npos;
}

long check_net_wage(store::Database& db, std::string_view workstation,
                    const std::vector<std::string>& firms, platform::prompt::Ui& ui) {
    const std::string name = net_wage_table(workstation);
    db.create_work_table(
        {name,
         {store::C("cegnev", 40).cut(), store::C("evho", 6), store::C("azon", 15),
          store::C("tnev", 40), store::D("belep"), store::D("kilepdat"), store::N("ft", 12)},
         {{"azon", "LEFT(azon,3)+evho+LEFT(UPPER(tnev),5)"}}});
    std::vector<std::string> allowed;
    for (const std::string& f : firms)
        allowed.push_back(text::pad_right(text::trim(f), schema::k_cazon_width));
    store::Cursor b = db.cursor("ber");
    store::Cursor f = db.cursor("fotorzs");
    f.set_order("azon");
    store::Cursor ceg = db.cursor("ceg");
    ceg.set_order("cazon");
    store::Cursor t = db.cursor("tavol");
    t.set_order("azon");
    store::Cursor tv = db.cursor("tvok");
    tv.set_order("kod");
    store::Cursor w = db.cursor(name);
    const long total = static_cast<long>(b.reccount());
    long rows = 0;
    store::Transaction tx(db);
    for (b.go_top(); !b.eof(); b.skip()) {
        ui.progress(text::pad_left(std::to_string(b.recno()), 6) + "/" +
                        text::pad_left(std::to_string(total), 6),
                    static_cast<long>(b.recno()), total);
        // The cheapest test comes first: a record without an allowance costs no seek.
        if (b.num("t_ny33al1") == Decimal(0)) continue;
        const std::string azon21 = b.str("azon");
        const std::string firm = azon21.substr(0, schema::k_cazon_width);
        if (std::find(allowed.begin(), allowed.end(), firm) == allowed.end()) continue;
        const std::string azon = azon21.substr(0, schema::k_azon_width);
        const std::string evho = azon21.substr(schema::k_azon_width, schema::k_evho_width);
        const bool found = f.seek_exact(azon);
        bool suspect = false;
        // Walks the absences of this employee-month only and stops at the first suspect one. A
        // code that `tvok` does not have is not suspect.
        for (t.seek(azon21); !suspect && !t.eof() && t.str("azon") == azon21; t.skip())
            suspect = tv.seek_exact(t.str("kod")) && net_wage_suspect_code(tv.str("tbkod"));
        // Without an employee record both dates are empty, so only an absence can make the month
        // suspect, and the row is listed without a name.
        const Date belep = found ? f.date("belep") : Date();
        const Date kilep = found ? f.date("kilepdat") : Date();
        auto in_month = [&](Date d) {
            // The date is brought to the form of `evho`: a day in March 2017 gives 2017 * 100 + 3
            // = "201703". An empty date lies in no month.
            return !d.empty() && std::to_string(d.year() * 100 + d.month()) == evho;
        };
        // Leaving on the last day still makes a full month: 31 March passes, 30 March is suspect.
        if (in_month(kilep) && kilep.day() != days_in_month(kilep.year(), kilep.month()))
            suspect = true;
        // In the same way, entry on the 1st passes and entry on the 2nd is suspect.
        if (in_month(belep) && belep.day() != 1) suspect = true;
        if (!suspect) continue;
        w.append_blank();
        w.replace("azon", azon);
        w.replace("cegnev", ceg.seek_exact(firm) ? ceg.str("nev") : std::string());
        w.replace("evho", evho);
        w.replace("tnev", found ? f.str("tnev") : std::string());
        w.replace("belep", belep);
        w.replace("kilepdat", kilep);
        w.replace("ft", b.num("t_ny33al1"));
        ++rows;
    }
    tx.commit();
    // Clears the progress line.
    ui.progress("", 0, 0);
    return rows;
}

std::string net_wage_outcome(long rows) {
    if (rows == 0) return "Az Ön dolgai rendben vannak! Nincs további teendő!";
    return "Önnek " + std::to_string(rows) +
           " Személyt kell számfejteni, nyomja meg az Info gombot!";
}

} // namespace dax::timedata
