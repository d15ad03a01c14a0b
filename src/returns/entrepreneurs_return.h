#pragma once
// The return 1758 of individual entrepreneurs: for every ticked person one import file of the
// month with page 1758-01 (one row a person) and page 1758-02 (one row a person and relation
// code, the month's absences), from the pay records of the six entrepreneurs' relation codes in
// every firm that shares the workstation firm's tax number.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/date.h"
#include "core/decimal.h"
#include "engine/record_values.h"
#include "platform/prompt/ui.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "returns/field_codes.h"
#include "returns/import_file.h"
#include "returns/monthly_pages.h"
#include "returns/return_lists.h"

namespace dax::returns {

inline constexpr const char* k_entrepreneurs_map = "mksor58";
inline constexpr const char* k_entrepreneurs_errors_made = "HIBALISTA készült.";
inline constexpr const char* k_no_euro_rate = "Ön nem adta meg a HUF/EUR árfolyamot";
// The absence slots of page 1758-02; a further absence of the month is left out.
inline constexpr int k_absence_slots_1758 = 14;

// The relation codes whose pay records the return takes.
bool entrepreneurs_relation(std::string_view alkmin);
// The error row of a person with records in a firm the user may not choose.
std::string no_firm_right_text(std::string_view cazon);
// The person's name as the person list and the page 1758-02 show it: family name, first and
// second given name, joined by single blanks.
std::string entrepreneur_name(const engine::RecordValues& fotorzs);

// The two pages of one person's file.
struct EntrepreneurPages {
    EntrepreneurPages();
    PageTable p01; // `W<ws>mk03`, by tax number
    PageTable p02; // `W<ws>mk082`, by tax number, relation code and `lapsz`
    MonthlyPageRule rule01, rule02;
    void clear() {
        p01.clear();
        p02.clear();
    }
};

// Page 1758-01 writes a zero of a number field unless the row's codes say otherwise.
bool page1758_01_keeps_zero(const PageRow& row, std::string_view field);
// `elsoh`: the first-marriage allowance's base of the month's allowance `htkedv`.
Decimal first_marriage_base(Decimal htkedv);
// `tarsasft`: the entrepreneur's special base of the tax row `havi`.
Decimal entrepreneur_base(const engine::RecordValues& havi);

// What one run knows: the firm, the month, the maps and codes, the lists it writes.
struct EntrepreneursRun {
    EntrepreneursRun(platform::store::Database& db, std::string workstation, std::string cazon,
                     std::string evho, bool helyes);

    platform::store::Database& db;
    std::string ws, cazon, evho;
    bool helyes = false;
    Date xd1, last;              // the month's first and last day
    std::string mbevtol, mbevig; // both as YYYYMMDD
    ReturnFirm firm;
    engine::RecordValues kkonst;
    std::map<std::string, std::string> tbkod; // absence code → insurance absence code
    FieldCodeMap map;
    // Firm codes the user may read; empty optional: every firm.
    std::optional<std::set<std::string>> readable;
    std::optional<platform::store::Cursor> errors, files, checks;
    PersonFileNames names;
    EntrepreneurPages pages;
    std::filesystem::path folder;
    // The EUR rate, kept by the form while it is open; 0: none given yet.
    Decimal* rate = nullptr;
    std::function<std::string(platform::prompt::Ui&)> ask_rate;
    std::string fnev; // the current person's file name; empty: no file

    const engine::RecordValues& firm_of(std::string_view azon);

private:
    std::map<std::string, engine::RecordValues> firms_;
};

// One pay record B of a person record R, as the page builders read it.
struct EntrepreneurMonth {
    std::string adosz, alkmin, nystat;
    Date tol, ig; // the person-month period
    engine::RecordValues fotorzs, tstb, ceg, ber, havi, tkieg;
};

// The page rows of one pay record.
void page1758_01(EntrepreneursRun& run, const EntrepreneurMonth& m, platform::prompt::Ui& ui);
void page1758_02(EntrepreneursRun& run, const EntrepreneurMonth& m);
// Collects the ticked person record `azon` and writes the person's file.
void collect_entrepreneur(EntrepreneursRun& run, std::string_view azon, platform::prompt::Ui& ui);
// The person's file from the two pages; nothing when no pay record gave a file name.
void write_entrepreneur_file(EntrepreneursRun& run, const engine::RecordValues& person,
                             platform::prompt::Ui& ui);

// The run's check of the firm tax number: shorter than ten characters gives "A cég adószáma
// hibás." titled "HIBA".
bool entrepreneurs_firm_tax_number_ok(std::string_view adoig, platform::prompt::Ui& ui);

struct EntrepreneursRequest {
    std::string ws, cazon, evho;
    std::string user; // whose firm rights decide which firms' records are read
    bool helyes = false;
    std::vector<std::string> persons; // the ticked person keys, in list order
    std::filesystem::path folder;
    Decimal* rate = nullptr;
    std::function<std::string(platform::prompt::Ui&)> ask_rate;
    std::function<void(const std::string&)> progress;
};

struct EntrepreneursOutcome {
    bool ran = false;    // false: stopped before anything was deleted
    bool errors = false; // the error list has rows
    long files = 0;
};

EntrepreneursOutcome run_entrepreneurs_return(platform::store::Database& db,
                                              const EntrepreneursRequest& request,
                                              platform::prompt::Ui& ui);

} // namespace dax::returns
