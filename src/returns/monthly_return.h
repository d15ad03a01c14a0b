#pragma once
// The monthly return 1708: what one run knows (read once: the firm, the month, the code marks,
// the maps and the page tables) and the person-month context that the collection sets for each
// pay record or casual work period and hands to every page builder. Nothing here is global: the
// run owns its state and each builder gets the one context.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/date.h"
#include "core/decimal.h"
#include "engine/employer_charges.h"
#include "engine/record_values.h"
#include "engine/tax_adjustments.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "returns/field_codes.h"
#include "returns/import_file.h"
#include "returns/monthly_pages.h"
#include "returns/return_lists.h"

namespace dax::returns {

// The fixed texts of the collection's error list.
inline constexpr const char* k_no_tax_number = "Nincs adószáma";
inline constexpr const char* k_no_insurance_code = "Alk.minősége.";
// The return that settles the previous year's tax (page 07).
inline constexpr const char* k_settlement_month = "201704";

class PreviousYear;

// One run of the monthly return over the workstation's firm and month.
struct MonthlyRun {
    MonthlyRun(platform::store::Database& db, std::string workstation, std::string cazon,
               std::string evho, bool helyes);

    platform::store::Database& db;
    std::string ws;
    std::string cazon;
    std::string evho;            // the return month, "201703"
    Date xd1;                    // its first day (also `mbevtdt`)
    Date mbevidt;                // its last day
    Date today;                  // the workstation's working date (`hvez.today`)
    std::string mbevtol, mbevig; // both as YYYYMMDD
    bool helyes = false;         // the correction tick
    // Employee keys whose previous year's tax is computed again for page 07 ("2016.újra").
    std::set<std::string> again;
    std::filesystem::path elozdir; // the previous year's data folder; empty: none
    // Its tables and the settlement kept for the form's life; nullptr: none.
    PreviousYear* previous = nullptr;
    // The previous year's `tstb.forras` by employee key, read with that folder.
    std::map<std::string, Decimal> previous_forras;
    std::filesystem::path folder; // the return folder

    ReturnFirm firm; // the workstation firm's `adoig`, `adosz`, `nev`
    engine::RecordValues kkonst;
    engine::AdjustmentCodes codes;
    std::set<int> jevvr_items;                         // pay items ticked `jevvr`
    std::vector<engine::RecordValues> matrix;          // pay-item parameters, record n at n - 1
    std::map<std::string, std::string> tbkod;          // absence code → insurance absence code
    std::map<std::string, std::string> kind_alkmin;    // employment kind → default `alkmin`
    std::map<std::string, engine::RecordValues> firms; // `ceg` by firm code
    std::map<std::string, std::string> fund_anemkod;   // `mp.anemkod` by fund code

    MonthlyPages pages;
    FieldCodeMap map;
    std::optional<platform::store::Cursor> errors; // `W<ws>MGJ`
    std::optional<platform::store::Cursor> files;  // `W<ws>TXT`
    std::optional<platform::store::Cursor> checks; // `W<ws>L08`
    PersonFileNames names;

    long mtszn = 0; // regular relations put on page 08
    long mtsze = 0; // casual periods put on page 13
    int e_jogsor = 0;
    Decimal e_adole, e_adohavi, e_kadole, e_kadohavi;
    std::string fnev; // the current person's file name; empty: no file
    // What the pages could not take (page 08's twelve absence slots, page 13's sixteen
    // periods, a dependant's name longer than page 04 holds), one line per person, shown after
    // the run.
    std::vector<std::string> left_out;
    // A file that could not be written (shown already); the run goes on.
    bool write_failed = false;

    const engine::RecordValues* parameters(int item) const;
    const engine::RecordValues& firm_of(std::string_view azon);
};

// The person-month context: set by the collection for the current pay record or casual work
// period, read by the page builders.
struct PersonMonth {
    explicit PersonMonth(MonthlyRun& r) : run(r) {}
    MonthlyRun& run;

    std::string madosz;
    std::string malkmin;
    std::string mjogsor = "001";
    std::string mnystat;
    std::string mjogkezd;
    std::string mt_r = " ";
    std::string mkjfkod = "  ";
    std::string mfeor;
    std::string mpotido; // "yyyy.mm.ddyyyy.mm.dd" or empty
    std::string e_mpaz;
    std::string mjogsore = "000";
    Date bertol, berig;
    Decimal mgyes, mgy8ft, mny8ft, mgy2ft, mny2ft, mgy6ft, mny6ft;
    Decimal mjevvr;
    Decimal koppny; // the fixed health-service contribution of the pay record
    // Absences of the person that page 08's twelve slots could not take.
    std::vector<std::string> dropped_absences;
    // Casual periods that page 13's sixteen slots could not take.
    std::vector<std::string> dropped_periods;
    // Dependants' names that page 04 could hold only cut.
    std::vector<std::string> cut_names;
    int dependants = 0; // dependants put on page 04 for the person so far
    bool m_mptag = false;
    int tsz9 = 0;
    Decimal stbp, s33p, s3p;
    int bertsz = 0;
    int malk13 = 0;
    int jogs12 = 0;

    // The records the collection stands on.
    engine::RecordValues fotorzs, ber, havi, tkieg, tstb, ceg, akilep, alkt, eber;
    std::vector<engine::InsuredAbsence> absences; // of the pay record, in start order
    // The assignment period's start and end, when there is one.
    Date period_tol() const;
    Date period_ig() const;
};

// `nystat`: the pension type `tkieg.nyugtip` less one, at least 0, as digits.
std::string pension_status(Decimal nyugtip);
// A relation's number in the person's file: three digits with leading zeros.
std::string relation_number(int n);
// `rate` ("0.15") of an amount, to whole forints, halves away from zero.
Decimal percent_of(Decimal amount, const char* rate);
// Title and family name joined, a blank, the first given name, a blank, the second.
std::string joined_name(const engine::RecordValues& fotorzs);

// `alkmin1`: the insurance-relation code of the current pay record.
std::string alkmin1(const PersonMonth& pm);
// `jevvr1`: the bonus and year-end share of the current pay record.
Decimal jevvr1(const PersonMonth& pm);
// `kjfkod1`: the special employment code of the current pay record ("  " when none applies).
std::string kjfkod1(const PersonMonth& pm, Date today);
// `mp1`: the fund code, its `anemkod` and the overlap of the employee's first fund membership
// with `bertol`..`berig`, or "".
std::string mp1(const PersonMonth& pm);
// `potido1`: the assignment period of the current pay record, or "".
std::string potido1(const PersonMonth& pm);
// `hiba1`: an error-list row for the employee record.
void hiba1(MonthlyRun& run, const engine::RecordValues& fotorzs, std::string_view text);
// The row of `hiba1` in any return's error list `errors` of the month `evho`.
void error_row(platform::store::Cursor& errors, std::string_view evho,
               const engine::RecordValues& fotorzs, std::string_view text);
// A pay record with contributions but no occupation code: "Hetiidő MM.hóban" when the weekly
// hours are 0 or do not fit the employment kind (`limit`: the full-time hours), else
// "FEOR MM.hóban"; nothing for a record that needs no code.
std::optional<std::string> occupation_error(const engine::RecordValues& ber, Decimal hetiido,
                                            Decimal limit, int month);

// Page builders, called once per pay record (or casual period) in the collection's order.
void k0808p(PersonMonth& pm); // page 03 of a pay record
void k0808e(PersonMonth& pm); // page 03 of a casual period taxed in full
void wk08(PersonMonth& pm);
void wk08a(PersonMonth& pm);
void wk08e(PersonMonth& pm);
void wk09(PersonMonth& pm);
void wk09e(PersonMonth& pm);
void wk09a(PersonMonth& pm);
void wk091(PersonMonth& pm);
void wk04(PersonMonth& pm);  // the dependants of the pay record's employment record
void wk07(PersonMonth& pm);  // the previous year's tax debt (April only)
void wk07a(PersonMonth& pm); // the previous year's tax computed again, the debt stored
void wk10(PersonMonth& pm);  // the EKHO page
void wk11(PersonMonth& pm);  // the START allowances
void wk12(PersonMonth& pm);  // the allowances by title
void wk12a(PersonMonth& pm); // the allowance of a casual period taxed in full
void wk13(PersonMonth& pm);  // a casual period under the public-charge ticket
// `vesmo1`: for a pay field `kif01`..`kif16` of page 13 "Y" when it is zero while its slot's
// ticket is above zero, "N" otherwise; "X" for any other field.
char vesmo1(const PageRow& row, std::string_view field);
// The row head of pages 07 to 12 (`kjfkod` is set by the caller where the page has it).
void set_row_head(PageRow& r, const PersonMonth& pm, std::string_view alkmin,
                  std::string_view jogsor, std::string_view dnev);
// The current relation's row of a page, found or created with its head; `created` says which.
PageRow& relation_row(PersonMonth& pm, std::string_view page, bool* created = nullptr);
// `x_hetiido`: the weekly hours page 08 reports.
Decimal x_hetiido(const PersonMonth& pm);
// `rforras`: "I" when the previous year's record of the employee has `forras` 1, else "N".
std::string rforras(const PersonMonth& pm);
// `kode`: 3 when the firm has a dependant of kind 3 under the person's tax number, else 0.
int kode(platform::store::Database& db, std::string_view cazon, std::string_view madosz);

// `munka1`: collects the ticked employee record `azon` and writes the person's file.
void munka1(MonthlyRun& run, std::string_view azon, platform::prompt::Ui& ui);
// `munka2`: collects the ticked casual worker `azon` and writes the person's file.
void munka2(MonthlyRun& run, std::string_view azon, platform::prompt::Ui& ui);
// `export2`: writes the current person's file from the page tables (kind 'N' or 'A'); nothing
// when the file name is empty.
void export2(MonthlyRun& run, char kind, const PersonMonth& pm, platform::prompt::Ui& ui);

} // namespace dax::returns
