#include "casual/workers.h"

#include "core/helpers.h"
#include "core/text.h"
#include "employees/numbering.h"
#include "platform/store/cursor.h"
#include "platform/store/errors.h"
#include "schema/widths.h"

namespace dax::casual {

namespace store = platform::store;

std::string worker_key(std::string_view cazon, std::int64_t number) {
    // The same shape as an employee's key: six digits at least, blank-padded.
    return employees::employee_key(cazon, employees::person_number(number));
}

std::string give_worker_number(store::Database& db, std::string_view cazon) {
    // The transaction takes the write lock at its start: no other workstation's number falls
    // between the read and the write, and a rollback of the caller's store gives the number back.
    store::Transaction tx(db);
    store::Cursor ceg = db.cursor("ceg");
    ceg.set_order("cazon");
    if (!ceg.seek_exact(text::pad_right(cazon, schema::k_cazon_width)))
        throw store::StoreError("A(z) " + text::trim(cazon) + " cég adatai hiányoznak.");
    const std::int64_t number = ceg.num("alkmvmx").int_part() + 1;
    ceg.replace("alkmvmx", Decimal::from_raw(number * Decimal::k_scale));
    tx.commit();
    return worker_key(cazon, number);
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
