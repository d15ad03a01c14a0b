/*
 * Lets the user choose one of the three guard lists and the maximum day wage, and runs the chosen
 * one for the working month. The option drives the rest: it decides whether the wage box shows,
 * which work table and print form output names, and what build_guard_list gathers. build also
 * records whether the list got rows, and state reads that to show the spreadsheet button.
 */
#include "statistics/guard_lists_form.h"

#include "forms/values.h"

namespace dax::statistics {

using forms::Value;

GuardListsForm::GuardListsForm(const forms::AppContext& app)
    : ListForm(app, k_form, k_caption, "SENTORL",
               cards::ListOptions()
                   .prepared_table(guard_table("SNA"))
                   .prepared_table(day_wage_table("SNB"))) {}

forms::Form GuardListsForm::layout() const {
    forms::Form f = ListForm::layout();
    f.caption += month_caption_;
    return f;
}

void GuardListsForm::begin(platform::prompt::Ui&) {
    const std::string month = evho();
    // The working month is year and month in six digits, so "201705" gives " * 2017 év 05 hónapban
    // *". A shorter value leaves the caption without a month.
    if (month.size() >= 6)
        month_caption_ = " * " + month.substr(0, 4) + " év " + month.substr(4, 2) + " hónapban *";
}

std::vector<forms::Box> GuardListsForm::own_boxes() const {
    return {forms::OptionGroup("opcio", ""),
            forms::NumBox("maxber",
                          "TAO törvény által elismert max. egy napi egyszerűsített munkabér", 10)
                .in_forints()};
}

std::vector<forms::Choice> GuardListsForm::choices(const std::string& box) const {
    if (box != "opcio") return ListForm::choices(box);
    std::vector<forms::Choice> out;
    // The codes count from 1, as edit and GuardRun::option expect, while the array counts from 0.
    for (std::size_t i = 0; i < k_guard_options.size(); ++i)
        out.push_back({std::to_string(i + 1), k_guard_options[i]});
    return out;
}

Value GuardListsForm::value(const std::string& box) const {
    if (box == "opcio") return std::to_string(option_);
    if (box == "maxber") return maximum_;
    return ListForm::value(box);
}

bool GuardListsForm::edit(const std::string& box, const Value& v, platform::prompt::Ui& ui) {
    if (box == "opcio") {
        const auto* s = std::get_if<std::string>(&v);
        // Exactly one character from 1 to 3 is accepted. This keeps option_ a valid position in
        // k_guard_options when the list is built.
        if (!s || s->size() != 1 || (*s)[0] < '1' || (*s)[0] > '3') return false;
        option_ = (*s)[0] - '0';
        return true;
    }
    if (box == "maxber") {
        const auto n = forms::number_of(v);
        // Zero is allowed, a negative or unreadable number is refused and leaves the old maximum
        // in place.
        if (!n || *n < Decimal(0)) return false;
        maximum_ = n->round(0);
        return true;
    }
    return ListForm::edit(box, v, ui);
}

forms::BoxState GuardListsForm::state(const std::string& box) const {
    forms::BoxState s = ListForm::state(box);
    // The maximum plays a part in option 3 alone, so its box is hidden for the others.
    if (box == "maxber") s.visible = option_ == 3;
    if (box == "exbe") s.visible = listed_ && !running();
    return s;
}

bool GuardListsForm::build(platform::prompt::Ui& ui) {
    // Cleared before the run, so that the spreadsheet button does not keep showing for an earlier
    // list if this run ends with an exception.
    listed_ = false;
    GuardRun run;
    // The table code comes from output and so from option_, the same value that makes
    // build_guard_list choose the definition. Both have to change together if an option is added.
    run.table = work_table(output().code);
    run.cazon = cazon();
    run.today = today();
    run.evho = evho();
    run.option = option_;
    run.maximum = maximum_;
    run.progress = [this, &ui](const std::string& s) { show_progress(ui, s); };
    listed_ = build_guard_list(env(), run) > 0;
    return true;
}

GuardListsForm::Output GuardListsForm::output() const {
    if (option_ == 3) return {"SNB", "neviaz", "sentorl2"};
    return {"SNA", "neviaz", "sentorl1"};
}

} // namespace dax::statistics
