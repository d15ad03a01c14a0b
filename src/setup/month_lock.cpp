/*
 * Refuses payroll writes into months a firm has already closed. The row guard lets exempt rows and
 * keys too short to hold a month pass, then cuts the firm and the month out of the key for the
 * month guard, which reads the firm's lock anew at each call and throws if the month is covered.
 */
#include "setup/month_lock.h"

#include "core/text.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"

namespace dax::setup {

// Text order is month order for "yyyymm": with ndat "201703", "201703" is locked and "201704" is
// open. Once a month is closed, a blank evho trims to "" and counts as locked too.
bool MonthLock::locks(std::string_view evho) const {
    return !ndat.empty() && text::trim(evho) <= ndat;
}

std::string MonthLock::message() const {
    return "Havi zárás:" + ndat.substr(0, 4) + "." + (ndat.size() > 4 ? ndat.substr(4) : "");
}

MonthLock month_lock(platform::store::Database& db, std::string_view cazon) {
    platform::store::Cursor ceg = db.cursor("ceg");
    ceg.set_order("cazon");
    if (!ceg.seek_exact(text::trim_right(cazon))) return {};
    return {text::trim(ceg.str("ndat"))};
}

bool passes_month_lock(std::string_view table, std::string_view torthavi) {
    if (text::trim(table) != "havi") return false;
    const std::string kind = text::trim(torthavi);
    return kind == "+" || kind == "I" || kind == "N";
}

void guard_month_write(platform::store::Database& db, std::string_view cazon,
                       std::string_view evho) {
    MonthLock lock = month_lock(db, cazon);
    if (lock.locks(evho)) throw MonthLockedError(lock.message());
}

void guard_month_row(platform::store::Database& db, std::string_view table, std::string_view azon,
                     std::string_view torthavi) {
    if (passes_month_lock(table, torthavi)) return;
    if (azon.size() < static_cast<std::size_t>(schema::k_month_azon_width))
        return; // no month in the key
    guard_month_write(db, azon.substr(0, schema::k_cazon_width),
                      azon.substr(schema::k_azon_width, schema::k_evho_width));
}

} // namespace dax::setup
