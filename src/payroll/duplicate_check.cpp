/*
 * Finds month records stored more than once under one key, lists them and can delete the repeats.
 * `open` admits the administrator and creates the database and the work table that the other steps
 * need, so it has to succeed before `check`. The check walks the employees and lets `scan` collect
 * doubled months and record numbers; deletions follow when the walk is over, and the sorted
 * remarks go into the work table after the commit. `print` reports from that table. The flag
 * `checked_` decides which of the two buttons is shown.
 */
#include "payroll/duplicate_check.h"

#include <algorithm>

#include "app/rights.h"
#include "app/workstation.h"
#include "core/text.h"
#include "forms/values.h"
#include "platform/report/row_source.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"

namespace dax::payroll {

namespace store = platform::store;
using platform::prompt::Ui;

namespace {

std::string six(long n) {
    return text::pad_left(std::to_string(n), 6);
}

} // namespace

DuplicateCheck::DuplicateCheck(const forms::AppContext& app) : app_(app) {}
DuplicateCheck::~DuplicateCheck() = default;

// The name is built from the workstation, and `print` asks for its table with the same "MGJ" mark;
// the two must stay alike.
std::string DuplicateCheck::remarks_table() const {
    return app::work_table_name(app_.workstation, "MGJ");
}

bool DuplicateCheck::open(Ui& ui) {
    // The deletions repair the whole data directory: the administrator's task alone.
    if (app_.session_user != app::k_administrator) {
        ui.message(forms::k_no_right_title, forms::k_no_right_text);
        return false;
    }
    env_ = app_.open_env();
    env_->create_work_table({remarks_table(), {store::C("ww", 100), store::C("datum", 10)}, {}});
    return true;
}

forms::Form DuplicateCheck::layout() const {
    forms::Page p;
    p.add(forms::Label("felirat", ""))
        .add(forms::CheckBox("torol", "A program a dupla tételeket törölje"));
    return forms::Form(k_form, "Az adatok ellenőrzése ")
        .page(p)
        .with_buttons({forms::Button::own("ok", "Ok"),
                       forms::Button::own("hiba", forms::with_hot_key("HIBA", 'H')),
                       forms::Button::of("c_exit")});
}

forms::Value DuplicateCheck::value(const std::string& box) const {
    if (box == "felirat") return label_;
    if (box == "torol") return torol_;
    return std::string();
}

bool DuplicateCheck::edit(const std::string& box, const forms::Value& v, Ui&) {
    if (box != "torol") return false;
    torol_ = forms::bool_of(v);
    return true;
}

forms::BoxState DuplicateCheck::state(const std::string& box) const {
    forms::BoxState s;
    // A declined or failed check leaves `checked_` false, so the start button stays for another
    // try.
    if (box == "ok") s.visible = !checked_;
    if (box == "hiba") s.visible = checked_ && !doubles_.empty();
    return s;
}

void DuplicateCheck::press(const std::string& button, Ui& ui) {
    if (button == "ok") {
        // Tested here as well as in `state`, so a press that still arrives after a finished check
        // does not start a second one.
        if (!checked_) check(ui);
        return;
    }
    if (button == "hiba") {
        print(ui);
        return;
    }
    FormModel::press(button, ui);
}

// Gives one list row for a month key, however many tables or repeats report it. The returned
// reference holds until the next call, because a new row may move the vector's contents.
DoubledMonth& DuplicateCheck::row_for(const std::string& month_key, const std::string& tnev) {
    auto it = std::find_if(doubles_.begin(), doubles_.end(),
                           [&](const DoubledMonth& d) { return d.azon == month_key; });
    if (it != doubles_.end()) return *it;
    doubles_.push_back({month_key, tnev, "", ""});
    return doubles_.back();
}

// Takes the time from the first `havi` record of the month, for doubles found in the other two
// tables. A month without such a record gives an empty text.
std::string DuplicateCheck::calculation_time(const std::string& month_key) {
    store::Cursor h = env_->cursor("havi");
    h.set_order("azon");
    if (!h.seek(month_key) || h.eof() || h.str("azon") != month_key) return {};
    return h.date("szamdat").str() + " " + h.str("szamtim");
}

// Walks one employee's records in key order and compares each key with the one before, which works
// because equal keys stand side by side. Of three records with one key the first is remembered and
// the second and third are reported, so the first is the one that stays.
void DuplicateCheck::scan(const char* table, const std::string& azon, const std::string& tnev,
                          std::vector<std::int64_t>& deletions) {
    const bool havi = std::string_view(table) == "havi";
    const bool ber = std::string_view(table) == "ber";
    store::Cursor c = env_->cursor(table);
    c.set_order("azon");
    // Starts without a value, which differs from any key, so the first record is never taken for a
    // repeat.
    std::optional<std::string> remembered;
    for (bool on = c.seek(azon); on && !c.eof() && text::starts_with(c.str("azon"), azon);
         c.skip()) {
        const std::string month_key = c.str("azon");
        // A month may hold several `havi` records that differ in `torthavi`; they count as doubles
        // only when that agrees too.
        const std::string key = havi ? month_key + c.str("torthavi") : month_key;
        if (remembered != key) {
            remembered = key;
            continue;
        }
        DoubledMonth& d = row_for(month_key, tnev);
        // A doubled pay record alone sets the mark. Later scans of the other tables reuse the row
        // and leave the "B" in place.
        if (ber) {
            d.jel = "B";
            ujra_ = true;
        }
        d.ido =
            havi ? c.date("szamdat").str() + " " + c.str("szamtim") : calculation_time(month_key);
        // Only the record number is noted. Deleting here would change the table under the running
        // walk.
        if (torol_) deletions.push_back(c.recno());
    }
}

bool DuplicateCheck::check(Ui& ui) {
    if (!ui.ask("ELLENŐRZÉS", "Most lehetőség szerint egyedül használja a bérprogramot!\n"
                              "Indulhat?"))
        return false;
    // An earlier attempt may have stopped on a store error with part of the list filled, so the
    // results start afresh.
    doubles_.clear();
    ujra_ = false;
    try {
        store::Transaction tx(*env_);
        std::map<std::string, std::vector<std::int64_t>> deletions;
        store::Cursor f = env_->cursor("fotorzs");
        store::Cursor ber = env_->cursor("ber");
        ber.set_order("azon");
        const long total = static_cast<long>(f.count());
        long n = 0;
        for (f.go_top(); !f.eof(); f.skip()) {
            ++n;
            label_ = six(f.recno()) + "/" + six(total);
            ui.progress(label_, n, total);
            const std::string azon = f.str("azon");
            // A blank key must not reach `scan`: as a prefix it would gather the records that have
            // no key, which are dealt with further down.
            if (text::is_blank(azon) || !ber.seek(azon) || ber.eof() ||
                !text::starts_with(ber.str("azon"), azon))
                continue;
            const std::string tnev = f.str("tnev");
            for (const char* t : {"ber", "tkieg", "havi"})
                scan(t, azon, tnev, deletions[t]);
        }
        for (const char* t : {"ber", "tkieg", "havi"}) {
            store::Cursor c = env_->cursor(t);
            // The list is empty unless the box was ticked, while the records without a key below
            // are deleted in either case.
            for (std::int64_t r : deletions[t]) {
                c.go(r);
                c.del();
            }
            // Records without a key belong to nobody.
            for (c.go_top(); !c.eof(); c.skip())
                if (text::is_blank(c.str("azon"))) c.del();
        }
        store::Cursor ceg = env_->cursor("ceg");
        // A firm record goes when both code and name are blank; either one filled in keeps it.
        for (ceg.go_top(); !ceg.eof(); ceg.skip())
            if (text::is_blank(ceg.str("cazon")) && text::is_blank(ceg.str("nev"))) ceg.del();
        tx.commit();
    } catch (const store::StoreError& e) {
        // The transaction has already ended without a commit at this point, so no deletion
        // remains. `checked_` is still false, which keeps the list button hidden even if doubles
        // were found before the error.
        label_.clear();
        ui.progress("", 0, 0);
        ui.message("HIBA", std::string(e.what()) + "\nA törlések nem történtek meg.");
        return false;
    }
    label_.clear();
    ui.progress("", 0, 0);
    checked_ = true;
    if (doubles_.empty()) {
        ui.message("KÖZLEMÉNY", "Minden rendben van.");
        return true;
    }
    if (ujra_)
        ui.message("KÖZLEMÉNY", "Ha a listán szereplő dolgozó neve után B betű van,akkor le "
                                "kell számfejteni.");
    // The remarks in the order of firm, month and name.
    std::vector<DoubledMonth> sorted = doubles_;
    // The sort key leaves out the employee part: firm code, then the month after the employee key,
    // then three letters of the name. Names that agree in those letters keep the order in which
    // they were found, thanks to the stable sort.
    auto lista = [](const DoubledMonth& d) {
        return d.azon.substr(0, schema::k_cazon_width) + d.azon.substr(schema::k_azon_width) +
               text::left(d.tnev, 3);
    };
    std::stable_sort(
        sorted.begin(), sorted.end(),
        [&](const DoubledMonth& a, const DoubledMonth& b) { return lista(a) < lista(b); });
    // Emptied first, so the report shows the remarks of this check and nothing older.
    env_->zap(remarks_table());
    store::Cursor m = env_->cursor(remarks_table());
    const Date today = today_.empty() ? Date::today() : today_;
    for (const DoubledMonth& d : sorted) {
        const std::string month = d.azon.substr(schema::k_azon_width);
        m.append_blank();
        m.replace("datum", today.str());
        // Month "201703" is written as "2017.03.hó", and a missing mark is replaced by a space so
        // that the time after it keeps its place.
        m.replace("ww", d.azon.substr(0, schema::k_cazon_width) + " " + month.substr(0, 4) + "." +
                            month.substr(4) + ".hó  " +
                            d.azon.substr(schema::k_cazon_width,
                                          schema::k_azon_width - schema::k_cazon_width) +
                            "   " + d.tnev + " " + (d.jel.empty() ? " " : d.jel) + " " + d.ido);
    }
    return true;
}

void DuplicateCheck::print(Ui& ui) {
    auto work = app::okfil(*env_, ui, app_.workstation, app_.workdir, "MGJ");
    // Without a usable work table nothing is printed.
    if (!work.ok) return;
    platform::report::CursorSource rows(*work.table);
    forms::ReportContext ctx;
    ctx.host = host_.get();
    ctx.reports_dir = reports_dir_;
    forms::lst(ui, "mgj", rows, ctx);
}

} // namespace dax::payroll
