/*
 * Lets the user choose employees, absence kinds, a month range and the sort order, and turns these
 * into one run of the absence summary. The overrides answer for this form's own boxes and pass the
 * others on to `ListForm`. Both month spinners share the same bounds, set at set-up and again when
 * `c_megs` is pressed; `check` tests the chosen months and `build` copies them into the run.
 */
#include "cards/absence_summary_form.h"

#include "cards/item_grid.h"
#include "core/text.h"
#include "payslips/monthly_list_form.h"
#include "timedata/holiday_account.h"
#include "timedata/month_spinner.h"

namespace dax::cards {

using forms::Value;

AbsenceSummaryForm::AbsenceSummaryForm(const forms::AppContext& app)
    : ListForm(app, k_form, k_caption, "TVOSZ",
               ListOptions()
                   .employee_range({{Order::Name, "ABC"},
                                    {Order::Key, "Azonositó"},
                                    {Order::PayingPlace, "Fiz.hely"}})
                   .with_item_choice("tvok", false, true)) {}

forms::Form AbsenceSummaryForm::layout() const {
    forms::Form f = with_item_columns(ListForm::layout().not_frame_closable(),
                                      {{"megn", "Távollét ok", 30}, item_tick_column()});
    // The two month spinners under one caption.
    for (forms::Page& p : f.pages)
        for (auto it = p.items.begin(); it != p.items.end(); ++it)
            if (it->kind == forms::Item::BoxItem && it->box.name == "tolho") {
                forms::Item caption;
                caption.kind = forms::Item::GroupCaption;
                caption.text = "Hónap tól-ig";
                // The return follows at once because inserting into `p.items` can invalidate the
                // loop's iterator.
                p.items.insert(it, std::move(caption));
                return f;
            }
    return f;
}

std::vector<forms::Box> AbsenceSummaryForm::own_boxes() const {
    return {forms::SpinBox("tolho", "Tól", 0, 12), forms::SpinBox("igho", "Ig", 0, 12),
            forms::CheckBox("oksor", "Távollét ok sorrendben")};
}

void AbsenceSummaryForm::load_months() {
    timedata::MonthSpinner m;
    m.load(env(), cazon(), evho(), today());
    from_ = {m.low(), m.high(), m.value()};
    to_ = from_;
}

void AbsenceSummaryForm::begin(platform::prompt::Ui&) {
    load_months();
}

Value AbsenceSummaryForm::value(const std::string& box) const {
    if (box == "tolho") return Decimal(from_.value);
    if (box == "igho") return Decimal(to_.value);
    if (box == "oksor") return by_reason_;
    return ListForm::value(box);
}

// A month outside the spinner's bounds is pulled to the nearer one: with bounds 1 to 5, typing 9
// gives 5. For `oksor` a value that is not a bool is refused and the old setting stays.
bool AbsenceSummaryForm::edit(const std::string& box, const Value& v, platform::prompt::Ui& ui) {
    if (box == "tolho" || box == "igho") {
        (box == "tolho" ? from_ : to_).set(payslips::typed_whole(v));
        return true;
    }
    if (box == "oksor") {
        const auto* b = std::get_if<bool>(&v);
        if (!b) return false;
        by_reason_ = *b;
        return true;
    }
    return ListForm::edit(box, v, ui);
}

forms::BoxState AbsenceSummaryForm::state(const std::string& box) const {
    forms::BoxState s = ListForm::state(box);
    if (box == "exbe") s.visible = run_once_ && !running();
    return s;
}

std::optional<forms::SpinBounds> AbsenceSummaryForm::spin_bounds(const std::string& box) const {
    if (box == "tolho") return forms::SpinBounds{from_.low, from_.high};
    if (box == "igho") return forms::SpinBounds{to_.low, to_.high};
    return ListForm::spin_bounds(box);
}

void AbsenceSummaryForm::press(const std::string& button, platform::prompt::Ui& ui) {
    // The base acts first, so the months set below are the ones that remain.
    ListForm::press(button, ui);
    if (button != "c_megs") return;
    // The months from January up to the last one of the unbroken run with pay records.
    const int m =
        unbroken_months(env(), cazon(), timedata::working_year_of(evho(), app().fo_aktev));
    if (m == 0) {
        // With both values at 0, `check` stops the run with the no-payroll message.
        from_ = to_ = Spin();
        return;
    }
    // January has records, so the lower bounds are 1.
    from_ = to_ = Spin{1, m, 0};
    // With m = 7 the bounds are 1 to 7 and the whole stretch is selected.
    from_.value = 1;
    to_.value = m;
}

bool AbsenceSummaryForm::check(platform::prompt::Ui& ui) {
    // Both at 0 means there is no month to choose from; a single 0, or a reversed range such as 5
    // to 3, is reported as a wrong choice instead.
    if (from_.value == 0 && to_.value == 0) {
        ui.message(k_no_payroll_title, k_no_payroll);
        return false;
    }
    if (from_.value == 0 || to_.value == 0 || from_.value > to_.value) {
        ui.message("HIBA", k_wrong_choice);
        return false;
    }
    return true;
}

bool AbsenceSummaryForm::build(platform::prompt::Ui& ui) {
    AbsenceSummaryRun run;
    run.table = work_table("TV");
    run.cazon = cazon();
    run.employees = range_employees();
    run.by_place = range().order() == Order::PayingPlace;
    run.by_reason = by_reason_;
    run.year = today().year();
    run.from = from_.value;
    run.to = to_.value;
    // Codes are trimmed because the build compares them with trimmed `tavol` codes; with nothing
    // ticked, no absence matches and the table gets no rows.
    for (int i = 0; i < items().rows(); ++i)
        if (items().row(i).ticked) run.codes.insert(text::trim(items().row(i).kod));
    run.progress = [this, &ui](const std::string& s) { show_progress(ui, s); };
    build_absence_summary(env(), run, ui);
    // Set even if no row was written; from then on `state` shows `exbe` whenever the form is not
    // running.
    run_once_ = true;
    return true;
}

AbsenceSummaryForm::Output AbsenceSummaryForm::output() const {
    // `TV` must match the suffix given to `work_table` in `build`, and `rmez` is a tag defined by
    // `absence_summary_table`.
    return {"TV", "rmez", "tvosz"};
}

} // namespace dax::cards
