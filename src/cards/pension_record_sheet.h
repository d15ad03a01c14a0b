#pragma once
// The pension-insurance record sheet of one person for a date range of the year (`nye08`): the
// person's insurance periods, each under its sheet code (the insurance code and a letter), with
// contribution bases and contributions, the absences that interrupt insurance time, weekly
// hours, occupation, private pension fund and pensioner status, and the printed table `LST`.
// The person is every employee record of the firm that carries the chosen record's TAJ number.
#include <string>
#include <vector>

#include "core/date.h"
#include "core/decimal.h"
#include "platform/store/database.h"
#include "platform/store/table_def.h"

namespace dax::cards {

// The scheme codes of a period and their printed texts.
std::string scheme_text(const std::string& kod);

// The amounts of a period, and of the range end's and the range start's month alone.
struct SheetAmounts {
    Decimal tbalap, jevvr, ny8ft, etbal, etbft, alap1, szam1, alap2, szam2;
};

// One row of the sheet's period part: an insurance period with its amounts.
struct SheetPeriod {
    int sorsz = 0;      // the code's place among the person's sheet codes
    std::string alkmin; // the sheet code, three characters
    Date tol, ig;
    int nap = 0;
    SheetAmounts amounts, end_month, start_month;
    Decimal ny8ft1;
    std::string kod; // scheme code
};

struct SheetAbsence {
    int sorsz = 0;
    std::string alkmin;
    Date tol, ig;
    std::string tbkod;
};

struct SheetHours {
    int sorsz = 0;
    std::string alkmin, tipus;
    int hetiido = 0;
    Date tol, ig;
};

struct SheetOccupation {
    int sorsz = 0;
    std::string alkmin, feor, megn;
    Date tol, ig;
};

struct SheetFund {
    int sorsz = 0;
    std::string alkmin, paz;
    Date tol, ig;
};

struct SheetPension {
    int sorsz = 0;
    std::string alkmin, mgj;
    Date tol, ig;
};

struct SheetPersonData {
    std::string taj, titul, dnev, sznev, anev, szhely, neme, allamp;
    Date szido;
};

// "ZZ": no pension contribution and no absence in the year; "28": both contribution rates
// occur; "OK" otherwise.
enum class SheetMode { Nothing, BothRates, Plain };

struct PensionSheet {
    SheetMode mode = SheetMode::Plain;
    Date belep, kilepdat;           // the earliest entry and the latest leaving over the records
    std::vector<std::string> codes; // the sheet codes in the order first met
    SheetPersonData person;
    std::vector<SheetPeriod> periods; // the printed period rows (two for an EKHO period)
    std::vector<SheetAbsence> absences;
    std::vector<SheetHours> hours;
    std::vector<SheetOccupation> occupations;
    std::vector<SheetFund> funds;
    std::vector<SheetPension> pensions;
};

// The sheet of the person of the firm's employee record `azon` for the range `mtol` to `mig`
// (checked by the caller: both set, the start not after the end). The record must carry a TAJ
// number.
PensionSheet pension_sheet(platform::store::Database& db, const std::string& cazon,
                           const std::string& azon, Date mtol, Date mig);

// The printed table `LST` under `name` (tag `rmez` on rmez + alkmin).
platform::store::TableDef pension_sheet_table(std::string name);

// Fills the printed table `name` (made when missing) from the sheet, in one transaction; the
// firm's data and the range as printed come from `cazon`, `mtol` and `mig`. Returns its rows.
int write_pension_sheet(platform::store::Database& db, const std::string& name,
                        const std::string& cazon, Date mtol, Date mig, const PensionSheet& sheet);

} // namespace dax::cards
