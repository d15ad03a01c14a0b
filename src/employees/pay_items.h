#pragma once
// The pay items of one employee in the working month as the employee form's last page keeps
// them: read from the pay record of a calculated month, from the month's pay items, or proposed
// from the previous month; stored into the month's pay items on OK.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/date.h"
#include "core/decimal.h"
#include "employees/checks.h"
#include "platform/store/database.h"

namespace dax::employees {

struct PayItem {
    std::string kod; // the code right-aligned in three characters
    std::string megn;
    Decimal ft;
    Date mikor, tol, ig;
    Decimal ora;
    Decimal nap;
    bool jel = false; // a row of a calculated month
    bool deleted = false;
};

inline constexpr const char* k_calculated_notice = "A kiválasztott hónapban számfejtett dolgozó.\n"
                                                   "Kifizetési jogcimeinek  kezelését\n"
                                                   "megtalálja a rögzitő/számfejtő program\n"
                                                   "3.kartonfülén.";

class PayItems {
public:
    // Reads the page for the employee (15-character key) and the working month ("201701").
    void read(platform::store::Database& db, std::string_view azon, std::string_view evho);
    void clear();

    // The month is calculated: the pay record of the employee-month exists.
    bool calculated() const { return calculated_; }
    const std::vector<PayItem>& rows() const { return rows_; }
    std::vector<PayItem>& rows() { return rows_; }

    // The code is known and not listed yet; otherwise the refusal to show.
    std::optional<Refusal> check_code(platform::store::Database& db, int code) const;
    // The code's name in `berkod` (blank when unknown).
    static std::string name_of(platform::store::Database& db, std::string_view kod);
    // A value of 0 adds nothing; false then.
    bool add(platform::store::Database& db, int code, Decimal ft);
    void remove(int row);

    // Writes the month's pay items of the employee (nothing for a calculated month), at once,
    // in one transaction.
    void store(platform::store::Database& db) const;

private:
    std::string azon_; // the month key: employee key + working month
    bool calculated_ = false;
    std::vector<PayItem> rows_;
};

// The pay-item code as `berkod.kod` and `potlek.kod` hold it: right-aligned in three characters.
std::string pay_code(int code);
// The month before a "yyyymm" month.
std::string previous_month(std::string_view evho);

} // namespace dax::employees
