#pragma once
// The yearly holiday account `szabi` of one employee: the holiday program `k4sz` (full mode sets
// the statutory components, both modes recompute the long-absence and part-year reductions and
// the period text), the prorating base, and the lines of the holiday report table W<xw>K4.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/date.h"
#include "core/decimal.h"
#include "platform/prompt/ui.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "platform/store/earlier_year.h"

namespace dax::timedata {

// What the holiday parts read of an absence code.
struct HolidayCode {
    std::string tbkod; // insurance absence code, trimmed
    std::string megn;  // name, trailing blanks cut
    bool szabi = false;
};
// Every code of `tvok` by its trimmed code.
using HolidayCodes = std::map<std::string, HolidayCode, std::less<>>;
HolidayCodes holiday_codes(platform::store::Database& db);
// The same of an earlier year's table (empty when the year lacks it).
HolidayCodes holiday_codes(platform::store::EarlierYear& year);

// `tipus2`: the holiday type of an absence code: 'A' (22, 23, and 69 whose name holds no
// "CSED"), 'B' (30), 'C' (41, 42, 71, 72, 73) or ' ' (every other code, a missing one too).
char tipus2(const HolidayCodes& codes, std::string_view kod);

// `k4xa`: E × D / N unrounded; 0 when N is 0.
Decimal k4xa(int n, Decimal e, Decimal d);

// The key of an employee's account of a year: the employee key padded to 15 and the year.
std::string holiday_key(std::string_view azon, int year);

// The components of a holiday account as stored.
struct HolidayAccount {
    Decimal alapszab, koszab, gyszab, beszab, muszab, egszab, atszab, taszab, poszab, szkorr, tkorr;
    Decimal csszab, csszab1, szabnap, tanszab;
    std::string csszabm;

    static HolidayAccount read(const platform::store::Cursor& szabi);
    // The function `csszab1`: the prorating base S (holds the study-leave days taken, not the
    // study leave due, and neither the carry-over nor the correction).
    Decimal prorating_base() const;
    // The yearly entitlement every reader takes from the row (the long-absence reduction as
    // stored).
    Decimal entitlement() const;
};

// One counted or reducing period of the long-absence reduction.
struct AbsencePeriod {
    std::string kod, megn;
    char tipus = ' ';
    Date tol, ig;
    int nap = 0;
    bool operator==(const AbsencePeriod&) const = default;
};
struct LongAbsence {
    std::vector<AbsencePeriod> counted;  // W<xw>KXB
    std::vector<AbsencePeriod> reducing; // W<xw>KXC, cut to the working year
    std::string text;                    // the period text
    int reducing_days() const;
};

// The days of the previous year's directory (nullptr: the year is left out) and of the working
// year, as the holiday program reads them.
struct HolidayYears {
    platform::store::Database& db;          // the working year's data directory
    platform::store::EarlierYear* previous; // the previous year's, read only; may be null
    int working_year = 0;                   // the year of hvez.evho
    Date today;                             // hvez.today

    // The previous year is read only when its directory holds the pay table `ber`.
    bool previous_readable() const;
};

// The working year: the first four digits of the working month (`hvez.evho`), or `fallback` (the
// program year) when the month is not filled in.
int working_year_of(std::string_view evho, int fallback);

enum class HolidayMode { Full, Reduction }; // " " and "ROG"
inline HolidayMode holiday_mode(std::string_view arg) {
    return arg == "ROG" ? HolidayMode::Reduction : HolidayMode::Full;
}

inline constexpr const char* k_bad_birth_date = "Születési dátum,vagy tárgyidő probléma.";

// The holiday program `k4sz`. Reads the employee (`fotorzs`), the absences of both years, the
// codes, and in full mode `szabad`, `eltart` and `kkonst`; writes only the employee's `szabi`
// row of the working year (inside the caller's transaction, when one is begun). Keeps its
// look-ups between calls: one program serves a whole range.
class HolidayProgram {
public:
    explicit HolidayProgram(HolidayYears years);

    // True when the row was written. Full mode with an age outside 1 to 100 shows
    // k_bad_birth_date titled with the surname and first name and writes nothing; reduction
    // mode without a row writes nothing.
    bool run(std::string_view azon, HolidayMode mode, platform::prompt::Ui& ui);

    // Reads the working year's absences of every employee at once, for a run over many
    // employees (the absences do not change during the run).
    void preload_absences();

    // Steps 2 to 8 alone: the periods of an employee's long absences and their text.
    LongAbsence long_absence(std::string_view azon);

    const HolidayCodes& codes() const { return codes_; }

private:
    struct DayMark {
        std::string tbkod, kod;
        char tipus = ' ';
    };
    struct Absence {
        std::string kod;
        Date tol, ig;
    };
    void mark_one(const Absence& a, std::vector<DayMark>& days) const;
    template <class Cursor>
    void mark(Cursor&& tavol, std::string_view azon, std::vector<DayMark>& days);
    bool reads_previous_year(std::string_view azon);

    HolidayYears years_;
    HolidayCodes codes_;
    Date first_day_, last_day_;
    std::vector<int> szabad_nap_, szabad_gynap_; // by record number - 1
    Decimal k11_;
    bool preloaded_ = false;
    std::map<std::string, std::vector<Absence>, std::less<>> absences_; // by employee key
};

// The order option of the holiday form, which fills the sort fields of the report lines; the
// other callers (the leaving form) pass None.
enum class HolidayOrder { None, Name, Key, PayingPlace, CollectionPlace };

// The holiday report table W<xw>K4 with every field in order and the tags `azon`, `abc`, `rmez`.
platform::store::TableDef holiday_report_table(std::string name);

// One holiday absence of a final-settlement line.
struct AbsenceLine {
    Date tol, ig;
    Decimal nap, ora;
    std::string megn;
};

// `k4szup`: appends one line for the employee to `report` (by field name: a field the table
// lacks is left out). `absence` fills the absence fields of a final-settlement line.
void k4szup(const HolidayYears& years, std::string_view azon, platform::store::Cursor& report,
            HolidayOrder order, const AbsenceLine* absence = nullptr);

// `k4szveg`: the lines of the employee's holiday absences of the working year (one line without
// absence fields when there is none); nothing without a holiday row. Returns the lines added.
int k4szveg(const HolidayYears& years, const HolidayCodes& codes, std::string_view azon,
            platform::store::Cursor& report, HolidayOrder order);

} // namespace dax::timedata
