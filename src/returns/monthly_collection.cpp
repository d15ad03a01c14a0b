// The person collection of the monthly return: for a ticked employee every pay record of the
// person in the return month, checked and handed to the page builders; for a ticked casual
// worker the work periods alone; then the person's file.
#include <algorithm>

#include "core/text.h"
#include "engine/employer_charges.h"
#include "engine/periods.h"
#include "returns/monthly_return.h"
#include "timedata/pay_items.h"

namespace dax::returns {

namespace store = platform::store;
using engine::RecordValues;

namespace {

// The first 15 characters of an azon stand for one employment relation. In the table ber the
// six-digit year and month follow them, which makes the 21-character key that month_absences and
// munka1 use.
constexpr std::size_t k_azon = 15;

// dtos gives YYYYMMDD and the century is cut off, so 5 March 2024 becomes "240305". An empty date
// gives an empty string, because substr(2) on a shorter text could throw.
std::string yymmdd(Date d) {
    return d.empty() ? std::string() : d.dtos().substr(2);
}

// A pension contribution split into the part on the child-care fee (`rate` of the fee) and the
// rest, never below 0; nothing of a contribution of 0.
struct FeeSplit {
    // The two default values are zero, and that is what split_on_fee hands back for a contribution
    // of 0, even when the fee itself is not 0.
    Decimal rest, on_fee;
};
// With a contribution of 12000, a fee of 100000 and the rate "0.1", 10000 falls on the fee and
// 2000 is the rest. The part on the fee comes from the fee alone; the contribution decides just
// whether there is a split and how much is left over.
FeeSplit split_on_fee(Decimal contribution, Decimal fee, const char* rate) {
    if (contribution.is_zero()) return {};
    const Decimal on_fee = percent_of(fee, rate);
    return {std::max(Decimal(), contribution - on_fee), on_fee};
}

// Reads the absences whose index key begins with the 21-character key of the pay record. The walk
// depends on the order "tol", which keeps such keys side by side, and ends at the first key with
// another beginning.
std::vector<engine::InsuredAbsence> month_absences(MonthlyRun& run, std::string_view azon21) {
    std::vector<engine::InsuredAbsence> out;
    store::Cursor t = run.db.cursor("tavol");
    t.set_order("tol");
    const std::string key(azon21);
    for (t.seek(key); !t.eof() && t.key().compare(0, key.size(), key) == 0; t.skip()) {
        engine::InsuredAbsence a{text::trim(t.str("kod")), "", t.date("tol"), t.date("ig")};
        // A code missing from run.tbkod keeps the empty tbkod given above; the absence is still
        // returned, so munka1 does not take the month for an empty one.
        const auto it = run.tbkod.find(a.kod);
        if (it != run.tbkod.end()) a.tbkod = it->second;
        out.push_back(std::move(a));
    }
    return out;
}

// Runs the page builders for the pay record now in pm. They share pm and the tables of run.pages,
// so munka1 has to fill the fields of pm for the month before it calls this.
void build_pay_record_pages(PersonMonth& pm) {
    k0808p(pm);
    wk04(pm);
    wk07(pm);
    // Count the assignment pay items of a contract record: more than one splits pages 08 and 09.
    pm.tsz9 = 0;
    // The same pm serves all pay records of the person, so the count and the three sums must start
    // from zero here, or a second contract would add to the first.
    pm.stbp = pm.s33p = pm.s3p = Decimal();
    // potido1 tests the same pair, kind "E" with alkmin "41". For other records tsz9 stays 0 and
    // the plain builders below run.
    if (pm.ber.str("alkmin") == "41" && pm.ber.str("fogjel1") == "E") {
        for (int n = 0; n <= 13; ++n) {
            const int code = static_cast<int>(pm.ber.num("bkod" + std::to_string(n)).int_part());
            if (code == 0) continue;
            const RecordValues* p = pm.run.parameters(code);
            // A slot counts when its item has a row in the parameter matrix marked aenov or
            // aszerzoi. Its amount may then go into several of the sums, since the three flags are
            // tested independently.
            if (!p || !(p->logical("aenov") || p->logical("aszerzoi"))) continue;
            ++pm.tsz9;
            const Decimal m = pm.ber.num("berft" + std::to_string(n));
            if (p->logical("nyjplus")) pm.stbp += m;
            if (p->logical("ny33plus")) pm.s33p += m;
            if (p->logical("tb3plus")) pm.s3p += m;
        }
    }
    // One assignment item, or none, still takes the plain builders; the split starts at two. Page
    // 091 is built in the plain branch alone.
    if (pm.tsz9 > 1) {
        wk08e(pm);
        wk09e(pm);
    } else {
        wk08(pm);
        wk09(pm);
        wk091(pm);
    }
    wk11(pm);
    wk10(pm);
    wk12(pm);
}

// The casual work periods of the month of every worker record of the firm with the tax number.
void collect_periods(PersonMonth& pm, std::string_view adosz) {
    // Walks the worker records with this tax number and, inside that, their periods of the return
    // month. Each record read replaces pm.alkt and pm.eber, which is where wk13 finds its data, so
    // a caller that still needs its own worker record must keep it elsewhere, as munka2 does.
    MonthlyRun& run = pm.run;
    store::Cursor w = run.db.cursor("alkt");
    w.set_order("adosz");
    store::Cursor e = run.db.cursor("eber");
    e.set_order("azon");
    const std::string tax = text::trim(adosz);
    for (w.seek(tax); !w.eof() && text::trim(w.str("adosz")) == tax; w.skip()) {
        if (!text::starts_with(w.str("azon"), run.cazon)) continue;
        pm.alkt = RecordValues::read(w);
        // The key of a period starts with the worker's 15 characters and the month, so for 202403
        // the seek lands on the first period of March and the loop stops at the first key of
        // another month or worker.
        const std::string prefix = text::left(w.str("azon"), k_azon) + run.evho;
        for (e.seek(prefix); !e.eof() && text::starts_with(e.key(), prefix); e.skip()) {
            pm.eber = RecordValues::read(e);
            // A period with mod1 of 2 goes to pages 08, 09 and 12 as a relation of its own,
            // numbered from run.e_jogsor. The counter runs on across all worker records of the
            // person, so the numbers do not repeat. Other periods go to page 13.
            if (pm.eber.num("mod1") == Decimal(2)) {
                k0808e(pm);
                ++run.e_jogsor;
                pm.mjogsore = relation_number(run.e_jogsor);
                wk08a(pm);
                wk09a(pm);
                wk12a(pm);
            } else {
                // export2 reads this flag to decide whether an employee's file carries page 13. It
                // is set before wk13, so it stands even when that finds nothing to pay and adds no
                // row.
                pm.malk13 = 1;
                wk13(pm);
            }
        }
    }
}

// What the person's pages could not take, one line for the run's notice.
void note_left_out(MonthlyRun& run, const std::string& who, const PersonMonth& pm) {
    // Builds one line from the lists the page builders left in pm. Empty lists add nothing, and
    // with all three empty no line is stored. With the first two filled it reads "who: 08-as lap,
    // távollét: ...; 13-as lap, alkalmi munka: ...".
    std::string line;
    auto part = [&](const char* what, const std::vector<std::string>& items) {
        if (items.empty()) return;
        line += std::string(line.empty() ? "" : ";") + " " + what + ":";
        for (const auto& i : items)
            line += " " + i;
    };
    part("08-as lap, távollét", pm.dropped_absences);
    part("13-as lap, alkalmi munka", pm.dropped_periods);
    part("04-es lap, eltartott neve 45 karakterre rövidítve", pm.cut_names);
    if (!line.empty()) run.left_out.push_back(who + ":" + line);
}

} // namespace

std::optional<std::string> occupation_error(const RecordValues& b, Decimal hetiido, Decimal limit,
                                            int month) {
    // Gives no error for kind "E", for a record whose four contributions do not add up to more
    // than 0, or when feorsz is filled. So the weekly hours are looked at only when the FEOR is
    // blank.
    const std::string kind = b.str("fogjel1");
    if (kind == "E" ||
        !(b.num("ny8ft") + b.num("ny2ft") + b.num("tb3ft") + b.num("tb2ft") > Decimal()) ||
        !text::trim(b.str("feorsz")).empty())
        return std::nullopt;
    // Picks which of the two messages is given. With a blank FEOR, kind "T", 20 hours and a limit
    // of 36 in March the text is "Hetiidő 03.hóban"; with 40 hours it is "FEOR 03.hóban".
    const bool hours =
        hetiido.is_zero() || (kind == "R" && hetiido >= limit) || (kind == "T" && hetiido < limit);
    return (hours ? "Hetiidő " : "FEOR ") + text::two_digits(month) + ".hóban";
}

// --- the run's knowledge ---

MonthlyRun::MonthlyRun(store::Database& d, std::string workstation, std::string firm_code,
                       std::string month, bool correction)
    : db(d), ws(std::move(workstation)), cazon(std::move(firm_code)), evho(std::move(month)),
      helyes(correction), pages(ws) {
    // evho is six digits, year then month, and is cut by position: "202403" gives 1 March 2024.
    // stoi throws on text that is not a number, so a malformed month stops the construction.
    xd1 = Date(std::stoi(evho.substr(0, 4)), std::stoi(evho.substr(4, 2)), 1);
    mbevidt = homax(xd1);
    mbevtol = xd1.dtos();
    mbevig = mbevidt.dtos();
    const RecordValues ceg = RecordValues::seek(db, "ceg", "cazon", cazon);
    firm = {ceg.str("adoig"), ceg.str("adosz"), ceg.str("nev")};
    store::Cursor k = db.cursor("kkonst");
    k.go_top();
    kkonst = RecordValues::read(k);
    codes = engine::adjustment_codes(db);
    store::Cursor b = db.cursor("berkod");
    for (b.go_top(); !b.eof(); b.skip())
        if (b.logical("jevvr")) jevvr_items.insert(std::atoi(text::trim(b.str("kod")).c_str()));
    store::Cursor m = db.cursor("matrix");
    for (m.go_top(); !m.eof(); m.skip()) {
        // A row's record number is the item code by which parameters() looks it up, so record 7
        // must land in matrix[6] whatever order the walk takes. Numbers not met stay as default
        // values.
        if (static_cast<std::size_t>(m.recno()) > matrix.size()) matrix.resize(m.recno());
        matrix[m.recno() - 1] = RecordValues::read(m);
    }
    store::Cursor t = db.cursor("tvok");
    for (t.go_top(); !t.eof(); t.skip())
        tbkod[text::trim(t.str("kod"))] = text::trim(t.str("tbkod"));
    store::Cursor fj = db.cursor("fogjel");
    for (fj.go_top(); !fj.eof(); fj.skip())
        kind_alkmin[text::trim(fj.str("kod"))] = text::trim(fj.str("alkmin"));
    store::Cursor mp = db.cursor("mp");
    for (mp.go_top(); !mp.eof(); mp.skip())
        fund_anemkod[text::trim(mp.str("mpaz"))] = mp.str("anemkod");
    map = FieldCodeMap(db, "mksor");
    store::Cursor h = db.cursor("hvez");
    h.set_order("gep");
    // The date stored for this workstation is used when there is one. With no row, or an empty
    // date in it, the run falls back to mbevidt, so today is not left empty.
    today = h.seek_exact(ws) ? h.date("today") : Date();
    if (today.empty()) today = mbevidt;
}

// Returns null for a code outside the matrix and for a gap in it, so callers have to test the
// pointer. It points into run.matrix and holds only until that vector is resized.
const RecordValues* MonthlyRun::parameters(int item) const {
    if (item < 1 || static_cast<std::size_t>(item) > matrix.size()) return nullptr;
    const RecordValues& r = matrix[item - 1];
    return r.found() ? &r : nullptr;
}

// The first three characters of an azon name the firm. Each firm is looked up once and then kept,
// and a code with no row is kept as well, so it is not searched again.
const RecordValues& MonthlyRun::firm_of(std::string_view azon) {
    const std::string code = text::left(azon, 3);
    auto it = firms.find(code);
    if (it == firms.end())
        it = firms.emplace(code, RecordValues::seek(db, "ceg", "cazon", code)).first;
    return it->second;
}

// mpotido is either empty or two dates of ten characters run together, as potido1 builds it: the
// start at position 0, the end at 10. Text that does not parse gives an empty date, not bertol.
Date PersonMonth::period_tol() const {
    return mpotido.empty() ? bertol : Date::parse(mpotido.substr(0, 10)).value_or(Date());
}

Date PersonMonth::period_ig() const {
    return mpotido.empty() ? berig : Date::parse(mpotido.substr(10, 10)).value_or(Date());
}

// --- small operations ---

std::string pension_status(Decimal nyugtip) {
    // One less than nyugtip, held at 0 from below: 0 and 1 both give "0", and 3 gives "2".
    const Decimal s = std::max(Decimal(), nyugtip - Decimal(1));
    return s.str(0);
}

// Pads to the three characters of the jogsor field: 7 becomes "007". A number of four digits comes
// back whole, and PageRow::set would then cut it to three.
std::string relation_number(int n) {
    std::string s = std::to_string(n);
    return std::string(s.size() < 3 ? 3 - s.size() : 0, '0') + s;
}

// The rate is decimal text, not a double, so that "0.08" enters the product exactly and the
// rounding does not hang on a binary approximation.
Decimal percent_of(Decimal amount, const char* rate) {
    return (amount * Decimal::parse(rate)).round();
}

std::string joined_name(const RecordValues& f) {
    return text::trim(f.str("titul")) + text::trim(f.str("dnev")) + " " +
           text::trim(f.str("dnev1")) + " " + f.str("dnev2");
}

// Takes the first value filled: the pay record's, then the person's, then the default for the kind
// of employment. An empty result means none of the three had one, and munka1 reports that as an
// error.
std::string alkmin1(const PersonMonth& pm) {
    const std::string own = pm.ber.str("alkmin");
    if (!text::trim(own).empty()) return text::trim(own);
    const std::string person = pm.fotorzs.str("alkmin");
    if (!text::trim(person).empty()) return text::trim(person);
    const auto it = pm.run.kind_alkmin.find(text::trim(pm.ber.str("fogjel1")));
    return it == pm.run.kind_alkmin.end() ? std::string() : it->second;
}

// Adds up the amounts of the pay slots whose item code is in run.jevvr_items. A record with no
// ny8ft and no ny2ft gives 0 without looking at the slots.
Decimal jevvr1(const PersonMonth& pm) {
    if ((pm.ber.num("ny8ft") + pm.ber.num("ny2ft")).is_zero()) return Decimal();
    Decimal sum;
    for (int n = 0; n <= 13; ++n) {
        const int code = static_cast<int>(pm.ber.num("bkod" + std::to_string(n)).int_part());
        if (code != 0 && pm.run.jevvr_items.count(code))
            sum += pm.ber.num("berft" + std::to_string(n));
    }
    return sum;
}

// The tests are in order of precedence and the first that holds wins: a start amount, then
// ekhoalap, then kind "O", then allker within three years. The result is at least two characters
// wide, with blanks for none.
std::string kjfkod1(const PersonMonth& pm, Date today) {
    const auto& b = pm.ber;
    if (b.num("start00a") + b.num("start15a") + b.num("start25a") > Decimal())
        return text::pad_right(b.str("startjel"), 2);
    if (b.num("ekhoalap") > Decimal()) return "03";
    if (b.str("fogjel1") == "O") return "06";
    if (pm.tstb.logical("allker")) {
        // The years are counted from tartol, or from belep when that is empty. With both empty
        // there is no starting point, and the code stays blank.
        Date from = pm.fotorzs.date("tartol");
        if (from.empty()) from = pm.fotorzs.date("belep");
        if (!from.empty() && engine::evszam1(from, today) <= 3) return "09";
    }
    return "  ";
}

// Returns the first fund membership that overlaps the period from bertol to berig, so both must be
// set first. The parts sit at fixed places: code at 0, anemkod at 4, start at 7, end at 17. No
// overlap gives an empty string.
std::string mp1(const PersonMonth& pm) {
    store::Cursor m = pm.run.db.cursor("mpd");
    m.set_order("azon");
    const std::string azon = pm.fotorzs.str("azon");
    for (m.seek(azon); !m.eof() && text::trim(m.str("azon")) == azon; m.skip()) {
        const Date tol = m.date("tol"), ig = m.date("ig");
        if (!ig.empty() && ig < pm.bertol) continue;
        if (!tol.empty() && tol > pm.berig) continue;
        const std::string code = text::trim(m.str("mpaz"));
        const auto it = pm.run.fund_anemkod.find(code);
        const std::string anemkod = it == pm.run.fund_anemkod.end() ? "" : it->second;
        const Date from = std::max(pm.bertol, tol);
        const Date to = ig.empty() ? pm.berig : std::min(pm.berig, ig);
        return text::pad_right(code, 4) + text::pad_right(anemkod, 3) + from.str() + to.str();
    }
    return {};
}

// Returns the dates of the first pay item that has both, as 20 characters that period_tol and
// period_ig cut in half. It is empty for other kinds of record, and those two then use bertol and
// berig.
std::string potido1(const PersonMonth& pm) {
    if (pm.ber.str("fogjel1") != "E" || pm.ber.str("alkmin") != "41") return {};
    for (const auto& p : timedata::month_pay_items(pm.run.db, pm.ber.str("azon")))
        if (!p.tol.empty() && !p.ig.empty()) return p.tol.str() + p.ig.str();
    return {};
}

void hiba1(MonthlyRun& run, const RecordValues& f, std::string_view message) {
    error_row(*run.errors, run.evho, f, message);
}

void error_row(store::Cursor& e, std::string_view evho, const RecordValues& f,
               std::string_view message) {
    // The blank record has to be added first, because replace writes into the record the cursor
    // stands on. The text is cut to 100, so with a long name it is the end of the message that
    // goes.
    e.append_blank();
    e.replace("rmez", text::left(f.str("nevind"), 5));
    e.replace("datum", std::string(evho));
    e.replace("ww",
              text::left(f.str("azon") + " " + joined_name(f) + " " + std::string(message), 100));
}

// --- the collections ---

void munka1(MonthlyRun& run, std::string_view azon, platform::prompt::Ui& ui) {
    // The ticked record gives just the tax number. All records of the firm code with that number
    // are then worked through, so several employments of one person end in a single file, written
    // after the last of them.
    const RecordValues ticked = RecordValues::seek(run.db, "fotorzs", "azon", azon);
    if (!ticked.found()) return;
    const std::string adosz = text::trim(ticked.str("adosz"));
    if (adosz.empty()) {
        hiba1(run, ticked, k_no_tax_number);
        return;
    }
    PersonMonth pm(run);
    pm.madosz = adosz;
    // The name is filled again only once a pay record of the month has passed the checks. If none
    // does, it stays empty and export2 writes nothing.
    run.fnev.clear();
    // The tables belong to the run and outlast the person, so rows of the one before would
    // otherwise go out in this file.
    run.pages.clear({"03", "04", "07", "08", "09", "091", "10", "11", "12", "13"});
    run.e_adole = run.e_adohavi = run.e_kadole = run.e_kadohavi = Decimal();
    run.e_jogsor = 0;

    const int year = std::stoi(run.evho.substr(0, 4));
    const int month = std::stoi(run.evho.substr(4, 2));
    store::Cursor f = run.db.cursor("fotorzs");
    f.set_order("adosz");
    store::Cursor ber = run.db.cursor("ber");
    ber.set_order("azon");
    std::vector<RecordValues> records;
    for (f.seek(adosz); !f.eof() && text::trim(f.str("adosz")) == adosz; f.skip())
        if (text::starts_with(f.str("azon"), run.cazon)) records.push_back(RecordValues::read(f));

    for (const RecordValues& rec : records) {
        const std::string key = text::left(rec.str("azon"), k_azon);
        // The padding makes the key end exactly where the year and month begin, so a shorter azon
        // cannot match records of a longer one.
        const std::string padded = text::pad_right(key, k_azon);
        // An employment under a firm with another adoig does not belong in this return, even
        // though its azon begins with the same firm code.
        if (run.firm_of(key).str("adoig") != run.firm.adoig) continue;
        if (!ber.seek(padded)) continue;
        pm.fotorzs = rec;
        pm.ceg = run.firm_of(key);
        pm.akilep = RecordValues::seek(run.db, "akilep", "azon", key);
        pm.tstb = RecordValues::seek(run.db, "tstb", "azon", key);
        pm.mfeor.clear();
        // Counts only employments that have pay records, and does so before the months are looked
        // at. The number becomes mjogsor, so an employment without a record of this month still
        // uses one up.
        ++pm.jogs12;
        for (; !ber.eof() && text::starts_with(ber.str("azon"), padded); ber.skip()) {
            const std::string azon21 = ber.str("azon");
            const std::string ym = azon21.substr(k_azon, 6);
            // The walk covers all months of the relation. Other years are passed over here, but
            // the earlier months of this year must get through, because their arrears are summed
            // below.
            if (ym.size() < 6 || std::stoi(ym.substr(0, 4)) != year) continue;
            const int mm = std::stoi(ym.substr(4, 2));
            pm.ber = RecordValues::read(ber);
            if (pm.ber.str("fogjel1") == "V" || pm.ber.str("alkmin") == "29") continue;
            pm.tkieg = RecordValues::seek(run.db, "tkieg", "azon", azon21);
            pm.absences = month_absences(run, azon21);
            const auto& b = pm.ber;
            pm.koppny = engine::koppny_applies(b.str("alkmin"))
                            ? engine::koppny(b, pm.fotorzs, pm.tkieg, pm.absences)
                            : Decimal();
            const Decimal fixed = pm.koppny;
            // A record with no absence and no amount is passed over, unless fofog is filled or
            // alkmin is "37". koppny needs the absences, so both have to be worked out before this
            // test.
            if (pm.absences.empty() &&
                (b.num("bber") + b.num("oszjar") + b.num("tbalap") + b.num("ny33alap") +
                 b.num("bszber") + fixed + b.num("e04alap"))
                    .is_zero() &&
                text::trim(pm.tstb.str("fofog")).empty() && b.str("alkmin") != "37")
                continue;
            pm.malkmin = alkmin1(pm);
            const engine::TaxAdjustments adj = engine::adolevi(engine::slots_of(ber), run.codes);
            // Arrears of earlier months go into the yearly sums and those of the return month into
            // the monthly ones; later months add to neither. This must stay above the test for the
            // return month, or the yearly sums would stay at 0.
            if (mm < month) {
                run.e_adole += adj.arrears;
                run.e_kadole += adj.second_arrears;
            } else if (mm == month) {
                run.e_adohavi += adj.arrears;
                run.e_kadohavi += adj.second_arrears;
            }
            if (mm != month) continue;
            if (pm.malkmin.empty()) {
                hiba1(run, pm.fotorzs, k_no_insurance_code);
                continue;
            }
            const Decimal limit(pm.tkieg.logical("idoszer") ? 20 : 36);
            if (const auto error = occupation_error(b, pm.tkieg.num("hetiido"), limit, mm)) {
                hiba1(run, pm.fotorzs, *error);
                continue;
            }
            pm.mfeor = text::trim(b.str("feorsz"));
            const Date belep = pm.fotorzs.date("belep");
            const Date kilep = pm.fotorzs.date("kilepdat");
            // The period is cut to the employment: someone who joined on 12 March has bertol 12
            // March in the March return, while someone who joined in January has 1 March. berig
            // follows the leaving date in the same way.
            pm.bertol = !belep.empty() && belep.year() == year && belep.month() == mm
                            ? belep
                            : Date(year, mm, 1);
            pm.berig = !kilep.empty() && kilep.year() == year && kilep.month() == mm
                           ? kilep
                           : homax(Date(year, mm, 1));
            pm.mnystat = pension_status(pm.tkieg.num("nyugtip"));
            pm.mjogkezd = yymmdd(belep);
            pm.mjogsor = relation_number(pm.jogs12);
            pm.mt_r = " ";
            pm.mjevvr = jevvr1(pm);
            pm.mpotido = potido1(pm);
            // A dated assignment replaces the joining date as the start of the relation.
            // "2024.03.05" is cut to "24.03.05" and loses its dots, which gives the same form as
            // yymmdd.
            if (!pm.mpotido.empty())
                pm.mjogkezd = text::replace_all(pm.mpotido.substr(2, 8), ".", "");
            const std::optional<std::string> before = previous_evho(ym);
            pm.e_mpaz =
                before ? RecordValues::seek(run.db, "havi", "azon", key + *before + " ").str("mpaz")
                       : std::string();
            pm.havi = RecordValues::seek(run.db, "havi", "azon", azon21 + " ");
            pm.mgyes = pm.havi.num("gyed");
            // havi must be read first, since the fee comes from it. The three contributions are
            // split on the same fee, the first two at 0.1 and ny6ft at 0.08.
            const FeeSplit ny8 = split_on_fee(b.num("ny8ft"), pm.mgyes, "0.1");
            const FeeSplit ny2 = split_on_fee(b.num("ny2ft"), pm.mgyes, "0.1");
            const FeeSplit ny6 = split_on_fee(b.num("ny6ft"), pm.mgyes, "0.08");
            pm.mny8ft = ny8.rest;
            pm.mgy8ft = ny8.on_fee;
            pm.mny2ft = ny2.rest;
            pm.mgy2ft = ny2.on_fee;
            pm.mny6ft = ny6.rest;
            pm.mgy6ft = ny6.on_fee;
            run.fnev = run.names.claim(
                person_file_name(pm.fotorzs.str("nevind"), pm.fotorzs.date("szido")), adosz,
                pm.fotorzs.date("szido"));
            pm.mkjfkod = kjfkod1(pm, run.mbevidt);
            build_pay_record_pages(pm);
            // The periods hang on the tax number, not on one employment, so they are collected
            // with the first pay record that gets this far. Doing it for each would enter them
            // again.
            if (++pm.bertsz == 1) collect_periods(pm, adosz);
        }
    }
    export2(run, 'N', pm, ui);
    note_left_out(run, text::trim(ticked.str("azon")) + " " + joined_name(ticked), pm);
}

void munka2(MonthlyRun& run, std::string_view azon, platform::prompt::Ui& ui) {
    // Builds the file of someone who has casual work alone. Page 03 is filled here straight from
    // the worker record; the other pages get their rows through collect_periods.
    const RecordValues w = RecordValues::seek(run.db, "alkt", "azon", azon);
    if (!w.found()) return;
    PersonMonth pm(run);
    pm.alkt = w;
    pm.madosz = text::trim(w.str("adosz"));
    // The name is set without looking for periods first, so unlike in munka1 the export goes ahead
    // even when the month has none.
    run.fnev = run.names.claim(person_file_name(w.str("nevind"), w.date("szido")), pm.madosz,
                               w.date("szido"));
    pm.mjogsor = "001";
    pm.e_mpaz = " ";
    pm.mt_r = " ";
    pm.mnystat = pension_status(w.num("nyugtip"));
    pm.mjogkezd = "000000";
    run.e_jogsor = 0;
    // These are the same six pages that exported_pages gives for kind 'A'. A page added there must
    // be cleared here too, or it would carry rows of the person before.
    run.pages.clear({"13", "12", "09", "091", "08", "03"});

    PageRow& r = run.pages["03"].append();
    auto given = [&](const char* first, const char* second) {
        return text::trim(w.str(first)) + " " + w.str(second);
    };
    r.set("adosz", pm.madosz);
    r.set("dnev", w.str("dnev"));
    r.set("dnev1", given("dnev1", "dnev2"));
    r.set("helyes", run.helyes ? "H" : " ");
    r.set("neme", w.num("neme"));
    r.set("allamp", w.str("allamp"));
    r.set("szhely", w.str("szhely"));
    r.set("taj", w.str("taj"));
    r.set("mpaz", w.str("mpaz"));
    r.set("bevtol", run.mbevtol);
    r.set("bevig", run.mbevig);
    r.set("cegn1", run.firm.nev);
    r.set("adoig1", run.firm.adoig);
    r.set("lnev", w.str("lnev"));
    r.set("anev", w.str("anev"));
    r.set("lnev1", given("lnev1", "lnev2"));
    r.set("anev1", given("anev1", "anev2"));
    r.set("szido", w.date("szido").dtos());
    // Both fields are filled in the January return alone; in other months they stay blank and give
    // no value to export.
    if (run.evho.substr(4, 2) == "01") {
        r.set("forras", "N");
        r.set("forras1", "N");
    }
    if (w.logical("kulfbizt")) {
        r.set("kulfill", "X");
        r.set("kulfbizt", text::left(w.str("allamp"), 2));
    }
    // From here pm.alkt may be another worker record with the same tax number. The page 03 row is
    // already complete by then, and the notice below takes its name from w.
    collect_periods(pm, pm.madosz);
    pm.malk13 = 0;
    export2(run, 'A', pm, ui);
    note_left_out(run, text::trim(w.str("azon")) + " " + text::trim(w.str("tnev")), pm);
}

void export2(MonthlyRun& run, char kind, const PersonMonth& pm, platform::prompt::Ui& ui) {
    // An empty name means that no record of the person passed the checks; that is an ordinary
    // outcome and does not set write_failed.
    if (run.fnev.empty()) return;
    ReturnLines lines = monthly_return_header(run.fnev, run.firm);
    CheckListPerson person;
    if (kind == 'A') {
        person = {pm.alkt.str("nevind"), pm.madosz, pm.alkt.str("tnev")};
    } else {
        person = {pm.fotorzs.str("nevind"), pm.madosz, joined_name(pm.fotorzs)};
    }
    const CheckListContext ctx{run.cazon, run.evho, run.firm.nev};
    const CheckRow check = [&](const FieldCode& code, const std::string& shown) {
        lstapp1(*run.checks, ctx, person, code, shown);
    };
    try {
        // The page list also sets the order of the lines in the file. An employee gets page 13
        // only if collect_periods met a period for it, while kind 'A' has it in any case.
        for (const std::string& page : exported_pages(kind, kind == 'A' || pm.malk13 == 1)) {
            const MonthlyPage& p = run.pages.page(page);
            export_page(*p.table, p.rule, run.map, lines, check);
        }
    } catch (const ImportFileError& e) {
        // The lines are still in memory here, so a failed page leaves no half-written file of this
        // person. The user is told, the run is marked, and the caller can go on. Other exception
        // types, such as the logic_error for an unknown field, pass through.
        ui.message("HIBA", "A(z) " + run.fnev + ".IMP fájl nem készült el (" + person.dnev +
                               ").\n" + e.what());
        run.write_failed = true;
        return;
    }
    if (!write_listed_file(lines, run.folder, run.fnev, person.dnev, *run.files, ui))
        run.write_failed = true;
}

} // namespace dax::returns
