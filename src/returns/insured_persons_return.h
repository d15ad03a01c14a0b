#pragma once
// The return file 17T1041 of the insured-person registration: the ticked persons of the
// selection table completed from the registration state, the employee records and the firm,
// then one line per mapped field of each person and the extra lines of a new person.
#include <string>
#include <vector>

#include "core/date.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "returns/field_codes.h"
#include "returns/import_file.h"
#include "returns/registration_check_list.h"

namespace dax::returns {

// The field codes of a new person's first four qualifications: name, school, certificate.
inline constexpr long k_qualification_codes[4][3] = {
    {3743, 3936, 3937}, {3938, 3939, 3940}, {3944, 3945, 3946}, {3947, 3948, 3949}};
inline constexpr const char* k_no_qualification = "Szakképzettséggel nem rendelkezik";

// Completes every ticked row of the selection: the firm's fields, the date of the data supply
// `aszd`, the person's data and both sides of the registration record. A leaver's side-B start,
// code, occupation and hours are blanked; the old-relationship flag stays only for a side-B
// start that is empty or before 2007.
void fill_insured_persons(platform::store::Database& db, const std::string& cazon, Date aszd,
                          platform::store::Cursor& selection);

struct InsuredPersonsFile {
    ReturnLines lines;
    std::vector<CheckLine> checks; // the rows of the check list, once the file stands
};

// The lines of the ticked rows in TAJ order: header fields (the map's `jel` "C") only with the
// first person and without an index, every other line with the person's number; the extra
// lines of each person of kind "U".
InsuredPersonsFile insured_persons_file(platform::store::Database& db, const std::string& cazon,
                                        platform::store::Cursor& selection,
                                        const FieldCodeMap& map);

} // namespace dax::returns
