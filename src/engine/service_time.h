#pragma once
// Pension service time of a month whose pension contribution base is below the minimum wage:
// the insured days counted in proportion to the base.
#include <string>
#include <vector>

#include "core/date.h"
#include "core/decimal.h"
#include "engine/periods.h"
#include "platform/store/database.h"

namespace dax::engine {

struct ServiceAbsence {
    Date tol, ig;
    std::string tbkod; // the absence code's insurance code
};

struct ServiceTimeInputs {
    YearMonth month;
    std::string alkmin, fogjel1;
    Decimal tbalap, k22;
    Date belep, kilepdat;
    std::vector<ServiceAbsence> absences;

    // The pay record `key` (employee key + month), its employee, its absences with their codes'
    // insurance codes, and the year's minimum wage.
    static ServiceTimeInputs read(platform::store::Database& db, std::string_view key);
};

// Service days of a monthly employee, two decimals: base / minimum wage x insured days.
Decimal arszoli(const ServiceTimeInputs& in);

struct ServiceItem {
    Date tol, ig;
};

// Service days of a worker paid by dated items: the covered days, fewer when the base per day is
// below the daily minimum wage; 0 when no day is covered.
Decimal arszol41(const std::vector<ServiceItem>& items, YearMonth month, Decimal tbalap,
                 Decimal k22);
// The same over the stored pay record `key` and its pay items.
Decimal arszol41(platform::store::Database& db, std::string_view key);

} // namespace dax::engine
