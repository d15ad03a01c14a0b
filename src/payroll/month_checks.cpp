/*
 * Gathers the records of one employee's month and runs the checks and warnings made around its
 * calculation. `stored_month` reads all of them from the store, while `held_month` takes the pay,
 * monthly and tax-item records from the form's buffers; both give the `MonthRecords` that the
 * checks read. The checks show their findings through `Ui` and write nothing to the tables. Their
 * results differ in sense: `sub1` returns true when it refuses the month, whereas `h_hetiid`,
 * `mrende1`, `eltell` and `eltellasz` return true when nothing was found. Absences, dependants,
 * calendars and earlier pay records are read from the store even when the month itself is held in
 * buffers.
 */
#include "payroll/month_checks.h"

#include <stdexcept>
#include <vector>

#include "core/hours.h"
#include "core/text.h"
#include "employees/checks.h"
#include "forms/values.h"
#include "schema/widths.h"
#include "setup/tax_rates.h"

namespace dax::payroll {

namespace store = platform::store;
using platform::prompt::Ui;

// ---------------------------------------------------------------- records

Record Record::of(const forms::RowBuffer& b, int row) {
    Record r;
    // A row number outside the buffer gives an absent record rather than an error, so `present()`
    // tells a missing row from one with blank fields.
    if (row < 0 || row >= b.size()) return r;
    r.present_ = true;
    for (const auto& f : b.def().fields)
        r.values_[f.name] = b.get(row, f.name);
    return r;
}

// Takes the fields of the row the cursor stands on, so the record stays usable after the cursor
// moves or goes out of scope. At the end of the table the record is absent.
Record Record::of(const store::Cursor& c) {
    Record r;
    if (c.eof()) return r;
    r.present_ = true;
    for (const auto& f : c.def().fields)
        r.values_[f.name] = c.get(f.name);
    return r;
}

// An unknown field name and an absent record both read as an empty text. The checks can therefore
// read optional records without testing them first, but a mistyped field name raises no error
// either.
forms::Value Record::get(std::string_view field) const {
    const auto it = values_.find(field);
    return it == values_.end() ? forms::Value(std::string()) : it->second;
}

std::string Record::str(std::string_view field) const {
    return forms::text_of(get(field));
}

// A value that yields no number counts as zero, so the checks cannot tell a blank amount from an
// entered 0.
Decimal Record::num(std::string_view field) const {
    return forms::number_of(get(field)).value_or(Decimal(0));
}

Date Record::date(std::string_view field) const {
    return forms::date_of(get(field));
}

bool Record::logical(std::string_view field) const {
    return forms::bool_of(get(field));
}

// The employee key is padded to its full width before the month is added, because the month must
// start at a fixed position. Without the padding a short key would match no row.
std::string MonthRecords::month_key() const {
    return text::pad_right(azon, schema::k_azon_width) + text::trim(evho);
}

namespace {

Record seek_record(store::Database& db, const char* table, const char* tag,
                   const std::string& key) {
    store::Cursor c = db.cursor(table);
    c.set_order(tag);
    if (!c.seek_exact(key)) return Record();
    return Record::of(c);
}

// The first row in the tag's order whose key begins with `prefix`.
Record first_record(store::Database& db, const char* table, const char* tag,
                    const std::string& prefix) {
    store::Cursor c = db.cursor(table);
    c.set_order(tag);
    // A plain `seek` may stop on a row that merely follows the wanted position, so the prefix is
    // compared again before the row is accepted.
    if (!c.seek(prefix) || c.eof() || !text::starts_with(c.str("azon"), prefix)) return Record();
    return Record::of(c);
}

// Fills the part common to both ways of building a month: the normalised keys, the working date
// and the two records kept per employee rather than per month. The pay, monthly and tax-item
// records stay absent until the caller sets them.
MonthRecords employee_records(store::Database& db, std::string_view cazon, std::string_view azon,
                              std::string_view evho, Date today) {
    MonthRecords m;
    m.cazon = std::string(cazon);
    m.azon = text::pad_right(azon, schema::k_azon_width);
    m.evho = text::trim(evho);
    m.today = today;
    m.fotorzs = seek_record(db, "fotorzs", "azon", m.azon);
    m.tstb = seek_record(db, "tstb", "azon", m.azon);
    return m;
}

// A whole number as a text without leading blanks.
std::string whole(Decimal n) {
    return n.round().str(0);
}

// One absence row: first day, last day and number of days. The dates may be blank or reversed as
// read; the second check of `sub1` refuses such rows before the later ones compare them.
struct Absence {
    Date tol, ig;
    Decimal nap;
};

// The employee-month's absences in the order of a tag of `tavol`.
std::vector<Absence> absences(store::Database& db, const std::string& month_key, const char* tag) {
    std::vector<Absence> rows;
    store::Cursor t = db.cursor("tavol");
    t.set_order(tag);
    // The walk stops at the first row with another key, so the tag passed in must keep the rows of
    // an employee-month together. The order within the month comes from the tag, and the overlap
    // check depends on it.
    for (bool on = t.seek(month_key); on && !t.eof() && t.str("azon") == month_key; t.skip())
        rows.push_back({t.date("tol"), t.date("ig"), t.num("nap")});
    return rows;
}

// A firm that isn't found counts as having the switch off. For `tbkif` in `sub1` this means that
// the overlap check is carried out.
bool firm_logical(store::Database& db, const std::string& cazon, const char* field) {
    store::Cursor c = db.cursor("ceg");
    c.set_order("cazon");
    return c.seek_exact(text::trim_right(cazon)) && c.logical(field);
}

// An empty first date belongs to no month. The year is compared too, so March 2016 does not pass
// for March 2017.
bool same_month(Date d, Date month) {
    return !d.empty() && d.year() == month.year() && d.month() == month.month();
}

Date first_of(std::string_view evho) {
    const std::string e = text::trim(evho);
    if (e.size() != 6) return Date();
    // `stoi` throws on text that isn't a number; an empty date is returned instead, which `tavell`
    // takes as a reason to do nothing.
    try {
        return Date(std::stoi(e.substr(0, 4)), std::stoi(e.substr(4, 2)), 1);
    } catch (const std::exception&) {
        return Date();
    }
}

// Multiplying the year by 100 keeps the month at two digits: March 2017 gives 201703. Such texts
// of six digits can be compared as strings in date order.
std::string evho_of(Date d) {
    const int n = d.year() * 100 + d.month();
    return std::to_string(n);
}

// Old-age pensioner above the age limit: pension status 9.
bool above_age_limit(const MonthRecords& m) {
    return m.tkieg.num("nyugtip") == Decimal(9);
}

// The outer trim removes the separating blank when one of the two names is missing.
std::string given_names(const store::Cursor& e) {
    return text::trim(text::trim(e.str("utnev1")) + " " + text::trim(e.str("utnev2")));
}

} // namespace

// The pay and tax-item records are found by the exact month key. The monthly record is the first
// one whose key begins with it, since the key in `havi` may go on after the month.
MonthRecords stored_month(store::Database& db, std::string_view cazon, std::string_view azon,
                          std::string_view evho, Date today) {
    MonthRecords m = employee_records(db, cazon, azon, evho, today);
    const std::string key = m.month_key();
    m.ber = seek_record(db, "ber", "azon", key);
    m.havi = first_record(db, "havi", "azon", key);
    m.tkieg = seek_record(db, "tkieg", "azon", key);
    return m;
}

// Uses the first row of each buffer, so the checks see values in the form as they stand there.
// Employee data still comes from the store.
MonthRecords held_month(store::Database& db, std::string_view cazon, std::string_view azon,
                        std::string_view evho, Date today, const forms::RowBuffer& ber,
                        const forms::RowBuffer& havi, const forms::RowBuffer& tkieg) {
    MonthRecords m = employee_records(db, cazon, azon, evho, today);
    m.ber = Record::of(ber, ber.first());
    m.havi = Record::of(havi, havi.first());
    m.tkieg = Record::of(tkieg, tkieg.first());
    return m;
}

// The line break is added once something has been written, so the text neither begins nor ends
// with one. No lines give an empty text.
std::string join_lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) {
        if (!out.empty()) out += '\n';
        out += l;
    }
    return out;
}

// ---------------------------------------------------------------- sub1

bool sub1(store::Database& db, const MonthRecords& m, Ui& ui) {
    // 1.
    if (!m.ber.present()) {
        ui.message("HIBA", "Nincs rögzitett adata.");
        return true;
    }
    const std::string key = m.month_key();
    const std::vector<Absence> rows = absences(db, key, "azon");
    // The sum of the day counters decides whether absences are expected at all. With `betegnap` at
    // 3 and no rows in `tavol` the second check refuses the month; with a sum of zero the fourth
    // check is passed over.
    const Decimal counters =
        m.ber.num("etvfiz") + m.ber.num("etvnfiz") + m.ber.num("betegnap") + m.ber.num("betszab");
    // 2.
    {
        std::string first;
        if (text::is_blank(m.ber.str("khely"))) first += " Költségnem!!";
        if (text::is_blank(m.ber.str("fogjel1"))) first += " Fogl.jellege!!";
        if (text::is_blank(m.ber.str("alkmin"))) first += " Alkalmazás minősége!!";
        std::vector<std::string> lines;
        if (!first.empty()) lines.push_back(first);
        if (text::is_blank(m.fotorzs.str("tipus"))) lines.push_back(" Hiányzó munkarend!!");
        if (counters > Decimal(0) && rows.empty()) lines.push_back("Távollét kitöltése!");
        for (const Absence& a : rows)
            if (a.tol.empty() || a.ig.empty() || a.tol > a.ig)
                lines.push_back("Távollét tól-ig hiba!");
        // The findings are gathered first so that the user sees them in one box. Returning here
        // also guarantees the later steps that each absence has both dates and doesn't end before
        // it begins.
        if (!lines.empty()) {
            ui.message("Ellenőrzés", join_lines(lines));
            return true;
        }
    }
    // 3.
    {
        std::vector<std::string> lines;
        // Both ends are compared with the month of the working date. On 2017.03.15 an absence of
        // 2017.03.28-2017.04.02 gets a line, but this is just a warning and the checks go on.
        for (const Absence& a : rows)
            if (!same_month(a.tol, m.today) || !same_month(a.ig, m.today))
                lines.push_back(a.tol.str() + "-" + a.ig.str() + " tárgyidőn kivüli");
        if (!lines.empty()) ui.message("FIGYELMEZTETÉS", join_lines(lines));
    }
    // 4.
    if (counters > Decimal(0)) {
        // Read again in order of the first day, because the overlap test compares neighbouring
        // rows.
        const std::vector<Absence> by_date = absences(db, key, "tol");
        for (const Absence& a : by_date)
            if (a.nap.is_zero()) ui.message("FIGYELMEZTETÉS", "Hiányzó távollét nap!!!!!");
        if (!firm_logical(db, m.cazon, "tbkif")) {
            std::string overlaps;
            // Comparing neighbours is enough: if a later row starts before an earlier one ends, so
            // does the row directly after that earlier one. The last day is included, so
            // 03.01-03.10 overlaps with a start on 03.10 but not with one on 03.11.
            for (std::size_t i = 1; i < by_date.size(); ++i)
                if (by_date[i].tol <= by_date[i - 1].ig) overlaps += "Átfedés";
            if (!overlaps.empty()) {
                ui.message("HIBA!", overlaps);
                return true;
            }
        }
    }
    // 5.
    {
        // An absent tax-item record reads as zeros, so it is refused here through `bizt`.
        const Record& t = m.tkieg;
        std::vector<std::string> lines;
        if (text::trim(m.fotorzs.str("alkmin")) == "20" && t.num("hetiido").is_zero())
            lines.push_back("Heti munkaidő kitöltendő!");
        if (t.num("bizt").is_zero()) lines.push_back("ADÓ,TB/biztositás");
        if (t.logical("cskedoszt") && text::is_blank(m.tstb.str("htsadosz")))
            lines.push_back("Cs.kedv.megosztás(hts adószám hiányzik)");
        if (t.num("keltart") > Decimal(0) && t.num("eltart").is_zero())
            lines.push_back("Az össz.eltartott kitöltendő!");
        // With `keltart` 2 and `eltart` 0 both this line and the one before are shown; with 2 and
        // 1 just this one.
        if (t.num("keltart") > t.num("eltart"))
            lines.push_back("Kedv.kisebb,vagy egyenlő legyen,mint az össz.eltartott!");
        if (!lines.empty()) {
            ui.message("HIÁNYOS/HIBÁS KITÖLTÉS", join_lines(lines));
            return true;
        }
    }
    // 6.
    {
        const Record& h = m.havi;
        const Decimal pension = h.num("ny8ft") + h.num("ny6ft") + h.num("ny2ft");
        const Decimal tbalap = h.num("tbalap"), tb3alap = h.num("tb3alap"), tb3ft = h.num("tb3ft");
        const Decimal zero(0);
        // A base and its contribution must be filled in together. A `tbalap` of 100000 with the
        // three pension amounts at zero is refused, while a pair left wholly at zero passes, as
        // does a month without a monthly record.
        if ((tbalap > zero && pension.is_zero()) || (pension > zero && tbalap.is_zero()) ||
            (tb3alap > zero && tb3ft.is_zero()) || (tb3ft > zero && tb3alap.is_zero())) {
            ui.message("HOZOTT TB", "Járulék kitölt.hiba");
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- h_hetiid, mrende1

bool h_hetiid(const MonthRecords& m, Ui& ui) {
    // The rule itself is in `employees::h_hetiid`, which returns the box to show, or nothing when
    // the hours are acceptable. The fraction is dropped before the call, so 40.5 is judged as 40.
    const auto refusal = employees::h_hetiid(static_cast<int>(m.tkieg.num("hetiido").int_part()),
                                             m.tkieg.logical("idoszer"));
    if (!refusal) return true;
    ui.message(refusal->title, refusal->text);
    return false;
}

bool mrende1(store::Database& db, const MonthRecords& m, Ui& ui) {
    const std::string ev = text::trim(m.evho);
    const std::string month = ev.size() >= 6 ? ev.substr(4, 2) : std::string();
    store::Cursor n = db.cursor("naptar");
    n.set_order("tipus");
    // Calendar rows are keyed by the work schedule, padded to its width, and the two-digit month:
    // 201703 looks for the schedule's "03" row.
    const bool found = n.seek_exact(
        text::pad_right(text::trim(m.fotorzs.str("tipus")), schema::k_tipus_width) + month);
    const std::string tipus = found ? n.str("tipus") : std::string();
    // Standard schedules pass without their hours being added up. A calendar that wasn't found
    // leaves `tipus` empty, matches none of these and ends in the refusal below with a sum of
    // zero.
    for (const char* standard : {"ALAP", "UJMT", "VALL"})
        if (text::starts_with(tipus, standard)) return true;
    Decimal sum;
    if (found) {
        std::vector<Decimal> days;
        // The day fields have two-digit numbers, `ora01` to `ora31`, hence the extra zero below
        // 10.
        for (int d = 1; d <= 31; ++d)
            days.push_back(n.num((d < 10 ? "ora0" : "ora") + std::to_string(d)));
        try {
            sum = core::sum_day_hours(days);
        } catch (const std::invalid_argument&) {
            sum = Decimal(0); // hours that are no hours and minutes count as none
        }
    }
    if (!sum.is_zero()) return true;
    ui.message("HIÁNYOS/HIBÁS ELTÉRŐ MUNKAREND",
               "Munkarend=" + tipus + "\nÓrák száma =0\n" +
                   "Töltse ki a munkarendet,vagy állitsa ALAP helyzetbe!");
    return false;
}

// ---------------------------------------------------------------- figyel1, x_kor

std::optional<int> age_on(Date szido, Date today) {
    // Without both dates there is no age, and `x_kor` then gives no warning. Zero would be wrong
    // here, since it would count as below the limit of 63.
    if (szido.empty() || today.empty()) return std::nullopt;
    int age = today.year() - szido.year();
    if (today.month() <= szido.month()) --age;
    return age;
}

bool x_kor(const MonthRecords& m, Ui& ui) {
    const auto age = age_on(m.fotorzs.date("szido"), m.today);
    // The cheap exclusions come first; the result tells whether the warning was shown. The
    // employment kind is read from the month's pay record, whereas `figyel1` reads it from the
    // employee master.
    if (!age || *age >= 63) return false;
    if (text::trim(m.ber.str("alkmin")) != "53" || m.fotorzs.num("neme") != Decimal(1))
        return false;
    ui.message("FIGYELMEZTETÉS", "2012.01.01-től valószinű korhatár előtti\n"
                                 "ellátásban részesül.\n"
                                 "Ebben az esetben nem minősül saját jogú nyugdijasnak.\n"
                                 "Társas vállalkozó! Ellenőrizze,módositsa(alk.min,fogl.jell.)!");
    return true;
}

// Compares the tax-item settings with the employment kind and gathers the contradictions for one
// closing box. It returns nothing, so these findings cannot stop the caller. Several rules may
// apply to the same setting, each adding its own line.
void figyel1(const MonthRecords& m, Ui& ui) {
    const Record& t = m.tkieg;
    const std::string kind = text::trim(m.fotorzs.str("alkmin"));
    const bool pensioner = above_age_limit(m);
    const bool munjark = t.logical("munjark"), kell4 = t.logical("kell4"),
               valljark = t.logical("valljark");
    const Decimal bizt = t.num("bizt");
    const bool insured = bizt == Decimal(1);
    std::vector<std::string> lines;
    auto add = [&](bool when, const char* line) {
        if (when) lines.push_back(line);
    };
    const Date kilep = m.fotorzs.date("kilepdat"), belep = m.fotorzs.date("belep");
    if (!kilep.empty()) lines.push_back("A dolgozó kilépett:" + kilep.str());
    // Both sides are six-digit months, so the text comparison follows the calendar: joining in
    // 201704 is reported for 201703, but joining within 201703 is not.
    if (!belep.empty() && evho_of(belep) > text::trim(m.evho))
        lines.push_back("A dolgozó belépett:" + belep.str());
    if (kind == "17") return;
    add(kind == "20" && !pensioner && !munjark,
        "20-as alkalmazás minőséggel (ha nem nyugdíjas, vagy nyugdíjra jogosult) kell fizetni "
        "munkaerő-piaci járulékot!");
    add(!kell4 && !pensioner && insured,
        "2012-től minden jogviszonyban kell pénzbeli egbizt. járulékot fizetni (ha nem "
        "nyugdíjas, vagy nyugdíjra jogosult)!");
    add(pensioner && munjark, "Korhatárbetöltött öregségi nyugdíjas nem fizet munkaerőpiaci "
                              "járulékot!");
    add(pensioner && kell4, "Korhatárbetöltött öregségi nyugdíjas nem fizet pénzbeli "
                            "egbizt.járulékot!");
    add(t.num("hetiido") > Decimal(99), "Helytelen hetiidő megadás.");
    add(kind == "20" && !insured, "20-as alkalmazás minőséggel a munkavállaló biztosított!");
    add(kind == "53" && insured, "53-as alkalmazás minőséggel nem lehet biztosított!");
    // Shows its own box at once, ahead of the list gathered here, and its result isn't needed.
    x_kor(m, ui);
    add(kind == "53" && munjark,
        "53-as alkalmazás minőséggel nem kell fizetni munkaerő-piaci járulékot!");
    add(kind == "30" && munjark, "30-as alkalmazás minőséggel vállalkozóként kell munkaerő-piaci "
                                 "járulékot fizetni!");
    add(kind == "30" && !valljark,
        "30-as alkalmazás minőséggel kell munkaerő-piaci járulékot fizetni!");
    add(kind == "30" && !kell4, "30-as alkalmazás minőséggel kell pénzbeli egbizt.járulékot "
                                "fizetni!");
    add(kind == "30" && !insured, "30-as alkalmazás minőséggel biztosított!");
    add(kind == "21" && munjark, "21-es alkalmazás minőséggel vállalkozóként kell munkaerő-piaci "
                                 "járulékot fizetni!");
    add(kind == "21" && !valljark,
        "21-as alkalmazás minőséggel kell munkaerő-piaci járulékot fizetni!");
    add(kind == "21" && !kell4, "21-as alkalmazás minőséggel kell pénzbeli egbizt.járulékot "
                                "fizetni!");
    add(kind == "21" && !insured, "21-as alkalmazás minőséggel biztosított!");
    add(kind == "41" && munjark,
        "41-es alkalmazás minőséggel nem kell munkaerő-piaci járulékot fizetni!");
    add(bizt == Decimal(4) && kell4, "Nem biztosított nem fizet pénzbeli egbizt.járulékot!");
    add(bizt == Decimal(4) && munjark, "Nem biztosított nem fizet munkaerő-piaci járulékot!");
    add(t.num("nyktg") > Decimal(50),
        "2012-től nem adható 50%-nál nagyobb költségnyilatkozat! MÓDOSÍTSA!");
    {
        const std::string azon = t.str("azon");
        // The length test keeps `substr` from throwing on the blank key of an absent tax-item
        // record. The month is then empty and the comparison below fails.
        const std::string month =
            azon.size() >= schema::k_month_azon_width ? azon.substr(schema::k_azon_width, 6) : "";
        add(month > "209911" && t.num("ekhotip") > Decimal(1) && t.num("ekhomax").is_zero(),
            "EKHO esetén a maximum jelölése kötelező!");
    }
    const bool htft = t.num("htft") > Decimal(0);
    if (htft &&
        (text::is_blank(m.tstb.str("ehtsnev")) || text::is_blank(m.tstb.str("ehtsadosz")))) {
        lines.push_back("Az első házas kedvezmény érvényesítéséhez meg kell adni");
        lines.push_back("a házastárs nevét és adóazonosító jelét! A munkaügyi");
        lines.push_back("adatoknál pótolja! Hiánya esetén a 08-as bevallás hibás lesz!");
    }
    const Date ehkot = m.tstb.date("ehkot");
    // A missing wedding date counts like one before 2015, because the allowance cannot be
    // supported without it.
    if (htft && (ehkot.empty() || ehkot.year() < 2015)) {
        lines.push_back("Az első házasság kedvezménye csak 2015.01.01. után kötött");
        lines.push_back("házasságra érvényesíthetó!");
    }
    const bool gy = t.logical("gyedm") || t.logical("gyesm");
    const bool gydolg = !t.date("gydolg").empty();
    // The start date and the two markers must go together. This line covers a marker without a
    // date, the next condition a date without a marker.
    add(gy && !gydolg, "A GYED,GYES melletti munkavégzés kezdetét ki kell tölteni!");
    if (gydolg && !gy) {
        lines.push_back("Ha a GYED,GYES melletti munkavégzés kezdete kitöltött, akkor");
        lines.push_back("a GYED,GYES melletti munkavégzés valamelyikét be kell jelölni!");
    }
    if (!lines.empty())
        ui.message("LEHETSÉGES ALAPADAT BEÁLLÍTÁSI HIBA, ELLENŐRIZZE!", join_lines(lines));
}

// ---------------------------------------------------------------- warnings before the engine

void tavell(store::Database& db, const MonthRecords& m, Ui& ui) {
    const Date first = first_of(m.evho);
    if (first.empty()) return;
    // Stepping back one day from the first of the month gives the previous month's last day
    // whatever its length, and also crosses the year: 201701 gives 2016.12.31.
    const Date prev_last = first.add_days(-1);
    bool ended = false, begins = false;
    store::Cursor t = db.cursor("tavol");
    t.set_order("azon");
    // The search uses the employee key alone, because the absence that ended may be stored under
    // the previous month while its continuation is under this one.
    for (bool on = t.seek(m.azon); on && !t.eof() && text::starts_with(t.str("azon"), m.azon);
         t.skip()) {
        const Date tol = t.date("tol");
        if (same_month(tol, prev_last) && t.date("ig") == prev_last) ended = true;
        if (tol == first && text::starts_with(t.str("azon"), m.month_key())) begins = true;
    }
    // An absence up to 03.31 followed by one from 04.01 in the month's own rows counts as
    // continued and gives no warning.
    if (ended && !begins)
        ui.message("FIGYELMEZTETÉS", "A dolgozó az előző hónap utolsó naptári napján\n"
                                     "távolléten volt! Ellenőrizze az adatok helyességét!");
}

void ehoell(store::Database& db, const MonthRecords& m, Ui& ui) {
    // A month without a positive base of its own is not examined, whatever the earlier months add
    // up to.
    if (!(m.ber.num("e04alap") > Decimal(0))) return;
    const std::string ev = text::trim(m.evho);
    // The same sum serves the held record and the stored ones. The EKHO share is rounded month by
    // month, while the `e04alap` bases are added up first and rounded once after the rate is
    // applied; moving either rounding can change the total near the limit.
    auto month_part = [](const Record& b) {
        return b.num("tb2ft") + b.num("tb3ft") +
               (b.num("ekhoalap") * setup::rates::k_ekho_health_share).round();
    };
    Decimal first = month_part(m.ber), bases = m.ber.num("e04alap");
    store::Cursor b = db.cursor("ber");
    b.set_order("azon");
    for (bool on = b.seek(m.azon); on && !b.eof() && text::starts_with(b.str("azon"), m.azon);
         b.skip()) {
        const std::string month = b.str("azon").substr(schema::k_azon_width);
        // Skipping the stored row of the working month keeps it from being counted twice, as
        // `first` and `bases` already start from the held record. Later months are left out as
        // well.
        if (text::trim(month) >= ev) continue; // the working month is the one held
        const Record r = Record::of(b);
        first += month_part(r);
        bases += r.num("e04alap");
    }
    const Decimal total = first + (bases * setup::rates::k_eho_individual).round();
    // The limit itself already triggers the warning: 450000 is reported, 449999 is not.
    if (total >= Decimal(450000))
        ui.message("FIGYELMEZTETÉS", text::trim(m.fotorzs.str("tnev")) + "\nEgyéni EHO=" +
                                         whole(total) + "\nMeghaladta a 450 eft határt.");
}

namespace {

// A date of the employee's further data that falls in the month after the working date's.
void next_month_warning(const MonthRecords& m, const char* field, const char* text, Ui& ui) {
    const Date d = m.tstb.date(field);
    if (d.empty() || m.today.empty()) return;
    // The day after the month's last day lies in the next month, also in December. On 2017.03.15
    // the dates from 2017.04.01 to 2017.04.30 are reported.
    if (same_month(d, homax(m.today).add_days(1))) ui.message("FIGYELMEZTETÉS", text + d.str());
}

} // namespace

void mszell1(const MonthRecords& m, Ui& ui) {
    next_month_warning(m, "mszerle", "A munkaszerződés lejár ", ui);
}

void proell1(const MonthRecords& m, Ui& ui) {
    next_month_warning(m, "probaido", "A próbaidő lejár ", ui);
}

std::string h1kedv_last_month(Date ehkot) {
    if (ehkot.empty()) return std::string();
    // The 24 months start with the wedding's month if it was on the first day, otherwise with the
    // next month. Adding 23 reaches the last of them: 2015.03.01 gives 201702, and 2015.03.10
    // gives 201703.
    const Date first = ehkot.day() == 1 ? ehkot : homax(ehkot).add_days(1);
    return evho_of(first.add_months(23));
}

void h1kedv(const MonthRecords& m, Ui& ui) {
    const Date ehkot = m.tstb.date("ehkot");
    if (ehkot.empty()) return;
    // The last month of the allowance is still accepted. For a wedding on 2015.03.10 the notice
    // first appears in 201704.
    if (text::trim(m.evho) > h1kedv_last_month(ehkot))
        ui.message("KÖZLEMÉNY", "Az első házas kedvezmény induló dátuma=" + ehkot.str() +
                                    "\nMár eltelt 24 hónap,törölje a kedvezményt!");
}

// ---------------------------------------------------------------- warnings after the engine

bool eltell(store::Database& db, const MonthRecords& m, Ui& ui) {
    std::vector<std::string> lines;
    long rows = 0;
    store::Cursor e = db.cursor("eltart");
    e.set_order("azon");
    for (bool on = e.seek_exact(m.azon); on && !e.eof() && e.str("azon") == m.azon; e.skip()) {
        // Each row is counted whatever its `kod`, since the total is compared with `keltart`
        // below. The entitlement is demanded just for codes up to 3.
        ++rows;
        if (e.num("kod") <= Decimal(3) && e.num("jog").is_zero())
            lines.push_back(given_names(e) + " Jogosultság!");
    }
    const Decimal keltart = m.tkieg.num("keltart");
    // A difference in either direction is reported. With no rows and `keltart` at zero the two
    // agree, so an employee without dependants passes.
    if (Decimal(rows) != keltart) {
        lines.push_back("Felvitt gyermek(magzat) száma=" + std::to_string(rows));
        lines.push_back("Jelölt kedv.eltartott száma=" + whole(keltart));
    }
    if (lines.empty()) return true;
    lines.push_back("Az eltartottak kitöltése problémás lehet.");
    lines.push_back("ELLENŐRIZZE!!");
    ui.message("FIGYELMEZTETÉS", join_lines(lines));
    return false;
}

bool eltellasz(store::Database& db, const MonthRecords& m, Ui& ui) {
    std::vector<std::string> lines;
    store::Cursor e = db.cursor("eltart");
    e.set_order("azon");
    for (bool on = e.seek_exact(m.azon); on && !e.eof() && e.str("azon") == m.azon; e.skip())
        if (e.num("kod") <= Decimal(3) && e.num("jog") <= Decimal(4) &&
            text::is_blank(e.str("adosz")))
            lines.push_back(given_names(e) + "adóazonosító hiányzik!");
    if (lines.empty()) return true;
    lines.push_back("A 08-as bevallás hibás lesz! Pótolja!");
    lines.push_back("ELLENŐRIZZE!!");
    ui.message("FIGYELMEZTETÉS", join_lines(lines));
    return false;
}

} // namespace dax::payroll
