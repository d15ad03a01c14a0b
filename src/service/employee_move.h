#pragma once
// "Dolgozó azonositó csere": every employee of one firm moved into another firm under new person
// numbers, the person keys rewritten in every table that holds them.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/database.h"

namespace dax::service {

// The installation settings of the two firms of the move, and their values as delivered.
inline constexpr const char* k_move_source_setting = "move_source_firm";
inline constexpr const char* k_move_target_setting = "move_target_firm";
inline constexpr const char* k_move_source_default = "QOV";
inline constexpr const char* k_move_target_default = "WUB";

struct MoveStatus {
    // The table at work.
    std::function<void(const std::string& table)> table = [](const std::string&) {};
    // The employee at work: his `fotorzs` record number and the table's row count.
    std::function<void(std::int64_t recno, std::int64_t count)> employee = [](std::int64_t,
                                                                              std::int64_t) {};
};

// Moves the employees of `source` into `target`, in one transaction: the n-th employee in record
// order gets the target's next free number from its counter `azonmx` (a number the target
// already holds is passed over), every table with a firm code or an employee or month key
// follows (a month key keeps its tail, the source's firm-coded rows but the users' firm rights
// take the target's code), the workstations left on the source lose their firm, and the
// source's firm row goes last. The casual workers' tables are not touched: a firm that still has
// casual workers keeps its firm row, its workstations and its casual workers under their own
// numbers. Nothing changes when either firm is missing (nullopt). Returns the employees moved.
std::optional<long> move_employees(platform::store::Database& db, std::string_view source,
                                   std::string_view target, const MoveStatus& status = {});

} // namespace dax::service
