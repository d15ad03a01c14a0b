#pragma once
// The bank transfer files of a batch in the four layouts (GIRO group transfer "ATUTAL", OTP,
// CitiDirect, BNP PARIBAS): their names, their records and their bytes in code page 852 or
// 1250, every record ended by CR LF. The regular payroll's bank form and the casual workers'
// transfer both write through here.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/codepage.h"
#include "core/date.h"
#include "core/decimal.h"
#include "platform/prompt/ui.h"
#include "platform/sheet/staged_files.h"
#include "platform/store/database.h"

namespace dax::payroll {

enum class BankLayout { Giro = 1, Otp = 2, Citi = 3, Bnp = 4 };

// `ceg.banktip`: 2 OTP, 3 CitiDirect, 4 BNP, any other value GIRO.
BankLayout bank_layout(int banktip);

// The widths of the texts in the GIRO records (the batch's and the log's fields).
inline constexpr int k_bankvaz_width = 13; // the bank identifier in the GIRO and OTP records
inline constexpr int k_dnev_width = 35;
inline constexpr int k_levked_width = 35;
inline constexpr int k_levkoz_width = 30;
inline constexpr int k_kozl_width = 70;

// A file that cannot be named or written as asked; what() is fit for a "HIBA" box.
class BankFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One transfer item, as the batch holds it (texts as stored, blank-padded or not).
struct TransferItem {
    std::string azon;    // the employee key; its last 12 characters are the reference
    std::string dnev;    // the item's name
    std::string bank;    // debit account
    std::string levbank; // beneficiary's account
    std::string levkoz;  // remittance text
    std::string levked;  // beneficiary's name
    std::string airsz;   // postcode, "*" for a split item
    std::string avaros;
    std::string autca;
    Decimal levhav;
};

// The log row the file is written from: the new row of a first writing, the found row of a
// re-export.
struct TransferLog {
    Date datum;
    int sorsz = 0;
    std::string bank;
    Date ternap;
    std::string utjog = "ELL";
    std::string kozl;
    int dup = 0;
};

struct SwiftCode {
    std::string szla;
    std::string swift;
};

struct BankFile {
    BankLayout layout = BankLayout::Giro;
    std::string firm_name; // ceg.nev
    std::string bankvaz;
    TransferLog log;
    Date ternap;                     // the debit date of the batch: its first item's
    std::vector<TransferItem> items; // the ticked items in name order
    std::vector<SwiftCode> swift;    // the SWIFT table in stored order (BNP)
    core::CodePage codepage = core::CodePage::Cp852;
};

// The name of a first writing, from today's date and the month's and the day's numbers.
// Throws BankFileError for a bank identifier or serial that is not letters and digits, and
// for a number that outgrows its place in the name.
std::string bank_file_name(BankLayout layout, const std::string& bankvaz,
                           const std::string& bankkod, Date today, int hosor, int m_sor);

// The records of the file (UTF-8, without line ends). Throws BankFileError naming the item and
// the field for an account that is neither 16 nor 24 digits, a text holding a control
// character, the layout's separator or a character the code page lacks, and an amount or a
// count that outgrows its field.
std::vector<std::string> bank_records(const BankFile& file);

// The file's bytes: every record converted to the code page and ended by CR LF.
std::string bank_file_bytes(const BankFile& file);

// The SWIFT code of an account's bank: the first row whose `szla` begins with the first three
// characters of the trimmed account, trimmed; "" when none does.
std::string swift_of(const std::vector<SwiftCode>& table, const std::string& account);

// The digits of a stored account as its blocks of 8: two blocks and 8 blanks for 16 digits,
// three for 24; nullopt for any other count.
std::optional<std::string> account_blocks(const std::string& account);

// Where a bank file goes: `bankex` blank, the folder the clerk chooses or, when none is chosen,
// the diskette folder after 'Helyezzen egy üres floppy-t az "A" meghajtóba!'; `bankex` set, the
// data directory and a copy in `bankex`.
struct BankDestination {
    std::string bankex;
    std::filesystem::path data_dir;
    std::filesystem::path drive_a;
};

// The folders chosen for a file, and the path to tell the clerk ("FáJLNÉV") once it stands.
struct BankTargets {
    std::vector<std::filesystem::path> folders;
    std::string shown_folder; // the path told is this followed by the name
};
// Asks for the folder when `bankex` is blank (the diskette message when none is chosen).
BankTargets choose_bank_targets(const BankDestination& where, platform::prompt::Ui& ui);

// The log row a bank file goes with (`bbinf` of the payroll, `ebinf` of the casual workers):
// the file stands under its name exactly when this row is committed.
struct BankLogEntry {
    std::string log;  // the log table
    std::string key;  // the row's key on its tag `cazon`: firm, date, day number
    std::string filn; // the file's name, without folder
    int dup = 0;      // the row's `dup` after this writing
    std::string ido;  // the row's `ido`; blank when the log does not keep it
};
// The row's key on the tag `cazon` of both logs.
std::string bank_log_key(const std::string& firm, Date datum, int sorsz);

// The moments of a writing, for tests that stop the program at each.
enum class BankFileStep { Written, Logged, InPlace };
using BankFileSteps = std::function<void(BankFileStep)>;

// Writes the file under a temporary name in every target folder, with a record of `entry` in
// `journal` (the data directory). A first writing refuses a name that already stands in one of
// the folders (BankFileError naming the file); a re-export writes its logged name again. Throws
// BankFileError; nothing of the file stays then.
std::unique_ptr<platform::sheet::StagedFiles>
stage_bank_file(const std::string& bytes, const BankLogEntry& entry, const BankTargets& targets,
                bool first_writing, const std::filesystem::path& journal);

// The file and its log row together: the file is staged, `tx` (which holds the log row and the
// items' transfer marks) is committed, and only then does the file get its name in every
// folder. A program killed in between leaves what finish_bank_files completes or removes. A
// failed commit (StoreError) leaves no file. A file that cannot get its name after the commit
// is reported as BankFileError; its record stays for the form's next opening. Returns the path
// to tell the clerk.
std::string write_logged_bank_file(const std::string& bytes, const BankLogEntry& entry,
                                   const BankTargets& targets, bool first_writing,
                                   const std::filesystem::path& journal,
                                   platform::store::Transaction& tx,
                                   const BankFileSteps& steps = {});

// At the opening of a transfer form: what writings of files logged in `log` left when the
// program was killed under way. A file whose log row was committed gets its name (the clerk is
// told), one whose row was not is removed; a logged file of which nothing stands is named to
// the clerk. A failure is shown titled "HIBA" and the form goes on.
void finish_bank_files(platform::store::Database& env, const std::filesystem::path& journal,
                       const std::string& log, platform::prompt::Ui& ui);

// The text of the "HIBA" box of a file that was not written: once the file has its name, the
// text names it.
std::string bank_file_failure(const std::string& name, const std::string& why);

} // namespace dax::payroll
