#pragma once
// The ledger exports that post the accounts the posting work table carries: the 28-column
// posting text by cost type (plain, or with cost-centre rows in place of their totals), with
// the posting table of an outside accounting program for a single month, and the RLB posting
// file or the VECTORY sheet. Each lists the rows without accounts in the error list first and
// leaves the work table holding only the rows it exported.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/date.h"
#include "core/decimal.h"
#include "forms/table_copy.h"
#include "platform/prompt/ui.h"
#include "platform/store/database.h"

namespace dax::accounting {

inline constexpr const char* k_no_postings_title = "KÖZLEMÉNY";
inline constexpr const char* k_no_postings = "Állitsa elő az adatokat az [i] gombbal!";

// `QEL<ws>DB3`: the posting table left in the working directory for an outside accounting
// program, a dBase III file in code page 1250.
std::filesystem::path posting_table_file(const std::string& workdir,
                                         const std::string& workstation);
struct OutsidePosting {
    std::string cazon;
    long ts = 0;
    Date kdat;
    std::string ge, tk, fk;
    Decimal ft;
};
// Writes the file anew with the rows given (none: an empty table).
void write_posting_table(const std::filesystem::path& file,
                         const std::vector<OutsidePosting>& rows);

struct ExportContext {
    std::string workstation, workdir;
    std::string cazon, evho; // hvez
    Date today;              // hvez.today
    int feladas = 0;         // ceg.feladas
    std::string cegnev;      // ceg.nev
    std::string m_tolig;     // the form's range text
    bool summarised = false; // the work table was built "Összesitéssel"
};

enum class ExportKind {
    Plain,    // `fel5n`
    ByCentre, // `fel5gy`
    Rlb,      // `rlb`: the RLB file (type 6) or the VECTORY sheet (type 7)
};

struct ExportResult {
    bool ran = false;                // false: no work table (told the user)
    long remarks = 0;                // lines written to W<ws>MGJ
    long exported = 0;               // rows of W<ws>FTX
    long outside_rows = 0;           // rows of QEL<ws>DB3
    forms::TableCopyRequest request; // what the copy dialog writes
};

// How the exports vary the line of the error list.
struct MissingAccountText {
    std::string kod;               // " Kód=" and the rule's code, when not blank
    bool blank_after_name = false; // the exports that look the rules up again
    bool section = true;           // " * Járandóságok *" and the like after the amount
    bool trailing_blank = true;    // after " Hiányzó kontir!"
};
// A row of the posting work table as the exports that post the accounts it carries see it.
struct WorkRowView {
    std::string honap, rm1, rm2, khely; // rm2 without trailing blanks
    Decimal ft;
    bool accounts = false; // both a debit and a credit account
    bool posted = false;   // the export posts the row
    // A total posted by its cost-centre rows, and what they leave without a cost centre.
    bool split = false;
};
// The rows whose amount the export leaves unposted: a row that is not posted, unless its
// amount is carried by another one (a cost-centre row by its total, a detail row by a line row
// that holds the detail amounts: deductions, fund dues, and the wages when summarised and not
// split), or it heads a group, or it belongs to the items not to be booked. A total posted by
// its cost-centre rows instead (it keeps its accounts) is not listed.
std::vector<std::size_t> unposted_rows(const std::vector<WorkRowView>& rows, bool summarised);

// What the totals of the work table hold beyond their cost-centre rows: the amounts of the
// records without a cost centre (collection place), which a split posting posts without one,
// so that no amount is lost to the split. The wage line of a summarised run also holds the
// wage items, which its cost-centre rows never do: its detail rows post (or list) them, so a
// split wage line leaves them out.
class SplitRests {
public:
    explicit SplitRests(bool summarised) : summarised_(summarised) {}
    // A cost-centre row posted in place of its total (rm2 without trailing blanks).
    void centre(const std::string& honap, const std::string& rm1, const std::string& rm2,
                Decimal ft);
    // Any row without a cost centre: the wage items' detail rows are noted.
    void total(const std::string& honap, const std::string& rm1, const std::string& rm2,
               Decimal ft);
    // Whether the total has cost-centre rows noted.
    bool has_centres(const std::string& honap, const std::string& rm1,
                     const std::string& rm2) const;
    // What the split total `ft` leaves to be posted without a cost centre.
    Decimal rest(const std::string& honap, const std::string& rm1, const std::string& rm2,
                 Decimal ft) const;

private:
    bool summarised_;
    std::map<std::string, Decimal, std::less<>> centres_;    // by month, section, line code
    std::map<std::string, Decimal, std::less<>> wage_items_; // by month and section
};

// The notice at the end of an export whose error list holds amounts that went nowhere.
inline constexpr const char* k_unposted_title = "FIGYELEM!";
std::string unposted_text(long lines);
// Tells the notice when `lines` is not 0.
void tell_unposted(platform::prompt::Ui& ui, long lines);

// The line of the error list for a row without a debit or credit account.
std::string missing_account_line(const std::string& megn2, const std::string& khely, Decimal ft,
                                 const std::string& rm1, const MissingAccountText& form = {});

// The exports that look every row's rule up again and post the sums: `fel67` with the
// transfer account typed on the form, `felgyh` with the collection places, `fel67m` with the
// work numbers.
enum class CollectedExport { TransferAccount, CollectionPlace, WorkNumber };

struct CollectedExportResult {
    bool ran = false;              // false: no work table, or no transfer account (told the user)
    bool transfer_missing = false; // the transfer account was blank
    long remarks = 0;
    long exported = 0;
    forms::TableCopyRequest request;
};

// `rule_firm` names the rule set of the run; `atvez` is the transfer account as typed.
CollectedExportResult export_collected(platform::store::Database& db, const ExportContext& ctx,
                                       const std::string& rule_firm, CollectedExport kind,
                                       const std::string& atvez, platform::prompt::Ui& ui);

// One export: the error list and the export table anew, the work table restricted to the rows
// exported, in one transaction; then the outside posting table. The caller opens the copy
// dialog with result.request.
ExportResult export_postings(platform::store::Database& db, const ExportContext& ctx,
                             ExportKind kind, platform::prompt::Ui& ui);

} // namespace dax::accounting
