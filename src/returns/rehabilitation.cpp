/*
 * Turns the pay rows and casual-worker periods of a firm into headcount shares by month and class,
 * then into averages and the contribution figures. rehab() drives the run: each pay row goes
 * through r_mun11 and r_mun12, each accepted period through r_mun11_period, and all three end in
 * r_mun2, which adds to the month and analytic rows held in memory. r_eves1 may come only after
 * the last share, since it sums what is there, and write() comes last, since it stores the
 * averages and figures too. The keys that tie it together are the month text of six characters and
 * the class code, which is also a column name of the month table.
 */
#include "returns/rehabilitation.h"

#include <algorithm>

#include "core/text.h"
#include "payslips/monthly_list.h"
#include "schema/widths.h"

namespace dax::returns {

namespace store = platform::store;
using payslips::WorkRows;
using store::C;
using store::D;
using store::N;

namespace {

// Year and month as one text, 2020 and 3 giving "202003". With the year first and the month in two
// digits, comparing two such texts as strings compares them in time, which r_mun12 and rehab()
// rely on.
std::string evho_of(int year, int month) {
    return std::to_string(year) + text::two_digits(month);
}

std::vector<store::FieldDef> month_fields() {
    std::vector<store::FieldDef> f = {C("cazon", 3), C("cegnev", schema::k_cegnev_width).cut(),
                                      C("ksh", 17), C("evho", 6)};
    // The class columns take their names from k_rehab_classes, because r_mun2 and r_eves1 address
    // them by the class code. Their three decimals match the rounding of the averages in r_eves1.
    for (const auto& c : k_rehab_classes)
        f.push_back(N(std::string(c.kulcs), 12, 3));
    // The columns of the figures, with the one decimal that rehab_figures rounds to.
    for (const char* x : {"a", "b", "c", "d", "e", "f"})
        f.push_back(N(x, 12, 1));
    return f;
}

bool any_of(std::string_view a, std::initializer_list<std::string_view> codes) {
    return std::find(codes.begin(), codes.end(), a) != codes.end();
}

} // namespace

store::TableDef rehab_month_table(std::string name) {
    return {std::move(name), month_fields(), {{"evho", "evho"}}};
}

store::TableDef rehab_class_table(std::string name) {
    return {std::move(name),
            {C("megn1", 60), C("megn2", 20), store::L("valaszt"), C("kulcs", 6)},
            {{"kulcs", "kulcs"}, {"megn1", "megn1"}, {"megn2", "megn2"}}};
}

// The tag `evho` joins the same three fields by which r_mun2 finds its row, so a person has one
// row in a month and class.
store::TableDef rehab_analytic_table(std::string name) {
    return {std::move(name),
            {C("evho", 6), C("cazon", 3), C("cegnev", 50).cut(), C("kulcs", 6), C("megn", 100),
             C("neviaz", 20), C("dnev", 32).cut(), C("alkmin", 2), D("belep"), D("kilepdat"),
             N("tavollet", 10), C("mcsokk", 40), N("ertek", 14, 3)},
            {{"evho", "evho+kulcs+neviaz"}, {"kulcs", "kulcs"}, {"neviaz", "neviaz"}}};
}

store::TableDef rehab_list_table(std::string name) {
    return {std::move(name),
            {C("rmez", 20), C("rmeg", 100), C("rmez2", 20), C("fej1", 100), C("cazon", 3),
             C("cegnev", 50).cut(), C("evho", 6), C("megnev", 100), N("ertek", 14, 3), N("tip", 1)},
            {{"rmez", "rmez+rmez2"}}};
}

// The two ends are chosen independently: with an entry in an earlier year and a start of reduced
// capacity on 10 March, March is counted from the 10th, while April falls back to the entry date
// because the start is no longer inside the month.
RehabDayShare rehab_day_share(int year, int month, Date belep, Date kilepdat, Date fogykezd,
                              Date fogyvege, const std::vector<casual::AbsenceSpan>& absences,
                              const std::optional<casual::AbsenceRun>& previous) {
    const Date first(year, month, 1);
    const Date last = homax(first);
    // Both the first and the last day of the month count as inside; an empty date never does.
    const auto inside = [&](Date d) { return !d.empty() && d >= first && d <= last; };
    const Date from = inside(fogykezd) ? fogykezd : belep;
    const Date to = inside(fogyvege) ? fogyvege : kilepdat;
    const casual::CountedDays days =
        casual::headcount_days(year, month, from, to, absences, previous);
    // For a month of 31 days with 16 counted the share is 16 / 31 = 0.5161 and not_counted is 15.
    return {(Decimal(static_cast<int>(days.counted)) / Decimal(static_cast<int>(days.month_days)))
                .round(4),
            days.month_days - days.counted};
}

// The weekly hours choose which conditions apply. A non-manual row above 15 hours passes on any of
// s, w, t and q, and at 15 or fewer only on q. A manual row passes on s, w or t from 16 to 35
// hours, on s, w or q above 35, and at 15 or fewer on q, or on t with an hours frame of at least
// 60. In w, with k22 = 100000 and 87 hours, a pay of 60000 passes (10425000 > 8700000) and 50000
// does not (8687500).
bool passes_headcount_test(const HeadcountFacts& f, Decimal k22) {
    const std::string_view a = f.alkmin;
    // The first character of the occupation code decides; an empty code is treated as non-manual.
    const bool manual = !f.feorsz.empty() && f.feorsz[0] >= '5' && f.feorsz[0] <= '9';
    const int h = f.hetiido;
    const bool s = any_of(a, {"15", "20", "47", "59"});
    // The pay above the minimum wage's hourly or daily rate, compared without a division.
    const bool w = a == "46" &&
                   ((f.ledora > Decimal(0) && f.bber * Decimal::parse("173.75") > k22 * f.ledora) ||
                    (f.lednap > Decimal(0) && f.bber * Decimal::parse("21.75") > k22 * f.lednap));
    const bool t = (text::starts_with(a, "3") || a == "16") && f.oszjar > Decimal(0);
    const bool q = any_of(a, {"41", "65"}) && f.orakeret >= 60;
    const bool part_time = h > 15 && h <= 35;
    // The manual branch returns by itself, so the code after it deals with non-manual rows only.
    if (manual) {
        const bool full_time = h > 15 ? (s || w) : ((t && f.orakeret >= 60) || q);
        return full_time || (part_time ? (s || w || t) : q);
    }
    const bool full_time = h > 35 ? (s || w || t) : q;
    return full_time || (part_time ? (s || w || t) : q);
}

// Both ends of the period and of the month are counted, hence the + 1. A period from 25 March to 5
// April has 7 of the 31 days of March, 0.23, and 5 of the 30 days of April, 0.17.
Decimal casual_month_share(Date tol, Date ig, Date aktd1, Date aktd2) {
    const Date from = std::max(tol, aktd1);
    const Date to = std::min(ig, aktd2);
    // For a month the period does not touch, the later start falls after the earlier end, which
    // gives 0 instead of a negative number of days.
    if (tol.empty() || ig.empty() || to < from) return Decimal(0);
    return (Decimal(static_cast<int>(to - from + 1)) / Decimal(static_cast<int>(aktd2 - aktd1 + 1)))
        .round(2);
}

// With rhb + rhe = 40, rxb + rxe = 0.5 and k22 = 100000, a is 40, b is 2, c is 0.5, d is 1.5 and e
// is 1.5 * 100000 * 9 = 1350000. Over months 1 to 3, f is 337500; over months 10 to 12, or a range
// that is not three months long, f is left as it was initialised.
RehabFigures rehab_figures(const RehabAverages& avg, int first, int last, Decimal k22) {
    RehabFigures r;
    const Decimal headcount = avg.rhb + avg.rhe;
    r.a = headcount.round(1);
    // The limit is tested on the rounded headcount: 25.04 becomes 25.0 and nothing is due, 25.06
    // becomes 25.1 and is. `a` is set before the return, so the caller sees the headcount in both
    // cases.
    if (r.a <= Decimal(25)) return r;
    r.due = true;
    // Taken from the unrounded headcount, so the rounding of `a` does not carry into the required
    // number.
    r.b = (headcount * Decimal::parse("0.05")).round(1);
    r.c = (avg.rxb + avg.rxe).round(1);
    // More employees with reduced capacity than required gives 0, not a negative amount.
    r.d = std::max(r.b - r.c, Decimal(0));
    r.e = (r.d * k22 * Decimal(9)).round(1);
    // A quarter other than the last pays its quarter of the year's amount.
    if (last - first + 1 == 3 && last != 12) r.f = (r.e / Decimal(4)).round(1);
    return r;
}

// --- the run ---------------------------------------------------------------------------------

RehabRun::Firm RehabRun::firm(store::Database& db, const std::string& cazon) {
    Firm f;
    // Padded to the stored width for the exact seek below; the constructor later puts the same
    // padded code into the rows. A firm that is not found leaves the name and the statistical
    // number empty and does not stop the run.
    f.cazon = text::pad_right(cazon, schema::k_cazon_width);
    store::Cursor ceg = db.cursor("ceg");
    ceg.set_order("cazon");
    if (ceg.seek_exact(f.cazon)) {
        f.cegnev = text::trim_right(ceg.str("nev"));
        f.ksh = text::trim_right(ceg.str("ksh"));
    }
    // The minimum wage is read from the first row of the table, with no choice by year or month,
    // so one value serves the whole range.
    store::Cursor k = db.cursor("kkonst");
    k.go_top();
    if (!k.eof()) f.k22 = k.num("k22");
    return f;
}

RehabRun::RehabRun(store::Database& db, Firm firm, int year, store::EarlierYear* earlier,
                   std::string month_table, std::string analytic_table)
    : db_(db), firm_(std::move(firm)), year_(year), current_(casual::working_year_tables(db)),
      earlier_(earlier ? casual::earlier_year_tables(*earlier) : nullptr),
      fotorzs_(db.cursor("fotorzs")), tstb_(db.cursor("tstb")), tkieg_(db.cursor("tkieg")),
      alkt_(db.cursor("alkt")), months_(rehab_month_table(std::move(month_table))),
      analytic_(rehab_analytic_table(std::move(analytic_table))) {
    fotorzs_.set_order("azon");
    tstb_.set_order("azon");
    tkieg_.set_order("azon");
    alkt_.set_order("azon");
    // The lists cover what employee(), add_pay_row() and r_mun11_period() read through these
    // cursors. A method that begins to use a further field needs it added here.
    fotorzs_.read_fields(
        {"azon", "belep", "kilepdat", "nevind", "titul", "dnev", "dnev1", "dnev2", "tnev"});
    tstb_.read_fields({"azon", "fogykezd", "fogyvege", "fogymer", "orakeret"});
    tkieg_.read_fields({"azon", "hetiido"});
    alkt_.read_fields({"azon", "nevind", "tnev", "alkmin"});
}

RehabRun::~RehabRun() = default;

// Must name every field that pay_row() reads, since rehab() limits its cursor to this list.
std::vector<std::string_view> RehabRun::pay_row_fields() {
    return {"azon", "alkmin", "feorsz", "ledora", "lednap", "bber", "oszjar"};
}

// Leaves hetiido and orakeret at 0, as they are not in the pay row; add_pay_row fills them before
// the tests. The two codes are trimmed because the tests compare them with codes without blanks.
RehabRun::PayRow RehabRun::pay_row(const store::Cursor& ber) {
    PayRow r;
    r.azon = ber.str("azon");
    r.facts.alkmin = text::trim(ber.str("alkmin"));
    r.facts.feorsz = text::trim(ber.str("feorsz"));
    r.facts.ledora = ber.num("ledora");
    r.facts.lednap = ber.num("lednap");
    r.facts.bber = ber.num("bber");
    r.facts.oszjar = ber.num("oszjar");
    return r;
}

// Reads a person once and keeps the result under the employee part of the key, without the month.
// A person found in neither table is kept as well, with empty dates, so the seeks are not
// repeated. The returned reference stays valid while others are added, because a std::map does not
// move its elements.
const RehabRun::Employee& RehabRun::employee(const std::string& person) {
    if (auto it = employees_.find(person); it != employees_.end()) return it->second;
    Employee e;
    if (fotorzs_.seek_exact(person)) {
        e.belep = fotorzs_.date("belep");
        e.kilepdat = fotorzs_.date("kilepdat");
        e.nevind = fotorzs_.str("nevind");
        e.name = payslips::person_name(fotorzs_);
        e.tnev = text::trim(fotorzs_.str("tnev"));
    }
    if (tstb_.seek_exact(person)) {
        e.fogykezd = tstb_.date("fogykezd");
        e.fogyvege = tstb_.date("fogyvege");
        e.fogymer = text::trim_right(tstb_.str("fogymer"));
        e.orakeret = static_cast<int>(tstb_.num("orakeret").int_part());
    }
    return employees_.emplace(person, std::move(e)).first->second;
}

std::optional<casual::AbsenceRun> RehabRun::previous_run(const std::string& person, int month) {
    // The month is that of the pay row, not the start of the range, so a run beginning in March
    // still looks at February.
    if (month > 1) return casual::last_absence_run(current_->absences(person, year_, month - 1));
    // January's previous month is December of the previous year, when its folder is there.
    if (!earlier_) return std::nullopt;
    return casual::last_absence_run(earlier_->absences(person, year_ - 1, 12));
}

// Every share passes through here, so the month sums and the analytic rows come from the same
// numbers. `fill` sets the fields that only the caller knows and runs just once for a row, when it
// is made.
void RehabRun::r_mun2(const std::string& evho, std::string_view kulcs, Decimal share,
                      const std::string& neviaz, const std::function<void(WorkRows::Row&)>& fill) {
    bool created = false;
    WorkRows::Row& m = months_.row({{"evho", evho}}, created);
    if (created) {
        months_.set(m, "cazon", firm_.cazon);
        months_.set(m, "cegnev", firm_.cegnev);
        months_.set(m, "ksh", firm_.ksh);
    }
    // The class code serves as the column name.
    months_.add(m, kulcs, share);
    // A zero share still leaves its month row made above, but the analytic list gets no line for
    // it.
    if (share.is_zero()) return;
    WorkRows::Row& a =
        analytic_.row({{"evho", evho}, {"kulcs", std::string(kulcs)}, {"neviaz", neviaz}}, created);
    if (!created) {
        // A second share of the person in the month and class (a second period of a casual
        // worker) adds to the row, so that the analytic list agrees with the month's sum.
        analytic_.add(a, "ertek", share);
        return;
    }
    // `kulcs` has to be one of k_rehab_classes, as the result is used below without a test for the
    // end. The codes passed by add_pay_row and r_mun11_period all are.
    const auto c = std::find_if(k_rehab_classes.begin(), k_rehab_classes.end(),
                                [&](const RehabClass& k) { return k.kulcs == kulcs; });
    analytic_.set(a, "cazon", firm_.cazon);
    analytic_.set(a, "cegnev", firm_.cegnev);
    analytic_.set(a, "megn", std::string(k_rehab_megn2) + " " + std::string(c->megn1));
    analytic_.set(a, "ertek", share);
    fill(a);
}

// Call only after classified() has accepted the row, because the month is cut out of the key and
// converted without a check. The share is worked out before the tests and does not depend on them;
// the tests only choose the class it goes to.
void RehabRun::add_pay_row(const PayRow& row, const Employee& e, bool capacity) {
    const std::string person = text::left(row.azon, schema::k_azon_width);
    const std::string evho = text::substr(row.azon, schema::k_azon_width, 6);
    const int month = std::stoi(evho.substr(4, 2));
    HeadcountFacts facts = row.facts;
    facts.orakeret = e.orakeret;
    // Weekly hours are kept by employee and month, so the seek takes the whole key. Without a row
    // the hours are 0, and the tests then treat the person as working 15 hours or fewer.
    facts.hetiido =
        tkieg_.seek_exact(row.azon) ? static_cast<int>(tkieg_.num("hetiido").int_part()) : 0;
    const RehabDayShare share =
        rehab_day_share(year_, month, e.belep, e.kilepdat, e.fogykezd, e.fogyvege,
                        current_->absences(person, year_, month), previous_run(person, month));
    const bool counted = passes_headcount_test(facts, firm_.k22);
    // A row that fails the tests is not dropped: its share goes to the matching class that is not
    // counted, HHH_01 or HXH_01.
    const std::string_view kulcs =
        capacity ? (counted ? "RXB_01" : "HXH_01") : (counted ? "RHB_01" : "HHH_01");
    // The first five characters of the name index put the rows in order of name, and the employee
    // code after them keeps people with the same beginning apart.
    r_mun2(evho, kulcs, share.share, text::left(e.nevind, 5) + person, [&](WorkRows::Row& a) {
        analytic_.set(a, "dnev", e.name);
        analytic_.set(a, "alkmin", facts.alkmin);
        analytic_.set(a, "belep", e.belep);
        analytic_.set(a, "kilepdat", e.kilepdat);
        analytic_.set(a, "tavollet", Decimal(static_cast<int>(share.not_counted)));
        if (!e.fogykezd.empty()) analytic_.set(a, "mcsokk", e.fogykezd.str() + " " + e.fogymer);
    });
}

namespace {

// A pay row of the working year whose employee had not left before its month.
bool classified(const std::string& azon, int year, Date kilepdat) {
    const std::string evho = text::substr(azon, schema::k_azon_width, 6);
    // The length is tested first, so the conversion of the month below has its two characters.
    if (evho.size() != 6 || evho.substr(0, 4) != std::to_string(year)) return false;
    const int month = std::stoi(evho.substr(4, 2));
    if (month < 1 || month > 12) return false;
    // Someone who left on 5 March is still classified in March but no longer in April. An empty
    // date means no leaving.
    return kilepdat.empty() || !(kilepdat < Date(year, month, 1));
}

} // namespace

void RehabRun::r_mun11(const PayRow& row) {
    const Employee& e = employee(text::left(row.azon, schema::k_azon_width));
    if (!classified(row.azon, year_, e.kilepdat)) return;
    add_pay_row(row, e, false);
}

// Works on top of r_mun11, not instead of it: a person with reduced capacity is counted in the
// whole headcount and again in the MVMK classes.
void RehabRun::r_mun12(const PayRow& row, platform::prompt::Ui& ui) {
    const Employee& e = employee(text::left(row.azon, schema::k_azon_width));
    if (!classified(row.azon, year_, e.kilepdat)) return;
    // Neither date given means no reduced capacity, which is the ordinary case and needs no
    // message.
    if (e.fogykezd.empty() && e.fogyvege.empty()) return;
    if (e.fogykezd.empty()) {
        ui.message(k_capacity_error_title, e.tnev);
        return;
    }
    const std::string evho = text::substr(row.azon, schema::k_azon_width, 6);
    // Whole months are compared here, so the months of the start and of the end are both included;
    // rehab_day_share then cuts the days within them.
    if (evho < evho_of(e.fogykezd.year(), e.fogykezd.month())) return;
    if (!e.fogyvege.empty() && evho > evho_of(e.fogyvege.year(), e.fogyvege.month())) return;
    add_pay_row(row, e, true);
}

// A worker missing from the table is still counted, only without name and relation. A month
// outside the period gives a share of 0, which makes the month row and nothing more. Two periods
// of one worker in a month add up in one analytic row.
void RehabRun::r_mun11_period(const std::string& worker, Date tol, Date ig, int ieb) {
    std::string nevind, tnev, alkmin;
    if (alkt_.seek_exact(worker)) {
        nevind = alkt_.str("nevind");
        tnev = text::trim(alkt_.str("tnev"));
        alkmin = text::trim(alkt_.str("alkmin"));
    }
    const Date aktd1(year_, ieb, 1);
    const Decimal share = casual_month_share(tol, ig, aktd1, homax(aktd1));
    r_mun2(evho_of(year_, ieb), "RHE_01", share,
           text::left(nevind, 5) + text::left(worker, schema::k_azon_width), [&](WorkRows::Row& a) {
               analytic_.set(a, "dnev", tnev + "(E.F)");
               analytic_.set(a, "alkmin", alkmin);
           });
}

// To be called once, after the last share: a second call would take the averages row into the
// sums. The range must hold at least one month, as its length is the divisor.
void RehabRun::r_eves1(int first, int last) {
    const int n = last - first + 1;
    // The sums of every month row, then their averages over the months of the range, also when
    // some of them have no rows.
    std::array<Decimal, 6> sums{};
    months_.each([&](WorkRows::Row& m) {
        for (std::size_t c = 0; c < k_rehab_classes.size(); ++c)
            sums[c] += months_.num(m, k_rehab_classes[c].kulcs);
    });
    // Appended after the summing, so the averages row does not enter its own sums.
    WorkRows::Row& avg = months_.append({{"evho", std::string(k_rehab_average)}});
    months_.set(avg, "cazon", firm_.cazon);
    months_.set(avg, "cegnev", firm_.cegnev);
    months_.set(avg, "ksh", firm_.ksh);
    std::array<Decimal, 6> a{};
    for (std::size_t c = 0; c < k_rehab_classes.size(); ++c) {
        // Shares of 25.5 in January and 26.1 in February with no row for March give 51.6 / 3 =
        // 17.2 over the quarter.
        a[c] = (sums[c] / Decimal(n)).round(3);
        months_.set(avg, k_rehab_classes[c].kulcs, a[c]);
    }
    // The positions follow k_rehab_classes, whose order has to stay that of the members of
    // RehabAverages.
    figures_ = rehab_figures({a[0], a[1], a[2], a[3], a[4], a[5]}, first, last, firm_.k22);
    if (!figures_.due) return;
    // Goes over the averages row as well, so each row of the table carries the same figures.
    months_.each([&](WorkRows::Row& r) {
        months_.set(r, "a", figures_.a);
        months_.set(r, "b", figures_.b);
        months_.set(r, "c", figures_.c);
        months_.set(r, "d", figures_.d);
        months_.set(r, "e", figures_.e);
        months_.set(r, "f", figures_.f);
    });
}

// The commit comes after both tables, so that the month sums and the analytic rows behind them are
// kept together.
void RehabRun::write(store::Database& db) const {
    store::Transaction tx(db);
    months_.write(db);
    analytic_.write(db);
    tx.commit();
}

RehabFigures rehab(store::Database& db, const RehabRange& range, const std::string& month_table,
                   const std::string& analytic_table, platform::prompt::Ui& ui,
                   const std::function<void(const std::string&, long)>& progress) {
    RehabRun r(db, RehabRun::firm(db, range.cazon), range.year, range.earlier, month_table,
               analytic_table);
    const std::string firm = text::pad_right(range.cazon, schema::k_cazon_width);
    const std::string lo = evho_of(range.year, range.first);
    const std::string hi = evho_of(range.year, range.last);
    long done = 0;
    std::string key_shown;
    {
        // The block ends the reading before r_eves1 and write() begin.
        store::ReadingRun reading(db);
        // Takes the key and the count by reference, so both loops set them before they call
        // renew().
        const auto between = [&] {
            if (progress) progress(key_shown, done);
        };
        store::Cursor ber = db.cursor("ber");
        ber.set_order("datum");
        ber.read_fields(RehabRun::pay_row_fields());
        for (int m = range.first; m <= range.last; ++m) {
            const std::string key = firm + evho_of(range.year, m);
            for (bool at = ber.seek(key); at && !ber.eof(); ber.skip()) {
                // The tag puts the rows of a firm and month together, so the first other key ends
                // the month.
                if (ber.key() != key) break;
                const RehabRun::PayRow row = RehabRun::pay_row(ber);
                key_shown = row.azon;
                r.r_mun11(row);
                r.r_mun12(row, ui);
                ++done;
                reading.renew(between);
            }
        }
        store::Cursor eber = db.cursor("eber");
        eber.read_fields({"azon", "tol", "ig", "kod"});
        // Read from end to end without a tag, so the firm is picked out by the beginning of each
        // key.
        for (eber.go_top(); !eber.eof(); eber.skip()) {
            const std::string azon = eber.str("azon");
            if (azon.compare(0, firm.size(), firm) != 0) continue;
            const Date tol = eber.date("tol"), ig = eber.date("ig");
            // A period open at either end has no length and cannot be shared out over months.
            if (tol.empty() || ig.empty()) continue;
            key_shown = text::trim_right(azon);
            ++done;
            reading.renew(between);
            const std::string start = evho_of(tol.year(), tol.month());
            const std::string end = evho_of(ig.year(), ig.month());
            if (start > hi || end < lo) continue;
            if (text::trim(eber.str("kod")) == "06") continue;
            // Both ends count: 1 to 5 March is 5 days and is left out, 1 to 6 March is 6 and
            // stays.
            if (ig - tol + 1 < 6) continue;
            // A period that reaches outside the range is not counted.
            if (start < lo || end > hi) continue;
            // Each month of the range is offered, and casual_month_share finds which of them the
            // period touches.
            for (int m = range.first; m <= range.last; ++m)
                r.r_mun11_period(text::left(azon, schema::k_azon_width), tol, ig, m);
        }
    }
    r.r_eves1(range.first, range.last);
    r.write(db);
    return r.figures();
}

} // namespace dax::returns
