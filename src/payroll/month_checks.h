#pragma once
// The checks of an employee's month before it is calculated or saved: the data check `sub1`,
// the weekly hours of organised working time `h_hetiid`, the schedule `mrende1`, the settings
// review `figyel1` with the age check `x_kor`, and the warnings `tavell`, `ehoell`, `mszell1`,
// `proell1`, `h1kedv`, `eltell` and `eltellasz`. They read the month's pay record, tax-item
// record and settings as the caller holds them (the entry form's buffers with their pending
// edits, or the stored rows for a run without the form) and the direct tables from the
// database; every message goes through the prompt interface with an OK button.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/date.h"
#include "core/decimal.h"
#include "forms/row_buffer.h"
#include "platform/prompt/ui.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"

namespace dax::payroll {

// One record as the checks read it: a copy of a held or a stored row, or no record at all
// (every field then reads blank, 0, the empty date or false).
class Record {
public:
    Record() = default;
    // Row `row` of a buffer with its pending edits; no record for a row below 0.
    static Record of(const forms::RowBuffer& b, int row);
    // The cursor's current row; no record at the end of the table.
    static Record of(const platform::store::Cursor& c);

    bool present() const { return present_; }
    forms::Value get(std::string_view field) const;
    std::string str(std::string_view field) const; // as stored: blank-padded
    Decimal num(std::string_view field) const;
    Date date(std::string_view field) const;
    bool logical(std::string_view field) const;

private:
    bool present_ = false;
    std::map<std::string, forms::Value, std::less<>> values_;
};

// What the checks of one employee-month read: the workstation's firm, month and date, and the
// current records.
struct MonthRecords {
    std::string cazon; // the firm, as stored
    std::string azon;  // the employee key, 15 characters
    std::string evho;  // the working month "yyyymm"
    Date today;        // the working date
    Record fotorzs;    // the employee
    Record tstb;       // the employee's further data
    Record ber;        // the month's pay record
    Record havi;       // the month's first tax-item record (the own one when there is one)
    Record tkieg;      // the month's settings
    // The employee-month's key: the employee key followed by the working month.
    std::string month_key() const;
};

// The month as stored (a run without the entry form).
MonthRecords stored_month(platform::store::Database& db, std::string_view cazon,
                          std::string_view azon, std::string_view evho, Date today);
// The month as the entry form holds it: the employee's stored rows with the held pay record,
// tax-item records and settings (each buffer's first row that is not deleted).
MonthRecords held_month(platform::store::Database& db, std::string_view cazon,
                        std::string_view azon, std::string_view evho, Date today,
                        const forms::RowBuffer& ber, const forms::RowBuffer& havi,
                        const forms::RowBuffer& tkieg);

// The lines of a message, one under the other.
std::string join_lines(const std::vector<std::string>& lines);

// The data check of the calculation and the save ("ROG2H"): true when it found a problem and
// showed it (the caller stores and calculates nothing); false when all is well. Warnings about
// absences outside the month or without days are shown on the way.
bool sub1(platform::store::Database& db, const MonthRecords& m, platform::prompt::Ui& ui);

// The weekly hours of organised working time; false (after the four-line "HIBA") stops.
bool h_hetiid(const MonthRecords& m, platform::prompt::Ui& ui);

// The calendar row of the employee's schedule type has day hours (standard types always pass);
// false (after its message) stops the calculation.
bool mrende1(platform::store::Database& db, const MonthRecords& m, platform::prompt::Ui& ui);

// The age in whole years on the working date: less one when the working month is not later
// than the birth month. nullopt without a birth date.
std::optional<int> age_on(Date szido, Date today);
// The early-retirement warning of a man of insurance kind "53" under 63; true when it warned.
bool x_kor(const MonthRecords& m, platform::prompt::Ui& ui);
// The settings review (warnings only); `x_kor` runs inside it, before its own box.
void figyel1(const MonthRecords& m, platform::prompt::Ui& ui);

// Warnings before the engine; none of them stops the caller.
void tavell(platform::store::Database& db, const MonthRecords& m, platform::prompt::Ui& ui);
void ehoell(platform::store::Database& db, const MonthRecords& m, platform::prompt::Ui& ui);
void mszell1(const MonthRecords& m, platform::prompt::Ui& ui);
void proell1(const MonthRecords& m, platform::prompt::Ui& ui);
void h1kedv(const MonthRecords& m, platform::prompt::Ui& ui);
// The first-marriage allowance's last month: the month of the 24th first day of a month from
// its start on (the start itself counts when it is a 1st), as "yyyymm"; "" without a start.
std::string h1kedv_last_month(Date ehkot);

// Warnings after the engine about the dependants; false when they warned.
bool eltell(platform::store::Database& db, const MonthRecords& m, platform::prompt::Ui& ui);
bool eltellasz(platform::store::Database& db, const MonthRecords& m, platform::prompt::Ui& ui);

} // namespace dax::payroll
