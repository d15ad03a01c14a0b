#pragma once
// Employee keys: the person number given by hand or by the firm's counter, the temporary key of
// a new employee and its rewrite into the final key, and the current occupation.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/date.h"
#include "platform/store/database.h"

namespace dax::employees {

// The employee key: the firm code (3) followed by the person number blank-padded to 12.
std::string employee_key(std::string_view cazon, std::string_view number);
// The person number (last 12 characters) of a key, trimmed.
std::string person_of(std::string_view azon);

// The counter after giving one number: a negative counter (automatic numbering switched on for
// a firm without employees) is raised by 2, so the first number is 1; any other by 1.
std::int64_t next_counter(std::int64_t counter);
// The person number of a counter: leading zeros to at least six digits, then blank-padded to 12.
std::string person_number(std::int64_t counter);

// The hand-typed number box. What was typed is cleaned as the box does while typing: a value
// that begins with the firm code loses it (`prefix_removed`), every character that is not a
// digit is removed (`bad_character`) and a number longer than 12 is cut (`too_long`).
struct TypedNumber {
    std::string number;
    bool prefix_removed = false;
    bool bad_character = false;
    bool too_long = false;
};
TypedNumber clean_typed_number(std::string_view typed, std::string_view cazon);

// Why a hand-typed number cannot be used: the key exists, or another employee of the firm has
// a person number of the same numeric value ("007" beside "7").
struct NumberClash {
    bool same_key = false;
    std::string other; // the other employee's person number (trimmed) when !same_key
};
std::optional<NumberClash> number_clash(platform::store::Database& db, std::string_view cazon,
                                        std::string_view number);

// A temporary key for a new employee under automatic numbering: the firm code and an
// eight-digit number from the clock, moved on until no row of `fotorzs` carries it.
std::string temporary_key(platform::store::Database& db, std::string_view cazon);

// Raises the firm's counter in place and returns the new person number's key. Runs inside the
// caller's transaction, which holds the write lock from the first statement on, so two
// workstations never get the same number.
std::string give_number(platform::store::Database& db, std::string_view cazon);

// Tables that carry the employee key and get the final key, in the order they are rewritten.
const std::vector<std::string>& rewritten_tables();

// Replaces the temporary key by the final key in every row of the tables above; a month row
// keeps its own year and month after the key. Runs inside the caller's transaction.
void rewrite_key(platform::store::Database& db, std::string_view temporary,
                 std::string_view final_key);

// The employee's last occupation-history row in date order.
struct Occupation {
    Date datum;
    std::string feorsz;
    std::string beskat;
    std::string khely;
    std::string beoszt;
    std::string mvhely;
};
std::optional<Occupation> current_occupation(platform::store::Database& db, std::string_view azon);

} // namespace dax::employees
