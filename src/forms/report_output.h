#pragma once
// The report output dialog `lst` ("Képernyőre,printerre") and its two-report form `lst2`:
// preview on screen, the default printer with a page range, or a printer picked in the printer
// dialog (a PDF file is one of its choices). The dialog stays open after each output.
//
// Every list of the program goes out through one call:
//     forms::lst(ui, "mgj", rows, ctx);
// where `rows` is the work table the caller selected (report::CursorSource over its cursor) or
// rows in memory (report::MemorySource), and `ctx` the workstation's firm and month with the
// host that shows the dialog (the program's Qt one, or a test's ScriptedLstHost).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/date.h"
#include "platform/expr/scope.h"
#include "platform/prompt/ui.h"
#include "platform/report/definition.h"
#include "platform/report/document.h"
#include "platform/report/row_source.h"

namespace dax::forms {

namespace report = platform::report;

inline constexpr std::string_view k_lst_caption = "Képernyőre,printerre";
inline constexpr std::string_view k_lst2_caption = "Képernyőre,printerre *";
inline constexpr int k_max_page = 9999;

// The spinners' page range: 0 means from the first page and to the last. nullopt for a wrong
// range (a page below 0, or a to-page above 0 below the from-page): "Hibás lapszám".
std::optional<report::PageRange> page_range(int from, int to);

class LstHost;

// What the reports read from the workstation, where their definitions are, and who shows the
// dialog.
struct ReportContext {
    LstHost* host = nullptr; // required by lst() and lst2()
    std::filesystem::path reports_dir = report::default_reports_dir();
    std::string cazon;         // _firmcode
    std::string cegnev;        // _firm
    std::string period;        // _period: the working month "2017.03" or the list's period
    std::optional<Date> today; // the date of printing; nullopt: the machine's clock
    // The form's own names for its report (read after the rows' fields); may be null.
    const platform::expr::Scope* names = nullptr;
    // The program's start directory, made current again when the dialog closes; "" outside
    // the program.
    std::filesystem::path start_dir;
};

class ReportOutput;

// Where the dialog's outputs go and how it is shown: the program's is Qt
// (common/ui/lst_dialog.h), tests use ScriptedLstHost.
class LstHost {
public:
    virtual ~LstHost() = default;
    // The whole document on screen, from where the user may print it.
    virtual void preview(const report::Document& doc) = 0;
    // The pages of `range` on the default printer. Throws report::OutputError.
    virtual void print_default(const report::Document& doc, const report::PageRange& range) = 0;
    // Asks for a printer in the printer dialog and prints the pages of `range` there; false
    // when the user cancels. Throws report::OutputError.
    virtual bool print_chosen(const report::Document& doc, const report::PageRange& range) = 0;
    // Shows the modal dialog of `model` until its exit button closes it.
    virtual void run(ReportOutput& model, platform::prompt::Ui& ui) = 0;
};

// The dialog's model: one definition (`lst`, with a page range) or two (`lst2`).
class ReportOutput {
public:
    // `rows` and `context` must outlive the model. `flag` is " " or "*".
    ReportOutput(std::vector<report::Definition> defs, report::RowSource& rows,
                 const platform::expr::Scope& context, LstHost& host, std::string flag = " ",
                 std::filesystem::path start_dir = {});

    std::string caption() const;
    bool has_page_range() const { return defs_.size() == 1; }
    // The spinners (the view's go from 0 to k_max_page).
    int from() const { return from_; }
    int to() const { return to_; }
    void set_from(int page);
    void set_to(int page);

    // "Preview": every report on screen, whatever the range.
    void preview(platform::prompt::Ui& ui);
    // "Printer": the default printer, within the range.
    void printer(platform::prompt::Ui& ui);
    // "Egyéb ": a printer from the printer dialog (asked for each report), within the range.
    void other(platform::prompt::Ui& ui);
    // The exit button (also the window's close box): restores the start directory (`lst`
    // only) and closes. True when the flag "*" asks the main loop's event wait to end.
    bool exit();
    bool closed() const { return closed_; }
    bool ends_wait() const { return closed_ && flag_ == "*"; }
    // The definitions' names.
    std::vector<std::string> report_names() const;

    // The laid-out report `i` (laid out on first use). Throws report::ReportError.
    const report::Document& document(std::size_t i = 0);

    // Button captions ('&' before the hot key) and tooltips.
    static constexpr std::string_view k_preview = "Previe&w";
    static constexpr std::string_view k_preview_tip =
        "Megjelenités képernyőn és nyomtatás alapértelmezett nyomtatóra";
    static constexpr std::string_view k_printer = "&Printer";
    static constexpr std::string_view k_printer_tip = "Nyomtatás alapértelmezett nyomtatóra";
    static constexpr std::string_view k_other = "&Egyéb ";
    static constexpr std::string_view k_other_tip =
        "Nyomtatás egyéb virtuális(PDF),hálózati vagy mártix nyomtatóra";
    static constexpr std::string_view k_exit = "Kilé&p";
    static constexpr std::string_view k_from_tip = "Lapszám...tól";
    static constexpr std::string_view k_to_tip = "Lapszám...ig";

private:
    enum class Output { Default, Chosen };
    void print(Output out, platform::prompt::Ui& ui);
    std::optional<report::PageRange> range(platform::prompt::Ui& ui) const;

    std::vector<report::Definition> defs_;
    std::vector<std::optional<report::Document>> docs_;
    report::RowSource& rows_;
    const platform::expr::Scope& context_;
    LstHost& host_;
    std::string flag_;
    std::filesystem::path start_dir_;
    int from_ = 0, to_ = 0;
    bool closed_ = false;
};

// The names _firm, _firmcode, _period and DATE() of a context, then its form's own names.
class ContextScope : public platform::expr::Scope {
public:
    explicit ContextScope(const ReportContext& ctx) : ctx_(ctx) {}
    std::optional<platform::expr::Value> lookup(std::string_view alias,
                                                std::string_view name) const override;
    std::optional<Date> today() const override;

private:
    const ReportContext& ctx_;
};

// `lst`: loads the definition `report_name` ("mgj", also "mgj.frx") from the context's folder
// and shows the dialog over `rows`. A definition that cannot be read is told in a "HIBA" box
// and nothing opens. True when the flag "*" asks the main loop's event wait to end.
// A context without a host is a wiring fault (std::logic_error).
bool lst(platform::prompt::Ui& ui, std::string_view report_name, report::RowSource& rows,
         const ReportContext& ctx, std::string_view flag = " ");
// `lst2`: the same with two definitions, printed one after the other; no page range.
void lst2(platform::prompt::Ui& ui, std::string_view first, std::string_view second,
          report::RowSource& rows, const ReportContext& ctx);

// The host of tests: records every output and presses the dialog's buttons from a script.
class ScriptedLstHost : public LstHost {
public:
    struct Output {
        enum Kind { Preview, Default, Chosen } kind;
        int pages = 0;            // pages of the document
        report::PageRange range;  // what was asked
        std::vector<int> printed; // the page numbers that went out
    };
    // One step of the script: set the spinners, then press a button ("preview", "printer",
    // "other"); the script ends with the exit button.
    struct Step {
        int from = 0, to = 0;
        std::string button;
    };

    ScriptedLstHost& press(std::string button, int from = 0, int to = 0);
    // The answer of the next printer dialogs: false cancels (default: a printer is chosen).
    ScriptedLstHost& choose_printer(bool chosen);

    void preview(const report::Document& doc) override;
    void print_default(const report::Document& doc, const report::PageRange& range) override;
    bool print_chosen(const report::Document& doc, const report::PageRange& range) override;
    void run(ReportOutput& model, platform::prompt::Ui& ui) override;

    const std::vector<Output>& outputs() const { return outputs_; }
    // The report names the dialog was opened with, in order (its caption's reports).
    const std::vector<std::string>& opened() const { return opened_; }
    // True when the last run's exit asked the event wait to end.
    bool ended_wait() const { return ended_wait_; }

private:
    Output record(Output::Kind kind, const report::Document& doc, const report::PageRange& r);

    std::vector<Step> steps_;
    std::vector<Output> outputs_;
    std::vector<std::string> opened_;
    bool chosen_ = true;
    bool ended_wait_ = false;
};

} // namespace dax::forms
