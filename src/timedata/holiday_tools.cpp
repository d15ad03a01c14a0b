/*
 * Fills and corrects the yearly holiday accounts in `szabi`, one row per employee and year. The
 * bulk form walks `fotorzs` and hands each employee of the permitted firms to `starta_account`,
 * which creates or refreshes the row and its part-year reduction. The second tool adds the column
 * `eloz69` and fills it from the absences of the year before. `szabkorr` needs both that column
 * and an existing account, so it does nothing until they are there. `part_year` serves both
 * computations, but each counts the days of the span in its own way.
 */
#include "timedata/holiday_tools.h"

#include <set>

#include "app/firm_rights.h"
#include "app/rights.h"
#include "core/text.h"
#include "platform/store/batched_run.h"
#include "platform/store/errors.h"
#include "schema/catalogue.h"
#include "schema/widths.h"
#include "timedata/holiday_account.h"

namespace dax::timedata {

namespace store = platform::store;

namespace {

// The record number is itself the lookup key: record `n` of `szabad` belongs to age `n` or to `n`
// children, depending on the field read. Past the end of the table the answer is 0, and a fraction
// is cut off.
int szabad_record(store::Database& db, const char* field, int n) {
    store::Cursor s = db.cursor("szabad");
    s.go(n);
    return s.eof() ? 0 : static_cast<int>(s.num(field).int_part());
}

// The employment within the year, when it is shorter than the year: from the later of the entry
// and 1 January to the earlier of the leaving and 31 December. Nothing when it covers the whole
// year or the employee left before the year.
struct PartYear {
    Date from, to;
};
// Both ends are included in the span. Entry on 1 April 2017 without a leaving date gives 1 April
// to 31 December; entry in 2010 and leaving on 30 June 2017 gives 1 January to 30 June. Callers
// take a result as the sign that a reduction is due.
std::optional<PartYear> part_year(Date belep, Date kilepdat, int year) {
    const Date jan1(year, 1, 1), dec31(year, 12, 31);
    if (!kilepdat.empty() && kilepdat < jan1) return std::nullopt;
    const Date from = std::max(belep, jan1);
    const Date to = kilepdat.empty() ? dec31 : std::min(kilepdat, dec31);
    if (from == jan1 && to == dec31) return std::nullopt;
    return PartYear{from, to};
}

} // namespace

// `f` must stand on the employee's row. The checks come before the first write, so a refused
// employee gets no empty account.
bool starta_account(store::Database& db, store::Cursor& f) {
    const int year = k_tool_year;
    const Date szido = f.date("szido");
    // The age is the difference of the years, whatever the birthday: someone born in December 1980
    // counts as 37 for the whole of 2017.
    const int age = szido.empty() ? 0 : year - szido.year();
    const std::string alkmin = text::trim(f.str("alkmin"));
    if (age < 1 || age > 100 || (alkmin != "16" && alkmin != "20")) return false;
    const std::string azon = f.str("azon");
    store::Cursor s = db.cursor("szabi");
    s.set_order("azon");
    if (!s.seek_exact(holiday_key(azon, year))) {
        s.append_blank();
        s.replace("azon", azon);
        s.replace("ev", std::to_string(year));
    }
    const int alapszab = 20;
    // The `nap` value includes the 20 basic days, so only the excess is age leave: 23 gives 3,
    // while a missing record or a value below 20 gives 0.
    const int koszab = std::max(0, szabad_record(db, "nap", age) - 20);
    int children = 0;
    {
        store::Cursor el = db.cursor("eltart");
        el.set_order("azon");
        for (el.seek_exact(azon); !el.eof() && el.str("azon") == azon; el.skip()) {
            const Date born = el.date("szido");
            // A child counts through the whole year of the 16th birthday: for 2017, birth years
            // from 2001 on, and only with `szabi` ticked.
            if (el.logical("szabi") && year - born.year() <= 16) ++children;
        }
    }
    s.replace("alapszab", alapszab);
    s.replace("koszab", koszab);
    // Without children the table is not read, because there is no record 0 to go to.
    s.replace("gyszab", children > 0 ? szabad_record(db, "gynap", children) : 0);
    Decimal csszab(0);
    if (auto p = part_year(f.date("belep"), f.date("kilepdat"), year)) {
        // This count leaves the first day out.
        const Decimal d(p->to - p->from);
        const Decimal due(alapszab + koszab);
        // What is kept is rounded, not what is lost, so the result stays whole. With 25 days due
        // and entry on 1 April 2017, `d` is 274, 25 × 274 / 365 = 18.77 rounds to 19, and `csszab`
        // is 6.
        csszab = due - (due * d / Decimal(365)).round();
    }
    s.replace("csszab", csszab);
    return true;
}

forms::Form HolidayStartForm::layout() const {
    forms::Page p("");
    // The six lines of the form's text, each on its own line.
    p.notice("A program minden cégre, automatikusan kiszámolja a dolgozók életkora alapján járó\n"
             "2017. évi szabadságot. Ha az eltartottak adatait korábban felvitték,  kiszámítja "
             "az eltartottak\n"
             "utáni pótszabadságot is. A szabadság módosítása, újraszámitása ismét elvégezhető\n"
             "a megfelelő menüpotban!\n"
             "Ha Ön szeretné a számitás lefuttatását, kattintson az OK gombra,\n"
             "ha nem, a Kilép gombbal léphet ki.")
        .add(forms::Label("nev", ""));
    return forms::Form(k_form, k_caption)
        .page(std::move(p))
        .as_dialog()
        .with_buttons({forms::Button::of("c_ok"), forms::Button::of("c_exit")});
}

forms::Value HolidayStartForm::value(const std::string& box) const {
    return box == "nev" ? running_ : std::string();
}

int HolidayStartForm::run(platform::prompt::Ui&) {
    std::set<std::string> firms;
    // Padded to the full column width, because the set is searched with the fixed-width start of
    // `azon`.
    for (const app::FirmChoice& c : app::choosable_firms(env(), app().session_user))
        firms.insert(text::pad_right(c.cazon, schema::k_cazon_width));
    store::Cursor f = env().cursor("fotorzs");
    f.set_order("dnev");
    // Each employee whole or not at all, committed in batches; counted when committed.
    int written = 0, pending = 0;
    store::BatchedRun batch(env());
    // Accounts move from `pending` to `written` only once their batch is committed, so the
    // returned count holds no account that was not stored.
    batch.on_commit = [&](int) {
        written += pending;
        pending = 0;
    };
    for (f.go_top(); !f.eof(); f.skip()) {
        const std::string azon = f.str("azon");
        if (!firms.count(text::left(azon, schema::k_cazon_width))) continue;
        running_ = text::trim_right(azon) + " " + text::trim_right(f.str("tnev"));
        batch.unit([&] {
            store::Transaction tx(env());
            // An employee refused by `starta_account` still passes through the unit but is not
            // counted.
            if (starta_account(env(), f)) ++pending;
            tx.commit();
        });
    }
    // Closes the last, partly filled batch; it has to come before the return, or its accounts
    // would be missing from `written`.
    batch.finish();
    running_.clear();
    return written;
}

void HolidayStartForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "c_ok") {
        run(ui);
        ui.message("KÖZLEMÉNY", "A szabadság számitás rendben befejeződött.");
        request_close();
        return;
    }
    WorkingForm::press(button, ui);
}

std::optional<int> HolidayCodeSixtyNine::run(platform::prompt::Ui& ui) {
    if (!app_.may_open(k_form, ui)) return std::nullopt;
    if (!app::is_administrator(app_.session_user)) {
        ui.message("HIBA", "Ezt a programot csak a rendszergazda futtathatja.");
        return std::nullopt;
    }
    std::unique_ptr<store::Database> db;
    try {
        db = app_.open_env(true);
    } catch (const store::HeldByThisProgram& e) {
        ui.message("HIBA", e.what());
        return std::nullopt;
    } catch (const store::StoreError&) {
        ui.message("HIBA", "Az adatokat más munkahely is használja, a program most nem futhat.");
        return std::nullopt;
    }
    // The column doubles as the mark that the tool has already run, so a second start changes
    // nothing.
    if (db->def("szabi").field("eloz69")) return std::nullopt;
    store::EarlierYear previous(schema::catalogue(), app_.data_dir, k_tool_year - 1);
    store::EarlierYear* prev = &previous;
    const bool readable = previous.has_table("ber");

    // The new column and its contents are committed together. A failure half way therefore does
    // not leave the column behind, which would block the next run.
    store::Transaction tx(*db);
    db->add_column("szabi", store::N("eloz69", 10));
    int written = 0;
    // Without a readable earlier year the column is still added and the result is 0, not nullopt.
    if (readable && prev->has_table("tavol")) {
        const HolidayCodes codes = holiday_codes(*prev);
        store::EarlierCursor t = prev->cursor("tavol");
        t.set_order("azon");
        store::Cursor f = db->cursor("fotorzs");
        store::Cursor s = db->cursor("szabi");
        s.set_order("azon");
        const long total = f.count();
        long n = 0;
        for (f.go_top(); !f.eof(); f.skip(), ++n) {
            const std::string azon = f.str("azon");
            if (n % 50 == 0)
                ui.progress(text::left(azon, schema::k_cazon_width) + " Kérem várjon!", n, total);
            // Separates an employee with no absences at all last year, who is passed over, from
            // one with absences but none of code 69, whose existing account gets 0.
            bool any = false;
            long days = 0;
            for (t.seek(azon); !t.eof() && text::starts_with(t.str("azon"), azon); t.skip()) {
                any = true;
                auto it = codes.find(text::trim(t.str("kod")));
                if (it == codes.end() || it->second.tbkod != "69") continue;
                // Both end days count: 3 to 7 March is 5 days. A row whose end lies before its
                // start adds 0 instead of lowering the sum.
                days += std::max(0L, t.date("ig") - t.date("tol") + 1);
            }
            if (!any) continue;
            if (s.seek_exact(holiday_key(azon, k_tool_year))) {
                s.replace("eloz69", Decimal(days));
                ++written;
            } else if (days > 0) {
                s.append_blank();
                s.replace("azon", azon);
                s.replace("ev", std::to_string(k_tool_year));
                s.replace("eloz69", Decimal(days));
                ++written;
            }
        }
        ui.progress("", 0, 0);
    }
    tx.commit();
    return written;
}

// Writes `csszab` itself but opens no transaction; `HolidayCorrectionTool::run` puts one around
// the call.
std::optional<HolidayCorrection> szabkorr(store::Database& db, std::string_view azon,
                                          int working_year) {
    if (!db.def("szabi").field("eloz69")) return std::nullopt;
    store::Cursor s = db.cursor("szabi");
    s.set_order("azon");
    if (!s.seek_exact(holiday_key(azon, working_year))) return std::nullopt;
    store::Cursor f = db.cursor("fotorzs");
    f.set_order("azon");
    f.seek_exact(azon);
    const Date belep = f.date("belep"), kilepdat = f.date("kilepdat");
    const std::string alkmin = text::trim(f.str("alkmin"));
    const Date from = std::max(belep, Date(working_year, 1, 1));
    const Date to = kilepdat.empty() ? Date(working_year, 12, 31) : kilepdat;

    const HolidayCodes codes = holiday_codes(db);
    long reducing = 0, days69 = 0;
    store::Cursor t = db.cursor("tavol");
    t.set_order("azon");
    const std::string key = text::pad_right(azon, schema::k_azon_width);
    for (t.seek(key); !t.eof() && text::starts_with(t.str("azon"), key); t.skip()) {
        const Date tol = t.date("tol");
        // An absence without an end date is taken to run to the end of the month in which it
        // began.
        const Date ig = t.date("ig").empty() ? homax(tol) : t.date("ig");
        // Only rows lying wholly within the employment and the year count; one that crosses either
        // edge is left out, not cut.
        if (tol < from || ig > to) continue;
        const long days = std::max(0L, ig - tol + 1);
        auto it = codes.find(text::trim(t.str("kod")));
        // A code not found in the list gets an empty `tbkod` and so falls into neither sum.
        const std::string tb = it == codes.end() ? std::string() : it->second.tbkod;
        static const std::set<std::string> k_reducing = {"22", "23", "24", "25", "41", "42",
                                                         "46", "51", "71", "73", "84"};
        if (tb == "69")
            days69 += days;
        else if (k_reducing.count(tb))
            reducing += days;
    }
    const long eloz69 = s.num("eloz69").int_part();
    // Last year's days use up the 183 free ones first. With `eloz69` 150, 33 remain free; 50 days
    // this year leave 17 over, and with 10 reducing days `reducing_days` becomes 27.
    const long free = std::max(0L, 183 - eloz69);
    HolidayCorrection out;
    out.reducing_days = static_cast<int>(reducing + std::max(0L, days69 - free));
    const Decimal base = HolidayAccount::read(s).prorating_base();
    // For code 46 neither reduction is computed, though `reducing_days` is still returned.
    if (alkmin != "46") {
        out.csszab = (base * Decimal(out.reducing_days) / Decimal(365)).round();
        if (auto p = part_year(belep, kilepdat, working_year)) {
            // The first day is counted here, unlike in `starta_account`. With a base of 25 and
            // entry on 1 April, `d` is 275 and 19 days are kept, so 6 are added to the 2 that 27
            // reducing days cost (25 × 27 / 365 = 1.85).
            const Decimal d(p->to - p->from + 1);
            out.csszab += base - (base * d / Decimal(365)).round();
        }
    }
    // The earlier reduction is replaced, not increased.
    s.replace("csszab", out.csszab);
    return out;
}

std::optional<HolidayCorrection> HolidayCorrectionTool::run(platform::prompt::Ui& ui) {
    if (!app_.may_open(k_form, ui)) return std::nullopt;
    auto db = app_.open_env();
    store::Cursor h = db->cursor("hvez");
    h.set_order("gep");
    if (!h.seek_exact(app_.workstation) || text::is_blank(h.str("cazon"))) {
        ui.message("HIBA", forms::k_no_firm);
        return std::nullopt;
    }
    const std::string cazon = h.str("cazon");
    const int year = working_year_of(h.str("evho"), app_.fo_aktev);
    store::Cursor f = db->cursor("fotorzs");
    f.set_filter(
        [cazon](const store::Cursor& c) { return text::starts_with(c.str("azon"), cazon); });
    f.set_order("dnev");
    f.go_top();
    // The finder has to leave `f` on the chosen employee, since `azon` is read from there. No
    // finder, a cancelled choice or a firm without employees ends the run before anything is
    // written.
    if (!finder_ || !finder_(f, cazon, ui) || f.eof()) return std::nullopt;
    const std::string azon = f.str("azon");
    store::Transaction tx(*db);
    auto out = szabkorr(*db, azon, year);
    tx.commit();
    return out;
}

} // namespace dax::timedata
