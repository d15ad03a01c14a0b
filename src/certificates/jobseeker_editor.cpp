/*
 * Lets the clerk correct one leaver's stored row in `jarad` and then hands the result to the
 * certificate's work table. value() and edit() go straight to the row found by azon_, so the class
 * holds no copy of the figures. press() leads "c_ok" to ok(), which checks the leave slots, copies
 * the row in one transaction and sets copied_; the dialog closes only if that succeeds. The
 * `jarad` row has to exist before the editor opens, since no method here creates it.
 */
#include "certificates/jobseeker_editor.h"

#include <map>

#include "certificates/jobseeker_certificate.h"
#include "certificates/leaver_papers.h"
#include "core/text.h"
#include "platform/store/errors.h"

namespace dax::certificates {

namespace store = platform::store;
using forms::Value;

namespace {

// Box names double as column names of `jarad`, so this list also decides which columns edit() may
// write. The slots give szv1 to szv5, tol1 to tol5 and ig1 to ig5; szv6 is refused.
bool is_field(const std::string& box) {
    if (box == "kezdonap" || box == "tb3alap" || box == "honapsz") return true;
    for (const char* p : {"szv", "tol", "ig"})
        for (int i = 1; i <= k_leave_slots; ++i)
            if (box == p + std::to_string(i)) return true;
    return false;
}

// A slot is refused when a name has no dates, a first day has no last day (an empty date is
// earlier than any), a last day has no first day, or the period is not longer than 30 days.
bool slot_wrong(const std::string& name, Date tol, Date ig) {
    if (!text::is_blank(name) && tol.empty() && ig.empty()) return true;
    if (!tol.empty() && (ig.empty() || tol > ig)) return true;
    if (tol.empty() && !ig.empty()) return true;
    // The difference leaves out the first day, so 30 means 31 days: 2016.04.01 to 2016.05.01
    // passes, while 2016.04.30 as last day gives 29 and is refused. A wholly empty slot also gets
    // here and passes.
    return !tol.empty() && !ig.empty() && ig - tol < 30;
}

} // namespace

JobseekerEditor::JobseekerEditor(store::Database& db, std::string jr, std::string azon,
                                 forms::DatePicking picking)
    : db_(db), jr_(std::move(jr)), azon_(std::move(azon)), picking_(std::move(picking)) {}

forms::Form JobseekerEditor::layout() const {
    forms::Page p("");
    p.add(forms::Label("cim", "Az alábbi adatok kerülnek az igazolásra! Ha szükséges módosítsa, "
                              "egészítse ki!"))
        .add(forms::DateBox("kezdonap", "Négy negyedév kezdőnapja"))
        .add(forms::NumBox("tb3alap", "Járulékalap összege", 12))
        .add(forms::NumBox("honapsz", "Járulék alappal rendelkező hónap szám", 10, 2))
        .group("Fizetés nélküli szabadság")
        .notice("Tól                        Ig");
    // The five leaves in three columns: names, first days, last days.
    for (const char* part : {"szv", "tol", "ig"}) {
        if (part != std::string("szv")) p.column_break();
        for (int i = 1; i <= k_leave_slots; ++i) {
            const std::string n = part + std::to_string(i);
            p.add(part == std::string("szv") ? forms::TextBox(n, std::to_string(i) + ".", 20)
                                             : forms::DateBox(n, ""));
        }
    }
    return forms::Form(k_form, "Álláskeresési járadék adatok kiegészitése")
        .page(std::move(p))
        .with_buttons({forms::Button::of("c_ok"), forms::Button::of("c_megs")})
        .as_dialog();
}

Value JobseekerEditor::value(const std::string& box) const {
    if (!is_field(box)) return std::string();
    store::Cursor j = db_.cursor("jarad");
    // Without a row the box still gets a blank of its column's own type, so a date box is not
    // handed a string.
    if (!seek_row(j, "azon", azon_)) return store::blank_value(*db_.def("jarad").field(box));
    return j.get(box);
}

bool JobseekerEditor::edit(const std::string& box, const Value& v, platform::prompt::Ui& ui) {
    if (!is_field(box)) return false;
    try {
        // Stored as soon as the box is left: the row has no buffer.
        store::Transaction tx(db_);
        store::Cursor j = db_.cursor("jarad");
        if (!seek_row(j, "azon", azon_)) return false;
        // A FieldError thrown here skips the commit; the clerk sees its text and the caller gets
        // false.
        j.replace(box, v);
        tx.commit();
        return true;
    } catch (const store::FieldError& e) {
        ui.message("HIBA", e.what());
        return false;
    }
}

void JobseekerEditor::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "c_ok") {
        if (ok(ui)) request_close();
    } else if (button == "c_megs" || button == "c_exit") {
        // The work table stays as it was, but edits already made remain in `jarad`, because edit()
        // committed each one.
        request_close();
    }
}

bool JobseekerEditor::ok(platform::prompt::Ui& ui) {
    store::Cursor j = db_.cursor("jarad");
    if (!seek_row(j, "azon", azon_)) return false;
    // All slots are checked before anything is written, so one wrong slot leaves the work table
    // untouched and the dialog open.
    for (int i = 1; i <= k_leave_slots; ++i) {
        const std::string n = std::to_string(i);
        if (slot_wrong(j.str("szv" + n), j.date("tol" + n), j.date("ig" + n))) {
            ui.message("HIBA", k_jarad_wrong);
            return false;
        }
    }
    // The wording is made from the same tb3alap that is copied, so it follows a corrected amount.
    std::map<std::string, store::Value> v = {{"kezdonap", j.date("kezdonap")},
                                             {"tb3alap", j.num("tb3alap")},
                                             {"honapsz", j.num("honapsz")},
                                             {"betuvel", amount_in_words(j.num("tb3alap"))}};
    for (int i = 1; i <= k_leave_slots; ++i) {
        const std::string n = std::to_string(i);
        // Slot numbers are kept: szv2, tol2 and ig2 go to fiznelkm2, fiznelkt2 and fiznelki2.
        v["fiznelkm" + n] = j.str("szv" + n);
        v["fiznelkt" + n] = j.date("tol" + n);
        v["fiznelki" + n] = j.date("ig" + n);
    }
    store::Transaction tx(db_);
    store::Cursor jr = db_.cursor(jr_);
    jr.go_top();
    // There must already be a row to fill, as replace() adds none; without one copied_ is not set.
    if (jr.eof()) return false;
    for (const auto& [field, value] : v)
        jr.replace(field, value);
    tx.commit();
    copied_ = true;
    return true;
}

} // namespace dax::certificates
