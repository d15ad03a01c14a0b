/*
 * Drives both statistics forms from one class, with `variant_` choosing the work tables, titles
 * and extra boxes. `begin` creates the work tables and loads the items, `build` fills the tables
 * for the chosen months and opens the analytics page, and `press` prints either the results or the
 * list of persons behind them. `analytics_`, `drop_down_` and `page_` describe whether results are
 * open, and `leave_results` resets them together. The ticks live both in `items_`, which the grid
 * shows, and in the item table, which the analytics read, so every change has to reach both.
 */
#include "statistics/labour_statistics_form.h"

#include <algorithm>

#include "core/text.h"
#include "platform/store/cursor.h"

namespace dax::statistics {

namespace store = platform::store;

namespace {

const char* const k_no_item = "Ön nem nem választott az adatok közül.";
const char* const k_no_person = "Nem választott dolgozót.";
const char* const k_nothing = "Nincs értékelhető adat.";
const char* const k_notice = "KÖZLEMÉNY";

// Only the report offers the choice between two kinds of output; `output` reads that choice
// through `kind()`.
cards::ListOptions options_of(LabourVariant v) {
    cards::ListOptions o;
    o.month_range().without_spreadsheet();
    if (v == LabourVariant::Report) o.summary_or_detail("HAVI", "ÉVES");
    return o;
}

// A tick may arrive as a boolean or as the text "1" or ".T."; anything else counts as not ticked.
bool is_true(const forms::Value& v) {
    if (const auto* b = std::get_if<bool>(&v)) return *b;
    if (const auto* s = std::get_if<std::string>(&v)) return *s == "1" || *s == ".T.";
    return false;
}

} // namespace

// The base class is constructed before `variant_` is set, so its arguments must be worked out from
// the parameter and not from the member.
LabourStatisticsForm::LabourStatisticsForm(const forms::AppContext& app, LabourVariant variant)
    : ListForm(app, variant == LabourVariant::Report ? "mstat" : "mstkieg",
               variant == LabourVariant::Report ? "Munkaügyi statisztikák"
                                                : "Statisztika a KIEG.melléklethez",
               variant == LabourVariant::Report ? "MSTAT" : "MSTKIEG", options_of(variant)),
      variant_(variant) {}

forms::Form LabourStatisticsForm::layout() const {
    forms::Form f = ListForm::layout();
    if (!f.pages.empty()) f.pages[0].caption = "Összesitett jelentés";
    if (variant_ == LabourVariant::Report && !f.pages.empty()) {
        // The activity choice stands before the progress label.
        auto& items = f.pages[0].items;
        // If no box is called "haladas", `find_if` gives the end and the choice is appended as the
        // last item.
        auto at = std::find_if(items.begin(), items.end(), [](const forms::Item& i) {
            return i.kind == forms::Item::BoxItem && i.box.name == "haladas";
        });
        forms::Item activity;
        activity.kind = forms::Item::BoxItem;
        activity.box = forms::OptionGroup("agazat", "");
        items.insert(at, activity);
    }
    forms::Page a("Analitika");
    a.add(forms::OptionGroup("sorrend", "Sorrend").in_a_row())
        .add(forms::OptionGroup("valasztas", "Választás").in_a_row())
        .add(forms::Grid{"tetelx",
                         {{"megn1", "Dolgozók", 40},
                          {"megn2", "Bér,órák", 20},
                          {"valaszt", "Választ", 8, forms::BoxKind::Check, 0, true}}})
        .add(forms::Button::own("b_osszes", "Összes"))
        .add(forms::Button::own("b_megsem", "Mégsem"))
        .add(forms::Button::own("b_keres", "Keres"))
        .add(forms::Label("dolgozo", ""));
    f.page(std::move(a));
    return f;
}

// `order_` and `selection_` count from 0 while the option keys are "1" and "2", hence the 1 added
// here and taken off again in `edit`.
forms::Value LabourStatisticsForm::value(const std::string& box) const {
    if (box == "agazat") return std::string(industry_ ? "1" : "2");
    if (box == "sorrend") return std::to_string(order_ + 1);
    if (box == "valasztas") return std::to_string(selection_ + 1);
    if (box == "dolgozo") return person_name_;
    return ListForm::value(box);
}

bool LabourStatisticsForm::edit(const std::string& box, const forms::Value& v,
                                platform::prompt::Ui& ui) {
    const auto* s = std::get_if<std::string>(&v);
    if (box == "agazat") {
        if (s && (*s == "1" || *s == "2")) industry_ = *s == "1";
        return true;
    }
    // An unknown key leaves the order as it was but is still reported as handled. A valid one
    // reads the items again, because the table's index does the sorting.
    if (box == "sorrend") {
        if (s && (*s == "1" || *s == "2")) {
            order_ = std::stoi(*s) - 1;
            load_items();
        }
        return true;
    }
    if (box == "valasztas") {
        if (s && (*s == "1" || *s == "2")) {
            selection_ = std::stoi(*s) - 1;
            // Changing the selection forgets the person, so the print button on the analytics page
            // stays hidden until one is looked up again.
            person_key_.clear();
            person_name_.clear();
        }
        return true;
    }
    const bool months = box == "tolho" || box == "igho";
    const bool ok = ListForm::edit(box, v, ui);
    // The base class must take the new value first, as `from_month()` and `to_month()` are
    // compared afterwards with the range of the last run. When they differ, the tables no longer
    // match the boxes and the analytics page is closed; setting the old month again does not
    // reopen it, only a new build does.
    if (months && (from_month() != run_from_ || to_month() != run_to_)) leave_results();
    return ok;
}

// The base class's state is taken first and only the visibility is overridden. The item grid with
// its buttons and the person search exclude each other, depending on the selection.
forms::BoxState LabourStatisticsForm::state(const std::string& box) const {
    forms::BoxState st = ListForm::state(box);
    const bool one_person = selection_ == 1;
    if (box == "tipus") st.visible = drop_down_;
    if (box == "tetelx" || box == "sorrend" || box == "b_osszes" || box == "b_megsem")
        st.visible = !one_person;
    if (box == "b_keres" || box == "dolgozo") st.visible = one_person;
    if (box == "c_info" && page_ == 1 && one_person) st.visible = !person_key_.empty();
    return st;
}

std::vector<forms::Choice> LabourStatisticsForm::choices(const std::string& box) const {
    if (box == "agazat") return {{"1", "Ipar"}, {"2", "Mezőgazdaság,kereskedelem,szogáltatás"}};
    if (box == "sorrend") return {{"1", "Dolgozók"}, {"2", "Bér,órák"}};
    if (box == "valasztas") return {{"1", "Összesitve"}, {"2", "Konkrét dolgozóra"}};
    return ListForm::choices(box);
}

int LabourStatisticsForm::grid_rows(const std::string& grid) const {
    if (grid == "tetelx") return static_cast<int>(items_.size());
    return ListForm::grid_rows(grid);
}

forms::Value LabourStatisticsForm::grid_value(const std::string& grid, int row,
                                              const std::string& column) const {
    if (grid != "tetelx") return ListForm::grid_value(grid, row, column);
    if (row < 0 || row >= static_cast<int>(items_.size())) return std::string();
    const ItemRow& i = items_[static_cast<std::size_t>(row)];
    if (column == "megn1") return i.megn1;
    if (column == "megn2") return i.megn2;
    if (column == "valaszt") return i.valaszt;
    return std::string();
}

bool LabourStatisticsForm::grid_edit(const std::string& grid, int row, const std::string& column,
                                     const forms::Value& v, platform::prompt::Ui& ui) {
    if (grid != "tetelx") return ListForm::grid_edit(grid, row, column, v, ui);
    if (column != "valaszt" || row < 0 || row >= static_cast<int>(items_.size())) return false;
    // The tick goes to the memory row and to its record in the item table. The record is reached
    // by its number because the grid's row index follows the chosen sort order, not the table's.
    ItemRow& i = items_[static_cast<std::size_t>(row)];
    i.valaszt = is_true(v);
    store::Cursor x = env().cursor(work_table(variant_ == LabourVariant::Report ? "MSX" : "MKX"));
    x.go(i.recno);
    if (!x.eof()) x.replace("valaszt", i.valaszt);
    return true;
}

// The print button has three meanings: the analytics list on the second page, a reprint while
// results are open on the first, and otherwise the base class's own handling.
void LabourStatisticsForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "c_info") {
        if (page_ == 1) {
            analytics_print(ui);
            return;
        }
        // While the drop-down shows, the tables of the last run are printed again.
        if (drop_down_) {
            after_build(ui);
            return;
        }
        ListForm::press(button, ui);
        return;
    }
    if (button == "b_osszes" || button == "b_megsem") {
        const bool tick = button == "b_osszes";
        store::Cursor x =
            env().cursor(work_table(variant_ == LabourVariant::Report ? "MSX" : "MKX"));
        // All ticks are changed in one transaction, so the table is not committed with only some
        // of them set.
        store::Transaction tx(env());
        for (ItemRow& i : items_) {
            i.valaszt = tick;
            x.go(i.recno);
            if (!x.eof()) x.replace("valaszt", tick);
        }
        tx.commit();
        return;
    }
    if (button == "b_keres") {
        find_person(ui);
        return;
    }
    ListForm::press(button, ui);
}

// Going to the second page does nothing until a run has succeeded. Going back to the first closes
// the results, so the analytics need a new build before they can be opened again.
void LabourStatisticsForm::page_changed(int page, platform::prompt::Ui&) {
    if (page == 1 && !analytics_) return;
    page_ = page;
    if (page == 0) {
        leave_results();
        return;
    }
    // Entering the analytics after a run: the items in label order, the unsorted persons ticked.
    order_ = 0;
    store::Cursor x = env().cursor(work_table(variant_ == LabourVariant::Report ? "MSX" : "MKX"));
    store::Transaction tx(env());
    // Only items whose key starts with "HHH" are ticked here; ticks on the others stay as they
    // are. The reload has to come after this loop, otherwise the grid would show the old ticks and
    // order.
    for (x.go_top(); !x.eof(); x.skip())
        if (text::left(x.str("kulcs"), 3) == "HHH") x.replace("valaszt", true);
    tx.commit();
    load_items();
}

// Clears only the view's flags: the work tables, the ticks and the chosen person stay. With
// `analytics_` false, `page_enabled` refuses the second page, so `page_` has to return to 0 along
// with it.
void LabourStatisticsForm::leave_results() {
    analytics_ = false;
    drop_down_ = false;
    page_ = 0;
}

void LabourStatisticsForm::begin(platform::prompt::Ui&) {
    const bool report = variant_ == LabourVariant::Report;
    // Every work table of the form is made at set-up; the items and their ticks live as long
    // as the form.
    if (report) {
        env().create_work_table(labour_month_table(work_table("MST")));
        env().create_work_table(labour_month_table(work_table("MSS")));
        env().create_work_table(labour_analytics_table(work_table("MSA")));
    } else {
        env().create_work_table(notes_range_table(work_table("MKT")));
        env().create_work_table(labour_analytics_table(work_table("MKA")));
    }
    env().create_work_table(labour_list_table(work_table("MSL")));
    create_item_table(env(), work_table(report ? "MSX" : "MKX"), variant_);
    // The item table must exist by now, as this reads it through its index.
    load_items();
    leave_results();
}

void LabourStatisticsForm::load_items() {
    items_.clear();
    store::Cursor x = env().cursor(work_table(variant_ == LabourVariant::Report ? "MSX" : "MKX"));
    x.set_order(order_ == 0 ? "megn1" : "megn2");
    // The record number is kept with each row, as the tick handlers need it to find the record
    // again whatever the order.
    for (x.go_top(); !x.eof(); x.skip())
        items_.push_back({x.recno(), x.str("kulcs"), text::trim(x.str("megn1")),
                          text::trim(x.str("megn2")), x.logical("valaszt")});
}

// Gathers everything a run needs into one value, so the builder does not depend on the form.
// `month_table` is the table by month for the report but the range table for the notes.
LabourRunSettings LabourStatisticsForm::settings() const {
    LabourRunSettings s;
    s.variant = variant_;
    s.cazon = cazon();
    s.year = std::stoi(year());
    s.from_month = from_month();
    s.to_month = to_month();
    s.industry = industry_;
    s.today = today();
    s.data_dir = app().data_dir;
    const bool report = variant_ == LabourVariant::Report;
    s.month_table = work_table(report ? "MST" : "MKT");
    s.summary_table = work_table("MSS");
    s.analytics_table = work_table(report ? "MSA" : "MKA");
    s.item_table = work_table(report ? "MSX" : "MKX");
    return s;
}

bool LabourStatisticsForm::build(platform::prompt::Ui& ui) {
    // The old results are closed before anything is computed, so a run that ends early cannot
    // leave the analytics page open.
    leave_results();
    LabourRunSettings s = settings();
    read_previous_year(env().catalogue(), s);
    const LabourRunResult r =
        build_labour_statistics(env(), s, [&](const std::string& key) { show_progress(ui, key); });
    // A first month without payroll ends the run with a message; the remembered range and the
    // closed state stay untouched.
    if (r.no_payroll_in_from_month) {
        ui.message(k_notice,
                   cazon() + "/" + month_key(s.from_month) + " cégre/tárgyidőre nem számfejtett.");
        return false;
    }
    // The range is remembered for `edit`, which compares later month changes with it.
    run_from_ = s.from_month;
    run_to_ = s.to_month;
    analytics_ = true;
    drop_down_ = variant_ == LabourVariant::Report;
    return true;
}

// Evaluated at each print, so changing the drop-down after a run and pressing print gives the
// other table without a new build.
cards::ListForm::Output LabourStatisticsForm::output() const {
    if (variant_ == LabourVariant::Notes) return {"MKT", "", "mstkieg1"};
    if (kind() == 1) return {"MSS", "", "mstat2"};
    return {"MST", "evho", "mstat1"};
}

void LabourStatisticsForm::after_build(platform::prompt::Ui& ui) {
    print(ui, output());
}

void LabourStatisticsForm::find_person(platform::prompt::Ui& ui) {
    store::Cursor f = env().cursor("fotorzs");
    f.set_order("azon");
    // The finder is expected to leave the cursor on the chosen person, since the key and name are
    // read from that record. With no finder set, a cancelled search or a cursor at the end, the
    // message appears and any person chosen earlier is kept.
    if (!person_finder_ || !person_finder_(f, cazon(), ui) || f.eof()) {
        ui.message(k_notice, k_no_person);
        return;
    }
    // The key joins the first 5 characters of `nevind` and the whole `azon`;
    // `build_analytics_of_person` receives it in this form.
    person_key_ = text::left(f.str("nevind"), 5) + f.str("azon");
    person_name_ = text::trim(f.str("dnev")) + " " + text::trim(f.str("dnev1"));
}

void LabourStatisticsForm::analytics_print(platform::prompt::Ui& ui) {
    const bool report = variant_ == LabourVariant::Report;
    // Cleared before any check, so the drop-down disappears even when the print ends in a message.
    drop_down_ = false;
    long rows = 0;
    {
        // The block ends the transaction before the printing below, so the list is committed by
        // the time it is printed. The early returns leave before the list is built.
        store::Transaction tx(env());
        if (selection_ == 0) {
            // The check looks at the ticks in memory while the builder gets the item table, which
            // works only because the tick handlers write both.
            if (std::none_of(items_.begin(), items_.end(),
                             [](const ItemRow& i) { return i.valaszt; })) {
                ui.message(k_notice, k_no_item);
                return;
            }
            rows = build_analytics_by_items(env(), work_table(report ? "MSA" : "MKA"),
                                            work_table(report ? "MSX" : "MKX"),
                                            order_ == 0 ? "megn1" : "megn2", work_table("MSL"));
        } else {
            if (person_key_.empty()) return;
            rows = build_analytics_of_person(env(), work_table(report ? "MSA" : "MKA"), person_key_,
                                             work_table("MSL"));
        }
        tx.commit();
    }
    // A list without rows gives a message instead of an empty print.
    if (rows == 0) {
        ui.message(k_notice, k_nothing);
        return;
    }
    print(ui, {"MSL", "rmez", "mstata1"});
}

} // namespace dax::statistics
