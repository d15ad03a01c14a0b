/*
 * Builds yearly wage cards: for each employee a set of lines with twelve month columns and a
 * total. `wage_card_run` reads what is common to all cards, and `EmployeeYearReader` gathers one
 * employee's records by month. `wage_card` passes both to `CardBuilder`, which walks the card's
 * line definitions, turns code rules into one line per code and drops amount lines that come to
 * zero. `build_wage_cards` drives this over a list of record numbers, holds the finished cards in
 * memory and writes them in one transaction after reading has ended.
 */
#include "cards/wage_card.h"

#include "cards/card_records.h"

#include <algorithm>

#include "core/text.h"
#include "engine/firm_rules.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"
#include "setup/pay_item_parameters.h"

namespace dax::cards {

namespace store = platform::store;
using engine::RecordValues;

namespace {

// The separator lines' caption: the character of code 1.
const std::string k_separator(1, '\x01');
constexpr const char* k_fund_caption = "Mp.tag (PSZÁF kód)..";

std::string first(std::string_view s, std::size_t n) {
    return text::left(s, n);
}

// The code rules' lines of `berkod` and `levkod`, read once per run.
void read_code_lines(store::Database& db, WageCardRun& run) {
    setup::PayItemParameters matrix(db);
    store::Cursor b = db.cursor("berkod");
    for (b.go_top(); !b.eof(); b.skip()) {
        const std::string kod = b.str("kod");
        Decimal n;
        // Lines whose code is not a number can't be matched to the numeric slots of a pay record
        // and are passed over.
        if (!Decimal::try_parse(text::trim(kod), n)) continue;
        const int code = static_cast<int>(n.to_int());
        const std::string megn = b.str("megn");
        const std::string me = text::trim(b.str("me"));
        // Right-aligned to the full width, because the card compares this text with the `kod` of
        // the `potlek` records.
        const std::string key = text::pad_left(text::trim(kod), schema::k_berkod_width);
        run.listed[key] = b.logical("jegyzekre");
        // A code can be listed here and also stand among the gross or other items below, as the
        // two choices are independent. Units beginning with F are kept out of this list.
        if (b.logical("jegyzekre") && !text::starts_with(me, "F"))
            run.listed_items.push_back({key, code, text::trim(megn) + "(" + me + ")...:"});
        const auto params = matrix.params(code);
        (params && params->flag("bberplus") ? run.gross_items : run.other_items)
            .push_back({key, code, megn});
    }
    store::Cursor l = db.cursor("levkod");
    for (l.go_top(); !l.eof(); l.skip()) {
        const std::string kod = l.str("kod");
        Decimal n;
        // A line is kept even if its code is not a number: deductions are matched by the text, not
        // by the number.
        Decimal::try_parse(text::trim(kod), n);
        run.deductions.push_back({text::pad_left(text::trim(kod), schema::k_levkod_width),
                                  static_cast<int>(n.to_int()), l.str("megn")});
    }
    store::Cursor t = db.cursor("tvok");
    for (t.go_top(); !t.eof(); t.skip()) {
        run.berbe[t.str("kod")] = static_cast<int>(t.num("berbe").to_int());
        run.tbkod[t.str("kod")] = t.str("tbkod");
    }
}

const std::array<std::string, 14> k_bkod = [] {
    std::array<std::string, 14> a;
    for (int n = 0; n < 14; ++n)
        a[static_cast<std::size_t>(n)] = "bkod" + std::to_string(n);
    return a;
}();
const std::array<std::string, 14> k_berft = [] {
    std::array<std::string, 14> a;
    for (int n = 0; n < 14; ++n)
        a[static_cast<std::size_t>(n)] = "berft" + std::to_string(n);
    return a;
}();
const std::array<std::string, 12> k_levkod = [] {
    std::array<std::string, 12> a;
    for (int n = 0; n < 12; ++n)
        a[static_cast<std::size_t>(n)] = "levkod" + std::to_string(n);
    return a;
}();
const std::array<std::string, 12> k_levert = [] {
    std::array<std::string, 12> a;
    for (int n = 0; n < 12; ++n)
        a[static_cast<std::size_t>(n)] = "levert" + std::to_string(n);
    return a;
}();

// Whether pay-item `code` stands in one of the pay record's 14 slots (karok).
bool karok(const CardMonth& m, int code) {
    return std::find(m.bkod.begin(), m.bkod.end(), code) != m.bkod.end();
}

// A code may fill several slots. With codes 5, 8, 5 and amounts 100, 20, 30, code 5 gives 130.
Decimal pay_item_sum(const CardMonth& m, int code) {
    Decimal sum;
    for (std::size_t n = 0; n < m.bkod.size(); ++n)
        if (m.bkod[n] == code) sum += m.berft[n];
    return sum;
}

// The deduction slots whose code, written in three characters, begins with `kod` (two).
Decimal deduction_sum(const CardMonth& m, std::string_view kod) {
    // Slot code 123 becomes "123" and matches `kod` "12"; 45 becomes " 45" and matches " 4". The
    // last digit plays no part.
    Decimal sum;
    for (std::size_t n = 0; n < m.levkod.size(); ++n) {
        // Zero marks an empty slot; written in three characters it would match a blank `kod`.
        if (m.levkod[n] == 0) continue;
        if (text::starts_with(text::pad_left(std::to_string(m.levkod[n]), 3), kod))
            sum += m.levert[n];
    }
    return sum;
}

const AbsenceKind* absence_kind(std::string_view field) {
    for (const AbsenceKind& k : absence_kinds())
        if (k.field == field) return &k;
    return nullptr;
}

// The last five characters of the date as yyyy.mm.dd: "03.05".
std::string month_day(Date d) {
    return d.empty() ? std::string() : text::right(d.str(), 5);
}

// A line of the card with the code rules resolved: the concrete caption and code.
struct Resolved {
    const WageCardLine* line;
    std::string caption;
    std::string kod; // pay-item or deduction code of the rule lines
    int code = 0;
};

// Makes the card of one employee. It keeps references to the year's data and the run, so both have
// to outlive it, and `build` moves the lines out, so an object serves for one card.
class CardBuilder {
public:
    CardBuilder(const EmployeeYear& e, const WageCardRun& run)
        : e_(e), run_(run), who_{e.fotorzs, run} {
        // `last_month` has to be 0 to 12, the size of the array. Later months stay unfilled and no
        // line reads them.
        for (int m = 1; m <= run.last_month; ++m)
            months_[static_cast<std::size_t>(m - 1)] = month(m);
    }

    std::vector<CardLine> build() {
        for (const WageCardLine& l : wage_card_lines()) {
            // The firm's rule decides between two sets of lines: with `hours_from_items` the
            // `Others` lines fall away, without it the `HoursFromItems` lines do.
            if (l.firms == CardFirms::HoursFromItems && !run_.hours_from_items) continue;
            if (l.firms == CardFirms::Others && run_.hours_from_items) continue;
            // Stays null for a plain line, which is added once under its own caption. Otherwise
            // the line is a pattern, added for each code of the chosen list; an empty list gives
            // no line.
            const std::vector<CodeLine>* codes = nullptr;
            switch (l.source.kind) {
            case CardSource::Kind::ListedItems:
                codes = &run_.listed_items;
                break;
            case CardSource::Kind::GrossItems:
                codes = &run_.gross_items;
                break;
            case CardSource::Kind::OtherItems:
                codes = &run_.other_items;
                break;
            case CardSource::Kind::DeductionCodes:
                codes = &run_.deductions;
                break;
            default:
                break;
            }
            if (!codes) {
                add({&l, std::string(l.caption), {}, 0});
                continue;
            }
            for (const CodeLine& c : *codes)
                add({&l, c.caption, c.kod, c.code});
        }
        return std::move(lines_);
    }

private:
    CardMonth month(int m) const {
        CardMonth cm;
        cm.month = m;
        cm.key = text::trim_right(e_.fotorzs.str("azon"));
        cm.key = text::pad_right(cm.key, schema::k_azon_width) + std::to_string(run_.year) +
                 text::two_digits(m);
        if (auto it = e_.ber.find(m); it != e_.ber.end()) {
            cm.ber = &it->second;
            for (std::size_t n = 0; n < 14; ++n) {
                cm.bkod[n] = static_cast<int>(cm.ber->num(k_bkod[n]).to_int());
                cm.berft[n] = cm.ber->num(k_berft[n]);
            }
            for (std::size_t n = 0; n < 12; ++n) {
                cm.levkod[n] = static_cast<int>(cm.ber->num(k_levkod[n]).to_int());
                cm.levert[n] = cm.ber->num(k_levert[n]);
            }
        }
        // The first record stands for the month. It becomes `havi_own` only if its `torthavi` is
        // blank, and the `Havi` lines take their amounts and labels from `havi_own` alone.
        if (auto it = e_.havi.find(m); it != e_.havi.end() && !it->second.empty()) {
            cm.havi = &it->second.front();
            if (text::is_blank(cm.havi->str("torthavi"))) cm.havi_own = cm.havi;
        }
        cm.tkieg = month_settings(e_.tkieg, m);
        if (auto it = e_.items.find(m); it != e_.items.end()) cm.items = it->second;
        if (auto it = e_.absences.find(m); it != e_.absences.end()) cm.absences = it->second;
        return cm;
    }

    // Decides whether a line is tried at all. The flags for `Havi` and `Potlek` are set by any
    // record of the employee, also one outside the card's year.
    bool table_has_rows(CardTable t) const {
        switch (t) {
        case CardTable::Ber:
            return !e_.ber.empty();
        case CardTable::Havi:
            return e_.any_havi;
        case CardTable::Potlek:
            return e_.any_items;
        }
        return false;
    }

    // The month's value of the line, nullopt when the month has no record for it.
    Decimal value(const Resolved& r, const CardMonth& m) const {
        const WageCardLine& l = *r.line;
        if (l.table == CardTable::Potlek) {
            // The item counts only if the month's pay record also has the code in a slot; of
            // several items with that code the first is used.
            if (!m.ber || !karok(m, r.code)) return Decimal();
            for (const CardItem& i : m.items)
                if (i.kod == r.kod) return i.ft;
            return Decimal();
        }
        if (l.table == CardTable::Havi)
            return m.havi_own ? m.havi_own->num(l.source.name) : Decimal();
        if (!m.ber) return Decimal();
        switch (l.mode) {
        case CardMode::SickPayBase:
            return m.ber->num("tb3alap");
        case CardMode::PayItems:
            return pay_item_sum(m, r.code);
        case CardMode::Deductions:
            return deduction_sum(m, r.kod);
        default:
            break;
        }
        // Reached by lines with none of the modes above: the value is either computed from the
        // month and the employee, or read from the named field.
        if (l.source.kind == CardSource::Kind::Computed) return l.source.value(m, who_);
        return m.ber->num(l.source.name);
    }

    void add(const Resolved& r) {
        const WageCardLine& l = *r.line;
        if (!table_has_rows(l.table)) return;
        // Separators are added before the zero test below, which would drop them as they have no
        // amounts.
        if (l.mode == CardMode::Separator) {
            CardLine s;
            s.rm = l.rm;
            s.jogcim = k_separator;
            s.ur = true;
            if (l.table == CardTable::Havi) {
                // Twelve entries, since the writer indexes all of them once `mp` is not empty;
                // months after the last one stay blank.
                s.mp.assign(12, std::string());
                for (int m = 1; m <= run_.last_month; ++m) {
                    const CardMonth& cm = months_[static_cast<std::size_t>(m - 1)];
                    s.mp[static_cast<std::size_t>(m - 1)] =
                        "    " + (cm.havi_own ? cm.havi_own->str("mpaz") : std::string());
                }
                s.mpszov = first(k_fund_caption, 18);
            }
            lines_.push_back(std::move(s));
            return;
        }
        CardLine c;
        c.rm = l.rm;
        c.jogcim = first(r.caption, 20);
        // Set only for plain `ber` fields that stand for an absence, and only if the run asks for
        // detail.
        const AbsenceKind* kind = run_.absence_detail && l.table == CardTable::Ber &&
                                          l.source.kind == CardSource::Kind::Field &&
                                          l.mode == CardMode::Value
                                      ? absence_kind(l.source.name)
                                      : nullptr;
        for (int m = 1; m <= run_.last_month; ++m) {
            const CardMonth& cm = months_[static_cast<std::size_t>(m - 1)];
            const Decimal v = value(r, cm);
            c.ho[static_cast<std::size_t>(m - 1)] = v;
            c.osszesen += v;
            if (kind && !v.is_zero()) absence_detail(*kind, cm, v, c);
        }
        // A line whose total is zero is left out, and so adds nothing to a subtotal and can't
        // start one.
        if (c.osszesen.is_zero()) return;
        lines_.push_back(c);
        if (!text::is_blank(l.group)) subtotal(std::string(l.group), c);
    }

    // Adds one piece per matching period and collects them over the months: March 5 to 9 with
    // value 5 gives "03.05-03.09=5nap;".
    void absence_detail(const AbsenceKind& kind, const CardMonth& m, Decimal v, CardLine& c) const {
        c.tvsor1 = kind.text;
        for (const CardAbsence& a : m.absences) {
            const auto it = run_.berbe.find(a.kod);
            if (it == run_.berbe.end() || it->second != kind.berbe) continue;
            c.tvsor2 += month_day(a.tol) + "-" + month_day(a.ig) + "=" + v.round().str(0) + "nap;";
        }
    }

    // The subtotal line is put in right behind the first kept line of its group, and later lines
    // of the group add to it in place. The map holds positions, not pointers, because `lines_` may
    // move its elements as it grows.
    void subtotal(const std::string& group, const CardLine& c) {
        auto it = subtotals_.find(group);
        if (it == subtotals_.end()) {
            CardLine s;
            s.rm = group;
            s.jogcim = group == "GG" ? k_other_total : k_deduction_total;
            lines_.push_back(std::move(s));
            it = subtotals_.emplace(group, lines_.size() - 1).first;
        }
        CardLine& s = lines_[it->second];
        // The total is summed anew from the months. With 100 in January from one line and 50 from
        // the next, January is 150 and so is the total; adding to the old total would give 250.
        s.osszesen = Decimal();
        for (int m = 0; m < run_.last_month; ++m) {
            s.ho[static_cast<std::size_t>(m)] += c.ho[static_cast<std::size_t>(m)];
            s.osszesen += s.ho[static_cast<std::size_t>(m)];
        }
    }

    const EmployeeYear& e_;
    const WageCardRun& run_;
    CardEmployee who_;
    std::array<CardMonth, 12> months_;
    std::vector<CardLine> lines_;
    std::map<std::string, std::size_t> subtotals_;
};

} // namespace

// `build_wage_cards` sets these columns by name, so the two have to change together. Both indexes
// end in `rm`, which keeps the lines of a card in order; `dnev` puts `rmez` before the name.
store::TableDef wage_card_table(const std::string& name) {
    using store::C;
    using store::D;
    using store::N;
    std::vector<store::FieldDef> f = {C("jogcim", 20)};
    for (int m = 1; m <= 12; ++m)
        f.push_back(N("ho_" + text::two_digits(m), 10));
    for (store::FieldDef d : {N("osszesen", 10),
                              C("nevind", 30).cut(),
                              C("rmez", 30),
                              C("rm", 2),
                              C("azon", 15),
                              N("fotrc", 5),
                              C("dnev", 32).cut(),
                              C("taj", 9),
                              C("adosz", 11),
                              N("besber1", 8),
                              D("belep"),
                              C("khely", 7),
                              C("fh", 6),
                              C("gyhely", 6),
                              C("cegnev", 40).cut(),
                              N("ur", 1),
                              C("ev", 4),
                              C("irsz", 4),
                              C("varos", 20).cut(),
                              C("utca", 20).cut(),
                              C("adoig", 11),
                              C("torzs", 9).cut(),
                              D("szido"),
                              D("kilepdat"),
                              C("anev", 32).cut(),
                              C("szhely", 30),
                              C("tvsor1", 30),
                              C("tvsor2", 120)})
        f.push_back(d);
    for (int m = 1; m <= 12; ++m)
        f.push_back(C("mp_" + text::two_digits(m), 10));
    f.push_back(C("mpszov", 18));
    return {name, f, {{"azon", "azon+rm"}, {"dnev", "rmez+nevind+azon+rm"}}};
}

// Probes from December down and stops at the first month with a record: if March is the last, the
// probes for 12 to 4 fail and 3 is returned. 0 means no record in the year.
int last_payroll_month(store::Database& db, std::string_view cazon, int year) {
    store::Cursor b = db.cursor("ber");
    b.set_order("datum");
    b.read_fields({"azon"});
    const std::string firm = text::pad_right(cazon, schema::k_cazon_width);
    for (int m = 12; m >= 1; --m)
        if (b.seek(firm + std::to_string(year) + text::two_digits(m))) return m;
    return 0;
}

WageCardRun wage_card_run(store::Database& db, std::string_view cazon, int year, int last_month,
                          Date today) {
    WageCardRun run;
    run.cazon = std::string(cazon);
    run.year = year;
    run.last_month = last_month;
    run.today = today;
    const std::string firm = text::pad_right(cazon, schema::k_cazon_width);
    run.ceg = RecordValues::seek(db, "ceg", "cazon", firm);
    store::Cursor k = db.cursor("kkonst");
    k.go_top();
    run.kkonst = RecordValues::read(k);
    run.firm = payslips::firm_lines(db, cazon);
    // Depends on `ceg` being read first, since the rule is decided by its `adoig`.
    run.hours_from_items = engine::hours_from_items_firm(run.ceg.str("adoig"));
    read_code_lines(db, run);
    return run;
}

EmployeeYearReader::EmployeeYearReader(store::Database& db, int year)
    : year_(year), ber_(db.cursor("ber")), havi_(db.cursor("havi")), tkieg_(db.cursor("tkieg")),
      potlek_(db.cursor("potlek")), tavol_(db.cursor("tavol")) {
    // `each_of_employee` goes by the employee code, so each table is put in `azon` order.
    for (store::Cursor* c : {&ber_, &havi_, &tkieg_, &potlek_, &tavol_})
        c->set_order("azon");
    // `read` takes no other columns from these two tables, whereas the records of the other three
    // are passed on as `RecordValues`.
    potlek_.read_fields({"azon", "kod", "ft", "ora"});
    tavol_.read_fields({"azon", "kod", "tol", "ig"});
}

EmployeeYear EmployeeYearReader::read(const RecordValues& fotorzs) {
    EmployeeYear e;
    e.fotorzs = fotorzs;
    const std::string azon = text::pad_right(fotorzs.str("azon"), schema::k_azon_width);
    const std::string year = std::to_string(year_);
    each_of_employee(ber_, azon, [&] {
        // A second record of the same month replaces the first; `havi` below keeps them all, in
        // the order read.
        if (const int m = card_month(ber_, year)) e.ber[m] = RecordValues::read(ber_);
    });
    each_of_employee(havi_, azon, [&] {
        e.any_havi = true;
        if (const int m = card_month(havi_, year)) e.havi[m].push_back(RecordValues::read(havi_));
    });
    each_of_employee(tkieg_, azon, [&] {
        if (const int m = card_month(tkieg_, year)) e.tkieg[m] = RecordValues::read(tkieg_);
    });
    each_of_employee(potlek_, azon, [&] {
        e.any_items = true;
        if (const int m = card_month(potlek_, year))
            e.items[m].push_back({potlek_.str("kod"), potlek_.num("ft"), potlek_.num("ora")});
    });
    each_of_employee(tavol_, azon, [&] {
        if (const int m = card_month(tavol_, year))
            e.absences[m].push_back({tavol_.str("kod"), tavol_.date("tol"), tavol_.date("ig")});
    });
    return e;
}

// Settings hold until the next ones. With records for months 3 and 7, month 5 gets those of 3 and
// month 7 its own; month 1 has none before it and gets the first, those of 3. The pointer leads
// into the map, so the map has to outlive it. An empty map gives nullptr.
const RecordValues* month_settings(const std::map<int, RecordValues>& tkieg, int m) {
    auto t = tkieg.upper_bound(m);
    if (t != tkieg.begin()) return &std::prev(t)->second;
    return tkieg.empty() ? nullptr : &tkieg.begin()->second;
}

std::vector<CardLine> wage_card(const EmployeeYear& e, const WageCardRun& run) {
    if (e.ber.empty()) return {};
    return CardBuilder(e, run).build();
}

// Works in two phases: all cards are read and computed first, then the table is created and
// filled, so memory use grows with the number of employees. Cards are written in the order of
// `employees`, and the return value counts cards, not lines.
long build_wage_cards(store::Database& db, const WageCardRun& run, const std::string& name,
                      const std::vector<std::int64_t>& employees,
                      const std::function<void(const std::string&)>& progress) {
    struct Card {
        CardPerson person;
        std::vector<CardLine> lines;
    };
    std::vector<Card> cards;
    {
        store::ReadingRun reading(db);
        store::Cursor f = db.cursor("fotorzs");
        store::Cursor fiz = db.cursor("fizhkod");
        fiz.set_order("kod");
        store::Cursor feor = db.cursor("tfeor");
        feor.set_order("azon");
        EmployeeYearReader reader(db, run.year);
        for (const std::int64_t recno : employees) {
            f.go(recno);
            if (f.eof()) continue;
            const RecordValues fotorzs = RecordValues::read(f);
            EmployeeYear year = reader.read(fotorzs);
            // Tested before the progress call, so people without pay in the year are neither shown
            // nor counted.
            if (year.ber.empty()) continue;
            Card card;
            CardPerson& p = card.person;
            p.azon = f.str("azon");
            p.dnev = payslips::person_name(f);
            if (progress) progress(p.dnev);
            p.anev = mother_name(f);
            p.nevind = f.str("nevind");
            p.taj = f.str("taj");
            p.adosz = f.str("adosz");
            p.szhely = f.str("szhely");
            p.fh = f.str("fh");
            p.gyhely = f.str("gyhely");
            p.besber1 = f.num("besber1");
            p.fotrc = Decimal(recno);
            p.belep = f.date("belep");
            p.kilepdat = f.date("kilepdat");
            p.szido = f.date("szido");
            const std::string key = text::pad_right(p.azon, schema::k_azon_width);
            // Accepted only if the key found begins with the full employee code; otherwise `khely`
            // stays empty.
            if (feor.seek(key) && feor.key().starts_with(key)) p.khely = feor.str("khely");
            // Only in place order does `rmez` get a value. As the front part of the index `dnev`
            // it groups the cards by `fh`; left empty, the order is by `nevind`.
            if (run.place_order) {
                std::string megn;
                if (fiz.seek_exact(text::pad_right(run.cazon, schema::k_cazon_width) +
                                   text::pad_right(p.fh, schema::k_gyhely_width)))
                    megn = text::trim(fiz.str("megn"));
                p.rmez = text::pad_right(p.fh, schema::k_gyhely_width) + " " + megn;
            }
            card.lines = wage_card(year, run);
            cards.push_back(std::move(card));
            reading.renew();
        }
    }
    db.create_work_table(wage_card_table(name));
    store::Cursor w = db.cursor(name);
    store::Transaction tx(db);
    // One row object is filled again for each line and keeps what was set before. Columns of a
    // line must therefore be set every time, even to nothing, or the value of the line above would
    // be carried on.
    store::NewRow row(w);
    const std::string ev = std::to_string(run.year);
    // The positions of the 24 month columns are looked up once, not for each line.
    std::array<int, 12> ho{}, mp{};
    for (int m = 0; m < 12; ++m) {
        ho[static_cast<std::size_t>(m)] = row.position("ho_" + text::two_digits(m + 1));
        mp[static_cast<std::size_t>(m)] = row.position("mp_" + text::two_digits(m + 1));
    }
    for (const Card& card : cards) {
        const CardPerson& p = card.person;
        // The columns of every line of the card, set once per card.
        for (const auto& [field, value] :
             std::initializer_list<std::pair<const char*, store::Value>>{
                 {"azon", p.azon},
                 {"fotrc", p.fotrc},
                 {"dnev", p.dnev},
                 {"anev", p.anev},
                 {"nevind", p.nevind},
                 {"besber1", p.besber1},
                 {"belep", p.belep},
                 {"taj", p.taj},
                 {"kilepdat", p.kilepdat},
                 {"szido", p.szido},
                 {"adosz", p.adosz},
                 {"cegnev", run.firm.cegnev},
                 {"ev", ev},
                 {"irsz", run.firm.irsz},
                 {"varos", run.firm.varos},
                 {"utca", run.firm.street()},
                 {"adoig", run.firm.adoig},
                 {"torzs", run.firm.torzs},
                 {"szhely", p.szhely},
                 {"fh", p.fh},
                 {"khely", p.khely},
                 {"gyhely", p.gyhely},
                 {"rmez", p.rmez}})
            row.set(field, value);
        for (const CardLine& l : card.lines) {
            row.set("rm", l.rm);
            row.set("jogcim", l.jogcim);
            for (std::size_t m = 0; m < 12; ++m)
                row.set(ho[m], l.ho[m]);
            row.set("osszesen", l.osszesen);
            row.set("ur", Decimal(l.ur ? 1 : 0));
            row.set("tvsor1", l.tvsor1);
            row.set("tvsor2", l.tvsor2);
            // A line without labels writes blanks, which clears those of a separator written
            // before it.
            for (std::size_t m = 0; m < 12; ++m)
                row.set(mp[m], l.mp.empty() ? std::string() : l.mp[m]);
            row.set("mpszov", l.mpszov);
            w.append(row);
        }
    }
    tx.commit();
    return static_cast<long>(cards.size());
}

} // namespace dax::cards
