#pragma once
// The employment service's May wage survey: who of the month's pay records is surveyed (the
// absence test, the category, the sampling) and what the survey row of a surveyed employee
// holds (columns V02 to V26).
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/date.h"
#include "core/decimal.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "platform/store/earlier_year.h"

namespace dax::statistics {

// One absence period of the employee, with the insurance absence code of its absence code.
struct SurveyAbsence {
    std::string tbkod;
    Date tol;
    Date ig;
};

// The days of the month (year, month) that keep the employee out of the survey: insurance
// absences of the month, a sick leave that has run on for more than 30 days from the month
// before, and the days before entry and after leaving. `absences` may hold the periods of any
// months; only those of the month and of the month before count.
int excluded_days(int year, int month, const std::vector<SurveyAbsence>& absences, Date belep,
                  Date kilepdat);
// More than 3 excluded days keep the employee out.
inline constexpr int k_most_excluded_days = 3;

// The firm-sheet field an employee is counted in; None: not surveyed.
enum class SurveyCategory { None, ffo, sfo, rffo, rsfo };
const char* category_field(SurveyCategory c);
bool is_part_time(SurveyCategory c);

// An insurance relation of part-time work with fewer than 36 weekly hours.
bool is_part_timer(std::string_view alkmin, Decimal hetiido);
// Manual ("fizikai") when the FEOR code starts with 5 to 9.
SurveyCategory survey_category(std::string_view alkmin, Decimal hetiido, std::string_view feorsz);
// With sampling ("50 fő fölött") only the employees born on the sampled days, and every
// part-timer when the firm has fewer than 10 of them; without it every employee with a category.
bool is_sampled(SurveyCategory c, Date szido, bool sampling, std::int64_t part_timers);

// The flags and the upper-case name of one pay-item code, as the survey reads them.
struct SurveyItem {
    bool tvtulora = false, berbol = false, adozik = false, berfelpot = false;
    bool ny15plus = false, ktgbol = false, arktg = false, eredmeny = false;
    std::string name;  // berkod.megn as stored, trimmed
    std::string upper; // the name in upper case with the Hungarian capitals
    bool contains(std::string_view word) const;
};

// The items of one year's `matrix` and `berkod`, read once per code; a code without parameters
// has no item.
class SurveyItems {
public:
    using Loader = std::function<std::optional<SurveyItem>(std::int64_t code)>;
    explicit SurveyItems(Loader loader) : loader_(std::move(loader)) {}
    // This year's tables.
    static SurveyItems of(platform::store::Database& db);
    // An earlier year's tables.
    static SurveyItems of(platform::store::EarlierYear& year);
    const SurveyItem* item(std::int64_t code);

private:
    Loader loader_;
    std::map<std::int64_t, std::optional<SurveyItem>> cache_;
};

// What the survey row reads of the employee besides the pay record.
struct SurveyPerson {
    std::string azon; // person key
    std::string tnev;
    Date szido;
    Date belep;
    int neme = 0;
    Date mszerle;       // tstb
    std::string liskod; // tstb
    Decimal hetiido;    // tkieg of the month
    Decimal holiday;    // the year's paid holiday days (szabi)
    std::string feor;   // of the latest occupation record; blank when none
};

// The survey columns of one employee.
struct SurveyColumns {
    std::string v02, v03, v05, v10, v13, v14;
    Decimal v04, v06, v07, v08, v09, v11, v12, v16, v17, v18, v19, v20, v21, v22, v23, v24, v25,
        v26;
    // The fields of `afsza` they fill, by name.
    std::vector<std::pair<std::string, platform::store::Value>> fields() const;
};

// A pay item of the hours of overtime entered with a quantity above 99: a wrong setting.
struct WrongItemSetting {
    std::int64_t code = 0;
    std::string name;
    // The three lines of the "HIBA" box.
    std::string text() const;
};

// Fills the survey row of one employee from the month's pay record (a positioned `ber`
// cursor). The working year fixes the service-time and entry columns (V06 to 31 May of the
// year, V12 the entries of the year before); `previous` gives V25 and V26 (0 without it).
class SurveyRowBuilder {
public:
    SurveyRowBuilder(platform::store::Database& db, platform::store::EarlierYear* previous,
                     int working_year, bool meal_time_included);
    struct Result {
        std::optional<SurveyColumns> columns;
        std::optional<WrongItemSetting> wrong;
    };
    Result build(const platform::store::Cursor& ber, const SurveyPerson& person);

private:
    struct Slot {
        std::int64_t code = 0;
        Decimal amount;
    };
    std::vector<Slot> slots(const platform::store::Cursor& ber) const;
    Decimal month_quantity(const std::string& month_key, std::int64_t code);
    void previous_year(const std::string& azon, SurveyColumns& c);

    platform::store::Database& db_;
    platform::store::EarlierYear* previous_;
    int year_;
    bool meal_time_;
    SurveyItems items_;
    std::optional<SurveyItems> previous_items_;
    platform::store::Cursor potlek_;
};

// V13: the school level's digit followed by "0" ("20" for a blank or unknown level).
std::string school_level(std::string_view liskod);
// V06: the whole months of service from the entry month to May of `year`, both counted, as
// 100 x years + months; 0 without an entry date before 31 May.
Decimal service_time(Date belep, int year);

} // namespace dax::statistics
