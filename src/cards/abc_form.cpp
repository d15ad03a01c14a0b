/*
 * Runs the list of employees with one or two extra columns beside the name, and starts three
 * exports. ListForm supplies the range, the items and the general handling; build passes the ticks
 * and the range on in an AbcListRun, and build_abc_list fills the work table. Button names lead
 * through press to the export functions. sheet_only_ carries the outcome of the last build over to
 * state.
 */
#include "cards/abc_form.h"

#include "cards/item_grid.h"
#include "core/text.h"

namespace dax::cards {

namespace store = platform::store;

AbcForm::AbcForm(const forms::AppContext& app)
    : ListForm(app, k_form, k_caption, "ABC",
               ListOptions()
                   .employee_range({Order::Name, Order::PayingPlace, Order::CollectionPlace})
                   .with_item_choice()
                   .prepared_table(abc_choice_table("AB1"))
                   .prepared_table(abc_list_table("ABC"))) {}

forms::Form AbcForm::layout() const {
    // The columns by name alone: "Adat" and "Választ".
    return with_item_columns(ListForm::layout().without_frame_buttons(),
                             {{"megn", "Adat", 14}, item_tick_column()});
}

// press compares these same names; one changed here alone would fall through to ListForm::press
// and start none of the exports below.
std::vector<forms::Button> AbcForm::own_buttons() const {
    return {forms::Button::own("berek", "Bér adatok átadása xls-be"),
            forms::Button::own("bber", "Bruttó bér átadása xls-be"),
            forms::Button::own("nav8", "Nav8")};
}

void AbcForm::load_items(payslips::CodeTicks& items) {
    std::vector<payslips::CodeTicks::Row> rows;
    for (std::size_t i = 0; i < k_abc_columns.size(); ++i)
        rows.push_back({std::to_string(i + 1), k_abc_columns[i], false});
    items.assign(std::move(rows));
}

void AbcForm::begin(platform::prompt::Ui&) {
    // The column-choice table holds the columns in their order, as the spreadsheet reader of
    // the list expects them.
    fill_work_table(abc_choice_table("AB1"), [](store::Cursor& t) {
        for (const char* name : k_abc_columns)
            t.append({{"mez", std::string(name)}, {"valaszt", false}});
    });
}

forms::BoxState AbcForm::state(const std::string& box) const {
    forms::BoxState s = ListForm::state(box);
    if (box == "c_sum") s.visible = false;
    if (box == "exbe") s.visible = sheet_only_;
    return s;
}

// The progress callback holds ui by reference and this form by pointer, so the result must be used
// up within the press call that made it.
AbcExport AbcForm::exports(platform::prompt::Ui& ui) {
    return {app().workstation, cazon(), app().session_user, app().data_dir,
            [this, &ui](const std::string& s) { show_progress(ui, s); }};
}

void AbcForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "berek")
        export_hour_items(env(), exports(ui), ui);
    else if (button == "bber")
        export_gross_pay(env(), exports(ui), ui);
    else if (button == "nav8")
        export_shared_taj(env(), exports(ui), ui);
    else
        ListForm::press(button, ui);
}

bool AbcForm::build(platform::prompt::Ui& ui) {
    std::vector<std::string> ticked;
    for (int i = 0; i < items().rows(); ++i)
        if (items().row(i).ticked) ticked.push_back(items().row(i).megn);
    // Cleared before the work starts and set again at the end, so a build that throws leaves the
    // exbe box hidden.
    sheet_only_ = false;
    if (ticked.size() > 2)
        ui.message("KÖZLEMÉNY", "Kettőnél több mező kiválasztása esetén\naz adatok EXCEL "
                                "táblában érhetők el.\n");
    AbcListRun run;
    run.table = work_table("ABC");
    run.cazon = cazon();
    run.grouping = range().order() == Order::PayingPlace       ? AbcGrouping::PayingPlace
                   : range().order() == Order::CollectionPlace ? AbcGrouping::CollectionPlace
                                                               : AbcGrouping::None;
    // The employees and the ticks are taken into run here because both sources are emptied after
    // the build.
    run.employees = range_employees();
    run.ticked = ticked;
    run.progress = [this, &ui](const std::string& s) { show_progress(ui, s); };
    build_abc_list(env(), run);
    // The next run needs new ticks and a new range.
    items().all(false);
    range().clear();
    sheet_only_ = ticked.size() > 2;
    // One or two ticks give true. With none or with three the work table is filled just the same,
    // but the result is false; three also shows the exbe box.
    return ticked.size() == 1 || ticked.size() == 2;
}

} // namespace dax::cards
