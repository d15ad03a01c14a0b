/*
 * Lets the clerk edit two groups of fields of one eber row: the clock times, hours and days, and
 * the supplements and deductions. Both dialogs follow one path: the constructor copies the row
 * into members, edit changes the members alone, ok checks them and writes them in one transaction,
 * and cancel closes without writing. Numbered boxes are named by a prefix and a digit, which
 * slot_of turns into an array index. clock_hours turns clock times into decimal hours for both
 * dialogs.
 */
#include "casual/period_dialogs.h"

#include "core/hours.h"
#include "core/text.h"
#include "forms/values.h"
#include "platform/store/cursor.h"

namespace dax::casual {

namespace store = platform::store;
using forms::Value;

namespace {

Decimal num_of(const Value& v) {
    return forms::number_of(v).value_or(Decimal(0));
}

// "kezd3" -> 2: the 0-based slot of a numbered box with the prefix, -1 when it is not one.
int slot_of(const std::string& box, std::string_view prefix, int slots) {
    // The length must be exactly one more than the prefix, so "ora" takes "ora1" but neither
    // "oraber" nor "ora60_1". One digit also limits a prefix to nine slots.
    if (box.size() != prefix.size() + 1 || !text::starts_with(box, prefix)) return -1;
    const int i = box.back() - '1';
    return i >= 0 && i < slots ? i : -1;
}

std::string period_dates(Date tol, Date ig) {
    return (tol.empty() ? std::string() : tol.str()) + " - " +
           (ig.empty() ? std::string() : ig.str());
}

const Decimal k_day_hours{24};

} // namespace

// Keeps three cases apart: 0 for a box left empty, no value for a number that is no clock time,
// and otherwise decimal hours, so 8.30 becomes 8.5.
std::optional<Decimal> clock_hours(Decimal clock) {
    if (clock.is_zero()) return Decimal(0);
    if (!core::is_hours_minutes(clock)) return std::nullopt;
    return core::k_100(clock);
}

Decimal slot_hours(Decimal kezd, Decimal vege) {
    const auto s = clock_hours(kezd), e = clock_hours(vege);
    // Zero means not filled in, so midnight entered as 0.00 gives no hours.
    if (!s || !e || s->is_zero() || e->is_zero()) return Decimal(0);
    if (*s == *e) return k_day_hours;
    // Counting through midnight covers a night shift: 22.00 to 6.00 is 24 - 22 + 6 = 8. A day
    // shift passes 24 and loses a day: 8.00 to 16.30 is 32.5, then 8.5.
    Decimal h = k_day_hours - *s + *e;
    if (h > k_day_hours) h -= k_day_hours;
    return h.round(2);
}

Decimal total_hours(const Decimal (&ora)[5], Decimal lednap) {
    const Decimal rest = ora[1] + ora[2] + ora[3] + ora[4];
    // A first slot filled alone stands for each day alike: 8 hours over 5 days give 40. With 4
    // hours in a second slot the total is 12 whatever lednap is, since the slots are then simply
    // added.
    if (rest.is_zero() && lednap > Decimal(1)) return (lednap * ora[0]).round(2);
    return ora[0] + rest;
}

// ------------------------------------------------------------------------------- efogt1

TimeSlotsDialog::TimeSlotsDialog(store::Database& db, std::int64_t recno, Decimal allowed,
                                 std::string tnev)
    : db_(db), recno_(recno), allowed_(allowed), tnev_(std::move(tnev)) {
    store::Cursor e = db_.cursor("eber");
    e.go(recno_);
    tol_ = e.date("tol");
    ig_ = e.date("ig");
    kod_ = text::trim(e.str("kod"));
    for (int i = 0; i < 5; ++i) {
        const std::string n = std::to_string(i + 1);
        kezd_[i] = e.num("kezd" + n);
        vege_[i] = e.num("vege" + n);
        ora_[i] = e.num("ora" + n);
    }
    ledora_ = e.num("ledora");
    lednap_ = e.num("lednap");
    // Proposes the calendar days with both ends counted, so the 3rd to the 7th gives 5. The
    // proposal stays in the member until ok stores it, and a day count already in the row is kept.
    if (lednap_.is_zero() && !tol_.empty() && !ig_.empty()) lednap_ = Decimal((ig_ - tol_) + 1);
}

forms::Form TimeSlotsDialog::layout() const {
    forms::Page p;
    p.add(forms::Label("datumok", "Ledolgozott napok (tól-ig)"))
        .add(forms::Label("tnev", ""))
        .add(forms::NumBox("lehet", "Még dolgozhat", 6, 2).readonly())
        .group("Órák       tól               ig                    óra");
    // The slots as rows: the starts, the ends and the hours each in a column of their own.
    for (const char* part : {"kezd", "vege", "ora"}) {
        if (std::string(part) != "kezd") p.column_break();
        for (int i = 1; i <= 5; ++i) {
            const std::string n = std::to_string(i);
            // These names must match the prefixes that value and edit pass to slot_of.
            p.add(forms::NumBox(part + n, std::string(part) == "kezd" ? n + "." : "", 5, 2));
        }
    }
    p.add(forms::NumBox("ledora", "Összes óra", 6, 2))
        .add(forms::NumBox("lednap", "Összes nap", 5, 2));
    return forms::Form(k_form, "Napok és órák")
        .page(std::move(p))
        .with_buttons({forms::Button::of("c_ok"), forms::Button::of("c_megs")})
        .as_dialog();
}

Value TimeSlotsDialog::value(const std::string& box) const {
    if (box == "datumok") return "Ledolgozott napok (tól-ig): " + period_dates(tol_, ig_);
    if (box == "tnev") return tnev_;
    if (box == "lehet") return allowed_;
    if (box == "ledora") return ledora_;
    if (box == "lednap") return lednap_;
    if (int i = slot_of(box, "kezd", 5); i >= 0) return kezd_[i];
    if (int i = slot_of(box, "vege", 5); i >= 0) return vege_[i];
    if (int i = slot_of(box, "ora", 5); i >= 0) return ora_[i];
    return std::string();
}

forms::BoxState TimeSlotsDialog::state(const std::string& box) const {
    forms::BoxState s;
    if (box == "lehet") s.read_only = true;
    return s;
}

bool TimeSlotsDialog::edit(const std::string& box, const Value& v, platform::prompt::Ui&) {
    const Decimal n = num_of(v);
    if (n < Decimal(0) || n > Decimal::parse("99.99")) return false;
    if (box == "ledora") {
        ledora_ = n;
        return true;
    }
    if (box == "lednap") {
        lednap_ = n;
        // A new day count can change the total, as a first slot filled alone is multiplied by it.
        ledora_ = total_hours(ora_, lednap_);
        return true;
    }
    // A changed clock time gives its slot the hours it spans; the clerk may type over them.
    if (int i = slot_of(box, "kezd", 5); i >= 0) {
        kezd_[i] = n;
        // Replaces hours typed earlier, and gives 0 until both times are filled in.
        ora_[i] = slot_hours(kezd_[i], vege_[i]);
    } else if (int j = slot_of(box, "vege", 5); j >= 0) {
        vege_[j] = n;
        ora_[j] = slot_hours(kezd_[j], vege_[j]);
    } else if (int k = slot_of(box, "ora", 5); k >= 0) {
        ora_[k] = n;
    } else {
        return false;
    }
    ledora_ = total_hours(ora_, lednap_);
    return true;
}

void TimeSlotsDialog::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "c_ok")
        ok(ui);
    else if (button == "c_megs" || button == "c_exit")
        cancel(ui);
}

bool TimeSlotsDialog::ok(platform::prompt::Ui& ui) {
    ledora_ = total_hours(ora_, lednap_);
    std::string lines;
    auto add = [&](const std::string& l) { lines += (lines.empty() ? "" : "\n") + l; };
    for (int i = 0; i < 5; ++i) {
        // A slot with any of its three values needs all three, each above 0 and at most 24, so a
        // start of 8.00 alone is reported. A slot left wholly empty is skipped.
        const bool used = !kezd_[i].is_zero() || !vege_[i].is_zero() || !ora_[i].is_zero();
        auto bad = [&](Decimal d) { return d.is_zero() || d > k_day_hours; };
        // A clock time whose minutes are 60 or more is no time of day.
        const bool no_clock = !clock_hours(kezd_[i]) || !clock_hours(vege_[i]);
        if (used && (bad(kezd_[i]) || bad(vege_[i]) || bad(ora_[i]) || no_clock))
            add(std::to_string(i + 1) + ".sor kitöltés");
    }
    if (lednap_.is_zero()) add("Összes nap hiányzik.");
    // allowed_ is the figure given to the constructor and is not worked out again here. With 10
    // left, 10 days pass and 11 are refused; other kinds have no such limit.
    if (kod_ == "06" && lednap_ > allowed_) add("Már csak " + allowed_.str() + " napot dolgozhat.");
    if (!lines.empty()) {
        ui.message("HIBA", lines);
        return false;
    }
    // Opened only after the checks and their message, so no transaction waits on the clerk.
    store::Transaction tx(db_);
    store::Cursor e = db_.cursor("eber");
    e.go(recno_);
    // Empty slots are written as well, which clears times the row held before.
    for (int i = 0; i < 5; ++i) {
        const std::string n = std::to_string(i + 1);
        e.replace("kezd" + n, kezd_[i]);
        e.replace("vege" + n, vege_[i]);
        e.replace("ora" + n, ora_[i]);
    }
    e.replace("ledora", ledora_);
    e.replace("lednap", lednap_);
    tx.commit();
    request_close();
    return true;
}

// Nothing has to be undone in the table, since edit changed only the members.
void TimeSlotsDialog::cancel(platform::prompt::Ui& ui) {
    ui.message("KÖZLEMÉNY", k_restored);
    request_close();
}

// ------------------------------------------------------------------------------- efogt2

SupplementsDialog::SupplementsDialog(store::Database& db, std::int64_t recno, std::string tnev)
    : db_(db), recno_(recno), tnev_(std::move(tnev)) {
    store::Cursor e = db_.cursor("eber");
    e.go(recno_);
    tol_ = e.date("tol");
    ig_ = e.date("ig");
    oraber_ = e.num("oraber");
    potft_ = e.num("potft");
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        plkod_[i] = text::trim(e.str("plkod" + n));
        plsz_[i] = e.num("plsz" + n);
        // The ora60_ boxes have no value read from the row: clock_ starts at zero even when plo
        // holds hours.
        plo_[i] = e.num("plo" + n);
    }
}

forms::Form SupplementsDialog::layout() const {
    forms::Page p;
    p.add(forms::Label("datumok", ""))
        .add(forms::Label("tnev", ""))
        .add(forms::NumBox("oraber", "Órabér", 10).readonly().in_forints())
        .group("  Kód               %                  óra(60)    óra(100)");
    // The rows across: the codes, the percentages and the two hours each in a column.
    for (const char* part : {"plkod", "plsz", "ora60_", "plo"}) {
        // ora60_ takes hours and minutes, plo the decimal hours that are stored.
        if (std::string(part) != "plkod") p.column_break();
        for (int i = 1; i <= 3; ++i) {
            const std::string n = std::to_string(i);
            if (std::string(part) == "plkod")
                p.add(forms::ComboBox(part + n, n + ".", 20));
            else
                p.add(forms::NumBox(part + n, "", 6, 2));
        }
    }
    p.add(forms::NumBox("potft", "Összes pótlék  Ft.", 12).readonly().in_forints());
    return forms::Form(k_form, "Pótlék és levonás")
        .page(std::move(p))
        .with_buttons({forms::Button::of("c_ok"), forms::Button::of("c_megs")})
        .as_dialog();
}

std::vector<forms::Choice> SupplementsDialog::choices(const std::string& box) const {
    if (slot_of(box, "plkod", 3) < 0) return {};
    // The letters carry meaning: ok and calculate_period take a code starting with L as a
    // deduction, and ok adds a row whose code ends in P to potft. A new code has to fit this.
    return {{"", ""},
            {"DP", "DP Délutános pótlék"},
            {"EP", "EP Éjszakás pótlék"},
            {"XP", "XP Egyéb pótlék"},
            {"LT", "LT Letiltás"}};
}

Value SupplementsDialog::value(const std::string& box) const {
    if (box == "datumok") return period_dates(tol_, ig_);
    if (box == "tnev") return tnev_;
    if (box == "oraber") return oraber_;
    if (box == "potft") return potft_;
    if (int i = slot_of(box, "plkod", 3); i >= 0) return plkod_[i];
    if (int i = slot_of(box, "plsz", 3); i >= 0) return plsz_[i];
    if (int i = slot_of(box, "plo", 3); i >= 0) return plo_[i];
    if (box.size() == 7 && text::starts_with(box, "ora60_")) {
        const int i = box.back() - '1';
        if (i >= 0 && i < 3) return clock_[i];
    }
    return std::string();
}

forms::BoxState SupplementsDialog::state(const std::string& box) const {
    forms::BoxState s;
    if (box == "oraber" || box == "potft") s.read_only = true;
    int i = slot_of(box, "plo", 3);
    // The index may be out of range here; the next test checks it before plkod_ is read.
    if (i < 0 && box.size() == 7 && text::starts_with(box, "ora60_")) i = box.back() - '1';
    // A deduction takes no hours.
    if (i >= 0 && i < 3 && plkod_[i] == "LT") s.read_only = true;
    return s;
}

bool SupplementsDialog::edit(const std::string& box, const Value& v, platform::prompt::Ui& ui) {
    if (int i = slot_of(box, "plkod", 3); i >= 0) {
        // Keeps the two-letter code if the whole choice text arrives: "DP Délutános pótlék"
        // becomes "DP".
        plkod_[i] = text::trim(forms::text_of(v)).substr(0, 2);
        return true;
    }
    const Decimal n = num_of(v);
    if (n < Decimal(0)) return false;
    if (int i = slot_of(box, "plsz", 3); i >= 0) {
        // The period keeps a percentage in five places with two decimals.
        if (n > Decimal::parse("99.99")) {
            ui.message("HIBA", "A százalék legfeljebb 99,99 lehet.");
            return false;
        }
        plsz_[i] = n;
        return true;
    }
    if (n > Decimal::parse("99.99")) return false;
    if (int i = slot_of(box, "plo", 3); i >= 0) {
        if (plkod_[i] == "LT") return false;
        plo_[i] = n;
        return true;
    }
    if (box.size() == 7 && text::starts_with(box, "ora60_")) {
        const int i = box.back() - '1';
        if (i < 0 || i >= 3 || plkod_[i] == "LT") return false;
        // Minutes of 60 or more are no clock time: the box is refused rather than misread.
        const auto hours = clock_hours(n);
        if (!hours) {
            ui.message("HIBA", *core::hours_minutes_error(n));
            return false;
        }
        // The clock time only feeds plo, which is what ok stores: 1.30 gives 1.5 hours.
        clock_[i] = n;
        plo_[i] = hours->round(2);
        return true;
    }
    return false;
}

void SupplementsDialog::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "c_ok")
        ok(ui);
    else if (button == "c_megs" || button == "c_exit")
        cancel(ui);
}

bool SupplementsDialog::ok(platform::prompt::Ui& ui) {
    std::string lines;
    auto add = [&](const std::string& l, int i) {
        lines += (lines.empty() ? "" : "\n") + l + std::to_string(i + 1) + ".sor kitöltés";
    };
    for (int i = 0; i < 3; ++i) {
        const std::string& k = plkod_[i];
        // A row without a code is emptied, so left-over figures are neither checked nor stored.
        if (k.empty()) {
            plsz_[i] = Decimal(0);
            plo_[i] = Decimal(0);
            clock_[i] = Decimal(0);
        } else if (k[0] == 'L') {
            // A deduction is a percentage of the net pay, worked out in calculate_period, so hours
            // have no place in it.
            if (plsz_[i].is_zero()) add(" Levonás % kötelező ", i);
            if (plo_[i] > Decimal(0)) add(" Levonásnál nincs óra! ", i);
        } else {
            // The amount is hours times hourly wage times percentage, so one missing factor would
            // silently make it 0.
            if (plsz_[i].is_zero() || plo_[i].is_zero()) add(" Pótléknál % és óra kötelező! ", i);
            if (oraber_.is_zero()) add(" Az órabér hiányzik! ", i);
        }
    }
    if (!lines.empty()) {
        ui.message("HIBA", lines);
        return false;
    }
    Decimal total;
    // Each row is rounded before it is added: 10 hours at 1000 with 30 per cent give 3000. The
    // test for an empty code must come first, as back() on an empty string is undefined. LT ends
    // in T and adds nothing.
    for (int i = 0; i < 3; ++i)
        if (!plkod_[i].empty() && plkod_[i].back() == 'P')
            total += (plo_[i] * oraber_ * plsz_[i] / Decimal(100)).round(0);
    potft_ = total;
    // The rows and potft go in together, as period_input reads both for the pay. ebersz is not run
    // here, so this write leaves the calculated fields of the row as they were.
    store::Transaction tx(db_);
    store::Cursor e = db_.cursor("eber");
    e.go(recno_);
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        e.replace("plkod" + n, plkod_[i]);
        e.replace("plsz" + n, plsz_[i]);
        e.replace("plo" + n, plo_[i]);
    }
    e.replace("potft", potft_);
    tx.commit();
    request_close();
    return true;
}

// As in the other dialog, the row has not been written yet, so closing is enough.
void SupplementsDialog::cancel(platform::prompt::Ui& ui) {
    ui.message("KÖZLEMÉNY", k_restored);
    request_close();
}

} // namespace dax::casual
