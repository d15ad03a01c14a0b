#pragma once
// The runs of the two labour statistics over a range of months of the working year: the month
// table of the statistics office's report (`MST`) with its summary (`MSS`), the one range row of
// the notes to the annual accounts (`MKT`), and the analytics rows of both (`MSA`, `MKA`), the
// persons behind each figure. Every payroll row of the firm in the range is sorted into one
// category by the rules of labour_rules.h and adds its measures there; nothing stored is written.
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/date.h"
#include "core/decimal.h"
#include "platform/store/database.h"
#include "platform/store/table_def.h"
#include "statistics/labour_rules.h"

namespace dax::statistics {

inline constexpr int k_measures = 6;

// The work tables, named "W" + workstation + code by the caller.
platform::store::TableDef labour_month_table(std::string name);     // MST and MSS
platform::store::TableDef notes_range_table(std::string name);      // MKT
platform::store::TableDef labour_item_table(std::string name);      // MSX and MKX
platform::store::TableDef labour_analytics_table(std::string name); // MSA and MKA
platform::store::TableDef labour_list_table(std::string name);      // MSL

// The label of a category code of the form's item grid ("Egyikben sem szereplők").
std::string category_label(std::string_view code, LabourVariant variant);
// The label of a measure 1 to 6 ("ÁTL.ÁLL.LÉTSZ").
std::string measure_label(int measure);

struct LabourItem {
    std::string kulcs; // category + "_" + measure, "TF1_01"
    std::string megn1, megn2;
};
// The rows of the item table: 66 for the labour report, 36 for the notes; measure by measure.
std::vector<LabourItem> labour_items(LabourVariant variant);
// Creates the item table anew with every item unticked.
void create_item_table(platform::store::Database& db, const std::string& name,
                       LabourVariant variant);

// What a run needs to know besides the tables.
struct LabourRunSettings {
    LabourVariant variant = LabourVariant::Report;
    std::string cazon;
    int year = 2017;
    int from_month = 0, to_month = 0;
    bool industry = true;           // "Ipar", else "Mezőgazdaság,kereskedelem,szogáltatás"
    Date today;                     // the working date
    std::filesystem::path data_dir; // where the add-on's `vmszfej` lies, beside the database
    // The previous year's absences and absence codes for the January rows; empty when there is
    // no such directory or it holds no `tavol`.
    std::vector<std::pair<std::string, LabourAbsence>> previous_absences; // 21-char key, absence
    InsuranceAbsenceCodes previous_tbkod;
    // The work tables' names.
    std::string month_table, summary_table, analytics_table, item_table;
};

// Reads the previous year's `tavol` and `tvok` of the firm's persons from the earlier year's
// directory into `s` (nothing when it is missing or lacks `tavol`).
void read_previous_year(const platform::store::Catalogue& catalogue, LabourRunSettings& s);

// A measure's value of one pay-item slot of a payroll row.
struct PayItemFlags {
    bool berbol = false, ktgbol = false, eredmeny = false, tvtulora = false;
    bool jevvr = false, havi13 = false; // of the item's name row
};

// The pay part of a payroll row that the measures read.
struct LabourPay {
    std::string azon;
    std::array<int, 14> bkod{};
    std::array<Decimal, 14> berft{};
    Decimal berido, berdb, berfizun, berszab, bertan, bertvtav, alloft, allotft, mozber;
    Decimal ny8ft, ny2ft, teltuo, ledora, telora;
};

// `munka1`: the measures 01 to 06 of a payroll row. `flags` gives a code's parameter and name
// rows; `overtime` the quantity of the month's first pay-item entry of a code (0 without);
// `addon_hours` the work-number add-on's hours of the row. The notes count `eredmeny` items in
// the earnings too.
std::array<Decimal, k_measures> munka1(const LabourPay& pay, Decimal day_share,
                                       const std::function<PayItemFlags(int)>& flags,
                                       const std::function<Decimal(int)>& overtime,
                                       Decimal addon_hours, LabourVariant variant);

// The add-on's hours (`vmszfej.ledora`) of each 21-character key, for the five firms that use
// it; empty for any other firm, whose file is never opened, and when the file is missing.
std::unordered_map<std::string, Decimal> addon_hours(const std::filesystem::path& data_dir,
                                                     std::string_view adoig);

struct LabourRunResult {
    bool no_payroll_in_from_month = false; // the notes' notice; nothing built
    long rows = 0;                         // payroll rows and periods walked
};

// The run: the month (or range) table and the analytics table built anew in the work file, and
// for the labour report the summary row, in one transaction. `progress` gets the key of each row
// walked.
LabourRunResult
build_labour_statistics(platform::store::Database& db, const LabourRunSettings& s,
                        const std::function<void(const std::string&)>& progress = {});

// `eves1`: the summary table anew from the month table.
void build_summary(platform::store::Database& db, const LabourRunSettings& s);

// The analytics list (`MSL`) anew: the rows of the ticked items ("Összesitve") or of one person
// (`neviaz` of 20 characters, "Konkrét dolgozóra"). Returns the number of rows written.
long build_analytics_by_items(platform::store::Database& db, const std::string& analytics_table,
                              const std::string& item_table, const std::string& item_order,
                              const std::string& list_table);
long build_analytics_of_person(platform::store::Database& db, const std::string& analytics_table,
                               std::string_view person_key, const std::string& list_table);

} // namespace dax::statistics
