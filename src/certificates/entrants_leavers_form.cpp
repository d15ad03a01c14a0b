/*
 * Lists the employees who entered or left the firm within a span of months of the current year.
 * The form holds the two months and, on its button, run() checks them, calls
 * build_entrants_leavers() to gather the rows and write the work table, then prints that table.
 * Progress comes back through a callback that stores the text for the form's label and passes it
 * to the user interface. While the build works, running_ keeps the button disabled.
 */
#include "certificates/entrants_leavers_form.h"

#include "app/workstation.h"
#include "certificates/leaver_papers.h"
#include "core/text.h"
#include "employees/dependants_list.h"
#include "forms/values.h"
#include "platform/report/row_source.h"
#include "schema/widths.h"

namespace dax::certificates {

namespace store = platform::store;
using forms::Value;

namespace {

store::TableDef entrants_leavers_table(std::string name) {
    using store::C;
    using store::D;
    using store::N;
    // The order named dnev is built on nevind, so the report that selects it follows nevind and
    // not the printed name.
    return {std::move(name),
            {C("azon", schema::k_person_width), C("dnev", 32).cut(), C("taj", 10),
             C("feor", schema::k_feor_width), C("nevind", 30).cut(), C("cegnev", 40).cut(),
             C("tolig", 21), D("belep"), D("kilepdat"), C("mpaz", schema::k_mpaz_width),
             C("mpnev", 40), N("hetiido", 2), C("irsz", 4), C("varos", 20).cut(),
             C("utca", 25).cut(), C("adoig", schema::k_adoig_width), C("torzs", 10).cut()},
            {{"dnev", "nevind"}}};
}

// Both ends belong to the period, and an empty date is never inside it, so someone without a
// leaving date does not count as a leaver.
bool within(Date d, Date first, Date last) {
    return !d.empty() && first <= d && d <= last;
}

} // namespace

int build_entrants_leavers(store::Database& db, const std::string& name, const std::string& cazon,
                           int year, int from, int to,
                           const std::function<void(const std::string&)>& progress) {
    const Date first(year, from, 1);
    // The last day follows the month's length: months 1 to 2 of 2024 end on 2024.02.29. Both
    // months must lie between 1 and 12, which run() ensures.
    const Date last(year, to, days_in_month(year, to));
    std::vector<WorkRow> rows;
    {
        // Rows are gathered in memory inside this block, so the reading run and its cursors have
        // ended before the work table is written.
        store::ReadingRun reading(db);
        // The firm's part is the same for everyone, so it is read once and copied into each row.
        // If the firm is not found, its columns stay unset.
        WorkRow firm;
        store::Cursor ceg = db.cursor("ceg");
        if (seek_row(ceg, "cazon", text::pad_right(cazon, schema::k_cazon_width))) {
            firm["cegnev"] = ceg.str("nev");
            firm["irsz"] = ceg.str("irsz");
            firm["varos"] = ceg.str("varos");
            // This table has no column for the house number, so it is joined to the street.
            firm["utca"] = text::trim(ceg.str("utca")) + " " + text::trim(ceg.str("ktjell")) + " " +
                           text::trim(ceg.str("hazsz"));
            firm["adoig"] = ceg.str("adoig");
            firm["torzs"] = ceg.str("torzs");
        }
        firm["tolig"] = first.str() + "-" + last.str();
        firm["hetiido"] = Decimal(0);
        store::Cursor f = db.cursor("fotorzs");
        // Names the columns the loop takes from f, including the name parts for printed_name();
        // keep the list in step with the code below.
        f.read_fields(
            {"azon", "titul", "dnev", "dnev1", "dnev2", "taj", "nevind", "belep", "kilepdat"});
        store::Cursor tfeor = db.cursor("tfeor");
        store::Cursor mpd = db.cursor("mpd");
        mpd.set_order("azon");
        store::Cursor mp = db.cursor("mp");
        const long total = static_cast<long>(f.reccount());
        const std::string firm_key = text::pad_right(cazon, schema::k_cazon_width);
        long done = 0;
        for (f.go_top(); !f.eof(); f.skip()) {
            // Counted before the firm is tested, because the total also covers the employees of
            // other firms; the count thus reaches the total.
            progress(text::pad_left(std::to_string(++done), 5) + "/" +
                     text::pad_left(std::to_string(total), 5));
            const std::string azon = f.str("azon");
            if (!text::starts_with(azon, firm_key)) continue;
            const Date belep = f.date("belep"), kilep = f.date("kilepdat");
            // One date inside the period is enough, and someone who both entered and left in it
            // gets a single row. Someone employed throughout is not listed.
            if (!within(belep, first, last) && !within(kilep, first, last)) continue;
            auto row = firm;
            // Drops the firm's part in front and keeps the person's own number.
            row["azon"] = text::right(azon, schema::k_person_width);
            row["dnev"] = printed_name(f);
            row["taj"] = f.str("taj");
            row["nevind"] = f.str("nevind");
            row["belep"] = belep;
            row["kilepdat"] = kilep;
            if (employees::go_latest(tfeor, azon)) row["feor"] = tfeor.str("feorsz");
            // The first membership that overlaps the period, in the order the rows were stored.
            for (bool found = mpd.seek(azon); found && !mpd.eof() && mpd.str("azon") == azon;
                 mpd.skip()) {
                const Date tol = mpd.date("tol"), ig = mpd.date("ig");
                // An empty date leaves that end open. For March to April, a membership that ended
                // on 15 February or began on 2 May is passed over, while one open since January is
                // taken.
                if (!tol.empty() && tol > last) continue;
                if (!ig.empty() && ig < first) continue;
                row["mpaz"] = mpd.str("mpaz");
                if (!text::is_blank(mpd.str("mpaz")) && seek_row(mp, "mpaz", mpd.str("mpaz")))
                    row["mpnev"] = mp.str("nev");
                break;
            }
            rows.push_back(std::move(row));
            reading.renew();
        }
    }
    const int written = write_work_table(db, entrants_leavers_table(name), rows);
    // Empties the label after a completed build; when the build throws, run() clears it instead.
    progress("");
    return written;
}

forms::Form EntrantsLeaversForm::layout() const {
    forms::Page p("");
    p.add(forms::Label("lhonap", "Hónap tól-ig"))
        .add(forms::SpinBox("ho1", "", 1, 12))
        .add(forms::SpinBox("ho2", "", 1, 12))
        .add(forms::Label("inf1", ""));
    return forms::Form(k_form, "Ki-belépő dolgozók")
        .page(std::move(p))
        .with_context()
        .with_buttons({forms::Button::of("c_info"), forms::Button::of("c_exit")});
}

bool EntrantsLeaversForm::start(platform::prompt::Ui&) {
    // Without a current date both months are 0, which run() refuses until they are set.
    from_ = to_ = today().empty() ? 0 : today().month();
    return true;
}

Value EntrantsLeaversForm::value(const std::string& box) const {
    if (box == "ho1") return Decimal(from_);
    if (box == "ho2") return Decimal(to_);
    if (box == "inf1") return progress_;
    return std::string();
}

bool EntrantsLeaversForm::edit(const std::string& box, const Value& v, platform::prompt::Ui&) {
    if (box != "ho1" && box != "ho2") return false;
    const auto n = forms::number_of(v);
    // Compared before the fraction is dropped, so 12.5 is refused and not taken as 12. Zero is
    // accepted here and stopped in run().
    if (!n || *n < Decimal(0) || *n > Decimal(12)) return false;
    (box == "ho1" ? from_ : to_) = static_cast<int>(n->int_part());
    return true;
}

forms::BoxState EntrantsLeaversForm::state(const std::string& name) const {
    forms::BoxState s;
    if (name == "c_info") s.enabled = !running_;
    return s;
}

void EntrantsLeaversForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "c_info")
        run(ui);
    else
        WorkingForm::press(button, ui);
}

void EntrantsLeaversForm::run(platform::prompt::Ui& ui) {
    // Both months belong to the same year, so a span over the turn of the year, such as 11 to 2,
    // is refused.
    if (from_ == 0 || to_ == 0 || from_ > to_) {
        ui.message("HIBA", "Hibás választás.");
        return;
    }
    running_ = true;
    const std::string& ws = app().workstation;
    try {
        build_entrants_leavers(env(), app::work_table_name(ws, "THK"), cazon(), today().year(),
                               from_, to_, [&](const std::string& s) {
                                   progress_ = s;
                                   ui.progress(s, 0, 0);
                               });
    } catch (...) {
        // Without this reset the button would stay disabled after a failed build; the error itself
        // goes on to the caller.
        running_ = false;
        progress_.clear();
        throw;
    }
    running_ = false;
    auto work = app::okfil(env(), ui, ws, app().workdir, "THK");
    if (!work.ok) return;
    // Selects the order defined with the table, since the rows were written in the order of the
    // employee file.
    work.table->set_order("dnev");
    platform::report::CursorSource rows(*work.table);
    forms::ReportContext ctx = month_report_context();
    ctx.host = host_.get();
    ctx.reports_dir = reports_dir_;
    forms::lst(ui, "thki", rows, ctx);
}

} // namespace dax::certificates
