/*
 * Turns one stored pay record into whole-forint tax amounts. A SzochoRecord is filled first, from
 * four record readers or from a database key, and kedv12 then answers one four-letter code at a
 * time from it. The record's type selects at most one type-based allowance, the START amounts come
 * from their own bases, and the payable tax is the full tax less all of these. The three rate
 * functions choose between k18 and k19 by allowance year. Nothing is cached, so the result depends
 * on the record alone.
 */
#include "engine/szocho_by_kind.h"

#include <array>
#include <cctype>

#include "core/text.h"
#include "engine/szocho_constants.h"
#include "schema/widths.h"

namespace dax::engine {

namespace {

// Codes longer than four characters are cut, so only the first four decide the match; a shorter
// code passes through and matches nothing.
std::string upper4(std::string_view code) {
    std::string s(code.substr(0, 4));
    for (char& ch : s)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return s;
}

// A type raised by 100 counts as the same kind: 41 and 141 both select the rehabilitation
// allowance.
bool is(int type, int kind) {
    return type == kind || type == kind + 100;
}

// The allowance of one kind; nullopt for the codes that are not allowances.
Decimal allowance(std::string_view code, const SzochoRecord& r) {
    // An unknown code falls through to 0, and so does a code whose kind is not the record's type.
    // Callers can therefore ask for any kind without checking the type first.
    const int t = r.t_ny33tip;
    const bool listed = szocho_listed_code(r.alkmin);
    // Each allowance is rounded by itself, so the payable tax is reduced by exactly the whole
    // amounts that are returned one by one.
    auto at = [&](Decimal rate) { return (r.alap12 * rate).round(); };
    if (code == "ST27") return (r.start00a * r.k19).round();
    if (code == "ST17") return (r.start15a * szocho::k_start_factor_10).round();
    if (code == "ST07") return (r.start25a * szocho::k_start_factor_20).round();
    if (code == "NETT" || code == "KHID") return Decimal();
    if (code == "REHA") return is(t, 41) ? at(r.k19) : Decimal();
    if (code == "KOZF") return is(t, 42) ? at(r.k18) : Decimal();
    if (code == "RESZ") return is(t, 43) ? at(r.k18) : Decimal();
    if (code == "MEGV") return is(t, 44) ? at(r.k19) : Decimal();
    // From here on the kinds also need a listed alkmin. The START, REHA, KOZF, RESZ and MEGV kinds
    // stand above this gate and must stay there, or they would drop to 0 for other relations.
    if (!listed) return Decimal();
    if (code == "F9SZ") return is(t, 45) ? at(r.k18) : Decimal();
    // Type 75 is compared exactly, as are 47, 57 and 62 below: raised by 100 they give no
    // allowance.
    if (code == "MEZG") return t == 75 ? at(r.k18) : Decimal();
    if (code == "P180") return is(t, 48) ? at(r.k19) : Decimal();
    if (code == "PEGY") return is(t, 49) ? at(r.k18) : Decimal();
    if (code == "OREG") return is(t, 50) ? at(r.k18) : Decimal();
    if (code == "TART") {
        if (!is(t, 46)) return Decimal();
        const auto rate = job_seeker_rate(r);
        return rate ? at(*rate) : Decimal();
    }
    if (code == "GYES") return t == 47 || t == 57 ? at(child_care_rate(r, t)) : Decimal();
    if (code == "SZAB") return is(t, 51) ? at(zone_rate(r)) : Decimal();
    if (code == "KUTA") return is(t, 52) ? at(r.k19) : Decimal();
    if (code == "DOKT") return t == 62 ? at(r.k18) : Decimal();
    return Decimal();
}

const std::array<const char*, 19> k_allowances = {
    "ST27", "ST17", "ST07", "REHA", "KOZF", "RESZ", "KHID", "NETT", "MEGV", "F9SZ",
    "MEZG", "P180", "PEGY", "OREG", "TART", "GYES", "SZAB", "KUTA", "DOKT"};

} // namespace

SzochoRecord SzochoRecord::read(const RecordValues& ber, const RecordValues& fotorzs,
                                const RecordValues& tkieg, const RecordValues& kkonst) {
    SzochoRecord r;
    r.t_ny33al = ber.num("t_ny33al");
    r.start00a = ber.num("start00a");
    r.start15a = ber.num("start15a");
    r.start25a = ber.num("start25a");
    r.alap12 = ber.num("alap12");
    r.t_ny33al1 = ber.num("t_ny33al1");
    r.t_ny33tip = static_cast<int>(ber.num("t_ny33tip").to_int());
    r.alkmin = ber.str("alkmin");
    const std::string azon = ber.str("azon");
    // The month is taken from the key's tail. With a short key or a tail that does not parse,
    // r.month keeps its default value.
    if (azon.size() >= 6)
        if (auto m = YearMonth::parse_evho(azon.substr(azon.size() - 6))) r.month = *m;
    r.belep = fotorzs.date("belep");
    r.tartol = fotorzs.date("tartol");
    r.child_care = {tkieg.date("gyestol"), tkieg.date("gyesig"), tkieg.date("gydolg"),
                    tkieg.logical("haromgy")};
    r.k18 = kkonst.num("k18");
    r.k19 = kkonst.num("k19");
    return r;
}

SzochoRecord SzochoRecord::read(platform::store::Database& db, std::string_view key) {
    platform::store::Cursor k = db.cursor("kkonst");
    return read(RecordValues::seek(db, "ber", "azon", key),
                RecordValues::seek(db, "fotorzs", "azon", text::left(key, schema::k_azon_width)),
                RecordValues::seek(db, "tkieg", "azon", key), RecordValues::read(k));
}

bool szocho_listed_code(std::string_view alkmin) {
    for (const char* c : {"20", "71", "72", "73", "70", "80", "69"})
        if (alkmin == c) return true;
    return false;
}

std::optional<Decimal> job_seeker_rate(const SzochoRecord& r) {
    // The allowance years run from tartol, or from belep when tartol is empty. The count goes up
    // by one once the pay month reaches the start's calendar month: if evszam1 gives 2 and the
    // start is in May, April stays in year 2 (k19) and June is in year 3 (k18).
    const Date v = r.tartol.empty() ? r.belep : r.tartol;
    int y = evszam1(v, r.month.last_day(), r.t_ny33tip);
    if (r.month.month >= v.month()) ++y;
    if (y > 3) return std::nullopt;
    return y == 3 ? r.k18 : r.k19;
}

Decimal child_care_rate(const SzochoRecord& r, int type) {
    const int g = gyesev1(r.child_care, r.belep, r.month);
    // The lower step comes in year 3 for type 47 but in year 5 for type 57; other years give k19.
    return (type == 47 && g == 3) || (type == 57 && g == 5) ? r.k18 : r.k19;
}

Decimal zone_rate(const SzochoRecord& r) {
    // Years before 2013 do not count, so an earlier belep is moved up to 1 January 2013.
    const Date from = std::max(Date(2013, 1, 1), r.belep);
    return evszam1(from, r.month.last_day(), r.t_ny33tip) == 3 ? r.k18 : r.k19;
}

Decimal kedv12(std::string_view code, const SzochoRecord& r) {
    const std::string c = upper4(code);
    const Decimal admx = (r.t_ny33al * r.k19).round();
    if (c == "ADMX") return admx;
    // Subtracts the rounded allowances from the rounded full tax. The list may hold all kinds
    // because those not matching the type give 0. A new kind must be added to k_allowances as well
    // as to allowance, or FADO would ignore it.
    if (c == "FADO") {
        Decimal fado = admx;
        for (const char* a : k_allowances)
            fado -= allowance(a, r);
        return fado;
    }
    return allowance(c, r);
}

std::string szocho_field(Decimal n, int width) {
    return text::pad_left(n.round().str(0), static_cast<std::size_t>(width));
}

std::string kedv4x(const SzochoRecord& r) {
    const int t = r.t_ny33tip;
    auto at = [&](bool on, Decimal rate) { return on ? (r.alap12 * rate).round() : Decimal(); };
    const Decimal reha = at(is(t, 41), r.k19), kozf = at(is(t, 42), r.k18),
                  resz = at(is(t, 43), r.k18), hid = at(is(t, 3), r.k18);
    // The START parts are taken at the shown rates here, so a start15a of 100000 takes off 10000,
    // where kedv12 takes off 17000. t_ny33al1 is subtracted as an amount, not multiplied by a
    // rate.
    const Decimal fado =
        (r.t_ny33al * r.k19).round() - (r.start15a * szocho::k_start_shown_10).round() -
        (r.start25a * szocho::k_start_shown_20).round() - (r.start00a * r.k19).round() - reha -
        kozf - resz - hid - r.t_ny33al1.round();
    return szocho_field(reha) + szocho_field(kozf) + szocho_field(resz) + szocho_field(hid) +
           szocho_field(fado);
}

std::string kedv27ok(int type) {
    // Types are matched exactly, so 141 gets the single blank of the default although kedv12
    // treats it like 41.
    switch (type) {
    case 21:
        return "START kezdő";
    case 41:
        return "Rehab.kártya";
    case 42:
        return "Közfoglalkoztatás";
    case 43:
        return "Részmunkaidős fogl";
    case 44:
        return "Rokk.vállakozó";
    case 45:
        return "FEOR miatt";
    case 75:
        return "Mezőgazdasági m.";
    case 48:
        return "Pályakezd bizt<=180";
    case 49:
        return "Pályakezd bizt>180";
    case 50:
        return "55 év feletti";
    case 46:
        return "Tartós álláskereső";
    case 47:
        return "Anyasági ell.";
    case 57:
        return "Anyasági ell.+3 gyermek";
    default:
        return " ";
    }
}

} // namespace dax::engine
