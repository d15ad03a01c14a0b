/*
 * Goes through the pay records, picks those of January 2013 with an age-bound allowance, and
 * compares them with the birth date in the master record. The hits go to a work table named after
 * the workstation, which the print button later reads. The form itself keeps only the number of
 * hits, which decides whether it stays open and whether printing is offered. The check runs at the
 * start and again at each activation, so count and table come from the latest run.
 */
#include "service/allowance_check_form.h"

#include "app/workstation.h"
#include "core/text.h"
#include "forms/report_output.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"

namespace dax::service {

namespace store = platform::store;

namespace {

// Who may have the allowance of kind 49 (under 25) or 50 (over 55) in January 2013: the kind
// was wrongly given to those born in 1987 and to those born from February to December 1958.
bool wrongly_allowed(int kind, Date born) {
    // A record without a birth date is never listed, as the age cannot be judged.
    if (born.empty()) return false;
    if (kind == 49) return born.year() == 1987;
    if (kind == 50) return born.year() == 1958 && born.month() >= 2;
    return false;
}

// The picture of the calculation button, which the text points at; pressing it does nothing.
forms::Button lamp_button() {
    forms::Button b = forms::Button::own("lampa", "");
    b.picture = "lampa.bmp";
    return b;
}

} // namespace

std::string age_allowance_table(std::string_view workstation) {
    return app::work_table_name(workstation, "E2B");
}

long check_age_allowance(store::Database& db, std::string_view workstation,
                         platform::prompt::Ui& ui) {
    const std::string name = age_allowance_table(workstation);
    // `azon` holds the whole month key, not just the employee key. The tag sorts by firm and then
    // by the first five letters of the name in upper case, which is the order of the printed list.
    db.create_work_table({name,
                          {store::C("cazon", schema::k_cazon_width), store::C("cegnev", 40),
                           store::C("azon", schema::k_month_azon_width), store::C("tnev", 35)},
                          {{"cazon", "cazon+UPPER(LEFT(tnev,5))"}}});
    store::Cursor b = db.cursor("ber");
    store::Cursor f = db.cursor("fotorzs");
    f.set_order("azon");
    store::Cursor ceg = db.cursor("ceg");
    ceg.set_order("cazon");
    store::Cursor w = db.cursor(name);
    // The positions are looked up once, before the loop that reads these columns row by row.
    const int kind_at = b.position("t_ny33tip");
    const int azon_at = b.position("azon");
    const long total = static_cast<long>(b.reccount());
    long rows = 0;
    store::Transaction tx(db);
    for (b.go_top(); !b.eof(); b.skip()) {
        // The month key ends in year and month, so its last six characters select January 2013; a
        // shorter key is skipped before they are taken.
        const std::string key = b.str(azon_at);
        if (text::trim_right(key).size() < 6 || text::right(text::trim_right(key), 6) != "201301")
            continue;
        const int kind = static_cast<int>(b.num(kind_at).to_int());
        if (kind != 49 && kind != 50) continue;
        const std::string azon = text::left(key, schema::k_azon_width);
        const bool found = f.seek_exact(azon);
        // Progress moves only at records that pass the month and kind tests, with an empty name
        // when the master record is missing; the call after the loop brings it to the full total.
        ui.progress(found ? text::trim(f.str("tnev")) : std::string(), static_cast<long>(b.recno()),
                    total);
        if (!found || !wrongly_allowed(kind, f.date("szido"))) continue;
        const std::string cazon = text::left(key, schema::k_cazon_width);
        // A firm that is not found does not drop the hit: its row is written with an empty firm
        // name.
        ceg.seek_exact(cazon);
        w.append({{"cazon", cazon},
                  {"cegnev", ceg.found() ? ceg.str("nev") : std::string()},
                  {"azon", key},
                  {"tnev", f.str("tnev")}});
        ++rows;
    }
    tx.commit();
    ui.progress("", total, total);
    return rows;
}

AllowanceCheckForm::AllowanceCheckForm(const forms::AppContext& app) : ListForm(app, false) {}

forms::Form AllowanceCheckForm::layout() const {
    forms::Page p("");
    p.notice("A program korábbi verziója - bizonyos esetekben - a 25 év alatti és az 55 év "
             "felettiek")
        .notice("után igénybe vehető kedvezményt számolt olyan munkavállalók után is, akik már")
        .notice("betöltötték, illetve még nem töltötték be a 25., illetve az 55. életévüket.")
        .notice("Kérjük, hogy a lehívható listán szereplő személyek 2013. januári számfejtését "
                "ismételjék meg!")
        .notice("A számfejtésnél csak a ")
        .add(lamp_button())
        .notice("gombot kell használni!");
    return forms::Form(k_form, "ELLENŐRZÉS")
        .page(std::move(p))
        .as_dialog()
        .with_buttons({forms::Button::of("c_info"), forms::Button::of("c_exit")});
}

// Returns false when there is nothing to list, after the notice has been shown.
bool AllowanceCheckForm::start(platform::prompt::Ui& ui) {
    return check(ui);
}

// The base class goes first and may already ask to close; the check is then skipped, so no notice
// appears on a closing form. A check without hits closes the form.
void AllowanceCheckForm::activated(platform::prompt::Ui& ui) {
    ListForm::activated(ui);
    if (!close_requested() && !check(ui)) request_close();
}

bool AllowanceCheckForm::check(platform::prompt::Ui& ui) {
    // Stored before the test, so an empty run also resets the count to 0 and hides the print
    // button.
    rows_ = check_age_allowance(env(), app().workstation, ui);
    if (rows_ > 0) return true;
    ui.message("KÖZLEMÉNY", "Az Ön állományában minden rendben van.");
    return false;
}

forms::Value AllowanceCheckForm::value(const std::string&) const {
    return std::string();
}

// Boxes other than the print button keep the default state.
forms::BoxState AllowanceCheckForm::state(const std::string& box) const {
    forms::BoxState s;
    if (box == "c_info") s.visible = rows_ > 0;
    return s;
}

void AllowanceCheckForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "c_info") {
        const std::string table = age_allowance_table(app().workstation);
        const forms::ReportContext ctx = report_context();
        // Without the work table or a report host the press ends silently.
        if (!env().has_work_table(table) || !ctx.host) return;
        store::Cursor w = env().cursor(table);
        // The order is set before going to the top, so that the first row is the first one in firm
        // and name order.
        w.set_order("cazon");
        w.go_top();
        platform::report::CursorSource rows(w);
        forms::lst(ui, "uzen1", rows, ctx);
        return;
    }
    ListForm::press(button, ui);
}

} // namespace dax::service
