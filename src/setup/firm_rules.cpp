/*
 * Supplies the checks, derived values and starting rows of a firm record as plain functions that
 * keep no state between calls. new_code_refusal and missing_firm_fields return the text to show,
 * or nothing when the input passes, so the caller decides how to refuse. Two functions work on the
 * database passed in: closing_mark only reads pay records, while add_seed_codes appends rows. Both
 * pad the firm code to its full width before building a search key.
 */
#include "setup/firm_rules.h"

#include <algorithm>

#include "core/helpers.h"
#include "core/text.h"
#include "forms/navigation.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"

namespace dax::setup {

namespace store = platform::store;

std::optional<std::string> new_code_refusal(std::string_view code,
                                            const std::function<bool(std::string_view)>& exists) {
    // Characters are counted, not bytes: "ÁBC" takes four bytes in UTF-8 but passes the length
    // test, and is refused further down for its Á.
    const auto cps = text::code_points(code);
    if (cps.size() != static_cast<std::size_t>(schema::k_cazon_width))
        return std::string("Uj cégnél az azonositó három jegyű legyen!");
    if (exists && exists(code)) return std::string("Már van ilyen azonositó a cégek között.");
    // The refused characters once each, on one line, and what a code is made of.
    std::vector<char32_t> refused;
    // For "1-1" the list becomes 1 and -, so the message starts with "1, -".
    for (char32_t c : cps)
        if ((c < U'A' || c > U'Z') && std::find(refused.begin(), refused.end(), c) == refused.end())
            refused.push_back(c);
    if (!refused.empty()) {
        std::string bad;
        for (char32_t c : refused) {
            if (!bad.empty()) bad += ", ";
            text::append_utf8(bad, c);
        }
        return bad + " karakter nem elfogadható.\nAz azonositó három nagybetű (A-Z) legyen!";
    }
    return std::nullopt;
}

bool adosz_cdv(std::string_view adosz) {
    // A sole trader's own tax id: blank or a valid one; a marked id is no id here.
    const core::TaxId kind = core::tax_id(adosz);
    return kind == core::TaxId::Blank || kind == core::TaxId::Valid;
}

std::vector<std::string> missing_firm_fields(const FirmIdentity& f) {
    std::vector<std::string> lines;
    if (text::is_blank(f.nev)) lines.push_back("Cég neve");
    if (text::is_blank(f.irsz)) lines.push_back("Ir.szám");
    if (text::is_blank(f.varos)) lines.push_back("Város");
    if (text::is_blank(f.utca)) lines.push_back("Utca");
    if (text::is_blank(f.adoig)) lines.push_back("Adószám");
    // The first character of the tax number decides whether the personal tax id is mandatory: 4 to
    // 7 require it. The blank stands in for an empty number, which has no front().
    const char first = f.adoig.empty() ? ' ' : f.adoig.front();
    if (first >= '4' && first <= '7' && text::is_blank(f.adosz))
        lines.push_back("Egyéni váll.adóazon.is kötelező.");
    return lines;
}

std::string person_number(std::string_view azon) {
    return text::trim(text::substr(azon, schema::k_cazon_width, schema::k_person_width));
}

AutoNumbering auto_numbering(const std::vector<std::string>& keys) {
    AutoNumbering out{Decimal(-1), {}};
    if (keys.empty()) return out;
    out.azonmx = Decimal(0);
    for (const auto& key : keys) {
        const std::string number = person_number(key);
        const Decimal n = forms::leading_number(number);
        // Zero or less ends the scan. azonmx then holds only the highest number met so far, so
        // refused() must be checked before the counter is used.
        if (n <= Decimal(0)) {
            // A blank person number is reported as one blank, so the line is not empty.
            out.refused_by = number.empty() ? " " : number;
            return out;
        }
        out.azonmx = std::max(out.azonmx, n.trunc());
    }
    return out;
}

std::string closing_mark(store::Database& db, std::string_view cazon, Date today) {
    store::Cursor ber = db.cursor("ber");
    ber.go_top();
    int year = today.empty() ? Date::today().year() : today.year();
    if (!ber.eof()) {
        // In the key the year follows the firm code and the person number, 3 + 12 = 15 characters,
        // so this offset depends on both widths.
        const Decimal y = forms::leading_number(text::substr(ber.str("azon"), 15, 4));
        if (y > Decimal(0)) year = static_cast<int>(y.int_part());
    }
    ber.set_order("datum");
    const std::string firm = text::pad_right(cazon, schema::k_cazon_width);
    // Counting down makes the first month found the latest. With year 2010, a latest month of May
    // gives 201004; January or no hit gives 200912.
    for (int month = 12; month >= 1; --month) {
        char ym[8];
        std::snprintf(ym, sizeof ym, "%04d%02d", year, month);
        if (!ber.seek(firm + ym)) continue;
        if (month == 1) break;
        char mark[8];
        std::snprintf(mark, sizeof mark, "%04d%02d", year, month - 1);
        return mark;
    }
    return std::to_string(year - 1) + "12";
}

void add_seed_codes(store::Database& db, std::string_view cazon) {
    struct Seed {
        const char* table;
        const char* kod;
        const char* megn;
    };
    static constexpr Seed k_seeds[] = {
        {"khelykod", "5411", "Bérköltség"},
        {"gyhely", "1110", "Telj.m.idős fizikai"},
        {"gyhely", "1210", "Telj.m.idős szellemi"},
        {"fizhkod", " 1", "Pénztár"},
    };
    const std::string firm = text::pad_right(cazon, schema::k_cazon_width);
    for (const Seed& s : k_seeds) {
        store::Cursor c = db.cursor(s.table);
        c.set_order("kod");
        const int width = c.def().field("kod")->width;
        // The code is padded to the column's width on the right only, so the leading blank of " 1"
        // stays part of the key. Codes already present are skipped, which makes a repeated call
        // harmless.
        if (c.seek_exact(firm + text::pad_right(s.kod, static_cast<std::size_t>(width)))) continue;
        c.append_blank();
        c.replace("cazon", firm);
        c.replace("kod", s.kod);
        c.replace("megn", s.megn);
    }
}

} // namespace dax::setup
