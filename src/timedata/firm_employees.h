#pragma once
// The employee grid of the averages tools: the firm's employees in name order, drawn as the
// working forms draw them (the current one red and bold, leavers teal, those calculated in the
// working month on the tinted background), and the lines of their printed lists.
#include <cstdint>
#include <string>
#include <vector>

#include "core/date.h"
#include "core/decimal.h"
#include "employees/dependants_list.h"
#include "forms/form.h"
#include "platform/store/database.h"

namespace dax::timedata {

struct FirmEmployee {
    std::int64_t recno = 0;
    std::string azon, tnev, szamfejt, nevind;
    Date belep, kilepdat;
    Decimal besber1;
    std::string dnev; // the printed name: title, family name and given names
};

// The employees of firm `cazon` in name order (tag `dnev`).
std::vector<FirmEmployee> firm_employees(platform::store::Database& db, const std::string& cazon);

// "Keres": the employee finder over the firm's employees; the row of the one chosen, else
// `current`.
int find_employee(platform::store::Database& db, const employees::FindEmployee& finder,
                  const std::string& cazon, const std::vector<FirmEmployee>& people, int current,
                  platform::prompt::Ui& ui);

forms::CellStyle employee_style(const FirmEmployee& e, bool current, int month);

// The firm's name and its address as the lists print it: postcode, town, street, kind of public
// place and house number separated by single blanks.
struct FirmHeading {
    std::string cegnev, cegcim;
};
FirmHeading firm_heading(platform::store::Database& db, const std::string& cazon);

// The employee's averages row (blank category) in `atlag`, positioned; false without one.
bool seek_averages_row(platform::store::Cursor& atlag, const std::string& azon);

} // namespace dax::timedata
