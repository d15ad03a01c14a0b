#pragma once
// The schedule types of the work-schedule form `krb5`: named calendars of twelve months in
// `naptar` with a `napfej` row, created empty or from another type, checked month by month,
// deleted when nobody uses them, and assigned to employees through `fotorzs.tipus`.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/decimal.h"
#include "platform/prompt/ui.h"
#include "platform/store/database.h"

namespace dax::timedata {

// A type whose name begins with "ALAP" is the official calendar here.
bool is_official_type(std::string_view tipus);

// The name prompt: "ÚJ MUNKAREND TIPUS". An empty or blank answer (or a cancel) says "Ön nem adott
// meg tipus nevet" and gives ""; any other answer is upper case, cut or padded to 15 characters.
std::string ask_type_name(platform::prompt::Ui& ui);

// Every type name of `napfej`, trimmed, in name order.
std::vector<std::string> schedule_types(platform::store::Database& db);

// Creates a type: empty (`base` nullopt: the official months' totals, no day hours) or
// inheriting the day hours of `base` ("" for none chosen: refused). Asks the name and the
// question; the twelve months and the type row are one transaction. True when created.
bool create_schedule_type(platform::store::Database& db, platform::prompt::Ui& ui,
                          const std::optional<std::string>& base);

// Gives employee `azon` (15 characters) type `selected` ("" for none chosen), after the question.
bool assign_schedule_type(platform::store::Database& db, platform::prompt::Ui& ui,
                          std::string_view azon, const std::string& selected);

// The month check of type `tipus` for month 1 .. 12: lists wrong days, else offers the counted
// working days and hours (hours and minutes summed as hours) where the stored totals differ.
// True when the totals were written.
bool check_schedule_month(platform::store::Database& db, platform::prompt::Ui& ui,
                          std::string_view tipus, int month);

// Deletes type `selected` ("" for none chosen) unless it is official or in use; one transaction.
bool delete_schedule_type(platform::store::Database& db, platform::prompt::Ui& ui,
                          const std::string& selected);

// A grid cell of type `tipus`, month `ho` ("01" .. "12"): `field` one of mnap, unnep, orak,
// ora01 .. ora31, elter. Day hours must be hours and minutes of 0 to 24 ("HIBA" otherwise).
// Nothing is written for an official type. True when stored.
bool store_schedule_cell(platform::store::Database& db, platform::prompt::Ui& ui,
                         std::string_view tipus, std::string_view ho, std::string_view field,
                         const platform::store::Value& v);

} // namespace dax::timedata
