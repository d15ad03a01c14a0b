#pragma once
// The month lock: a firm's months up to and including its last closed month (`ceg.ndat`,
// "yyyymm") take no more payroll writes. Every writer of a month's payroll data (pay record, own
// tax-item record, settings, pay items, absences, deductions, banknotes) asks the guard inside
// the transaction of its store, before it writes; the lock moves only by the monthly closing,
// the rights form's release and the firm form's closing mark.
#include <string>
#include <string_view>

#include "platform/store/database.h"
#include "platform/store/errors.h"

namespace dax::setup {

inline constexpr const char* k_month_lock_title = "TEVÉKENYSÉG LETILTVA";

// Refusal of a write into a closed month; what() is the lock message.
class MonthLockedError : public platform::store::StoreError {
public:
    using StoreError::StoreError;
};

struct MonthLock {
    std::string ndat; // the last closed month, trimmed; empty: nothing is closed

    // True for a month ("yyyymm") at or before the closed one.
    bool locks(std::string_view evho) const;
    // "Havi zárás:2017.03"
    std::string message() const;
};

// The lock of firm `cazon` as its `ceg` row holds it now (no row: nothing closed).
MonthLock month_lock(platform::store::Database& db, std::string_view cazon);

// Tax-item rows brought from a previous employer ("+") and those of the yearly income brought
// in ("I", "N") belong to no payroll month and pass the lock.
bool passes_month_lock(std::string_view table, std::string_view torthavi);

// The guard: throws MonthLockedError, before anything is written, when `evho` is closed for firm
// `cazon`. Call it inside the store's transaction, so that the closing cannot slip in between.
void guard_month_write(platform::store::Database& db, std::string_view cazon,
                       std::string_view evho);

// The same for one row about to be written: `azon` is its month key (employee key + "yyyymm"),
// `torthavi` the kind of a `havi` row (empty for other tables).
void guard_month_row(platform::store::Database& db, std::string_view table, std::string_view azon,
                     std::string_view torthavi = {});

} // namespace dax::setup
