/*
 * Lists one month's wage, gross, sick-leave and net pay for employees of the ticked cost places.
 * The form loads the firm's cost places in `begin`, lets the user tick or search them, and on
 * `c_info` checks the choices, builds the work table and prints it. `build_gross_net` walks the
 * employees and joins to each the month's pay record, the cost place and the job title. The same
 * table suffix, "KNE", ties together building, printing and the spreadsheet output.
 */
#include "payslips/gross_net.h"

#include "app/workstation.h"
#include "core/text.h"
#include "schema/widths.h"

namespace dax::payslips {

namespace store = platform::store;
using forms::Value;

std::string gross_net_table(std::string_view workstation) {
    return app::work_table_name(workstation, "KNE");
}

// Reads the record on which the cursor stands, so the caller must have found it first. With `bber`
// 300000, `bszber` 20000 and 100000 withheld in all, the net is 220000.
Decimal gross_net_netto(const store::Cursor& b) {
    Decimal taken;
    for (const char* f :
         {"jovado", "ny8ft", "ny6ft", "ny2ft", "munjar", "valljar", "tb2ft", "tb3ft"})
        taken += b.num(f);
    return b.num("bber") + b.num("bszber") - taken;
}

// Returns the number of rows written. An empty month key or a null `places` gives an empty table,
// not an error.
long build_gross_net(store::Database& db, std::string_view workstation, std::string_view cazon,
                     std::string_view evho, const GrossNetRun& run, platform::prompt::Ui& ui) {
    using store::C;
    using store::D;
    using store::N;
    const std::string name = gross_net_table(workstation);
    // `mozgo` and `bszber` are as wide as the pay record's amounts, so that a variable pay of a
    // million or a sick-leave pay of ten million is stored whole.
    db.create_work_table(
        {name,
         {C("evho", 6), C("azon", 15), C("adosz", 11), C("dnev", 32).cut(), D("belep"),
          C("feorsz", 4), C("feormeg", 50), C("khely", 7), C("megn", 20), N("alap", 8),
          N("mozgo", 12), N("brutto", 8), N("bszber", 12), N("netto", 8), C("cegnev", 40).cut(),
          C("cegcim", 100).cut(), C("nevind", 30).cut(), C("tolig", 50)},
         {{"khely", "khely+nevind"}}});
    // Padded to the full key width so that the prefix test below matches whole firm keys only:
    // without it, firm "12" would also take in the employees of firm "123".
    const std::string firm = text::pad_right(cazon, schema::k_cazon_width);
    const FirmLines ceg = firm_lines(db, cazon);
    const std::string cegcim = ceg.irsz + " " + text::trim(ceg.varos) + " " + text::trim(ceg.utca) +
                               " " + text::trim(ceg.ktjell) + " " + text::trim(ceg.hazsz);
    store::Cursor f = db.cursor("fotorzs");
    // Any order other than AZON means by name. This sets the order of the walk and of appending;
    // the `khely` index orders the finished table by itself.
    f.set_order(text::trim(run.range.ordx) == "AZON" ? "azon" : "dnev");
    store::Cursor b = db.cursor("ber");
    b.set_order("azon");
    store::Cursor kh = db.cursor("khelykod");
    kh.set_order("kod");
    store::Cursor fe = db.cursor("feor");
    fe.set_order("kod");
    store::Cursor w = db.cursor(name);
    long rows = 0;
    store::Transaction tx(db);
    // Walks the whole employee table and skips other firms, since in name order a firm's employees
    // need not stand together; stopping at the first foreign one would lose rows.
    for (f.go_top(); !f.eof(); f.skip()) {
        if (!text::starts_with(f.str("azon"), firm)) continue;
        ui.progress(text::trim(f.str("tnev")), 0, 0);
        if (!run.range.passes(f)) continue;
        // The empty key is ruled out before the seek, which would otherwise look for the employee
        // key alone. A successful seek leaves `b` on the record that all later reads use.
        if (run.month_key.empty() || !b.seek_exact(f.str("azon") + run.month_key)) continue;
        // A `pay_day` of 0 accepts any day.
        if (run.pay_day != 0 && b.num("nap") != Decimal(run.pay_day)) continue;
        // The seek must come first: it places `kh` on the row whose `kod` is tested and whose
        // `megn` is written below. A pay record with an unknown cost place is left out.
        if (!kh.seek_exact(firm + b.str("khely")) || !run.places ||
            !run.places->ticked(kh.str("kod")))
            continue;
        // A job code not found only leaves the title empty; the employee stays in the list.
        const std::string feormeg = fe.seek_exact(b.str("feorsz")) ? fe.str("megn") : std::string();
        w.append_blank();
        w.replace("evho", std::string(evho));
        w.replace("azon", f.str("azon"));
        w.replace("adosz", f.str("adosz"));
        w.replace("dnev", f.str("tnev"));
        w.replace("belep", f.date("belep"));
        w.replace("feorsz", b.str("feorsz"));
        w.replace("feormeg", feormeg);
        w.replace("khely", b.str("khely"));
        w.replace("megn", kh.str("megn"));
        w.replace("alap", b.num("besber1"));
        w.replace("mozgo", b.num("mozber"));
        w.replace("brutto", b.num("bber"));
        w.replace("bszber", b.num("bszber"));
        w.replace("netto", gross_net_netto(b));
        w.replace("cegnev", ceg.cegnev);
        w.replace("cegcim", cegcim);
        w.replace("nevind", f.str("nevind"));
        w.replace("tolig", run.range.text());
        ++rows;
    }
    // The rows are committed together, after the walk has ended.
    tx.commit();
    ui.progress("", 0, 0);
    return rows;
}

GrossNetForm::GrossNetForm(const forms::AppContext& app) : MonthlyListForm(app, true) {}

forms::Form GrossNetForm::layout() const {
    const forms::Grid places = code_grid_layout(k_places, "Kiválasztva", 7, 30);
    return forms::Form(k_form, "Analitika  a bruttó, nettó bérekről")
        .with_rights("KNEMLS")
        .page(forms::Page("Kódok")
                  .add(places)
                  .add(month_box())
                  .add(pay_day_box())
                  .add(forms::TextBox("kertxt", "", 7))
                  .add(progress_box()))
        .page(range_page_layout())
        .with_buttons({forms::Button::of("c_info"), forms::Button::of("c_sum"),
                       forms::Button::of("c_keres"), forms::Button::of("c_megs"),
                       forms::Button::of("exbe"), forms::Button::of("c_exit")})
        .with_context();
}

void GrossNetForm::begin(platform::prompt::Ui&) {
    places_.load(env(), "khelykod", cazon());
    add_code_grid(k_places, places_);
}

Value GrossNetForm::value(const std::string& box) const {
    // Reads as blank whatever was typed, so each search starts from an empty box.
    if (box == "kertxt") return std::string();
    return MonthlyListForm::value(box);
}

bool GrossNetForm::edit(const std::string& box, const Value& v, platform::prompt::Ui& ui) {
    if (box == "kertxt") {
        // Any entry closes the search box, found or not; `c_keres` opens it again.
        searching_ = false;
        const auto* s = std::get_if<std::string>(&v);
        const std::string typed = s ? text::trim(*s) : std::string();
        // Matches the beginning of a code, so blank text fits every code. A failed search only
        // shows the message, and the edit still counts as handled.
        if (!places_.go_to([&](const std::string& k) { return text::starts_with(k, typed); }))
            ui.message("HIBA", "Nincs ilyen kód.");
        return true;
    }
    return MonthlyListForm::edit(box, v, ui);
}

forms::BoxState GrossNetForm::state(const std::string& box) const {
    // The base class answers first, and the lines below override it for this form's own boxes.
    forms::BoxState s = MonthlyListForm::state(box);
    if (box == "kertxt") s.visible = searching_;
    // The buttons stand only on the codes page, so a run always starts there.
    if (box == "c_info" || box == "c_sum" || box == "c_keres" || box == "c_megs")
        s.visible = page_ == Codes;
    if (box == "c_info") s.enabled = !running_;
    return s;
}

// The code-page actions test the page again here, besides being hidden in `state`. The spreadsheet
// button works from either page.
void GrossNetForm::press(const std::string& button, platform::prompt::Ui& ui) {
    const bool codes = page_ == Codes;
    if (button == "c_info") {
        if (codes) run(ui);
    } else if (button == "c_sum") {
        if (codes) places_.all(true);
    } else if (button == "c_megs") {
        if (codes) places_.all(false);
    } else if (button == "c_keres") {
        if (codes) searching_ = true;
    } else if (button == "exbe") {
        spreadsheet(ui, "KNE");
    } else {
        MonthlyListForm::press(button, ui);
    }
}

// Both checks come before `running_` is set, so an early return leaves the start button enabled.
void GrossNetForm::run(platform::prompt::Ui& ui) {
    if (!places_.any()) {
        ui.message("HIBA", "Nincs kiválasztott Költségnem.");
        return;
    }
    if (month_.value() == 0) {
        ui.message("HIBA", "Nincs kiválasztott hónap.");
        return;
    }
    running_ = true;
    GrossNetRun r;
    r.month_key = month_.key();
    r.pay_day = pay_day_;
    // Only borrowed: the build reads the ticks straight from the form's member.
    r.places = &places_;
    r.range = ListRange::of(hvez());
    build_gross_net(env(), app().workstation, cazon(), evho(), r, ui);
    running_ = false;
    // "khely" names the index made in `build_gross_net`, so the print runs by cost place and then
    // name.
    print(ui, "KNE", "khely", "knemls");
}

} // namespace dax::payslips
