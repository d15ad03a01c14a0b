/*
 * Holds an employee's month to its limits and then saves, cancels or deletes it from the entry
 * form. The free functions compare the held records with the stored tables; `EntryForm::save` runs
 * them according to the page, calls `fot_upd` and hands the buffers to `store_month` for one
 * transaction. Deletion takes two steps: `delete_month` marks rows in the buffers, then `save`
 * stores that or `cancel` drops it. `end_month_deletion` closes both ways out and restores the
 * state that `delete_month` put aside.
 */
#include "payroll/month_save.h"

#include <algorithm>

#include "core/text.h"
#include "employees/deduction_rows.h"
#include "forms/values.h"
#include "payroll/entry_form.h"
#include "payroll/master_write_back.h"
#include "payroll/month_store.h"
#include "schema/widths.h"

namespace dax::payroll {

namespace store = platform::store;
using forms::RowBuffer;
using platform::prompt::Ui;

namespace {

// A figure as the messages show it: without leading blanks, decimals only where it has them.
std::string figure(Decimal n) {
    return forms::text_of(forms::Value(n));
}

// Blank text or a single non-digit gives 0, which the callers read as no code or no month; "007"
// gives 7. The digit test keeps letters and signs away from `stoi`.
int code_of(std::string_view kod) {
    const std::string t = text::trim(kod);
    if (t.empty() || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    return std::stoi(t);
}

} // namespace

// ---------------------------------------------------------------- potell

bool potell(store::Database& db, const MonthRecords& m, const RowBuffer& potlek, bool row_current,
            Ui& ui) {
    if (!row_current) return true;
    const std::string ev = text::trim(m.evho);
    Decimal earlier;
    {
        store::Cursor b = db.cursor("ber");
        b.set_order("azon");
        // The key is the employee's `azon` followed by the month, so the seek lands on the first
        // stored month and the walk ends at the next employee. Months compare as text: "202402" <
        // "202403", so the held month and later ones stay out of `earlier`.
        for (bool on = b.seek(m.azon); on && !b.eof() && text::starts_with(b.str("azon"), m.azon);
             b.skip())
            if (text::trim(b.str("azon").substr(schema::k_azon_width)) < ev)
                earlier += b.num("ekhoalap");
    }
    store::Cursor matrix = db.cursor("matrix");
    const std::int64_t parameters = matrix.reccount();
    store::Cursor berkod = db.cursor("berkod");
    berkod.set_order("kod");
    std::vector<std::string> lines;
    Decimal running;
    // In the key order of the table: code, then the start of the period.
    std::vector<int> order;
    for (int i = 0; i < potlek.size(); ++i)
        if (!potlek.row(i).deleted) order.push_back(i);
    // The order decides which item is reported, because `running` grows along it. Row indexes are
    // sorted; the buffer keeps its own order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return potlek.str(a, "kod") + potlek.date(a, "tol").dtos() <
               potlek.str(b, "kod") + potlek.date(b, "tol").dtos();
    });
    for (int i : order) {
        const std::string kod = potlek.str(i, "kod");
        const int code = code_of(kod);
        if (code == 0) continue;
        bool amikor = false, ajut25 = false, ekhoplus = false;
        // A code is also the record number in `matrix`, so one past the last record must not reach
        // `go`. Such a code keeps the three flags false and is still looked up in `berkod`.
        if (code <= parameters) {
            matrix.go(code);
            amikor = matrix.logical("amikor");
            ajut25 = matrix.logical("ajut25");
            ekhoplus = matrix.logical("ekhoplus");
        }
        const bool in_kind = berkod.seek_exact(kod) && berkod.num("tj_csop") == Decimal(1);
        if ((amikor || ajut25) && potlek.date(i, "mikor").empty())
            lines.push_back(kod + " Kifiz.időpont.");
        if (!ajut25 && in_kind) lines.push_back(kod + "=Term.jutt? Jelöletlen(adóII karonfül)");
        if (ekhoplus) {
            running += potlek.num(i, "ft");
            // Reaching the maximum exactly is allowed. With 24 000 000 from earlier months, items
            // of 600 000 and 500 000 give 24 600 000, which passes, and 25 100 000, which adds a
            // line for the second item.
            if (earlier + running > Decimal(k_ekho_max))
                lines.push_back(kod + " EKHOMAX túllépés,törlendő!!!!");
        }
    }
    if (lines.empty()) return true;
    ui.message("HIBA", join_lines(lines));
    return false;
}

// ---------------------------------------------------------------- betmax and the leave limits

LeaveTaken betmax(store::Database& db, const MonthRecords& m) {
    Decimal brought;
    {
        store::Cursor h = db.cursor("havi");
        h.set_order("az15");
        for (bool on = h.seek(m.azon); on && !h.eof() && text::starts_with(h.str("azon"), m.azon);
             h.skip())
            if (!text::is_blank(h.str("torthavi"))) brought += h.num("betszab");
    }
    const Decimal fifteen(15);
    Decimal allowance = std::max(fifteen - brought, Decimal(0));
    const Date belep = m.fotorzs.date("belep");
    if (!belep.empty() && !m.today.empty() && belep.year() == m.today.year()) {
        // An entry in the current year earns a share of the fifteen days, the entry day included.
        // From 1 July 184 days remain: 15 * 184 / 365 = 7.56, rounded to 8.
        const long days = Date(belep.year(), 12, 31) - belep + 1;
        const Decimal e = std::max((fifteen * Decimal(days) / Decimal(365)).round(), Decimal(0));
        // With a share of 8 and 3 days brought this is min(8, 12) = 8. It drops below zero when
        // `brought` exceeds fifteen; the `max` at the end of the method brings the result back to
        // 0.
        allowance = std::min(e, fifteen - brought);
    }
    LeaveTaken t;
    Decimal sick;
    const std::string own = m.month_key();
    store::Cursor b = db.cursor("ber");
    b.set_order("azon");
    for (bool on = b.seek(m.azon); on && !b.eof() && text::starts_with(b.str("azon"), m.azon);
         b.skip()) {
        // The month being edited is left out because `leave_limits` adds its held figures itself;
        // counting the stored copy as well would charge the same days twice.
        if (b.str("azon") == own) continue;
        sick += b.num("betszab");
        t.holiday_other += b.num("szabnap");
        t.study_other += b.num("tanszab");
    }
    t.sick_allowed = std::max(allowance - sick, Decimal(0));
    return t;
}

std::string betmax_text(const LeaveTaken& t) {
    std::string out;
    for (Decimal n : {t.sick_allowed, t.holiday_other, t.study_other})
        out += text::pad_left(n.round().str(0), 3);
    return out;
}

bool leave_limits(store::Database& db, const MonthRecords& m, Ui& ui) {
    const Decimal betszab = m.ber.num("betszab"), szabnap = m.ber.num("szabnap"),
                  tanszab = m.ber.num("tanszab");
    const Decimal zero(0);
    if (!(betszab + szabnap + tanszab > zero)) return true;
    const LeaveTaken t = betmax(db, m);
    // Exceeding the sick days is a notice: the method goes on to the other two checks and this
    // finding does not change its result.
    if (betszab > t.sick_allowed)
        ui.message("FIGYELEM!!", "Az általam számolt betegszabadság=" + figure(t.sick_allowed) +
                                     "\nAz Ön által bevitt=" + figure(betszab));
    store::Cursor s = db.cursor("szabi");
    s.set_order("azon");
    const std::string year = text::left(text::trim(m.evho), 4);
    const bool account = s.seek_exact(text::pad_right(m.azon, schema::k_azon_width) + year);
    if (szabnap > zero) {
        Decimal allowed;
        if (account) {
            allowed = s.num("alapszab") + s.num("szkorr") - s.num("csszab") - s.num("csszab1");
            for (const char* f :
                 {"gyszab", "beszab", "muszab", "egszab", "koszab", "atszab", "poszab"})
                allowed += s.num(f);
        }
        // Without an account `allowed` is 0, so a single day brings the question. With 25 allowed
        // and 20 taken elsewhere, 5 more pass silently and 6 ask, since 26 > 25. A Yes lets the
        // study-leave check follow.
        if (t.holiday_other + szabnap > allowed &&
            !ui.ask("HIBA!!", "Megállapitott szabadság=" + figure(allowed) +
                                  "\nEddig kivett=" + figure(t.holiday_other) +
                                  "\nMost  kivett=" + figure(szabnap) + "\nTovább engedjem?"))
            return false;
    }
    if (tanszab > zero) {
        const Decimal taszab = account ? s.num("taszab") : zero;
        if (t.study_other + tanszab > taszab &&
            !ui.ask("HIBA!!", "Megállapitott tanulmányi szabadság=" + figure(taszab) +
                                  "\nEddig kivett=" + figure(t.study_other) +
                                  "\nMost  kivett=" + figure(tanszab) + "\nTovább engedjem?"))
            return false;
    }
    return true;
}

// ---------------------------------------------------------------- the month mark

std::string month_mark(std::string_view szamfejt, int month, char letter) {
    // Padding first makes all twelve positions exist, even for an empty mark. "LL" with month 3
    // and 'X' becomes "LLX" and nine blanks; a month outside 1-12 yields the padded text
    // unchanged.
    std::string s = text::pad_right(szamfejt, 12);
    if (month >= 1 && month <= 12) s[static_cast<std::size_t>(month - 1)] = letter;
    return s;
}

void set_month_mark(store::Database& db, std::string_view azon, int month, char letter) {
    store::Cursor f = db.cursor("fotorzs");
    f.set_order("azon");
    if (!f.seek_exact(text::pad_right(azon, schema::k_azon_width))) return;
    f.replace("szamfejt", month_mark(f.str("szamfejt"), month, letter));
}

// ---------------------------------------------------------------- the entry form's save

namespace {

const char* const k_locked_by_deletion[] = {"c_elozo", "c_elso",   "c_kovetk", "c_utolso",
                                            "c_keres", "dolgozok", "c_belep",  "c_torol",
                                            "szamf",   "inform"};

int month_of(std::string_view evho) {
    const std::string e = text::trim(evho);
    // "202403" gives 3. Text of another length gives 0, which `month_mark` treats as no position.
    return e.size() == 6 ? code_of(e.substr(4, 2)) : 0;
}

} // namespace

MonthRecords EntryForm::held() const {
    return held_month(env(), cazon(), employee_, evho(), today(), buffers_.at("ber"),
                      buffers_.at("havi"), buffers_.at("tkieg"));
}

void EntryForm::month_state(const std::string& box, forms::BoxState& s) const {
    if (deleting_month() && forms::is_one_of(k_locked_by_deletion, box)) s.enabled = false;
    // Comes after the deletion lock so that its decision on `c_torol` stands: after a failed check
    // deleting stays possible although cancelling is off.
    if (check_failed_) {
        if (box == "c_megs") s.enabled = false;
        if (box == "c_torol") s.enabled = true;
    }
}

bool EntryForm::month_button_allowed(const std::string& button) const {
    return !deleting_month() || !forms::is_one_of(k_locked_by_deletion, button);
}

bool EntryForm::save(Ui& ui) {
    if (deleting_month()) return store_month_deletion(ui);
    switch (page_) {
    case Jogcimek: {
        RowBuffer& potlek = buffers_.at("potlek");
        const bool current = grid_current("potlek") >= 0;
        if (!potell(env(), held(), potlek, current, ui)) return false;
        // The pay items are committed here by themselves, so a refusal in the later checks leaves
        // them stored.
        if (!store_month(env(), {&potlek}, ui)) return false;
        browse();
        break;
    }
    case Levonas:
        // The displayed row's checks, or a deletion with the renumbering of its code's rows.
        if (!deduction_page_ok(ui)) return false;
        break;
    case Tavollet:
        // `sub1` answers true when the month fails. The flag set here disables the cancel button
        // through `month_state` and makes `cancel` return at once.
        if (sub1(env(), held(), ui)) {
            check_failed_ = true;
            return false;
        }
        days_and_hours(ui);
        break;
    default:
        break;
    }
    if (!frame_disabled_) {
        const MonthRecords m = held();
        if (sub1(env(), m, ui) || !h_hetiid(m, ui)) return false;
    }
    const MonthRecords m = held();
    if (!leave_limits(env(), m, ui)) {
        page_ = Tavollet;
        return false;
    }
    if (!fot_upd(env(), m, ui)) return false;
    // The five held tables (and the previous month's rows that the new month corrected) in one
    // transaction.
    std::vector<RowBuffer*> all;
    for (const char* t : {"ber", "havi", "tkieg", "levonas", "potlek"})
        all.push_back(&buffers_.at(t));
    all.push_back(&*levonas_prev_);
    all.push_back(&*potlek_prev_);
    if (!store_month(env(), all, ui)) return false;
    browse();
    load_people();
    return true;
}

void EntryForm::cancel() {
    if (check_failed_) return; // Mégsem is off until the month passes its check
    if (deleting_month()) {
        for (auto& [t, b] : buffers_)
            b.drop();
        levonas_prev_->drop();
        potlek_prev_->drop();
        end_month_deletion();
        browse();
        return;
    }
    if (page_ == Levonas) {
        drop_displayed_deduction(); // only the displayed row's changes
        return;
    }
    for (auto& [t, b] : buffers_)
        b.drop();
    levonas_prev_->drop();
    potlek_prev_->drop();
    browse();
}

// ---------------------------------------------------------------- deleting the month

void EntryForm::remove(Ui& ui) {
    // Refused while a deletion is pending: a second `delete_month` would overwrite
    // `frame_before_deletion_` with the true it set itself, and the frame would stay disabled
    // afterwards.
    if (!month_button_allowed("c_torol")) return;
    if (page_ == Alapadatok)
        delete_month(ui);
    else
        delete_on_page(ui);
}

void EntryForm::delete_month(Ui& ui) {
    if (!has_pay_record()) return;
    const std::string ev = text::trim(evho());
    if (!ui.ask(text::left(ev, 4) + "." + text::substr(ev, 4, 2) + ".havi béradat", "Törölhető?"))
        return;
    ui.message("FIGYELEM!!!", "A dolgozó teljes tárgyhavi adata\n"
                              "el fog veszni.\n"
                              "Az Ok gombbal érvényesitheti\n"
                              "vagy a Mégsem gombbal visszavonhatja");
    const std::string key = month_key();
    // These two tables are held outside `buffers_`, so their rows for the month are loaded here.
    // `month_tables` dereferences both and must not be called earlier.
    tavol_deleted_.emplace(RowBuffer::keyed(env(), "tavol", "azon"));
    tavol_deleted_->load(key);
    cimlet_deleted_.emplace(RowBuffer::keyed(env(), "cimlet", "azon"));
    cimlet_deleted_->load(key);
    auto remove_all = [](RowBuffer& b) {
        // Backwards, so that the indexes still to visit stay right if `remove` takes a row out of
        // the buffer.
        for (int i = b.size() - 1; i >= 0; --i)
            if (!b.row(i).deleted) b.remove(i);
    };
    for (RowBuffer* b : month_tables())
        remove_all(*b);
    mtr_ = "T";
    frame_before_deletion_ = frame_disabled_;
    frame_disabled_ = true;
    enter(-1);
}

std::vector<RowBuffer*> EntryForm::month_tables() {
    // The order in which the month's rows are deleted.
    return {&*tavol_deleted_,      &buffers_.at("havi"),   &buffers_.at("levonas"),
            &buffers_.at("tkieg"), &buffers_.at("potlek"), &*cimlet_deleted_,
            &buffers_.at("ber")};
}

bool EntryForm::store_month_deletion(Ui& ui) {
    const int month = month_of(evho());
    const std::string azon = employee_, key = month_key();
    // The deductions' breakdown rows have no buffer of the form: deleted with the month.
    if (!store_month(env(), month_tables(), ui, [&](store::Database& db) {
            set_month_mark(db, azon, month, ' ');
            employees::delete_month_breakdowns(db, key);
        }))
        return false;
    // Has to follow `store_month`, which still reloads the two extra buffers that this call
    // destroys. On failure they stay, and the deletion can be saved again or cancelled.
    end_month_deletion();
    browse();
    read_month(ui);
    load_people();
    return true;
}

void EntryForm::end_month_deletion() {
    mtr_.clear();
    frame_disabled_ = frame_before_deletion_;
    tavol_deleted_.reset();
    cimlet_deleted_.reset();
}

} // namespace dax::payroll
