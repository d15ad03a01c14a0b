#pragma once
// The calculation of one work period of a casual worker (`ebersz`): the time wage and the gross
// pay, then either the flat daily public-charge ticket or, for a kind-06 period in mode 2, the
// tax, the employee's contributions and the employer's social contribution tax; the deduction
// by garnishment; the net paid by transfer or in cash rounded to 5 forints (`e_kerek`).
#include <cstdint>
#include <optional>
#include <string>

#include "core/date.h"
#include "core/decimal.h"
#include "employees/checks.h"
#include "platform/store/database.h"

namespace dax::casual {

// What the calculation reads of the period (`eber`).
struct PeriodInput {
    std::string kod;
    int mod1 = 0;
    Date tol;
    Decimal lednap, ledora, oraber, napiber, berszab, bszber, potft, b98;
    std::string plkod[3];
    Decimal plsz[3];
};

// What it reads of the period's worker (`alkt`).
struct WorkerInput {
    std::string azon, tnev, mpaz, feorsz, bank;
    bool kell4 = false;
    bool kulfbizt = false;
    int nyugtip = 1;
};

// `kkonst.k19` (social contribution tax rate) and `k18` (the allowance's rate).
struct CasualRates {
    Decimal k19, k18;
};

// Every field the calculation writes, with the system's names.
struct PeriodResult {
    Decimal berido, supbr, bber, jovado, ny8ft, ny2ft, ny6ft, tbalap, ny33alap, tb3alap, tb3ft,
        tb2ft, munjar, esz27, alap12, ktjegy, valljar, nyugado, oszjar, sumlev, levft, kifiz, utal,
        kerek;
    // The box of a deduction percentage above 90 (no deduction was made).
    std::optional<employees::Refusal> notice;
};

// True for the full calculation: kind "06" in mode 2.
bool full_calculation(std::string_view kod, int mod1);
// The public-charge ticket of one day of a kind (500, 1000, 3000, or 0).
Decimal ticket_per_day(std::string_view kod);

PeriodResult calculate_period(const PeriodInput& period, const WorkerInput& worker,
                              const CasualRates& rates);

// `e_kerek`: the cash amount rounded by its magnitude to 5 forints, and the signed difference.
struct CashRounding {
    Decimal kifiz, kerek;
};
CashRounding e_kerek(Decimal kifiz);

inline constexpr const char* k_nothing_chosen = "Nincs kiválasztott számfejthető adat.";

// `ebersz` over the period row `recno` of `eber`: reads its worker (`alkt` by the key) and
// `kkonst`, and stores every result and `szamf` in one transaction. Returns the box for the
// caller to show: record number 0 ("KÖZLEMÉNY", nothing written) or a deduction above 90 per
// cent ("HIBA", the period still calculated).
std::optional<employees::Refusal> ebersz(platform::store::Database& db, std::int64_t recno);

// The inputs of a period and of a worker as the cursors' current rows hold them.
PeriodInput period_input(const platform::store::Cursor& eber);
WorkerInput worker_input(const platform::store::Cursor& alkt);
CasualRates casual_rates(platform::store::Database& db);

} // namespace dax::casual
