/*
 * Prints a month's pay documents for casual workers chosen by a range of names. The month drives
 * the grid: start and the month box set `month_`, and build_codes then clears the bounds and lists
 * the workers. grid_select stores the bounds in `hvez`; collect reads them back, walks the listed
 * workers and fills two work tables in one transaction, one with a row per period and one with a
 * row of totals per worker. The chosen document decides which table and which layout go to the
 * report.
 */
#include "casual/pay_sheet_form.h"

#include <algorithm>
#include <map>
#include <set>

#include "app/workstation.h"
#include "casual/firm_periods.h"
#include "casual/list_range.h"
#include "casual/register_payslips.h"
#include "core/codepage.h"
#include "core/text.h"
#include "forms/values.h"
#include "platform/report/row_source.h"
#include "schema/widths.h"

namespace dax::casual {

namespace store = platform::store;
using forms::Value;

namespace {

constexpr int k_name_width = 92;
constexpr int k_address_width = 140;
constexpr int k_street_width = 90; // the seven parts of a worker's street, each in full

} // namespace

PaySheetForm::PaySheetForm(const forms::AppContext& app) : WorkingForm(app) {}

forms::Form PaySheetForm::layout() const {
    using forms::GridColumn;
    forms::Page p;
    p.add(forms::Grid{k_codes,
                      {GridColumn{"kod", "Kód", 15}, GridColumn{"nev", "Név/Megnevezés", 35},
                       GridColumn{"mgj", "Megjegyzés", 10}, GridColumn{"azon", "Azon", 15}}})
        .add(forms::SpinBox("honap", "Hónap", 0, 12))
        .add(forms::OptionGroup("dokumentum", "").in_a_row())
        .add(forms::TextBox("tol", "Tól", 15).readonly())
        .add(forms::TextBox("ig", "Ig", 15).readonly())
        .add(forms::Label("haladas", ""));
    return forms::Form(k_form, k_caption)
        .with_rights(k_right)
        .with_context()
        .page(std::move(p))
        .with_buttons({forms::Button::of("c_info"), forms::Button::of("c_exit")});
}

bool PaySheetForm::start(platform::prompt::Ui&) {
    clear_range(hvez());
    year_ = context_year(hvez(), app().fo_aktev);
    const MonthSpan span = period_months(env(), cazon(), year_, today());
    low_ = span.first;
    high_ = span.last;
    // Must be set before build_codes, which selects by it. All three numbers are 0 when no period
    // of the firm starts in the year.
    month_ = span.start;
    build_codes();
    return true;
}

// Drops the bounds together with the old lines, since a name picked from the former list may be
// missing from the new one.
void PaySheetForm::build_codes() {
    clear_range(hvez());
    codes_.clear();
    code_row_ = -1;
    const auto workers = firm_workers(env(), cazon());
    std::set<std::string> seen;
    for (const CasualPeriod& p : firm_periods(env(), cazon())) {
        // The insert stands last, so a worker is marked as seen only by a period that passed the
        // month test. With one period ending in March and two in April, the April list shows the
        // worker once; an insert made first would lose the line.
        if (p.ig.empty() || p.ig.month() != month_ || !seen.insert(p.azon).second) continue;
        Code c;
        c.azon = p.azon;
        // A worker missing from the map still gets a line, with the key alone filled in; collect
        // passes over it.
        if (auto w = workers.find(p.azon); w != workers.end()) {
            c.kod = text::left(w->second.nevind, 15);
            c.nev = w->second.tnev;
            c.szido = w->second.szido;
            if (!c.szido.empty()) c.mgj = c.szido.str();
        }
        codes_.push_back(std::move(c));
    }
    // Names sort by code page 1250 and equal codes by the worker's key, so namesakes keep a fixed
    // sequence.
    std::sort(codes_.begin(), codes_.end(), [](const Code& a, const Code& b) {
        const int k = core::compare_cp1250(text::trim_right(a.kod), text::trim_right(b.kod));
        return k != 0 ? k < 0 : a.azon < b.azon;
    });
    if (!codes_.empty()) code_row_ = 0;
}

// Fills both tables whichever document is chosen. A worker is taken when listed in `codes_`,
// present in the map and in `alkt`, and inside the bounds by name key.
void PaySheetForm::collect(platform::prompt::Ui& ui) {
    const ListRange r = read_range(hvez());
    if (const std::string e = range_errors(r, k_no_range); !e.empty()) {
        ui.message("HIBA", e);
        return;
    }
    const std::string bjx = app::work_table_name(app().workstation, "BJX");
    const std::string bj5 = app::work_table_name(app().workstation, "BJ5");
    store::TableDef sheet = detailed_payslip_table(env(), bjx);
    // These three are added to the payslip table's own columns and must keep the names under which
    // the rows are filled below.
    sheet.fields.push_back(store::C("irsz1", 4));
    sheet.fields.push_back(store::C("varos1", 50));
    sheet.fields.push_back(store::C("utca1", k_street_width));
    env().create_work_table(sheet);
    env().create_work_table(
        {bj5,
         {store::C("neviaz", 20), store::C("tnev", k_name_width), store::C("adosz", 11),
          store::C("evho", 6), store::C("cnev", env().def("ceg").field("nev")->width),
          store::C("ccim", k_address_width).cut(), store::C("adoig", 11), store::N("kifiz", 12),
          store::N("ktjegy", 12)},
         {{"neviaz", "neviaz"}}});
    sheet_lines_ = workers_ = 0;
    const Date datum = today();
    const int year = datum.empty() ? year_ : datum.year();
    const FirmLine firm = firm_line(env(), cazon());
    const auto people = firm_workers(env(), cazon());
    const DetailedPayslipLines lines(env(), cazon());
    {
        store::Transaction tx(env());
        store::Cursor a = env().cursor("alkt");
        a.set_order("azon");
        store::Cursor e = env().cursor("eber");
        e.set_order("azon");
        store::Cursor out = env().cursor(bjx);
        store::Cursor per = env().cursor(bj5);
        per.set_order("neviaz");
        for (const Code& c : codes_) {
            auto wk = people.find(c.azon);
            // The seek is more than a test: it puts `a` on the worker, and lines.line is handed
            // that cursor for each period.
            if (wk == people.end() || !a.seek_exact(c.azon)) continue;
            const CasualWorker& w = wk->second;
            // The bounds are codes cut to 15 characters while `nevind` is whole. Since within cuts
            // the key to the upper bound's length, the worker picked as upper bound is still
            // inside.
            if (!within(w.nevind, r.tol, r.ig)) continue;
            // Sorts by name and stays distinct through the worker's key: KOVACS with 0010007 gives
            // KOVAC0010007, and a name shorter than five characters is padded.
            const std::string neviaz =
                text::left(text::pad_right(w.nevind, 5), 5) + text::trim_right(w.azon);
            // In this index a worker's periods lie together, so the first other key ends the walk.
            for (e.seek(w.azon); !e.eof() && e.str("azon") == w.azon; e.skip()) {
                const Date t = e.date("tol");
                if (t.empty() || t.year() != year || t.month() != month_) continue;
                auto v = lines.line(e, a, datum);
                v["irsz1"] = w.irsz;
                v["varos1"] = w.varos;
                v["utca1"] = street_line(w);
                // Set after lines.line has built the row, so that this key is the one stored and
                // the sheet prints by name.
                v["rmez"] = neviaz;
                out.append(v);
                ++sheet_lines_;
                // The first period adds the worker's row and later ones find it. The sums then go
                // to the row `per` stands on, so the append must leave the cursor on the new row.
                // Two periods with 12000 and 8000 in `kifiz` end as 20000.
                if (!per.seek_exact(neviaz)) {
                    per.append({{"neviaz", neviaz},
                                {"tnev", w.tnev},
                                {"adosz", w.adosz},
                                {"evho", t.dtos().substr(0, 6)},
                                {"cnev", firm.nev},
                                {"ccim", firm.ccim},
                                {"adoig", firm.adoig}});
                    ++workers_;
                }
                per.replace("kifiz", per.num("kifiz") + e.num("kifiz"));
                per.replace("ktjegy", per.num("ktjegy") + e.num("ktjegy"));
            }
        }
        tx.commit();
    }
    const bool sheet_chosen = document_ == "1";
    app::OkfilResult o =
        app::okfil(env(), ui, app().workstation, app().workdir, sheet_chosen ? "BJX" : "BJ5");
    if (!o.ok || !o.table) return;
    // Each table has its own index name, so table and order must be switched together.
    o.table->set_order(sheet_chosen ? "rmez" : "neviaz");
    o.table->go_top();
    forms::ReportContext ctx = month_report_context();
    ctx.host = host_.get();
    ctx.reports_dir = reports_dir_;
    // Month 5 of 2024 gives 2024.05.
    ctx.period = std::to_string(year) + "." + text::two_digits(month_);
    platform::report::CursorSource rows(*o.table);
    forms::lst(ui, sheet_chosen ? "efoglx" : document_ == "2" ? "efoglxb" : "efoglx1", rows, ctx);
}

Value PaySheetForm::value(const std::string& box) const {
    if (box == "honap") return Decimal(month_);
    if (box == "tol") return read_range(hvez()).tol;
    if (box == "ig") return read_range(hvez()).ig;
    if (box == "dokumentum") return document_;
    return std::string();
}

bool PaySheetForm::edit(const std::string& box, const Value& v, platform::prompt::Ui&) {
    if (box == "honap") {
        // Input that is no number counts as 0. That is refused as long as the firm has periods in
        // the year; without them both limits are 0, and 0 is the one month accepted.
        const int m = static_cast<int>(forms::number_of(v).value_or(Decimal(0)).int_part());
        if (m < low_ || m > high_) return false;
        month_ = m;
        build_codes();
        return true;
    }
    if (box == "dokumentum") {
        const std::string d = forms::text_of(v);
        if (d != "1" && d != "2" && d != "3") return false;
        // Neither the list nor the bounds depend on the document, so both stay and the same range
        // can be printed in another form.
        document_ = d;
        return true;
    }
    return false;
}

forms::BoxState PaySheetForm::state(const std::string& box) const {
    forms::BoxState s;
    if (box == "tol" || box == "ig") s.read_only = true;
    return s;
}

std::vector<forms::Choice> PaySheetForm::choices(const std::string& box) const {
    if (box == "dokumentum")
        return forms::numbered({"Bérelszámolási lap", "Boritékos bérlap", "Kifizetési jegyzék"});
    return {};
}

std::optional<forms::SpinBounds> PaySheetForm::spin_bounds(const std::string& box) const {
    // Narrows the 0 to 12 of the layout to the same two limits that edit checks.
    if (box == "honap") return forms::SpinBounds{low_, high_};
    return std::nullopt;
}

int PaySheetForm::grid_rows(const std::string& grid) const {
    return grid == k_codes ? static_cast<int>(codes_.size()) : 0;
}

Value PaySheetForm::grid_value(const std::string& grid, int row, const std::string& column) const {
    if (grid != k_codes || row < 0 || row >= static_cast<int>(codes_.size())) return std::string();
    const Code& c = codes_[static_cast<std::size_t>(row)];
    if (column == "kod") return c.kod;
    if (column == "nev") return c.nev;
    if (column == "mgj") return c.mgj;
    if (column == "azon") return c.azon;
    return std::string();
}

int PaySheetForm::grid_current(const std::string& grid) const {
    return grid == k_codes ? code_row_ : -1;
}

void PaySheetForm::grid_select(const std::string& grid, int row, platform::prompt::Ui&) {
    if (grid != k_codes || row < 0 || row >= static_cast<int>(codes_.size())) return;
    code_row_ = row;
    const Code& c = codes_[static_cast<std::size_t>(row)];
    // The list is in name order alone, so the kind is fixed. The code is stored without its
    // trailing blanks, which would otherwise lengthen the upper bound and narrow the range.
    take_bound(hvez(), text::trim_right(c.kod), "DNEV", c.szido);
}

void PaySheetForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "c_info")
        collect(ui);
    else
        WorkingForm::press(button, ui);
}

} // namespace dax::casual
