/*
 * Judges values entered for an employee and derives a few from others, such as a birth date from a
 * tax id. Nothing is remembered between calls: an empty optional means that there is nothing to
 * object to or change, and a filled one carries the message or the replacement values. A tax id or
 * TAJ beginning with X or N skips its number check, and the list of missing fields then demands
 * `fotorzs.utlev` in exchange. Only the duplicate tax id search reads the database; the
 * missing-field list gets its values through the reader passed to it.
 */
#include "employees/checks.h"

#include <algorithm>
#include <map>

#include "core/helpers.h"
#include "core/text.h"
#include "forms/navigation.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"

namespace dax::employees {

namespace store = platform::store;
using forms::leading_number;

namespace {

// Only the first character after leading blanks counts, in either case, so " x12" and "Nincs" are
// both exempt.
bool unchecked(std::string_view value) {
    const std::string t = text::upper(text::left(text::trim_left(value), 1));
    return t == "X" || t == "N";
}

std::string text_of(const store::Value& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    return {};
}

// A numeric zero counts as blank, so a number field holding 0 is listed as missing; a type not
// tested here counts as filled.
bool blank(const store::Value& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return text::is_blank(*s);
    if (const auto* d = std::get_if<Date>(&v)) return d->empty();
    if (const auto* n = std::get_if<Decimal>(&v)) return n->is_zero();
    return false;
}

// Empty parts are dropped together with their separator: "", "Kis", "", "Anna" gives "Kis Anna".
std::string joined(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (auto p : parts) {
        const std::string t = text::trim(p);
        if (t.empty()) continue;
        if (!out.empty()) out += ' ';
        out += t;
    }
    return out;
}

} // namespace

// The order of the tests picks the message: a value whose leading number is zero is refused as
// mandatory before its check digit is looked at.
std::optional<Refusal> madosz(std::string_view adosz, bool blank_allowed) {
    if (blank_allowed && text::is_blank(adosz)) return std::nullopt;
    if (unchecked(adosz)) return std::nullopt;
    if (leading_number(adosz).is_zero()) return Refusal{"HIBA", k_kotelezo};
    if (core::tax_id(adosz) != core::TaxId::Valid)
        return Refusal{"HIBA", "Hibás az adóazonossító jel!"};
    return std::nullopt;
}

// The check digit is not tested here, so the result is only as good as the digits: "8003650000"
// has 00365 in characters 2 to 6 and gives 1868.01.01, 365 days after the base date.
Date szido_from_adosz(std::string_view adosz) {
    const std::string t = text::trim(adosz);
    if (t.empty() || unchecked(t)) return {};
    const auto days = leading_number(text::substr(t, 1, 5)).int_part();
    return Date(1867, 1, 1).add_days(static_cast<long>(days));
}

std::optional<Refusal> mtaj(std::string_view taj) {
    if (unchecked(taj)) return std::nullopt;
    if (leading_number(taj).is_zero()) return Refusal{"HIBA", k_kotelezo};
    const std::string t = text::trim(taj);
    // Because of this test the digit check gets at least nine characters; a longer value still
    // reaches it.
    if (t.size() < 9) return Refusal{};
    if (!core::taj_digit(t)) return Refusal{"HIBA", "A TAJ szám hibás! Ellenőrizze!"};
    return std::nullopt;
}

std::optional<Refusal> muszaksz(std::string_view value) {
    const std::string t = text::trim(value);
    if (t.empty() || t == "2" || t == "3" || t == "F") return std::nullopt;
    return Refusal{"HIBA", "szóköz,2,3,F lehet."};
}

bool standard_schedule(std::string_view tipus) {
    const std::string t = text::upper(text::trim(tipus));
    return t == "ALAP" || t == "UJMT" || t == "VALL";
}

// Outside the standard schedules the value is pulled to the nearer end of 1 to 12: 15 becomes 12
// and 0 becomes 1, while 7 stands. A standard schedule takes nothing but 0.
std::optional<Correction> tipho_correction(std::string_view tipus, int tipho) {
    if (standard_schedule(tipus)) {
        if (tipho != 0) return Correction{0, "Csak 0 lehet"};
        return std::nullopt;
    }
    if (tipho > 12) return Correction{12, "Max 12 lehet"};
    if (tipho < 1) return Correction{1, "Min 1 lehet"};
    return std::nullopt;
}

// Codes 20 and 41 stay out of the table because their title also depends on `fogjel1`. A code
// found in neither place, a blank one included, gives "1101", the same as 20 without "N".
std::string oepjog_for(std::string_view alkmin, std::string_view fogjel1) {
    static const std::map<std::string, std::string, std::less<>> k = {
        {"11", "1601"}, {"15", "1110"}, {"21", "1341"}, {"23", "1109"}, {"24", "1205"},
        {"26", "1342"}, {"30", "1451"}, {"34", "1451"}, {"35", "1452"}, {"36", "1342"},
        {"37", "1452"}, {"38", "1342"}, {"39", "1452"}, {"40", "1453"}, {"44", "1140"},
        {"46", "1130"}, {"47", "1201"}, {"65", "1203"}, {"71", "1102"}, {"72", "1103"},
        {"73", "1104"}, {"75", "1204"}, {"76", "1210"}, {"77", "1230"}, {"91", "1301"},
        {"93", "2040"}, {"97", "2110"}};
    const std::string a = text::trim(alkmin);
    const bool n = text::trim(fogjel1) == "N";
    if (a == "20") return n ? "3110" : "1101";
    if (a == "41") return n ? "3210" : "1202";
    auto it = k.find(a);
    return it == k.end() ? "1101" : it->second;
}

// One blank citizenship is enough to trigger the completion, and the filled one is kept: "DE" with
// a blank second gives "DE", "HUN" and the title. When both are filled the title is not derived
// again.
std::optional<OepKieg> oepkieg(std::string_view allamp, std::string_view allampe,
                               std::string_view alkmin, std::string_view fogjel1) {
    if (!text::is_blank(allamp) && !text::is_blank(allampe)) return std::nullopt;
    return OepKieg{text::is_blank(allamp) ? "HU" : text::trim(allamp),
                   text::is_blank(allampe) ? "HUN" : text::trim(allampe),
                   oepjog_for(alkmin, fogjel1)};
}

std::vector<std::string> fthh(const FieldReader& get) {
    auto is_blank = [&](std::string_view f) { return blank(get(f)); };
    std::vector<std::string> lines;
    if (is_blank("fotorzs.dnev") || is_blank("fotorzs.dnev1")) lines.push_back("Dolgozó neve");
    if (is_blank("fotorzs.anev") || is_blank("fotorzs.anev1")) lines.push_back("Anyja neve");
    const store::Value neme = get("fotorzs.neme");
    // The reader must deliver `neme` as a Decimal; another type, or a number other than 1 and 2,
    // is listed as missing. The maiden name is asked for only when the value is 2.
    const auto* n = std::get_if<Decimal>(&neme);
    const bool woman = n && *n == Decimal(2);
    if (!n || (*n != Decimal(1) && !woman)) lines.push_back("Neme");
    if (woman && (is_blank("tstb.lnev") || is_blank("tstb.lnev1"))) lines.push_back("Lánykori név");
    if (is_blank("fotorzs.szhely")) lines.push_back("Születési hely");
    if (is_blank("fotorzs.szido")) lines.push_back("Születési idő");
    if (is_blank("tstb.cskod")) lines.push_back("Családi állapot");
    if (is_blank("fotorzs.belep")) lines.push_back("Belépés\u00a0dátuma");
    if (is_blank("fotorzs.adosz")) lines.push_back("Adószám");
    if (is_blank("fotorzs.taj")) lines.push_back("TAJ szám");
    if (is_blank("fotorzs.gyhely")) lines.push_back("gyűjtőhely");
    if (is_blank("fotorzs.fh")) lines.push_back("Fizetési hely");
    // A TAJ or tax id of "X" is not blank and so passes the tests above; this is where it costs
    // the employee a filled `utlev`.
    if ((unchecked(text_of(get("fotorzs.taj"))) || unchecked(text_of(get("fotorzs.adosz")))) &&
        is_blank("fotorzs.utlev"))
        lines.push_back("Taj,v.adósz.hiány esetén útlevél kötelező!");
    return lines;
}

// The limit is inclusive: with `idoszer` set, 19 hours are refused and 20 pass.
std::optional<Refusal> h_hetiid(int hetiido, bool idoszer) {
    if (hetiido == 0 || !idoszer || hetiido >= 20) return std::nullopt;
    return Refusal{"HIBA", "Ön bejelölte a munkaidő szervezést.\n"
                           "Ez a válság megoldására inditott program keretében történhet.\n"
                           "Csak teljes munkaidős dolgozóra vonatkozhat.\n"
                           "Igy heti 20 óránál kisebb nem adható meg."};
}

std::optional<std::string> ellen1(store::Database& db, std::string_view cazon,
                                  std::string_view adosz, std::string_view own_key,
                                  const NameParts& own_name) {
    const std::string id = text::trim(adosz);
    if (id.empty()) return std::nullopt;
    const std::string firm = text::pad_right(cazon, schema::k_cazon_width);
    const std::string own = text::pad_right(own_key, schema::k_azon_width);
    // The employee being stored is put in first from the caller's data, so the list has one entry
    // before the search and a second one proves a duplicate.
    std::vector<std::pair<std::string, std::string>> found = {
        {own, joined({own_name.titul, own_name.dnev, own_name.dnev1, own_name.dnev2})}};
    store::Cursor f = db.cursor("fotorzs");
    f.set_order("adosz");
    for (bool at = f.seek_exact(id); at && !f.eof() && text::trim(f.str("adosz")) == id; f.skip()) {
        const std::string key = f.str("azon");
        // The own row, if already stored, is skipped so that it is not counted twice. The
        // comparison relies on `own` being padded to the full key width; rows of other firms do
        // not count.
        if (key == own || !text::starts_with(key, firm)) continue;
        found.emplace_back(key,
                           joined({f.str("titul"), f.str("dnev"), f.str("dnev1"), f.str("dnev2")}));
    }
    if (found.size() < 2) return std::nullopt;
    std::sort(found.begin(), found.end());
    std::string out = id + " adószám a következő azonositókhoz rendelt:";
    for (const auto& [key, name] : found)
        out += "\n" + text::trim_right(key) + "   " + name;
    return out;
}

// The check works one way only: with `kulfoldi` set it passes even when the date and the number
// are both empty.
std::optional<Refusal> foreign_residence(bool kulfoldi, Date kulhigd, std::string_view kulhigsz) {
    if (kulfoldi || (kulhigd.empty() && text::is_blank(kulhigsz))) return std::nullopt;
    return Refusal{"HIBA", "Külföldi kitöltés helytelen."};
}

namespace {
bool guard_number_ok(std::string_view v) {
    const std::string t = text::trim(v);
    // Nine characters are the upper-case prefix and the seven digits tested below.
    if (t.size() != 9 || !text::starts_with(t, "SZ")) return false;
    for (std::size_t i = 2; i < 9; ++i)
        if (t[i] < '0' || t[i] > '9') return false;
    return true;
}
} // namespace

// The corrected value is returned even when it is bad: "1234567" becomes "SZ1234567" and is good,
// "123456" becomes "SZ123456" and is flagged. A blank value stays blank and is not flagged.
GuardCard vigsz_left(std::string_view vigsz) {
    std::string t = text::trim(vigsz);
    if (t.empty()) return {};
    if (!text::starts_with(t, "SZ")) t = "SZ" + t;
    return {t, !guard_number_ok(t)};
}

// The number is judged before the dates, so a card wrong in both is reported for its number. Both
// dates are required, and equal ones pass as a validity of one day.
std::optional<GuardRefusal> vigsz_ok(std::string_view vigsz, Date vigtol, Date vigig) {
    if (text::is_blank(vigsz)) return std::nullopt;
    if (!guard_number_ok(vigsz)) return GuardRefusal{{"", "Hibás vagyonőr igazolvány szám"}, true};
    if (vigtol.empty() || vigig.empty() || vigtol > vigig)
        return GuardRefusal{{"", "Hibás vagyonőr tól-ig dátum"}, false};
    return std::nullopt;
}

} // namespace dax::employees
