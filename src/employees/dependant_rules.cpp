/*
 * Checks and calculates what the dependants' entry needs: the refusals of an entry, the counts by
 * kind, the month strings and the next single-parent period. These functions work on their
 * arguments alone and report through their results or the strings passed in. The last two
 * functions go to the store, where follow_tax_id takes its rows from dependants_of.
 */
#include "employees/dependant_rules.h"

#include "core/helpers.h"
#include "core/text.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"

namespace dax::employees {

namespace store = platform::store;

const std::vector<KodCaption> k_elt_kod = {{1, "Kedvezményezett eltartott"},
                                           {2, "Eltartott"},
                                           {3, "Felváltva gond.gyermek"},
                                           {4, "Egyik sem"}};
const std::vector<KodCaption> k_elt_jog = {{1, "Családi pótlékra jogoult"},
                                           {2, "Saját jogán josult családi pótlékra"},
                                           {3, "Rokk.járadékban részesülő személy"},
                                           {4, "Várandós nő, vagy vele közös házt.élő"},
                                           {5, "Egyik sem"}};

bool elt_adosz_ok(std::string_view adosz) {
    return core::tax_id(adosz) != core::TaxId::Wrong;
}

// An empty result means the entry is accepted. The spouse is checked first and for every
// entitlement, because the early return for a foetus skips just the dependant's own name and tax
// id.
std::vector<std::string> check_dependant(const DependantEntry& e) {
    std::vector<std::string> lines;
    const bool spouse_named = !text::is_blank(e.htsnev);
    // A spouse's tax id without a name reports the missing name alone; the id itself is checked
    // once a name is there.
    if (!spouse_named && !text::is_blank(e.htsadosz))
        lines.push_back("Adóazonosító mellé a név is kell.");
    else if (!text::is_blank(e.htsadosz) && !elt_adosz_ok(e.htsadosz))
        lines.push_back("Házastárs adóazonosítója hibás!");
    if (e.jog == k_jog_magzat) return lines;
    if (text::is_blank(e.csnev)) lines.push_back("Családi név");
    if (text::is_blank(e.utnev1)) lines.push_back("Utóneve(1)");
    // A blank tax id passes elt_adosz_ok, so a missing id gives this line and a wrong one gives
    // the next, not both.
    if (e.kod >= 1 && e.kod <= 3 && text::is_blank(e.adosz))
        lines.push_back("Az adóazonosító kitöltése kötelező!");
    if (!elt_adosz_ok(e.adosz)) lines.push_back("Eltartott adóazonosítója hibás!");
    return lines;
}

// Kinds 1, 2, 3 and 4 together give eltart 3 and keltart 2.
DependantCounts sum1(const std::vector<int>& kods) {
    DependantCounts c;
    for (int k : kods) {
        if (k >= 1 && k <= 3) ++c.eltart;
        if (k == 1 || k == 3) ++c.keltart;
    }
    return c;
}

void strupd(std::string& kodvalt, std::string& jogvalt, Date datum, int kod, int jog) {
    if (datum.empty()) return;
    // Padding makes sure the month's position exists even in an empty string. A March date with
    // kind 2 and entitlement 0 then writes '2' and '1' at index 2.
    kodvalt = text::pad_right(kodvalt, 12);
    jogvalt = text::pad_right(jogvalt, 12);
    const auto at = static_cast<std::size_t>(datum.month() - 1);
    kodvalt[at] = static_cast<char>('0' + (kod == 0 ? 1 : kod % 10));
    jogvalt[at] = static_cast<char>('0' + (jog == 0 ? 1 : jog % 10));
}

std::vector<Period> new_period(std::vector<Period> periods, Date working_month) {
    if (periods.empty()) {
        periods.push_back({homin(working_month), Date()});
        return periods;
    }
    // The last element's end decides the new start, hence the need for date order. An open period
    // from 2024-01-10 is closed on 2024-01-31 and the new one starts on 2024-02-01.
    Date last_end;
    for (Period& p : periods) {
        if (p.ig.empty()) p.ig = homax(p.tol);
        last_end = p.ig;
    }
    periods.push_back({last_end.empty() ? Date() : last_end.add_days(1), Date()});
    return periods;
}

std::vector<std::int64_t> dependants_of(store::Database& db, std::string_view azon) {
    std::vector<std::int64_t> out;
    // The key is padded to the stored width because the loop compares whole fields for equality.
    const std::string key = text::pad_right(azon, schema::k_azon_width);
    store::Cursor c = db.cursor("eltart");
    c.set_order("azon");
    for (c.seek(key); !c.eof() && c.str("azon") == key; c.skip())
        out.push_back(c.recno());
    return out;
}

int follow_tax_id(store::Database& db, std::string_view azon, std::string_view adosz) {
    int changed = 0;
    store::Cursor c = db.cursor("eltart");
    const std::string want = text::pad_right(adosz, schema::k_adosz_width);
    // The record numbers are collected before the first write, so the changes cannot disturb the
    // walk. Rows that already hold the id are left alone and not counted.
    for (std::int64_t rec : dependants_of(db, azon)) {
        c.go(rec);
        if (c.str("dadosz") == want) continue;
        c.replace("dadosz", want);
        ++changed;
    }
    return changed;
}

} // namespace dax::employees
