#pragma once
// What the lists of the public charges owed to the budget ("Költségvetési kapcsolat",
// "Utalandó adók") share: the month range of the firm's year, the walk of the firm's pay
// records up to the end month with the records each one needs and the charges the rule
// routines give for it, the walk of the casual workers' work periods, and the names they print.
#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/date.h"
#include "core/decimal.h"
#include "engine/employer_charges.h"
#include "engine/record_values.h"
#include "engine/tax_adjustments.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"

namespace dax::accounting {

// The first and the last month (1 to 12) of the year in which a source has a record; 0 and 0
// when it has none.
struct MonthSpan {
    int first = 0, last = 0;
    bool any() const { return first > 0; }
};
// The months of the firm's pay records of `year` ("2017").
MonthSpan pay_record_months(platform::store::Database& db, std::string_view cazon,
                            std::string_view year);
// The months in which a work period of the firm starts within `year`.
MonthSpan work_period_months(platform::store::Database& db, std::string_view cazon,
                             std::string_view year);
// The months of the firm's company-tax records of `year`.
MonthSpan company_tax_months(platform::store::Database& db, std::string_view cazon,
                             std::string_view year);

// The month range of a list: the start month is the earliest first month when every source has
// one, January otherwise; the last month the latest last month (0 when no source has a record).
// The end month starts as the last month, or the working date's month when it lies between.
struct MonthRange {
    int start = 1, last = 0, end = 0;
};
MonthRange month_range(const std::vector<MonthSpan>& sources, Date today);

// Whether the relation code is one of an entrepreneur's ("21", "22", "26", "36", "38", "40",
// "29").
bool entrepreneur(std::string_view alkmin);

// A product of a base and a rate, rounded to whole forints on its own, halves away from zero.
Decimal charge(Decimal base, Decimal rate);

// The rates of 2017 that both lists apply to the bases of a pay record.
inline const Decimal k_rate_14 = Decimal::parse("0.14");     // percentage health contribution
inline const Decimal k_rate_15 = Decimal::parse("0.15");     // payer's tax, EKHO, pension
inline const Decimal k_rate_0944 = Decimal::parse("0.0944"); // health contribution on eho27b
inline const Decimal k_rate_111 = Decimal::parse("0.111");   // EKHO of pensioners
inline const Decimal k_rate_20 = Decimal::parse("0.2");      // EKHO borne by the payer

// One pay record of the walk with what the lists read beside it; a missing record reads blank.
struct PayRecordCharges {
    const platform::store::Cursor* ber = nullptr; // positioned on the pay record
    engine::RecordValues values;                  // the pay record's fields
    const engine::RecordValues* fotorzs = nullptr;
    engine::RecordValues havi, tkieg;
    std::string azon21; // the pay record's key
    int month = 0;      // its month, 1 to 12
    std::string name;   // the person's name
    Decimal fado;       // the social contribution tax payable (`kedv12` "FADO")
    Decimal koppny;     // the health-service contribution of a pensioner member
    Decimal szakkep;    // the vocational training contribution, 1.5 % of `fxmunal`(2)
    engine::TaxAdjustments adjustments;

    Decimal num(std::string_view field) const { return values.num(field); }
    Decimal havi_num(std::string_view field) const { return havi.num(field); }
    bool entrepreneur() const;
    // The pension contributions withheld (`ny2ft` + `ny6ft` + `ny8ft`) and the health and
    // labour-market contributions (`valljar` + `munjar` + `tb3ft` + `tb2ft`).
    Decimal pension() const { return num("ny2ft") + num("ny6ft") + num("ny8ft"); }
    Decimal health() const { return num("valljar") + num("munjar") + num("tb3ft") + num("tb2ft"); }
};
struct ChargeRun;
// The early-retirement insurance contribution: 0 without `beskat`; otherwise `k20` per cent of
// `tbalap` for a firm under KIVA, of `ny33alap` for the others.
Decimal early_retirement(const PayRecordCharges& p, const ChargeRun& run);

// What stays the same for every record of a run.
struct ChargeRun {
    std::string cazon;  // 3 characters
    std::string year;   // "2017"
    std::string end_ym; // the end year-month "201705"
    Date today;         // the working date (the vocational training base reads it)
    engine::RecordValues ceg, kkonst;
    engine::AdjustmentCodes codes;
    std::function<void(long done)> progress; // may be empty
};
ChargeRun charge_run(platform::store::Database& db, std::string_view cazon, std::string_view year,
                     int end_month, Date today);

// The firm's pay records of the year from January to the end month, in the order `datum`; each
// employee is read once.
void walk_pay_records(platform::store::Database& db, const ChargeRun& run,
                      const std::function<void(const PayRecordCharges&)>& each);

// One work period of a casual worker with the worker's register row.
struct WorkPeriod {
    const platform::store::Cursor* eber = nullptr; // positioned on the work period
    const engine::RecordValues* alkt = nullptr;
    int month = 0;    // the start date's month
    std::string name; // the worker's name
    Decimal num(std::string_view field) const { return eber->num(field); }
    Decimal pension() const { return num("ny2ft") + num("ny6ft") + num("ny8ft"); }
    Decimal health() const { return num("valljar") + num("munjar") + num("tb3ft") + num("tb2ft"); }
};
// The firm's work periods that start in the year, not after the end month, in the order
// `evho`; each worker is read once.
void walk_work_periods(platform::store::Database& db, const ChargeRun& run,
                       const std::function<void(const WorkPeriod&)>& each);

// The widest name of person_name(): a title of 5 and three names of 30, two blanks between.
// The lists' name fields take it whole, so that no name is cut.
inline constexpr int k_person_name_width = 97;

// A person's name: title and family name together, a blank, the first name, a blank and the
// second first name (the first three trimmed).
std::string person_name(const engine::RecordValues& fotorzs);
// A casual worker's name: family name, first name and second first name, joined by blanks.
std::string worker_name(const engine::RecordValues& alkt);

} // namespace dax::accounting
