/*
 * Lets the user choose a month and tick funds, then writes one work-table row per matching pay
 * record and prints the table. `start` has to run first, because it finds the month limits that
 * `edit` checks against. `inform` drives the output: it calls `build`, opens the finished table
 * and hands it to the report. The month and the ticks in `funds_` are the state that the boxes,
 * the grid and `build` share.
 */
#include "accounting/pension_fund_list.h"

#include "accounting/people.h"
#include "accounting/report_context.h"
#include "app/workstation.h"
#include "core/text.h"
#include "forms/values.h"
#include "platform/report/row_source.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"

namespace dax::accounting {

namespace store = platform::store;
using forms::Value;

PensionFundListForm::PensionFundListForm(const forms::AppContext& app) : WorkingForm(app) {}

forms::Form PensionFundListForm::layout() const {
    forms::Page p("");
    p.add(forms::NumBox("honap", "Hónap", 2))
        .add(forms::Label("status", ""))
        .add(forms::Grid{"mp",
                         {{"mpaz", "Mpaz", 4},
                          {"nev", "Pénztár neve", 40},
                          {"valaszt", "Választ", 6, forms::BoxKind::Check, 0, true}}})
        .add(forms::ComboBox("lista", "", 24));
    return forms::Form(k_form, "Havi nyugdijpénztári adatok")
        .with_rights("MPLS")
        .page(std::move(p))
        .with_context()
        .with_buttons({forms::Button::of("c_info"), forms::Button::of("c_megs"),
                       forms::Button::of("c_sum"), forms::Button::of("c_exit")});
}

// Probes the twelve months of the working year for pay records of the firm. Only the first and
// last hits are kept, so gaps stay selectable: records in March, April and June give the limits 3
// to 6, and choosing May simply yields an empty list.
bool PensionFundListForm::start(platform::prompt::Ui&) {
    funds_.clear();
    const std::string year = evho().substr(0, 4);
    store::Cursor ber = env().cursor("ber");
    ber.set_order("datum");
    low_ = high_ = month_ = 0;
    for (int m = 1; m <= 12; ++m) {
        if (!ber.seek(cazon() + year + text::two_digits(m))) continue;
        if (low_ == 0) low_ = m;
        high_ = m;
    }
    // The last month with records is the default, and the month of the working date replaces it
    // when it lies within the limits. With limits 3 to 6, a working date in May opens on 5 and one
    // in September on 6.
    month_ = high_;
    const Date t = today();
    if (low_ > 0 && !t.empty() && t.month() >= low_ && t.month() <= high_) month_ = t.month();
    return true;
}

Value PensionFundListForm::value(const std::string& box) const {
    if (box == "honap") return Decimal(month_);
    if (box == "status") return status_;
    if (box == "lista") return std::string(per_fund_ ? "mpls1" : "mpls");
    return std::string();
}

bool PensionFundListForm::edit(const std::string& box, const Value& v, platform::prompt::Ui& ui) {
    if (box == "honap") {
        const auto n = forms::number_of(v);
        // A value that is no whole number becomes -1, which is below every possible `low_` and so
        // is refused like a month out of range. Without pay records both limits are 0, and only 0
        // is accepted.
        const int m = n && n->is_integer() ? static_cast<int>(n->raw() / Decimal::k_scale) : -1;
        if (m < low_ || m > high_) {
            ui.message("HIBA", "Hibás választás.");
            return false;
        }
        month_ = m;
        return true;
    }
    if (box == "lista") {
        per_fund_ = forms::text_of(v) == "mpls1";
        return true;
    }
    return false;
}

std::vector<forms::Choice> PensionFundListForm::choices(const std::string& box) const {
    if (box == "lista")
        return {{"mpls", "Ny.pénztár folyamatos"}, {"mpls1", "Ny.pénztár / új lap"}};
    return {};
}

int PensionFundListForm::grid_rows(const std::string& grid) const {
    return grid == "mp" ? funds_.rows(env()) : 0;
}

Value PensionFundListForm::grid_value(const std::string& grid, int row,
                                      const std::string& column) const {
    return grid == "mp" ? funds_.value(env(), row, column) : Value(std::string());
}

bool PensionFundListForm::grid_edit(const std::string& grid, int row, const std::string& column,
                                    const Value& v, platform::prompt::Ui&) {
    return grid == "mp" && funds_.edit(env(), row, column, v);
}

void PensionFundListForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "c_info") {
        inform(ui);
    } else if (button == "c_megs" || button == "c_sum") {
        funds_.tick_all(env(), button == "c_sum");
    } else {
        WorkingForm::press(button, ui);
    }
}

// Needs a chosen month: `inform` turns 0 away before calling this, while a caller using
// `set_month` must keep to the limits itself, as the setter does not check them.
long PensionFundListForm::build() {
    const std::string firm = cazon();
    // Only the year comes from `evho`; with "201705" and month 3 chosen the period is "201703".
    const std::string ym = evho().substr(0, 4) + text::two_digits(month_);
    const int year = today().empty() ? std::stoi(ym.substr(0, 4)) : today().year();
    const std::string ml = app::work_table_name(app().workstation, "ML");
    // The index brings the rows of one fund together, sorted by name regardless of case. The
    // layout with a new page per fund depends on that grouping.
    env().create_work_table(
        {ml,
         {store::C("mpaz", 4), store::C("nev", 40), store::C("azon", 21),
          store::C("dnev", 32).cut(), store::C("taj", 9), store::N("tbalap", 9),
          store::N("ny6ft", 9), store::N("dktg", 3), store::N("kidft", 9), store::N("mktg", 3),
          store::N("kimft", 9), store::C("cegnev", 40).cut(), store::C("irsz", 4),
          store::C("varos", 20).cut(), store::C("utca", 20).cut(), store::C("adoig", 11),
          store::C("torzs", 9).cut()},
         {{"mpaz", "mpaz+UPPER(dnev)"}}});
    store::Cursor ceg = env().cursor("ceg");
    ceg.set_order("cazon");
    ceg.seek_exact(firm);
    store::Cursor ber = env().cursor("ber");
    ber.set_order("datum");
    store::Cursor havi = env().cursor("havi");
    havi.set_order("azon");
    store::Cursor f = env().cursor("fotorzs");
    f.set_order("azon");
    store::Cursor mpd = env().cursor("mpd");
    mpd.set_order("azon");
    store::Cursor mp = env().cursor("mp");
    mp.set_order("mpaz");
    store::Cursor w = env().cursor(ml);
    long rows = 0;
    store::Transaction tx(env());
    const std::string prefix = firm + ym;
    // In `datum` order the firm's records for the month are adjacent, so the first different key
    // ends the loop.
    for (ber.seek(prefix); !ber.eof() && ber.key() == prefix; ber.skip()) {
        status_ = ber.str("azon");
        const std::string azon = ber.str("azon");
        // The fund comes from the person's monthly row, the one with a blank after `azon` in its
        // key. Without such a row, or with no fund in it, the employee is left out.
        if (!havi.seek_exact(azon + " ") || text::is_blank(havi.str("mpaz"))) continue;
        const std::string person = text::left(azon, schema::k_azon_width);
        f.seek_exact(person);
        // The first membership row valid for the month, whatever its fund.
        Decimal dktg(0), mktg(0);
        // If no membership row qualifies, `dktg` and `mktg` stay 0 and the employee is still
        // listed. Both are set afresh for each pay record, so nothing carries over from the
        // previous person.
        for (mpd.seek(person); !mpd.eof() && mpd.str("azon") == person; mpd.skip()) {
            const Date tol = mpd.date("tol"), ig = mpd.date("ig");
            // Whole months are compared, not days: an open membership starting on the 20th of the
            // chosen month already counts for it. A row with neither date counts too.
            const bool valid =
                ig.empty() ? !(!tol.empty() &&
                               (tol.year() > year || (tol.year() == year && tol.month() > month_)))
                           : !(ig.year() < year || (ig.year() == year && ig.month() < month_));
            if (valid) {
                dktg = mpd.num("dktg");
                mktg = mpd.num("mktg");
                break;
            }
        }
        // Besides filtering, this seek places `mp` on the fund whose name is written below, so it
        // has to come before the row is filled.
        if (!mp.seek_exact(havi.str("mpaz")) || !funds_.ticked(mp.str("mpaz"))) continue;
        w.append_blank();
        w.replace("mpaz", havi.str("mpaz"));
        w.replace("nev", mp.str("nev"));
        w.replace("azon", azon);
        w.replace("dnev", employee_name(f));
        w.replace("taj", f.str("taj"));
        // The base is listed only when a contribution was taken: a `tbalap` of 200000 with `ny6ft`
        // 0 is written as 0. `kidft` and `kimft` are copied whatever `ny6ft` is.
        w.replace("tbalap", ber.num("ny6ft") == Decimal(0) ? Decimal(0) : ber.num("tbalap"));
        w.replace("ny6ft", ber.num("ny6ft"));
        w.replace("dktg", dktg);
        w.replace("kidft", ber.num("kidft"));
        w.replace("mktg", mktg);
        w.replace("kimft", ber.num("kimft"));
        // The firm's details are repeated in every row, since the report's row source is this one
        // table.
        w.replace("cegnev", ceg.str("nev"));
        w.replace("irsz", ceg.str("irsz"));
        w.replace("varos", ceg.str("varos"));
        w.replace("utca", firm_street(ceg));
        w.replace("adoig", ceg.str("adoig"));
        w.replace("torzs", ceg.str("torzs"));
        ++rows;
    }
    tx.commit();
    status_.clear();
    return rows;
}

void PensionFundListForm::inform(platform::prompt::Ui& ui) {
    if (month_ == 0) {
        ui.message("HIBA", "Nincs kiválasztott hónap.");
        return;
    }
    // Building comes before the host check, so the work table is renewed even when no report host
    // is set and nothing is printed.
    build();
    auto work = app::okfil(env(), ui, app().workstation, app().workdir, "ML");
    if (!work.ok || !host_) return;
    // Without this order the rows would not reach the report grouped by fund.
    work.table->set_order("mpaz");
    platform::report::CursorSource rows(*work.table);
    const forms::ReportContext ctx =
        report_context(host_.get(), reports_dir_, cazon(), hvez().str("cegnev"),
                       evho().substr(0, 4) + text::two_digits(month_));
    forms::lst(ui, per_fund_ ? "mpls1" : "mpls", rows, ctx);
}

} // namespace dax::accounting
