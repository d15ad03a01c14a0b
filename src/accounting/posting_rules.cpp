/*
 * Keeps the ledger posting rules in their tables and reads them back for a run. The seeding walks
 * the funds and the fixed line list, renewing names in `flds` without touching accounts; a
 * separate copy step fills a firm's gaps from the general rules in all three tables. For a run,
 * the rule firm is chosen first and its rules are then loaded into maps, so later look-ups need no
 * table access. Rows are found by a key of firm code plus rule code, with the blank firm code
 * standing for the general rules, so firm codes must have their full width before they enter a
 * key.
 */
#include "accounting/posting_rules.h"

#include <algorithm>
#include <array>
#include <set>

#include "core/text.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"

namespace dax::accounting {

namespace store = platform::store;

namespace {

// One step of the line list: a line deleted (no name) or named, with its tax-kind tail.
struct LineStep {
    const char* sorsz;
    // A null name is an instruction, not missing data: fld1 removes the line instead of naming it.
    const char* megn; // nullptr: the line is deleted
    const char* tail; // the tax kind, or nullptr
};

// The posting lines as every firm's list must hold them, in the order they are applied.
constexpr std::array<LineStep, 57> k_lines = {{
    {"02O", nullptr, nullptr},
    {"03O", nullptr, nullptr},
    {"03c", nullptr, nullptr},
    {"010", "Munkabér", nullptr},
    {"011", "EF Munkabér", nullptr},
    {"012", "Munkaszámos idő/db bér", nullptr},
    {"015", "Betegszabadság bére", nullptr},
    {"016", "EF Betegszabadság bére", nullptr},
    {"018", "Dolg.levont nyugbizt.jár", "291"},
    {"019", "Vállalk.levont nyugbizt.j", "125"},
    {"020", nullptr, nullptr},
    {"030", nullptr, nullptr},
    {"060", "Dolg.tól levont 4% egbizt.", "293"},
    {"062", "Dolg.tól levont 3% egbizt.", "293"},
    {"115", "Magánszemélytől levont SZJA", "290"},
    {"120", nullptr, nullptr},
    {"135", "Dolg.tól levont 1.5% mpiaci", "293"},
    {"137", "Vállalk.tól levont szja", "103"},
    {"138", "Vállalk.tól levont egb+mpiac", "188"},
    {"140", "Szakszervezeti tagdij", nullptr},
    {"150", "Magánszem.től levont 14% EHO", "294"},
    {"167", "Dolgozói nyugdijp.kiegészités", nullptr},
    {"170", "EKHO 11%", "193"},
    {"175", "EKHO 11.1%", "192"},
    {"180", "EKHO 15%", "191"},
    {"190", "Összes levonás az átut.kivül", nullptr},
    {"195", "Kerekítés ", nullptr},
    {"199", "Kifizetendő ", nullptr},
    {"230", "Szoc.hozzájár.adó", "258"},
    {"231", "EF szociális hozzájár.adó", "258"},
    {"250", nullptr, nullptr},
    {"254", nullptr, nullptr},
    {"255", nullptr, nullptr},
    {"257", nullptr, nullptr},
    {"258", nullptr, nullptr},
    {"262", nullptr, nullptr},
    {"263", nullptr, nullptr},
    {"265", "Munkáltatói nyugdijp.kiegészités", nullptr},
    {"280", nullptr, nullptr},
    {"285", "Egészségügyi szolg.járulék", "124"},
    {"286", nullptr, nullptr},
    {"287", nullptr, nullptr},
    {"290", nullptr, nullptr},
    {"293", nullptr, nullptr},
    {"296", "Felszolg.dij 15% ny.jár.", "125"},
    {"300", "Szakképzési hozzájárulás", "182"},
    {"301", "EF.Szakképzési hozzájárulás", nullptr},
    {"303", nullptr, nullptr},
    {"305", "EF.Közteher nem Mp.tag", nullptr},
    {"310", "Rehabilitációs hozzájárulás", nullptr},
    {"320", "EKHO 20%", "290"},
    {"340", "08A-01. Egyes juttatások szja.", "103"},
    {"360", "Magánsz.rendelt váll.terh.szja", "103"},
    {"400", "08A-13. Céges adó 14% EHO", "152"},
    {"410", "08A-14. Céges adó 22% EHO", "152"},
    {"420", "08A-13. Magánsz.r.céges 14% EHO", "152"},
    {"430", "08A-14. Magánsz.r.céges 22% EHO", "152"},
}};

// Cuts or fills a firm code to the column width. The rule code follows it directly in the search
// keys, so a shorter firm code would shift the rule code and miss the row. An empty code becomes
// all blanks, the general rules.
std::string firm3(std::string_view cazon) {
    return text::pad_right(text::left(cazon, schema::k_cazon_width), schema::k_cazon_width);
}

struct Fund {
    std::string mpaz, nev;
};

std::vector<Fund> funds(store::Database& db) {
    std::vector<Fund> out;
    store::Cursor mp = db.cursor("mp");
    mp.set_order("mpaz");
    // The id stays as stored because fld1 tests its leading "00" and prints it in the line name;
    // only the fund's name loses its trailing blanks.
    for (mp.go_top(); !mp.eof(); mp.skip())
        out.push_back({mp.str("mpaz"), text::trim_right(mp.str("nev"))});
    return out;
}

// `fld1x` and `fld1d` on one firm's line rules.
class LineRules {
public:
    LineRules(store::Database& db, std::string firm) : c_(db.cursor("flds")), firm_(firm) {
        c_.set_order("sorsz");
    }
    // Renews the name of a line or adds the line. On an existing row only `megn` is written, so
    // the accounts and the split flag set by users survive each seeding; a new row starts without
    // accounts.
    void name(std::string_view sorsz, const std::string& megn) {
        if (c_.seek_exact(firm_ + text::pad_right(sorsz, 3))) {
            c_.replace("megn", megn);
            return;
        }
        c_.append({{"cazon", firm_}, {"sorsz", std::string(sorsz)}, {"megn", megn}});
    }
    void remove(std::string_view sorsz) {
        // Seeks afresh after each deletion, so duplicates of a line go too and a line that isn't
        // there is no error.
        while (c_.seek_exact(firm_ + text::pad_right(sorsz, 3)))
            c_.del();
    }

private:
    store::Cursor c_;
    std::string firm_;
};

PostingRule rule_of(const store::Cursor& c) {
    return {text::trim_right(c.str("megn")),
            text::trim_right(c.str("tfk")),
            text::trim_right(c.str("kfk")),
            c.logical("khbont"),
            {}};
}

// Used for pay items and deduction kinds, whose map key is a number: the stored form of the code,
// with its leading zeros, would otherwise be lost.
PostingRule coded_rule_of(const store::Cursor& c) {
    PostingRule r = rule_of(c);
    r.kod = c.str("kod");
    return r;
}

// Gives -1 for a blank code or one with anything but digits inside, and load leaves such rows out.
// " 012" gives 12, "1A" gives -1.
int code_number(const std::string& kod) {
    const std::string t = text::trim(kod);
    if (t.empty() ||
        !std::all_of(t.begin(), t.end(), [](unsigned char ch) { return ch >= '0' && ch <= '9'; }))
        return -1;
    return std::stoi(t);
}

} // namespace

std::string tailed_name(std::string_view name, std::string_view tax_kind) {
    return text::pad_right(name, 33) + "(an:" + std::string(tax_kind) + ")";
}

char fund_line_char(std::string_view mpaz) {
    int n = 0;
    for (char ch : text::trim(mpaz)) {
        // Reading stops at the first character that isn't a digit; with no digit at all n stays 0
        // and the result is '1'. For "0012" n is 12 and the character is 61, '='.
        if (ch < '0' || ch > '9') break;
        n = n * 10 + (ch - '0');
    }
    return static_cast<char>(49 + n);
}

std::string fund_line(std::string_view prefix, std::string_view mpaz) {
    return std::string(prefix) + fund_line_char(mpaz);
}

std::vector<std::string> rule_firm_list(store::Database& db) {
    // The general rules always take part: a new data directory gets its lines to fill in.
    std::set<std::string> firms = {std::string(schema::k_cazon_width, ' ')};
    store::Cursor c = db.cursor("flds");
    for (c.go_top(); !c.eof(); c.skip())
        firms.insert(c.str("cazon"));
    return {firms.begin(), firms.end()};
}

bool fld1(store::Database& db, const std::vector<std::string>& firms, platform::prompt::Ui& ui) {
    const std::vector<Fund> all = funds(db);
    // All funds are checked before the transaction opens, so a bad id leaves the rules unchanged.
    // Only the first bad one is told.
    for (const Fund& f : all)
        if (!text::starts_with(f.mpaz, "00")) {
            ui.message(k_bad_fund_title,
                       "Mp.azonositó=" + f.mpaz + "\n" + f.nev + "\n" +
                           "A kódállományok karbantartásánál javitsa!\n" +
                           "Most lépjen ki a programból,mert hibásan fog működni!\n");
            return false;
        }
    store::Transaction tx(db);
    {
        store::Cursor c = db.cursor("flds");
        // This sweep covers the rows of every firm in the table, not just the listed ones. It must
        // come before the naming below: a "230" row still there would only be renamed and would
        // keep its old accounts, whereas a deleted one is added again without accounts.
        for (c.go_top(); !c.eof(); c.skip())
            if (text::trim(c.str("sorsz")) == "230" && text::starts_with(c.str("megn"), "Mag"))
                c.del();
    }
    for (const std::string& firm : firms) {
        LineRules rules(db, firm3(firm));
        for (const LineStep& s : k_lines) {
            if (!s.megn)
                rules.remove(s.sorsz);
            else
                rules.name(s.sorsz, s.tail ? tailed_name(s.megn, s.tail) : std::string(s.megn));
        }
        // Fund "0001" has the character '2': lines "022" and "032" are removed, "922" and "932"
        // are named. Only funds now in `mp` are visited, so the lines of a fund that has left the
        // table stay.
        for (const Fund& f : all) {
            const char x = fund_line_char(f.mpaz);
            rules.remove(std::string("02") + x);
            rules.remove(std::string("03") + x);
            rules.name(fund_line("92", f.mpaz), f.nev + "(" + f.mpaz + ")");
            rules.name(fund_line("93", f.mpaz), f.nev + "/MINJ");
        }
    }
    tx.commit();
    return true;
}

// Only `flds` decides: a firm with rows just in `fldjog` or `fldlev` counts as having none. The
// blank code is refused first, since it would find the general rules and pass them off as a firm's
// own.
bool has_own_rules(store::Database& db, std::string_view cazon) {
    store::Cursor c = db.cursor("flds");
    c.set_order("sorsz");
    return !text::is_blank(cazon) && c.seek(firm3(cazon));
}

// The choice is for the whole set. Once a firm has a single line rule, its run reads only its own
// rows, with no fallback to a general rule for a missing code; wspec1 is what fills such gaps.
std::string rule_set_firm(store::Database& db, std::string_view cazon) {
    return has_own_rules(db, cazon) ? firm3(cazon) : std::string(schema::k_cazon_width, ' ');
}

// Running it again adds nothing, and a blank firm code gives 0, because each general row then
// finds itself.
int wspec1(store::Database& db, std::string_view cazon) {
    const std::string firm = firm3(cazon);
    const std::string general(schema::k_cazon_width, ' ');
    int added = 0;
    store::Transaction tx(db);
    for (const char* table : k_rule_tables) {
        // The code column and the index tag share one name in each table.
        const std::string code = std::string(table) == "flds" ? "sorsz" : "kod";
        const std::string tag = code;
        store::Cursor g = db.cursor(table);
        g.set_order(tag);
        store::Cursor own = db.cursor(table);
        own.set_order(tag);
        // New rows are gathered first and appended after the walk, so the table doesn't change
        // under the cursor that is reading it.
        std::vector<std::map<std::string, store::Value>> missing;
        for (g.seek(general); !g.eof() && g.str("cazon") == general; g.skip())
            if (!own.seek_exact(firm + g.str(code)))
                missing.push_back({{"cazon", firm},
                                   {code, g.str(code)},
                                   {"megn", g.str("megn")},
                                   {"tfk", g.str("tfk")},
                                   {"kfk", g.str("kfk")},
                                   {"khbont", g.logical("khbont")}});
        for (const auto& row : missing)
            own.append(row);
        added += static_cast<int>(missing.size());
    }
    tx.commit();
    return added;
}

RuleSet RuleSet::load(store::Database& db, std::string_view rule_firm) {
    RuleSet r;
    const std::string firm = firm3(rule_firm);
    auto walk = [&](const char* table, const char* tag, auto&& put) {
        store::Cursor c = db.cursor(table);
        c.set_order(tag);
        // The firm test ends the walk at the first row of another firm, and at once when the firm
        // has no rows, leaving that map empty.
        for (c.seek(firm); !c.eof() && c.str("cazon") == firm; c.skip())
            put(c);
    };
    walk("flds", "sorsz", [&](const store::Cursor& c) {
        r.lines_.emplace(text::trim_right(c.str("sorsz")), rule_of(c));
    });
    walk("fldjog", "kod", [&](const store::Cursor& c) {
        // Codes that differ only in leading zeros share one number; emplace keeps the first in
        // index order and ignores the rest.
        if (int n = code_number(c.str("kod")); n >= 0) r.items_.emplace(n, coded_rule_of(c));
    });
    walk("fldlev", "kod", [&](const store::Cursor& c) {
        if (int n = code_number(c.str("kod")); n >= 0) r.kinds_.emplace(n, coded_rule_of(c));
    });
    return r;
}

// The keys were stored without trailing blanks, so the argument is cut the same way. The pointer
// is into this rule set's map and is valid only while the set lives; null means no rule.
const PostingRule* RuleSet::line(std::string_view sorsz) const {
    while (!sorsz.empty() && sorsz.back() == ' ')
        sorsz.remove_suffix(1);
    auto it = lines_.find(sorsz);
    return it == lines_.end() ? nullptr : &it->second;
}

const PostingRule* RuleSet::item(int kod) const {
    auto it = items_.find(kod);
    return it == items_.end() ? nullptr : &it->second;
}

const PostingRule* RuleSet::deduction_kind(int kind) const {
    auto it = kinds_.find(kind);
    return it == kinds_.end() ? nullptr : &it->second;
}

// Decided on the chart table alone, apart from rule_set_firm: a firm on the general rules may
// still have its own chart, and the reverse.
std::string lookup_chart_firm(store::Database& db, std::string_view cazon) {
    store::Cursor c = db.cursor("tukor");
    c.set_order("fk");
    if (!text::is_blank(cazon) && c.seek(firm3(cazon))) return firm3(cazon);
    return std::string(schema::k_cazon_width, ' ');
}

std::vector<ChartAccount> chart_accounts(store::Database& db, std::string_view chart_firm) {
    std::vector<ChartAccount> out;
    const std::string firm = firm3(chart_firm);
    store::Cursor c = db.cursor("tukor");
    c.set_order("fk");
    for (c.seek(firm); !c.eof() && c.str("cazon") == firm; c.skip())
        out.push_back({text::trim_right(c.str("fk")), text::trim_right(c.str("megn"))});
    return out;
}

// Returns an index into `chart`, not an account. With 311, 381 and 384, typing "38" gives 1. Blank
// text gives none, as an empty prefix would match the first account. Only the typed text is
// upper-cased; the chart's codes are compared as stored.
std::optional<int> first_account(const std::vector<ChartAccount>& chart, std::string_view typed) {
    const std::string want = text::upper(text::trim(typed));
    if (want.empty()) return std::nullopt;
    for (std::size_t i = 0; i < chart.size(); ++i)
        if (text::starts_with(chart[i].fk, want)) return static_cast<int>(i);
    return std::nullopt;
}

} // namespace dax::accounting
