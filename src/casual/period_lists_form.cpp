/*
 * Prints lists of a firm's casual work periods and of its payment days, grouped by worker or by
 * place. `start` sets the year and months, from which `gather_days` fills the day grid and the
 * `NP` work table and `build_codes` the code grid. Picking a code row puts a bound into the range
 * held in `hvez()`, which `inform` reads back to choose the periods for the `EA` and `EB` work
 * tables before printing one of them. Day ticks live in memory until `mark_days` copies them into
 * `NP`, so the daily list and the spreadsheet both call it first. Changing the months or the
 * grouping drops the bounds.
 */
#include "casual/period_lists_form.h"

#include <algorithm>
#include <set>

#include "app/workstation.h"
#include "casual/firm_periods.h"
#include "casual/list_range.h"
#include "core/codepage.h"
#include "core/text.h"
#include "forms/values.h"
#include "platform/report/row_source.h"
#include "schema/widths.h"

namespace dax::casual {

namespace store = platform::store;
using forms::Value;

namespace {

// Names and labels as wide as the register holds them, so that nothing is cut.
constexpr int k_name_width = 92;
constexpr int k_label_width = 104; // a name, a blank and a birth date
constexpr int k_query_width = 160;

// Entry g - 1 belongs to grouping g, so the order here must follow the grouping values; the option
// box and the query line both take their texts from it.
const char* const k_grouping_captions[] = {"ABC",         "Azonositó",  "Fizetési hely",
                                           "Gyűjtőhely",  "Költségnem", "Fizh.+Gyüjtőh",
                                           "Gyüjtőh+Fizh"};

// The amounts of the employee-side list.
const char* const k_employee_amounts[] = {"br_ber",   "egyeb", "ossz_jar", "jov_ado",
                                          "ny_15_95", "ny_8",  "tb_4",     "munv_jar",
                                          "ossz_lev", "utal",  "kifiz"};
// The names serve twice: `line_table` makes a column of each, and `inform` fills the same names as
// keys. A name changed here has to change there too.
const char* const k_employer_amounts[] = {"nybj24_0", "tegbj1_5", "pegbj0_5", "mpj1_0",
                                          "szak1_5",  "ktjegy",   "esz27"};

// Columns common to both list tables. `rmez1` and `rmez2` are the outer and inner group keys,
// `rmegn1` and `rmegn2` the labels printed for them.
std::vector<store::FieldDef> line_head(store::Database& env) {
    using store::C;
    using store::D;
    using store::N;
    // `rmez2` must hold the worker key made in `inform`: 5 characters of the sort name, 21 of
    // `azon` and a "*", 27 in all. Firm name and sort name take their widths from the register's
    // own definitions, so they follow a change there.
    return {C("azon", 21),
            C("rmez1", 34),
            C("rmegn1", k_label_width),
            C("rmez2", 28),
            C("rmegn2", k_label_width),
            C("dnev", k_name_width).cut(),
            C("cegnev", env.def("ceg").field("nev")->width),
            C("nevind", env.def("alkt").field("nevind")->width),
            C("lekerd", k_query_width),
            C("kod", 2),
            D("tol"),
            D("ig"),
            N("lednap", 10, 2)};
}

// The common columns followed by one numeric column for each of the `n` amount names; `n` must be
// the length of the array, which carries no end mark.
store::TableDef line_table(store::Database& env, const std::string& name,
                           const char* const* amounts, std::size_t n) {
    std::vector<store::FieldDef> f = line_head(env);
    for (std::size_t i = 0; i < n; ++i)
        f.push_back(store::N(amounts[i], 12));
    // The order `rmez1` sorts by the outer key and then the inner one, which keeps the lines of an
    // inner group together within their outer group.
    return {name, std::move(f), {{"azon", "azon"}, {"rmez1", "rmez1+rmez2"}, {"rmez2", "rmez2"}}};
}

// One row for each paid period. `DTOS` turns the date into year-month-day text, so the index runs
// by date and by sort name within a day. `valaszt` carries the tick that `mark_days` writes and
// the daily list filters on.
store::TableDef daily_table(store::Database& env, const std::string& name) {
    using store::C;
    using store::D;
    using store::N;
    return {name,
            {C("cegnev", env.def("ceg").field("nev")->width), D("datum"), C("nevind", 10).cut(),
             C("dnev", k_name_width).cut(), C("azon", schema::k_azon_width), C("adosz", 11),
             N("kifiz", 10), store::L("valaszt"), N("lednap", 10, 2)},
            {{"datum", "DTOS(datum)+nevind"}}};
}

// A contribution as a whole amount: base 12 345 at "0.015" is 185.175, rounded to 185. The rate
// comes as text so that no binary fraction enters the product.
Decimal share(Decimal base, const char* rate) {
    return (base * Decimal::parse(rate)).round(0);
}

// An empty date gives 0, which lies below any range that starts at month 1 or later, so periods
// without that date drop out of the month tests without a check of their own.
int month_of(const Date& d) {
    return d.empty() ? 0 : d.month();
}

} // namespace

// Groupings count from 1; a number outside 1 to 7 gives an empty text instead of reading past the
// array.
std::string PeriodListsForm::grouping_caption(int g) {
    return g >= 1 && g <= 7 ? k_grouping_captions[g - 1] : std::string();
}

PeriodListsForm::PeriodListsForm(const forms::AppContext& app) : WorkingForm(app) {}

// The month boxes are laid out with 0 to 12, but `spin_bounds` gives the narrower limits of the
// firm's periods and `edit` refuses months beyond them. The payment day part is hidden by `state`
// while there are no days.
forms::Form PeriodListsForm::layout() const {
    using forms::BoxKind;
    using forms::GridColumn;
    forms::Page p;
    p.add(forms::Grid{k_codes,
                      {GridColumn{"kod", "Kód", 15}, GridColumn{"nev", "Név/Megnevezés", 35},
                       GridColumn{"mgj", "Megjegyzés", 10}}})
        .add(forms::SpinBox("tolho", "Hónap tól-ig", 0, 12))
        .add(forms::SpinBox("igho", "", 0, 12))
        .add(forms::OptionGroup("csoport", ""))
        .column_break()
        .add(forms::TextBox("tol", "Tól", 15).readonly())
        .add(forms::TextBox("ig", "Ig", 15).readonly())
        .add(forms::OptionGroup("lista", ""))
        .add(forms::Label("haladas", ""))
        .group("Napi fizetési jegyzékhez")
        .add(forms::Grid{k_days,
                         {GridColumn{"datum", "Dátum", 10, BoxKind::Date},
                          GridColumn{"valaszt", "Választ", 7, BoxKind::Check, 0, true}}})
        .add(forms::Button::own("napi_info", "Inform."))
        .add(forms::Button::of("c_sum"))
        .add(forms::Button::of("exbe"));
    return forms::Form(k_form, k_caption)
        .with_rights(k_right)
        .with_context()
        .page(std::move(p))
        .with_buttons({forms::Button::of("c_keres"), forms::Button::of("c_info"),
                       forms::Button::of("c_megs"), forms::Button::of("c_exit")});
}

// The order matters: the year is needed for the month span, the months for `gather_days`, and the
// months and the grouping for `build_codes`.
bool PeriodListsForm::start(platform::prompt::Ui&) {
    // The bounds are kept in `hvez()` and not in the form, so any still there are dropped before
    // the first row is picked.
    clear_range(hvez());
    year_ = context_year(hvez(), app().fo_aktev);
    const MonthSpan span = period_months(env(), cazon(), year_, today());
    // The span gives the limits for the month boxes, and both months open on its `start` month.
    low_ = span.first;
    high_ = span.last;
    m1_ = m2_ = span.start;
    gather_days();
    grouping_ = Abc;
    build_codes();
    return true;
}

// The workstation is part of the name; the codes used here ("NP", "EA", "EB") are the ones later
// given to `okfil` with the same workstation.
std::string PeriodListsForm::table(const char* code) const {
    return app::work_table_name(app().workstation, code);
}

// ------------------------------------------------------------------------------- code list

void PeriodListsForm::build_codes() {
    // Bounds taken under the former grouping would name another field, so they go before the list
    // is made anew.
    clear_range(hvez());
    codes_.clear();
    code_row_ = -1;
    const auto workers = firm_workers(env(), cazon());
    // Place names are loaded just for the groupings that show them. A paired grouping shows the
    // name of its first place, so one lookup is enough.
    std::map<std::string, std::string> names;
    if (grouping_ == PayingPlace || grouping_ == PayingAndCollection)
        names = place_names(env(), "fizhkod", cazon());
    else if (grouping_ == CollectionPlace || grouping_ == CollectionAndPaying)
        names = place_names(env(), "gyhely", cazon());
    else if (grouping_ == CostPlace)
        names = place_names(env(), "khelykod", cazon());
    // Holds the keys already listed: many periods of one worker or place give a single row, filled
    // from the first of them.
    std::set<std::string> seen;
    for (const CasualPeriod& p : firm_periods(env(), cazon())) {
        // The month of the last day decides: with months 3 to 3, a period from the end of February
        // to 2 March gives its code, one ending in April does not.
        const int m = month_of(p.ig);
        if (m < m1_ || m > m2_) continue;
        Code c;
        std::string distinct;
        switch (grouping_) {
        case Abc:
        case Id: {
            // The key is `azon` under the name grouping too, so two workers with the same name
            // keep a row each.
            distinct = p.azon;
            auto w = workers.find(p.azon);
            c.azon = p.azon;
            if (w != workers.end()) {
                c.nev = w->second.tnev;
                c.szido = w->second.szido;
                if (!c.szido.empty()) c.mgj = c.szido.str();
            }
            // A worker missing from the register still gets a row: under the id grouping with his
            // `azon`, under the name grouping with an empty code.
            c.kod = grouping_ == Id      ? p.azon
                    : w != workers.end() ? text::left(w->second.nevind, 15)
                                         : std::string();
            break;
        }
        case PayingPlace:
            c.kod = distinct = p.fh;
            c.nev = name_of(names, p.fh);
            break;
        case CollectionPlace:
            c.kod = distinct = p.gyhely;
            c.nev = name_of(names, p.gyhely);
            break;
        case CostPlace:
            c.kod = distinct = p.khely;
            c.nev = name_of(names, p.khely);
            break;
        case PayingAndCollection:
            // Each half is padded to 6 characters so that the second always starts at the seventh:
            // "12" and "7" give "12", four blanks, "7", five blanks. `take_row` relies on this
            // when it cuts the first place off again.
            c.kod = distinct = text::pad_right(p.fh, 6) + text::pad_right(p.gyhely, 6);
            c.nev = name_of(names, p.fh);
            break;
        case CollectionAndPaying:
            c.kod = distinct = text::pad_right(p.gyhely, 6) + text::pad_right(p.fh, 6);
            c.nev = name_of(names, p.gyhely);
            break;
        }
        if (!seen.insert(distinct).second) continue;
        codes_.push_back(std::move(c));
    }
    // Trailing blanks are left out of the comparison, so padding has no effect on the order. The
    // sort is stable: rows with equal codes, such as namesakes, stay in the order of the periods.
    std::stable_sort(codes_.begin(), codes_.end(), [](const Code& a, const Code& b) {
        return core::compare_cp1250(text::trim_right(a.kod), text::trim_right(b.kod)) < 0;
    });
    // The first row becomes current, but no bound is taken from it; that needs a selection or a
    // search.
    if (!codes_.empty()) code_row_ = 0;
}

// Turns a code row into a range bound together with a tag for the field it applies to. `inform`
// picks the field to compare by the same tags, so a new grouping needs both places. `keep_full` is
// handed on as it came: true from `find`, false from `grid_select`. A row outside the list does
// nothing.
void PeriodListsForm::take_row(int row, bool keep_full) {
    if (row < 0 || row >= static_cast<int>(codes_.size())) return;
    const Code& c = codes_[static_cast<std::size_t>(row)];
    const std::string kod = text::trim_right(c.kod);
    switch (grouping_) {
    case Abc:
        // The birth date goes along with the name because a name alone does not tell namesakes
        // apart; `inform` compares it when the range stands for one of them.
        take_bound(hvez(), kod, "DNEV", c.szido, keep_full);
        break;
    case Id:
        take_bound(hvez(), kod, "AZON", Date(), keep_full);
        break;
    case PayingPlace:
    // Under a paired grouping the range covers the first place only; the second place groups the
    // lines but does not limit them.
    case PayingAndCollection:
        take_bound(hvez(), text::trim_right(text::left(c.kod, 6)), "FH", Date(), keep_full);
        break;
    case CollectionPlace:
    case CollectionAndPaying:
        take_bound(hvez(), text::trim_right(text::left(c.kod, 6)), "GYHE", Date(), keep_full);
        break;
    case CostPlace:
        take_bound(hvez(), text::trim_right(text::left(c.kod, 7)), "KHEL", Date(), keep_full);
        break;
    }
}

// Without a chosen worker nothing changes, and neither does it when no row of the list matches, as
// when the worker has no period in the months shown.
void PeriodListsForm::find(platform::prompt::Ui& ui) {
    const auto picker = find_casual_worker(env(), cazon(), finder_, ui);
    if (!picker) return;
    // The code list moves to the found worker's row: his own under the name and id groupings,
    // his place's under the others.
    const std::string azon = picker->str("azon");
    std::string place;
    if (grouping_ == PayingPlace || grouping_ == PayingAndCollection) place = picker->str("fh");
    if (grouping_ == CollectionPlace || grouping_ == CollectionAndPaying)
        place = picker->str("gyhely");
    if (grouping_ == CostPlace) place = picker->str("khely");
    for (int i = 0; i < static_cast<int>(codes_.size()); ++i) {
        const Code& c = codes_[static_cast<std::size_t>(i)];
        // Only the front of a place code is compared, since a paired code has a second place
        // behind the first. The first matching row is taken, whatever its second place.
        const bool match = grouping_ == Abc || grouping_ == Id
                               ? c.azon == azon
                               : text::trim_right(text::left(c.kod, text::width(place))) ==
                                     text::trim_right(place);
        if (!match) continue;
        code_row_ = i;
        take_row(i, true);
        return;
    }
}

// ------------------------------------------------------------------------------- payment days

void PeriodListsForm::gather_days() {
    // Makes the day grid and the `NP` table afresh from the periods of the year. Ticks do not
    // survive this, as the days they belonged to may be gone.
    days_.clear();
    ticks_.clear();
    day_row_ = -1;
    const std::string np = table("NP");
    // Done before the month check, so that with a month at 0 the table is there but empty instead
    // of keeping the rows of the former months.
    env().create_work_table(daily_table(env(), np));
    if (m1_ == 0 || m2_ == 0) return;
    // A period may start in the month before the one it ends in, so the starting month is tested
    // against a range one month wider, kept within 1 to 12: months 3 to 4 admit starts from 2 to
    // 5. The exact limit is the test on the ending month below.
    const int from = std::max(1, m1_ - 1), to = std::min(12, m2_ + 1);
    const auto workers = firm_workers(env(), cazon());
    const std::string cegnev = firm_line(env(), cazon()).nev;
    std::set<Date> days;
    store::Transaction tx(env());
    store::Cursor w = env().cursor(np);
    for (const CasualPeriod& p : firm_periods(env(), cazon())) {
        if (p.tol.empty() || p.tol.year() != year_) continue;
        const int start = p.tol.month();
        if (start < from || start > to) continue;
        // A period with neither cash nor transfer gives no payment day; one of the two being
        // nonzero is enough.
        if (p.num("kifiz").is_zero() && p.num("utal").is_zero()) continue;
        const int end = month_of(p.ig);
        if (end < m1_ || end > m2_) continue;
        progress_ = text::trim(p.azon);
        // The last day of the period counts as its payment day. The set keeps each day once and in
        // ascending order, while the table gets a row for every period.
        days.insert(p.ig);
        auto wk = workers.find(p.azon);
        const bool has = wk != workers.end();
        w.append({{"cegnev", cegnev},
                  {"datum", p.ig},
                  {"nevind", has ? text::left(wk->second.nevind, 10) : std::string()},
                  {"dnev", has ? wk->second.tnev : std::string()},
                  {"azon", p.azon},
                  {"adosz", has ? wk->second.adosz : std::string()},
                  {"kifiz", p.num("kifiz")},
                  {"valaszt", false},
                  {"lednap", p.num("lednap")}});
    }
    tx.commit();
    progress_.clear();
    days_.assign(days.begin(), days.end());
    // `ticks_` runs parallel to `days_`: the same index means the same day, so the two must always
    // be resized together.
    ticks_.assign(days_.size(), false);
    if (!days_.empty()) day_row_ = 0;
    clear_range(hvez());
}

// A date that is not among the listed days counts as not ticked.
bool PeriodListsForm::ticked(const Date& d) const {
    for (std::size_t i = 0; i < days_.size(); ++i)
        if (ticks_[i] && days_[i] == d) return true;
    return false;
}

// Copies the ticks of the grid into `NP` and tells whether any row is marked. On false the message
// has already been shown, so the callers just return.
bool PeriodListsForm::mark_days(platform::prompt::Ui& ui) {
    const std::string np = table("NP");
    long marked = 0;
    if (env().has_work_table(np)) {
        store::Transaction tx(env());
        store::Cursor w = env().cursor(np);
        for (w.go_top(); !w.eof(); w.skip()) {
            const bool on = ticked(w.date("datum"));
            // The unticked state is written as well, which clears marks left from an earlier run.
            w.replace("valaszt", on);
            if (on) ++marked;
        }
        tx.commit();
    }
    if (marked == 0) {
        ui.message("HIBA", k_no_day);
        return false;
    }
    return true;
}

void PeriodListsForm::daily_list(platform::prompt::Ui& ui) {
    if (!mark_days(ui)) return;
    app::OkfilResult o = app::okfil(env(), ui, app().workstation, app().workdir, "NP");
    if (!o.ok || !o.table) return;
    // Order and filter are set before `go_top`, so that the report starts on the first ticked row
    // in date order.
    o.table->set_order("datum");
    o.table->set_filter([](const store::Cursor& c) { return c.logical("valaszt"); });
    o.table->go_top();
    platform::report::CursorSource rows(*o.table);
    forms::lst(ui, "efogl3", rows, report_context());
}

// Copies the register records of the workers paid on the ticked days into a work table and passes
// its name to the copy dialog.
void PeriodListsForm::spreadsheet(platform::prompt::Ui& ui) {
    if (!mark_days(ui)) return;
    // A set, so a worker with several ticked periods is exported once; the rows come out in the
    // order of `azon`.
    std::set<std::string> paid;
    {
        store::Cursor w = env().cursor(table("NP"));
        for (w.go_top(); !w.eof(); w.skip())
            if (w.logical("valaszt")) paid.insert(w.str("azon"));
    }
    const std::string name = table("WX2");
    const store::TableDef& alkt = env().def("alkt");
    // Takes over the field list of `alkt` as it stands, so a field added to the register reaches
    // the spreadsheet with no change here. No index is defined.
    env().create_work_table({name, alkt.fields, {}});
    {
        store::Transaction tx(env());
        store::Cursor a = env().cursor("alkt");
        a.set_order("azon");
        store::Cursor out = env().cursor(name);
        for (const std::string& azon : paid) {
            // An `azon` that has no record in the register is left out.
            if (!a.seek_exact(azon)) continue;
            std::map<std::string, Value> v;
            for (const store::FieldDef& f : alkt.fields)
                v[f.name] = a.get(f.name);
            out.append(v);
        }
        tx.commit();
    }
    // Without a copy dialog set the work table is still made, but nothing is offered for saving.
    if (copy_dialog_) copy_dialog_(env(), forms::TableCopyRequest{name, "XLS", 0, {}}, ui);
}

// ------------------------------------------------------------------------------- the lists

std::string PeriodListsForm::lekerd() const {
    // Describes the query for the list: grouping 1, months 3 and 4 and bounds A and K give "ABC;
    // Hónap=3-4;A-K".
    const ListRange r = read_range(hvez());
    return grouping_caption(grouping_) + ";" + " Hónap=" + std::to_string(m1_) + "-" +
           std::to_string(m2_) + ";" + r.tol + "-" + r.ig;
}

void PeriodListsForm::inform(platform::prompt::Ui& ui) {
    // A second start during a run returns at once; `state` also disables the button for that time.
    if (running_) return;
    const std::string ea = table("EA"), eb = table("EB");
    // Both tables are recreated before the range is checked, so a refused range leaves them empty
    // with `built_` at 0, not with the lines of an earlier query.
    env().create_work_table(
        line_table(env(), ea, k_employee_amounts, std::size(k_employee_amounts)));
    env().create_work_table(
        line_table(env(), eb, k_employer_amounts, std::size(k_employer_amounts)));
    built_ = 0;
    const ListRange r = read_range(hvez());
    if (const std::string e = range_errors(r, k_no_range); !e.empty()) {
        ui.message("HIBA", e);
        return;
    }
    // With no day ticked the days do not limit the list; a single tick narrows it to periods whose
    // last day is ticked.
    const bool any_day = std::find(ticks_.begin(), ticks_.end(), true) != ticks_.end();
    running_ = true;
    const auto workers = firm_workers(env(), cazon());
    const auto fh_names = place_names(env(), "fizhkod", cazon());
    const auto gy_names = place_names(env(), "gyhely", cazon());
    const auto kh_names = place_names(env(), "khelykod", cazon());
    const std::string cegnev = firm_line(env(), cazon()).nev;
    const std::string query = lekerd();
    const std::vector<CasualPeriod> periods = firm_periods(env(), cazon());
    // Stands in for a worker missing from the register, so his periods can still be listed with
    // blank names. It must outlive the loop, which holds a reference to it.
    const CasualWorker none;
    {
        store::Transaction tx(env());
        store::Cursor a = env().cursor(ea);
        store::Cursor b = env().cursor(eb);
        long n = 0;
        for (const CasualPeriod& p : periods) {
            ++n;
            progress_ = std::to_string(n);
            ui.progress(progress_, n, static_cast<long>(periods.size()));
            // Here the month of the first day decides, while the code list goes by the last day.
            const int start = month_of(p.tol);
            if (start < m1_ || start > m2_) continue;
            if (any_day && !ticked(p.ig)) continue;
            auto wk = workers.find(p.azon);
            const CasualWorker& w = wk == workers.end() ? none : wk->second;
            // A name range runs over the sort name. When it stands for one namesake, the birth
            // date must agree as well.
            if (r.ordx == "DNEV") {
                if (!within(w.nevind, r.tol, r.ig)) continue;
                if (r.one_namesake() && w.szido != r.wd1) continue;
            } else {
                // The tag set by `take_row` picks the field to compare; any other tag falls back
                // to `azon`.
                const std::string& key = r.ordx == "GYHE"   ? p.gyhely
                                         : r.ordx == "KHEL" ? p.khely
                                         : r.ordx == "FH"   ? p.fh
                                                            : p.azon;
                if (!within(key, r.tol, r.ig)) continue;
            }
            // Sorts workers by the first five characters of the sort name, then by `azon`, which
            // keeps apart workers whose names begin alike. "AB" and "12" give "AB", three blanks,
            // "12", nineteen blanks and "*".
            const std::string worker_key =
                text::left(text::pad_right(w.nevind, 5), 5) + text::pad_right(p.azon, 21) + "*";
            const std::string born = w.szido.empty() ? std::string() : w.szido.str();
            std::string rmez1, rmegn1, rmez2, rmegn2;
            // True when the worker is the outer group and the paying place the inner one; false
            // when a place is outside and the worker within it.
            bool worker_outer = false;
            const std::string fh_name = name_of(fh_names, p.fh);
            const std::string gy_name = name_of(gy_names, p.gyhely);
            switch (grouping_) {
            case Abc:
                rmez1 = text::pad_right(p.azon, 21);
                worker_outer = true;
                break;
            case Id:
                rmez1 = worker_key;
                worker_outer = true;
                break;
            case PayingPlace:
                rmez1 = p.fh;
                rmegn1 = fh_name;
                break;
            case CollectionPlace:
                rmez1 = p.gyhely;
                rmegn1 = gy_name;
                break;
            case CostPlace:
                rmez1 = p.khely;
                rmegn1 = name_of(kh_names, p.khely);
                break;
            case PayingAndCollection:
                rmez1 = p.fh + ";" + p.gyhely;
                rmegn1 = fh_name + ";" + gy_name;
                break;
            case CollectionAndPaying:
                rmez1 = p.gyhely + ";" + p.fh;
                rmegn1 = gy_name + ";" + fh_name;
                break;
            }
            if (worker_outer) {
                rmez2 = p.fh;
                rmegn2 = fh_name;
            } else {
                rmez2 = worker_key;
            }
            // One map serves both tables: the employee line is appended first, then its amounts
            // are replaced by the employer ones.
            std::map<std::string, Value> v = {{"azon", p.azon},
                                              {"rmez1", rmez1},
                                              {"rmez2", rmez2},
                                              {"dnev", w.tnev},
                                              {"cegnev", cegnev},
                                              {"nevind", w.nevind},
                                              {"lekerd", query},
                                              {"kod", p.kod},
                                              {"tol", p.tol},
                                              {"ig", p.ig},
                                              {"lednap", p.num("lednap")}};
            // The worker's label carries his birth date on the employee-side list only.
            auto put_labels = [&](bool with_birth) {
                // The trim removes the blank left behind when there is no birth date.
                const std::string label =
                    with_birth ? text::trim_right(w.tnev + " " + born) : w.tnev;
                v["rmegn1"] = worker_outer ? label : rmegn1;
                v["rmegn2"] = worker_outer ? rmegn2 : label;
            };
            put_labels(true);
            const Decimal bber = p.num("bber"), oszjar = p.num("oszjar");
            v["br_ber"] = bber;
            // What remains of the total income beside the wage: 120 000 less 100 000 gives 20 000.
            v["egyeb"] = oszjar - bber;
            v["ossz_jar"] = oszjar;
            v["jov_ado"] = p.num("jovado");
            // Some columns add up two fields of the period, and their names differ from the field
            // names, so this mapping is what ties a printed column to the register.
            v["ny_15_95"] = p.num("ny8ft") + p.num("ny2ft");
            v["ny_8"] = p.num("ny6ft");
            v["tb_4"] = p.num("tb3ft") + p.num("tb2ft");
            v["munv_jar"] = p.num("munjar") + p.num("valljar");
            v["ossz_lev"] = p.num("sumlev");
            v["utal"] = p.num("utal");
            v["kifiz"] = p.num("kifiz");
            a.append(v);
            // The employer table has no such columns, so they are removed before the map is used
            // again.
            for (const char* f : k_employee_amounts)
                v.erase(f);
            put_labels(false);
            const Decimal base = p.num("ny33alap"), esz27 = p.num("esz27");
            // Each share is rounded by itself: a base of 100 000 gives 24 000, 1 500 and 500.
            const Decimal nybj = share(base, "0.24"), tegbj = share(base, "0.015"),
                          pegbj = share(base, "0.005");
            v["nybj24_0"] = nybj;
            v["tegbj1_5"] = tegbj;
            v["pegbj0_5"] = pegbj;
            // The remainder of `esz27` after the three shares, which also takes up their rounding:
            // 27 000 less 24 000, 1 500 and 500 leaves 1 000. With 25 000 the result would be -1
            // 000 and 0 is written. `szak1_5` is not part of this subtraction.
            v["mpj1_0"] = std::max(Decimal(0), esz27 - nybj - tegbj - pegbj);
            v["szak1_5"] = share(base, "0.015");
            v["ktjegy"] = p.num("ktjegy");
            v["esz27"] = esz27;
            b.append(v);
            // Counts the periods listed; each has one line in either table.
            ++built_;
        }
        tx.commit();
    }
    // Cleared before the report opens, so the button works again as soon as the tables are ready.
    running_ = false;
    progress_.clear();
    ui.progress("", 0, 0);
    // Lists "1" and "3" print the same employee table through different reports; "2" alone uses
    // the employer table.
    const char* code = list_ == "2" ? "EB" : "EA";
    const char* report = list_ == "2" ? "efogl2" : list_ == "3" ? "efogl1on" : "efogl1";
    app::OkfilResult o = app::okfil(env(), ui, app().workstation, app().workdir, code);
    if (!o.ok || !o.table) return;
    o.table->set_order("rmez1");
    o.table->go_top();
    platform::report::CursorSource rows(*o.table);
    forms::lst(ui, report, rows, report_context());
}

// Extends the month report context with the host, the report directory and the period text: months
// 3 and 4 of 2020 give "2020.03-2020.04", a single month just "2020.03". The host is passed as a
// plain pointer and stays with the form.
forms::ReportContext PeriodListsForm::report_context() const {
    forms::ReportContext ctx = month_report_context();
    ctx.host = host_.get();
    ctx.reports_dir = reports_dir_;
    auto month = [&](int m) { return std::to_string(year_) + "." + text::two_digits(m); };
    ctx.period = m1_ == m2_ ? month(m1_) : month(m1_) + "-" + month(m2_);
    return ctx;
}

// Takes back the ticks and the bounds; months, grouping and chosen list stay as they are.
void PeriodListsForm::cancel() {
    std::fill(ticks_.begin(), ticks_.end(), false);
    clear_range(hvez());
}

// ------------------------------------------------------------------------------- the view

Value PeriodListsForm::value(const std::string& box) const {
    if (box == "tolho") return Decimal(m1_);
    if (box == "igho") return Decimal(m2_);
    if (box == "csoport") return std::to_string(grouping_);
    if (box == "lista") return list_;
    // The bounds are read from `hvez()` at each call, so the boxes show a newly picked row with no
    // copy to keep in step.
    if (box == "tol") return read_range(hvez()).tol;
    if (box == "ig") return read_range(hvez()).ig;
    if (box == "haladas") return progress_;
    return std::string();
}

// False means the value was refused and nothing changed.
bool PeriodListsForm::edit(const std::string& box, const Value& v, platform::prompt::Ui&) {
    if (box == "tolho" || box == "igho") {
        // A value that is no number counts as 0 and so passes only if 0 lies within the limits.
        const int m = static_cast<int>(forms::number_of(v).value_or(Decimal(0)).int_part());
        if (m < low_ || m > high_) return false;
        (box == "tolho" ? m1_ : m2_) = m;
        // The payment days depend on the months, so they are gathered again, which also drops the
        // ticks.
        gather_days();
        return true;
    }
    if (box == "csoport") {
        const int g = static_cast<int>(forms::number_of(v).value_or(Decimal(0)).int_part());
        // The range test relies on the grouping values being consecutive from `Abc` to
        // `CollectionAndPaying`.
        if (g < Abc || g > CollectionAndPaying) return false;
        grouping_ = g;
        build_codes();
        return true;
    }
    if (box == "lista") {
        const std::string l = forms::text_of(v);
        if (l != "1" && l != "2" && l != "3") return false;
        list_ = l;
        return true;
    }
    return false;
}

std::vector<forms::Choice> PeriodListsForm::choices(const std::string& box) const {
    // Listed in the order of the grouping values, as `edit` stores the chosen number directly.
    if (box == "csoport")
        return forms::numbered({k_grouping_captions[0], k_grouping_captions[1],
                                k_grouping_captions[2], k_grouping_captions[3],
                                k_grouping_captions[4], k_grouping_captions[5],
                                k_grouping_captions[6]});
    if (box == "lista") return forms::numbered({"Dolgozói", "Munkáltatói", "Dolgozó végössz.nélk"});
    return {};
}

std::optional<forms::SpinBounds> PeriodListsForm::spin_bounds(const std::string& box) const {
    if (box == "tolho" || box == "igho") return forms::SpinBounds{low_, high_};
    return std::nullopt;
}

forms::BoxState PeriodListsForm::state(const std::string& box) const {
    forms::BoxState s;
    // With no payment days the grid and the three buttons that work on it disappear together.
    if (box == k_days || box == "napi_info" || box == "c_sum" || box == "exbe")
        s.visible = !days_.empty();
    if (box == "c_info") s.enabled = !running_;
    if (box == "tol" || box == "ig") s.read_only = true;
    return s;
}

int PeriodListsForm::grid_rows(const std::string& grid) const {
    if (grid == k_codes) return static_cast<int>(codes_.size());
    if (grid == k_days) return static_cast<int>(days_.size());
    return 0;
}

Value PeriodListsForm::grid_value(const std::string& grid, int row,
                                  const std::string& column) const {
    // A negative row, one past the end or an unknown column gives an empty text.
    if (row < 0) return std::string();
    const auto r = static_cast<std::size_t>(row);
    if (grid == k_codes && r < codes_.size()) {
        if (column == "kod") return codes_[r].kod;
        if (column == "nev") return codes_[r].nev;
        if (column == "mgj") return codes_[r].mgj;
    }
    if (grid == k_days && r < days_.size()) {
        if (column == "datum") return days_[r];
        if (column == "valaszt") return static_cast<bool>(ticks_[r]);
    }
    return std::string();
}

// -1 stands for no current row, for an empty list as well as an unknown grid.
int PeriodListsForm::grid_current(const std::string& grid) const {
    if (grid == k_codes) return code_row_;
    if (grid == k_days) return day_row_;
    return -1;
}

// Selecting a code row also takes it as a bound, so it changes the query; selecting a day only
// moves the current row, and ticking goes through `grid_edit`.
void PeriodListsForm::grid_select(const std::string& grid, int row, platform::prompt::Ui&) {
    if (grid == k_codes && row >= 0 && row < static_cast<int>(codes_.size())) {
        code_row_ = row;
        take_row(row, false);
    }
    if (grid == k_days && row >= 0 && row < static_cast<int>(days_.size())) day_row_ = row;
}

// Only the tick column of the day grid accepts input. The tick stays in memory until a list is
// asked for.
bool PeriodListsForm::grid_edit(const std::string& grid, int row, const std::string& column,
                                const Value& v, platform::prompt::Ui&) {
    if (grid != k_days || column != "valaszt" || row < 0 || row >= static_cast<int>(days_.size()))
        return false;
    ticks_[static_cast<std::size_t>(row)] = forms::bool_of(v);
    return true;
}

// Buttons without a branch here, `c_exit` among them, are left to the base form.
void PeriodListsForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "c_info")
        inform(ui);
    else if (button == "napi_info")
        daily_list(ui);
    else if (button == "c_sum")
        std::fill(ticks_.begin(), ticks_.end(), true);
    else if (button == "exbe")
        spreadsheet(ui);
    else if (button == "c_keres")
        find(ui);
    else if (button == "c_megs")
        cancel();
    else
        WorkingForm::press(button, ui);
}

} // namespace dax::casual
