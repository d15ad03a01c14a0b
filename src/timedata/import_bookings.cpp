/*
 * Turns imported day and month data into bookings and makes sure the employee's records of the
 * month exist. `import_month` fixes the firm and the month that the other steps use for their
 * keys. `day_runs` joins single days into spans, and `write_absence_runs` stores spans that are
 * not there yet. `create_month_records` adds what the month lacks, mostly from the month before,
 * and leaves existing records as they are. `book_employee` is the frame for such writes: one
 * transaction per employee, under the write lock and after the month guard.
 */
#include "timedata/import_bookings.h"

#include <map>

#include "core/text.h"
#include "employees/pay_record_head.h"
#include "schema/widths.h"
#include "setup/month_lock.h"
#include "timedata/holiday_counts.h"
#include "timedata/pay_items.h"

namespace dax::timedata {

namespace store = platform::store;
using store::Value;

// Reads the number at the start of the text and ignores the rest: " 12.5x" gives 12.5, "1,5" gives
// 1 because only a point separates decimals, and "abc" or a lone sign gives 0.
Decimal val(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    std::string num;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) num += text[i++];
    bool point = false, digits = false;
    for (; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch >= '0' && ch <= '9') {
            num += ch;
            digits = true;
        } else if (ch == '.' && !point) {
            num += ch;
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return Decimal(0);
    // "7." is cut to "7" before parsing. `num` cannot be empty here, since at least one digit was
    // seen.
    if (num.back() == '.') num.pop_back();
    Decimal d;
    // More digits than the decimal holds read as 0 rather than a wrong number.
    return Decimal::try_parse(num, d) ? d : Decimal(0);
}

// `evho` is year and month as six digits, so "201703" gives 2017 here and 3 in `month`. A shorter
// value falls back to `today`; non-digits would make `std::stoi` throw.
int ImportMonth::year() const {
    return evho.size() >= 6 ? std::stoi(evho.substr(0, 4)) : today.year();
}
int ImportMonth::month() const {
    return evho.size() >= 6 ? std::stoi(evho.substr(4, 2)) : today.month();
}
Date ImportMonth::first_day() const {
    return Date(year(), month(), 1);
}
Date ImportMonth::last_day() const {
    return homax(first_day());
}

ImportMonth import_month(store::Database& db, const store::Cursor& hvez) {
    ImportMonth m;
    m.cazon = text::pad_right(hvez.str("cazon"), schema::k_cazon_width);
    m.evho = text::trim(hvez.str("evho"));
    m.today = hvez.date("today");
    // A missing working month is filled from `today`, 15 March 2017 giving "201703", so that the
    // record keys built from `evho` are complete.
    if (m.evho.size() < 6 && !m.today.empty())
        m.evho = std::to_string(m.today.year() * 100 + m.today.month());
    store::Cursor k = db.cursor("kkonst");
    k.go_top();
    // With `kkonst` empty, `unnep` stays empty.
    if (!k.eof()) m.unnep = k.str("unnep");
    return m;
}

// Element 0 is day 1, and elements beyond the month's length are ignored. With A standing for one
// absence text and B for another, A, A, blank, B, A gives the runs 1–2 A, 4 B and 5 A: a gap or a
// different text starts a new run.
std::vector<DayRun> day_runs(const std::vector<std::string>& days, int days_in_month,
                             const std::function<bool(const std::string&)>& is_absence) {
    std::vector<DayRun> runs;
    const int last = std::min<int>(days_in_month, static_cast<int>(days.size()));
    for (int d = 1; d <= last; ++d) {
        const std::string& t = days[static_cast<std::size_t>(d - 1)];
        if (!is_absence(t)) continue;
        // The texts must match exactly, so a differing space also splits a run.
        if (!runs.empty() && runs.back().to == d - 1 && runs.back().text == t)
            runs.back().to = d;
        else
            runs.push_back({d, d, t});
    }
    return runs;
}

// `azon21` must have the full width of the column, because stored rows are compared with it for
// equality.
void write_absence_runs(store::Database& db, const std::string& azon21,
                        const std::vector<AbsenceRun>& runs) {
    if (runs.empty()) return;
    std::vector<std::pair<Date, Date>> had;
    store::Cursor t = db.cursor("tavol");
    t.set_order("azon");
    for (t.seek(azon21); !t.eof() && t.str("azon") == azon21; t.skip())
        had.emplace_back(t.date("tol"), t.date("ig"));
    for (const AbsenceRun& r : runs) {
        // A span counts as present when both its dates match; the code is not compared, so an
        // existing row keeps its own. This lets the same import run twice without doubling rows.
        if (std::find(had.begin(), had.end(), std::make_pair(r.tol, r.ig)) != had.end()) continue;
        t.append({{"azon", azon21},
                  {"tol", r.tol},
                  {"ig", r.ig},
                  {"kod", r.kod},
                  {"megn", r.megn},
                  {"nap", Decimal(r.nap)}});
        // Also catches the same span occurring twice within `runs`.
        had.emplace_back(r.tol, r.ig);
    }
}

// An employee without any settings row gives 0, so callers have to expect it.
Decimal latest_weekly_hours(store::Database& db, const std::string& azon) {
    store::Cursor t = db.cursor("tkieg");
    return employees::latest_row(t, azon) ? t.num("hetiido") : Decimal(0);
}

namespace {

bool has_month_rows(store::Cursor& c, const char* tag, const std::string& key) {
    c.set_order(tag);
    return c.seek(key) && text::starts_with(c.str("azon"), key);
}

// Years and months become one comparable number; an empty date becomes 0 and so sorts before every
// real month.
int year_month_of(Date d) {
    return d.empty() ? 0 : d.year() * 100 + d.month();
}

// levplus: the previous month's deductions, unless the month has its own already.
void carry_deductions(store::Database& db, const std::string& key, const std::string& prev_key,
                      Date today) {
    store::Cursor cur = db.cursor("levonas");
    if (has_month_rows(cur, "azon", key)) return;
    // Copies are collected first and appended after the walk, so the new rows cannot disturb the
    // index being read.
    std::vector<std::map<std::string, Value>> copies;
    store::Cursor prev = db.cursor("levonas");
    prev.set_order("azon");
    const int working = year_month_of(today);
    for (prev.seek(prev_key); !prev.eof() && text::starts_with(prev.str("azon"), prev_key);
         prev.skip()) {
        // Deductions dated after the current month stay behind. With `today` in March 2017 the
        // limit is 201703: a `levdat` in April (201704) is skipped, an empty one (0) is carried.
        if (year_month_of(prev.date("levdat")) > working) continue;
        std::map<std::string, Value> v;
        for (const auto& f : prev.def().fields)
            v[f.name] = prev.get(f.name);
        // Integer division drops the last digit of `levkod`: 23 becomes kind 2, which is then
        // padded to the column width.
        const int kind = static_cast<int>(prev.num("levkod").int_part()) / 10;
        v["azon"] = key;
        v["kod"] = text::pad_left(std::to_string(kind), schema::k_levkod_width);
        copies.push_back(std::move(v));
    }
    for (const auto& v : copies)
        cur.append(v);
}

// potplus of the imports: the previous month's pay items with their amounts, hours and days.
void carry_pay_items(store::Database& db, const std::string& key, const std::string& prev_key) {
    store::Cursor cur = db.cursor("potlek");
    if (has_month_rows(cur, "azon", key)) return;
    store::Cursor matrix = db.cursor("matrix");
    const std::int64_t items = matrix.reccount();
    store::Cursor berkod = db.cursor("berkod");
    berkod.set_order("kod");
    std::vector<std::map<std::string, Value>> copies;
    store::Cursor prev = db.cursor("potlek");
    prev.set_order("azon");
    for (prev.seek(prev_key); !prev.eof() && text::starts_with(prev.str("azon"), prev_key);
         prev.skip()) {
        const std::string kod = prev.str("kod");
        const Decimal n = val(kod);
        // The code is used as a record number in `matrix`, so it must be a whole number from 1 to
        // the record count; anything else is skipped before `go`.
        if (n <= Decimal(0) || n > Decimal(items) || !n.is_integer()) continue;
        matrix.go(n.to_int());
        if (matrix.logical("torol")) continue;
        copies.push_back({{"azon", key},
                          {"kod", kod},
                          {"ft", prev.get("ft")},
                          {"ora", prev.get("ora")},
                          {"nap", prev.get("nap")},
                          {"megn", berkod.seek_exact(pay_item_code(static_cast<int>(n.to_int())))
                                       ? berkod.str("megn")
                                       : std::string()}});
    }
    for (const auto& v : copies)
        cur.append(v);
}

// The paid holidays of the month as the day step counts them, not the calendar's count: a
// monthly wage on a standard schedule is paid its holidays within the monthly amount.
Decimal paid_holidays(store::Database& db, const store::Cursor& fotorzs, const ImportMonth& m,
                      const std::string& key) {
    MonthFrame f;
    f.year = m.year();
    f.month = m.month();
    f.belep = fotorzs.date("belep");
    f.kilepdat = fotorzs.date("kilepdat");
    f.schedule = schedule_month(db, text::trim(fotorzs.str("tipus")), m.month());
    f.unnep = m.unnep;
    f.absences = month_absences(db, key);
    return Decimal(
        unnep13(f, text::trim(fotorzs.str("berkod1")), text::trim(fotorzs.str("alkmin"))).fizetett);
}

} // namespace

// `fotorzs` must stand on the employee. Each step checks for its own record first, so a repeated
// call adds only what is still missing.
void create_month_records(store::Database& db, const store::Cursor& fotorzs, const ImportMonth& m,
                          Decimal napiora) {
    const std::string azon = fotorzs.str("azon");
    const std::string key = azon + m.evho;
    const std::string prev_key = azon + previous_evho(m.evho).value_or("");
    // 1.
    carry_deductions(db, key, prev_key, m.today);
    // Set when any of the three month records had to be created, and decides whether pay items are
    // carried over at the end. Deductions do not depend on it.
    bool appended = false;
    // 2. The tax-item record of the month, of any kind.
    {
        store::Cursor havi = db.cursor("havi");
        havi.set_order("az15");
        if (!havi.seek_exact(key)) {
            havi.append({{"azon", key}});
            appended = true;
        }
    }
    // 3. The settings row, copied from the latest month.
    {
        store::Cursor t = db.cursor("tkieg");
        t.set_order("azon");
        if (!t.seek_exact(key)) {
            std::map<std::string, Value> v;
            if (employees::latest_row(t, azon))
                for (const auto& f : t.def().fields)
                    v[f.name] = t.get(f.name);
            // Must follow the copying loop, which also brings the old month's key. Without an
            // earlier row the new one holds nothing but this key.
            v["azon"] = key;
            t.append(v);
            appended = true;
        }
    }
    // 4. The pay record.
    {
        store::Cursor ber = db.cursor("ber");
        ber.set_order("azon");
        if (!ber.seek_exact(key)) {
            employees::PayRecordHead head = employees::pay_record_head(
                db, fotorzs, key, m.month(), {"feorsz", "khely"},
                {"berkod1", "besber1", "fogjel1", "gyhely", "fh", "nap", "alkmin"});
            auto& v = head.values;
            // With `fogjel1` "E" the days, the paid holidays and the daily hours are all stored as
            // 0, and the holidays are not even counted.
            const bool e = text::trim(fotorzs.str("fogjel1")) == "E";
            v["lednap"] = e ? Decimal(0) : head.mnap;
            v["fizunn"] = e ? Decimal(0) : paid_holidays(db, fotorzs, m, key);
            v["napiora"] = e ? Decimal(0) : napiora;
            ber.append(v);
            appended = true;
        }
    }
    // 5.
    if (appended) carry_pay_items(db, key, prev_key);
}

// `szamfejt` holds one character per month: March is at index 2. Only an "I" there is blanked; a
// month outside the string or another mark leaves the row unwritten.
void unmark_calculated(store::Cursor& fotorzs, int month) {
    std::string s = fotorzs.str("szamfejt");
    const auto i = static_cast<std::size_t>(month - 1);
    if (month < 1 || i >= s.size() || s[i] != 'I') return;
    s[i] = ' ';
    fotorzs.replace("szamfejt", s);
}

bool book_employee(store::Database& db, const ImportMonth& m, const std::function<bool()>& book) {
    store::Transaction tx(db);
    // The write lock first: the closing of the month cannot come between the check and the
    // bookings.
    db.lock_for_write();
    setup::guard_month_write(db, m.cazon, m.evho);
    // Returning without the commit drops everything `book` wrote, so it may give up half way by
    // returning false. An exception leaves by the same route.
    if (!book()) return false;
    tx.commit();
    return true;
}

} // namespace dax::timedata
