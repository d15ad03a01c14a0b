/*
 * Turns one sick-pay card and the employee's details into a single row of the work table a sheet
 * is printed from. `taprl1` starts from a blank row, fills the common fields, and then either
 * completes the sheet itself or, for certain kinds, hands the row to `taprl2`, which fills the
 * `b_` fields. Both use `nrj_lines` to turn the card's packed memo into a printable table. Lists
 * of varying length become text with line ends inside memo fields.
 */
#include "certificates/sick_pay_sheet.h"

#include <vector>

#include "certificates/leaver_papers.h"
#include "core/text.h"
#include "platform/store/value.h"
#include "schema/widths.h"

namespace dax::certificates {

namespace store = platform::store;
using store::C;
using store::D;
using store::M;
using store::N;

namespace {

constexpr const char* k_crlf = "\r\n";

// The memo's lines without their line ends.
std::vector<std::string> memo_lines(const std::string& memo) {
    // Carriage returns are dropped and line feeds split, so both styles of line end work.
    // "a\r\n\r\nb" gives "a", "" and "b": empty lines inside are kept, and callers skip them. A
    // last line without a line end is kept too.
    std::vector<std::string> out;
    std::string line;
    for (char ch : memo) {
        if (ch == '\r') continue;
        if (ch == '\n') {
            out.push_back(line);
            line.clear();
        } else {
            line += ch;
        }
    }
    if (!line.empty()) out.push_back(line);
    return out;
}

// The code is padded to the column width because the key has a fixed length. An unknown code gives
// an empty name, not an error, so the printed line just lacks it.
std::string code_name(store::Database& db, const char* table, std::string_view kod, int width) {
    store::Cursor c = db.cursor(table);
    if (!seek_row(c, "kod", text::pad_right(kod, static_cast<std::size_t>(width)))) return {};
    return c.str("megn");
}

// Kinds "6" and "D" carry the `t_` fields unless the card says it has been over 180 days.
bool fills_t(const std::string& kind, const std::string& tipszov) {
    return (kind == "6" || kind == "D") && !text::starts_with(tipszov, "VOLT 180");
}

} // namespace

// `taprl1` walks this list to blank its row, so a field added here starts with a proper empty
// value even if no code fills it.
store::TableDef sick_pay_sheet_table(std::string name) {
    return {std::move(name),
            {C("taj", 9),
             C("dnev", 32).cut(),
             D("fkezd"),
             D("jkezd"),
             D("jvege"),
             N("hetiido", 5),
             N("telentip", 1),
             D("telentol"),
             D("utmnap"),
             M("betsor"),
             N("bsznap", 5),
             D("irtol"),
             D("irig"),
             D("sztol"),
             D("szig"),
             N("alap", 12, 2),
             N("nap", 10),
             M("elnsor"),
             N("csnap", 10),
             N("napift", 12, 2),
             M("nrjsor"),
             N("nrnapift", 12, 2),
             N("szjov", 10),
             N("egynapi", 10, 2),
             D("b_telentol"),
             N("b_ledora", 5),
             D("baleset"),
             N("b_alap", 12, 2),
             N("b_nap", 10),
             N("b_munap", 10),
             N("b_nap1", 10),
             N("b_munap1", 10),
             N("b_szjov", 10),
             N("b_napift", 10),
             M("b_nrjsor"),
             C("varos", 25).cut(),
             D("datum"),
             C("ev", 4),
             C("betmeg", 20),
             N("t_alap", 12, 2),
             N("t_nap", 10),
             N("t_napift", 10),
             N("b_nrnapift", 10),
             N("b_szjnapi", 10, 2),
             N("b_egynapi", 10, 2),
             D("b_nydijd"),
             C("b_nyszam", 8)},
            {}};
}

// The heading and rule are written even when the memo is empty. `full` selects the wider print:
// names of 30 characters instead of 20 and a wider gap before the last column, making rows of 94
// characters instead of 82.
std::string nrj_lines(store::Database& db, const std::string& nrj, bool full) {
    std::string out = "Jogcime                Vonatkozási időszak    Összege   O.száma R.j.o.száma "
                      "Napi átl.";
    out += k_crlf;
    out += std::string(85, '-') + k_crlf;
    std::vector<std::string> lines;
    // A memo line may hold several records of 53 characters end to end: one of 106 gives two,
    // starting at 0 and 53. The minimum of 1 gives an empty line one pass, and its blank piece is
    // skipped below.
    for (const std::string& l : memo_lines(nrj))
        for (std::size_t at = 0; at < std::max<std::size_t>(text::width(l), 1); at += 53)
            lines.push_back(text::substr(l, at, 53));
    for (const std::string& raw : lines) {
        if (text::is_blank(raw)) continue;
        // Padding lets a record whose tail was cut off still be sliced at the fixed positions: 3 +
        // 10 + 10 + 10 + 5 + 5 + 10 = 53.
        const std::string l = text::pad_right(raw, 53);
        auto part = [&l](std::size_t from, std::size_t n) { return text::substr(l, from, n); };
        // The wage code is right-aligned in its table, so it is trimmed and padded on the left
        // before the lookup.
        const std::string kod = text::pad_left(text::trim(part(0, 3)), schema::k_berkod_width);
        std::string name =
            text::pad_right(code_name(db, "berkod", kod, schema::k_berkod_width), 30);
        if (!full) name = text::left(name, 20);
        out += name + " " + part(3, 10) + "-" + part(13, 10) + part(23, 10) + "    " + part(33, 5) +
               "    " + part(38, 5) + (full ? "    " : "  ") + part(43, 10) + k_crlf;
    }
    return out;
}

AmlRow taprl1(store::Database& db, const store::Cursor& card, const SickPaySubject& s) {
    AmlRow aml;
    // Each field gets its typed empty value first, because the branches below fill different sets
    // and the rest must still be there. The table name plays no part.
    for (const store::FieldDef& f : sick_pay_sheet_table("AML").fields)
        aml[f.name] = store::blank_value(f);
    const std::string kind = card.str("betkod");
    aml["taj"] = card.str("taj");
    aml["dnev"] = s.dnev;
    aml["fkezd"] = card.date("fkezd");
    aml["jkezd"] = card.date("jkezd");
    aml["jvege"] = s.kilepdat;
    aml["hetiido"] = card.num("hetiido");
    aml["telentol"] = card.date("tol");
    for (const char* f : {"utmnap", "irtol", "irig", "sztol", "szig"})
        aml[f] = card.date(f);
    aml["varos"] = s.varos;
    aml["datum"] = s.datum;
    aml["ev"] = text::left(s.evho, 4);
    aml["betmeg"] = card.str("betmeg");
    if (fills_t(kind, card.str("tipszov"))) {
        aml["t_alap"] = card.num("alap");
        aml["t_nap"] = card.num("nap");
        aml["t_napift"] = card.num("napift");
    }
    // These kinds use the `b_` fields; returning here leaves the absence list and the plain
    // amounts such as `alap` blank.
    if (kind == "1" || kind == "2" || kind == "3" || kind == "4" || kind == "7" || kind == "U") {
        taprl2(db, card, aml);
        return aml;
    }
    // "D" gives 3, "6" gives 2 and any other kind left here 1; `taprl2` sets 0 for its own.
    aml["telentip"] = Decimal(kind == "D" ? 3 : kind == "6" ? 2 : 1);

    // The employee's sick-leave days of every month of the table.
    std::string betsor;
    Decimal bsznap(0);
    // Padded to full width so that the prefix test below cannot match a longer key: "12" alone
    // would also fit "123".
    const std::string key = text::pad_right(s.azon, schema::k_azon_width);
    store::Cursor t = db.cursor("tavol");
    t.set_order("azon");
    // The column may be missing from the table, so its presence is checked once before the loop
    // reads it.
    const bool has_napok = t.def().field("napok") != nullptr;
    for (t.seek(key); !t.eof() && text::starts_with(t.str("azon"), key); t.skip()) {
        if (text::trim(t.str("kod")) != "01") continue;
        Decimal days = has_napok ? t.num("napok") : Decimal(0);
        // Without a `napok` value the printed line falls back on `nap`.
        if (days.is_zero()) days = t.num("nap");
        betsor += t.date("tol").str() + "-naptól  " + t.date("ig").str() + "-napig " +
                  text::pad_left(days.round().str(0), 2) + " munkanap" + k_crlf;
        bsznap += t.num("nap");
    }
    aml["betsor"] = betsor;
    aml["bsznap"] = bsznap;

    aml["alap"] = card.num("alap");
    aml["nap"] = card.num("nap");
    std::string elnsor;
    for (const std::string& raw : memo_lines(card.str("elnem"))) {
        if (text::is_blank(raw)) continue;
        // Each line holds two dates of 10 characters and, from position 23, a 2-character reason
        // code, 25 in all. Padding keeps the slices valid on a short line.
        const std::string l = text::pad_right(raw, 25);
        const std::string name = text::trim_right(code_name(db, "tvok", text::substr(l, 23, 2), 2));
        elnsor += text::substr(l, 0, 10) + "-tól  " + text::substr(l, 10, 10) + "-ig  Oka:" + name +
                  k_crlf;
    }
    aml["elnsor"] = elnsor;
    aml["napift"] = card.num("napift");
    aml["csnap"] = card.num("csnap");

    aml["nrjsor"] = nrj_lines(db, card.str("nrj"), false);
    aml["nrnapift"] = card.num("nrnapift");
    aml["szjov"] = card.num("szjov");
    aml["egynapi"] = card.num("egynapi");
    return aml;
}

// Expects the row `taprl1` has blanked and partly filled. Whether `szjov` is zero decides where
// the daily amount goes: with `szjov` 30 and `egynapi` 5000, `b_szjnapi` gets 5000 and `b_egynapi`
// 0; with `szjov` 0 it is the other way round.
void taprl2(store::Database& db, const store::Cursor& card, AmlRow& aml) {
    const bool szjov = !card.num("szjov").is_zero();
    aml["telentip"] = Decimal(0);
    aml["b_ledora"] = card.num("ledora");
    aml["b_telentol"] = card.date("tol");
    aml["baleset"] = card.date("baleset");
    aml["b_alap"] = card.num("alap");
    aml["b_nap"] = card.num("nap");
    aml["b_munap"] = card.num("munap");
    aml["b_szjov"] = card.num("szjov");
    aml["b_nap1"] = szjov ? card.num("nap") : Decimal(0);
    aml["b_munap1"] = szjov ? card.num("munap") : Decimal(0);
    // Rounded because `b_napift` and `b_nrnapift` have no decimals in the work table, unlike
    // `napift` and `nrnapift`.
    aml["b_napift"] = card.num("napift").round();
    aml["b_nrjsor"] = nrj_lines(db, card.str("nrj"), true);
    aml["b_nrnapift"] = card.num("nrnapift").round();
    aml["b_szjnapi"] = szjov ? card.num("egynapi") : Decimal(0);
    aml["b_egynapi"] = szjov ? Decimal(0) : card.num("egynapi");
}

} // namespace dax::certificates
