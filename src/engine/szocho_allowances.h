#pragma once
// The social contribution tax allowances other than the START card: up to twelve candidates,
// each on its capped base, and the best of them. Only the type and the bases are recorded; every
// amount is derived again from them by `kedv12`.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/date.h"
#include "core/decimal.h"
#include "engine/messages.h"
#include "engine/periods.h"
#include "engine/record_values.h"
#include "engine/szocho_by_kind.h"
#include "timedata/schedule_month.h"

namespace dax::engine {

// One row of the occupation history.
struct OccupationRow {
    Date datum;
    std::string feorsz;
};

// What the allowances read of the employee, the month and the firm.
struct AllowanceInputs {
    Decimal base;   // B, the base before allowances
    Decimal bszber; // the month's sick-leave pay
    std::string alkmin, feorsz;
    YearMonth month;
    int record_type = 0; // the type the pay record holds at the call (`t_ny33tip`)
    // further personal data
    bool pk180 = false, kornem = false, allker = false, megvalt = false, szabad = false,
         kutat = false, doktori = false;
    Date rehabtol, rehabig, kftol, rmtol, rmig;
    // person master
    Date belep, tartol, szido;
    // month settings
    ChildCare child_care;
    Decimal hetiido;      // weekly hours recorded for the employee
    Decimal feor_hetiido; // weekly hours prescribed for the occupation (0: 40)
    timedata::ScheduleMonth schedule;
    std::vector<OccupationRow> occupations; // in date order
    Decimal k18, k19, k22;
    Date today;
    bool lepes5 = false, kiva = false;

    // From the month's records: pay record, employee, further personal data, month settings,
    // yearly constants, the occupation's prescribed hours and the occupation history.
    static AllowanceInputs read(const RecordValues& ber, const RecordValues& fotorzs,
                                const RecordValues& tstb, const RecordValues& tkieg,
                                const RecordValues& kkonst, Decimal feor_hetiido,
                                std::vector<OccupationRow> occupations);
    // The record `kedv12` reads for an allowance of `type` on `alap12`.
    SzochoRecord as_record(int type, Decimal alap12) const;
};

// The capped base of an allowance kind and the rest of the base.
struct CapSplit {
    Decimal capped, rest;
};
// `code` one of "RH", "RM", "MV", "KF", "DK", "F9", "TA", "P1", "P2", "KO", "SZ", "KU", "MG",
// "GY" (the capped base alone); any other code gives (0, 0). Both rounded to whole forints.
CapSplit alap4x(const AllowanceInputs& in, Decimal base, std::string_view code);
std::string alap4x_text(const AllowanceInputs& in, Decimal base, std::string_view code);

// The part month of the rehabilitation card: the minimum-wage share and the base share of `m`
// (base less sick-leave pay); nullopt for a full month or no card.
std::optional<std::pair<Decimal, Decimal>> alap4xa(const AllowanceInputs& in, Decimal m);

// Every occupation period touching the pay month has an unskilled or agricultural code. With
// another code in the month the periods are shown in the "FEOR PROBLÉMA" box and it is false.
bool feor9(const AllowanceInputs& in, Messages& m);

// The retired net-wage preservation: 80 blanks whatever it is given.
std::string kedv27(Decimal base, int flag);

struct Candidate {
    Decimal amount;
    std::string code = "  ";
    int type = 0;
    std::string label = std::string(10, ' ');
    int priority = 0;
};

struct Lap12Result {
    Candidate best;
    int record_type = 0; // the pay record's type after the step (47 or 57 written before the
                         // candidates, else as given)
    Decimal alap12;      // the capped base of the last candidate computed
    std::array<Candidate, 12> ranked;
    std::string text() const; // amount (10), code (2), type (10), label
};

Lap12Result lap12(const AllowanceInputs& in, Messages& m);

} // namespace dax::engine
