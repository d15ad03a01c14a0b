#include "engine/bersz.h"

#include <chrono>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <tuple>

#include "core/text.h"
#include "engine/calc_context.h"
#include "engine/calendar_counters.h"
#include "engine/contributions.h"
#include "engine/deductions.h"
#include "engine/employer_charges.h"
#include "engine/firm_month_context.h"
#include "engine/firm_rules.h"
#include "engine/fringe_benefits.h"
#include "engine/income_tax.h"
#include "engine/net_rounding.h"
#include "engine/pay_item_pass.h"
#include "engine/pay_record.h"
#include "engine/periods.h"
#include "engine/record_values.h"
#include "engine/start_card.h"
#include "engine/szocho_allowances.h"
#include "engine/szocho_by_kind.h"
#include "engine/tax_record.h"
#include "engine/time_wage.h"
#include "platform/expr/error.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"
#include "setup/calendar.h"
#include "setup/pay_item_formula_names.h"
#include "setup/pay_item_parameters.h"
#include "setup/tax_rates.h"
#include "timedata/absences.h"
#include "timedata/pay_items.h"
#include "timedata/schedule_month.h"

namespace dax::engine {

namespace store = platform::store;
using store::Value;

namespace {

const Decimal k_gross_up = setup::rates::k_benefit_gross_up;

// The calculation ends here: the message is shown, nothing is written.
struct Stop {
    std::string title, text;
};

[[noreturn]] void stop(Messages& m, std::string title, std::string text) {
    m.show(title, text);
    throw Stop{std::move(title), std::move(text)};
}

// A cursor on the row whose `tag` key equals `key`; eof when there is none.
store::Cursor seek_row(store::Database& db, std::string_view table, std::string_view tag,
                       std::string_view key) {
    store::Cursor c = db.cursor(table);
    c.set_order(tag);
    c.seek_exact(key);
    return c;
}

std::map<std::string, Value> row_map(const store::Cursor& c) {
    std::map<std::string, Value> m;
    for (const auto& f : c.def().fields)
        m[f.name] = c.get(f.name);
    return m;
}

// The first private pension fund row valid in the pay month.
struct Fund {
    Decimal mktg, dktg;
    std::string mpaz;
};
Fund fund_of(store::Database& db, std::string_view azon15, YearMonth month) {
    store::Cursor c = db.cursor("mpd");
    const std::string key = text::pad_right(azon15, schema::k_azon_width);
    for (c.go_top(); !c.eof(); c.skip()) {
        if (c.str("azon") != key) continue;
        const Date tol = c.date("tol"), ig = c.date("ig");
        if (!tol.empty() && YearMonth::of(tol) > month) continue;
        if (!ig.empty() && YearMonth::of(ig) < month) continue;
        return {c.num("mktg"), c.num("dktg"), text::trim(c.str("mpaz"))};
    }
    return {};
}

// The work-number amounts of the record, when the add-on's table is in the data directory.
std::optional<Decimal> work_number_sum(store::Database& db, std::string_view key) {
    if (!db.has_table("vmszfej")) return std::nullopt;
    store::Cursor c = db.cursor("vmszfej");
    Decimal sum;
    for (c.go_top(); !c.eof(); c.skip()) {
        if (text::trim(c.str("azon")) != text::trim(key)) continue;
        for (const char* f : {"berido", "fizunn", "szabnap", "tanszab", "betszab", "t_etvfiz"})
            if (c.def().field(f)) sum += c.num(f);
    }
    return sum;
}

class Calculation {
public:
    Calculation(FirmMonthContext& run, std::string azon, const CalcOptions& o)
        : db_(run.db()), run_(run), cazon_(run.cazon()), month_(run.month()),
          azon_(std::move(azon)), key_(month_key(azon_, month_.evho())), options_(o), m_(o.ui),
          today_(o.today.empty() ? month_.last_day() : o.today) {}

    CalcResult run();

private:
    void read_inputs();
    void collect_items(const std::vector<timedata::PayItemRow>& items);
    void item_pass();
    void store_results();
    void allowances();
    void item161();
    void szocho_display();
    std::pair<Date, std::string> stamp() const;

    store::Database& db_;
    FirmMonthContext& run_;
    std::string cazon_;
    YearMonth month_;
    std::string azon_, key_;
    const CalcOptions& options_;
    Messages m_;
    Date today_;

    CalcContext c_;
    TimeWageInputs in_;
    RecordValues fotorzs_;
    std::int64_t ber_recno_ = 0;

    // The parameters of a slot's code, read once per run; nullptr for a code outside the
    // parameter table.
    const setup::MatrixParams* params(int code) { return run_.params(code); }
    std::vector<timedata::PayItemRow> items_;
    std::vector<std::pair<int, Decimal>> deduction_slots_;
};

std::pair<Date, std::string> Calculation::stamp() const {
    if (options_.clock) return options_.clock();
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    localtime_r(&t, &tm);
    char time[9];
    std::strftime(time, sizeof time, "%H:%M:%S", &tm);
    return {Date(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday), time};
}

void Calculation::read_inputs() {
    store::Cursor f = seek_row(db_, "fotorzs", "azon", azon_);
    if (f.eof()) stop(m_, "HIBA", "Nincs ilyen dolgozó: " + azon_);
    fotorzs_ = RecordValues::read(f);
    store::Cursor b = seek_row(db_, "ber", "azon", key_);
    if (b.eof())
        stop(m_, "HIBA",
             "A dolgozónak nincs bérrekordja a hónapra: " + key_ +
                 "\nA számfejtés előtt a hónapot meg kell nyitni.");
    ber_recno_ = b.recno();
    in_.ber = RecordValues::read(b);
    // 2. The slots of the stored record are cleared, so that formulas read them as 0. Written
    //    first, so that every later read runs inside the calculation's transaction.
    {
        std::vector<std::string> slots;
        for (int n = 0; n < k_slots; ++n) {
            slots.push_back("bkod" + std::to_string(n));
            slots.push_back("berft" + std::to_string(n));
        }
        store::FieldWriter& w = run_.writer("ber slots", "ber", slots);
        w.write(ber_recno_, std::vector<Value>(w.fields().size(), Value(Decimal())));
    }
    if (!run_.has_firm()) stop(m_, "HIBA", "Nincs ilyen cég: " + cazon_);
    in_.ceg = run_.ceg();
    in_.kkonst = run_.kkonst();
    in_.tkieg = RecordValues::read(seek_row(db_, "tkieg", "azon", key_));
    in_.belep = fotorzs_.date("belep");
    in_.kilepdat = fotorzs_.date("kilepdat");
    in_.today = today_;
    in_.pay_month = month_;
    in_.schedule = run_.schedule(fotorzs_.str("tipus"));
    in_.absences = timedata::month_absences(db_, key_);
    in_.averages = read_averages(db_, azon_);
    if (in_.ceg.logical("msz1")) in_.work_number_sum = work_number_sum(db_, key_);
    // The month's items are read after the fringe-benefit step, which rewrites them.
}

void Calculation::collect_items(const std::vector<timedata::PayItemRow>& items) {
    const bool every_row = text::starts_with(in_.ceg.str("adoig"), "24681357");
    int slots = 0;
    for (const auto& r : items)
        if (r.kod != 98 && r.kod != 99 && (every_row || !(r.ft > Decimal(0) && r.ft == r.ora)))
            ++slots;
    if (slots > k_slots)
        stop(m_, "HIBA",
             "A hónapban " + std::to_string(slots) +
                 " kifizetési jogcím van, a bérrekord legfeljebb 14-et tud tárolni.\n"
                 "Kérem, vonja össze a tételeket, és ismételje meg a számfejtést!");
    for (const auto& r : items) {
        if (r.kod == 99) {
            c_.b99 = r.ft;
            continue;
        }
        if (r.kod == 98) {
            c_.b98 = r.ft;
            continue;
        }
        if (!every_row && r.ft > Decimal(0) && r.ft == r.ora) continue;
        const auto s = static_cast<std::size_t>(++c_.bkodmax);
        c_.bkod[s] = r.kod;
        c_.berft[s] = r.ft;
        c_.meho27a += (r.eho27 * k_gross_up).round();
        c_.meho10a += (r.eho10 * k_gross_up).round();
    }
}

void Calculation::item_pass() {
    c_.sums = run_.zero_sums(); // as potfg_clear leaves them, built once per run
    bool formulas = false;
    for (int i = 0; i <= c_.bkodmax; ++i)
        if (const auto* p = params(c_.bkod[static_cast<std::size_t>(i)]))
            formulas = formulas || p->evaluates();
    if (!formulas) {
        for (int i = 0; i <= c_.bkodmax; ++i)
            if (const auto* p = params(c_.bkod[static_cast<std::size_t>(i)]))
                potfg_item(c_, i, *p, c_);
        return;
    }
    // The records a formula may read, positioned on the month's rows.
    store::Cursor ber = db_.cursor("ber");
    ber.go(ber_recno_);
    store::Cursor tkieg = seek_row(db_, "tkieg", "azon", key_);
    store::Cursor fotorzs = seek_row(db_, "fotorzs", "azon", azon_);
    store::Cursor naptar =
        seek_row(db_, "naptar", "tipus",
                 text::pad_right(fotorzs_.str("tipus"), schema::k_tipus_width) +
                     (month_.month < 10 ? "0" : "") + std::to_string(month_.month));
    store::Cursor ceg = seek_row(db_, "ceg", "cazon", cazon_);
    store::Cursor kkonst = db_.cursor("kkonst");
    store::Cursor arf15 = db_.cursor("arf15");
    const std::string rate_month = YearMonth::of(today_).plus(-1).evho();
    for (arf15.go_top(); !arf15.eof() && text::trim(arf15.str("evho")) != rate_month;)
        arf15.skip();
    setup::FormulaScope scope(&ber, &c_,
                              {{"tkieg", &tkieg},
                               {"fotorzs", &fotorzs},
                               {"naptar", &naptar},
                               {"ceg", &ceg},
                               {"kkonst", &kkonst},
                               {"arf15", &arf15}});
    // The engine reads no workstation row: a formula's `hvez` names and DATE() answer from the
    // calculation's own firm, month and working date.
    platform::expr::MapScope hvez;
    hvez.set("hvez", "cazon", text::pad_right(cazon_, schema::k_cazon_width))
        .set("hvez", "cegnev", in_.ceg.str("nev"))
        .set("hvez", "evho", month_.evho())
        .set("hvez", "today", today_)
        .set("hvez", "emin", Date(today_.year(), 1, 1))
        .set("hvez", "emax", Date(today_.year(), 12, 31))
        .set_today(today_);
    const platform::expr::ChainScope names{&scope, &hvez};
    for (int i = 0; i <= c_.bkodmax; ++i) {
        const int code = c_.bkod[static_cast<std::size_t>(i)];
        const auto* p = params(code);
        if (!p) continue;
        try {
            potfg_item(c_, i, *p, names);
        } catch (const platform::expr::ExprError& e) {
            stop(m_, "HIBA",
                 "A(z) " + std::to_string(code) + ". kifizetési jogcím képlete nem számolható:\n" +
                     p->formula() + "\n" + e.what());
        }
    }
}

CalcResult Calculation::run() {
    CalcResult result;
    store::Transaction tx(db_);
    try {
        read_inputs();
        const RecordValues& ber = in_.ber;

        // 1. Fringe-benefit frames: a leaver's frame excess counts in his leaving month. The
        //    step rewrites the month's items and hands them on as it leaves them.
        {
            FringeInputs f;
            f.azon21 = key_;
            f.month = month_;
            f.belep = in_.belep;
            f.kilepdat = in_.kilepdat;
            f.tjutkeret = in_.ceg.num("tjutkeret");
            f.lepes3 = in_.ceg.logical("lepes3");
            f.run = &run_.fringe();
            f.items = &items_;
            const Decimal excess = tjutxx(db_, f, m_);
            const bool leaves =
                !in_.kilepdat.empty() && YearMonth::of(in_.kilepdat) == YearMonth::of(today_);
            c_.meho27b = leaves ? excess : Decimal();
        }
        // 3, 7, 8. The working values start at zero; the month's items take their slots.
        collect_items(items_);
        // 6. The deduction-limit rows.
        c_.w2 = run_.deduction_limits();
        // 10. Calendar: the official month's working days and the employee's schedule month.
        c_.a_mnap = run_.a_mnap();
        // 11. Paid holidays.
        {
            MonthFrame f;
            f.year = month_.year;
            f.month = month_.month;
            f.belep = in_.belep;
            f.kilepdat = in_.kilepdat;
            f.schedule = in_.schedule;
            const std::string unnep = in_.kkonst.str("unnep");
            f.unnep = unnep;
            f.absences = in_.absences;
            c_.munnep13 =
                Decimal(unnep13(f, fotorzs_.str("berkod1"), fotorzs_.str("alkmin")).fizetett);
        }
        // 12. Time wage and absence pay; the month's flat-rate items are its fixed supplement.
        for (int i = 0; i <= c_.bkodmax; ++i) {
            const auto s = static_cast<std::size_t>(i);
            if (const auto* p = params(c_.bkod[s]); p && p->flag("altalany"))
                in_.flat_rate += c_.berft[s];
        }
        c_.s2ft = in_.flat_rate;
        szamfejt(in_, c_, m_);
        // 13. Absence pays entered as pay items.
        if (in_.ceg.logical("szabnem"))
            c_.xberszab = c_.xbertan = c_.xberfizun = c_.xbertvtav = c_.xbszber = Decimal();
        // 14. The pay-item pass and the full-month rule.
        item_pass();
        if (const auto v =
                valkoris2(in_.ceg.str("adoig"), items_, in_.schedule.mnap, ber.num("betszab")))
            c_.xbszber = *v;
        berszzu(in_, c_);
        // 15. Fixed wage parts and gross wage.
        c_.xfix = c_.xberido + ber.num("berdb") + c_.xberfizun + c_.xberszab + c_.xbertan +
                  c_.xbertvtav + c_.xbszber + c_.xalloft + ber.num("allotft") + c_.xmozber;
        c_.xbber = (c_.xfix + c_.sum("bberplus") - c_.xbszber).round();
        // 16. Gross-wage limit.
        const Decimal k45 = in_.kkonst.num("k45");
        if (c_.xbber >= k45)
            stop(m_, "HIBA!",
                 "BÉRKORLÁT:" + k45.str(0) + "Ft\n" + fotorzs_.str("dnev") + "=" + c_.xbber.str(0) +
                     "Ft ????");
        // 17. The month's own tax row, cleared for the calculation.
        c_.hrc = own_tax_row(db_, key_);
        {
            store::FieldWriter* w = run_.find_writer("havi cleared");
            if (!w) w = &run_.writer("havi cleared", "havi", recalculated_fields(db_.def("havi")));
            w->write(c_.hrc, std::vector<Value>(w->fields().size(), Value(Decimal())));
        }
        // 18. Private pension fund.
        const Fund fund = fund_of(db_, azon_, month_);
        c_.mmktg = fund.mktg;
        c_.mdktg = fund.dktg;
        c_.mmpaz = fund.mpaz;
        if (!c_.mmktg.is_zero())
            m_.show("FIGYELMEZTETÉS!",
                    "2011 januárjától a magánnyugdijpénztár munkáltatói kiegészités\n"
                    "a munkavállalónál adó és járulékköteles juttatás.\n"
                    "A program ennek megfelelően fog számolni.\n"
                    "A dolgozó magánnyugdijpénztári adatainál " +
                        c_.mmktg.str(2) +
                        "% megadott.\n"
                        "Ha a kitöltés téves,javitsa és ismételje meg a számfejtést!");
        // Every base grossed up by the supplement divides by 100 less it.
        if (c_.mmktg >= Decimal(100))
            stop(m_, "HIBA",
                 "A magánnyugdíjpénztári munkáltatói kiegészítés " + c_.mmktg.str(2) +
                     "%, ezzel a járulékok és a szociális hozzájárulási adó alapja nem "
                     "számolható.\n"
                     "Javítsa a dolgozó magánnyugdíjpénztári adatait, és ismételje meg a "
                     "számfejtést!");
        // 19. Advance income tax: the tax step fills the own row; then the amounts it leaves.
        {
            TaxStepInputs t;
            t.tkieg = &in_.tkieg;
            t.kkonst = &in_.kkonst;
            t.alkmin = ber.str("alkmin");
            t.month = month_;
            t.lepes1 = in_.ceg.logical("lepes1");
            std::tie(t.stamp_date, t.stamp_time) = stamp();
            t.run = &run_;
            ado15b(db_, c_, t, m_, options_.run_dialog);
        }
        c_.xervd.clear();
        for (int i = 0; i <= c_.bkodmax; ++i) {
            const auto s = static_cast<std::size_t>(i);
            if (const auto* p = params(c_.bkod[s]); p && p->flag("evas"))
                c_.tarsasft += c_.berft[s];
        }
        {
            store::Cursor h = db_.cursor("havi");
            h.go(c_.hrc);
            c_.xjovado = std::max(Decimal(), h.num("h_ado"));
            c_.xkado = h.num("k_ado") + h.num("vegado");
            c_.xszaksz = std::max(Decimal(), h.num("szaksz"));
        }
        c_.cs12x.clear();
        // 20. Contributions.
        const InsuredPerson person{fotorzs_.date("belep"), fotorzs_.date("kilepdat"),
                                   fotorzs_.str("alkmin")};
        // The month's absences as read at the start: the calculation writes none.
        const std::vector<InsuredAbsence> absences = insured_absences(db_, in_.absences);
        {
            ContributionInputs ci;
            ci.tkieg = &in_.tkieg;
            ci.kkonst = &in_.kkonst;
            ci.ceg = &in_.ceg;
            ci.alkmin = ber.str("alkmin");
            ci.fogjel1 = ber.str("fogjel1");
            ci.key = key_;
            ci.month = month_;
            ci.person = person;
            ci.absences = absences;
            ci.items = &items_;
            ci.admits_pension = [this](int code) {
                const auto* p = params(code);
                return p && p->flag("nyjplus");
            };
            ci.nyktg = in_.tkieg.num("nyktg");
            ci.k24 = in_.kkonst.num("k24");
            contributions(db_, c_, ci, m_, options_.run_dialog);
        }
        // 21. Employee charges and deduction bases.
        {
            const Decimal charges = c_.xjovado + c_.xkado + c_.xszaksz + c_.xmunjar + c_.stbnyft +
                                    c_.xekhoft + c_.xe04ft;
            c_.sumlev = charges;
            c_.ado54 = Decimal();
            const std::string adoig = in_.ceg.str("adoig");
            if (const auto v = alufe54(adoig, items_)) {
                c_.ado54 = *v;
                c_.sumlev = charges - *v;
            }
            if (const auto v =
                    valkoris(adoig, items_, in_.schedule.mnap, ber.num("lednap"),
                             ber.num("szabnap"), ber.num("etvfiz"), ber.str("fogjel1"))) {
                c_.ado54 = *v;
                c_.sumlev = charges - *v;
            }
        }
        c_.sumlev += c_.xvalljar;
        for (int k = 1; k <= 8; ++k)
            c_.sums["alap" + std::to_string(k)] += c_.xfix - c_.sumlev;
        c_.sums["alap9"] += c_.xfix;
        c_.xoszjar = (c_.xfix + c_.sum("oszjarplus")).round();
        c_.netto99 = c_.xoszjar - c_.sumlev;
        c_.netto = c_.xoszjar1 = c_.sum("alap6");
        // 22. Deductions by priority, their slots and their components.
        levonas(db_, c_, key_, in_.kkonst, today_, m_);
        deduction_slots_ = deduction_slots(db_, key_, today_);
        // 23. Net amount payable.
        c_.xkifiz = std::max(Decimal(), c_.xoszjar - c_.sumlev);
        // 25. Social contribution tax base.
        const std::string alkmin = ber.str("alkmin");
        const Decimal nyktg = in_.tkieg.num("nyktg"), k24 = in_.kkonst.num("k24");
        {
            const Decimal s = bersztbal(c_, 3, nyktg, k24);
            c_.mt_ny33al = s;
            const Decimal own =
                szochal(s, alkmin, in_.ceg.logical("kozepfok"), in_.kkonst.num("k22"), c_.tarsasft,
                        month_, person, absences, c_.cs12x);
            if (alkmin == "21" || alkmin == "30") c_.mt_ny33al = own;
            if (alkmin == "53" || alkmin == "17" || alkmin == "29") c_.mt_ny33al = Decimal();
            if (in_.tkieg.num("bizt") != Decimal(1)) c_.mny5alap = own;
            c_.meg11alap = bersztbal(c_, 4, nyktg, k24);
        }
        if (in_.ceg.logical("lepes4") && !c_.cs12x.empty())
            m_.show("EGYÉNI ÉS TS.VÁLL.JÁR.ALAP", c_.cs12x);
        c_.start00a = c_.start15a = c_.start25a = c_.alap12 = c_.t_ny33tip = c_.t_ny33al1 =
            Decimal();
        c_.startjel = " ";
        c_.mt_ny33al = (c_.mt_ny33al * Decimal(100) / (Decimal(100) - c_.mmktg)).round();
        allowances();
        c_.mny33alap = c_.mt_ny33al;
        if (in_.ceg.logical("kiva")) {
            c_.mny33alap = c_.mt_ny33al = c_.t_ny33tip = c_.t_ny33al1 = Decimal();
            c_.start00a = c_.start15a = c_.start25a = Decimal();
        }
        if (alkmin == "17") {
            for (Decimal* v :
                 {&c_.xtbalap, &c_.xtb3alap, &c_.mny33alap, &c_.mny5alap, &c_.meg11alap,
                  &c_.meho27a, &c_.meho10a, &c_.mt_ny33al, &c_.xny8ft, &c_.xny2ft, &c_.xny6ft,
                  &c_.xkidft, &c_.xtb3ft, &c_.xtb2ft, &c_.xkimft, &c_.meho27b})
                *v = Decimal();
        }
        // 24, 26 - 28. Store the results, round the net and write its banknotes.
        store_results();
        tx.commit();
        result.calculated = true;
        szocho_display();
    } catch (const Stop& s) {
        result.stop_title = s.title;
        result.stop_text = s.text;
    } catch (const std::exception& e) {
        // A failure of the store or of stored data stops the employee; nothing is written.
        result.stop_title = "HIBA";
        result.stop_text = e.what();
        m_.show(result.stop_title, result.stop_text);
    }
    if (result.calculated && options_.stored_rows) {
        store::Cursor b = db_.cursor("ber");
        b.go(ber_recno_);
        result.ber = row_map(b);
        store::Cursor h = db_.cursor("havi");
        h.go(c_.hrc);
        result.havi = row_map(h);
    }
    result.shown = m_.take();
    return result;
}

// 25.4 - 25.5. The START card and the best other allowance, and the choice between them.
void Calculation::allowances() {
    const RecordValues tstb = RecordValues::read(seek_row(db_, "tstb", "azon", azon_));
    const std::string feorsz = text::trim(in_.ber.str("feorsz"));
    Decimal feor_hours;
    if (!feorsz.empty()) {
        store::Cursor f = seek_row(db_, "feor", "kod", text::pad_right(feorsz, 6));
        if (!f.eof()) feor_hours = f.num("hetiido");
    }
    std::vector<OccupationRow> occupations;
    {
        store::Cursor t = db_.cursor("tfeor");
        t.set_order("azon");
        const std::string key = text::pad_right(azon_, schema::k_azon_width);
        for (t.seek(key); !t.eof() && t.str("azon") == key; t.skip())
            occupations.push_back({t.date("datum"), t.str("feorsz")});
    }
    AllowanceInputs in = AllowanceInputs::read(in_.ber, fotorzs_, tstb, in_.tkieg, in_.kkonst,
                                               feor_hours, std::move(occupations));
    in.base = c_.mt_ny33al;
    in.bszber = c_.xbszber;
    in.month = month_;
    in.schedule = in_.schedule;
    in.today = today_;
    in.lepes5 = in_.ceg.logical("lepes5");
    in.kiva = in_.ceg.logical("kiva");

    const StartCard card{tstb.date("sktol"), tstb.date("skig"), tstb.str("liskod"),
                         fotorzs_.date("szido")};
    const StartResult start =
        lap11(card, c_.mt_ny33al, month_, in.k22, in.k19, in_.ceg.logical("lepes3"), m_);
    if (start.in_force) c_.startjel = "01";
    c_.t_ny33al1 = Decimal(); // the net-wage preservation yields nothing
    if (!start.amount.is_zero()) {
        c_.start00a = start.start00a;
        c_.start15a = start.start15a;
        c_.start25a = start.start25a;
        c_.t_ny33tip = Decimal(21);
        in.record_type = 21;
    }
    const Lap12Result best = lap12(in, m_);
    const Decimal s = start.amount, a = best.best.amount;
    if ((s + a).is_zero()) {
        c_.alap12 = best.alap12;
    } else if (s.abs() >= a.abs()) {
        c_.alap12 = Decimal();
        c_.t_ny33tip = Decimal(21);
    } else {
        c_.alap12 = alap4x(in, c_.mt_ny33al, best.best.code).capped;
        c_.t_ny33tip = Decimal(best.best.type);
        c_.t_ny33al1 = c_.start00a = c_.start15a = c_.start25a = Decimal();
    }
}

// 27. Item 161 of the firms that compute it from the wages.
void Calculation::item161() {
    Item161Inputs in;
    in.bkod = c_.bkod;
    for (std::size_t s = 0; s < in.berft.size(); ++s)
        in.berft[s] = c_.berft[s].round();
    in.bkodmax = c_.bkodmax;
    in.berido = c_.xberido;
    in.mozber = c_.xmozber;
    in.bszber = c_.xbszber;
    in.berszab = c_.xberszab;
    in.berfizun = c_.xberfizun;
    in.bertvtav = c_.xbertvtav;
    in.eho27a = c_.meho27a;
    in.eho10a = c_.meho10a;
    in.k22 = in_.kkonst.num("k22");
    const std::string adoig = in_.ceg.str("adoig");
    if (!item54_firm(adoig)) return;
    in.first_row = timedata::month_pay_item(db_, key_, 161);
    const auto r = alufe(adoig, in);
    if (!r) return;
    c_.berft[static_cast<std::size_t>(r->slot)] = r->amount;
    c_.meho27a = r->eho27a;
    c_.meho10a = r->eho10a;
    if (in.first_row)
        write_fields(db_, "potlek", in.first_row->recno,
                     {{"eho27", r->eho27}, {"eho10", r->eho10}});
    store::Cursor h = db_.cursor("havi");
    h.go(c_.hrc);
    write_fields(db_, "havi", c_.hrc, {{"jut25", h.num("jut25") + r->jut25_add}});
}

// 30. The social contribution tax of the stored record, by kind.
void Calculation::szocho_display() {
    if (!in_.ceg.logical("lepes5") || in_.ceg.logical("kiva")) return;
    store::Cursor b = db_.cursor("ber");
    b.go(ber_recno_);
    const RecordValues ber = RecordValues::read(b);
    const SzochoRecord r = SzochoRecord::read(ber, fotorzs_, in_.tkieg, in_.kkonst);
    std::string lines;
    auto line = [&lines](const char* label, Decimal v) {
        if (!v.is_zero()) lines += std::string(label) + shown_number(v) + "\n";
    };
    line("Kedvezmények nélküli alap= ", r.t_ny33al);
    static const std::pair<const char*, const char*> k_codes[] = {
        {"ADMX", "Kedvezmények nélküli adó= "},
        {"ST27", "START 22% kedvezmény= "},
        {"ST17", "START 17% kedvezmény= "},
        {"ST07", "START 07% kedvezmény= "},
        {"NETT", "Nettó bér megőrzése= "},
        {"REHA", "Rehabilitációs kedv= "},
        {"MEGV", "Megváltozott mk.váll.kedv= "},
        {"KOZF", "Közfoglalk. kedv= "},
        {"RESZ", "Részmunkaidős kedv= "},
        {"F9SZ", "FEOR kedv.= "},
        {"MEZG", "Mezőg.fogl.= "},
        {"P180", "25 év alatti pk.bizt<180= "},
        {"PEGY", "25 év alatti pk.egyéb mv= "},
        {"OREG", "55 év feletti munkav.= "},
        {"TART", "Tartósan álláskereső= "},
        {"GYES", "GYES,GYED,GYET után fogl.= "},
        {"FADO", "Fizetendő adó= "}};
    for (const auto& [code, label] : k_codes)
        line(label, kedv12(code, r));
    if (lines.empty())
        m_.show("KÖZLEMÉNY", "SZOCHO alap,kedv. nem volt.");
    else
        m_.show("SZOCHO SZÁMITÁS", lines);
}

void Calculation::store_results() {
    const RecordValues& ber = in_.ber;
    item161();
    // The same fields for every employee, so that the write is prepared once per run.
    std::vector<std::string> names;
    std::vector<Value> out;
    auto add = [&](std::string f, Value v) {
        names.push_back(std::move(f));
        out.push_back(std::move(v));
    };
    auto put = [&add](const char* f, Value v) { add(f, std::move(v)); };
    for (int n = 0; n < k_slots; ++n) {
        const auto s = static_cast<std::size_t>(n);
        const bool used = n <= c_.bkodmax;
        add("bkod" + std::to_string(n), Decimal(used ? c_.bkod[s] : 0));
        add("berft" + std::to_string(n), used ? c_.berft[s].round() : Decimal());
    }
    for (std::size_t n = 0; n < 12; ++n) {
        const bool used = n < deduction_slots_.size();
        add("levkod" + std::to_string(n), Decimal(used ? deduction_slots_[n].first : 0));
        add("levert" + std::to_string(n), used ? deduction_slots_[n].second : Decimal());
    }
    put("berido", c_.xberido);
    put("berfizun", c_.xberfizun);
    put("berszab", c_.xberszab);
    put("bertan", c_.xbertan);
    put("bertvtav", c_.xbertvtav);
    put("bszber", c_.xbszber);
    put("alloft", c_.xalloft);
    put("mozber", c_.xmozber);
    put("tvdij", c_.xtvdij);
    put("bber", c_.xbber);
    put("oszjar", c_.xoszjar);
    put("tbalap", c_.xtbalap);
    put("tb3alap", c_.xtb3alap);
    put("mvalap", c_.xtb3alap);
    put("t_ny33al", c_.mt_ny33al);
    put("ny33alap", c_.mny33alap);
    put("ny5alap", in_.tkieg.num("bizt") == Decimal(2) ? c_.mny5alap : Decimal());
    put("alap12", c_.alap12);
    put("t_ny33tip", c_.t_ny33tip);
    put("t_ny33al1", c_.t_ny33al1);
    put("start00a", c_.start00a);
    put("start15a", c_.start15a);
    put("start25a", c_.start25a);
    put("startjel", c_.startjel);
    put("f9sz", Decimal());
    put("munalap",
        std::max(Decimal(), c_.w6 - c_.start15a - c_.start25a - c_.start00a - ber.num("takalap")));
    put("eg11alap", c_.meg11alap);
    put("ny15alap", c_.mny15alap);
    put("ekhoalap", c_.mekhoalap);
    put("e04alap", c_.me04alap);
    put("eho27a", c_.meho27a);
    put("eho10a", c_.meho10a);
    put("eho27b", c_.meho27b);
    put("csjalap", c_.xcsjalap);
    put("jovado", c_.xjovado);
    put("kado", c_.xkado);
    put("szaksz", c_.xszaksz);
    put("ny8ft", c_.xny8ft);
    put("ny2ft", c_.xny2ft);
    put("ny6ft", Decimal());
    put("kidft", c_.xkidft);
    put("kimft", c_.xkimft);
    put("tb3ft", c_.xtb3ft);
    put("tb2ft", c_.xtb2ft);
    put("munjar", c_.xmunjar);
    put("valljar", c_.xvalljar);
    put("ekhoft", c_.xekhoft);
    put("eujar", c_.ado54);
    put("tdat", today_);
    const bool hours = ber.str("berkod1") == "19" && !in_.schedule.standard_type();
    if (hours) put("ledora", c_.xledora);
    const Rounded r = kerekit(c_.xkifiz);
    put("kifiz", r.kifiz);
    put("kerek", r.kerek);
    run_.writer(hours ? "ber results and hours" : "ber results", "ber", names)
        .write(ber_recno_, out);
    run_.cimlet().write(key_, r.kifiz);
    run_.writer("havi results", "havi", {"nemfiz4", "nemfiz3", "nemfiz10"})
        .write(c_.hrc, {c_.xnemfiz4, c_.xnemfiz3, c_.xnemfiz10});
}

} // namespace

namespace {

CalcResult refusal(std::string text, const CalcOptions& options) {
    CalcResult refused;
    refused.stop_title = "HIBA";
    refused.stop_text = std::move(text);
    refused.shown.push_back({refused.stop_title, refused.stop_text});
    if (options.ui) options.ui->message(refused.stop_title, refused.stop_text);
    return refused;
}

} // namespace

CalcResult bersz(store::Database& db, std::string_view cazon, std::string_view evho,
                 std::string_view azon, const CalcOptions& options) {
    const auto month = YearMonth::parse_evho(evho);
    if (!month) return refusal("Hibás hónap: " + std::string(evho), options);
    std::optional<FirmMonthContext> run;
    try {
        run.emplace(db, cazon, *month);
    } catch (const std::exception& e) {
        // A failure of the store or of stored data stops the employee; nothing is written.
        return refusal(e.what(), options);
    }
    return bersz(*run, azon, options);
}

CalcResult bersz(FirmMonthContext& run, std::string_view azon, const CalcOptions& options) {
    // The key as stored: the firm code, then the person number blank-padded to 12, so the
    // automatic numbering's "000001" is as good a number as twelve digits.
    const std::string& firm = run.cazon();
    const std::string given = text::trim(azon);
    const std::string number = text::trim(text::substr(given, schema::k_cazon_width));
    const std::string key = text::pad_right(given, schema::k_azon_width);
    if (text::width(given) > static_cast<std::size_t>(schema::k_azon_width) || number.empty())
        return refusal("Hibás dolgozói azonosító: " + given, options);
    if (text::left(given, schema::k_cazon_width) != firm ||
        text::width(firm) != schema::k_cazon_width)
        return refusal("A dolgozó (" + given + ") nem a(z) " + firm + " cég dolgozója.", options);
    Calculation calc(run, key, options);
    return calc.run();
}

} // namespace dax::engine
