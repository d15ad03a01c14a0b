/*
 * Copies the employment fields of a month's pay record into the employee's master row, inside one
 * transaction so that they change together. An absent pay record ends the call first, then a key
 * test refuses a record of another employee before the transaction opens.
 */
#include "payroll/master_write_back.h"

#include <string_view>

#include "core/text.h"
#include "forms/values.h"
#include "schema/widths.h"

namespace dax::payroll {

namespace store = platform::store;

bool fot_upd(store::Database& db, const MonthRecords& m, platform::prompt::Ui& ui,
             const schema::InstallSettings& settings) {
    const std::string azon = text::pad_right(m.azon, schema::k_azon_width);
    const std::string ber_azon = m.ber.str("azon");
    if (!m.ber.present()) return true; // no pay record of the month: nothing to give back
    // The pay record's key is the employee key followed by the month, so just its leading part can
    // be compared.
    if (text::left(ber_azon, schema::k_azon_width) != azon) {
        ui.message("HIBA", "Törzs.azon=" + azon + " " + text::trim_right(m.fotorzs.str("tnev")) +
                               "\nBér.azon=" + ber_azon + "\nA bér adat nem a törzshöz tartozik." +
                               "\nKérem értesitse a fejlesztőket,hogyan idézte elő az eseményt." +
                               "\n(Hová kattintott,mit csinált éppen.)\n" +
                               settings.get("developer_email") + "  Köszönjük." +
                               "\n1. A dolgozót válassza ki újból!" + "\n2. Számfejtse le ismét!" +
                               "\n3. Ellenőrizze!");
        return false;
    }
    const bool month_end = !m.today.empty() && m.today == homax(m.today);
    store::Transaction tx(db);
    store::Cursor f = db.cursor("fotorzs");
    f.set_order("azon");
    if (!f.seek_exact(azon)) return true; // no master record: nothing to give back to
    for (const char* field : k_written_back) {
        // With 2017.03.15 as the working date the contract wage is left alone; with 2017.03.31 it
        // is copied.
        if (std::string_view(field) == "besber1" && !month_end) continue;
        const forms::Value v = m.ber.get(field);
        // Equal fields are skipped, so an unchanged field causes no write.
        if (f.get(field) != v) f.replace(field, v);
    }
    tx.commit();
    return true;
}

} // namespace dax::payroll
