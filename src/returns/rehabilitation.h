#pragma once
// `rehab`: the rehabilitation contribution of a range of months of the working year. Each pay row
// and each casual-worker period goes into a headcount class with the person's day share of the
// month; the classes are summed by month and averaged over the range. When the average headcount
// exceeds 25, 5 % of it is the number of employees with reduced working capacity required, and
// each missing one costs nine monthly minimum wages.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "casual/headcount.h"
#include "core/date.h"
#include "core/decimal.h"
#include "payslips/analytics_frame.h"
#include "platform/prompt/ui.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "platform/store/earlier_year.h"
#include "platform/store/table_def.h"

namespace dax::returns {

// The six headcount classes: the class field of the month table and the class list's text. The
// classes of employees with reduced working capacity carry "MVMK".
struct RehabClass {
    std::string_view kulcs;
    std::string_view megn1;
};
inline constexpr std::array<RehabClass, 6> k_rehab_classes{{
    {"RHB_01", "Alkalmazásban álló dolg."},
    {"RHE_01", "Egyszerűsített foglalk. "},
    {"HHH_01", "Létszámba nem számítók  "},
    {"RXB_01", "MVMK alkalmazásban álló "},
    {"RXE_01", "MVMK egyszerűsített fogl"},
    {"HXH_01", "MVMK létszámba nem szám."},
}};
inline constexpr std::string_view k_rehab_megn2 = "Átl.áll.létsz";
inline constexpr std::string_view k_rehab_average = "Átlag";
inline constexpr const char* k_capacity_error_title = "FOGYATÉKOSSÁG KITÖLTÉSI HIBA";

// The work tables of the form: the month rows (tag `evho`), the class list (tags `kulcs`,
// `megn1`, `megn2`), the analytic rows by month, class and person (tags `evho`, `kulcs`,
// `neviaz`) and the lines of the analytic list (tag `rmez`).
platform::store::TableDef rehab_month_table(std::string name);
platform::store::TableDef rehab_class_table(std::string name);
platform::store::TableDef rehab_analytic_table(std::string name);
platform::store::TableDef rehab_list_table(std::string name);

// One employee's share of a month for the contribution: the headcount day share, except that a
// start of reduced working capacity inside the month cuts the days before it instead of the
// entry, and its end inside the month the days after it instead of the leaving. `not_counted` is
// the month's days less the days counted.
struct RehabDayShare {
    Decimal share;
    long not_counted = 0;
};
RehabDayShare rehab_day_share(int year, int month, Date belep, Date kilepdat, Date fogykezd,
                              Date fogyvege, const std::vector<casual::AbsenceSpan>& absences,
                              const std::optional<casual::AbsenceRun>& previous);

// What the four headcount tests read of a pay row: its relation, occupation, hours and days
// worked, gross pay and total earnings, the month's weekly hours and the hours frame.
struct HeadcountFacts {
    std::string alkmin, feorsz;
    Decimal ledora, lednap, bber, oszjar;
    int hetiido = 0;
    int orakeret = 0;
};
// True when one of the tests (full-time manual, full-time non-manual, part-time manual,
// part-time non-manual) holds; `k22` is the monthly minimum wage.
bool passes_headcount_test(const HeadcountFacts& f, Decimal k22);

// A casual-worker period's share of a month (`aktd1` to `aktd2`): its days inside the month over
// the month's days, two decimals; 0 when it does not touch the month.
Decimal casual_month_share(Date tol, Date ig, Date aktd1, Date aktd2);

// The averages of the six classes over the range, three decimals.
struct RehabAverages {
    Decimal rhb, rhe, hhh, rxb, rxe, hxh;
};
// The figures a to f. `a` is the average headcount; when it is 25 or less nothing is due and
// the work tables keep 0 in every figure.
struct RehabFigures {
    Decimal a, b, c, d, e, f;
    bool due = false;
};
RehabFigures rehab_figures(const RehabAverages& avg, int first, int last, Decimal k22);

// One run of the form over its firm: the pay rows and periods classified into month and analytic
// rows kept in memory, the averages and figures, then both work tables written at once.
class RehabRun {
public:
    struct Firm {
        std::string cazon; // as stored, 3 characters
        std::string cegnev, ksh;
        Decimal k22;
    };
    // The firm's name, statistical number and the minimum wage of the data directory.
    static Firm firm(platform::store::Database& db, const std::string& cazon);

    // `earlier` (may be null) is the previous year, read for January's previous month.
    RehabRun(platform::store::Database& db, Firm firm, int year,
             platform::store::EarlierYear* earlier, std::string month_table,
             std::string analytic_table);
    ~RehabRun();

    // The pay row as the tests and the classification read it (`ber`).
    struct PayRow {
        std::string azon; // 21 characters: the employee and the month
        HeadcountFacts facts;
    };
    static std::vector<std::string_view> pay_row_fields();
    static PayRow pay_row(const platform::store::Cursor& ber);

    // The whole headcount ("RHB" or "HHH").
    void r_mun11(const PayRow& row);
    // Reduced working capacity ("RXB" or "HXH"); an end without a start is told, titled
    // k_capacity_error_title, with the person's name, and the row left out.
    void r_mun12(const PayRow& row, platform::prompt::Ui& ui);
    // A casual worker's period in month `ieb` of the working year ("RHE").
    void r_mun11_period(const std::string& worker, Date tol, Date ig, int ieb);
    // The averages row "Átlag" and the figures, over the months `first` to `last`.
    void r_eves1(int first, int last);

    const payslips::WorkRows& months() const { return months_; }
    const payslips::WorkRows& analytic() const { return analytic_; }
    const RehabFigures& figures() const { return figures_; }
    // Both work tables made anew with the run's rows, in one transaction.
    void write(platform::store::Database& db) const;

private:
    // What a run reads of an employee once: the master row and the further personal data.
    struct Employee {
        Date belep, kilepdat, fogykezd, fogyvege;
        std::string nevind, name, tnev, fogymer;
        int orakeret = 0;
    };
    const Employee& employee(const std::string& person);
    std::optional<casual::AbsenceRun> previous_run(const std::string& person, int month);
    // Adds a share to the month's class and to the person's analytic row.
    void r_mun2(const std::string& evho, std::string_view kulcs, Decimal share,
                const std::string& neviaz,
                const std::function<void(payslips::WorkRows::Row&)>& fill);
    void add_pay_row(const PayRow& row, const Employee& e, bool capacity);

    platform::store::Database& db_;
    Firm firm_;
    int year_;
    std::unique_ptr<casual::YearTables> current_, earlier_;
    platform::store::Cursor fotorzs_, tstb_, tkieg_, alkt_;
    std::map<std::string, Employee> employees_;
    payslips::WorkRows months_, analytic_;
    RehabFigures figures_;
};

// What a run covers: the firm, the working year, its months `first` to `last`, and the previous
// year (may be null or missing: January's continuing absences are then not counted).
struct RehabRange {
    std::string cazon;
    int year = 0;
    int first = 0, last = 0;
    platform::store::EarlierYear* earlier = nullptr;
};

// The whole run: the firm's pay rows of the range month by month (a month without pay rows
// stops nothing), each in both classifications, then its casual-worker periods, the averages
// and figures, and the month and analytic work tables written. `progress` gets each row's key.
RehabFigures rehab(platform::store::Database& db, const RehabRange& range,
                   const std::string& month_table, const std::string& analytic_table,
                   platform::prompt::Ui& ui,
                   const std::function<void(const std::string&, long)>& progress = {});

} // namespace dax::returns
