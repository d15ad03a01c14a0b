/*
 * Works out a firm's monthly headcount as a sum of day shares, one share for each counted pay row.
 * HeadcountCounter picks the tables of the right year, tests the month for a full-timer, then
 * combines each person's dates, absences and the previous month's last absence run into a share.
 * The table reading is written once as a template and serves both kinds of database through the
 * YearTables interface. The day arithmetic reads no tables and works on the spans handed to it.
 * Results are kept per counter, so a counter does not notice later table changes for a month it
 * has counted.
 */
#include "casual/headcount.h"

#include <algorithm>

#include "core/text.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"

namespace dax::casual {

namespace store = platform::store;

namespace {

// Absences with these codes are deducted for their whole length, whatever came before them.
bool whole_absence(std::string_view tbkod) {
    return tbkod == "21" || tbkod == "22" || tbkod == "23" || tbkod == "69" || tbkod == "46";
}

// These codes are deducted only when the absence carries on from the month before; see
// headcount_days.
bool continuing_absence(std::string_view tbkod) {
    return tbkod == "71" || tbkod == "11" || tbkod == "12";
}

// The zero keeps the key six characters long: March 2024 gives "202403". The seeks and the
// comparison in pay_rows rely on that fixed width.
std::string evho_of(int year, int month) {
    return std::to_string(year) + (month < 10 ? "0" : "") + std::to_string(month);
}

// The tables of one year over cursors of either kind (this year's or an earlier year's).
template <class Source, class Cur> class TablesOf : public YearTables {
public:
    // The orders set here are what the seeks below depend on; changing one means changing the key
    // built for it.
    explicit TablesOf(Source& s)
        : ber_(s.cursor("ber")), tkieg_(s.cursor("tkieg")), fotorzs_(s.cursor("fotorzs")),
          tavol_(s.cursor("tavol")) {
        ber_.set_order("datum");
        tkieg_.set_order("azon");
        fotorzs_.set_order("azon");
        tavol_.set_order("tol");
        // The absence codes are few: read once.
        Cur tvok = s.cursor("tvok");
        for (tvok.go_top(); !tvok.eof(); tvok.skip())
            tbkod_.emplace(text::trim(tvok.str("kod")), text::trim(tvok.str("tbkod")));
    }

    std::vector<PayRow> pay_rows(const std::string& cazon, int year, int month) override {
        const std::string firm = text::pad_right(cazon, schema::k_cazon_width);
        const std::string evho = evho_of(year, month);
        std::vector<PayRow> rows;
        // Seeks the first row of the firm and month and reads on until the key changes, since the
        // order keeps such rows together. In `azon` the firm is at the front and the six month
        // characters follow the 15 of the person.
        for (bool at = ber_.seek(firm + evho); at && !ber_.eof(); ber_.skip()) {
            const std::string azon = ber_.str("azon");
            if (azon.compare(0, 3, firm) != 0 || text::substr(azon, 15, 6) != evho) break;
            PayRow r;
            r.person = text::substr(azon, 0, schema::k_azon_width);
            r.alkmin = text::trim(ber_.str("alkmin"));
            // Without a settings row the weekly hours stay 0, so the row cannot make the month a
            // full-timer month. Fractions are dropped: 35.5 becomes 35, which does not pass the
            // test for more than 35.
            if (tkieg_.seek_exact(r.person + evho))
                r.hetiido = static_cast<int>(tkieg_.num("hetiido").int_part());
            rows.push_back(std::move(r));
        }
        return rows;
    }

    std::pair<Date, Date> entry_and_leaving(const std::string& person) override {
        auto it = people_.find(person);
        if (it != people_.end()) return it->second;
        std::pair<Date, Date> d;
        // A person without a master row gets default dates, and that answer is remembered too, so
        // the seek is not repeated.
        if (fotorzs_.seek_exact(person)) d = {fotorzs_.date("belep"), fotorzs_.date("kilepdat")};
        people_.emplace(person, d);
        return d;
    }

    std::vector<AbsenceSpan> absences(const std::string& person, int year, int month) override {
        const std::string key = person + evho_of(year, month);
        std::vector<AbsenceSpan> out;
        for (bool at = tavol_.seek(key); at && !tavol_.eof(); tavol_.skip()) {
            if (tavol_.str("azon") != key) break;
            AbsenceSpan a;
            a.kod = text::trim(tavol_.str("kod"));
            const auto code = tbkod_.find(a.kod);
            // A kind missing from the code table keeps an empty insurance code and so is not
            // deducted from the days.
            if (code != tbkod_.end()) a.tbkod = code->second;
            a.tol = tavol_.date("tol");
            a.ig = tavol_.date("ig");
            out.push_back(std::move(a));
        }
        return out;
    }

private:
    Cur ber_, tkieg_, fotorzs_, tavol_;
    std::map<std::string, std::string> tbkod_;
    std::map<std::string, std::pair<Date, Date>> people_;
};

} // namespace

bool leaves_headcount(std::string_view tbkod) {
    return whole_absence(tbkod) || continuing_absence(tbkod);
}

std::optional<AbsenceRun> last_absence_run(const std::vector<AbsenceSpan>& absences) {
    // Only the latest run survives. Spans 1-5, 6-10 and 20-31 first join into 1-10, then the gap
    // replaces that with 20-31. The input must be in order of start for this to work.
    std::optional<AbsenceRun> run;
    for (const auto& a : absences) {
        if (a.kod != "01" && !leaves_headcount(a.tbkod)) continue;
        if (run && a.tol == run->end.add_days(1))
            run->end = a.ig;
        else
            run = AbsenceRun{a.tol, a.ig};
    }
    return run;
}

CountedDays headcount_days(int year, int month, Date from, Date to,
                           const std::vector<AbsenceSpan>& absences,
                           const std::optional<AbsenceRun>& previous) {
    const Date first(year, month, 1);
    const Date last = homax(first);
    const long d = last - first + 1;
    long n = d;
    for (const auto& a : absences) {
        // An absence is considered only when both dates are set and it lies wholly within the
        // month; it is skipped otherwise, not clipped.
        if (a.tol.empty() || a.ig.empty() || a.tol < first || a.ig > last) continue;
        long c = 0;
        if (whole_absence(a.tbkod)) {
            c = a.ig - a.tol + 1;
        } else if (continuing_absence(a.tbkod)) {
            // A continuing absence that starts later in the month, or has no run ending on the day
            // before, leaves c at 0 and costs no days.
            if (a.tol == first && previous && previous->end == first.add_days(-1)) {
                // A run that began on the first of its month counts as long enough at once. After
                // 1-28 February, March is deducted from its first day, where the 31-day rule would
                // still spare three days.
                if (previous->start.day() == 1) {
                    c = a.ig - a.tol + 1;
                } else {
                    // Counting begins with the 32nd day of the continuous absence.
                    const long r = previous->end - previous->start + 1;
                    // Example: a run of 10-31 March gives r = 22, so 9 days are still spared. An
                    // absence of 1-20 April then deducts 20 - 9 = 11 days, the 10th to the 20th,
                    // and leaves 19 of 30.
                    c = std::max(0L, (a.ig - a.tol + 1) - std::max(0L, 31 - r));
                }
            }
        } else {
            continue;
        }
        n = std::max(0L, n - c);
    }
    // The entry day and the leaving day both count as employed: entry on the 11th removes 10 days,
    // leaving on the 20th of a 30-day month removes 10.
    if (!from.empty() && from >= first && from <= last) n = std::max(0L, n - (from - first));
    if (!to.empty() && to >= first && to <= last) n = std::max(0L, n - (last - to));
    return {n, d};
}

Decimal headcount_day_share(int year, int month, Date belep, Date kilepdat,
                            const std::vector<AbsenceSpan>& absences,
                            const std::optional<AbsenceRun>& previous) {
    // Needed because headcount_days ignores a leaving date outside the month and would give such a
    // person full days.
    if (!kilepdat.empty() && kilepdat < Date(year, month, 1)) return Decimal(0);
    const CountedDays days = headcount_days(year, month, belep, kilepdat, absences, previous);
    // For 19 counted days of 30 the share is 0.6333.
    return (Decimal(static_cast<int>(days.counted)) / Decimal(static_cast<int>(days.month_days)))
        .round(4);
}

std::unique_ptr<YearTables> working_year_tables(store::Database& db) {
    return std::make_unique<TablesOf<store::Database, store::Cursor>>(db);
}

std::unique_ptr<YearTables> earlier_year_tables(store::EarlierYear& year) {
    if (!year.available() || !year.has_table("ber")) return nullptr;
    return std::make_unique<TablesOf<store::EarlierYear, store::EarlierCursor>>(year);
}

HeadcountCounter::HeadcountCounter(store::Database& db, std::string cazon, int year,
                                   store::EarlierYear* earlier)
    : cazon_(std::move(cazon)), year_(year), current_(working_year_tables(db)),
      earlier_(earlier ? earlier_year_tables(*earlier) : nullptr) {}

HeadcountCounter::~HeadcountCounter() = default;

Decimal HeadcountCounter::month_headcount(int month, bool earlier_year) {
    const auto key = std::make_pair(earlier_year, month);
    if (auto it = counted_.find(key); it != counted_.end()) return it->second;
    YearTables* t = earlier_year ? earlier_.get() : current_.get();
    // A year without tables yields 0, and this is not stored in the cache.
    if (!t) return Decimal(0);
    const int year = earlier_year ? year_ - 1 : year_;
    // The run of the month before: December of the year before for January of the working year;
    // none for January of the year before.
    YearTables* before = month > 1 ? t : (earlier_year ? nullptr : earlier_.get());
    // For January the month before is December of the preceding year, matching the tables chosen
    // in `before`.
    const int before_year = month > 1 ? year : year - 1;
    const int before_month = month > 1 ? month - 1 : 12;

    const auto rows = t->pay_rows(cazon_, year, month);
    const auto counted_relation = [](const YearTables::PayRow& r) {
        return r.alkmin == "20" || r.alkmin == "15";
    };
    // One full-timer opens the month for all rows of the counted relations: with 40 and 20 hours
    // both people add their share, while two people at 35 hours give 0.
    const bool full_timer = std::any_of(rows.begin(), rows.end(), [&](const auto& r) {
        return counted_relation(r) && r.hetiido > 35;
    });
    Decimal total;
    if (full_timer)
        for (const auto& r : rows) {
            if (!counted_relation(r)) continue;
            const auto [belep, kilepdat] = t->entry_and_leaving(r.person);
            // With no tables for the month before, this stays empty and a continuing absence
            // deducts nothing.
            std::optional<AbsenceRun> previous;
            if (before)
                previous = last_absence_run(before->absences(r.person, before_year, before_month));
            // Each share is already rounded to four decimals, so the total is a sum of rounded
            // values.
            total += headcount_day_share(year, month, belep, kilepdat,
                                         t->absences(r.person, year, month), previous);
        }
    counted_.emplace(key, total);
    return total;
}

} // namespace dax::casual
