/*
 * Records or withdraws an employee's leaving through an edit held in buffer_, whose presence is
 * what editing() tests. kilepes or c_modos fills the buffer, the boxes then read it, and c_ok
 * checks and stores it while c_megs drops it. While it exists the list and the record strip are
 * locked, because the buffer holds the row of the employee who was current when the edit began. A
 * successful store reloads the list and builds that employee's holiday table, which szabi prints.
 */
#include "certificates/leaving_form.h"

#include "app/workstation.h"
#include "certificates/leaver_papers.h"
#include "core/text.h"
#include "platform/report/row_source.h"
#include "schema/catalogue.h"
#include "timedata/holiday_account.h"

namespace dax::certificates {

namespace store = platform::store;
using forms::Value;

std::string LeavingForm::holiday_table() const {
    return app::work_table_name(app().workstation, "K4");
}

forms::Form LeavingForm::layout() const {
    forms::Button modos = forms::Button::of("c_modos");
    modos.tooltip = "Ha mégsem jó a kilépés dátuma,vagy a kilépés érvénytelen";
    forms::Page p("");
    p.add(employees::FirmEmployees::grid())
        .add(forms::DateBox("kilepdat", "Kilépés dátuma"))
        .add(forms::ComboBox("kilepmod", "Kilépés módja", 40))
        .add(forms::DateBox("belep", "Belépés dátuma").readonly())
        .notice("A dolgozó munkaviszonyának megszünésekor a \"Kilép\" gombot használja!")
        .notice("A \"Módosit\" gombot csak a korábban már rögzített kilépési dátum, vagy kilépési "
                "mód változtatására alkalmazza!");
    return forms::Form(k_form, "Dolgozó kiléptetése")
        .page(std::move(p))
        .with_context()
        .with_navigation()
        .with_buttons({forms::Button::own("kilepes", "Kilép"), modos, forms::Button::of("c_ok"),
                       forms::Button::of("c_megs"), forms::Button::own("szabi", "Szabi"),
                       forms::Button::of("c_exit")});
}

bool LeavingForm::start(platform::prompt::Ui&) {
    list_.open(env(), cazon());
    select(&list_.cursor());
    return true;
}

Value LeavingForm::stored(const std::string& field) const {
    // With no row to read, the box gets the blank value of the field's own type, so a date box
    // still receives a date.
    if (!list_.is_open() || list_.cursor().eof())
        return store::blank_value(*env().def("fotorzs").field(field));
    return list_.cursor().get(field);
}

Value LeavingForm::value(const std::string& box) const {
    if (box != "kilepdat" && box != "kilepmod" && box != "belep") return std::string();
    // During an edit the boxes show the buffer, so a typed date appears before it is stored. An
    // empty buffer falls back to the list's row.
    if (buffer_ && buffer_->size() > 0) return buffer_->get(0, box);
    return stored(box);
}

std::vector<forms::Choice> LeavingForm::choices(const std::string& box) const {
    std::vector<forms::Choice> out;
    if (box != "kilepmod") return out;
    // The ways in file order, each with its code and name.
    store::Cursor e = env().cursor("emod");
    for (e.go_top(); !e.eof(); e.skip())
        out.push_back(
            {e.str("kod"), text::trim_right(e.str("kod")) + " " + text::trim_right(e.str("megn"))});
    return out;
}

forms::BoxState LeavingForm::state(const std::string& box) const {
    forms::BoxState s;
    // In a revoke the date and the way are already blanked and stay read-only, so Ok stores just
    // the withdrawal.
    if (box == "kilepdat" || box == "kilepmod") s.read_only = !editing() || revoking_;
    if (box == "belep") s.read_only = true;
    if (box == "kilepes" || box == "c_modos" || box == "dolgozok" || is_nav(box))
        s.enabled = !editing();
    if (box == "szabi") s.enabled = !editing() && szabi_ready_;
    return s;
}

bool LeavingForm::edit(const std::string& box, const Value& v, platform::prompt::Ui&) {
    // editing() has to be tested first, since the last test dereferences buffer_.
    if (!editing() || revoking_ || buffer_->size() == 0) return false;
    if (box == "kilepdat") {
        const Date* d = std::get_if<Date>(&v);
        if (!d) return false;
        buffer_->set(0, "kilepdat", *d);
        // No date, no way of leaving.
        if (d->empty()) buffer_->set(0, "kilepmod", std::string());
        return true;
    }
    if (box == "kilepmod") {
        const std::string* s = std::get_if<std::string>(&v);
        if (!s) return false;
        buffer_->set(0, "kilepmod", *s);
        return true;
    }
    return false;
}

void LeavingForm::grid_select(const std::string& grid, int row, platform::prompt::Ui&) {
    // The list is locked during an edit, so that "Ok" stores the employee it checked.
    if (grid != "dolgozok" || editing()) return;
    list_.select(row);
    move_focus("c_ok");
}

void LeavingForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (!list_.is_open()) {
        WorkingForm::press(button, ui);
        return;
    }
    // Each branch takes its button even in the wrong state, so c_ok outside an edit does nothing
    // and is not passed to the base form. c_keres has to be tested before is_nav, which accepts it
    // too.
    if (button == "kilepes") {
        if (!editing()) begin_leaving();
    } else if (button == "c_modos") {
        if (!editing()) revoke(ui);
    } else if (button == "c_ok") {
        if (editing()) ok(ui);
    } else if (button == "c_megs") {
        if (editing()) cancel();
    } else if (button == "szabi") {
        if (!editing() && szabi_ready_) print_holiday(ui);
    } else if (button == "c_keres") {
        if (!editing()) list_.find(finder_, ui);
    } else if (is_nav(button)) {
        if (!editing()) WorkingForm::press(button, ui);
    } else {
        WorkingForm::press(button, ui);
    }
}

void LeavingForm::begin_edit() {
    const std::string key = list_.key();
    // The key is captured by value, so the row test does not depend on where the list stands
    // later.
    buffer_.emplace(env(), "fotorzs", "azon",
                    [key](const store::Cursor& c) { return c.str("azon") == key; });
}

void LeavingForm::begin_leaving() {
    if (list_.key().empty()) return;
    begin_edit();
    revoking_ = false;
    move_focus("kilepdat");
}

void LeavingForm::revoke(platform::prompt::Ui& ui) {
    // Only a recorded leaving can be revoked. Answering no to the question returns before a buffer
    // is made, so no edit begins.
    if (list_.key().empty() || list_.cursor().date("kilepdat").empty()) return;
    if (!ui.ask(text::trim_right(list_.cursor().str("dnev")), k_revoke_question)) return;
    begin_edit();
    revoking_ = true;
    if (buffer_->size() == 0) return;
    buffer_->set(0, "kilepdat", Date());
    buffer_->set(0, "kilepmod", std::string());
    buffer_->set(0, "szn", std::string());
}

void LeavingForm::ok(platform::prompt::Ui& ui) {
    if (buffer_->size() == 0) {
        cancel();
        return;
    }
    const Date kilepdat = buffer_->date(0, "kilepdat");
    const bool has_way = !text::is_blank(buffer_->str(0, "kilepmod"));
    // The date and the way must be both given or both blank. A date without a way compares false
    // with false and is refused, and a way without a date compares true with true and is refused.
    // Both blank gives true against false and passes, which is how a revoke gets through.
    if (kilepdat.empty() == has_way) {
        ui.message("HIBA!", k_leaving_mismatch);
        return;
    }
    // Leaving on the day of entry is accepted: with entry on 10 March, 9 March is refused and 10
    // March passes. After this message or the one above the edit stays open for correction.
    if (!kilepdat.empty() && kilepdat < buffer_->date(0, "belep")) {
        ui.message("HIBA", k_leaving_before_entry);
        return;
    }
    // szn is derived from the date at each store, "K" with a leaving date and empty without one,
    // so the two cannot disagree in the buffer.
    buffer_->set(0, "szn", std::string(kilepdat.empty() ? "" : "K"));
    const forms::RowBuffer::Outcome out = forms::RowBuffer::store(env(), {&*buffer_});
    if (!out.stored()) {
        ui.message("HIBA", out.refusal == forms::RowBuffer::Refusal::Busy
                               ? "Az adatokat most egy másik munkahely foglalja.\n"
                                 "A változtatások nincsenek tárolva."
                               : "A dolgozó adatait közben egy másik munkahely módosította.\n"
                                 "A változtatások nincsenek tárolva, a friss adatok látszanak.");
        cancel();
        return;
    }
    buffer_.reset();
    revoking_ = false;
    szabi_ready_ = true;
    // The leaver mark heads the name key: the employee moves among the leavers or back.
    list_.reload();
    // holiday_account takes its employee from list_.key(), so the reload has to leave the list on
    // the employee just stored.
    holiday_account(ui);
}

void LeavingForm::cancel() {
    buffer_.reset();
    revoking_ = false;
    szabi_ready_ = true;
    list_.cursor().go(list_.cursor().recno());
}

void LeavingForm::holiday_account(platform::prompt::Ui& ui) {
    const std::string azon = list_.key();
    if (azon.empty()) return;
    const std::string table = holiday_table();
    env().create_work_table(timedata::holiday_report_table(table));
    const int year = timedata::working_year_of(evho(), app().fo_aktev);
    // years holds the address of previous, so previous must be declared first and outlive the
    // program run. A null pointer stands for an earlier year that is not available.
    store::EarlierYear previous(schema::catalogue(), app().data_dir, year - 1);
    const timedata::HolidayYears years{env(), previous.available() ? &previous : nullptr, year,
                                       today()};
    timedata::HolidayProgram program(years);
    store::Transaction tx(env());
    program.run(azon, timedata::HolidayMode::Full, ui);
    store::Cursor k4 = env().cursor(table);
    timedata::k4szveg(years, program.codes(), azon, k4, timedata::HolidayOrder::None);
    // The days taken: every pay record of the year, months after the leaving included.
    Decimal days(0);
    // The azon order keeps an employee's pay records together, so the loop can stop at the first
    // other key. Records with szabnap 3 and tanszab 2, then 1 and 0, give 6 days. With no records
    // the sum stays 0 and is still written to the K4 rows below.
    store::Cursor b = env().cursor("ber");
    b.set_order("azon");
    for (b.seek(azon); !b.eof() && text::starts_with(b.str("azon"), azon); b.skip())
        days += b.num("szabnap") + b.num("tanszab");
    for (k4.go_top(); !k4.eof(); k4.skip()) {
        if (k4.str("azon") != azon) continue;
        k4.replace("szabnap", days);
        k4.replace("rmez", azon);
    }
    tx.commit();
}

void LeavingForm::print_holiday(platform::prompt::Ui& ui) {
    auto work = app::okfil(env(), ui, app().workstation, app().workdir, "K4");
    if (!work.ok) return;
    platform::report::CursorSource rows(*work.table);
    forms::ReportContext ctx = month_report_context();
    ctx.host = host_.get();
    ctx.reports_dir = reports_dir_;
    forms::lst(ui, "k4sz1", rows, ctx);
}

} // namespace dax::certificates
