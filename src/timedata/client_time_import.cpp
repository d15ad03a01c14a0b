/*
 * Imports working time from three semicolon-separated files, read one after the other. press()
 * opens a file's step once the one before it was accepted, with step_ as the counter; the first
 * file just confirms the month, while the second and third are kept in two_ and three_. import()
 * books the days before the hours, because an hour line may overwrite a figure that the day
 * booking stored. The code pages maintain vrnkod, which ties incoming codes to local ones, and a
 * booking stops when it finds no usable tie. Refused and cut lines go to a work table for
 * printing.
 */
#include "timedata/client_time_import.h"

#include <algorithm>
#include <map>

#include "app/workstation.h"
#include "core/text.h"
#include "forms/values.h"
#include "platform/report/row_source.h"
#include "platform/sheet/cell.h"
#include "platform/sheet/delimited_reader.h"
#include "platform/store/batched_run.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"
#include "setup/month_lock.h"
#include "timedata/pay_items.h"
#include "timedata/schedule_month.h"

namespace dax::timedata {

namespace store = platform::store;
using forms::Value;
using platform::prompt::Ui;

namespace {

// A line with fewer fields than expected gives empty text, so the callers need not check the
// number of fields.
std::string field(const std::vector<std::string>& f, std::size_t i, std::size_t width) {
    return i < f.size() ? text::left(f[i], width) : std::string();
}

// A read field cut to its column's width, as the work tables hold it; what it lost is named.
std::string read_field(const std::vector<std::string>& f, std::size_t i, std::size_t width,
                       const std::string& name, std::vector<std::string>& cut) {
    // The width is tested on the whole field, before field() shortens it. A missing field adds no
    // message.
    if (i < f.size() && text::width(f[i]) > width)
        cut.push_back(name + " vágva " + std::to_string(width) + " karakterre");
    return field(f, i, width);
}

// The name of a field of file 1, 2 or 3 that the import reads; empty for the others.
std::string read_field_name(int file, std::size_t i) {
    if (file == 1) return i == 0 ? "A" : "";
    if (file == 2) {
        if (i < 3) return std::array<const char*, 3>{"AZON", "TNEV", "RESZLEG"}[i];
        // Day fields run from index 5 to 35: 5 gives "N01" and 35 gives "N31". file_two() reads
        // the same range as 5 + i, so the two must move together.
        if (i >= 5 && i < 36) return "N" + text::two_digits(static_cast<int>(i) - 4);
        return "";
    }
    // These indexes are the ones that file_three() reads. A field read there without a name here
    // would have its faults ignored.
    switch (i) {
    case 1:
        return "TNEV";
    case 2:
        return "AZON";
    case 8:
        return "KOD";
    case 10:
        return "ORA";
    default:
        return "";
    }
}

// The first fault of a field that the import reads.
const platform::sheet::FieldFault* read_fault(int file, const platform::sheet::DelimitedLine& l) {
    // A fault in a field without a name is passed over: a bad byte in field 3 of file 2 does not
    // cost the line. The pointer refers into the line, which must outlive it.
    for (const auto& f : l.faults)
        if (!read_field_name(file, f.field).empty()) return &f;
    return nullptr;
}

// "3. sor, TNEV: hibás bájt (0x98)": short enough for the error row's reason.
std::string fault_reason(int file, const platform::sheet::DelimitedLine& l) {
    // An empty result means that no field in use is at fault. file_two() and file_three() store
    // the text with the line, and the bookings refuse a line where it is not empty.
    const platform::sheet::FieldFault* f = read_fault(file, l);
    if (!f) return {};
    return std::to_string(l.number) + ". sor, " + read_field_name(file, f->field) + ": " +
           f->why.brief;
}

bool has_person_number(std::string_view azon) {
    // Tells data lines from headings: a heading such as "AZON" has the value 0, and so has a blank
    // field.
    return !val(azon).is_zero();
}

bool begins(std::string_view cell, std::string_view code) {
    // Here the cell must begin with the code, so text after the code is accepted. The tie lookup
    // in book_client_days() compares the other way round.
    return text::starts_with(text::trim_right(cell), code);
}

} // namespace

// The record number lets the form change or delete the row later. munkod is trimmed on both sides,
// so a missing local code is plainly empty, which is what the bookings test. tipus is passed on as
// stored, hence the trim() wherever it is compared.
std::vector<ClientCode> client_codes(store::Database& db) {
    std::vector<ClientCode> out;
    store::Cursor v = db.cursor("vrnkod");
    v.set_order("kod");
    for (v.go_top(); !v.eof(); v.skip())
        out.push_back({v.recno(), v.str("tipus"), text::trim_right(v.str("kod")), v.str("megn"),
                       text::trim(v.str("munkod"))});
    return out;
}

std::vector<std::string> file_one(const std::vector<platform::sheet::DelimitedLine>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines) {
        if (read_fault(1, l)) continue;
        const std::string a = field(l.fields, 0, 40);
        // file_one_month() cuts the year from this same position, so a digit from 1 to 9 here
        // marks a dated line. Headings and blank lines drop out.
        const std::string c = text::substr(a, 4, 1);
        if (c.size() == 1 && c[0] >= '1' && c[0] <= '9') out.push_back(a);
    }
    return out;
}

std::vector<ClientDays> file_two(const std::vector<platform::sheet::DelimitedLine>& lines) {
    std::vector<ClientDays> out;
    for (const auto& l : lines) {
        const auto& f = l.fields;
        ClientDays d;
        // The fault is worked out first because the test below depends on it. An unreadable line
        // is kept even without a person number, so that the booking can report it; a readable line
        // without one is dropped as a heading.
        d.fault = fault_reason(2, l);
        d.azon = read_field(f, 0, 10, "AZON", d.cut);
        if (d.fault.empty() && !has_person_number(d.azon)) continue;
        d.tnev = read_field(f, 1, 40, "TNEV", d.cut);
        d.reszleg = read_field(f, 2, 40, "RESZLEG", d.cut);
        for (std::size_t i = 0; i < 31; ++i)
            d.days[i] =
                read_field(f, 5 + i, 10, "N" + text::two_digits(static_cast<int>(i) + 1), d.cut);
        out.push_back(std::move(d));
    }
    return out;
}

std::vector<ClientHours> file_three(const std::vector<platform::sheet::DelimitedLine>& lines) {
    std::vector<ClientHours> out;
    for (const auto& l : lines) {
        const auto& f = l.fields;
        ClientHours h;
        h.fault = fault_reason(3, l);
        h.tnev = read_field(f, 1, 40, "TNEV", h.cut);
        h.azon = read_field(f, 2, 10, "AZON", h.cut);
        h.kod = read_field(f, 8, 10, "KOD", h.cut);
        h.ora = read_field(f, 10, 10, "ORA", h.cut);
        // The same rule as in file_two(): a faulty line stays for the error list, and a sound line
        // needs a person number.
        if (!h.fault.empty() || has_person_number(h.azon)) out.push_back(std::move(h));
    }
    return out;
}

std::vector<std::string>
unreadable_lines(int file, const std::vector<platform::sheet::DelimitedLine>& lines) {
    // A line is named once, by its first fault in a field that the import reads.
    std::vector<std::string> out;
    for (const auto& l : lines)
        if (const platform::sheet::FieldFault* f = read_fault(file, l))
            out.push_back(std::to_string(l.number) + ". sor, " + read_field_name(file, f->field) +
                          " mező: " + f->why.what);
    return out;
}

std::string file_one_month(const std::string& first_field) {
    // Takes four characters of the year and two of the month and steps over the separator between
    // them: "2024.03" in the field gives "202403", the form in which evho is held.
    return text::substr(first_field, 4, 4) + text::substr(first_field, 9, 2);
}

// Free days between two stretches of the same absence would split it into several runs. Filling
// them joins the stretches: "[Bet]", "[HV]", "[HV]", "[Bet]" become four "[Bet]" days and so one
// run.
std::array<std::string, 31> bridge_weekends(std::array<std::string, 31> days) {
    // Days past the 31st read as empty, so looking up to three days ahead needs no further bounds
    // test. An absence that is not resumed by the last cell is not extended.
    auto at = [&](int i) -> std::string { return i < 31 ? text::trim_right(days[i]) : ""; };
    for (int i = 0; i < 31; ++i)
        for (const char* code : {"[Bet]", "[Gyed]", "[Tap]"}) {
            if (!begins(at(i), code)) continue;
            // A gap of two free days is tried first, then a gap of one. Longer gaps stay as they
            // are, and so does a gap with different codes on its two sides.
            if (begins(at(i + 1), "[HV]") && begins(at(i + 2), "[HV]") && begins(at(i + 3), code)) {
                days[i + 1] = days[i + 2] = code;
            } else if (begins(at(i + 1), "[HV]") && begins(at(i + 2), code)) {
                days[i + 1] = code;
            }
        }
    return days;
}

Decimal ora100(std::string_view text) {
    const std::string t = text::trim(text);
    const std::size_t colon = t.find(':');
    // Text without a colon counts as no time at all, so a plain "8" gives 0.
    if (colon == std::string::npos) return Decimal(0);
    // Minutes become hundredths of an hour: in "7:20", 20 / 60 is rounded to 0.33 and the result
    // is 7.33; "7:30" gives 7.5.
    const Decimal minutes = (val(t.substr(colon + 1, 2)) / Decimal(60)).round(2);
    // With the colon in front there is no hour part, so ":45" gives 0.75.
    const Decimal hours =
        colon == 0 ? Decimal(0) : val(t.substr(0, std::min<std::size_t>(colon, 3)));
    return hours + minutes;
}

// Weekly hours of 40 are not divided but give the fixed 7.67, and zero gives 8. Other values are
// spread over five days: 30 gives 6 and 37.5 gives 7.5.
Decimal client_daily_hours(Decimal hetiido) {
    if (hetiido.is_zero()) return Decimal(8);
    if (hetiido == Decimal(40)) return Decimal::parse("7.67");
    return (hetiido / Decimal(5)).round(2);
}

// ---------------------------------------------------------------- the bookings

namespace {

// The employees of the firm by the numeric value of their person number, the first met in key
// order for each value.
std::map<std::string, std::int64_t> people_by_number(store::Database& db, const ImportMonth& m) {
    std::map<std::string, std::int64_t> out;
    store::Cursor f = db.cursor("fotorzs");
    f.set_order("azon");
    // The walk starts at the firm's first key and ends at the first key of another firm, which
    // works because of the azon order. Taking the number's value drops leading zeros, so "00012"
    // and "12" share an entry. emplace() does not replace an entry, and that keeps the first one.
    for (bool on = f.seek(m.cazon); on && !f.eof() && text::starts_with(f.str("azon"), m.cazon);
         f.skip())
        out.emplace(val(text::right(f.str("azon"), schema::k_person_width)).str(), f.recno());
    return out;
}

std::optional<std::int64_t> person(const std::map<std::string, std::int64_t>& people,
                                   std::string_view azon) {
    // The number is brought to the same form as the keys in people_by_number(). Changing one of
    // the two alone would break the lookup.
    auto it = people.find(val(azon).str());
    return it == people.end() ? std::nullopt : std::optional<std::int64_t>(it->second);
}

// Both bookings call this before they start their batch, so a closed month throws before that
// booking has written anything.
void refuse_closed(store::Database& db, const ImportMonth& m) {
    const setup::MonthLock lock = setup::month_lock(db, m.cazon);
    if (lock.locks(m.evho)) throw setup::MonthLockedError(lock.message());
}

} // namespace

ClientBooking book_client_days(store::Database& db, const ImportMonth& m,
                               std::vector<ClientDays>& lines) {
    ClientBooking result;
    std::vector<ClientCode> tied;
    // Only absence ties with a local code count. Without one the booking ends before the month
    // lock is looked at, and stopped tells import() to show a reason in place of a count.
    for (ClientCode& c : client_codes(db))
        if (text::trim(c.tipus) == "T" && !c.munkod.empty()) tied.push_back(c);
    if (tied.empty()) {
        result.stopped = true;
        return result;
    }
    refuse_closed(db, m);
    const auto people = people_by_number(db, m);
    const int days = days_in_month(m.year(), m.month());
    std::vector<bool> rest_day;
    for (int d = 1; d <= days; ++d) {
        const Date day(m.year(), m.month(), d);
        rest_day.push_back(!is_weekday(day) || is_public_holiday(day, m.unnep));
    }
    // The absence code of each tie, with its description.
    store::Cursor tv = db.cursor("tvok");
    tv.set_order("kod");
    std::vector<std::pair<std::string, AbsenceRun>> absence_of;
    // A tie whose local code is not found in tvok is left out here but stays in tied. Runs with
    // such a code are therefore recognised and counted, yet not written.
    for (const ClientCode& c : tied)
        if (tv.seek_exact(text::pad_right(c.munkod, 2)))
            absence_of.push_back({c.kod, {{}, {}, tv.str("kod"), tv.str("megn")}});
    auto tied_code = [&](const std::string& t) {
        // A cell matches when the tied code begins with the cell's text, and the first such tie in
        // kod order wins. Empty text would match whichever tie comes first, which is why
        // is_absence() rules it out beforehand.
        return std::find_if(absence_of.begin(), absence_of.end(),
                            [&](const auto& a) { return text::starts_with(a.first, t); });
    };
    // Tests against tied and not absence_of, so a day counts as absence even when its local code
    // is missing from tvok. A cell with a numeric value other than zero is no absence.
    auto is_absence = [&](const std::string& t) {
        return !t.empty() && val(t).is_zero() &&
               std::any_of(tied.begin(), tied.end(),
                           [&](const ClientCode& c) { return text::starts_with(c.kod, t); });
    };
    store::Cursor f = db.cursor("fotorzs");
    store::Cursor ber = db.cursor("ber");
    ber.set_order("azon");
    store::Cursor tavol = db.cursor("tavol");
    tavol.set_order("azon");
    store::BatchedRun batch(db);
    for (ClientDays& l : lines) {
        auto error = [&](const std::string& why) {
            result.errors.push_back({l.tnev, l.azon, l.reszleg, why});
        };
        if (!l.fault.empty()) {
            error(l.fault);
            continue;
        }
        // A cut field is reported and the line is still booked, unlike an unreadable one.
        for (const std::string& c : l.cut)
            error(c);
        const auto recno = person(people, l.azon);
        if (!recno) {
            error("Azonositó törzspáratlan");
            continue;
        }
        // The booking step below passes this cursor on as the employee, so it must stand on the
        // right record from here on.
        f.go(*recno);
        const std::string azon = f.str("azon");
        const std::string key = azon + m.evho;
        // Written back into the caller's line, as is the mark set below for a line without any
        // time. This is why lines is not const.
        l.ftaz = azon;
        std::array<std::string, 31> cells;
        for (std::size_t i = 0; i < 31; ++i)
            cells[i] = text::trim_right(l.days[i]);
        // The bridged copy serves the absence runs alone. Worked days and holidays are counted on
        // the cells as they came.
        const std::array<std::string, 31> bridged = bridge_weekends(cells);
        std::vector<AbsenceRun> runs;
        int counted = 0;
        for (const DayRun& r :
             day_runs(std::vector<std::string>(bridged.begin(), bridged.end()), days, is_absence)) {
            // Counted before the lookup, so a line whose only absence has no row in tvok is still
            // not treated as empty.
            ++counted;
            auto it = tied_code(r.text);
            if (it == absence_of.end()) continue; // tied to a code the absence table lacks
            AbsenceRun a = it->second;
            a.tol = Date(m.year(), m.month(), r.from);
            a.ig = Date(m.year(), m.month(), r.to);
            // Both ends count: from day 3 to day 7 this is 5 days.
            a.nap = r.to - r.from + 1;
            runs.push_back(a);
        }
        Decimal hours;
        int worked = 0, holidays = 0;
        for (int d = 1; d <= days; ++d) {
            const std::string& c = cells[static_cast<std::size_t>(d - 1)];
            // A worked day on a weekend or public holiday raises the day count but adds no hours.
            // Twenty worked days, one of them a Saturday, give worked 20 and hours 19 * 8 = 152.
            if (begins(c, "[Midő]")) {
                ++worked;
                if (!rest_day[static_cast<std::size_t>(d - 1)]) hours += Decimal(8);
            }
            if (begins(c, "[Ünn]")) ++holidays;
        }
        // Decided before book_employee() is called, so a line without absence and without worked
        // days leaves the database as it was. Holidays alone do not save a line.
        if (counted == 0 && hours.is_zero() && worked == 0) {
            error("Nincs óra,nap,nincs távol");
            l.mgj = "H";
            continue;
        }
        book_employee(db, m, [&] {
            // The order matters: the count below reads the absence rows back and has to find those
            // written here, and the ber seek has to find a record that create_month_records() may
            // just have made.
            write_absence_runs(db, key, runs);
            create_month_records(db, f, m, client_daily_hours(latest_weekly_hours(db, azon)));
            int weekdays = 0, weekend = 0;
            for (bool on = tavol.seek(key); on && !tavol.eof() && tavol.str("azon") == key;
                 tavol.skip()) {
                if (text::trim(tavol.str("kod")) != "01") continue;
                const Date tol = tavol.date("tol"), ig = tavol.date("ig");
                // A row with a missing date or with its end before its start has no days to count
                // and keeps its stored nap.
                if (tol.empty() || ig.empty() || ig < tol) continue;
                int wd = 0;
                // wd starts again for each row, while weekend adds up over all of them. A row from
                // Thursday to the next Tuesday has 4 weekdays and 2 weekend days, so its nap
                // becomes 4. Public holidays are not singled out here.
                for (Date d = tol; d <= ig; d = d.add_days(1))
                    (is_weekday(d) ? wd : weekend) += 1;
                weekdays += wd;
                tavol.replace("nap", Decimal(wd));
            }
            if (ber.seek_exact(key)) {
                ber.replace("ledora", hours);
                ber.replace("lednap", Decimal(worked));
                // Holidays are stored just for records whose berkod1 is 19. The others get 0,
                // which also overwrites an earlier value.
                ber.replace("fizunn", text::trim(ber.str("berkod1")) == "19" ? Decimal(holidays)
                                                                             : Decimal(0));
                ber.replace("betszab", Decimal(weekdays));
                ber.replace("betszabt", Decimal(weekend));
            }
            unmark_calculated(f, m.month());
            return true;
        });
        batch.unit_done();
        // Lines that were booked with a cut field are counted too.
        ++result.counted;
    }
    batch.finish();
    return result;
}

ClientBooking book_client_hours(store::Database& db, const ImportMonth& m,
                                const std::vector<ClientHours>& lines) {
    ClientBooking result;
    const std::vector<ClientCode> codes = client_codes(db);
    // A tie for working hours is not enough to go on: at least one allowance tie with a local code
    // is needed.
    if (std::none_of(codes.begin(), codes.end(), [](const ClientCode& c) {
            return text::trim(c.tipus) == "P" && !c.munkod.empty();
        })) {
        result.stopped = true;
        return result;
    }
    // No lines is a normal outcome, since the third file may be left out. The tie check stands
    // before this, so missing ties are reported even when there is nothing to book.
    if (lines.empty()) return result;
    refuse_closed(db, m);
    const auto people = people_by_number(db, m);
    store::Cursor f = db.cursor("fotorzs");
    store::Cursor ber = db.cursor("ber");
    ber.set_order("azon");
    store::Cursor pot = db.cursor("potlek");
    pot.set_order("azon");
    store::Cursor berkod = db.cursor("berkod");
    berkod.set_order("kod");
    store::BatchedRun batch(db);
    for (const ClientHours& l : lines) {
        auto error = [&](const std::string& why) {
            result.errors.push_back({l.tnev, l.azon, l.kod, why});
        };
        if (!l.fault.empty()) {
            error(l.fault);
            continue;
        }
        for (const std::string& c : l.cut)
            error(c);
        const auto recno = person(people, l.azon);
        if (!recno) {
            error("Azonositó törzspáratlan");
            continue;
        }
        f.go(*recno);
        const std::string key = f.str("azon") + m.evho;
        const Decimal hours = ora100(l.ora);
        const std::string code = text::trim_right(l.kod);
        // Takes the first allowance or working-hours record, in kod order, whose code begins with
        // the code of the line. Absence ties are passed over even if their code would fit.
        const auto row = std::find_if(codes.begin(), codes.end(), [&](const ClientCode& c) {
            const std::string t = text::trim(c.tipus);
            return (t == "P" || t == "M") && text::starts_with(c.kod, code);
        });
        // Working-hours codes have no local code, so they must be handled before the test for an
        // empty munkod below.
        if (row != codes.end() && text::trim(row->tipus) == "M") {
            book_employee(db, m, [&] {
                // Without a ber record for the month nothing is changed and no error is entered.
                // Otherwise the hours replace the ledora that book_client_days() wrote, which is
                // why the days have to be booked first.
                if (!ber.seek_exact(key)) return false;
                ber.replace("ledora", hours);
                return true;
            });
            batch.unit_done();
            continue;
        }
        if (row == codes.end() || row->munkod.empty()) {
            error("Nincs illesztve a kód");
            continue;
        }
        // client_codes() trimmed the local code. Padding it on the left restores the full width
        // needed for the seeks in potlek and berkod.
        const std::string kod = text::pad_left(row->munkod, schema::k_berkod_width);
        book_employee(db, m, [&] {
            // An allowance already stored for this employee, month and code is kept as it is.
            // Repeating the import therefore does not double it, and a second line with the same
            // code leaves the first one's value standing.
            const std::string k = key + kod;
            if (pot.seek(k) && !pot.eof() && text::starts_with(pot.str("azon") + pot.str("kod"), k))
                return false;
            // The record covers the whole month. The converted hours go into ft, while ora and nap
            // are set to zero.
            pot.append({{"azon", key},
                        {"kod", kod},
                        {"tol", m.first_day()},
                        {"ig", m.last_day()},
                        {"ft", hours},
                        {"ora", Decimal(0)},
                        {"nap", Decimal(0)},
                        {"megn", berkod.seek_exact(kod) ? berkod.str("megn") : std::string()}});
            return true;
        });
        batch.unit_done();
    }
    batch.finish();
    return result;
}

// ---------------------------------------------------------------- the form

ClientTimeImportForm::ClientTimeImportForm(const forms::AppContext& app) : ListForm(app) {}

// The attendance sheet form builds its table name from the same two parts but gives the table
// other columns. That is why the table is created when this form starts and not taken over as
// found.
std::string ClientTimeImportForm::error_table() const {
    return app::work_table_name(app().workstation, "HB");
}

forms::Form ClientTimeImportForm::layout() const {
    forms::Page p1("Adatok importja");
    p1.add(forms::Button::own("file1", "Távollétek(ellenőrzéshez) I."))
        .add(forms::Button::own("file2", "Munkanapok és hiányzások II."))
        .add(forms::Button::own("file3", "Munkaórák és pótlékok III."));
    // The local code is chosen in its cell from the local codes.
    auto code_page = [](const char* caption, const char* grid, bool local, const char* tip,
                        const char* suffix) {
        // The suffix must be the lower-case form of the page's type letter: press() builds the
        // name of the box to focus from page_type(), and edit() carries the suffix over to the
        // description box.
        forms::Page p(caption);
        forms::Grid g{grid, {{"kod", "Kód", 10}, {"megn", "Megnevezés", 25}}};
        // The working-hours page gets no local code column, because codes of type M are booked
        // without one.
        if (local) {
            g.columns.push_back({"munkod", "Helyi kód", 8, forms::BoxKind::Combo, 0, true});
            g.columns.back().tooltip = tip;
        }
        p.add(g);
        p.add(forms::TextBox(std::string("ujkod") + suffix, "Új kód", 8))
            .add(forms::TextBox(std::string("ujmegn") + suffix, "Megnevezés", 25));
        return p;
    };
    return forms::Form(k_form, "Varn2006  Rizivivu Kft munkaidő nyilvántartás import adatok")
        .page(std::move(p1))
        .page(code_page("Pótlék kódok illesztése", "kodp", true,
                        "A helyi adatbázis pótlék kódjait kell itt hzzárendelni(click ide!)", "p"))
        .page(code_page("Távollét kódok illesztése", "kodt", true,
                        "A helyi adatbázis távollét kódjait kell hozzárendelni(click ide!)", "t"))
        .page(code_page("Munkaórák", "kodm", false, "", "m"))
        .with_context()
        .with_buttons({forms::Button::of("c_ok"), forms::Button::own("hiba", "Hiba"),
                       forms::Button::of("c_belep"), forms::Button::of("c_torol"),
                       forms::Button::of("c_exit")});
}

void ClientTimeImportForm::create_error_table() {
    env().create_work_table({error_table(),
                             {store::C("cegnev", 40), store::C("adoig", 11), store::C("TNEV", 40),
                              store::C("AZON", 15), store::C("RESZLEG", 20), store::C("evho", 6),
                              store::C("hibaok", 40), store::C("rmez", 20)},
                             {{"rmez", "rmez"}}});
}

bool ClientTimeImportForm::start(Ui&) {
    create_error_table();
    load_codes();
    return true;
}

// These letters are what vrnkod stores in tipus and what the bookings test. The import page has no
// type, and load_codes() takes the empty string as no filter.
std::string ClientTimeImportForm::page_type() const {
    return page_ == Allowances ? "P" : page_ == Absences ? "T" : page_ == Hours ? "M" : "";
}

// page_rows_ holds the rows of one page at a time. The grid methods compare their grid with this
// name, so the grids of other pages report no rows.
std::string ClientTimeImportForm::page_grid() const {
    return page_ == Allowances ? "kodp" : page_ == Absences ? "kodt" : page_ == Hours ? "kodm" : "";
}

void ClientTimeImportForm::load_codes() {
    page_rows_.clear();
    for (ClientCode& c : client_codes(env()))
        if (page_type().empty() || text::trim(c.tipus) == page_type())
            page_rows_.push_back(std::move(c));
    // A selection past the end falls back to the first row, and it stays -1 when there are no
    // rows.
    if (code_row_ >= static_cast<int>(page_rows_.size())) code_row_ = -1;
    if (code_row_ < 0 && !page_rows_.empty()) code_row_ = 0;
}

// The button needs all three steps done and no code page opened since. Nothing below clears
// visited_after_three_, so after such a visit the button stays hidden for the rest of this form's
// life.
bool ClientTimeImportForm::ok_visible() const {
    return page_ == Import && step_ == 3 && !visited_after_three_;
}

Value ClientTimeImportForm::value(const std::string& box) const {
    // The three code pages share one pair of entry values, so the page suffix of the box does not
    // matter here.
    if (text::starts_with(box, "ujkod")) return new_kod_;
    if (text::starts_with(box, "ujmegn")) return new_megn_;
    return std::string();
}

bool ClientTimeImportForm::grid_edit(const std::string& grid, int row, const std::string& column,
                                     const Value& v, Ui&) {
    // The local code chosen is stored at once.
    if (grid != page_grid() || column != "munkod" || page_ == Hours || row < 0 ||
        row >= static_cast<int>(page_rows_.size()))
        return false;
    store::Cursor c = env().cursor("vrnkod");
    c.go(page_rows_[static_cast<std::size_t>(row)].recno);
    c.replace("munkod", forms::text_of(v));
    load_codes();
    code_row_ = row;
    return true;
}

bool ClientTimeImportForm::edit(const std::string& box, const Value& v, Ui& ui) {
    if (text::starts_with(box, "ujkod")) {
        new_kod_ = forms::text_of(v);
        // A new code clears the description, so that one typed for an earlier code cannot be
        // stored with it.
        new_megn_.clear();
        // "ujkod" has five characters, so the rest of the name is the page suffix: "ujkodp" moves
        // the focus to "ujmegnp".
        move_focus("ujmegn" + box.substr(5));
        return true;
    }
    if (text::starts_with(box, "ujmegn")) {
        new_megn_ = forms::text_of(v);
        // Leaving the description completes the entry; there is no separate command to save it.
        add_code(ui);
        return true;
    }
    return false;
}

std::vector<forms::Choice> ClientTimeImportForm::grid_choices(const std::string& grid, int,
                                                              const std::string& column) const {
    std::vector<forms::Choice> out;
    if (column != "munkod") return out;
    // Allowance codes are offered from berkod and absence codes from tvok. Their keys are trimmed,
    // the same form in which client_codes() returns munkod.
    if (grid == "kodp") {
        store::Cursor b = env().cursor("berkod");
        b.set_order("kod");
        for (b.go_top(); !b.eof(); b.skip())
            out.push_back({text::trim(b.str("kod")),
                           text::trim(b.str("kod")) + " " + text::trim(b.str("megn"))});
    }
    if (grid == "kodt") {
        store::Cursor t = env().cursor("tvok");
        t.set_order("kod");
        for (t.go_top(); !t.eof(); t.skip())
            out.push_back({text::trim(t.str("kod")),
                           text::trim(t.str("kod")) + " " + text::trim(t.str("megn"))});
    }
    return out;
}

forms::BoxState ClientTimeImportForm::state(const std::string& box) const {
    forms::BoxState s;
    // At most one file button is enabled at a time, and none of them after the third file was
    // accepted.
    if (box == "file1") s.enabled = step_ == 0;
    if (box == "file2") s.enabled = step_ == 1;
    if (box == "file3") s.enabled = step_ == 2;
    if (box == "c_ok") s.visible = ok_visible();
    if (box == "hiba") s.visible = page_ == Import && errors_shown_;
    if (box == "c_belep" || box == "c_torol") s.visible = page_ != Import;
    if (text::starts_with(box, "ujkod") || text::starts_with(box, "ujmegn")) s.visible = entry_;
    return s;
}

int ClientTimeImportForm::grid_rows(const std::string& grid) const {
    return grid == page_grid() ? static_cast<int>(page_rows_.size()) : 0;
}

Value ClientTimeImportForm::grid_value(const std::string& grid, int row,
                                       const std::string& column) const {
    if (grid != page_grid() || row < 0 || row >= static_cast<int>(page_rows_.size()))
        return std::string();
    const ClientCode& c = page_rows_[static_cast<std::size_t>(row)];
    return column == "kod" ? c.kod : column == "megn" ? c.megn : c.munkod;
}

int ClientTimeImportForm::grid_current(const std::string& grid) const {
    return grid == page_grid() ? code_row_ : -1;
}

void ClientTimeImportForm::grid_select(const std::string& grid, int row, Ui&) {
    if (grid == page_grid() && row >= 0 && row < static_cast<int>(page_rows_.size()))
        code_row_ = row;
}

void ClientTimeImportForm::page_changed(int page, Ui&) {
    // page_ has to be set before load_codes(), which filters the rows by the type of the page. The
    // old selection is dropped because it belonged to the rows of another page.
    page_ = page;
    entry_ = false;
    if (page_ == Import) {
        errors_shown_ = false;
    } else if (step_ == 3) {
        // Opening a code page after the third file is remembered, and ok_visible() then keeps the
        // OK button hidden.
        visited_after_three_ = true;
    }
    code_row_ = -1;
    load_codes();
}

void ClientTimeImportForm::press(const std::string& button, Ui& ui) {
    if (button == "file1") {
        // The step is tested here as well as in state(). It moves on only when the reading was
        // accepted, so after a failure the same button can be pressed again.
        if (step_ == 0 && read_one(ui)) step_ = 1;
        return;
    }
    if (button == "file2") {
        if (step_ == 1 && read_two(ui)) step_ = 2;
        return;
    }
    if (button == "file3") {
        if (step_ == 2 && read_three(ui)) step_ = 3;
        return;
    }
    if (button == "c_ok") {
        if (ok_visible()) import(ui);
        return;
    }
    if (button == "hiba") {
        app::OkfilResult o = app::okfil(env(), ui, app().workstation, app().workdir, "HB");
        if (!o.ok || !o.table) return;
        o.table->set_order("rmez");
        o.table->go_top();
        platform::report::CursorSource rows(*o.table);
        forms::lst(ui, "varndax1", rows, report_context());
        return;
    }
    if (button == "c_belep") {
        if (page_ == Import) return;
        entry_ = true;
        new_kod_.clear();
        new_megn_.clear();
        // The type letter in lower case is the suffix that layout() gave to the boxes of the page.
        move_focus("ujkod" + text::lower(page_type()));
        return;
    }
    if (button == "c_torol") return delete_code(ui);
    ListForm::press(button, ui);
}

namespace {

// The first two outcomes are kept apart because the callers treat them differently: read_three()
// lets the user go on without a file, but not after a failed reading.
enum class Read { NotChosen, Failed, Done };

// Lets the user choose file 1, 2 or 3 and reads it. A file that cannot be read, and the lines of
// one that cannot be read whole, are named with the reader's words.
Read read_csv(Ui& ui, int file, std::string& path,
              std::vector<platform::sheet::DelimitedLine>& lines) {
    const auto chosen = ui.choose_open_file("", {{"CSV fájl", "*.csv"}});
    if (!chosen || chosen->empty()) return Read::NotChosen;
    path = *chosen;
    try {
        lines = platform::sheet::read_delimited_lines(path, ';', core::CodePage::Cp1250);
    } catch (const platform::sheet::SheetError& e) {
        ui.message("HIBA", e.what());
        return Read::Failed;
    }
    // Unreadable lines are announced, and the outcome is still Done. Whether enough is left to go
    // on is decided by the caller.
    const std::vector<std::string> bad = unreadable_lines(file, lines);
    if (!bad.empty()) ui.message("HIBA", platform::sheet::unreadable_notice(path, bad));
    return Read::Done;
}

template <class Line> bool nothing_to_book(const std::vector<Line>& lines) {
    // all_of() is true for an empty list, so the callers test for an empty list first.
    return std::all_of(lines.begin(), lines.end(), [](const Line& l) { return !l.fault.empty(); });
}

std::string dotted(const std::string& evho) {
    // "202403" becomes "2024.03". The text needs at least four characters, because substr(4)
    // throws on a shorter one.
    return evho.substr(0, 4) + "." + evho.substr(4);
}

} // namespace

bool ClientTimeImportForm::read_one(Ui& ui) {
    errors_shown_ = false;
    std::string path;
    std::vector<platform::sheet::DelimitedLine> read;
    switch (read_csv(ui, 1, path, read)) {
    case Read::NotChosen:
        ui.message("HIBA", "ÖN nem választott csv fájlt");
        return false;
    case Read::Failed:
        return false;
    case Read::Done:
        break;
    }
    // The lines of this file serve the month check and are then dropped; nothing from them is
    // booked.
    const std::vector<std::string> lines = file_one(read);
    const std::string ev = text::trim(evho());
    // Lines that could not be read were named: the file is no file without absences.
    if (lines.empty() && !unreadable_lines(1, read).empty()) return false;
    if (lines.empty())
        return ui.ask("FIGYELEM!!", "Nem találtam" + dotted(ev) +
                                        " időszakra\negyetlen távollétet sem.\n"
                                        "Ennek több oka lehet:\n"
                                        "  - nem jó fájlt tallózott ki,\n"
                                        "  - vagy valóban nincs a fenti tárgyhóban távollét\n"
                                        "Ha a tárgyidő rendben és valóban nincs távollét,\n"
                                        "akkor IGEN egyébként NEM gomb\n"
                                        "Minden rendben,tovább mehet?");
    // The first dated line stands for the whole file: the months of the later lines are not
    // compared.
    const std::string file = file_one_month(lines.front());
    if (file == ev) return true;
    ui.message("HIBA", "A kiválasztott tárgyidő=" + dotted(ev) +
                           "\nAz import fájlban található=" + dotted(file) +
                           "\nNem egyezik.Ellenőrizze a tárgyidőt és a kiválasztott fájlokat!"
                           "\nAz adatimport igy nem folytatható.");
    return false;
}

bool ClientTimeImportForm::read_two(Ui& ui) {
    errors_shown_ = false;
    create_error_table();
    std::string path;
    std::vector<platform::sheet::DelimitedLine> read;
    switch (read_csv(ui, 2, path, read)) {
    case Read::NotChosen:
        ui.message("HIBA", "ÖN nem választott csv fájlt");
        return false;
    case Read::Failed:
        // A failed reading must not leave the lines of an earlier file behind for import(). When
        // no file was chosen, two_ stays as it was.
        two_.clear();
        return false;
    case Read::Done:
        break;
    }
    two_ = file_two(read);
    if (two_.empty()) {
        ui.message("HIBA", "Nem sikerült az adatátvét\nEllenőrizze a " + path + " táblát!");
        return false;
    }
    // If all lines are faulty there is nothing to book, so the step does not move on and another
    // file can be chosen.
    return !nothing_to_book(two_);
}

bool ClientTimeImportForm::read_three(Ui& ui) {
    // Cleared before the choice, so that going on without a file leaves an empty list, which
    // book_client_hours() takes as nothing to do.
    three_.clear();
    std::string path;
    std::vector<platform::sheet::DelimitedLine> read;
    switch (read_csv(ui, 3, path, read)) {
    case Read::NotChosen:
        return ui.ask("FIGYELEM!!", "ÖN nem választott csv fájlt\n"
                                    "Ha nincs munkaóra és/vagy pótlék,akkor jelezze!\n"
                                    "Ez igy rendben van?");
    case Read::Failed:
        return false;
    case Read::Done:
        break;
    }
    three_ = file_three(read);
    // A file without usable lines is accepted after a message, since a month may have no
    // allowances. A file whose lines are all unreadable is not.
    if (three_.empty())
        ui.message("KÖZLEMÉNY",
                   "Munkaórák és pótlékok nincsenek.\nEllenőrizze a " + path + " fált!");
    else if (nothing_to_book(three_))
        return false;
    return true;
}

void ClientTimeImportForm::write_errors(const std::vector<ClientError>& errors,
                                        const ImportMonth& m) {
    if (errors.empty()) return;
    store::Cursor ceg = env().cursor("ceg");
    ceg.set_order("cazon");
    // If the firm is not found, its two columns stay blank and the error rows are written all the
    // same.
    const bool found = ceg.seek_exact(m.cazon);
    const std::string cegnev = found ? ceg.str("nev") : "", adoig = found ? ceg.str("adoig") : "";
    // Rows are appended, so the errors of the day booking and of the hour booking stand together
    // in one list.
    store::Cursor w = env().cursor(error_table());
    for (const ClientError& e : errors)
        w.append({{"cegnev", cegnev},
                  {"adoig", adoig},
                  {"TNEV", e.tnev},
                  {"AZON", e.azon},
                  // The error table keeps 20 of the department's 40 characters, and 40 of a
                  // reason (a line number of many digits may cut it).
                  {"RESZLEG", text::left(e.reszleg, 20)},
                  {"evho", m.evho},
                  {"hibaok", text::left(e.hibaok, 40)}});
    errors_shown_ = true;
}

void ClientTimeImportForm::import(Ui& ui) {
    const ImportMonth m = import_month(env(), hvez());
    try {
        // The day booking is finished, with its errors written and its count shown, before the
        // hours start. A stop or an exception in the hour booking therefore does not undo it.
        ClientBooking days = book_client_days(env(), m, two_);
        if (days.stopped) {
            ui.message("HIBA", k_no_absence_ties);
            return;
        }
        write_errors(days.errors, m);
        ui.message("KÖZLEMÉNY", "Új tétel=" + std::to_string(days.counted));
        ClientBooking hours = book_client_hours(env(), m, three_);
        if (hours.stopped) {
            ui.message("HIBA", k_no_allowance_ties);
            return;
        }
        // Tested after stopped, so when ties are missing and there are no lines either, the
        // message about the ties is the one shown.
        if (three_.empty()) {
            ui.message("KÖZLEMÉNY", "Pótlék és/vagy munkaóra nem volt.\n"
                                    "Ha ez igy nincs rendben,ellenőrizze az\n"
                                    "import adatokat és induljon újra!");
            return;
        }
        write_errors(hours.errors, m);
        ui.message("KÖZLEMÉNY", "Rendben van.");
    } catch (const setup::MonthLockedError& e) {
        ui.message(setup::k_month_lock_title, e.what());
    } catch (const store::StoreError& e) {
        ui.message("HIBA", e.what());
    }
}

void ClientTimeImportForm::add_code(Ui& ui) {
    const std::string kod = text::trim_right(new_kod_);
    // Nothing is stored until both values are filled in; the entry stays open, and the user can
    // complete it.
    if (text::is_blank(new_kod_) || text::is_blank(new_megn_)) {
        ui.message("HIBA", "Mindkét adat kitöltendő.");
        return;
    }
    const std::string type = page_type();
    if (type.empty()) return;
    // The bookings compare codes by their beginning, so a new code that an existing one of the
    // same type begins with is refused: with "[Bet]" stored, "[Be" is turned down. The same code
    // under another type is allowed.
    for (const ClientCode& c : client_codes(env()))
        if (text::trim(c.tipus) == type && text::starts_with(c.kod, kod)) {
            ui.message("HIBA", "Már van ilyen import kód.");
            return;
        }
    store::Cursor v = env().cursor("vrnkod");
    // The new record has no local code yet. Allowance and absence codes take part in a booking
    // once one is chosen in the grid.
    v.append(
        {{"tipus", type}, {"kod", text::left(new_kod_, 8)}, {"megn", text::left(new_megn_, 25)}});
    load_codes();
    code_row_ = page_rows_.empty() ? -1 : 0;
}

void ClientTimeImportForm::delete_code(Ui& ui) {
    if (page_ == Import || code_row_ < 0 || code_row_ >= static_cast<int>(page_rows_.size()))
        return;
    // A copy and not a reference, because load_codes() below rebuilds page_rows_. The record is
    // reached by its number, so the order of the cursor does not matter.
    const ClientCode c = page_rows_[static_cast<std::size_t>(code_row_)];
    if (!ui.ask(c.kod + " " + text::trim_right(c.megn), "Törölhetö?")) return;
    store::Cursor v = env().cursor("vrnkod");
    v.go(c.recno);
    v.del();
    load_codes();
    code_row_ = page_rows_.empty() ? -1 : 0;
}

} // namespace dax::timedata
