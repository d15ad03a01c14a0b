/*
 * Works out a person's pension record sheet for a date range and writes it as a work table for
 * printing. A builder reads all records the person has in the firm, gives each payroll month a
 * sheet code, marks the covered days per code and turns runs of marked days into periods. Amounts
 * are then summed into those periods, and the months cut by the range ends are prorated. The
 * finished sheet is a plain value; the writing function takes it and produces one table row per
 * period, with the absences, hours, occupations, funds and pensions of the same code as memo
 * texts.
 */
#include "cards/pension_record_sheet.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>

#include "certificates/leaver_papers.h"
#include "core/text.h"
#include "engine/record_values.h"
#include "engine/szocho_by_kind.h"
#include "schema/widths.h"
#include "timedata/firm_employees.h"

namespace dax::cards {

namespace store = platform::store;
using certificates::WorkRow;
using engine::RecordValues;

std::string scheme_text(const std::string& kod) {
    static const std::map<std::string, std::string> texts = {{"01", "START kártyás"},
                                                             {"02", "EKHO-s ként adózó"},
                                                             {"03", "Tartós álláskereső"},
                                                             {"05", "START+"},
                                                             {"06", "START EXTRA"}};
    // A code outside the list, the blank one included, gives an empty text, so a row without a
    // scheme prints none.
    const auto it = texts.find(kod);
    return it == texts.end() ? "" : it->second;
}

namespace {

// Parsed from text, so that the rates are exact decimals and not rounded binary fractions.
const Decimal k_ten = Decimal::parse("0.10");
const Decimal k_fifteen = Decimal::parse("0.15");
const Decimal k_twenty = Decimal::parse("0.20");

// One payroll month of one of the person's records.
struct PayMonth {
    // The whole pay record is kept, because the code may be formed a second time and the amounts
    // are read from it much later.
    RecordValues ber;
    int year = 0, month = 0;
    std::string code; // sheet code, blank when none
};

// One of the person's employee records with its payroll months in month order.
struct PersonRecord {
    RecordValues fotorzs;
    std::string azon;
    std::vector<PayMonth> months;
};

// The marks of one sheet code over the days of the range start's year.
struct DayMarks {
    // Index 0 is January 1 and both vectors have one slot per day of the year. `tbkod` has a
    // meaning only while absences are being marked.
    std::vector<bool> ok;
    std::vector<std::string> tbkod;
};

// Holds the state of a single sheet. The steps pass data through `records_`, `marks_`, `periods_`
// and `sheet_`, so each step relies on the earlier ones having run, and a builder serves for one
// build.
class SheetBuilder {
public:
    // `year_`, `jan1_` and `days_` are each computed from the member before, so their declaration
    // order must stay as it is. `days_` is 365, or 366 in a leap year.
    SheetBuilder(store::Database& db, const std::string& cazon, const std::string& azon, Date mtol,
                 Date mig)
        : db_(db), firm_(text::pad_right(cazon, schema::k_cazon_width)),
          azon_(text::pad_right(azon, schema::k_azon_width)), mtol_(mtol), mig_(mig),
          year_(mtol.year()), jan1_(year_, 1, 1), days_(Date(year_, 12, 31) - jan1_ + 1) {}

    PensionSheet build() {
        read_records();
        bounds();
        mode();
        // With no contributions and no absence the sheet goes back with only its mode and the
        // entry and leaving dates filled.
        if (sheet_.mode == SheetMode::Nothing) return sheet_;
        // The order matters from here on: the absences reuse the day marks that the insurance
        // periods have already consumed, and the amounts need finished periods to be added to.
        insurance_periods();
        absence_periods();
        amounts();
        person_data();
        fund();
        // Copies the periods into the sheet, so the prorating after it changes the rows only;
        // `periods_` keeps the full amounts and day counts for the later steps.
        period_rows();
        prorate_end();
        prorate_start();
        for (const auto& [code, list] : absence_periods_)
            for (const SheetAbsence& a : list)
                sheet_.absences.push_back(a);
        hours();
        occupation();
        pensioner();
        return sheet_;
    }

private:
    store::Database& db_;
    std::string firm_, azon_;
    Date mtol_, mig_;
    int year_;
    Date jan1_;
    long days_;
    std::vector<PersonRecord> records_;
    RecordValues kkonst_;
    PensionSheet sheet_;
    // Used twice, first for insured days and then, after clearing, for absence days.
    std::map<std::string, DayMarks> marks_;
    std::map<std::string, std::vector<SheetPeriod>> periods_; // by code
    std::vector<std::pair<std::string, std::vector<SheetAbsence>>> absence_periods_;

    // The number is the code's place in `sheet_.codes`, counted from 1: with the codes "20 " and
    // "20V", the second has number 2.
    int sorsz(const std::string& code) const {
        const auto it = std::find(sheet_.codes.begin(), sheet_.codes.end(), code);
        return static_cast<int>(it - sheet_.codes.begin()) + 1;
    }
    bool is_chosen(const PersonRecord& r) const { return r.azon == azon_; }
    // The person may have several records in the firm; this is the one the sheet was asked for, or
    // null when it was not read.
    const PersonRecord* chosen() const {
        for (const PersonRecord& r : records_)
            if (is_chosen(r)) return &r;
        return nullptr;
    }

    void read_records() {
        store::Cursor kk = db_.cursor("kkonst");
        kk.go_top();
        kkonst_ = RecordValues::read(kk);
        store::Cursor f = db_.cursor("fotorzs");
        f.set_order("azon");
        // An unknown employee leaves `records_` empty, which later makes the mode `Nothing`.
        if (!f.seek_exact(azon_)) return;
        const std::string taj = f.str("taj");
        // The insurance number is taken before the order changes, since the next seek uses it to
        // find the person's other records.
        f.set_order("taj");
        store::Cursor ber = db_.cursor("ber");
        ber.set_order("azon");
        store::Cursor havi = db_.cursor("havi");
        havi.set_order("azon");
        for (bool more = f.seek_exact(taj); more && !f.eof() && f.str("taj") == taj; f.skip()) {
            const std::string key = f.str("azon");
            // The firm's key is the front part of the employee key, so this drops the person's
            // records in other firms.
            if (!text::starts_with(key, firm_)) continue;
            PersonRecord r;
            r.fotorzs = RecordValues::read(f);
            r.azon = key;
            for (bool b = ber.seek(key); b && !ber.eof() && text::starts_with(ber.str("azon"), key);
                 ber.skip()) {
                PayMonth m;
                m.ber = RecordValues::read(ber);
                const std::string month = ber.str("azon");
                // A pay record's key is the employee key followed by four digits of year and two
                // of month.
                m.year = std::stoi(month.substr(schema::k_azon_width, 4));
                m.month = std::stoi(month.substr(schema::k_azon_width + 4, 2));
                m.code = sheet_code(m.ber, havi);
                r.months.push_back(std::move(m));
            }
            records_.push_back(std::move(r));
        }
    }

    // The letter of the month by the first rule that applies; the mode decides the last rule,
    // so the codes are formed again once it is known.
    std::string sheet_code(const RecordValues& ber, store::Cursor& havi) const {
        std::string ins = text::trim(ber.str("alkmin"));
        // Kind 40 is reported under 53; every later test of the code sees 53.
        if (ins == "40") ins = "53";
        std::string letter = " ";
        const std::string month = ber.str("azon");
        // The full key is compared after the seek, so that a record of another month is not taken
        // for this one.
        const bool child_care = havi.seek(month) && !havi.eof() && havi.str("azon") == month &&
                                havi.num("gyes") + havi.num("gyed") > Decimal();
        const std::string fogjel = ber.str("fogjel1");
        // The order of the tests decides when several apply: kind 20 in a child-care month gives
        // "20D" even if `fogjel1` is "N". With both rates present and no earlier rule met, the
        // same kind gives "208" or "202".
        if (child_care)
            letter = "D";
        else if (fogjel == "N" || fogjel == "L" || fogjel == "G")
            letter = "N";
        else if (ins == "21" || ins == "26" || ins == "36" || ins == "38")
            letter = "V";
        else if (text::trim(ber.str("beskat")).size() == 5)
            letter = "K";
        else if (sheet_.mode == SheetMode::BothRates)
            letter = ber.num("ny8ft") > Decimal() ? "8" : "2";
        // Only a blank kind with a blank letter counts as no code; a blank kind in a child-care
        // month still gives two blanks and "D".
        const std::string code = text::pad_right(ins, 2) + letter;
        return text::is_blank(code) ? "" : code;
    }

    // Takes the earliest entry and the latest leaving date over all the person's records. Empty
    // leaving dates are passed over. Both results decide later whether a cut month is prorated.
    void bounds() {
        bool first = true;
        bool leaving_blank = true;
        for (const PersonRecord& r : records_) {
            const Date b = r.fotorzs.date("belep"), k = r.fotorzs.date("kilepdat");
            if (first || b < sheet_.belep) sheet_.belep = b;
            first = false;
            if (!k.empty()) {
                if (leaving_blank || k > sheet_.kilepdat) sheet_.kilepdat = k;
                leaving_blank = false;
            }
        }
    }

    // Sums the contributions over all payroll months read, not just those in the range. One
    // absence found under a payroll month's key is enough to keep a sheet without contributions.
    void mode() {
        Decimal ny2, ny8;
        bool absence = false;
        store::Cursor tavol = db_.cursor("tavol");
        tavol.set_order("azon");
        for (const PersonRecord& r : records_)
            for (const PayMonth& m : r.months) {
                ny2 += m.ber.num("ny2ft");
                ny8 += m.ber.num("ny8ft");
                if (!absence && tavol.seek(m.ber.str("azon"))) absence = true;
            }
        if ((ny2 + ny8).is_zero() && !absence)
            sheet_.mode = SheetMode::Nothing;
        else if (ny2 > Decimal() && ny8 > Decimal())
            sheet_.mode = SheetMode::BothRates;
        else
            sheet_.mode = SheetMode::Plain;
        // The last letter rule applies in this mode alone, so the codes are formed again only
        // here, before any period is built on them.
        if (sheet_.mode != SheetMode::BothRates) return;
        store::Cursor havi = db_.cursor("havi");
        havi.set_order("azon");
        for (PersonRecord& r : records_)
            for (PayMonth& m : r.months)
                m.code = sheet_code(m.ber, havi);
    }

    // The first and last day of the month's share of the range; nullopt outside the range.
    std::optional<std::pair<Date, Date>> span(const PayMonth& m) const {
        const Date first(m.year, m.month, 1);
        // Only the month number is compared with the range start, so a month of an earlier year
        // can pass. It does no harm: `mark()` clips it away and `amounts()` finds no period that
        // holds it.
        if (first > mig_ || m.month < mtol_.month()) return std::nullopt;
        // For a range from March 10 to June 20, March gives the 10th to the 31st, April and May
        // are whole, and June ends on the 20th.
        Date from = first, to = homax(first);
        if (m.year == mtol_.year() && m.month == mtol_.month()) from = mtol_;
        if (m.year == mig_.year() && m.month == mig_.month()) to = mig_;
        return std::make_pair(from, to);
    }

    // Registers a code at its first use, which fixes its number on the sheet, and sizes its day
    // vectors. The reference stays valid while further codes are added, because map elements do
    // not move.
    DayMarks& marks(const std::string& code) {
        if (std::find(sheet_.codes.begin(), sheet_.codes.end(), code) == sheet_.codes.end())
            sheet_.codes.push_back(code);
        DayMarks& d = marks_[code];
        if (d.ok.empty()) {
            d.ok.assign(days_, false);
            d.tbkod.assign(days_, "");
        }
        return d;
    }

    void mark(DayMarks& d, Date from, Date to, const std::string* tbkod = nullptr) {
        // Days outside the year are clipped at both ends, which keeps the index within the
        // vectors. Where two absences share a day, the one marked last gives the code.
        for (long i = std::max(0L, from - jan1_); i <= std::min(days_ - 1, to - jan1_); ++i) {
            d.ok[i] = true;
            if (tbkod) d.tbkod[i] = *tbkod;
        }
    }

    void insurance_periods() {
        for (const PersonRecord& r : records_)
            for (const PayMonth& m : r.months) {
                if (m.code.empty()) continue;
                // The code is registered before the range is tested, so a code whose months all
                // lie outside the range still takes a number, though it gets no period.
                DayMarks& d = marks(m.code);
                if (const auto s = span(m)) mark(d, s->first, s->second);
            }
        for (const std::string& code : sheet_.codes) {
            const DayMarks& d = marks_[code];
            // Joins neighbouring marked days into one period, across months and across the
            // person's records, as the marks are kept per code alone.
            for (long i = 0; i < days_; ++i) {
                if (!d.ok[i]) continue;
                long j = i;
                while (j + 1 < days_ && d.ok[j + 1])
                    ++j;
                SheetPeriod p;
                p.sorsz = sorsz(code);
                p.alkmin = code;
                p.tol = jan1_.add_days(i);
                p.ig = jan1_.add_days(j);
                // Both ends count: March 10 to April 30 is 22 + 30 = 52 days.
                p.nap = static_cast<int>(j - i + 1);
                periods_[code].push_back(p);
                i = j;
            }
        }
    }

    void absence_periods() {
        // The marks still hold the insured days; without clearing them, those days would come out
        // as absences.
        for (auto& [code, d] : marks_) {
            d.ok.assign(days_, false);
            d.tbkod.assign(days_, "");
        }
        store::Cursor tavol = db_.cursor("tavol");
        tavol.set_order("azon");
        store::Cursor tvok = db_.cursor("tvok");
        tvok.set_order("kod");
        for (const PersonRecord& r : records_) {
            for (bool more = tavol.seek(r.azon);
                 more && !tavol.eof() && text::starts_with(tavol.str("azon"), r.azon);
                 tavol.skip()) {
                const Date tol = tavol.date("tol"), ig = tavol.date("ig");
                // An absence that overlaps the range is kept with its own dates; it is cut only at
                // the ends of the year.
                if (tol.empty() || ig.empty() || tol > mig_ || ig < mtol_) continue;
                // Only absence kinds flagged `tbmaxcs` go on the sheet; an unknown kind is skipped
                // too.
                if (!tvok.seek_exact(tavol.str("kod")) || !tvok.logical("tbmaxcs")) continue;
                // Under the code of the record's payroll month in which the absence starts.
                const auto m =
                    std::find_if(r.months.begin(), r.months.end(), [&](const PayMonth& p) {
                        return p.year == tol.year() && p.month == tol.month();
                    });
                // An absence starting in a month without a pay record, or with a blank code, has
                // no code to stand under and is left out.
                if (m == r.months.end() || m->code.empty()) continue;
                const std::string tbkod = tvok.str("tbkod");
                mark(marks(m->code), tol, ig, &tbkod);
            }
        }
        for (const std::string& code : sheet_.codes) {
            const DayMarks& d = marks_[code];
            std::vector<SheetAbsence> list;
            for (long i = 0; i < days_; ++i) {
                if (!d.ok[i]) continue;
                long j = i;
                // A run also ends where the absence code changes, so two different absences on
                // adjoining days stay two entries.
                while (j + 1 < days_ && d.ok[j + 1] && d.tbkod[j + 1] == d.tbkod[i])
                    ++j;
                list.push_back(
                    {sorsz(code), code, jan1_.add_days(i), jan1_.add_days(j), d.tbkod[i]});
                i = j;
            }
            // Entries are kept in the order of the sheet's codes, where a map would sort them by
            // text; a code without absences adds an empty list.
            absence_periods_.emplace_back(code, std::move(list));
        }
    }

    // Bonus and year-end-share part of the month: the pay items whose pay code is ticked.
    Decimal bonus_part(const RecordValues& ber, store::Cursor& berkod) const {
        Decimal j;
        // A pay record has fourteen item slots, 0 to 13; a slot with code zero is unused.
        for (int n = 0; n <= 13; ++n) {
            const Decimal kod = ber.num("bkod" + std::to_string(n));
            if (kod.is_zero()) continue;
            // The code table is searched by text, so the number is written without decimals and
            // padded on the left to the key's width. A code not found adds nothing.
            const std::string key = text::pad_left(kod.str(0), schema::k_berkod_width);
            if (berkod.seek_exact(key) && berkod.logical("jevvr"))
                j += ber.num("berft" + std::to_string(n));
        }
        return j;
    }

    void amounts() {
        store::Cursor berkod = db_.cursor("berkod");
        berkod.set_order("kod");
        for (const PersonRecord& r : records_)
            for (const PayMonth& m : r.months) {
                if (m.code.empty()) continue;
                const auto s = span(m);
                if (!s) continue;
                auto& list = periods_[m.code];
                // The month's share was marked under this same code, so the period that contains
                // it wholly is the one to add to.
                const auto p = std::find_if(list.begin(), list.end(), [&](const SheetPeriod& x) {
                    return x.tol <= s->first && x.ig >= s->second;
                });
                if (p == list.end()) continue;
                add_month(*p, r, m, berkod);
            }
    }

    // Adds one pay record to its period and, if it falls in the first or last month of the range,
    // also keeps that month's amounts apart. Prorating later needs them to know how much of the
    // total belongs to the cut month.
    void add_month(SheetPeriod& p, const PersonRecord& r, const PayMonth& m,
                   store::Cursor& berkod) const {
        const RecordValues& ber = m.ber;
        const std::string month = ber.str("azon");
        const RecordValues tkieg = RecordValues::seek(db_, "tkieg", "azon", month);
        // The bonus is taken out of the base and shown separately: a base of 300,000 with a bonus
        // of 50,000 gives 250,000 and 50,000.
        const Decimal j = bonus_part(ber, berkod);
        const Decimal fado =
            engine::kedv12("FADO", engine::SzochoRecord::read(ber, r.fotorzs, tkieg, kkonst_));
        SheetAmounts& a = p.amounts;
        a.tbalap += ber.num("tbalap") - j;
        a.ny8ft += ber.num("ny8ft") + ber.num("ny2ft");
        a.jevvr += j;
        a.etbal += ber.num("ny33alap");
        a.etbft += fado;
        const bool end = m.month == mig_.month(), start = m.month == mtol_.month();
        // A range inside one month makes both flags true, and both parts are then filled from the
        // same record.
        for (auto [is, part] : {std::pair{end, &p.end_month}, std::pair{start, &p.start_month}}) {
            if (!is) continue;
            part->tbalap = ber.num("tbalap") + ber.num("t_tbal") - j;
            part->ny8ft = ber.num("ny8ft") + ber.num("ny2ft");
            part->jevvr = j;
            part->etbal = ber.num("ny33alap");
            part->etbft += fado;
        }
        const Decimal s15 = ber.num("start15a"), s25 = ber.num("start25a");
        if (s15 + s25 + ber.num("start00a") > Decimal()) {
            const std::string jel = ber.str("startjel");
            // Marks 11 and 13 become the sheet's schemes 05 and 06, others are used unchanged. The
            // scheme belongs to the whole period, so the last month that sets one decides.
            p.kod = jel == "11" ? "05" : jel == "13" ? "06" : jel;
            a.alap1 += s15;
            a.alap2 += s25;
            // Recomputed from the summed base and rounded once: two months of 1,004 give 2,008 and
            // 200.8, so 201, where monthly rounding would give 200.
            a.szam1 = (a.alap1 * k_ten).round();
            a.szam2 = (a.alap2 * k_twenty).round();
            for (auto [is, part] :
                 {std::pair{end, &p.end_month}, std::pair{start, &p.start_month}}) {
                if (!is) continue;
                part->alap1 = s15;
                part->alap2 = s25;
                part->szam1 = (s15 * k_ten).round();
                part->szam2 = (s25 * k_twenty).round();
            }
        } else if (const Decimal ekho = ber.num("ekhoalap"); ekho > Decimal()) {
            // Only type 2 goes on the sheet as scheme 02; for other types the ordinary amounts
            // added above remain and no scheme is set.
            if (tkieg.num("ekhotip") != Decimal(2)) return;
            p.kod = "02";
            // Both bases are the same sum, taken at two rates: 100,000 gives 15,000 and 20,000.
            a.alap1 += ekho;
            a.alap2 += ekho;
            a.szam1 = (a.alap1 * k_fifteen).round();
            a.szam2 = (a.alap2 * k_twenty).round();
            for (auto [is, part] :
                 {std::pair{end, &p.end_month}, std::pair{start, &p.start_month}}) {
                if (!is) continue;
                part->alap1 = part->alap2 = ekho;
                part->szam1 = (ekho * k_fifteen).round();
                part->szam2 = (ekho * k_twenty).round();
            }
        } else if (ber.num("takalap") > Decimal()) {
            // This scheme is reported by its code alone, with the first base and its amount held
            // at zero.
            p.kod = "03";
            a.alap1 = a.szam1 = Decimal();
            for (auto [is, part] : {std::pair{end, &p.end_month}, std::pair{start, &p.start_month}})
                if (is) part->alap1 = part->szam1 = Decimal();
        }
    }

    void person_data() {
        const PersonRecord* c = chosen();
        if (!c) return;
        const RecordValues& f = c->fotorzs;
        const RecordValues tstb = RecordValues::seek(db_, "tstb", "azon", azon_);
        SheetPersonData& d = sheet_.person;
        const auto names = [](const std::string& a, const std::string& b, const std::string& c3) {
            return text::trim(a) + " " + text::trim(b) + " " + c3;
        };
        d.dnev = text::trim(f.str("titul")) + names(f.str("dnev"), f.str("dnev1"), f.str("dnev2"));
        d.anev = names(f.str("anev"), f.str("anev1"), f.str("anev2"));
        d.sznev = names(tstb.str("lnev"), tstb.str("lnev1"), tstb.str("lnev2"));
        // `names()` leaves its separating blanks even when all parts are empty, hence the test for
        // blank and not for empty. The person's own name stands in only when `neme` is 1.
        if (text::is_blank(d.sznev) && f.num("neme") == Decimal(1))
            d.sznev = names(f.str("dnev"), f.str("dnev1"), f.str("dnev2"));
        d.szhely = f.str("szhely");
        d.taj = f.str("taj");
        d.szido = f.date("szido");
        d.neme = f.num("neme") == Decimal(1) ? "F" : "N";
        d.allamp = "HUN";
    }

    // Follows the order of the codes, not the calendar: the result is the start of the first code
    // that has a period, which may not be the earliest day. Without periods it is the empty date.
    Date first_period_start() const {
        for (const std::string& code : sheet_.codes) {
            const auto it = periods_.find(code);
            if (it != periods_.end() && !it->second.empty()) return it->second.front().tol;
        }
        return {};
    }

    void fund() {
        // The entry is put under the first code, so there must be one.
        if (sheet_.codes.empty()) return;
        const Date start = first_period_start();
        store::Cursor mpd = db_.cursor("mpd");
        mpd.set_order("azon");
        for (bool more = mpd.seek_exact(azon_); more && !mpd.eof() && mpd.str("azon") == azon_;
             mpd.skip()) {
            const Date ig = mpd.date("ig");
            // A membership that ended before the first period is passed over, while an empty end
            // date means it is still open. The first one left is taken and the search stops.
            if (!ig.empty() && ig < start) continue;
            sheet_.funds.push_back({1, sheet_.codes.front(), mpd.str("mpaz"), mpd.date("tol"), ig});
            return;
        }
    }

    void period_rows() {
        for (const std::string& code : sheet_.codes)
            for (SheetPeriod p : periods_[code]) {
                // The loop works on a copy of the period, so the changes below do not reach
                // `periods_`.
                p.ny8ft1 = p.amounts.ny8ft;
                // For scheme 01 the scheme's bases and amounts are added to the general ones. The
                // two month parts get the same treatment, so that prorating subtracts a share that
                // matches the total.
                if (p.kod == "01") {
                    for (SheetAmounts* a : {&p.amounts, &p.end_month, &p.start_month}) {
                        a->etbal += a->alap1 + a->alap2;
                        a->etbft += a->szam1 + a->szam2;
                    }
                }
                // Kinds 30, 21 and 28 are shown without a day count.
                if (text::starts_with(code, "30") || text::starts_with(code, "21") ||
                    text::starts_with(code, "28"))
                    p.nap = 0;
                // Scheme 02 becomes two rows over the same dates: the first has the amounts and no
                // scheme, the second the scheme and no amounts. The copy must be made before the
                // scheme is cleared.
                if (p.kod == "02") {
                    SheetPeriod ekho = p;
                    ekho.amounts = ekho.end_month = ekho.start_month = SheetAmounts{};
                    ekho.ny8ft1 = Decimal();
                    p.kod.clear();
                    sheet_.periods.push_back(p);
                    sheet_.periods.push_back(ekho);
                } else {
                    sheet_.periods.push_back(p);
                }
            }
    }

    // Replaces one month's share of the totals by the part for the counted days. With a total of
    // 900,000, a share of 300,000 and 20 of 30 days, 600,000 + 200,000 = 800,000 remains. The
    // total without the share is held at zero or above. The scheme's own bases and amounts are not
    // cut.
    static void prorate(SheetAmounts& a, const SheetAmounts& part, int days, int counted) {
        const auto cut = [&](Decimal& amount, Decimal share) {
            amount = std::max(Decimal(), amount - share) +
                     (share / Decimal(days) * Decimal(counted)).round();
        };
        cut(a.tbalap, part.tbalap);
        cut(a.jevvr, part.jevvr);
        cut(a.ny8ft, part.ny8ft);
        cut(a.etbal, part.etbal);
        cut(a.etbft, part.etbft);
    }

    static bool same_month(Date a, Date b) {
        // An empty date matches no month, so a person without a leaving date is never taken as
        // leaving in the row's month.
        return !a.empty() && !b.empty() && a.year() == b.year() && a.month() == b.month();
    }
    bool one_month() const { return same_month(mtol_, mig_); }

    // Whether the range end cuts the row's last month, and the start its first month.
    bool end_cuts(const SheetPeriod& p) const {
        // A row ending on the last day of its month is not cut. If the person's leaving date falls
        // in that month, its amounts are kept whole as well.
        return p.ig.month() == mig_.month() && p.ig != homax(p.ig) &&
               !same_month(sheet_.kilepdat, p.ig);
    }
    bool start_cuts(const SheetPeriod& p) const {
        // The mirror case: a row starting on the 1st, or in the month of entry, keeps its first
        // month whole.
        return p.tol.month() == mtol_.month() && p.tol.day() != 1 &&
               !same_month(sheet_.belep, p.tol);
    }

    void prorate_end() {
        for (SheetPeriod& p : sheet_.periods) {
            if (!end_cuts(p)) continue;
            const int days = days_in_month(p.ig.year(), p.ig.month());
            // Such a month must be prorated once, not from both ends. For March 10 to March 20 it
            // counts 20 - 10 + 1 = 11 of 31 days.
            if (one_month() && same_month(p.tol, p.ig) && start_cuts(p)) {
                // A range inside one month counts that month with its own days from the
                // range start to the row's end, once.
                prorate(p.amounts, p.end_month, days, p.ig.day() - mtol_.day() + 1);
            } else {
                prorate(p.amounts, p.end_month, days, p.ig.day());
            }
            // This field repeats the contribution, so it has to be renewed after each prorating.
            p.ny8ft1 = p.amounts.ny8ft;
        }
    }

    void prorate_start() {
        for (SheetPeriod& p : sheet_.periods) {
            if (!start_cuts(p)) continue;
            if (one_month() && same_month(p.tol, p.ig) && end_cuts(p)) continue; // counted above
            const int days = days_in_month(p.tol.year(), p.tol.month());
            // Counts from the range start to the month's end: March 10 gives 31 - 10 + 1 = 22 of
            // 31 days.
            prorate(p.amounts, p.start_month, days, days - mtol_.day() + 1);
            p.ny8ft1 = p.amounts.ny8ft;
        }
    }

    // Periods that carry weekly hours and an occupation: not company members, pensioners of
    // some kinds and the codes 30 to 41.
    static bool works_hours(const std::string& code) {
        for (const char* x : {"21", "47", "75", "76"})
            if (text::starts_with(code, x)) return false;
        const std::string two = text::left(code, 2);
        // Two-character texts compare like numbers here, so 29 and 42 pass while 30 and 41 do not.
        return two < "30" || two > "41";
    }

    // Lists the unsplit periods by code number and then by date. A scheme 02 period therefore
    // appears once here, though it has two rows on the sheet.
    std::vector<SheetPeriod> insurance_periods_in_order() const {
        std::vector<SheetPeriod> out;
        for (const std::string& code : sheet_.codes) {
            const auto it = periods_.find(code);
            if (it == periods_.end()) continue;
            out.insert(out.end(), it->second.begin(), it->second.end());
        }
        return out;
    }

    void hours() {
        const PersonRecord* c = chosen();
        if (!c) return;
        const std::string fogjel = c->fotorzs.str("fogjel1");
        // A default from the employee record; any positive `hetiido` found below replaces it, the
        // last one read winning, with fractions dropped.
        int h = fogjel == "T" ? 40 : fogjel == "R" ? 20 : 0;
        store::Cursor tkieg = db_.cursor("tkieg");
        tkieg.set_order("azon");
        for (bool more = tkieg.seek(azon_);
             more && !tkieg.eof() && text::starts_with(tkieg.str("azon"), azon_); tkieg.skip())
            if (tkieg.num("hetiido") > Decimal())
                h = static_cast<int>(tkieg.num("hetiido").int_part());
        // Without known weekly hours the sheet gets no hours entries at all.
        if (h <= 0) return;
        // The letter follows the hours and not the employee record: 34 gives "R", 35 gives "T".
        for (const SheetPeriod& p : insurance_periods_in_order())
            if (works_hours(p.alkmin))
                sheet_.hours.push_back({p.sorsz, p.alkmin, h < 35 ? "R" : "T", h, p.tol, p.ig});
    }

    void occupation() {
        store::Cursor tfeor = db_.cursor("tfeor");
        tfeor.set_order("azon");
        for (const SheetPeriod& p : insurance_periods_in_order()) {
            if (!works_hours(p.alkmin)) continue;
            std::optional<SheetOccupation> o;
            // Each entry read replaces the one before, so the last one stands unless an entry is
            // dated exactly on the period's first day, which ends the search. With no entry the
            // period gets no occupation.
            for (bool more = tfeor.seek(azon_); more && !tfeor.eof() && tfeor.str("azon") == azon_;
                 tfeor.skip()) {
                o = SheetOccupation{p.sorsz, p.alkmin, tfeor.str("feorsz"), tfeor.str("beoszt"),
                                    p.tol,   p.ig};
                if (tfeor.date("datum") == p.tol) break;
            }
            if (o) sheet_.occupations.push_back(*o);
        }
    }

    void pensioner() {
        const RecordValues tstb = RecordValues::seek(db_, "tstb", "azon", azon_);
        for (const SheetPeriod& p : insurance_periods_in_order()) {
            // The third character is the letter given by `sheet_code()`; only periods lettered "N"
            // are listed as pensions.
            if (p.alkmin.size() < 3 || p.alkmin[2] != 'N') continue;
            // Without a recorded pension start, the period's own first day is used.
            const Date from = tstb.date("snyugk").empty() ? p.tol : tstb.date("snyugk");
            sheet_.pensions.push_back({p.sorsz, p.alkmin, "Nyugdijas", from, tstb.date("snyugv")});
        }
    }
};

// A date as ten characters of text; the empty date as blanks.
std::string date_text(Date d) {
    return d.empty() ? std::string(10, ' ') : d.str();
}

std::string dates(Date tol, Date ig) {
    return date_text(tol) + " - " + date_text(ig) + "  ";
}

// A memo's lines: the text so far trimmed at both ends before each line, each line closed by a
// carriage return and a line feed.
void add_line(std::string& memo, const std::string& line) {
    memo = text::trim(memo) + line + "\r\n";
}

} // namespace

PensionSheet pension_sheet(store::Database& db, const std::string& cazon, const std::string& azon,
                           Date mtol, Date mig) {
    // Declared before the builder and so outliving it, the reading run spans every step of the
    // build.
    store::ReadingRun reading(db);
    return SheetBuilder(db, cazon, azon, mtol, mig).build();
}

// The field names must match those that `write_pension_sheet()` fills. Its rows carry a blank
// `rmez`, so the tag in effect sorts them by sheet code.
store::TableDef pension_sheet_table(std::string name) {
    using store::C;
    using store::D;
    using store::M;
    using store::N;
    // The amounts are as wide as any yearly amount.
    return {std::move(name),
            {C("rmez", 1),
             C("alkmin", 3),
             C("alkmeg", 50),
             C("taj", 9),
             C("titul", 6),
             C("dnev", 40).cut(),
             C("sznev", 40),
             C("anev", 40).cut(),
             C("szhely", 40),
             D("szido"),
             C("neme", 1),
             C("allamp", 3),
             D("tol"),
             D("ig"),
             N("nap", 3),
             N("tbalap", 12),
             N("jevvr", 12),
             N("ny8ft", 12),
             N("ny8ft1", 12),
             N("etbal", 12),
             N("etbft", 12),
             C("kod", 2),
             C("kedvmeg", 30),
             C("cegnev", 50).cut(),
             C("cegcim", 50).cut(),
             C("adoig", 11),
             C("targyi", 21),
             M("m10"),
             M("m11"),
             M("m12"),
             M("m08"),
             M("mgj")},
            {{"rmez", "rmez+alkmin"}}};
}

int write_pension_sheet(store::Database& db, const std::string& name, const std::string& cazon,
                        Date mtol, Date mig, const PensionSheet& sheet) {
    const timedata::FirmHeading heading = timedata::firm_heading(db, cazon);
    std::string adoig;
    std::vector<WorkRow> rows;
    {
        store::ReadingRun reading(db);
        store::Cursor ceg = db.cursor("ceg");
        ceg.set_order("cazon");
        // Stays empty when the firm is not found; the rows are still written.
        if (ceg.seek_exact(text::pad_right(cazon, schema::k_cazon_width))) adoig = ceg.str("adoig");
        store::Cursor alkmin = db.cursor("alkmin");
        alkmin.set_order("kod");
        store::Cursor tvok = db.cursor("tvok");
        store::Cursor mp = db.cursor("mp");
        mp.set_order("mpaz");
        const auto absence_name = [&](const std::string& tbkod) -> std::string {
            // Scans the absence kinds from the top for the first with this code, so when several
            // kinds share a code, the first gives the name. With no match the code itself is left
            // out too.
            for (tvok.go_top(); !tvok.eof(); tvok.skip())
                if (tvok.str("tbkod") == tbkod) return tbkod + " " + text::trim(tvok.str("megn"));
            return "";
        };
        // The memo texts of each code, from every row of that code in the parts.
        std::map<std::string, std::array<std::string, 5>> memos;
        // The five slots end up in `m10`, `m11`, `m12`, `m08` and `mgj`, in that order; the fill
        // order here and the row below must agree. The day count includes both ends, so the 3rd to
        // the 5th gives 3.
        for (const SheetAbsence& a : sheet.absences)
            add_line(memos[a.alkmin][0], dates(a.tol, a.ig) +
                                             text::pad_left(std::to_string(a.ig - a.tol + 1), 3) +
                                             "  " + absence_name(a.tbkod));
        for (const SheetHours& h : sheet.hours)
            add_line(memos[h.alkmin][1],
                     dates(h.tol, h.ig) + text::pad_left(std::to_string(h.hetiido), 3));
        for (const SheetOccupation& o : sheet.occupations)
            add_line(memos[o.alkmin][2], dates(o.tol, o.ig) + o.feor + "  " + text::trim(o.megn));
        // A blank fund code is not looked up, and an unknown one is shown without a name.
        for (const SheetFund& f : sheet.funds) {
            const std::string nev =
                !text::is_blank(f.paz) && mp.seek_exact(f.paz) ? mp.str("nev") : "";
            add_line(memos[f.alkmin][3], dates(f.tol, f.ig) + f.paz + " " + text::trim(nev));
        }
        for (const SheetPension& p : sheet.pensions)
            add_line(memos[p.alkmin][4], dates(p.tol, p.ig) + text::trim(p.mgj));
        const SheetPersonData& d = sheet.person;
        // Periods of the same code all carry the same memo texts, and a code with no entries gets
        // empty ones.
        for (const SheetPeriod& p : sheet.periods) {
            const auto& m = memos[p.alkmin];
            // The insurance kind is looked up by the first two characters, without the letter.
            const std::string ins = text::left(p.alkmin, 2);
            rows.push_back({{"rmez", std::string(" ")},
                            {"alkmin", p.alkmin},
                            {"alkmeg", alkmin.seek_exact(ins) ? alkmin.str("megn") : ""},
                            {"taj", d.taj},
                            {"titul", d.titul},
                            {"dnev", d.dnev},
                            {"sznev", d.sznev},
                            {"anev", d.anev},
                            {"szhely", d.szhely},
                            {"szido", d.szido},
                            {"neme", d.neme},
                            {"allamp", d.allamp},
                            {"tol", p.tol},
                            {"ig", p.ig},
                            {"nap", Decimal(p.nap)},
                            {"tbalap", p.amounts.tbalap},
                            {"jevvr", p.amounts.jevvr},
                            {"ny8ft", p.amounts.ny8ft},
                            {"ny8ft1", p.ny8ft1},
                            {"etbal", p.amounts.etbal},
                            {"etbft", p.amounts.etbft},
                            {"kod", p.kod},
                            {"kedvmeg", scheme_text(p.kod)},
                            {"cegnev", heading.cegnev},
                            {"cegcim", heading.cegcim},
                            {"adoig", adoig},
                            {"targyi", date_text(mtol) + "-" + date_text(mig)},
                            {"m10", m[0]},
                            {"m11", m[1]},
                            {"m12", m[2]},
                            {"m08", m[3]},
                            {"mgj", m[4]}});
        }
    }
    // The rows are complete and the reading run has ended before the table is written.
    return certificates::write_work_table(db, pension_sheet_table(name), rows);
}

} // namespace dax::cards
