#pragma once
// The employer's charges that a pay record does not store as amounts (the fixed health-service
// contribution of pensioner company members, the vocational training contribution's base), the
// minimum bases of company members prorated to the month, and the allowance year class. Plain
// functions over a stored pay record and what they read, for the calculation and for the
// payslips, postings, returns, cards and statistics.
#include <string>
#include <string_view>
#include <vector>

#include "core/date.h"
#include "core/decimal.h"
#include "engine/periods.h"
#include "engine/record_values.h"
#include "platform/store/database.h"
#include "timedata/absences.h"

namespace dax::engine {

// The fields of the tax items `tkieg` that the employer's charges read (koppny,
// SzochoRecord::read, vocational_inputs) and the posting besides them (`ekhotip`): a reader of
// many months reads only these (RecordValues::read_listed).
inline const std::vector<std::string_view> k_tkieg_fields = {
    "bizt", "gyesm", "gyedm", "gydolg", "gyesig", "gyestol", "haromgy", "ekhotip"};
// The fields of the employee record `fotorzs` that the employer's charges read (koppny's
// insured person, SzochoRecord::read, vocational_inputs), with its key, for the same readers.
inline const std::vector<std::string_view> k_charges_fotorzs_fields = {
    "azon", "alkmin", "belep", "kilepdat", "tartol", "ugyved"};
// The fields of the pay record `ber` that koppny and vocational_inputs read, for the same
// readers.
inline const std::vector<std::string_view> k_koppny_ber_fields = {"azon", "alkmin"};
inline const std::vector<std::string_view> k_vocational_ber_fields = {"azon", "alkmin", "t_ny33al",
                                                                      "alap12", "t_ny33tip"};

// An absence of the month with its code's insurance code (`tvok.tbkod`).
struct InsuredAbsence {
    std::string kod, tbkod;
    Date tol, ig;
};
// The absences of an employee-month (21-character key) with their insurance codes.
std::vector<InsuredAbsence> insured_absences(platform::store::Database& db,
                                             std::string_view azon21);
// The same of the month's absence rows read already (timedata::month_absences).
std::vector<InsuredAbsence> insured_absences(platform::store::Database& db,
                                             const std::vector<timedata::AbsenceRow>& rows);

// Who is insured in the month: the employee record's dates and insurance-relation code.
struct InsuredPerson {
    Date belep, kilepdat;
    std::string alkmin; // `fotorzs.alkmin`
};

// The monthly health-service contribution of a pensioner member (koppny): 7 110 Ft for a whole
// month, 237 Ft a day otherwise; 0 unless `alkmin` (of the pay record) is "53" or "29", and 0 for
// `bizt` 3.
Decimal koppny(std::string_view alkmin, Decimal bizt, YearMonth month, const InsuredPerson& p,
               const std::vector<InsuredAbsence>& absences);
// The same over the stored pay record of `azon21`, reading the employee, the month's settings
// and absences.
Decimal koppny(platform::store::Database& db, std::string_view azon21);
// Whether the pay record's insurance-relation code can owe the contribution at all, so that a
// caller reads the month's absences only then.
bool koppny_applies(std::string_view alkmin);
// The same over the pay record, its employee and its month's settings as read, with the
// month's absences (needed only when koppny_applies()).
Decimal koppny(const RecordValues& ber, const RecordValues& fotorzs, const RecordValues& tkieg,
               const std::vector<InsuredAbsence>& absences);

// A monthly minimum base prorated to the insured days of the month (csokk12), not rounded. `kind`
// "1" health, "2" pension, "3" social contribution tax; `mode` "E" expected, else actual. Appends
// its explanation lines to `lines`.
Decimal csokk12(Decimal amount, std::string_view kind, std::string_view mode, YearMonth month,
                const InsuredPerson& p, const std::vector<InsuredAbsence>& absences,
                std::string& lines);

// The social contribution tax base of company members (`alkmin` "21", "30"; szochal): the larger
// of the prorated minimum (181 125 Ft under `kozepfok`, else 112.5 % of the minimum wage) and
// `tarsasft`; any other code keeps `base`.
Decimal szochal(Decimal base, std::string_view alkmin, bool kozepfok, Decimal k22, Decimal tarsasft,
                YearMonth month, const InsuredPerson& p,
                const std::vector<InsuredAbsence>& absences, std::string& lines);

// What the vocational training base reads.
struct VocationalInputs {
    // pay record
    std::string alkmin;
    Decimal t_ny33al, alap12;
    int t_ny33tip = 0;
    // firm
    bool kiva = false, szakkep = false;
    std::string adoig;
    // employee
    bool ugyved = false;
    Date belep, tartol;
    // month settings
    bool gyesm = false, gyedm = false;
    Date gydolg, gyesig;
    Decimal k22;
    YearMonth month; // the pay record's month
    Date today;      // the working date
};

// The allowance year class of the pay record's allowance (szakev): 2, 3, 5 or 0.
int szakev(const VocationalInputs& in);

// The vocational training contribution base (fxmunal): mode 1 the plain base, mode 2 after the
// exemptions and the allowance reduction. The contribution is 1.5 % of the mode-2 base.
Decimal fxmunal(int mode, const VocationalInputs& in);
// The same over the stored pay record of `azon21` at the firm `cazon` on the working date.
Decimal fxmunal(platform::store::Database& db, std::string_view cazon, std::string_view azon21,
                int mode, Date today);
// What the base reads, from the pay record, the firm, the employee, the month's settings and the
// yearly constants as read, on the working date `today` (empty: the month's last day).
VocationalInputs vocational_inputs(const RecordValues& ber, const RecordValues& ceg,
                                   const RecordValues& fotorzs, const RecordValues& tkieg,
                                   const RecordValues& kkonst, Date today);

// Old contribution amounts of a pay record by name (jargyf9): "TB2FT", "TB3FT", "NY2FT",
// "NY6FT", "NY8FT", "VALLJ"; any other name 0.
Decimal jargyf9(std::string_view name, const RecordValues& ber, const RecordValues& tkieg);

} // namespace dax::engine
