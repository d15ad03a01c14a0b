/*
 * Works out an employee's yearly holiday account and writes it to `szabi` and to report lines.
 * tipus2() classes the absence codes, long_absence() lays the classed absences on a day-by-day
 * calendar and splits them into counted and reducing periods, and run() turns reducing days and
 * part-year employment into deductions. k4szveg() and k4szup() read the stored row back, so run()
 * has to come first for the printed figures to be current. The constructor loads the codes, the
 * `szabad` tables and the calendar bounds that later calls share.
 */
#include "timedata/holiday_account.h"

#include <algorithm>

#include "core/helpers.h"
#include "core/text.h"
#include "schema/widths.h"

namespace dax::timedata {

namespace store = platform::store;

HolidayCodes holiday_codes(store::Database& db) {
    HolidayCodes out;
    if (!db.has_table("tvok")) return out;
    store::Cursor t = db.cursor("tvok");
    // Both fields are optional in the table. Without `tbkod` tipus2() gives every code a blank
    // type, and without `szabi` no code gets an absence line in k4szveg().
    const bool has_szabi = t.def().field("szabi") != nullptr;
    const bool has_tbkod = t.def().field("tbkod") != nullptr;
    for (t.go_top(); !t.eof(); t.skip()) {
        HolidayCode c;
        c.tbkod = has_tbkod ? text::trim(t.str("tbkod")) : std::string();
        c.megn = text::trim_right(t.str("megn"));
        c.szabi = has_szabi && t.logical("szabi");
        out.emplace(text::trim(t.str("kod")), std::move(c));
    }
    return out;
}

// The same map read from an earlier year's data, through that year's own cursor type.
HolidayCodes holiday_codes(store::EarlierYear& year) {
    HolidayCodes out;
    if (!year.has_table("tvok")) return out;
    store::EarlierCursor t = year.cursor("tvok");
    for (t.go_top(); !t.eof(); t.skip())
        out.emplace(text::trim(t.str("kod")),
                    HolidayCode{text::trim(t.str("tbkod")), text::trim_right(t.str("megn")),
                                t.logical("szabi")});
    return out;
}

namespace {

const HolidayCode* find_code(const HolidayCodes& codes, std::string_view kod) {
    // The map's keys were trimmed when it was filled, so a blank-padded code from a table has to
    // be trimmed as well. The pointer returned is good as long as the map is not changed.
    auto it = codes.find(text::trim(kod));
    return it == codes.end() ? nullptr : &it->second;
}

} // namespace

// Classes an absence code for long_absence(): type 'A' has 183 counted days, 'B' has 91 and 'C'
// none. A blank means that the absence plays no part there; unknown codes get it too.
char tipus2(const HolidayCodes& codes, std::string_view kod) {
    const HolidayCode* c = find_code(codes, kod);
    if (!c) return ' ';
    const std::string& tb = c->tbkod;
    if (tb == "22" || tb == "23") return 'A';
    // Code 69 is decided by the name: one containing "CSED", in upper or lower case, is left out.
    if (tb == "69") return text::upper(c->megn).find("CSED") == std::string::npos ? 'A' : ' ';
    if (tb == "30") return 'B';
    if (tb == "41" || tb == "42" || tb == "71" || tb == "72" || tb == "73") return 'C';
    return ' ';
}

// The share of `e` that falls on `d` days out of `n`: k4xa(365, 30, 73) gives 6. A zero `n` yields
// 0 in place of a division by zero.
Decimal k4xa(int n, Decimal e, Decimal d) {
    if (n == 0) return Decimal(0);
    return e * d / Decimal(n);
}

HolidayAccount HolidayAccount::read(const store::Cursor& s) {
    HolidayAccount a;
    a.alapszab = s.num("alapszab");
    a.koszab = s.num("koszab");
    a.gyszab = s.num("gyszab");
    a.beszab = s.num("beszab");
    a.muszab = s.num("muszab");
    a.egszab = s.num("egszab");
    a.atszab = s.num("atszab");
    a.taszab = s.num("taszab");
    a.poszab = s.num("poszab");
    a.szkorr = s.num("szkorr");
    a.tkorr = s.num("tkorr");
    a.csszab = s.num("csszab");
    a.csszab1 = s.num("csszab1");
    a.szabnap = s.num("szabnap");
    a.tanszab = s.num("tanszab");
    a.csszabm = s.str("csszabm");
    return a;
}

// The sum that run() prorates. It differs from entitlement(): `tanszab` and `tkorr` count here,
// while `atszab`, `taszab` and `szkorr` do not.
Decimal HolidayAccount::prorating_base() const {
    return alapszab + gyszab + beszab + muszab + egszab + koszab + poszab + tanszab + tkorr;
}

// Takes both reductions as stored. `csszab1` may hold a fraction, which k4szup() rounds before it
// prints its own total.
Decimal HolidayAccount::entitlement() const {
    return alapszab + gyszab + beszab + muszab + egszab + koszab + atszab + taszab + poszab +
           szkorr - csszab - csszab1;
}

int LongAbsence::reducing_days() const {
    int c = 0;
    for (const AbsencePeriod& p : reducing)
        c += p.nap;
    return c;
}

// The one place that builds the `szabi` key: the padded employee key, then the year. Writer and
// readers go through it, so they find the same row.
std::string holiday_key(std::string_view azon, int year) {
    return text::pad_right(azon, schema::k_azon_width) + std::to_string(year);
}

int working_year_of(std::string_view evho, int fallback) {
    const std::string y = text::left(text::trim(evho), 4);
    // The digit test keeps std::stoi from throwing. "201703" gives 2017, while "17" or "20x7"
    // gives the fallback.
    if (y.size() != 4 || y.find_first_not_of("0123456789") != std::string::npos) return fallback;
    return std::stoi(y);
}

bool HolidayYears::previous_readable() const {
    return previous && previous->has_table("ber");
}

HolidayProgram::HolidayProgram(HolidayYears years) : years_(years) {
    codes_ = holiday_codes(years_.db);
    // The calendar starts on 1 January of the year before today's, or before the working year when
    // there is no date. With both in 2017 it runs from 2016-01-01 to 2017-12-31, 731 days.
    const int from_year = years_.today.empty() ? years_.working_year : years_.today.year();
    first_day_ = Date(from_year - 1, 1, 1);
    last_day_ = Date(years_.working_year, 12, 31);
    if (years_.db.has_table("szabad")) {
        store::Cursor s = years_.db.cursor("szabad");
        for (s.go_top(); !s.eof(); s.skip()) {
            // Record order carries the meaning: record n lands at index n - 1, and record() looks
            // it up by age or by number of children.
            szabad_nap_.push_back(static_cast<int>(s.num("nap").int_part()));
            szabad_gynap_.push_back(static_cast<int>(s.num("gynap").int_part()));
        }
    }
    store::Cursor k = years_.db.cursor("kkonst");
    k.go_top();
    k11_ = k.num("k11");
}

// Marks the days of one absence. Where absences overlap, the one marked later overwrites the day,
// so a day is counted once.
void HolidayProgram::mark_one(const Absence& a, std::vector<DayMark>& days) const {
    const char type = tipus2(codes_, a.kod);
    if (type == ' ' || a.tol > a.ig) return;
    const HolidayCode* code = find_code(codes_, a.kod);
    // Cut to the calendar, as the day offset is used as an index. An absence wholly outside it
    // leaves `from` after `to`, and the loop does not run.
    const Date from = std::max(a.tol, first_day_), to = std::min(a.ig, last_day_);
    for (long d = from - first_day_; d <= to - first_day_; ++d)
        days[static_cast<std::size_t>(d)] = {code->tbkod, a.kod, type};
}

template <class Cursor>
void HolidayProgram::mark(Cursor&& t, std::string_view azon, std::vector<DayMark>& days) {
    t.set_order("azon");
    const std::string key = text::pad_right(azon, schema::k_azon_width);
    // A prefix walk over the employee's absences; the padded key keeps out employees whose key
    // merely begins alike.
    for (t.seek(key); !t.eof() && text::starts_with(t.str("azon"), key); t.skip())
        mark_one({t.str("kod"), t.date("tol"), t.date("ig")}, days);
}

// Loads the absences of all employees in one query, which spares long_absence() a cursor walk per
// employee. The order matters because mark_one() lets later absences overwrite earlier ones. Later
// changes to `tavol` are not seen until this is called again.
void HolidayProgram::preload_absences() {
    absences_.clear();
    // In the order of the tag `azon`: employee-month, absence code, then record order.
    store::Selection in_tag_order;
    in_tag_order.order = "azon, kod";
    for (const store::SqlRow& r : years_.db.select("tavol", "azon, kod, tol, ig", in_tag_order)) {
        // A date that cannot be read becomes an empty one.
        const auto tol = Date::from_dtos(r.text(2)), ig = Date::from_dtos(r.text(3));
        absences_[text::left(r.text(0), schema::k_azon_width)].push_back(
            {r.text(1), tol.value_or(Date()), ig.value_or(Date())});
    }
    preloaded_ = true;
}

// Tells whether the previous year's absences matter, judged by an absence that starts on 1 January
// of the working year.
bool HolidayProgram::reads_previous_year(std::string_view azon) {
    const Date jan1(years_.working_year, 1, 1);
    store::Cursor t = years_.db.cursor("tavol");
    t.set_order("tol");
    const std::string key = text::pad_right(azon, schema::k_azon_width) +
                            std::to_string(years_.working_year) + "01" + jan1.dtos();
    if (t.seek(key)) {
        const char type = tipus2(codes_, t.str("kod"));
        // Type 'C' has no counted days to use up, and a blank type is not looked at, so earlier
        // days would change nothing for this absence.
        if (type == ' ' || type == 'C') return false;
    }
    return years_.previous_readable();
}

LongAbsence HolidayProgram::long_absence(std::string_view azon) {
    // One slot per calendar day, both ends included; the index is the distance from `first_day_`.
    std::vector<DayMark> days(static_cast<std::size_t>(last_day_ - first_day_ + 1));
    if (preloaded_) {
        auto it = absences_.find(text::pad_right(azon, schema::k_azon_width));
        if (it != absences_.end())
            for (const Absence& a : it->second)
                mark_one(a, days);
    } else {
        mark(years_.db.cursor("tavol"), azon, days);
    }
    // `previous` may be null. reads_previous_year() returns true only when it is set, so this
    // order of tests protects the access. These marks come last and win on days that both years
    // cover.
    if (reads_previous_year(azon) && years_.previous->has_table("tavol"))
        mark(years_.previous->cursor("tavol"), azon, days);

    LongAbsence out;
    const Date jan1(years_.working_year, 1, 1);
    for (const char type : {'A', 'B', 'C'}) {
        // The number of days of a type that are counted before the rest reduce the holiday: 200
        // days of type 'A' in a row give 183 counted and 17 reducing days.
        const int limit = type == 'A' ? 183 : type == 'B' ? 91 : 0;
        std::vector<std::size_t> idx;
        for (std::size_t i = 0; i < days.size(); ++i)
            if (days[i].tipus == type) idx.push_back(i);
        // Days are grouped by `tbkod` and stay in date order within it. The limit is used up in
        // this same order, across the codes of the type.
        std::stable_sort(idx.begin(), idx.end(), [&](std::size_t a, std::size_t b) {
            return days[a].tbkod < days[b].tbkod;
        });
        int n = 0;
        AbsencePeriod cur;
        bool open = false, cur_counted = false;
        std::size_t prev = 0;
        // Closes the open period under the `cur_counted` it was collected with, so it must run
        // before that flag changes.
        auto flush = [&] {
            if (open) (cur_counted ? out.counted : out.reducing).push_back(cur);
            open = false;
        };
        for (const std::size_t i : idx) {
            const bool counted = n < limit;
            ++n;
            // A period ends at a change of code, at a gap in the days and at the point where the
            // limit is reached.
            const bool same_run = open && days[i].tbkod == days[prev].tbkod && i == prev + 1 &&
                                  counted == cur_counted;
            if (!same_run) {
                flush();
                cur = AbsencePeriod{};
                cur.tipus = type;
                cur.tol = first_day_.add_days(static_cast<long>(i));
                cur_counted = counted;
                open = true;
            }
            cur.ig = first_day_.add_days(static_cast<long>(i));
            cur.kod = text::pad_right(days[i].kod, 2);
            ++cur.nap;
            prev = i;
        }
        flush();
    }
    for (auto* list : {&out.counted, &out.reducing})
        for (AbsencePeriod& p : *list) {
            const HolidayCode* c = find_code(codes_, p.kod);
            p.megn = c ? c->megn : std::string();
        }
    // Reducing days count only within the working year.
    std::erase_if(out.reducing, [&](const AbsencePeriod& p) { return p.ig < jan1; });
    for (AbsencePeriod& p : out.reducing) {
        // Runs after the erase, so the period is known to end within the working year. 20 December
        // to 10 January becomes 1 to 10 January, 10 days. Counted periods keep their earlier days.
        if (p.tol < jan1) p.tol = jan1;
        p.nap = static_cast<int>(p.ig - p.tol + 1);
    }
    auto by_code = [](const AbsencePeriod& a, const AbsencePeriod& b) {
        return a.kod != b.kod ? a.kod < b.kod : a.tipus < b.tipus;
    };
    // The stable sort keeps periods of the same code and type in date order.
    std::stable_sort(out.counted.begin(), out.counted.end(), by_code);
    std::stable_sort(out.reducing.begin(), out.reducing.end(), by_code);
    auto line = [](const char* kind, const AbsencePeriod& p) {
        // "K" marks a counted period and "C" a reducing one. run() stores the joined lines in
        // `csszabm`, from where they reach the report.
        return std::string(kind) + p.kod + "(" + p.tipus + ")" + p.tol.str() + "-" + p.ig.str() +
               " " + text::trim_right(p.megn) + "=" + std::to_string(p.nap) + "nap\r\n";
    };
    for (const AbsencePeriod& p : out.counted)
        out.text += line("K ", p);
    for (const AbsencePeriod& p : out.reducing)
        out.text += line("C ", p);
    return out;
}

namespace {

struct Employee {
    bool found = false;
    std::string dnev, dnev1, alkmin;
    Date szido, belep, kilepdat;
};

Employee read_employee(store::Database& db, std::string_view azon) {
    Employee e;
    store::Cursor f = db.cursor("fotorzs");
    f.set_order("azon");
    // An unknown employee comes back with empty fields, so run() sees age 0 and refuses a full
    // calculation.
    if (!f.seek_exact(azon)) return e;
    e.found = true;
    e.dnev = text::trim(f.str("dnev"));
    e.dnev1 = text::trim(f.str("dnev1"));
    e.alkmin = text::trim(f.str("alkmin"));
    e.szido = f.date("szido");
    e.belep = f.date("belep");
    e.kilepdat = f.date("kilepdat");
    return e;
}

// Looks up record `n`, counted from 1; a number outside the table gives 0.
int record(const std::vector<int>& table, int n) {
    return n >= 1 && n <= static_cast<int>(table.size()) ? table[static_cast<std::size_t>(n - 1)]
                                                         : 0;
}

} // namespace

// Full mode sets the base days again and creates the year's row when needed; Reduction mode just
// renews the deductions of an existing row. False means that nothing was written.
bool HolidayProgram::run(std::string_view azon, HolidayMode mode, platform::prompt::Ui& ui) {
    const int year = years_.working_year;
    store::Cursor szabi = years_.db.cursor("szabi");
    szabi.set_order("azon");
    const std::string key = holiday_key(azon, year);
    const bool has_row = szabi.seek_exact(key);
    if (mode == HolidayMode::Reduction && !has_row) return false;

    const Employee e = read_employee(years_.db, azon);
    const LongAbsence absence = long_absence(azon);
    const int age = e.szido.empty() ? 0 : year - e.szido.year();

    if (mode == HolidayMode::Full) {
        // Tested before the append, so a bad birth date does not leave an empty row behind. A
        // missing date gives age 0 and is caught here too.
        if (age < 1 || age > 100) {
            ui.message(e.dnev + " " + e.dnev1, k_bad_birth_date);
            return false;
        }
        if (!has_row) {
            szabi.append_blank();
            // These two fields make up the key by which holiday_key() finds the row later.
            szabi.replace("azon", std::string(azon));
            szabi.replace("ev", std::to_string(year));
        }
        int alapszab = 20;
        // The table holds the total for the age, 20 base days included: a record of 28 gives 8
        // extra days, and one below 20 gives 0.
        int koszab = std::max(0, record(szabad_nap_, age) - 20);
        int children = 0;
        {
            store::Cursor el = years_.db.cursor("eltart");
            el.set_order("azon");
            const std::string k = text::pad_right(azon, schema::k_azon_width);
            // Counts the dependants flagged `szabi`; the count then serves as the record number in
            // the children's table.
            for (el.seek_exact(k); !el.eof() && el.str("azon") == k; el.skip())
                if (el.logical("szabi")) ++children;
        }
        const int gyszab = children > 0 ? record(szabad_gynap_, children) : 0;
        if (e.alkmin == "23") koszab = 0;
        if (e.alkmin == "46") {
            // 30 days, or 35 below age 19, less `k11_` and not under 0: age 18 with a `k11_` of 5
            // gives 30.
            alapszab = std::max(Decimal(0), Decimal(30 + (age < 19 ? 5 : 0)) - k11_).to_int();
            koszab = 0;
        }
        szabi.replace("alapszab", alapszab);
        szabi.replace("koszab", koszab);
        szabi.replace("gyszab", gyszab);
    }

    // Read after the writes above, so the reductions rest on the new base days in Full mode and on
    // the stored ones in Reduction mode.
    const HolidayAccount account = HolidayAccount::read(szabi);
    const Decimal s = account.prorating_base();
    // 73 reducing days on a base of 25 take off 73 * 25 / 365 = 5 days.
    szabi.replace("csszab1", Decimal(absence.reducing_days()) * s / Decimal(365));
    szabi.replace("csszabm", absence.text);

    // Part-year reduction: the employment within the working year, when it is shorter than the
    // year. The Labour Code prorates a year's entrant who leaves in a later year as well.
    Decimal csszab(0);
    const Date jan1(year, 1, 1), dec31(year, 12, 31);
    const Date from = std::max(e.belep, jan1);
    const Date to = e.kilepdat.empty() ? dec31 : std::min(e.kilepdat, dec31);
    // Someone who left before the working year has no days in it; without this test the day count
    // below would be negative.
    const bool left_before = !e.kilepdat.empty() && e.kilepdat < jan1;
    if (!left_before && (from > jan1 || to < dec31) && e.alkmin != "46") {
        // Both end days count. Entry on 1 July gives 184 days; with a base of 25 the share is
        // 12.6, and the 12.4 left over is rounded to a reduction of 12.
        const Decimal d(to - from + 1);
        csszab = (s - k4xa(365, s, d)).round();
    }
    szabi.replace("csszab", csszab);
    return true;
}

store::TableDef holiday_report_table(std::string name) {
    using store::C;
    using store::D;
    using store::M;
    using store::N;
    // The tags offer the rows by employee, by name and by the `rmez` sort key that k4szup() fills.
    // `rmez` is 20 characters wide, the length to which k4szup() cuts it.
    return {std::move(name),
            {C("cegnev", 40).cut(),
             C("azon", 15),
             C("dnev", 32).cut(),
             N("kor", 5),
             D("belep"),
             C("adosz", 11),
             C("cim", 60),
             C("irsz", 4),
             C("utca", 20).cut(),
             C("adoig", 11),
             C("torzs", 9).cut(),
             N("alapszab", 2),
             N("csszab", 2),
             N("csszab1", 5),
             N("gyszab", 2),
             N("beszab", 2),
             N("muszab", 2),
             N("egszab", 2),
             N("koszab", 2),
             N("atszab", 6, 2),
             N("taszab", 2),
             N("poszab", 2),
             C("ev", 4),
             C("varos", 25).cut(),
             N("szabnap", 3),
             N("tanszab", 3),
             N("szkorr", 3),
             N("tkorr", 3),
             C("nevind", 30).cut(),
             C("rmez", 20),
             C("rmezm", 30),
             D("datum"),
             N("ossz", 4),
             D("tol"),
             D("ig"),
             N("nap", 3),
             N("ora", 10, 2),
             C("megn", 20),
             N("s_ora", 10, 2),
             N("f_ora", 10, 2),
             N("m_ora", 10, 2),
             N("napiora", 10, 2),
             M("csszabm")},
            {{"azon", "azon"}, {"abc", "nevind+azon"}, {"rmez", "rmez"}}};
}

namespace {

// A field of the caller's table, left out when the table lacks it.
void put(store::Cursor& c, std::string_view field, const store::Value& v) {
    if (c.def().field(field)) c.replace(field, v);
}

std::string place_name(store::Database& db, const char* table, std::string_view cazon,
                       std::string_view code) {
    store::Cursor p = db.cursor(table);
    p.set_order("kod");
    return p.seek_exact(std::string(cazon) + std::string(code)) ? text::trim_right(p.str("megn"))
                                                                : std::string();
}

} // namespace

// Appends one line with employee, firm and account to the caller's table, and leaves `report` on
// that line. Fields the table lacks are skipped by put(), so reports with different field lists
// can share it.
void k4szup(const HolidayYears& years, std::string_view azon, store::Cursor& report,
            HolidayOrder order, const AbsenceLine* absence) {
    store::Database& db = years.db;
    store::Cursor f = db.cursor("fotorzs");
    f.set_order("azon");
    f.seek_exact(azon);
    // The employee key begins with the firm key.
    const std::string cazon = text::left(std::string(azon), schema::k_cazon_width);
    store::Cursor ceg = db.cursor("ceg");
    ceg.set_order("cazon");
    ceg.seek_exact(cazon);
    store::Cursor szabi = db.cursor("szabi");
    szabi.set_order("azon");
    szabi.seek_exact(holiday_key(azon, years.working_year));

    report.append_blank();
    put(report, "cegnev", ceg.str("nev"));
    put(report, "azon", f.str("azon"));
    put(report, "dnev",
        text::trim(f.str("titul")) + text::trim(f.str("dnev")) + " " + text::trim(f.str("dnev1")) +
            " " + f.str("dnev2"));
    // The age reached in the working year, by the years alone; 0 without a birth date.
    put(report, "kor",
        Decimal(f.date("szido").empty() ? 0 : years.working_year - f.date("szido").year()));
    put(report, "belep", f.date("belep"));
    put(report, "adosz", f.str("adosz"));
    put(report, "cim",
        text::trim(f.str("airsz")) + " " + text::trim(f.str("avaros")) + " " +
            core::ut_ca({f.str("autca"), f.str("kozter"), f.str("hazszam"), f.str("epulet"),
                         f.str("emelet"), f.str("ajto")}));
    put(report, "irsz", ceg.str("irsz"));
    put(report, "utca",
        text::trim(ceg.str("utca")) + " " + text::trim(ceg.str("ktjell")) + " " +
            text::trim(ceg.str("hazsz")));
    put(report, "adoig", ceg.str("adoig"));
    put(report, "torzs", ceg.str("torzs"));
    put(report, "varos", ceg.str("varos"));
    // These fields bear the same name in `szabi` and in the report, and are copied as they stand.
    for (const char* field :
         {"alapszab", "csszab", "gyszab", "beszab", "muszab", "egszab", "koszab", "atszab",
          "taszab", "poszab", "szabnap", "tanszab", "szkorr", "tkorr"})
        put(report, field, szabi.num(field));
    // Rounded before it is stored, so the printed deduction and the one taken off in `ossz` agree:
    // 5.34 becomes 5 in both.
    const Decimal csszab1 = szabi.num("csszab1").round();
    put(report, "csszab1", csszab1);
    put(report, "ev", szabi.str("ev"));
    put(report, "csszabm", szabi.str("csszabm"));
    put(report, "nevind", f.str("nevind"));
    put(report, "datum", years.today);
    // The entitlement on the line's own fields, so with the long-absence reduction whole.
    auto line = [&](const char* field) { return report.num(field); };
    put(report, "ossz",
        line("alapszab") - line("csszab") - line("csszab1") + line("gyszab") + line("beszab") +
            line("muszab") + line("egszab") + line("koszab") + line("atszab") + line("taszab") +
            line("poszab") + line("szkorr"));
    if (absence) {
        put(report, "tol", absence->tol);
        put(report, "ig", absence->ig);
        put(report, "nap", absence->nap);
        put(report, "ora", absence->ora);
        put(report, "megn", absence->megn);
    }
    // Without an order the grouping fields stay as the append left them.
    if (order == HolidayOrder::None) return;
    // The name part of the sort key, with the employee key behind it to tell apart people whose
    // names begin alike.
    const std::string sorted = f.str("szn") + text::left(f.str("nevind"), 4) + f.str("azon");
    std::string rmez, rmezm;
    switch (order) {
    case HolidayOrder::Name:
        rmez = sorted;
        rmezm = "ABC";
        break;
    case HolidayOrder::Key:
        rmez = f.str("azon");
        rmezm = "Azonositó";
        break;
    case HolidayOrder::PayingPlace:
        // The place goes first, so the lines form groups by place and are sorted by name within
        // them.
        rmez = f.str("fh") + sorted;
        rmezm = f.str("fh") + " " + place_name(db, "fizhkod", cazon, f.str("fh"));
        break;
    case HolidayOrder::CollectionPlace:
        rmez = f.str("gyhely") + sorted;
        rmezm = f.str("gyhely") + " " + place_name(db, "gyhely", cazon, f.str("gyhely"));
        break;
    case HolidayOrder::None:
        break;
    }
    put(report, "rmez", text::left(rmez, 20));
    put(report, "rmezm", rmezm);
}

// Writes a line for each absence of the year whose code is flagged `szabi`, or a single line
// without absence data when there is none. Returns the number of lines; 0 means the employee has
// no account for the working year.
int k4szveg(const HolidayYears& years, const HolidayCodes& codes, std::string_view azon,
            store::Cursor& report, HolidayOrder order) {
    store::Cursor szabi = years.db.cursor("szabi");
    szabi.set_order("azon");
    if (!szabi.seek_exact(holiday_key(azon, years.working_year))) return 0;
    store::Cursor t = years.db.cursor("tavol");
    t.set_order("azon");
    const std::string key = text::pad_right(azon, schema::k_azon_width);
    int lines = 0;
    const int year = years.today.empty() ? years.working_year : years.today.year();
    for (t.seek(key); !t.eof() && text::starts_with(t.str("azon"), key); t.skip()) {
        const Date tol = t.date("tol");
        // The start date decides: an absence that began in December of the year before gets no
        // line, even if it runs on into January.
        if (tol.year() != year) continue;
        const HolidayCode* c = find_code(codes, t.str("kod"));
        if (!c || !c->szabi) continue;
        const AbsenceLine a{tol, t.date("ig"), t.num("nap"), t.num("ora"), t.str("megn")};
        k4szup(years, azon, report, order, &a);
        ++lines;
    }
    if (lines == 0) {
        // Keeps an employee without absences on the report.
        k4szup(years, azon, report, order);
        ++lines;
    }
    return lines;
}

} // namespace dax::timedata
