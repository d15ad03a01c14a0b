#pragma once
// The casual worker's key, number and names: the key is the firm code, the worker number from
// the firm's counter `ceg.alkmvmx` as six digits, and six blanks.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/store/database.h"

namespace dax::casual {

// The worker key of a firm and a counter value: "ABC000007      " for 7.
std::string worker_key(std::string_view cazon, std::int64_t number);

// Raises the firm's `alkmvmx` by one statement and returns the new worker's key. Runs inside
// the caller's transaction that stores the worker, which holds the write lock from the first
// statement on: two workstations never get one number, and a failed store uses none. Throws
// StoreError when the firm has no record.
std::string give_worker_number(platform::store::Database& db, std::string_view cazon);

// The casual workers' own tables: those keyed by a worker's key (the register `alkt`, the month
// rows `alkb`, the work periods `eber`) and by the firm code (the day quota `estat`, the transfer
// log `ebinf`). A worker's number comes from the firm's counter of casual workers and may equal
// an employee's, so no step on the employees' keys touches these tables.
bool is_casual_table(std::string_view table);

// True when a row of the firm stands under a worker's key in the casual workers' tables.
bool firm_has_casual_workers(platform::store::Database& db, std::string_view cazon);

// `alkt.tnev`: the three name parts, each trimmed, joined by one blank (an empty second given
// name leaves no trailing blank).
std::string worker_tnev(std::string_view dnev, std::string_view dnev1, std::string_view dnev2);
// `alkt.nevind`: the name key of the family and the first given name only.
std::string worker_nevind(std::string_view dnev, std::string_view dnev1);

} // namespace dax::casual
