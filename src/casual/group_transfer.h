#pragma once
// The casual workers' group bank transfer, the register's third page "CSOPORTOS UTALÁS": the
// working month's transfer amounts gathered into lines (`ut_wk1` into `W<ws>UUU`, one line per
// period or per worker), the ticked lines written as one file in the firm's bank layout with
// the payroll's writer (`ut_wk2`, logged in `ebinf`, every paid period stamped in `utalva`), and
// the file's transfer list (`lista3` over `W<ws>BB`, printed with "bank").
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/login.h"
#include "core/codepage.h"
#include "core/date.h"
#include "core/decimal.h"
#include "forms/report_output.h"
#include "payroll/bank_files.h"
#include "platform/prompt/ui.h"
#include "platform/store/database.h"

namespace dax::casual {

inline constexpr const char* k_transfer_remittance = "Teljes összegü átut.";
inline constexpr int k_transfer_slots = 31;

// What the clerk sets on the page.
struct TransferSettings {
    std::string bbank; // "Terhelendő bankszámla"
    Date ternap;       // "Terhelés napja"
    core::CodePage codepage = core::CodePage::Cp852;
    bool monthly = false; // "Havi összesitett bér": one line per worker
    bool resend = false;  // "Az egész havi csomag újra ": stamped periods too
    std::string kozl;     // "Közlemény"
};

class GroupTransfer {
public:
    // `journal` is the data directory, where a file under way is recorded until it stands.
    GroupTransfer(platform::store::Database& env, std::string workstation, std::string firm,
                  std::filesystem::path journal);

    // At the register form's opening: finishes or removes the files of writings killed under
    // way (see payroll::finish_bank_files).
    void finish_interrupted(platform::prompt::Ui& ui);

    // The form's start: empty `W<ws>UUU` and `W<ws>BB`, the debit account from `ceg.bank`, the
    // debit day today.
    void open(Date today);

    // `ut_wk1`: the periods of the firm's workers (in `order` of `alkt`) that start in the year
    // and month of `working_date` and carry a transfer amount. False, after its message, when no
    // line came or a line lacks a usable beneficiary account.
    bool gather(platform::prompt::Ui& ui, Date working_date, const std::string& evho,
                const std::string& order);
    // `ut_wk2`: writes the ticked lines as one file. The file under its final name, its `ebinf`
    // row and the periods' stamps stand together or not at all. False on every refusal.
    bool write(platform::prompt::Ui& ui, const app::Stamp& now);
    // `lista3`: fills `W<ws>BB` with the ticked lines under the firm's latest log row; false
    // when there is no line to list.
    bool fill_list();

    // The lines in name order (record numbers of `W<ws>UUU`).
    const std::vector<std::int64_t>& lines() const { return lines_; }
    void tick(std::int64_t line, bool on);
    void tick_all();

    TransferSettings settings;
    const std::string& file_name() const { return filn_; }
    const std::string& progress() const { return progress_; }
    // Told each moment of a file's writing (tests stop the program there).
    void set_file_steps(payroll::BankFileSteps steps) { steps_ = std::move(steps); }
    std::string lines_table() const;
    std::string list_table() const;

private:
    struct Gathered {
        std::string utalva;
        Decimal utal;
    };
    void reload_lines();
    bool check_accounts(platform::prompt::Ui& ui);

    platform::store::Database& env_;
    std::string ws_;
    std::string firm_;
    std::vector<std::int64_t> lines_;
    std::map<std::int64_t, Gathered> gathered_; // each gathered period as the gathering read it
    std::string filn_;
    std::string progress_;
    std::string stamp_; // the last written file's stamp, for the list's `leval`
    std::filesystem::path journal_;
    payroll::BankFileSteps steps_;
};

} // namespace dax::casual
