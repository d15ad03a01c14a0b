#pragma once
// The month's pay record (`ber`): one per employee and month, key = employee key + year-month.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/decimal.h"
#include "platform/store/database.h"

namespace dax::engine {

// What a new month's record starts with; the callers copy the values from the employee, the
// occupation history, the previous month and the calendar.
struct NewPayRecord {
    std::string azon; // the employee key, 15 characters
    std::string evho; // "201702"
    std::string feorsz, khely, beskat;
    std::string berkod1, fogjel1, gyhely, fh, alkmin;
    int nap = 0;
    Decimal besber1;
    Decimal napiora, lednap, ledora, fizunn;
};

// The key of an employee-month: the 15-character employee key followed by the year-month.
std::string month_key(std::string_view azon, std::string_view evho);

// Appends the record; kind "E" gets 0 worked days, paid holidays, hours and daily hours. Returns
// the record number, or nullopt (nothing written) when the month already has a record.
std::optional<std::int64_t> create_pay_record(platform::store::Database& db, const NewPayRecord& r);

// The keys of one firm's records of a month by tag `datum` (firm code + year-month), so in
// record order within the month.
std::vector<std::string> firm_month_pay_records(platform::store::Database& db,
                                                std::string_view cazon, std::string_view evho);

} // namespace dax::engine
