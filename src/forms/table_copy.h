#pragma once
// The copy dialog of work tables: one work table into a file of a folder that the user picks,
// as a spreadsheet, fixed-width text, the payslip text or one of the two ledger posting files.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/expr/scope.h"
#include "platform/prompt/ui.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"

namespace dax::forms {

enum class TableCopyKind {
    Xls,        // "XLS": the table as a spreadsheet
    Txx,        // "TXX": the table as fixed-width text
    Rep,        // "REP": the payslip text
    RlbFixed,   // "RLB", posting type 6: the fixed-width ".rvf" posting file
    RlbSheet,   // "RLB", posting type 7: the four-field posting table as a spreadsheet
    PostingTsv, // "TXT" and any other kind: the 28-column tab-separated posting text
};

// Renders the payslip text of the work table (the definition `bjegy2` over it, plain-text
// output); the table is open on its first row. Lines are separated by '\n'.
using ExbeRender = std::function<std::string(platform::store::Cursor& table)>;

// The plain-text output of the report definition `name` of `reports_dir` over the table, with
// `context` for the names the table does not hold (the firm, the period); `context` must
// outlive the renderer.
ExbeRender exbe_report_text(std::filesystem::path reports_dir, const platform::expr::Scope& context,
                            std::string name = "bjegy2");

struct TableCopyRequest {
    std::string table; // "W" + workstation id + code, a work table of the environment
    std::string kind;  // "XLS", "TXX", "REP", "RLB", "TXT"
    int feladas = 0;   // the posting type of the caller's firm (`ceg.feladas`), for "RLB"
    // For "REP"; when empty, `bjegy2` of the delivered definitions without further context.
    ExbeRender render;
};

// The kind of a request; throws std::invalid_argument for "RLB" with a posting type other than
// 6 or 7 (the posting form offers it for no other).
TableCopyKind exbe_kind(std::string_view kind, int feladas);

// The file name with the kind's extension added: ".xlsx" (the spreadsheets, also in place of
// ".xls") or ".txt" (fixed-width and payslip text) when the name has no extension, ".rvf" or
// ".txt" (posting files) when it holds no point.
std::string exbe_file_name(std::string_view name, TableCopyKind kind);

// The writers of each kind, over a cursor of the work table (moved to its first row).
void write_posting_tsv(platform::store::Cursor& table, const std::filesystem::path& target);
void write_posting_rvf(platform::store::Cursor& table, const std::filesystem::path& target);

class TableCopy {
public:
    static constexpr const char* k_file_box = "fajlnev";

    // `env` holds the work table (its work file attached). Throws as exbe_kind does.
    TableCopy(platform::store::Database& env, TableCopyRequest request);

    // "EXCEL táblázatba" for "XLS", "Másolás TXT fájlba" for every other kind.
    std::string caption() const;
    TableCopyKind kind() const { return kind_; }

    // The folder button: the folder chooser; cancelled, the dialog closes and nothing is written.
    void choose_folder(platform::prompt::Ui& ui);
    const std::string& folder() const { return folder_; }

    // The file-name box.
    void set_file_name(std::string name) { file_name_ = std::move(name); }
    const std::string& file_name() const { return file_name_; }

    // "Ok": checks the name and the folder, writes the file whole (an older file of the name is
    // replaced) and says so; the dialog stays open. Every failure is told the user, titled "HIBA".
    void ok(platform::prompt::Ui& ui);
    // "Kilép": closes the dialog only.
    void exit() { closed_ = true; }

    bool closed() const { return closed_; }
    // The box that is to get the focus after the last action (k_file_box), or "" for none.
    const std::string& focus() const { return focus_; }
    // The file the last successful "Ok" wrote.
    const std::optional<std::filesystem::path>& written() const { return written_; }

private:
    void write(const std::filesystem::path& target);

    platform::store::Database& env_;
    TableCopyRequest request_;
    TableCopyKind kind_;
    std::string folder_;
    std::string file_name_;
    std::string focus_;
    std::optional<std::filesystem::path> written_;
    bool closed_ = false;
};

} // namespace dax::forms
