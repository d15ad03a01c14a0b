/*
 * Collects the choices for a banknote breakdown, for employees or for casual workers, and runs the
 * matching build. `casual_` steers much of the form: where the months come from, whether `tipus`
 * is shown, which values are passed on and which table is printed. After the build the result is
 * printed first, then the amounts left unsplit, held in `unsplit_` since the build, are listed.
 */
#include "cards/banknote_form.h"

#include <algorithm>

#include "timedata/holiday_account.h"

#include "payslips/monthly_list_form.h"

namespace dax::cards {

namespace store = platform::store;
using forms::Value;

BanknoteForm::BanknoteForm(const forms::AppContext& app)
    : ListForm(app, k_form, k_caption, "CIMLET",
               ListOptions()
                   .code_range("fizhkod")
                   .with_pay_day()
                   .summary_or_detail("Összesitett", "Analitikus")
                   .prepared_table(banknote_detail_table("LB"))
                   .without_spreadsheet()) {}

forms::Form BanknoteForm::layout() const {
    forms::Form f = ListForm::layout();
    // The people chosen come first: the month and the drop-down depend on them.
    for (forms::Page& p : f.pages)
        for (auto it = p.items.begin(); it != p.items.end(); ++it)
            if (it->kind == forms::Item::BoxItem && it->box.name == "kinek") {
                // Moved out before the erase destroys the element. The return follows the insert
                // because the loop's iterator is no longer valid after these changes.
                forms::Item kinek = std::move(*it);
                p.items.erase(it);
                p.items.insert(p.items.begin(), std::move(kinek));
                return f;
            }
    return f;
}

std::vector<forms::Box> BanknoteForm::own_boxes() const {
    return {forms::OptionGroup("kinek", "").in_a_row(), forms::SpinBox("honap", "Hónap", 0, 12)};
}

void BanknoteForm::begin(platform::prompt::Ui&) {
    load_months();
}

void BanknoteForm::load_months() {
    if (!casual_) {
        months_.load(env(), cazon(), evho(), today());
        return;
    }
    // The casual workers' months are those in which a work period starts: the spinner starts
    // from no months at all (no firm has the blank code) and takes theirs in.
    months_.load(env(), "", evho(), today());
    const auto [lo, hi] =
        casual_month_bounds(env(), cazon(), timedata::working_year_of(evho(), app().fo_aktev));
    // Without casual months the spinner stays at none, and `check` then refuses the run.
    if (lo == 0) return;
    // Both ends go in before the position is chosen, so that `place` works on the full range.
    months_.include(lo);
    months_.include(hi);
    months_.place(today());
}

std::vector<forms::Choice> BanknoteForm::choices(const std::string& box) const {
    if (box == "kinek") return {{"1", "Munkaviszonyos"}, {"2", "Egyszerűsitett"}};
    return ListForm::choices(box);
}

Value BanknoteForm::value(const std::string& box) const {
    if (box == "kinek") return std::string(casual_ ? "2" : "1");
    if (box == "honap") return Decimal(months_.value());
    return ListForm::value(box);
}

bool BanknoteForm::edit(const std::string& box, const Value& v, platform::prompt::Ui& ui) {
    if (box == "kinek") {
        const auto* s = std::get_if<std::string>(&v);
        if (!s || (*s != "1" && *s != "2")) return false;
        // The flag must change before the reload, which reads it to choose the source of the
        // months. The reload also replaces the month picked earlier.
        casual_ = *s == "2";
        load_months();
        return true;
    }
    if (box == "honap") {
        months_.set(payslips::typed_whole(v));
        return true;
    }
    return ListForm::edit(box, v, ui);
}

forms::BoxState BanknoteForm::state(const std::string& box) const {
    forms::BoxState s = ListForm::state(box);
    if (box == "tipus") s.visible = casual_;
    return s;
}

std::optional<forms::SpinBounds> BanknoteForm::spin_bounds(const std::string& box) const {
    if (box == "honap") return forms::SpinBounds{months_.low(), months_.high()};
    return ListForm::spin_bounds(box);
}

bool BanknoteForm::check(platform::prompt::Ui& ui) {
    // A month of 0 means that there is none to choose, so the run stops before a table is built.
    if (months_.value() == 0) {
        ui.message(k_no_payroll_title, k_no_payroll);
        return false;
    }
    return true;
}

bool BanknoteForm::build(platform::prompt::Ui& ui) {
    BanknoteRun run;
    run.summary = work_table("CI");
    run.detail = work_table("LB");
    run.cazon = cazon();
    run.cegnev = hvez().str("cegnev");
    run.year = casual_ ? today().year() : timedata::working_year_of(evho(), app().fo_aktev);
    run.month = months_.value();
    run.payday = casual_ ? 0 : pay_day();
    run.from = codes().tol();
    run.to = codes().ig();
    // `detail()` may still be set from an earlier choice of casual workers, so it counts only
    // together with `casual_`. `output` tests the same pair; if the two conditions differed, the
    // table printed would not match the kind of run requested here.
    run.detailed = casual_ && detail();
    run.progress = [this, &ui](const std::string& s) { show_progress(ui, s); };
    const BanknoteResult r =
        casual_ ? build_casual_banknotes(env(), run) : build_employee_banknotes(env(), run);
    // Kept for `after_build`, which shows these amounts once the list is printed.
    unsplit_ = r.unsplit;
    return true;
}

BanknoteForm::Output BanknoteForm::output() const {
    if (casual_ && detail()) return {"LB", "fh", "cimlet1", months_.key()};
    return {"CI", "fh1", "cimlet", months_.key()};
}

void BanknoteForm::after_build(platform::prompt::Ui& ui) {
    Output out = output();
    // Puts a point between year and month for the printout, 201705 becoming 2017.05. The key needs
    // at least four characters, since `substr` throws when its start lies beyond the end.
    out.period = out.period.substr(0, 4) + "." + out.period.substr(4);
    print(ui, out);
    message_list(ui, "Címletre nem bontott összegek:", unsplit_);
}

} // namespace dax::cards
