/*
 * Lists fathers' leave for a range of employees and months. The month spinner gives the first
 * limits and month, edits are held within those limits, and the button `c_megs` resets both from
 * the payroll found. The build then fills the work table "AP" for the chosen months, and the
 * output names that table and its period.
 */
#include "statistics/fathers_leave_form.h"

#include <algorithm>

#include "core/text.h"
#include "forms/values.h"
#include "schema/widths.h"
#include "statistics/fathers_leave_summary.h"
#include "timedata/month_spinner.h"

namespace dax::statistics {

namespace store = platform::store;
using cards::Order;

FathersLeaveForm::FathersLeaveForm(const forms::AppContext& app)
    : ListForm(app, k_form, k_caption, "TVOSZ",
               cards::ListOptions().employee_range({Order::Name, Order::Key})) {}

void FathersLeaveForm::begin(platform::prompt::Ui&) {
    timedata::MonthSpinner m;
    m.load(env(), cazon(), evho(), today());
    low_ = m.low();
    high_ = m.high();
    from_ = to_ = m.value();
}

std::vector<forms::Box> FathersLeaveForm::own_boxes() const {
    return {forms::Label("lhonap", "Hónap tól-ig"), forms::SpinBox("tolho", "", 0, 12),
            forms::SpinBox("igho", "", 0, 12)};
}

forms::Value FathersLeaveForm::value(const std::string& box) const {
    if (box == "tolho") return Decimal(from_);
    if (box == "igho") return Decimal(to_);
    return ListForm::value(box);
}

bool FathersLeaveForm::edit(const std::string& box, const forms::Value& v,
                            platform::prompt::Ui& ui) {
    if (box != "tolho" && box != "igho") return ListForm::edit(box, v, ui);
    // A value that is no number is refused; otherwise the fraction is dropped and the rest is
    // pulled into the limits. With limits 1 to 9, an entry of 12 becomes 9 and 0 becomes 1.
    const auto n = forms::number_of(v);
    if (!n) return false;
    (box == "tolho" ? from_ : to_) = std::clamp(static_cast<int>(n->int_part()), low_, high_);
    return true;
}

std::optional<forms::SpinBounds> FathersLeaveForm::spin_bounds(const std::string& box) const {
    if (box == "tolho" || box == "igho") return forms::SpinBounds{low_, high_};
    return ListForm::spin_bounds(box);
}

// The key is `cazon` padded to its fixed width, then the year, then the month in two digits, so
// March ends in "03". The padding keeps the year in its place behind a shorter `cazon`.
bool FathersLeaveForm::has_payroll(int month) const {
    store::Cursor ber = env().cursor("ber");
    ber.set_order("datum");
    return ber.seek(text::pad_right(cazon(), schema::k_cazon_width) + year() +
                    text::two_digits(month));
}

void FathersLeaveForm::press(const std::string& button, platform::prompt::Ui& ui) {
    ListForm::press(button, ui);
    if (button != "c_megs") return;
    // Counts the unbroken run of payroll months from January: with months 1 to 5 and 7 present it
    // stops at 5. With none, both ends of the range become 0.
    int last = 0;
    while (last < 12 && has_payroll(last + 1))
        ++last;
    high_ = to_ = last;
    from_ = last == 0 ? 0 : 1;
    // Keeps the lower limit at or below the upper one, which std::clamp in edit() requires:
    // without payroll both `high_` and `from_` are 0.
    low_ = std::min(low_, from_);
}

bool FathersLeaveForm::build(platform::prompt::Ui& ui) {
    const std::string table = work_table("AP");
    env().create_work_table(fathers_leave_table(table));
    const auto kod = fathers_leave_code(env());
    // Without a code the build ends here with a message, before any employee is read.
    if (!kod) {
        ui.message("HIBA", k_no_code);
        return false;
    }
    FathersLeaveRun run{cazon(), today(), evho(), from_, to_, {}};
    store::Cursor f = env().cursor("fotorzs");
    for (std::int64_t recno : range_employees()) {
        f.go(recno);
        run.employees.push_back(f.str("azon"));
    }
    build_fathers_leave_summary(env(), table, *kod, run,
                                [&](const std::string& name) { show_progress(ui, name); });
    return true;
}

// The period is written in full at both ends: months 1 to 5 of 2017 give "2017.01 - 2017.05".
cards::ListForm::Output FathersLeaveForm::output() const {
    return {"AP", "azon", "apanap",
            year() + "." + text::two_digits(from_) + " - " + year() + "." + text::two_digits(to_)};
}

} // namespace dax::statistics
