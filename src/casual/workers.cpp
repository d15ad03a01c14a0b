#include "casual/workers.h"

#include "core/helpers.h"
#include "core/text.h"
#include "employees/numbering.h"
#include "platform/store/errors.h"
#include "schema/widths.h"

namespace dax::casual {

namespace store = platform::store;

std::string worker_key(std::string_view cazon, std::int64_t number) {
    // The same shape as an employee's key: six digits at least, blank-padded.
    return employees::employee_key(cazon, employees::person_number(number));
}

std::string give_worker_number(store::Database& db, std::string_view cazon) {
    const std::string firm = text::pad_right(cazon, schema::k_cazon_width);
    // Raised by one statement and read back inside the caller's transaction, which holds the
    // write lock: no other workstation's number falls between, and a rollback gives it back.
    store::Transaction tx(db);
    store::Selection of_firm("cazon = ?1", {firm});
    of_firm.limit = 1;
    if (db.update("ceg", "alkmvmx = alkmvmx + 1", of_firm) == 0)
        throw store::StoreError("A(z) " + text::trim(cazon) + " cég adatai hiányoznak.");
    const auto rows = db.select("ceg", "alkmvmx", of_firm);
    tx.commit();
    return worker_key(cazon, rows.front().integer(0));
}

namespace {

constexpr const char* k_worker_tables[] = {"alkt", "alkb", "eber"};

} // namespace

bool is_casual_table(std::string_view table) {
    for (const char* t : k_worker_tables)
        if (table == t) return true;
    return table == "estat" || table == "ebinf";
}

bool firm_has_casual_workers(store::Database& db, std::string_view cazon) {
    const std::string firm = text::pad_right(cazon, schema::k_cazon_width);
    for (const char* t : k_worker_tables)
        if (db.has_table(t) && db.count(t, {"SUBSTR(azon,1,3)=?1", {firm}}) > 0) return true;
    return false;
}

std::string worker_tnev(std::string_view dnev, std::string_view dnev1, std::string_view dnev2) {
    std::string out = text::trim(dnev);
    for (std::string_view part : {dnev1, dnev2}) {
        const std::string p = text::trim(part);
        if (!p.empty()) out += (out.empty() ? "" : " ") + p;
    }
    return out;
}

std::string worker_nevind(std::string_view dnev, std::string_view dnev1) {
    return core::nevind(dnev, dnev1, "");
}

} // namespace dax::casual
