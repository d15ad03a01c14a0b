#pragma once
// The check list `W<ws>L41` of the two registration returns: one row per field line written,
// printed by the report `t1041` in the order of its tag (the person, then the label).
#include <string>
#include <string_view>

#include "platform/store/cursor.h"
#include "platform/store/table_def.h"

namespace dax::returns {

// `rmez_width`: 20 for the insured persons (name key and TAJ), 30 for the simplified workers
// (name key, TAJ and the period's start).
platform::store::TableDef registration_check_list(std::string name, int rmez_width);

// What every row of one export carries.
struct RegistrationCheck {
    std::string cazon, evho, cegnev;
    std::string fejcim; // the list's title
    std::string dtim;   // the time of the export, "yyyy.mm.dd/hh:mm:ss"
};
// The time of the export as the check list shows it.
std::string export_time_text();

struct CheckLine {
    std::string rmez, taj, dnev;
    std::string megn;  // the label
    std::string adat1; // the value as the list shows it, at most ten characters
};
void add_check_line(platform::store::Cursor& list, const RegistrationCheck& export_run,
                    const CheckLine& line);

} // namespace dax::returns
