#pragma once
// The insured-person registration state `oepex`: per firm and TAJ number what the firm last
// reported (side A) and what it reports now (side B). The events of a date range (entry, exit,
// suspension, other absences) and a change entered by hand update it, and each person they
// touch is entered in the registration form's selection table.
#include <string>
#include <vector>

#include "core/date.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "platform/store/table_def.h"

namespace dax::returns {

// The kinds of notice of the selection list, code and name.
struct NoticeKind {
    const char* code;
    const char* name;
};
inline constexpr NoticeKind k_notice_kinds[] = {
    {"U", "Új"}, {"V", "Változás"}, {"H", "Helyesbités"}, {"T", "Törlés"}};

// The selection table `W<ws>OEF`: one row per person, in TAJ order (tag `taj`); the order of
// its fields is the order of each person's lines in the return file.
platform::store::TableDef selection_table(std::string name);

// What the events read of one employee.
struct RegisteredPerson {
    std::string azon;
    std::string taj;    // trimmed
    std::string name;   // title, surname, given names, as the record and the list show it
    std::string nevind; // the name key, first five characters
    Date belep, kilepdat;
    std::string oepjog; // tstb.oepjog
    std::string mfeorsz, rfeorsz;
    long hetiido = 0;
};

// The person of the current `fotorzs` row. The occupation codes come from the last `tfeor` row,
// the weekly hours from the latest `tkieg` month; with `hours_fallback`, hours of 0 on the
// insurance code "1101" are `tstb.hetiido` instead.
RegisteredPerson registered_person(platform::store::Database& db,
                                   const platform::store::Cursor& fotorzs, bool hours_fallback);

// The record name: the title with its trailing blanks removed, the surname, a blank, the first
// given name, a blank, the second given name (each trimmed).
std::string registration_name(const platform::store::Cursor& person);

// One event on a person's record (`felir1`), then the person entered in the selection.
struct Event {
    enum Kind { Entry = 'B', Exit = 'K', Suspension = 'S', Other = 'E' } kind;
    Date tol, ig; // a suspension: the absence's start and end
    Date day;     // a suspension: the day being walked
};

class Registration {
public:
    // `selection` is the form's selection table; `cazon` the workstation's firm.
    Registration(platform::store::Database& db, std::string cazon,
                 platform::store::Cursor& selection);

    // Applies the event to the person's record (created when missing) and enters the person in
    // the selection. The person must have a TAJ number.
    void felir1(const RegisteredPerson& p, const Event& e);
    // The record of the person, positioned; false when there is none.
    bool seek(const std::string& taj);
    platform::store::Cursor& record() { return oepex_; }

    // The entries and exits (`wk11`) and the absences (`wk12`) of the person inside the range,
    // in the order the days are walked.
    std::vector<Event> events(const RegisteredPerson& p, Date from, Date to);

private:
    void enter_selection(const RegisteredPerson& p);

    platform::store::Database& db_;
    std::string cazon_;
    platform::store::Cursor oepex_;
    platform::store::Cursor tavol_;
    platform::store::Cursor tvok_;
    platform::store::Cursor& selection_;
};

// The collection of a date range over every employee of the firm, leavers included, in one
// transaction. Employees with events but without a TAJ number get no record: their names are
// returned.
std::vector<std::string> collect_range(platform::store::Database& db, const std::string& cazon,
                                       Date from, Date to, platform::store::Cursor& selection);

// The clearing of the whole table, every firm's rows, on an exclusively opened environment.
void clear_registrations(platform::store::Database& exclusive_db);

} // namespace dax::returns
