/*
 * Creates, assigns, checks, edits and deletes work schedule types. A type is a header row in
 * `napfej` plus month rows in `naptar`, and the employees in `fotorzs` refer to it by name. Since
 * `naptar` is sought by the type at fixed width followed by a two-digit month, names are padded
 * before they are used in its keys. A refusal or a declined question gives false and leaves the
 * tables as they were. Creating and deleting touch several rows in both schedule tables, so each
 * runs in a transaction opened after the user has agreed.
 */
#include "timedata/work_schedules.h"

#include <array>

#include "core/hours.h"
#include "core/text.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"
#include "setup/calendar.h"

namespace dax::timedata {

namespace store = platform::store;

namespace {

constexpr const char* k_error = "HIBA";
constexpr const char* k_notice = "KÖZLEMÉNY";
constexpr const char* k_pick_hint = "A jobb oldali alsó táblázatból választhat,\n"
                                    "(az egérrel kattintva,kék szinű lesz)";

// Trims before padding, so a name that already carries its padding comes out unchanged.
std::string padded(std::string_view tipus) {
    return text::pad_right(text::trim_right(tipus), schema::k_tipus_width);
}

std::string shown(Decimal d) {
    return d.round(2).str(2);
}

// Looks in both tables, so month rows without a header also make the name taken. `name` must come
// padded: the `naptar` key continues with the month, so only its type part is sought there, and a
// short name such as "UJ" could otherwise meet "UJMT".
bool type_exists(store::Database& db, const std::string& name) {
    store::Cursor f = db.cursor("napfej");
    f.set_order("tipus");
    if (f.seek_exact(name)) return true;
    store::Cursor n = db.cursor("naptar");
    n.set_order("tipus");
    return n.seek(name);
}

// The month rows of a type in month order (record numbers).
std::vector<std::int64_t> month_rows(store::Database& db, const std::string& name) {
    // Record numbers are gathered first, so callers can append or delete rows afterwards without
    // disturbing this walk through the index. The walk stops at the first row of another type; an
    // unknown type gives an empty list.
    std::vector<std::int64_t> rows;
    store::Cursor n = db.cursor("naptar");
    n.set_order("tipus");
    for (n.seek(name); !n.eof() && n.str("tipus") == name; n.skip())
        rows.push_back(n.recno());
    return rows;
}

} // namespace

// Tests only the beginning of the name, ignoring case and surrounding blanks, so " alap2" counts
// as official just as "ALAP" does.
bool is_official_type(std::string_view tipus) {
    return text::starts_with(text::upper(text::trim(tipus)), "ALAP");
}

std::string ask_type_name(platform::prompt::Ui& ui) {
    const auto answer = ui.input("ÚJ MUNKAREND TIPUS",
                                 "Kérem az új munkarend nevét (max 15 karakter)", "UJTIPUSNEVE");
    if (!answer || text::trim(*answer).empty()) { // blanks only name no type either
        ui.message(k_error, "Ön nem adott meg tipus nevet");
        return {};
    }
    // A longer name is cut and a shorter one filled up, so the result can serve directly as the
    // type part of a key.
    return text::pad_right(text::upper(*answer).substr(0, schema::k_tipus_width),
                           schema::k_tipus_width);
}

std::vector<std::string> schedule_types(store::Database& db) {
    std::vector<std::string> out;
    store::Cursor f = db.cursor("napfej");
    f.set_order("tipus");
    for (f.go_top(); !f.eof(); f.skip())
        out.push_back(text::trim_right(f.str("tipus")));
    return out;
}

// `base` has three cases: nullopt creates a type that inherits no day hours, a blank string means
// inheriting was asked for but nothing was picked and is refused, and a name is the type to copy.
bool create_schedule_type(store::Database& db, platform::prompt::Ui& ui,
                          const std::optional<std::string>& base) {
    if (base && text::trim(*base).empty()) {
        ui.message(k_error,
                   std::string("Jelzése szerint Ön csoportos örökitett munkarendet szeretne "
                               "létrehozni.\nJelenleg nem választott örökitendő munkarendet.\n") +
                       k_pick_hint);
        return false;
    }
    const std::string name = ask_type_name(ui);
    if (name.empty()) {
        ui.message(k_error, "Ön nem adott meg új csoport nevet.");
        return false;
    }
    if (type_exists(db, name)) {
        ui.message(k_error, text::trim_right(name) +
                                "\nIlyen tipus már van a naptárban.\nEzen a néven nem lehet "
                                "létrehozni.");
        return false;
    }
    // Without a base the month rows are still modelled on ALAP, which supplies the months, their
    // totals and the holidays; only the day hours are then not copied.
    const std::string from = base ? padded(*base) : padded("ALAP");
    std::string question = "Ez a művelet még a dolgozóktól független\nAz új létrehozandó munkarend "
                           "neve:" +
                           text::trim_right(name) + "\n";
    question += base ? "Az örökitendő  bázis  megnevezése:" + text::trim_right(from)
                     : std::string("Örökités nincs.");
    if (!ui.ask("LÉTREHOZHATÓ?", question)) return false;

    // Opened only after the question is answered, so no transaction is held while the user thinks;
    // that gap is why the name is checked a second time.
    store::Transaction tx(db);
    if (type_exists(db, name)) { // another workstation was quicker
        ui.message(k_error, text::trim_right(name) +
                                "\nIlyen tipus már van a naptárban.\nEzen a néven nem lehet "
                                "létrehozni.");
        return false;
    }
    // Two cursors on the same table: appending moves `dst` to the new row while `src` stays on the
    // row being copied.
    store::Cursor src = db.cursor("naptar");
    store::Cursor dst = db.cursor("naptar");
    for (std::int64_t r : month_rows(db, from)) {
        src.go(r);
        dst.append_blank();
        dst.replace("tipus", name);
        for (const char* f : {"ho", "honap"})
            dst.replace(f, src.str(f));
        for (const char* f : {"unnep", "mnap", "orak"})
            dst.replace(f, src.num(f));
        dst.replace("elter", false);
        if (base)
            for (int d = 1; d <= 31; ++d)
                dst.replace(setup::ora_field(d), src.num(setup::ora_field(d)));
    }
    store::Cursor f = db.cursor("napfej");
    f.set_order("tipus");
    if (!f.seek_exact(name)) {
        f.append_blank();
        f.replace("tipus", name);
    }
    tx.commit();
    ui.message(k_notice, "Rendben van.");
    return true;
}

bool assign_schedule_type(store::Database& db, platform::prompt::Ui& ui, std::string_view azon,
                          const std::string& selected) {
    if (text::trim(selected).empty()) {
        ui.message(k_error, std::string("Jelzése szerint Ön munkarendet szeretne cserélni.\n"
                                        "Jelenleg nem választott csere munkarendet.\n") +
                                k_pick_hint);
        return false;
    }
    store::Cursor e = db.cursor("fotorzs");
    e.set_order("azon");
    if (!e.seek_exact(azon)) return false;
    // Both names lose their trailing blanks, so a padded and an unpadded "UJMT" count as the same
    // schedule.
    const std::string current = text::trim_right(e.str("tipus"));
    const std::string chosen = text::trim_right(selected);
    std::string lines = text::trim_right(e.str("tnev")) + "\nJelenlegi  munkarend:" + current +
                        "\nCserélendő munkarend:" + chosen;
    if (current == chosen) {
        ui.message(k_error, lines + "\nA két munkarend azonos.");
        return false;
    }
    if (!ui.ask("CSERÉLHETŐ?", lines)) return false;
    e.replace("tipus", chosen);
    return true;
}

// True only when new totals were stored. Totals that already agree give false just as bad hours
// do, so the result is no verdict on the month.
bool check_schedule_month(store::Database& db, platform::prompt::Ui& ui, std::string_view tipus,
                          int month) {
    if (is_official_type(tipus)) {
        ui.message("",
                   "Az 'ALAP' munkarend itt nem változtatható!\nHa az 'ALAP' munkarendet akarja "
                   "módosítani\nhasználja a Beállítások/Munkaügy naptár programot!");
        return false;
    }
    if (text::trim(tipus).empty()) return false;
    store::Cursor n = db.cursor("naptar");
    n.set_order("tipus");
    if (!n.seek_exact(padded(tipus) + text::two_digits(month))) return false;
    std::string wrong;
    std::vector<Decimal> worked;
    for (int d = 1; d <= 31; ++d) {
        const Decimal h = n.num(setup::ora_field(d));
        // A bad day is noted and the loop goes on, so that one message lists them all; exactly 24
        // hours passes the range test.
        if (h < Decimal(0) || h > Decimal(24) || core::hours_minutes_error(h)) {
            wrong += text::two_digits(d) + ".napon=" + shown(h) + " Hibás\n";
            continue;
        }
        // Zero means no work, so the computed day count is the number of days above zero: with 20
        // such days and `mnap` 21, the question shows 21.00 against 20.00.
        if (h > Decimal(0)) worked.push_back(h);
    }
    if (!wrong.empty()) {
        wrong.pop_back();
        ui.message(k_error, wrong);
        return false;
    }
    const Decimal days(static_cast<int>(worked.size()));
    const Decimal hours = core::sum_day_hours(worked).round(2);
    std::string lines;
    if (n.num("mnap") != days)
        lines += " Munkanap=" + shown(n.num("mnap")) + " Számitott=" + shown(days) + "\n";
    if (n.num("orak") != hours)
        lines += " Munkaóra=" + shown(n.num("orak")) + " Számitott=" + shown(hours) + "\n";
    if (lines.empty()) return false;
    if (!ui.ask(n.str("ho") + ".HÓNAP ÖSSZEADHATÓ?", lines + "ELTÉRÉS")) return false;
    n.replace("mnap", days);
    n.replace("orak", hours);
    return true;
}

bool delete_schedule_type(store::Database& db, platform::prompt::Ui& ui,
                          const std::string& selected) {
    if (text::trim(selected).empty()) {
        ui.message(k_notice, "Nincs törlendő adat kiválasztva");
        return false;
    }
    if (is_official_type(selected)) {
        ui.message(k_error, "A hivatalos naptár nem törölhető.");
        return false;
    }
    const std::string name = padded(selected);
    if (!ui.ask("TÖRLÉS", text::trim_right(name) + "\nTÖRÖLHETŐ?")) return false;
    store::Transaction tx(db);
    // The employees are searched before anything is deleted, and the first one on this type ends
    // the operation; otherwise that record would name a schedule that no longer exists. The field
    // is compared with its padding, hence the padded name.
    store::Cursor e = db.cursor("fotorzs");
    for (e.go_top(); !e.eof(); e.skip())
        if (e.str("tipus") == name) {
            ui.message(k_notice, text::trim_right(e.str("tnev")) +
                                     "\nNem törölhető! Pl. a fenti dolgozónál aktiv.");
            return false;
        }
    store::Cursor n = db.cursor("naptar");
    for (std::int64_t r : month_rows(db, name)) {
        n.go(r);
        n.del();
    }
    store::Cursor f = db.cursor("napfej");
    f.set_order("tipus");
    // Seeks again after each deletion, so duplicate header rows go too; the loop ends when the
    // name is no longer found.
    while (f.seek_exact(name))
        f.del();
    tx.commit();
    return true;
}

// `ho` goes into the key as given, so it must be the two-digit month.
bool store_schedule_cell(store::Database& db, platform::prompt::Ui& ui, std::string_view tipus,
                         std::string_view ho, std::string_view field, const store::Value& v) {
    if (is_official_type(tipus)) return false;
    store::Cursor n = db.cursor("naptar");
    n.set_order("tipus");
    if (!n.seek_exact(padded(tipus) + std::string(ho))) return false;
    // `orak`, the month's total, shares its first letters with the day fields but may well exceed
    // 24, so it is excluded by name. For a day field `v` must hold a Decimal, or `std::get`
    // throws.
    if (text::starts_with(field, "ora") && field != "orak") {
        const Decimal h = std::get<Decimal>(v);
        if (h > Decimal(24)) {
            ui.message(k_error, "A nap órája 0 és 24 között lehet.");
            return false;
        }
        if (auto e = core::hours_minutes_error(h)) {
            ui.message(k_error, *e);
            return false;
        }
    }
    n.replace(field, v);
    return true;
}

} // namespace dax::timedata
