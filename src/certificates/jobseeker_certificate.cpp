/*
 * Works out the figures of a leaver's jobseeker certificate and fills its one-row work table.
 * reference_period turns the leaving date into the period to look at; collect_jobseeker_figures
 * reads the calendar years it touches into memory with read_year, then takes the long unpaid
 * leaves and the bases with their months from those rows. The function jarad adds the firm's and
 * the leaver's data and appends the row, while store_jobseeker_figures keeps such figures in the
 * table of the same name.
 */
#include "certificates/jobseeker_certificate.h"

#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

#include "core/helpers.h"
#include "core/text.h"
#include "platform/store/earlier_year.h"
#include "schema/widths.h"

namespace dax::certificates {

namespace store = platform::store;
using store::C;
using store::D;
using store::N;

namespace {

struct PayRow {
    std::string azon; // month key
    Decimal tb3alap;
};
struct AbsenceRow {
    std::string azon, kod;
    Date tol, ig;
};
struct Code {
    std::string megn, nelkod;
    int berbe = 0;
};
// What one calendar year's tables give of the leaver.
struct YearRows {
    std::vector<PayRow> pay;
    std::vector<AbsenceRow> absences; // in the order of the tag: month key, code, stored order
    std::map<std::string, Code> codes;
};

// open hides whether the tables are the current ones or an earlier year's. Everything needed is
// copied out, so the rows outlive the cursors and the EarlierYear they came from. key must be
// padded to the full width, or the prefix test would take in longer keys.
template <class Open> YearRows read_year(Open open, const std::string& key) {
    YearRows y;
    auto ber = open("ber");
    ber.set_order("azon");
    for (ber.seek(key); !ber.eof() && text::starts_with(ber.str("azon"), key); ber.skip())
        y.pay.push_back({ber.str("azon"), ber.num("tb3alap")});
    auto tavol = open("tavol");
    tavol.set_order("azon");
    for (tavol.seek(key); !tavol.eof() && text::starts_with(tavol.str("azon"), key); tavol.skip())
        y.absences.push_back(
            {tavol.str("azon"), tavol.str("kod"), tavol.date("tol"), tavol.date("ig")});
    auto tvok = open("tvok");
    for (tvok.go_top(); !tvok.eof(); tvok.skip()) {
        const std::string kod = tvok.str("kod");
        // A code's first row counts, as a seek on the code would find it.
        if (y.codes.count(kod)) continue;
        y.codes[kod] = {tvok.str("megn"), tvok.str("nelkod"),
                        static_cast<int>(tvok.num("berbe").int_part())};
    }
    return y;
}

// An absence counts only with both dates given and lying wholly in the period; one that crosses
// its edge is left out entirely.
bool inside(const AbsenceRow& a, const ReferencePeriod& p) {
    return !a.tol.empty() && !a.ig.empty() && a.tol >= p.first && a.ig <= p.last;
}

// The days of the month of `month_key` that do not count towards a month with a base.
long deducted_days(const YearRows& y, const std::string& month_key, Date first, Date last,
                   const JobseekerLeaver& l, const ReferencePeriod& p) {
    long c = 0;
    // Entering on the 11th deducts the ten days before it, leaving on the 20th of a 30-day month
    // the ten days after it; the day of entry or leaving itself counts.
    if (!l.belep.empty() && l.belep >= first && l.belep <= last) c += l.belep - first;
    if (!l.kilepdat.empty() && l.kilepdat >= first && l.kilepdat <= last) c += last - l.kilepdat;
    for (const AbsenceRow& a : y.absences) {
        if (a.azon != month_key || !inside(a, p)) continue;
        const auto code = y.codes.find(a.kod);
        if (code == y.codes.end()) continue;
        const int b = code->second.berbe;
        // Both end days belong to the absence, hence the 1: from the 3rd to the 5th is three days.
        if (b == 1 || b == 7 || b == 8) c += (a.ig - a.tol) + 1;
    }
    return c;
}

void add_bases(JobseekerFigures& out, const YearRows& y, const JobseekerLeaver& l,
               const ReferencePeriod& p) {
    const std::string from = month_key(p.first), to = month_key(p.last);
    for (const PayRow& r : y.pay) {
        const std::string m = text::right(r.azon, 6);
        // Keys are year and month in six digits, so comparing them as text is comparing them in
        // time.
        if (m < from || m > to) continue;
        // Set even by a record whose base is 0, so that jarad can tell a total of 0 from no
        // record.
        out.found = true;
        out.tb3alap += r.tb3alap;
        if (r.tb3alap <= Decimal(0)) continue;
        const Date first(std::stoi(m.substr(0, 4)), std::stoi(m.substr(4, 2)), 1);
        const Date last = homax(first);
        const long d = last.day();
        const long c = deducted_days(y, r.azon, first, last, l, p);
        // Each month's share is rounded to two places before it is added: 10 of 30 days deducted
        // adds 0.67, a full month 1. A month with a base of 0 or less does not get here.
        out.honapsz += (Decimal(d - c) / Decimal(d)).round(2);
    }
}

// The walk over the unpaid-leave rows of the years in order, making runs of one code.
class LeaveRuns {
public:
    explicit LeaveRuns(JobseekerFigures& out) : out_(out) {}
    void walk(const YearRows& y, const ReferencePeriod& p) {
        for (const AbsenceRow& a : y.absences) {
            if (!inside(a, p)) continue;
            const auto code = y.codes.find(a.kod);
            if (code == y.codes.end() || text::is_blank(code->second.nelkod)) continue;
            // A leave split at a month's end is joined again: 10 to 31 March and 1 to 30 April of
            // one code make one run.
            if (open_ && open_->kod == a.kod && a.tol == open_->ig.add_days(1)) {
                open_->ig = a.ig;
                continue;
            }
            close();
            open_ = Run{a.kod, code->second.megn, a.tol, a.ig};
        }
    }
    void close() {
        if (!open_) return;
        // The difference leaves out one end day, so 30 means at least 31 days: 1 to 31 March is
        // kept, 1 to 30 April is not. Short runs use up no slot, and long ones beyond
        // k_leave_slots are dropped.
        if (open_->ig - open_->tol >= 30 && ++count_ <= k_leave_slots)
            out_.leaves[static_cast<std::size_t>(count_ - 1)] = {open_->megn, open_->tol,
                                                                 open_->ig};
        open_.reset();
    }

private:
    struct Run {
        std::string kod, megn;
        Date tol, ig;
    };
    JobseekerFigures& out_;
    std::optional<Run> open_;
    int count_ = 0;
};

} // namespace

store::TableDef jobseeker_certificate_table(std::string name) {
    std::vector<store::FieldDef> f = {
        C("cegnev", 40).cut(), C("irsz", 4),         C("varos", 25).cut(),
        C("utca", 25).cut(),   C("adoig", 11),       C("hazsz", 7),
        C("teaor", 4),         D("datum"),           C("azon", 15),
        C("dnev", 60).cut(),   C("anev", 32).cut(),  C("lnev", 32).cut(),
        C("szhely", 20),       D("szido"),           C("airsz", 4),
        C("avaros", 25).cut(), C("autca", 25).cut(), C("iirsz", 4),
        C("ivaros", 25),       C("iutca", 25),       D("belep"),
        D("kilepdat"),         C("taj", 9),          C("beoszt1", 60),
        C("beoszt2", 60),      C("oka", 40),         N("besber1", 12),
        C("besbersz", 5)};
    for (int i = 1; i <= k_leave_slots; ++i) {
        const std::string n = std::to_string(i);
        f.push_back(C("fiznelkm" + n, 20));
        f.push_back(D("fiznelkt" + n));
        f.push_back(D("fiznelki" + n));
    }
    for (store::FieldDef x :
         {N("tb3alap", 12), N("honapsz", 10, 2), D("kezdonap"), C("betuvel", 50)})
        f.push_back(std::move(x));
    return {std::move(name), std::move(f), {}};
}

// Gives four whole quarters, ending with the one before the quarter of the leaving date: leaving
// on 15 May 2024 gives 1 April 2023 to 31 March 2024. An empty date gives an empty period,
// recognised by its empty first day.
ReferencePeriod reference_period(Date kilepdat) {
    if (kilepdat.empty()) return {};
    const int m = kilepdat.month();
    // 29 February a year back is 28 February; only its quarter matters.
    const Date year_back(kilepdat.year() - 1, m, std::min(kilepdat.day(), 28));
    // Integer division finds the quarter's first month: for May, (5 - 1) / 3 * 3 + 1 is 4, April.
    auto quarter_start = [](Date d) { return Date(d.year(), (d.month() - 1) / 3 * 3 + 1, 1); };
    return {quarter_start(year_back), quarter_start(kilepdat).add_days(-1)};
}

std::string allaskdd(Date kilepdat) {
    const ReferencePeriod p = reference_period(kilepdat);
    if (p.first.empty()) return std::string(20, ' ');
    return p.first.str() + p.last.str();
}

// An amount out of betu's range gives an empty text, so the exception does not stop the
// certificate.
std::string amount_in_words(Decimal amount) {
    try {
        return core::betu(amount);
    } catch (const std::out_of_range&) {
        return {};
    }
}

JobseekerFigures collect_jobseeker_figures(store::Database& db,
                                           const std::filesystem::path& data_dir,
                                           const JobseekerLeaver& leaver, Date today) {
    JobseekerFigures out;
    const ReferencePeriod p = reference_period(leaver.kilepdat);
    if (p.first.empty()) return out;
    out.kezdonap = p.first;
    const std::string key = text::pad_right(leaver.azon, schema::k_azon_width);
    // Only this year is read from db. Without a today the leaving year is taken as the current
    // one.
    const int current = today.empty() ? leaver.kilepdat.year() : today.year();
    std::vector<YearRows> years;
    for (int year = p.first.year(); year <= p.last.year(); ++year) {
        if (year == current) {
            years.push_back(read_year([&db](const char* t) { return db.cursor(t); }, key));
        } else if (year < current) {
            store::EarlierYear earlier(db.catalogue(), data_dir, year);
            // An earlier year that cannot be read is passed over without a message, and the
            // figures then come from the remaining rows alone. A year after the current one is not
            // read at all.
            if (!earlier.available() || !earlier.has_table("ber")) continue;
            years.push_back(
                read_year([&earlier](const char* t) { return earlier.cursor(t); }, key));
        }
    }
    LeaveRuns runs(out);
    for (const YearRows& y : years)
        runs.walk(y, p);
    // Closed once after the last year and not after each, or a leave over New Year would be cut in
    // two.
    runs.close();
    for (const YearRows& y : years)
        add_bases(out, y, leaver, p);
    return out;
}

std::int64_t store_jobseeker_figures(store::Database& db, const std::string& azon,
                                     const JobseekerFigures& figures, bool recollect) {
    std::map<std::string, store::Value> v = {{"kezdonap", figures.kezdonap},
                                             {"tb3alap", figures.tb3alap.round()},
                                             {"honapsz", figures.honapsz}};
    for (int i = 0; i < k_leave_slots; ++i) {
        const std::string n = std::to_string(i + 1);
        const LeavePeriod& l = figures.leaves[static_cast<std::size_t>(i)];
        v["szv" + n] = l.name;
        v["tol" + n] = l.tol;
        v["ig" + n] = l.ig;
    }
    // Under the write lock, so that two workstations leave one row of the leaver.
    store::Transaction tx(db);
    store::Cursor j = db.cursor("jarad");
    // v holds all the leave slots, empty ones too, so recollecting also clears leaves that no
    // longer apply. Without recollect an existing row stays as it is, and its record number is
    // still returned.
    if (!seek_row(j, "azon", azon)) {
        v["azon"] = azon;
        j.append(v);
    } else if (recollect) {
        for (const auto& [field, value] : v)
            j.replace(field, value);
    }
    const std::int64_t recno = j.recno();
    tx.commit();
    return recno;
}

std::optional<JobseekerFigures> jarad(const PaperRun& run, const std::filesystem::path& data_dir,
                                      platform::prompt::Ui& ui) {
    store::Database& db = run.db;
    const std::string name = run.work_table("JR");
    // Made before the check, so a refused certificate leaves an empty table and not the row of the
    // leaver before.
    db.create_work_table(jobseeker_certificate_table(name));
    store::Cursor f = db.cursor("fotorzs");
    if (!seek_row(f, "azon", run.azon) || f.date("kilepdat").empty()) {
        ui.message("KÖZLEMÉNY", "ÁLLÁSKERESÉSI JÁRADÉK\nA dolgozó nincs kiléptetve.");
        return std::nullopt;
    }
    std::map<std::string, store::Value> v;
    store::Cursor ceg = db.cursor("ceg");
    if (seek_row(ceg, "cazon", run.cazon)) {
        v["cegnev"] = ceg.str("nev");
        for (const char* n : {"irsz", "varos", "adoig", "hazsz"})
            v[n] = ceg.str(n);
        v["utca"] = text::trim(ceg.str("utca")) + " " + text::trim(ceg.str("ktjell")) + " " +
                    text::trim(ceg.str("hazsz"));
        // Takes the four characters that follow the first eight of ksh.
        v["teaor"] = text::substr(ceg.str("ksh"), 8, 4);
    }
    v["datum"] = run.datum;
    v["azon"] = run.azon;
    v["dnev"] = printed_name(f);
    v["anev"] = three_names(f.str("anev"), f.str("anev1"), f.str("anev2"));
    for (const char* n : {"szhely", "airsz", "avaros", "taj"})
        v[n] = f.str(n);
    for (const char* n : {"szido", "belep", "kilepdat"})
        v[n] = f.date(n);
    v["autca"] = core::ut_ca({f.str("autca"), f.str("kozter"), f.str("hazszam"), f.str("epulet"),
                              f.str("emelet"), f.str("ajto")});
    store::Cursor t = db.cursor("tstb");
    if (seek_row(t, "azon", run.azon)) {
        v["lnev"] = three_names(t.str("lnev"), t.str("lnev1"), t.str("lnev2"));
        v["iirsz"] = t.str("iirsz");
        v["ivaros"] = t.str("ivaros");
        v["iutca"] = core::ut_ca({t.str("iutca"), t.str("kozter"), t.str("hazszam"),
                                  t.str("epulet"), t.str("emelet"), t.str("ajto")});
    }
    // The positions: the last occupation row, and the last one at least 180 days away from the
    // leaving date.
    const Date kilepdat = f.date("kilepdat");
    store::Cursor feor = db.cursor("tfeor");
    feor.set_order("azon");
    std::vector<std::pair<Date, std::string>> positions;
    for (feor.seek(run.azon); !feor.eof() && feor.str("azon") == run.azon; feor.skip())
        positions.emplace_back(feor.date("datum"), feor.str("beoszt") + feor.str("feorsz"));
    if (!positions.empty()) v["beoszt1"] = positions.back().second;
    // Walks back from the last row and counts the distance in either direction. For a leaving date
    // of 30 June 2024, a row of 15 January is 167 days away and passed over, one of 1 January is
    // 181 and taken.
    for (auto it = positions.rbegin(); it != positions.rend(); ++it)
        if (!it->first.empty() && std::abs(it->first - kilepdat) >= 180) {
            v["beoszt2"] = it->second;
            break;
        }
    store::Cursor e = db.cursor("emod");
    if (!text::is_blank(f.str("kilepmod")) && seek_row(e, "kod", f.str("kilepmod")))
        v["oka"] = e.str("megn");
    v["besber1"] = f.num("besber1");
    // Code 11 labels the wage as monthly; another code, or a blank one, labels it as hourly.
    v["besbersz"] = std::string(text::trim(f.str("berkod1")) == "11" ? "/hó" : "/óra");

    const JobseekerFigures figures =
        collect_jobseeker_figures(db, data_dir, {run.azon, f.date("belep"), kilepdat}, run.today);
    v["kezdonap"] = figures.kezdonap;
    v["tb3alap"] = figures.tb3alap.round();
    v["honapsz"] = figures.honapsz;
    v["betuvel"] = figures.found ? amount_in_words(figures.tb3alap) : std::string();
    for (int i = 0; i < k_leave_slots; ++i) {
        const std::string n = std::to_string(i + 1);
        const LeavePeriod& l = figures.leaves[static_cast<std::size_t>(i)];
        v["fiznelkm" + n] = l.name;
        v["fiznelkt" + n] = l.tol;
        v["fiznelki" + n] = l.ig;
    }
    store::Transaction tx(db);
    db.cursor(name).append(v);
    tx.commit();
    return figures;
}

} // namespace dax::certificates
