/*
 * Drives one wage summary from the choice of codes, months and pay day to the printed report; the
 * variant supplies the code table, the widths and the output table. `start` loads the months and
 * codes on offer, `edit` and `grid_select` change the choice, and `value` shows it. `run` takes
 * the same state, checks it, copies it into a request, has the output table built and then prints
 * from that table. `start` has to come first, since it gives both month spinners their bounds.
 */
#include "accounting/wage_summary_form.h"

#include "accounting/public_charges.h"
#include "accounting/report_context.h"
#include "app/workstation.h"
#include "core/text.h"
#include "forms/values.h"
#include "platform/report/row_source.h"
#include "platform/store/cursor.h"

namespace dax::accounting {

using forms::Value;

namespace {

// A value that is no number, or has a fraction, counts as 0: 2.5 gives 0, not 2.
int whole(const Value& v) {
    const auto n = forms::number_of(v);
    return n && n->is_integer() ? static_cast<int>(n->int_part()) : 0;
}

} // namespace

WageSummaryForm::WageSummaryForm(const forms::AppContext& app, WageSummaryKind kind)
    : WorkingForm(app), variant_(wage_summary_variant(kind)) {}

forms::Form WageSummaryForm::layout() const {
    const int width = variant_.code_width;
    forms::Page p("");
    p.add(payslips::CodeRange::grid("kodok", width + 1, 30))
        .add(forms::TextBox("gytol", "Tól", width).readonly())
        .add(forms::TextBox("gyig", "Ig", width).readonly())
        .column_break()
        .add(forms::Label("honap_label", "Hónap tól-ig"))
        .add(forms::SpinBox("tolho", "", 0, 12))
        .add(forms::SpinBox("igho", "", 0, 12))
        .column_break()
        .add(forms::SpinBox("nap", "Fizetés napja", 0, 31))
        .add(forms::Label("inf1", ""));
    return forms::Form(variant_.form, variant_.caption)
        .with_rights(text::upper(variant_.form))
        .page(std::move(p))
        .with_context()
        .with_buttons({forms::Button::of("c_info"), forms::Button::of("c_megs"),
                       forms::Button::of("c_exit")});
}

bool WageSummaryForm::start(platform::prompt::Ui&) {
    // The lowest month is January unless the firm has both pay records and casual periods;
    // a kind without data counts as month 0.
    tol_.load(env(), cazon(), evho(), today());
    const MonthSpan casual =
        work_period_months(env(), cazon(), std::to_string(today().empty() ? 0 : today().year()));
    // Until the `include` calls below, `tol_` holds the pay months alone, so a high of 0 means
    // there are no pay records.
    const bool pay = tol_.high() > 0;
    if (pay && casual.any()) {
        tol_.include(casual.first);
        tol_.include(casual.last);
    } else if (pay || casual.any()) {
        // With casual periods in months 3 to 5 and no pay records, 1 and 5 are included, so
        // January is on offer; with pay records too, the branch above includes 3 and 5 instead.
        tol_.include(1);
        tol_.include(casual.last);
    }
    tol_.place(today());
    // Copied only after the bounds and the position are set, so both spinners start on the same
    // month with the same bounds. This is why `spin_bounds` can answer for both boxes from `tol_`.
    ig_ = tol_;
    codes_.load(env(), variant_.code_table, cazon());
    return true;
}

Value WageSummaryForm::value(const std::string& box) const {
    if (box == "gytol") return codes_.tol();
    if (box == "gyig") return codes_.ig();
    if (box == "tolho") return Decimal(tol_.value());
    if (box == "igho") return Decimal(ig_.value());
    if (box == "nap") return Decimal(nap_);
    if (box == "inf1") return status_;
    return std::string();
}

bool WageSummaryForm::edit(const std::string& box, const Value& v, platform::prompt::Ui&) {
    if (box == "tolho") {
        tol_.set(whole(v));
        return true;
    }
    if (box == "igho") {
        ig_.set(whole(v));
        return true;
    }
    if (box == "nap") {
        const int n = whole(v);
        // Clamped to the box's range: 45 becomes 31 and -3 becomes 0, which stands for every pay
        // day.
        nap_ = n < 0 ? 0 : n > 31 ? 31 : n;
        return true;
    }
    return false;
}

forms::BoxState WageSummaryForm::state(const std::string& box) const {
    forms::BoxState s;
    if (box == "gytol" || box == "gyig") s.read_only = true;
    // `running_` is true only while `run` builds the table, so a second build can't be started
    // from the button meanwhile.
    if (box == "c_info") s.enabled = !running_;
    return s;
}

std::optional<forms::SpinBounds> WageSummaryForm::spin_bounds(const std::string& box) const {
    if (box == "tolho" || box == "igho") return forms::SpinBounds{tol_.low(), tol_.high()};
    if (box == "nap") return forms::SpinBounds{0, 31};
    return std::nullopt;
}

int WageSummaryForm::grid_rows(const std::string& grid) const {
    return grid == "kodok" ? codes_.rows() : 0;
}

Value WageSummaryForm::grid_value(const std::string& grid, int row,
                                  const std::string& column) const {
    return grid == "kodok" ? codes_.value(row, column) : Value(std::string());
}

int WageSummaryForm::grid_current(const std::string& grid) const {
    return grid == "kodok" ? codes_.current() : -1;
}

void WageSummaryForm::grid_select(const std::string& grid, int row, platform::prompt::Ui&) {
    if (grid == "kodok") codes_.click(row);
}

void WageSummaryForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "c_info")
        run(ui);
    else if (button == "c_megs")
        codes_.clear();
    else
        WorkingForm::press(button, ui);
}

bool WageSummaryForm::run(platform::prompt::Ui& ui) {
    // Both months at 0 is tested first, because the range check further down would also catch it,
    // but with the message for a wrong choice.
    if (tol_.value() == 0 && ig_.value() == 0) {
        ui.message("NEM INDITHATÓ", k_no_data);
        return false;
    }
    if (!codes_.check(ui)) return false;
    // Reached with at most one month at 0. Months 5 to 3 are refused here, while 3 to 3 is a valid
    // range of one month.
    if (tol_.value() == 0 || ig_.value() == 0 || tol_.value() > ig_.value()) {
        ui.message("HIBA", payslips::CodeRange::k_wrong_choice);
        return false;
    }
    WageSummaryRequest req;
    req.workstation = app().workstation;
    req.cazon = cazon();
    req.evho = evho();
    req.cegnev = hvez().str("cegnev");
    req.tol = tol_.key();
    req.ig = ig_.key();
    // The request wants codes at full width: with a width of 6, "12" goes in as "12" and four
    // blanks.
    req.gytol = text::pad_right(codes_.tol(), static_cast<std::size_t>(variant_.code_width));
    req.gyig = text::pad_right(codes_.ig(), static_cast<std::size_t>(variant_.code_width));
    req.nap = nap_;
    req.today = today();
    req.data_dir = app().data_dir;
    // Captures the form and `ui` by reference, so the callback must not be called after `run` has
    // returned.
    req.progress = [this, &ui](const std::string& what) {
        status_ = what;
        ui.progress(what, 0, 0);
    };
    running_ = true;
    try {
        // Any standard exception from the builder ends in a message; the running flag and the
        // status line are reset before it, so the form is usable again.
        build_wage_summary(env(), variant_, req);
    } catch (const std::exception& e) {
        running_ = false;
        status_.clear();
        ui.progress("", 0, 0);
        ui.message("HIBA", e.what());
        return false;
    }
    running_ = false;
    status_.clear();
    auto work = app::okfil(env(), ui, app().workstation, app().workdir, variant_.output);
    // The build has already succeeded here, so the result is true even though nothing gets
    // printed.
    if (!work.ok) return true;
    // The order by group is set before the cursor becomes the report's row source.
    work.table->set_order(variant_.group_field);
    // Without a report host the table is built but not printed, and the run still counts as done.
    if (host_) {
        platform::report::CursorSource rows(*work.table);
        forms::ReportContext ctx =
            report_context(host_.get(), reports_dir_, cazon(), hvez().str("cegnev"), req.tol);
        // The second context is made only for its period text: for 201701 to 201703 the heading
        // joins the period of the first month and that of the last with " - ".
        ctx.period += " - " + report_context(nullptr, {}, "", "", req.ig).period;
        forms::lst(ui, variant_.form, rows, ctx);
    }
    return true;
}

} // namespace dax::accounting
