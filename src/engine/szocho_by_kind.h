#pragma once
// The social contribution tax of a stored pay record by kind: the tax without allowances, the
// amount of each allowance kind and the tax payable, all derived from the record's base, START
// bases, allowance base and type. Payslips, postings, returns, cards and statistics read the tax
// of a month through `kedv12` only, so the same row gives the same amounts wherever it is read.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/date.h"
#include "core/decimal.h"
#include "engine/periods.h"
#include "engine/record_values.h"
#include "platform/store/database.h"

namespace dax::engine {

// What `kedv12` reads: the pay record's stored fields, the employee's dates, the month's
// child-care dates and the year's rates.
struct SzochoRecord {
    Decimal t_ny33al, start00a, start15a, start25a, alap12, t_ny33al1;
    int t_ny33tip = 0;
    std::string alkmin;
    YearMonth month; // the pay month (the last six characters of the record's key)
    Date belep, tartol;
    ChildCare child_care;
    Decimal k18, k19;

    // From the pay record, the employee's master record, the month's settings row and the
    // yearly constants.
    static SzochoRecord read(const RecordValues& ber, const RecordValues& fotorzs,
                             const RecordValues& tkieg, const RecordValues& kkonst);
    // The stored pay record `key` (employee key + month) with its employee, its month's
    // settings row and the yearly constants.
    static SzochoRecord read(platform::store::Database& db, std::string_view key);
};

// The fields of the pay record `ber` that SzochoRecord::read takes: a reader of many months
// reads only the fields it needs (RecordValues::read_listed).
inline const std::vector<std::string_view> k_szocho_ber_fields = {
    "azon",     "alkmin", "t_ny33al",  "start00a", "start15a",
    "start25a", "alap12", "t_ny33al1", "t_ny33tip"};

// The amount of `code` (4 characters, any case), whole forints: "ADMX", "ST27", "ST17", "ST07",
// "NETT", "KHID", "REHA", "KOZF", "RESZ", "MEGV", "F9SZ", "MEZG", "P180", "PEGY", "OREG", "TART",
// "GYES", "SZAB", "KUTA", "DOKT" and "FADO". Any other code gives 0.
Decimal kedv12(std::string_view code, const SzochoRecord& r);

// The insurance-relation codes that the listed allowance kinds require.
bool szocho_listed_code(std::string_view alkmin);

// The allowance years. Each counts to the last day of the pay month, so a stored month's
// amounts do not change when it is read later.
// Long-term job seeker: the rate, or nullopt past the third year.
std::optional<Decimal> job_seeker_rate(const SzochoRecord& r);
// Return from child care (type 47 or 57).
Decimal child_care_rate(const SzochoRecord& r, int type);
// Free enterprise zone.
Decimal zone_rate(const SzochoRecord& r);

// The older form of the computation: five 10-character numbers (rehabilitation, public
// employment, part time, career bridge, tax payable).
std::string kedv4x(const SzochoRecord& r);
// The text of the record's allowance type.
std::string kedv27ok(int type);

// `n` rounded to whole forints, right-aligned in `width` characters.
std::string szocho_field(Decimal n, int width = 10);

} // namespace dax::engine
