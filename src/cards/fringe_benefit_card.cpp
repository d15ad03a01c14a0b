/*
 * Walks the given employees, follows each one's pay records through the year and collects a row
 * for every slot whose pay code is flagged as a benefit. Rows gather in memory while the reading
 * run is open and are written to the work table after it has closed. Pay records, supplement
 * records and benefit rows are tied together by a text key: 15 characters of employee key, then
 * year and month, then a three-character pay code. The table definition, the frames and the
 * charges are separate functions that the run calls.
 */
#include "cards/fringe_benefit_card.h"

#include "core/text.h"
#include "engine/fringe_benefits.h"
#include "payslips/analytics_frame.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"
#include "setup/pay_item_parameters.h"
#include "setup/tax_rates.h"

namespace dax::cards {

namespace store = platform::store;
namespace rates = setup::rates;

store::TableDef fringe_benefit_card_table(const std::string& name) {
    using store::C;
    using store::D;
    using store::N;
    // The field names must match those that build_fringe_benefit_cards sets by name. The rmez
    // index is the one the list is printed in.
    return {name,
            {C("cegnev", 40).cut(),
             C("irsz", 4),
             C("varos", 20).cut(),
             C("utca", 20).cut(),
             C("adoig", 11),
             C("torzs", 9).cut(),
             C("azon", 15),
             C("dnev", 32).cut(),
             C("rmez", 20),
             D("belep"),
             D("kilepdat"),
             N("keret", 8),
             N("keret1", 8),
             N("kilepft", 12),
             C("kod", 3),
             C("megn", 20),
             D("datum"),
             C("evho", 6),
             N("ft", 12),
             N("fta14", 12),
             N("fta", 12),
             N("fteho", 12),
             N("ft10eho", 12)},
            {{"rmez", "rmez"}}};
}

// Rounding happens here, after the proration inside fringe_frames, and each frame is rounded by
// itself.
RoundedFrames card_frames(int year, Decimal tjutkeret, Date belep, Date kilepdat) {
    const engine::FringeFrames f = engine::fringe_frames(year, tjutkeret, belep, kilepdat);
    return {f.general.round(), f.cash.round()};
}

// Each charge is its base times the gross-up times its rate, and is rounded separately. The tax is
// taken on the whole benefit, while the two contributions use just their own part, so a part of
// zero gives a zero charge.
BenefitCharges benefit_charges(Decimal ft, Decimal eho27, Decimal eho10, Decimal k19) {
    const Decimal up = rates::k_benefit_gross_up;
    return {(ft * up * rates::k_szja).round(), (eho27 * up * k19).round(),
            (eho10 * up * rates::k_eho_payer).round()};
}

long build_fringe_benefit_cards(store::Database& db, const FringeBenefitRun& run,
                                const std::string& name, const std::vector<std::int64_t>& employees,
                                const std::function<void(const std::string&)>& progress) {
    payslips::WorkRows rows(fringe_benefit_card_table(name));
    const std::string year = std::to_string(run.year);
    {
        store::ReadingRun reading(db);
        store::Cursor f = db.cursor("fotorzs");
        store::Cursor ber = db.cursor("ber");
        ber.set_order("azon");
        store::Cursor berkod = db.cursor("berkod");
        berkod.set_order("kod");
        store::Cursor potlek = db.cursor("potlek");
        potlek.set_order("azon");
        setup::PayItemParameters matrix(db);
        std::map<int, bool> benefit; // code -> `matrix.ajut25`, read once
        auto is_benefit = [&](int code) {
            // A code with no parameters counts as not a benefit. That answer is remembered too, so
            // the parameters are looked up once per code in a run.
            auto it = benefit.find(code);
            if (it == benefit.end()) {
                const auto p = matrix.params(code);
                it = benefit.emplace(code, p && p->flag("ajut25")).first;
            }
            return it->second;
        };
        for (const std::int64_t recno : employees) {
            f.go(recno);
            if (f.eof()) continue;
            const std::string azon = text::pad_right(f.str("azon"), schema::k_azon_width);
            // The key is padded to full width so that a shorter key cannot match the start of a
            // longer one. An employee with no pay record is passed over before any progress is
            // shown.
            if (!ber.seek(azon) || !ber.key().starts_with(azon)) continue;
            const std::string dnev = payslips::person_name(f);
            if (progress) progress(dnev);
            const Date belep = f.date("belep"), kilepdat = f.date("kilepdat");
            const RoundedFrames frames = card_frames(run.year, run.tjutkeret, belep, kilepdat);
            // This is the sort key of the printed list. In name order it is five characters of
            // nevind followed by the employee key, so "Nagy" gives "Nagy " plus the key, and
            // people with equal prefixes still stay apart.
            const std::string rmez =
                run.by_key ? azon : text::left(text::pad_right(f.str("nevind"), 5), 5) + azon;
            // Stays null until the employee's first benefit line, and is reset for each employee
            // so that a leaving base cannot reach someone else's line.
            payslips::WorkRows::Row* last = nullptr; // the employee's latest line
            for (; !ber.eof() && ber.key().starts_with(azon); ber.skip()) {
                const std::string key = ber.str("azon");
                // Positions 15 to 18 hold the year and 19 to 20 the month. The length test comes
                // first because compare and the later substr need those positions to exist.
                if (key.size() < 21 || key.compare(15, 4, year) != 0) continue;
                // A pay record carries fourteen slots, bkod0 to bkod13, with the amount of each in
                // the berft field of the same number. Code 0 marks an empty slot.
                for (int n = 0; n <= 13; ++n) {
                    const Decimal bkod = ber.num("bkod" + std::to_string(n));
                    const int code = static_cast<int>(bkod.to_int());
                    if (code == 0 || !is_benefit(code)) continue;
                    const std::string kod = text::pad_left(std::to_string(code), 3);
                    const std::string megn =
                        berkod.seek_exact(kod) ? berkod.str("megn") : std::string();
                    // Without a matching supplement record the date stays empty and both parts
                    // stay zero. The line is still written, with the income tax on its full
                    // amount.
                    Date mikor;
                    Decimal eho10, eho27;
                    if (potlek.seek(key + kod) && potlek.key().starts_with(key + kod)) {
                        mikor = potlek.date("mikor");
                        eho10 = potlek.num("eho10");
                        eho27 = potlek.num("eho27");
                    }
                    const Decimal ft = ber.num("berft" + std::to_string(n));
                    const BenefitCharges c = benefit_charges(ft, eho27, eho10, run.k19);
                    payslips::WorkRows::Row& r = rows.append({{"azon", azon}});
                    for (const auto& [field, value] :
                         std::initializer_list<std::pair<const char*, store::Value>>{
                             {"cegnev", run.firm.cegnev},
                             {"irsz", run.firm.irsz},
                             {"varos", run.firm.varos},
                             {"utca", run.firm.street()},
                             {"adoig", run.firm.adoig},
                             {"torzs", run.firm.torzs},
                             {"dnev", dnev},
                             {"rmez", rmez},
                             {"belep", belep},
                             {"kilepdat", kilepdat},
                             {"keret", frames.keret},
                             {"keret1", frames.keret1},
                             {"kod", kod},
                             {"megn", megn},
                             {"datum", mikor},
                             {"evho", key.substr(15, 6)},
                             {"ft", ft},
                             {"fta14", eho10},
                             {"fta", c.fta},
                             {"fteho", c.fteho},
                             {"ft10eho", c.ft10eho}})
                        rows.set(r, field, value);
                    last = &r;
                }
                // The leaving base of each pay record lands on the employee's latest line.
                if (last) rows.set(*last, "kilepft", ber.num("eho27b"));
            }
            // Renewed after each employee who had pay records, once the employee's lines are
            // complete.
            reading.renew();
        }
    }
    rows.write(db);
    return static_cast<long>(rows.size());
}

} // namespace dax::cards
