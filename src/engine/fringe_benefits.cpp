/*
 * Splits a month's fringe-benefit items between two contribution bases, using what the earlier
 * months of the year have already taken from the limits. `tjutxx` computes the prorated frames,
 * walks the employee's rows of the year to total the earlier use, clears the month's old parts,
 * and then splits the items one by one. The running totals grow with each item, so the row order
 * decides which item gets the remaining room. The cash move comes last because it works on the
 * item list and changes amounts in the table. A shared `FringeRun` spares repeated code lookups
 * across calls.
 */
#include "engine/fringe_benefits.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "core/text.h"
#include "engine/pay_record.h"
#include "engine/record_values.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"
#include "timedata/pay_items.h"

namespace dax::engine {

namespace store = platform::store;

namespace {

const Decimal k_month_limit(9999999);

std::string whole(Decimal v) {
    return v.round().str(0);
}

} // namespace

FringeFrames fringe_frames(int year, Decimal tjutkeret, Date belep, Date kilepdat) {
    FringeFrames f;
    const Date first(year, 1, 1), last(year, 12, 31);
    f.year_days = last - first + 1;
    // An empty entry date counts from 1 January and an empty leaving date to 31 December. Both end
    // days are included: entry on 1 July of a 365-day year gives 184 days, hence a general frame
    // of 450 000 x 184 / 365 = 226 849.3 and a cash frame of 50 411.
    const Date from = belep.empty() ? first : std::max(belep, first);
    const Date to = kilepdat.empty() ? last : std::min(kilepdat, last);
    // Employment wholly outside the year would give a negative count; it becomes 0, and so do both
    // frames.
    f.days = std::max<long>(0, to - from + 1);
    f.full = tjutkeret == Decimal(1) ? Decimal(450000) : Decimal(200000);
    f.general = f.full * Decimal(f.days) / Decimal(f.year_days);
    f.cash = Decimal(100000) * Decimal(f.days) / Decimal(f.year_days);
    return f;
}

// A code missing from `berkod` is stored too, as an unflagged one, so it is not looked up again.
// The returned reference stays valid while further codes are added, because map nodes do not move.
const FringeRun::Code& FringeRun::code(int kod) {
    auto it = codes_.find(kod);
    if (it == codes_.end()) {
        store::Cursor c = db_.cursor("berkod");
        c.set_order("kod");
        Code code;
        if (c.seek_exact(timedata::pay_item_code(kod)))
            code = {c.logical("tj"), static_cast<int>(c.num("tj_max").to_int())};
        it = codes_.emplace(kod, code).first;
    }
    return it->second;
}

store::FieldWriter& FringeRun::parts() {
    // The field order is fixed here: callers must pass the `eho10` value first and the `eho27`
    // value second.
    if (!parts_) parts_.emplace(db_, "potlek", std::vector<std::string>{"eho10", "eho27"});
    return *parts_;
}

Decimal fringe_category_limit(int category) {
    static const std::array<int, 4> k = {150000, 225000, 75000, 100000};
    if (category < 1 || category > 4) return Decimal();
    return Decimal(k[static_cast<std::size_t>(category - 1)]);
}

Decimal tjutxx(store::Database& db, const FringeInputs& in, Messages& m) {
    const FringeFrames f = fringe_frames(in.month.year, in.tjutkeret, in.belep, in.kilepdat);
    // A leaving date in any year makes the employee a leaver here, even one later than the working
    // month.
    const bool leaver = !in.kilepdat.empty();
    std::string t;
    auto line = [&t](const std::string& s) { t += s + "\r"; };
    // 1.
    line("Béren kivüli juttatások éves kerete= " + whole(f.general) +
         (f.general < f.full ? " csökkentett!!!" : " "));
    line("Béren kivüli kp.juttatás éves keret= " + whole(f.cash) +
         (f.cash < Decimal(100000) ? " csökkentett!!!" : " "));
    std::optional<FringeRun> own;
    FringeRun& run = in.run ? *in.run : own.emplace(db);
    // 3. Earlier use of the year: only the parts within the frames. The walk over the year
    //    passes the month's own rows too, when the month is of that year: they are kept as
    //    the month's items.
    const std::string month_rows = text::pad_right(in.azon21, schema::k_month_azon_width);
    const std::string prefix =
        text::left(in.azon21, schema::k_azon_width) + std::to_string(in.month.year);
    // True when the record's key is exactly employee, year and month of the working month, so the
    // walk below meets its rows. With any other key the month's items need a read of their own
    // after the walk.
    const bool walk_has_month = month_rows == prefix + in.month.evho().substr(4);
    std::vector<timedata::PayItemRow> items;
    std::array<Decimal, 5> category{};
    Decimal preferential, earlier_cash;
    {
        store::Cursor p = db.cursor("potlek");
        p.set_order("azon");
        for (bool found = p.seek(prefix);
             found && !p.eof() && text::starts_with(p.str("azon"), prefix); p.skip()) {
            const std::string& azon = p.str("azon");
            // Must stand before the month test below, which skips the working month's own rows.
            if (walk_has_month && azon == month_rows) items.push_back(timedata::pay_item_row(p));
            const std::string ev = text::substr(azon, schema::k_azon_width, 6);
            // The year-month strings have the same length, so comparing them as text follows the
            // calendar. Just the months before the working month count as earlier use.
            if (ev > in.month.evho() || ev == in.month.evho()) continue;
            const FringeRun::Code c = run.code(std::atoi(text::trim(p.str("kod")).c_str()));
            if (!c.tj) continue;
            const Decimal e = p.num("eho10");
            if (c.category >= 1 && c.category <= 4)
                category[static_cast<std::size_t>(c.category)] += e;
            preferential += e;
            if (c.category == 4) earlier_cash += e;
        }
    }
    if (!walk_has_month) items = timedata::month_pay_items(db, in.azon21);
    // 2. The items keep the parts as the rows now hold them.
    std::vector<store::Value> stored;
    // Clearing happens for unflagged codes as well. The split below passes over those, so parts
    // left from a time when the code was flagged would otherwise stay in the row.
    for (auto& it : items)
        if (!it.eho10.is_zero() || !it.eho27.is_zero()) {
            run.parts().write(it.recno, {Decimal(), Decimal()});
            it.eho10 = it.eho27 = Decimal();
        }
    // 4.
    Decimal month_cash, excess_returned, cash_excess;
    bool returned = false;
    for (auto& it : items) {
        const FringeRun::Code code = run.code(it.kod);
        if (!code.tj) continue;
        const int cat = code.category;
        Decimal& cat_total = category[static_cast<std::size_t>(std::clamp(cat, 0, 4))];
        // `a` is the part not yet placed. Each step moves some of it to `eho10` or `eho27`, so at
        // the end the two add up to the item's amount.
        Decimal a = it.ft, eho10, eho27;
        // 4.1
        if (cat == 4) month_cash += a;
        // 4.2 the general frame; the excess over it is charged once (never more than the item)
        if (preferential + a > f.general) {
            // `r` turns negative when the earlier months used more than the frame, hence the
            // separate `room`. With a frame of 200 000, 180 000 used and an item of 30 000, the
            // room is 20 000 and 10 000 goes to `eho27`.
            const Decimal r = f.general - preferential;
            const Decimal room = std::max(Decimal(), r);
            eho27 += a - room;
            line("Össz.kedv.jut.=" + whole(preferential) +
                 " Össz.nem kedv. jut.=0 havi juttatás=" + whole(a));
            line(whole(f.general) + "-" + whole(preferential) + "-0=" + whole(r));
            line("22% EHO alap-->" + whole(a - room));
            a = room;
            line("Aktft-->" + whole(a));
            if (leaver) {
                const Decimal over = std::max(Decimal(), preferential - f.general);
                line("Túllépés ft(450)-->" + whole(over));
                // The overrun belongs to the earlier months, not to the item, so it is counted
                // once however many items meet it: 130 000 used against a frame of 100 000 returns
                // 30 000.
                if (!returned) excess_returned += over;
                returned = returned || over > Decimal();
            }
        }
        // 4.3 a leaver's item alone within the frame
        if (leaver && a > f.general) {
            const Decimal moved = a - f.general;
            eho27 += moved;
            a = f.general;
            line("Össz.nem kedv. jut.=0 Havi juttatás=" + whole(a));
            line(whole(f.general) + "-0=" + whole(f.general));
            line("22% EHO alap-->" + whole(moved));
            line("Aktft-->" + whole(a));
            line("Túllépés ft(200)-->0");
        }
        // 4.4 the cash frame
        if (cat == 4 && earlier_cash + month_cash > f.cash) {
            // The sum takes the cash items at their full amounts, not at what the general frame
            // left of them. With 80 000 earlier, 30 000 now and a frame of 100 000 the excess is
            // 10 000.
            const Decimal sum = earlier_cash + month_cash;
            const Decimal excess = (sum - f.cash).round();
            const std::string q = "A számitott kp.keret=" + whole(f.cash) +
                                  "\nAz eddigi halmozott kp.juttatás=" + whole(sum) +
                                  "\nFIGYELEM!!!\nA túllépés összege=" + whole(excess) +
                                  "\nEzt az összeget a kifizetés hónapjában a 253-as kifizetési"
                                  "\njogcimen rögziteni sziveskedjék!"
                                  "\nA 252-es kódon rögzitett összeget ennyivel csökkentse!"
                                  "\nSzeretné,ha program automatikusan elvégezné a fenti művelet?"
                                  "\nA SZÁMFEJTÉS GOMBOT HASZNÁLNIA KELL!"
                                  "\nELMULASZTÁSA HIBÁS JÁRULÉKALAP SZÁMÍTÁST OKOZ!";
            const bool yes = m.ui() && m.ui()->ask("PROBLÉMA", q);
            // The question is recorded even when nobody could be asked. As the sum is cumulative,
            // the answer at a later cash item replaces the earlier excess instead of adding to it.
            m.record("PROBLÉMA", q);
            cash_excess = yes ? excess : Decimal();
        }
        // 4.5 the category's yearly limit
        const Decimal limit = fringe_category_limit(cat);
        // An item with nothing left to place must skip this step, or a full category would still
        // move amounts between the parts. With a limit of 75 000, 60 000 used and 20 000 left, 15
        // 000 goes to `eho10` and 5 000 to `eho27`.
        if (!a.is_zero() && cat_total + a > limit) {
            const Decimal r = limit - cat_total;
            eho10 += r;
            eho27 += a - r;
            line("Eddigi=" + whole(cat_total) + " Havi=" + whole(a) +
                 " >  Éves keret=" + whole(limit));
            line("Havi kedvezményes alap=" + whole(limit) + "-" + whole(cat_total) + "=" +
                 whole(r));
            line("14% EHO alap-->" + whole(r));
            line("22% EHO alap-->" + whole(eho27));
            a = Decimal();
        }
        // 4.6 the monthly limit
        if (a > k_month_limit) {
            line("Akt.ft=" + whole(a) + " > Havi korlát=9999999");
            line("14% EHO alap-->9999999");
            line("22% EHO alap-->" + whole(a - k_month_limit));
            eho10 += k_month_limit;
            eho27 += a - k_month_limit;
            a = Decimal();
        }
        // 4.7, 4.8
        eho10 += a;
        // Just the part within the limits uses them up, for this item's category as for the
        // general frame; `cat_total` refers into the array, so the next item sees the new total.
        cat_total += eho10;
        preferential += eho10;
        run.parts().write(it.recno, {eho10, eho27}, &stored);
        it.eho10 = std::get<Decimal>(stored[0]);
        it.eho27 = std::get<Decimal>(stored[1]);
    }
    // 5.
    if (in.lepes3) m.show("SZÁMITÁS", t);
    // 6. The cash excess moved from item 252 to item 253.
    if (cash_excess > Decimal()) {
        // These point into `items`, so the move has to finish before the list is handed to the
        // caller below. The first row of each code is used.
        const timedata::PayItemRow* i252 = nullptr;
        const timedata::PayItemRow* i253 = nullptr;
        for (const auto& it : items) {
            if (it.kod == 252 && !i252) i252 = &it;
            if (it.kod == 253 && !i253) i253 = &it;
        }
        if (i252)
            write_fields(db, "potlek", i252->recno,
                         {{"ft", std::max(Decimal(), i252->ft - cash_excess)}});
        std::int64_t rec = 0;
        if (i253) {
            rec = i253->recno;
        } else {
            store::Cursor p = db.cursor("potlek");
            p.append({{"azon", in.azon21}, {"kod", timedata::pay_item_code(253)}});
            rec = p.recno();
        }
        // The excess replaces any amount already on the 253 row. The dates and `megn` come from
        // the 252 row and are left empty without one. The parts are not split again here; the
        // question's text tells the user to recalculate.
        write_fields(db, "potlek", rec,
                     {{"ft", cash_excess},
                      {"mikor", i252 ? i252->mikor : Date()},
                      {"tol", i252 ? i252->tol : Date()},
                      {"megn", i252 ? i252->megn : std::string()}});
    }
    if (in.items) {
        // The move rewrites an amount and may add a row: the items are read again.
        *in.items = cash_excess > Decimal() ? timedata::month_pay_items(db, in.azon21)
                                            : std::move(items);
    }
    // 7.
    return excess_returned;
}

} // namespace dax::engine
