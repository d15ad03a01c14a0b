/*
 * Runs the output dialog for one or two reports: loads the definitions, builds a model over them
 * and lets a host show it. The model lays out a report when it is first needed and keeps the
 * result, so preview and printing share one document. It decides which documents and pages go out,
 * while the host does the output itself. The model is closed before the call gives its answer. A
 * scripted host drives the same model from a list of steps and records what it was asked to put
 * out.
 */
#include "forms/report_output.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>

#include "platform/report/error.h"
#include "platform/report/layout.h"

namespace dax::forms {

using platform::prompt::Ui;

namespace {

constexpr std::string_view k_bad_page = "Hibás lapszám";
constexpr std::string_view k_error_title = "HIBA";

} // namespace

std::optional<report::PageRange> page_range(int from, int to) {
    // A to-page of 0 has no upper limit and so escapes the order test: 5 to 0 passes, 5 to 3
    // fails, and 0 to 3 becomes 1 to 3.
    if (from < 0 || to < 0 || (to > 0 && to < from)) return std::nullopt;
    return report::PageRange{std::max(from, 1), to};
}

// --- the model -------------------------------------------------------------------------------

ReportOutput::ReportOutput(std::vector<report::Definition> defs, report::RowSource& rows,
                           const platform::expr::Scope& context, LstHost& host, std::string flag,
                           std::filesystem::path start_dir)
    : defs_(std::move(defs)), docs_(defs_.size()), rows_(rows), context_(context), host_(host),
      flag_(std::move(flag)), start_dir_(std::move(start_dir)) {}

std::string ReportOutput::caption() const {
    return std::string(has_page_range() ? k_lst_caption : k_lst2_caption);
}

std::vector<std::string> ReportOutput::report_names() const {
    std::vector<std::string> names;
    for (const report::Definition& d : defs_)
        names.push_back(d.name);
    return names;
}

void ReportOutput::set_from(int page) {
    from_ = page;
}
void ReportOutput::set_to(int page) {
    to_ = page;
}

const report::Document& ReportOutput::document(std::size_t i) {
    // docs_ is as long as defs_, so the check made by at() covers both plain indexings. A layout
    // that throws leaves the slot empty, and the next call tries again.
    if (!docs_.at(i)) docs_[i] = report::layout(defs_[i], rows_, context_);
    return *docs_[i];
}

void ReportOutput::preview(Ui& ui) {
    try {
        // Empty documents are skipped. An exception from the first report also stops the second.
        for (std::size_t i = 0; i < defs_.size(); ++i)
            if (!document(i).empty()) host_.preview(document(i));
    } catch (const std::exception& e) {
        ui.message(std::string(k_error_title), e.what());
    }
}

void ReportOutput::printer(Ui& ui) {
    print(Output::Default, ui);
}
void ReportOutput::other(Ui& ui) {
    print(Output::Chosen, ui);
}

std::optional<report::PageRange> ReportOutput::range(Ui& ui) const {
    // With two reports the page numbers are ignored, even wrong ones, and the default range is
    // used.
    if (!has_page_range()) return report::PageRange{};
    std::optional<report::PageRange> r = page_range(from_, to_);
    if (!r) ui.message(std::string(k_error_title), std::string(k_bad_page));
    return r;
}

void ReportOutput::print(Output out, Ui& ui) {
    std::optional<report::PageRange> r = range(ui);
    if (!r) return;
    try {
        // Reports go out in order; one already handed to the host is not taken back when a later
        // one fails or is cancelled.
        for (std::size_t i = 0; i < defs_.size(); ++i) {
            const report::Document& doc = document(i);
            if (doc.empty()) continue;
            if (out == Output::Default)
                host_.print_default(doc, *r);
            else if (!host_.print_chosen(doc, *r))
                return; // cancelled: nothing more goes out
        }
    } catch (const std::exception& e) {
        ui.message(std::string(k_error_title), e.what());
    }
}

bool ReportOutput::exit() {
    // The printer dialog may have moved the current directory away from the start directory.
    if (has_page_range() && !start_dir_.empty()) {
        // With an error code a directory that cannot be read or restored does not throw, so the
        // dialog still closes.
        std::error_code ec;
        if (std::filesystem::current_path(ec) != start_dir_)
            std::filesystem::current_path(start_dir_, ec);
    }
    // ends_wait() is false while the model is open, so this must come before it.
    closed_ = true;
    return ends_wait();
}

// --- the context -----------------------------------------------------------------------------

std::optional<platform::expr::Value> ContextScope::lookup(std::string_view alias,
                                                          std::string_view name) const {
    // The context's own names answer only without an alias; `_period` with an alias goes straight
    // to the form's names.
    if (alias.empty()) {
        if (name == "_firm") return ctx_.cegnev;
        if (name == "_firmcode") return ctx_.cazon;
        if (name == "_period") return ctx_.period;
    }
    if (ctx_.names) return ctx_.names->lookup(alias, name);
    return std::nullopt;
}

std::optional<Date> ContextScope::today() const {
    // A date set in the context wins over the one from the form's names.
    if (ctx_.today) return ctx_.today;
    return ctx_.names ? ctx_.names->today() : std::nullopt;
}

// --- the calls -------------------------------------------------------------------------------

namespace {

bool open(Ui& ui, const std::vector<std::string_view>& names, report::RowSource& rows,
          const ReportContext& ctx, std::string_view flag) {
    // Tested before any definition is read and outside the try, so this fault reaches the caller
    // as an exception and not as a box.
    if (!ctx.host) throw std::logic_error("lst: the report context has no host");
    LstHost& host = *ctx.host;
    std::vector<report::Definition> defs;
    try {
        for (std::string_view n : names)
            defs.push_back(report::load_report(ctx.reports_dir, n));
    } catch (const report::ReportError& e) {
        ui.message(std::string(k_error_title), e.what());
        return false;
    }
    // Declared before the model, which keeps a reference to it, so it is destroyed after the
    // model.
    ContextScope scope(ctx);
    // Two reports get an empty start directory, and exit() then leaves the current directory
    // alone.
    ReportOutput model(std::move(defs), rows, scope, host, std::string(flag),
                       names.size() == 1 ? ctx.start_dir : std::filesystem::path());
    host.run(model, ui);
    // A host may return without having called exit(); closing here lets a "*" flag count in the
    // answer below.
    if (!model.closed()) model.exit();
    return model.ends_wait();
}

} // namespace

bool lst(Ui& ui, std::string_view report_name, report::RowSource& rows, const ReportContext& ctx,
         std::string_view flag) {
    return open(ui, {report_name}, rows, ctx, flag);
}

void lst2(Ui& ui, std::string_view first, std::string_view second, report::RowSource& rows,
          const ReportContext& ctx) {
    // The blank flag never asks the event wait to end, so the result carries nothing and is
    // dropped.
    open(ui, {first, second}, rows, ctx, " ");
}

// --- the scripted host -----------------------------------------------------------------------

ScriptedLstHost& ScriptedLstHost::press(std::string button, int from, int to) {
    steps_.push_back({from, to, std::move(button)});
    return *this;
}

ScriptedLstHost& ScriptedLstHost::choose_printer(bool chosen) {
    // The answer holds for all later dialogs until it is set again; run() does not reset it.
    chosen_ = chosen;
    return *this;
}

ScriptedLstHost::Output ScriptedLstHost::record(Output::Kind kind, const report::Document& doc,
                                                const report::PageRange& r) {
    Output o{kind, doc.page_count(), r, {}};
    // Pages count from 1: for a document of 5 pages and the range 2 to 3, printed becomes 2, 3.
    for (int p = 1; p <= doc.page_count(); ++p)
        if (r.contains(p)) o.printed.push_back(p);
    return o;
}

void ScriptedLstHost::preview(const report::Document& doc) {
    outputs_.push_back(record(Output::Preview, doc, {}));
}

void ScriptedLstHost::print_default(const report::Document& doc, const report::PageRange& r) {
    outputs_.push_back(record(Output::Default, doc, r));
}

bool ScriptedLstHost::print_chosen(const report::Document& doc, const report::PageRange& r) {
    // A cancelled dialog leaves no record, and the false makes the model stop before its next
    // report.
    if (!chosen_) return false;
    outputs_.push_back(record(Output::Chosen, doc, r));
    return true;
}

void ScriptedLstHost::run(ReportOutput& model, Ui& ui) {
    for (const std::string& n : model.report_names())
        opened_.push_back(n);
    for (const Step& s : steps_) {
        // Both page numbers are set for each step, so a range does not carry over from the step
        // before.
        model.set_from(s.from);
        model.set_to(s.to);
        if (s.button == "preview")
            model.preview(ui);
        else if (s.button == "printer")
            model.printer(ui);
        else if (s.button == "other")
            model.other(ui);
        else
            throw std::logic_error("ScriptedLstHost: unknown button " + s.button);
    }
    // The steps are used up by one run, while outputs_ and opened_ go on growing over several
    // runs.
    steps_.clear();
    ended_wait_ = model.exit();
}

} // namespace dax::forms
