/*
 * Collects a firm's employees who have a contract end date into a work table of the workstation
 * and prints it. mszerle has build_mszerle fill the table, stops with a message when no row was
 * written, and otherwise opens the table again by name in `rmez` order and hands it to the report.
 */
#include "employees/contract_expiry_list.h"

#include "app/workstation.h"
#include "core/text.h"
#include "platform/report/row_source.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"

namespace dax::employees {

namespace store = platform::store;

long build_mszerle(store::Database& env, std::string_view workstation, std::string_view cazon) {
    const std::string name = app::work_table_name(workstation, "MZX");
    env.create_work_table(
        {name,
         {store::C("cazon", 3), store::C("cegnev", 50).cut(), store::C("adoig", 11),
          store::D("belep"), store::D("mszerle"), store::C("rmez", 10), store::C("azon", 15),
          store::C("dnev", 40).cut(), store::C("berszmeg", 20), store::N("besber1", 10, 2)},
         {{"rmez", "rmez"}}});
    const std::string firm = text::pad_right(cazon, schema::k_cazon_width);
    std::string cegnev, adoig;
    {
        store::Cursor ceg = env.cursor("ceg");
        ceg.set_order("cazon");
        if (ceg.seek_exact(firm)) {
            cegnev = ceg.str("nev");
            adoig = ceg.str("adoig");
        }
    }
    store::Cursor w = env.cursor(name);
    store::Cursor f = env.cursor("fotorzs");
    f.set_order("dnev");
    store::Cursor ts = env.cursor("tstb");
    ts.set_order("azon");
    store::Cursor bk = env.cursor("berszkod");
    bk.set_order("kod");
    long rows = 0;
    store::Transaction tx(env);
    for (f.go_top(); !f.eof(); f.skip()) {
        const std::string azon = f.str("azon");
        // An employee key begins with the padded firm code, so the prefix picks the firm's people.
        // The walk is in name order, not key order, so it must cover the whole table and cannot
        // stop at the first other firm.
        if (!text::starts_with(azon, firm) || !ts.seek_exact(azon)) continue;
        const Date end = ts.date("mszerle");
        if (end.empty()) continue;
        w.append_blank();
        w.replace("cazon", firm);
        w.replace("cegnev", cegnev);
        w.replace("adoig", adoig);
        w.replace("belep", f.date("belep"));
        w.replace("mszerle", end);
        // The work table's only index is on this text form of the end date; it is what puts the
        // printed rows in order of expiry.
        w.replace("rmez", end.str());
        w.replace("azon", azon);
        w.replace("dnev", text::trim_right(f.str("tnev")));
        // A pay code without a row in `berszkod` leaves the name blank; the employee is still
        // listed.
        w.replace("berszmeg", bk.seek_exact(f.str("berkod1")) ? bk.str("megn") : std::string());
        w.replace("besber1", f.num("besber1"));
        ++rows;
    }
    tx.commit();
    return rows;
}

bool mszerle(store::Database& env, std::string_view workstation, std::string_view cazon,
             const forms::ReportContext& ctx, platform::prompt::Ui& ui) {
    if (build_mszerle(env, workstation, cazon) == 0) {
        ui.message("KÖZLEMÉNY", "Nincs kitöltött munkaszerződés lejárati dátum.");
        return false;
    }
    store::Cursor w = env.cursor(app::work_table_name(workstation, "MZX"));
    w.set_order("rmez");
    platform::report::CursorSource rows(w);
    forms::lst(ui, "mszerle", rows, ctx);
    return true;
}

} // namespace dax::employees
