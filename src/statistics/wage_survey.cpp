/*
 * Works out who belongs in a wage survey and turns a pay record with its person into the survey's
 * columns. Free functions give the category, the sampling decision and the days to leave out of a
 * month. The row builder sorts pay amounts into columns by the flags of their pay code and by
 * words in its upper-case name, both taken from a cached lookup that can read the current database
 * or an earlier year. A row either comes back complete or is replaced by a report of the pay code
 * whose setting stopped it.
 */
#include "statistics/wage_survey.h"

#include <algorithm>
#include <array>

#include "core/text.h"
#include "setup/pay_item_parameters.h"

namespace dax::statistics {

namespace store = platform::store;
namespace text = core::text;

namespace {

// Decides whether an absence counts at all. The codes that count only on a condition must stand
// here as well as in the list below, since this list is tested first.
constexpr std::array k_insurance_absences = {"71", "11", "12", "21", "22", "23", "69", "46"};
// Sick leave and the like: they count only once the absence has run on for more than 30 days.
constexpr std::array k_long_absences = {"71", "11", "12"};

template <class List> bool listed(const List& list, std::string_view code) {
    return std::find(list.begin(), list.end(), text::trim(code)) != list.end();
}

// A blank date is never within, so an absence without an end date is passed over.
bool within(Date d, Date first, Date last) {
    return !d.empty() && d >= first && d <= last;
}

// Goes by the first digit of the occupation code; an empty code counts as not manual.
bool is_manual(std::string_view feorsz) {
    return !feorsz.empty() && feorsz.front() >= '5' && feorsz.front() <= '9';
}

} // namespace

// Adds up insurance absences, the days before entry and the days after leaving. An absence counts
// only if it begins and ends inside the month, so one that crosses a month's end has to come as a
// separate piece per month. Overlapping periods are not merged and would count twice.
int excluded_days(int year, int month, const std::vector<SurveyAbsence>& absences, Date belep,
                  Date kilepdat) {
    const Date d1(year, month, 1);
    const Date dn = homax(d1);
    const Date p1 = d1.add_months(-1);
    const Date pn = d1.add_days(-1);

    // The last run of insurance absences of the month before, periods that follow each other
    // day by day taken as one.
    std::vector<SurveyAbsence> before;
    for (const SurveyAbsence& a : absences)
        if (within(a.tol, p1, pn) && listed(k_insurance_absences, a.tbkod)) before.push_back(a);
    std::sort(before.begin(), before.end(), [](const SurveyAbsence& a, const SurveyAbsence& b) {
        return std::pair(a.tol, a.ig) < std::pair(b.tol, b.ig);
    });
    // A gap starts the block afresh, so after the loop it holds the last run only. Periods of the
    // 3rd to 10th and 11th to 31st become one run from the 3rd to the 31st; sorting by start is
    // what makes this work. A run with a blank end cannot be extended.
    std::optional<std::pair<Date, Date>> block;
    for (const SurveyAbsence& a : before) {
        if (block && !block->second.empty() && a.tol == block->second.add_days(1))
            block->second = a.ig;
        else
            block = std::pair(a.tol, a.ig);
    }

    long days = 0;
    for (const SurveyAbsence& a : absences) {
        if (!within(a.tol, d1, dn) || !within(a.ig, d1, dn)) continue;
        if (!listed(k_insurance_absences, a.tbkod)) continue;
        const long length = a.ig - a.tol + 1;
        if (!listed(k_long_absences, a.tbkod)) {
            days += length;
            continue;
        }
        // A long absence must continue the earlier run without a break: it starts on the 1st and
        // the run ends on the day before. Otherwise none of its days count.
        if (a.tol != d1 || !block || block->second != d1.add_days(-1)) continue;
        // A run covering the whole month before counts as long enough even if that month is short.
        // Without this case, 28 days of February would hold back three days of March.
        if (block->first.day() == 1) {
            days += length;
            continue;
        }
        // Only the days with more than 30 days of the run before them.
        const long run_before = block->second - block->first + 1;
        // For example, a run from the 16th to the 31st gives 16 days, so the first 15 days of this
        // month are held back and an absence from the 1st to the 20th adds 5.
        days += std::max(0L, length - std::max(0L, 31 - run_before));
    }
    // The days of entry and leaving themselves are not excluded: entry on the 10th adds 9 days,
    // leaving on the 20th of a 30-day month adds 10.
    if (within(belep, d1, dn)) days += belep - d1;
    if (within(kilepdat, d1, dn)) days += dn - kilepdat;
    return static_cast<int>(days);
}

const char* category_field(SurveyCategory c) {
    switch (c) {
    case SurveyCategory::ffo:
        return "ffo";
    case SurveyCategory::sfo:
        return "sfo";
    case SurveyCategory::rffo:
        return "rffo";
    case SurveyCategory::rsfo:
        return "rsfo";
    case SurveyCategory::None:
        break;
    }
    return "";
}

bool is_part_time(SurveyCategory c) {
    return c == SurveyCategory::rffo || c == SurveyCategory::rsfo;
}

bool is_part_timer(std::string_view alkmin, Decimal hetiido) {
    constexpr std::array codes = {"20", "15", "47", "46"};
    return listed(codes, alkmin) && hetiido > Decimal(0) && hetiido < Decimal(36);
}

// Full time is tested first, which settles hours between 35 and 36 for the codes both tests
// accept. Codes 47 and 46 have no full-time category, so at 36 hours or more they give None, as
// zero hours do for every code.
SurveyCategory survey_category(std::string_view alkmin, Decimal hetiido, std::string_view feorsz) {
    const bool manual = is_manual(feorsz);
    constexpr std::array full_time = {"20", "15"};
    if (listed(full_time, alkmin) && hetiido > Decimal(35))
        return manual ? SurveyCategory::ffo : SurveyCategory::sfo;
    if (is_part_timer(alkmin, hetiido)) return manual ? SurveyCategory::rffo : SurveyCategory::rsfo;
    return SurveyCategory::None;
}

// Without sampling everyone with a category is in. With it, part-timers are all taken while there
// are one to nine of them; otherwise the day of birth decides, 5 or 15 for all and 25 for
// non-manual staff too. A blank birth date is left out at that point.
bool is_sampled(SurveyCategory c, Date szido, bool sampling, std::int64_t part_timers) {
    if (c == SurveyCategory::None) return false;
    if (!sampling) return true;
    if (is_part_time(c) && part_timers > 0 && part_timers < 10) return true;
    if (szido.empty()) return false;
    const int day = szido.day();
    const bool manual = c == SurveyCategory::ffo || c == SurveyCategory::rffo;
    return day == 5 || day == 15 || (!manual && day == 25);
}

// Compares with the upper-case name, so `word` must be given in capitals, accents included.
bool SurveyItem::contains(std::string_view word) const {
    return upper.find(word) != std::string::npos;
}

namespace {

// Three characters wide to match the key of `berkod`, and to follow a month key directly in
// `potlek`.
std::string code_key(std::int64_t code) {
    return text::pad_left(std::to_string(code), 3);
}

// An item by its flags, read through `flag`, and its name.
template <class Flag> SurveyItem item_of(const Flag& flag, const std::string& name) {
    SurveyItem i;
    i.tvtulora = flag("tvtulora");
    i.berbol = flag("berbol");
    i.adozik = flag("adozik");
    i.berfelpot = flag("berfelpot");
    i.ny15plus = flag("ny15plus");
    i.ktgbol = flag("ktgbol");
    i.arktg = flag("arktg");
    i.eredmeny = flag("eredmeny");
    i.name = text::trim(name);
    i.upper = text::upper(i.name);
    return i;
}

} // namespace

// The parameters and the cursor are held by shared pointers inside the loader, so they outlive
// this call. A code without a `berkod` row gets an empty name and then matches no word test.
SurveyItems SurveyItems::of(store::Database& db) {
    auto params = std::make_shared<setup::PayItemParameters>(db);
    auto berkod = std::make_shared<store::Cursor>(db.cursor("berkod"));
    berkod->set_order("kod");
    return SurveyItems([params, berkod](std::int64_t code) -> std::optional<SurveyItem> {
        const auto p = params->params(code);
        if (!p) return std::nullopt;
        return item_of([&](const char* f) { return p->flag(f); },
                       berkod->seek_exact(code_key(code)) ? berkod->str("megn") : "");
    });
}

// In an earlier year the flags sit in the `matrix` record whose number equals the code, so the
// range is checked before moving there.
SurveyItems SurveyItems::of(store::EarlierYear& year) {
    auto matrix = std::make_shared<store::EarlierCursor>(year.cursor("matrix"));
    auto berkod = std::make_shared<store::EarlierCursor>(year.cursor("berkod"));
    berkod->set_order("kod");
    return SurveyItems([matrix, berkod](std::int64_t code) -> std::optional<SurveyItem> {
        if (code < 1 || code > matrix->reccount()) return std::nullopt;
        matrix->go(code);
        if (matrix->eof()) return std::nullopt;
        return item_of([&](const char* f) { return matrix->logical(f); },
                       berkod->seek_exact(code_key(code)) ? berkod->str("megn") : "");
    });
}

// Codes not found are cached as well, so the tables are asked once per code. Callers must expect
// null for them.
const SurveyItem* SurveyItems::item(std::int64_t code) {
    auto it = cache_.find(code);
    if (it == cache_.end()) it = cache_.emplace(code, loader_(code)).first;
    return it->second ? &*it->second : nullptr;
}

std::vector<std::pair<std::string, store::Value>> SurveyColumns::fields() const {
    return {{"v02", v02}, {"v03", v03}, {"v04", v04}, {"v05", v05}, {"v06", v06}, {"v07", v07},
            {"v08", v08}, {"v09", v09}, {"v10", v10}, {"v11", v11}, {"v12", v12}, {"v13", v13},
            {"v14", v14}, {"v16", v16}, {"v17", v17}, {"v18", v18}, {"v19", v19}, {"v20", v20},
            {"v21", v21}, {"v22", v22}, {"v23", v23}, {"v24", v24}, {"v25", v25}, {"v26", v26}};
}

std::string WrongItemSetting::text() const {
    return code_key(code) + " " + name + "\nbérkód beállitása hibás.\nA feldolgozás felfüggesztve.";
}

// Uses the first two characters; an unknown or blank code becomes "20", the same as "01".
std::string school_level(std::string_view liskod) {
    static const std::map<std::string, char> digits = {
        {"00", '1'}, {"01", '2'}, {"03", '3'}, {"07", '3'}, {"02", '4'},
        {"04", '5'}, {"06", '6'}, {"05", '7'}, {"08", '8'}, {"09", '9'}};
    const auto it = digits.find(text::left(liskod, 2));
    return std::string(1, it == digits.end() ? '2' : it->second) + "0";
}

// Packs years and months into one number, years times 100, counted up to the end of May with the
// entry month as a full one. Entry in March 2020 for 2024 gives 51 months, that is 4 years and 3
// months, so 403.
Decimal service_time(Date belep, int year) {
    if (belep.empty() || belep >= Date(year, 5, 31)) return Decimal(0);
    const int months = 12 * (year - belep.year()) + 6 - belep.month();
    return Decimal(100 * (months / 12) + months % 12);
}

// An unavailable earlier year is stored as null, so later code tests just the pointer. A usable
// one is kept by pointer and must outlive the builder.
SurveyRowBuilder::SurveyRowBuilder(store::Database& db, store::EarlierYear* previous,
                                   int working_year, bool meal_time_included)
    : db_(db), previous_(previous && previous->available() ? previous : nullptr),
      year_(working_year), meal_time_(meal_time_included), items_(SurveyItems::of(db)),
      potlek_(db.cursor("potlek")) {
    potlek_.set_order("azon");
    if (previous_) previous_items_.emplace(SurveyItems::of(*previous_));
}

// Reads the fourteen numbered code and amount pairs and drops those with code 0. The same code may
// occur more than once in the result.
std::vector<SurveyRowBuilder::Slot> SurveyRowBuilder::slots(const store::Cursor& ber) const {
    std::vector<Slot> out;
    for (int n = 0; n <= 13; ++n) {
        const std::string s = std::to_string(n);
        const std::int64_t code = ber.num("bkod" + s).int_part();
        if (code != 0) out.push_back({code, ber.num("berft" + s)});
    }
    return out;
}

Decimal SurveyRowBuilder::month_quantity(const std::string& month_key, std::int64_t code) {
    return potlek_.seek(month_key + code_key(code)) ? potlek_.num("ft") : Decimal(0);
}

SurveyRowBuilder::Result SurveyRowBuilder::build(const store::Cursor& ber, const SurveyPerson& p) {
    SurveyColumns c;
    const std::string fogjel = text::trim(ber.str("fogjel1"));
    if (fogjel == "R" || fogjel == "M")
        c.v02 = "2";
    else if (fogjel == "N")
        c.v02 = p.hetiido > Decimal(30) ? "3" : "4";
    else
        c.v02 = "1";
    c.v03 = std::to_string(p.neme % 10);
    // Year and month as four digits: March 1985 gives 8503.
    if (!p.szido.empty()) c.v04 = Decimal(p.szido.year() % 100 * 100 + p.szido.month());
    const std::string alkmin = text::trim(ber.str("alkmin"));
    c.v05 = alkmin == "46" ? "3" : p.mszerle.empty() ? "1" : "2";
    c.v06 = service_time(p.belep, year_);
    c.v07 = p.holiday;
    c.v08 = p.hetiido;
    c.v10 = meal_time_ ? "1" : "2";

    const std::vector<Slot> slots = this->slots(ber);
    const std::string month_key = ber.str("azon");
    c.v11 = ber.num("teltuo");
    for (const Slot& s : slots) {
        const SurveyItem* item = items_.item(s.code);
        if (!item || !item->tvtulora) continue;
        const Decimal quantity = month_quantity(month_key, s.code);
        // Ends the whole row: a quantity above 99 is taken as a sign that the code is set up
        // wrongly, and the caller gets the code and name instead of columns.
        if (quantity > Decimal(99)) return {std::nullopt, WrongItemSetting{s.code, item->name}};
        c.v11 += quantity;
    }

    const bool monthly = text::trim(ber.str("berkod1")) == "11";
    // Needs the finished V11. Day counts are turned into hours by `napiora`: for a monthly wage
    // with V11 of 168, three such days of 8 hours and no `ledora`, the result is 192.
    c.v09 = (monthly ? c.v11 : Decimal(0)) + ber.num("ledora") +
            (ber.num("fizunn") + ber.num("szabnap") + ber.num("tanszab") + ber.num("etvfiz") +
             ber.num("t_etvfiz")) *
                ber.num("napiora");
    c.v09 = c.v09.round(2);
    c.v12 = !p.belep.empty() && p.belep.year() == year_ - 1 ? Decimal(p.belep.month()) : Decimal(0);
    c.v13 = school_level(p.liskod);
    c.v14 = text::is_blank(p.feor) ? "4193" : text::trim(p.feor);
    const Decimal wage = ber.num("besber1").round();
    // The wage goes to exactly one of the two columns, and 9999 is the ceiling of the first.
    c.v16 = monthly ? Decimal(0) : std::min(wage, Decimal(9999));
    c.v17 = monthly ? wage : Decimal(0);

    for (const char* f : {"berido", "berdb", "berfizun", "berszab", "bertan", "bertvtav", "bszber",
                          "alloft", "allotft", "mozber"})
        c.v18 += ber.num(f);
    for (const Slot& s : slots) {
        const SurveyItem* i = items_.item(s.code);
        if (!i) continue;
        const bool taxed_wage = i->berbol && i->adozik;
        // One condition covers both reasons, so an amount that meets both is added once. V24 is
        // tested separately and may take the same amount as V18.
        if (taxed_wage || i->tvtulora) c.v18 += s.amount;
        if (i->ny15plus || (i->ktgbol && (i->adozik || i->arktg)) || i->contains("ÉTKEZÉS") ||
            i->contains("ÜDÜLÉSI"))
            c.v24 += s.amount;
    }

    // V19 to V23 in this order: a code that one of them took counts in none after it, nor
    // again in the same one.
    std::set<std::int64_t> taken;
    // Taking a code blocks it at once, so if it fills two slots, only the amount of the first is
    // added.
    const auto gather = [&](Decimal& column, const auto& takes) {
        for (const Slot& s : slots) {
            const SurveyItem* i = items_.item(s.code);
            if (!i || taken.count(s.code) || !takes(*i)) continue;
            column += s.amount;
            taken.insert(s.code);
        }
    };
    const auto taxed = [](const SurveyItem& i) { return i.berbol && i.adozik; };
    gather(c.v19, [&](const SurveyItem& i) {
        return taxed(i) && (i.contains("PRÉMIUM") || i.contains("JUTALOM"));
    });
    gather(c.v20, [&](const SurveyItem& i) { return taxed(i) && i.contains("JUTALÉK"); });
    // An overtime item that is taxed and has "JUTALÉK" in its name has already gone to V20 and is
    // missing here.
    gather(c.v21, [](const SurveyItem& i) { return i.tvtulora; });
    gather(c.v22, [&](const SurveyItem& i) { return taxed(i) && i.contains("SZAKPÓTL"); });
    gather(c.v23, [&](const SurveyItem& i) { return taxed(i) && i.berfelpot; });

    if (previous_) previous_year(p.azon, c);
    return {c, std::nullopt};
}

// Sums over all of the person's records of the earlier year: the seek finds the first in key order
// and the walk stops when the key no longer begins with `azon`. Unlike V19 to V23, no code is
// blocked after its first use, so every month and slot adds its amount.
void SurveyRowBuilder::previous_year(const std::string& azon, SurveyColumns& c) {
    store::EarlierCursor ber = previous_->cursor("ber");
    ber.set_order("azon");
    for (ber.seek(azon); !ber.eof() && text::starts_with(ber.str("azon"), azon); ber.skip()) {
        for (int n = 0; n <= 13; ++n) {
            const std::string s = std::to_string(n);
            const SurveyItem* i = previous_items_->item(ber.num("bkod" + s).int_part());
            if (!i) continue;
            const Decimal amount = ber.num("berft" + s);
            if (i->ny15plus || (i->ktgbol && i->arktg) || i->contains("ÉTKEZÉSI") ||
                i->contains("ÜDÜLÉSI"))
                c.v25 += amount;
            // Independent of the test for V25, so one amount can enter both columns.
            if ((i->berbol && !i->adozik &&
                 (i->contains("PRÉMIUM") || i->contains("JUTALOM") || i->contains("13.") ||
                  i->contains("14."))) ||
                (i->eredmeny && i->contains("NYERESÉG")))
                c.v26 += amount;
        }
    }
}

} // namespace dax::statistics
