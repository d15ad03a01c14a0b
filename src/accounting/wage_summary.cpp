/*
 * Builds a firm's wage summary for a span of months, grouped by collection place, paying place or
 * cost centre, as a work table of two-column text lines. build_wage_summary has a Builder add
 * payroll records, work periods and company taxes to keyed lines, once in the current group and
 * once in an overall table. The lines are then sorted by group and letter, packed in pairs and
 * written out with firm data and group names. The order of the additions matters, because lines of
 * equal letter keep the order in which they were first created.
 */
#include "accounting/wage_summary.h"

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "accounting/pay_item_value.h"
#include "accounting/public_charges.h"
#include "app/workstation.h"
#include "core/codepage.h"
#include "core/text.h"
#include "engine/employer_charges.h"
#include "engine/record_values.h"
#include "engine/szocho_by_kind.h"
#include "payslips/monthly_list.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"
#include "setup/pay_item_parameters.h"
#include "timedata/pay_items.h"

namespace dax::accounting {

namespace store = platform::store;
using engine::RecordValues;

namespace {

// The dot is a layout signal as well as a filler: lay_out_wage_summary searches the text for it to
// decide where a block of items ends.
constexpr const char* k_dot = "·";
constexpr int k_group_width = 7; // `berogy`
// An item is this caption, four blanks and the 14 characters of item_amount: 23 + 4 + 14 = 41,
// which is k_item_width. Changing one of these means changing the others, since the layout cuts
// lines at that position.
constexpr int k_caption_width = 23;
constexpr int k_item_width = 41;

const Decimal k_rate_0015 = Decimal::parse("0.015");

// The three captions are picked by the numeric value of WageSummaryKind, so their order must
// follow the enumerators.
struct VariantCaption {
    const char* key;
    const char* caption[3]; // bero, kifo, kefo
};
// A key found here replaces the common caption given at the call, so a wording changed only at the
// call has no effect for these keys. A dot inside a caption also ends a block in the layout.
// Captions longer than k_caption_width are cut when the line is created.
const VariantCaption k_variant_captions[] = {
    {"ny8ft", {"10 % nyugdijjárulék", "10% nyugdijjárulék", "10% nyugdijjárulék"}},
    {"ny6ft", {"8 % magánnyugdijp.tagd.", "8% magánnyugdijp.tagd.", "8% magánnyugdijp.tagd."}},
    {"kado", {"Külön adózó jöv.adója", "Külön adózó jöv.adója", "Külön adózó jöv. adója"}},
    {"kerek", {"Kerekítés    ·", "Kerekítés·", "Kerekítés·"}},
    {"kifiz", {"Kifizetendö  ·", "Kifizetendö·", "Kifizetendö·"}},
    {"mft18", {"SZOCHO alap", "Kedv.nélküli SZOCHO ala", "SZOCHO kedv.nélküli ala"}},
    {"mmx1", {"Kedvezmény nélk.SZOCHO", "Kedvezmény nélküli SZOC", "Kedv.nélküli SZOCHO"}},
    {"mmxc", {"Fizetendő SZOCHO", "Fizetendő SZOCHO", "Fizetendő 22% SZOCHO"}},
    {"mmx5", {"Magánsz.rend.EGHJ alap", "22%-os EGHJ alapja", "22%-os EGHJ alapja"}},
    {"mmx4", {"EGHJ.összege", "22%-os EGHJ.összege", "22%-os EGHJ.összege"}},
    {"mmx6", {"Magánsz.rend.14%EGHJ a.", "14%-os EGHJ alapja", "14%-os EGHJ alapja"}},
    {"mft11", {"EKHO 11.1% nyugdíjas", "EKHO 11.1%", "EKHO 11.1%"}},
    {"mft15", {"EKHO 15%  ·", "EKHO 15% ·", "EKHO 15% ·"}},
    {"mxkid", {"Kiegészitö tagdij <D>·", "Kiegészitö tagdij <D>·", "Kiegészitö tagdij <D>"}},
    {"mxkim", {"Kiegészitö tagdij <M>", "Kiegészitö tagdij <M> ·", "Kiegészitö tagdij <M>"}},
    {"e_mx09", {"E.fog 10% nyugdijjár.", "E.fog 10 % nyugdijjár.", "E.fog 10 % nyugdijjár."}},
    {"e_mx17", {"E.fog szocho      alap", "E.fog szocho      alap", "E.fog szocho alap"}},
    {"e_mx18", {"E.fog szocho", "E.fog 22% szocho", "E.fog 22% szocho"}},
    {"e_mx22", {"E.fog 1.5% szakkép.hj.", "E.fog 1.5% szakkép.hj.", "E.fog 1.5% szakképz.hj."}},
    {"e_mx23", {"E.fog kt.jegy MP.tag", "E.fog közt.jegy MP.tag", "E.fog közt.jegy MP.tag"}},
    {"mftre", {"Céges EGHJ", "Céges EGHJ", "Céges adó EGHJ"}},
};

// Indexed by the value of WageSummaryKind in wage_summary_variant, so the rows must stay in
// enumerator order.
const WageSummaryVariant k_variants[] = {
    {WageSummaryKind::CollectionPlace, "bero", "Bérösszesitő gyűjtőhely szerint", "gyhely",
     "gyhely", schema::k_gyhely_width, "BO", 4, true, false},
    {WageSummaryKind::PayingPlace, "kifo", "Bérösszesitő kifizetési hely szerint", "fizhkod", "fh",
     schema::k_gyhely_width, "KI", 2, false, true},
    {WageSummaryKind::CostCentre, "kefo", "Bérösszesitő költséghely  szerint", "khelykod", "khely",
     schema::k_khely_width, "KE", 7, false, false},
};

// A line's letter and its subtotal: key, letter and caption.
struct Subtotal {
    // A null key means that the letter has no subtotal, and add() tests for it before using the
    // caption.
    const char* key;
    const char* caption;
};
// Letters not listed here, such as B, C, J and a, collect lines without a subtotal. The dot in
// each caption makes the layout end a block at the subtotal.
Subtotal subtotal_of(char letter) {
    switch (letter) {
    case 'D':
        return {"s05", "Törzsbér     ·összesen:"};
    case 'E':
        return {"s06", "Kieg.fiz.    ·összesen:"};
    case 'I':
        return {"s10", "Bérpótlék    ·összesen:"};
    case 'N':
        return {"s15", "Egyéb bér    ·összesen:"};
    case 'T':
        return {"s20", "Költségböl   ·összesen:"};
    case 'V':
        return {"s22", "Eredményböl  ·összesen:"};
    case 'W':
        return {"s26", "Táppénz 1/3  ·összesen:"};
    case 'X':
        return {"s23", "Egyéb járand.·összesen:"};
    case 'Y':
        return {"s24", "Egyebek      ·összesen:"};
    case 'Z':
        return {"s25", "Levonások    ·összesen:"};
    default:
        return {nullptr, nullptr};
    }
}

// Turns a right-aligned code into a fixed-width key part, so "  7" becomes "007". Blanks at any
// position are replaced, not just leading ones.
std::string blanks_to_zeros(std::string s) {
    std::replace(s.begin(), s.end(), ' ', '0');
    return s;
}

// Fills the gaps of a caption with dots, so that the layout treats the line as the end of a block.
std::string dotted(const std::string& caption) {
    return text::replace_all(caption, " ", k_dot);
}

// The lines of one table: those of one group, or the overall ones.
class LineTable {
public:
    // The line `key`, created with its letter and caption when it is missing; `created` tells.
    SummaryLine& line(const std::string& group, const std::string& key, const std::string& letter,
                      const std::string& caption, bool* created = nullptr) {
        // The index is taken from the row count before the row is added, so it points at the row
        // pushed next. An existing line keeps its first group, letter and caption, and the caller
        // adds the amount. The returned reference is good only until another line is created in
        // the same table, because the vector may then move its rows.
        auto [it, fresh] = index_.try_emplace(key, rows_.size());
        if (fresh)
            rows_.push_back({group, letter, key, text::left(caption, k_caption_width), Decimal()});
        if (created) *created = fresh;
        return rows_[it->second];
    }
    // Gives null for a key not yet created. The pointer has the same short life as the reference
    // returned by line().
    SummaryLine* find(const std::string& key) {
        const auto it = index_.find(key);
        return it == index_.end() ? nullptr : &rows_[it->second];
    }
    std::vector<SummaryLine>& rows() { return rows_; }

private:
    std::unordered_map<std::string, std::size_t> index_;
    std::vector<SummaryLine> rows_;
};

// Decides whether a pay item gets a quantity line: `jegyzekre` must be set and `me` must not begin
// with "F". The caption of that line is built from `megn` and `me`.
struct PayCode {
    std::string megn; // as stored, blank-padded
    std::string me;
    bool jegyzekre = false;
};
struct AbsenceCode {
    std::string megn;
    std::string betkod;
};

// The code tables a run reads, once.
struct Codes {
    // These maps are filled with emplace, so when a code occurs twice the first row read is kept.
    std::map<std::string, PayCode, std::less<>> berkod;     // by code, right-aligned in 3
    std::map<std::string, std::string, std::less<>> levkod; // by kind, right-aligned in 2
    std::map<std::string, AbsenceCode, std::less<>> tvok;   // by code
    std::map<int, std::string> tvok_by_item;                // the first absence of a pay item
    std::map<std::string, std::string, std::less<>> groups; // the group names by padded code

    // `cazon` must already be padded to its full width, because it is compared with the stored
    // field by plain equality when the group names are collected.
    static Codes read(store::Database& db, const WageSummaryVariant& v, const std::string& cazon) {
        Codes c;
        store::Cursor b = db.cursor("berkod");
        b.read_fields({"kod", "megn", "me", "jegyzekre"});
        for (b.go_top(); !b.eof(); b.skip())
            c.berkod.emplace(b.str("kod"),
                             PayCode{b.str("megn"), b.str("me"), b.logical("jegyzekre")});
        store::Cursor l = db.cursor("levkod");
        l.read_fields({"kod", "megn"});
        for (l.go_top(); !l.eof(); l.skip())
            c.levkod.emplace(l.str("kod"), l.str("megn"));
        store::Cursor t = db.cursor("tvok");
        t.read_fields({"kod", "megn", "betkod", "pkod"});
        for (t.go_top(); !t.eof(); t.skip()) {
            c.tvok.emplace(t.str("kod"), AbsenceCode{t.str("megn"), t.str("betkod")});
            // Absences whose `pkod` is empty, not a number or not whole are left out of
            // tvok_by_item but stay in tvok. Every code stored in tvok_by_item has therefore been
            // put into tvok just before, which lets pay_record use at() on it.
            const std::string pkod = text::trim(t.str("pkod"));
            Decimal n;
            if (!pkod.empty() && Decimal::try_parse(pkod, n) && n.is_integer())
                c.tvok_by_item.emplace(static_cast<int>(n.int_part()), t.str("kod"));
        }
        store::Cursor g = db.cursor(v.code_table);
        g.read_fields({"cazon", "kod", "megn"});
        for (g.go_top(); !g.eof(); g.skip())
            if (g.str("cazon") == cazon)
                c.groups.emplace(text::pad_right(g.str("kod"), v.code_width),
                                 text::trim_right(g.str("megn")));
        return c;
    }
};

// The class of a pay item by its parameters: class, letter.
struct ItemClass {
    // The class is the leading part of the line key. Class "05" with pay item 12 gives "05012",
    // which cannot clash with the subtotal key "s05".
    const char* klass;
    char letter;
};
ItemClass item_class(const setup::MatrixParams* m) {
    if (!m) return {"24", 'Y'};
    if (m->flag("berbol")) {
        if (m->flag("berfelido")) return {"05", 'D'};
        if (m->flag("berfelkieg")) return {"06", 'E'};
        if (m->flag("berfelpot")) return {"10", 'I'};
        return {"15", 'N'};
    }
    if (m->flag("ktgbol")) return {"20", 'T'};
    if (m->flag("eredmeny")) return {"22", 'V'};
    if (m->flag("oszjarplus")) return {"23", 'X'};
    return {"24", 'Y'};
}

// The first pair is raised by payroll records and the second by work periods. They count records,
// not persons, so someone with three monthly records in the range counts three times.
struct HeadCount {
    long ffi = 0, no = 0, effi = 0, eno = 0;
};

// Call pay_records, work_periods and company_taxes before lay_out, in that order, since it fixes
// the order in which new lines appear. The object keeps references to the database, the variant
// and the request, so these must outlive it.
class Builder {
public:
    // The initialisers rely on the declaration order of the members: cazon_ has to be ready before
    // codes_, which filters the group names by it.
    Builder(store::Database& db, const WageSummaryVariant& v, const WageSummaryRequest& req)
        : db_(db), v_(v), req_(req), cazon_(text::pad_right(req.cazon, schema::k_cazon_width)),
          codes_(Codes::read(db, v, cazon_)), add_on_(req.data_dir) {
        run_ = charge_run(db, cazon_, text::left(req.tol, 4), 12, req.today);
        adoig_ = run_.ceg.str("adoig");
        matrix_ = std::make_unique<store::Cursor>(db.cursor("matrix"));
    }

    void pay_records();
    void work_periods();
    void company_taxes();
    std::vector<TextLine> lay_out();

    const std::map<std::string, HeadCount>& head_counts() const { return counts_; }
    const Codes& codes() const { return codes_; }

private:
    // Both ends belong to the range. The code is padded to the variant's width first, so that a
    // short code compares like the full-width bounds, and the comparison follows cp1250 rather
    // than the plain string order.
    bool in_range(const std::string& code) const {
        const std::string c = text::pad_right(code, static_cast<std::size_t>(v_.code_width));
        return core::compare_cp1250(c, req_.gytol) >= 0 && core::compare_cp1250(c, req_.gyig) <= 0;
    }
    // Positions an order by firm + year-month on the first key of the range, whichever month of
    // it holds one; false when none does.
    bool seek_months(store::Cursor& c) const {
        // The year is taken from `tol` alone and only the months are counted up, so both ends must
        // lie in the same year. For 202303 to 202306 it tries 202303 first and, when that month
        // holds nothing, 202304 and so on. The callers then read forward from the record found and
        // stop at the upper bound themselves.
        const std::string year = text::left(req_.tol, 4);
        for (int m = std::stoi(req_.tol.substr(4, 2)); m <= std::stoi(req_.ig.substr(4, 2)); ++m)
            if (c.seek(cazon_ + year + text::two_digits(m))) return true;
        return false;
    }
    // Each call counts twice, once under the group and once under the total group. The keys are
    // cut to the width of a collection place, and build_wage_summary must cut the code in the same
    // way to find them again.
    void count(const std::string& group, bool man, bool casual) {
        for (const std::string& g : {group, k_total_group}) {
            HeadCount& h = counts_[text::left(g, schema::k_gyhely_width)];
            if (casual)
                ++(man ? h.effi : h.eno);
            else
                ++(man ? h.ffi : h.no);
        }
    }
    void progress(const std::string& what) {
        if (req_.progress) req_.progress(what);
    }
    // `berox`: an amount into a line of the current group and of the overall table, and into
    // their subtotals.
    void add(const std::string& caption, const std::string& key, char letter, Decimal ft,
             bool subtotal = true) {
        // The second character of the stored letter separates lines from subtotals: "D " for a
        // line and "DG" for its subtotal. Sorting by letter thus puts the subtotal behind the
        // lines it sums.
        const std::string l = std::string(1, letter) + " ";
        group_->line(group_code_, key, l, caption).ft += ft;
        bool created = false;
        // `all` must be used up before the subtotal is requested from the same table, because
        // creating that row can move the others.
        SummaryLine& all = overall_.line(blank_group_, key, l, caption, &created);
        all.ft += ft;
        // Quantity keys begin with "nn" and share the letter C, so the one created last is also
        // the last of its block after the stable sort. lay_out gives that line its dots.
        if (created && key.rfind("nn", 0) == 0) last_quantity_ = key;
        const Subtotal s = subtotal ? subtotal_of(letter) : Subtotal{nullptr, nullptr};
        if (s.key) {
            const std::string g = std::string(1, letter) + "G";
            group_->line(group_code_, s.key, g, s.caption).ft += ft;
            overall_.line(blank_group_, s.key, g, s.caption).ft += ft;
        }
    }
    // A line whose subtotal belongs to another letter (the 2+8 % pension among the a lines).
    void add_into(const std::string& caption, const std::string& key, char letter,
                  char subtotal_letter, Decimal ft) {
        // The line is added without a subtotal of its own and the amount is then put into the
        // other letter's subtotal. `subtotal_letter` must be one that subtotal_of knows, because
        // the key is used here without a null test.
        add(caption, key, letter, ft, false);
        const Subtotal s = subtotal_of(subtotal_letter);
        const std::string g = std::string(1, subtotal_letter) + "G";
        group_->line(group_code_, s.key, g, s.caption).ft += ft;
        overall_.line(blank_group_, s.key, g, s.caption).ft += ft;
    }
    // Must run before any add(), which writes through group_. The pointer stays valid while
    // further groups are created, since a std::map does not move its elements. group_order_
    // remembers the groups by first appearance.
    void in_group(const std::string& code) {
        group_code_ = text::pad_right(code, k_group_width);
        auto [it, fresh] = groups_.try_emplace(group_code_);
        if (fresh) group_order_.push_back(group_code_);
        group_ = &it->second;
    }
    std::string variant_caption(const char* key, const char* common) const {
        return v_.caption_of(key, common);
    }
    // The pay item code is the record number in `matrix`. Codes below 1 or beyond the last record
    // give null, and this outcome is cached too, so a code is looked up once per run.
    const setup::MatrixParams* matrix(int code) {
        auto it = matrix_cache_.find(code);
        if (it != matrix_cache_.end()) return it->second ? &*it->second : nullptr;
        std::optional<setup::MatrixParams> m;
        if (code > 0 && code <= matrix_->reccount()) {
            matrix_->go(code);
            if (!matrix_->eof()) m = setup::MatrixParams::read(*matrix_);
        }
        auto [at, _] = matrix_cache_.emplace(code, std::move(m));
        return at->second ? &*at->second : nullptr;
    }

    void pay_record(const RecordValues& b, const RecordValues& f, const RecordValues& havi,
                    const RecordValues& tkieg, const std::string& azon21, store::Cursor& potlek,
                    store::Cursor& tavol);

    store::Database& db_;
    const WageSummaryVariant& v_;
    const WageSummaryRequest& req_;
    std::string cazon_, adoig_;
    Codes codes_;
    AddOnItemValues add_on_;
    ChargeRun run_;
    std::unique_ptr<store::Cursor> matrix_;
    std::map<int, std::optional<setup::MatrixParams>> matrix_cache_;

    std::map<std::string, LineTable> groups_;
    std::vector<std::string> group_order_;
    LineTable* group_ = nullptr;
    // Padded to k_group_width, whereas the variant's codes may be narrower; build_wage_summary
    // cuts it back to the code width.
    std::string group_code_;
    // The overall lines share this blank group, so their sort depends on the letter alone. The
    // layout replaces it by the total group when it writes them.
    const std::string blank_group_ = std::string(k_group_width, ' ');
    LineTable overall_;
    // Refers to the overall table only; pay_record puts dots on the quantity lines of the single
    // groups itself.
    std::string last_quantity_;
    std::map<std::string, HeadCount> counts_;
};

// Turns one payroll record into lines of the current group, so in_group must have been called for
// it. The key decides which amounts are summed together and the letter decides the block and the
// subtotal. Moving a call changes the printed order within its letter, as soon as the line is
// created by it. Zero amounts create lines as well, except in the numbered slots, where an empty
// slot is skipped.
void Builder::pay_record(const RecordValues& b, const RecordValues& f, const RecordValues& havi,
                         const RecordValues& tkieg, const std::string& azon21,
                         store::Cursor& potlek, store::Cursor& tavol) {
    // Serves the lines whose key is also the name of the payroll field, so renaming the key here
    // would read another field.
    auto field = [&](const char* caption, const char* key, char letter) {
        add(caption, key, letter, b.num(key));
    };
    field("Ledolgozott nap", "lednap", 'B');
    field("Ledolgozott óra", "ledora", 'B');
    field("Fizetett ünnep", "fizunn", 'B');
    field("Fizetett szabadság", "szabnap", 'B');
    field("Betegnapok száma", "betegnap", 'B');
    field("Betegszabadság napjai", "betszab", 'B');
    field("Tanulmányi szabadság", "tanszab", 'B');
    field("Törvényes távollét", "etvfiz", 'B');
    field("Törvényes távollét", "t_etvfiz", 'B');
    field("Nem fiz  törv.táv.lét", "etvnfiz", 'B');
    field("Igazolatlan távollét", "iglantv", 'B');
    field("Teljesitménybéres óra", "telora", 'B');
    field("Telj.béres tulóra", "teltuo", 'B');
    field("Allás idö óra", "alloora", 'B');
    field("Allás idö tulóra ·", "allotuo", 'B');

    // Pay-item quantities: the last line a record adds to gets the dots of a block end.
    std::string last;
    // The order is by `azon`, so the rows of this person and month stand together; the loop ends
    // at the first row with a different prefix. A record without such rows ends it at once.
    for (potlek.seek(azon21); !potlek.eof(); potlek.skip()) {
        if (text::left(potlek.str("azon"), schema::k_month_azon_width) != azon21) break;
        const std::string kod = potlek.str("kod");
        const auto code = codes_.berkod.find(kod);
        if (code == codes_.berkod.end() || !code->second.jegyzekre ||
            text::starts_with(code->second.me, "F"))
            continue;
        timedata::PayItemRow entry;
        entry.azon = azon21;
        Decimal n;
        // A code that is not a number is passed on as item 0, while the line key below still uses
        // the code as stored.
        entry.kod = Decimal::try_parse(text::trim(kod), n) ? static_cast<int>(n.int_part()) : 0;
        entry.ft = potlek.num("ft");
        last = "nn" + blanks_to_zeros(kod);
        add(code->second.megn + "(" + code->second.me + ")", last, 'C',
            potft1(&entry, adoig_, add_on_));
    }
    // The dots go on the group's line after the whole loop, when it is known which quantity was
    // the last. `last` stays empty when no row qualified, and then nothing is marked.
    if (SummaryLine* l = last.empty() ? nullptr : group_->find(last))
        l->caption = dotted(l->caption);

    field("Idöbér", "berido", 'D');
    field("Teljesítménybér", "berdb", 'D');
    field("Allás idö bére", "alloft", 'D');
    field("Allás idö tulóra bére", "allotft", 'D');
    field("T.óra alapba sz.mozgób.", "mozber", 'D');
    field("Szabadság bére", "berszab", 'E');
    field("Betegszabadság bére", "bszber", 'X');
    field("Fizetett ünnep bére", "berfizun", 'E');
    field("Törvényes távollét bére", "bertvtav", 'E');
    // Letter J has no subtotal, so the gross wage is not added to the sums of the wage lines
    // around it.
    field("Bruttó bér ·", "bber", 'J');

    // The 14 slots pair a pay item number with its amount, and number zero marks an empty slot.
    // The same item in two slots is summed in one line, because the key depends on the item alone.
    for (int s = 0; s <= 13; ++s) {
        const Decimal kod = b.num("bkod" + std::to_string(s));
        if (kod.is_zero()) continue;
        const int code = static_cast<int>(kod.int_part());
        const Decimal ft = b.num("berft" + std::to_string(s));
        const auto pay = codes_.berkod.find(timedata::pay_item_code(code));
        const std::string caption = pay == codes_.berkod.end() ? std::string() : pay->second.megn;
        // The class and letter come from the item's parameters, so the same slot can feed
        // different subtotals. Item 7 with only `ktgbol` set gets key "20007" and letter T, and
        // its amount also goes into "s20".
        const ItemClass c = item_class(matrix(code));
        const std::string digits = text::pad_left(std::to_string(code), 3);
        add(caption, c.klass + blanks_to_zeros(digits), c.letter, ft);
        // One third is shown in addition to the full amount when three things hold: an absence
        // refers to this item, the caption contains "TÁPPÉNZ" in any case, and that absence has
        // `betkod` 8. An amount of 30000 gives a further 10000 under letter W and subtotal "s26".
        const auto absence = codes_.tvok_by_item.find(code);
        if (absence != codes_.tvok_by_item.end() &&
            text::upper(caption).find("TÁPPÉNZ") != std::string::npos &&
            text::trim(codes_.tvok.at(absence->second).betkod) == "8")
            add("Táppénz 1/3", "26" + blanks_to_zeros(digits), 'W', (ft / Decimal(3)).round());
    }

    // Absence hours go under letter B like the day counts above, with the prefix "oo" keeping
    // their keys apart. A code missing from `tvok` still gets its line, with an empty caption.
    for (tavol.seek(azon21); !tavol.eof(); tavol.skip()) {
        if (text::left(tavol.str("azon"), schema::k_month_azon_width) != azon21) break;
        const std::string kod = tavol.str("kod");
        const auto t = codes_.tvok.find(kod);
        add(t == codes_.tvok.end() ? std::string() : t->second.megn, "oo" + blanks_to_zeros(kod),
            'B', tavol.num("ora"));
    }

    // Printed in the unsummed block a, yet counted among the deductions in the subtotal of letter
    // Z.
    add_into("2+8%**nyugdijjárulék", "ov95", 'a', 'Z', b.num("ny2ft"));
    add(variant_caption("ny8ft", "10 % nyugdijjárulék"), "ny8ft", 'Z', b.num("ny8ft"));
    add(variant_caption("ny6ft", "8 % magánnyugdijp.tagd."), "ny6ft", 'Z', b.num("ny6ft"));
    field("4 % természetb.egbizt.j", "tb3ft", 'Z');
    field("3 % pénzbeli egbizt.jár", "tb2ft", 'Z');
    add("14% egyéni EHO", "mmx14", 'Z', charge(b.num("e04alap"), k_rate_14));
    field("Kiegészitö tagdij <D>", "kidft", 'Z');
    field("Jövedelemadó", "jovado", 'Z');
    add(variant_caption("kado", "Külön adózó jöv.adója"), "kado", 'Z', b.num("kado"));
    field("Szakszervezeti tagdij", "szaksz", 'Z');
    field("Munkaerő-piaci járulék", "munjar", 'Z');
    field("Munkaerő-piaci jár.váll", "valljar", 'Z');
    // Twelve slots of deductions; here the amount decides whether a slot is used, not the number
    // as with the pay items.
    for (int s = 0; s <= 11; ++s) {
        const Decimal ft = b.num("levert" + std::to_string(s));
        if (ft.is_zero()) continue;
        // A deduction number is its kind followed by a sequence digit.
        const std::string kind =
            text::left(text::pad_left(b.num("levkod" + std::to_string(s)).str(0), 3), 2);
        // Deduction 45 is padded to " 45", its kind is " 4", and the line key becomes "le04".
        // Deductions 41 and 42 therefore share one line. An unknown kind keeps its amount but has
        // an empty caption.
        const auto l = codes_.levkod.find(text::pad_left(text::trim(kind), schema::k_levkod_width));
        add(l == codes_.levkod.end() ? std::string() : l->second, "le" + blanks_to_zeros(kind), 'Z',
            ft);
    }
    // From here on the lines carry letter a, which has no subtotal, because they repeat amounts,
    // bases and employer charges that must not be summed together.
    add(variant_caption("kerek", "Kerekítés    ·"), "kerek", 'a', b.num("kerek"));
    add(variant_caption("kifiz", "Kifizetendö  ·"), "kifiz", 'a', b.num("kifiz"));

    const engine::SzochoRecord sz = engine::SzochoRecord::read(b, f, tkieg, run_.kkonst);
    // Adds up the results of kedv12 for several kinds on the same record, so that one printed line
    // can cover a whole list of reliefs.
    auto kedv = [&](std::initializer_list<const char*> kinds) {
        Decimal sum;
        for (const char* k : kinds)
            sum += engine::kedv12(k, sz);
        return sum;
    };
    const Decimal k19 = run_.kkonst.num("k19");
    const Decimal jut25 = havi.num("jut25"), jut95 = havi.num("jut95");
    // The base is worked out once and used for both the base line and the 1.5 % line below; a base
    // of 200000 gives 3000.
    const Decimal base = engine::fxmunal(
        2, engine::vocational_inputs(b, run_.ceg, f, tkieg, run_.kkonst, req_.today));
    // The contribution is computed only for an `alkmin` that koppny_applies accepts, and is zero
    // otherwise. The absences are looked up only in the first case.
    const Decimal koppny = engine::koppny_applies(text::trim(b.str("alkmin")))
                               ? engine::koppny(b, f, tkieg, engine::insured_absences(db_, azon21))
                               : Decimal();
    const Decimal ekhoalap = b.num("ekhoalap");
    const int ekhotip = static_cast<int>(tkieg.num("ekhotip").int_part());
    const Decimal tbalap = b.num("tbalap"), tb3alap = b.num("tb3alap");
    // The contribution before family relief is what was withheld plus the part not paid because of
    // the relief. With 8000 withheld and 2000 relieved the "összege" line shows 10000, and the two
    // parts follow on their own lines. The 4 % and 3 % contributions are built the same way.
    const Decimal ny8 = b.num("ny8ft") + havi.num("nemfiz10");
    const Decimal tb3 = b.num("tb3ft") + havi.num("nemfiz4");
    const Decimal tb2 = b.num("tb2ft") + havi.num("nemfiz3");
    const Decimal mupft = b.num("munjar") + b.num("valljar");
    const Decimal zero;
    add(variant_caption("mft18", "SZOCHO alap"), "mft18", 'a', b.num("t_ny33al"));
    add(variant_caption("mmx1", "Kedvezmény nélk.SZOCHO"), "mmx1", 'a', kedv({"ADMX"}));
    add("START kártyák adókedv.", "mmxb", 'a', kedv({"ST27", "ST17", "ST07"}));
    add("Egyéb SZOCHO-t cs.kedv.", "mmx3", 'a',
        kedv({"REHA", "KOZF", "KHID", "MEGV", "F9SZ", "MEZG", "P180", "PEGY", "OREG", "TART",
              "GYES", "SZAB", "KUTA", "DOKT"}));
    add(variant_caption("mmxc", "Fizetendő SZOCHO"), "mmxc", 'a', kedv({"FADO"}));
    add("Szakkép.hozzáj.alapja", "mftsza", 'a', base);
    add("1.5% szakképz.hozzájár.", "mftszak", 'a',
        (base * Decimal::parse("1.5") / Decimal(100)).round());
    add("Magánsz.rendelt szja a.", "mft24", 'a', jut25 + jut95);
    add("Vállalatot terh.15% szj", "mft25", 'a',
        charge(jut25, k_rate_15) + charge(jut95, k_rate_15));
    add(variant_caption("mmx5", "Magánsz.rend.EGHJ alap"), "mmx5", 'a',
        b.num("eg11alap") + b.num("eho27a") + jut95);
    add("Kilépés miatt +EHO alap", "mmx15", 'a', b.num("eho27b"));
    // The first charge uses the same base as line "mmx5" at the rate k19, the second the base of
    // line "mmx15" at its own rate. A change to either base has to be made in both places to keep
    // the lines consistent.
    add(variant_caption("mmx4", "EGHJ.összege"), "mmx4", 'a',
        charge(b.num("eg11alap") + b.num("eho27a") + jut95, k19) +
            charge(b.num("eho27b"), k_rate_0944));
    add(variant_caption("mmx6", "Magánsz.rend.14%EGHJ a."), "mmx6", 'a', b.num("eho10a"));
    add("14%-os EGHJ.összege", "mmx7", 'a', charge(b.num("eho10a"), k_rate_14));
    add("Eü.szolgáltatási jár.", "mmertekb", 'a', koppny);
    add("15% ny.bizt.jár.össz.", "mmx8", 'a', charge(b.num("ny15alap"), k_rate_15));
    // Charged only when `beskat` is filled in. The base is `tbalap` if the firm's `kiva` is set
    // and `ny33alap` otherwise, and k20 is a percentage: with k20 at 10, a base of 300000 would
    // give 30000.
    add("Korkedv.bizt.járulék", "mmx9", 'a',
        text::is_blank(b.str("beskat")) ? zero
                                        : ((run_.ceg.logical("kiva") ? tbalap : b.num("ny33alap")) *
                                           run_.kkonst.num("k20") / Decimal(100))
                                              .round());
    add("EKHO 20%", "mft20", 'a', charge(ekhoalap, k_rate_20));
    // The three lines that depend on `ekhotip` exclude each other: 4 takes the 11.1 % line, 3 the
    // 15 % line for fund members and 2 the other 15 % line. The 20 % line above does not depend on
    // the type.
    add(variant_caption("mft11", "EKHO 11.1% nyugdíjas"), "mft11", 'a',
        ekhotip == 4 ? charge(ekhoalap, k_rate_111) : zero);
    add("EKHO 15% MP tag", "mft111", 'a', ekhotip == 3 ? charge(ekhoalap, k_rate_15) : zero);
    add(variant_caption("mft15", "EKHO 15%  ·"), "mft15", 'a',
        ekhotip == 2 ? charge(ekhoalap, k_rate_15) : zero);
    // The base is shown only if there is a contribution to go with it, otherwise persons without
    // one would inflate the summed base. The 3 %, 1.5 %, <D> and <M> bases below follow the same
    // rule.
    add("10% nyugdijjár. alapja", "mxalap8", 'a', ny8.is_zero() ? zero : tbalap);
    add("10% járulék összege", "mealap8", 'a', ny8);
    add("10% családi jár.kedv.", "mxnem10", 'a', havi.num("nemfiz10"));
    add("Levont 10% nyugdíjjár.", "mxft8", 'a', b.num("ny8ft"));
    add("4% egbizt.járulék alap", "tb3alap", 'a', tb3alap);
    add("4% járulék összege", "mealap3", 'a', tb3);
    add("4% családi jár.kedv.", "mxnem4", 'a', havi.num("nemfiz4"));
    add("Levont 4% termb.egbj.", "mxft4", 'a', b.num("tb3ft"));
    add("3% egbizt.járulék alap", "tb3al3", 'a', tb2.is_zero() ? zero : tb3alap);
    add("3% pénzbeli egbizt.j.", "mealap22", 'a', tb2);
    add("3% családi jár.kedv.", "mxnem3", 'a', havi.num("nemfiz3"));
    add("Levont 3% pénzb.egbj.", "mxft3", 'a', b.num("tb2ft"));
    add("1.5% munkaerőp.jár.alap", "mxmupal", 'a', mupft.is_zero() ? zero : tb3alap);
    add("1.5% munkaerőp.járulék", "mxmupft", 'a', mupft);
    add("Kiegészitö tagd.<D>alap", "mxalapd", 'a', b.num("kidft").is_zero() ? zero : tbalap);
    add(variant_caption("mxkid", "Kiegészitö tagdij <D>·"), "mxkid", 'a', b.num("kidft"));
    add("Kiegészitö tagd.<M>alap", "mxalapm", 'a', b.num("kimft").is_zero() ? zero : tbalap);
    add(variant_caption("mxkim", "Kiegészitö tagdij <M>"), "mxkim", 'a', b.num("kimft"));
}

// Walks the payroll records of the firm in month order, filters them by payment day and group, and
// gathers the rows that pay_record needs from the other tables. The cursors are opened once and
// repositioned for every record.
void Builder::pay_records() {
    store::ReadingRun reading(db_);
    store::Cursor b = db_.cursor("ber");
    b.set_order("datum");
    store::Cursor f = db_.cursor("fotorzs");
    f.set_order("azon");
    store::Cursor h = db_.cursor("havi");
    h.set_order("azon");
    // pay_record takes its `havi` values from this list, so a further field used there has to be
    // named here too. The same goes for the `potlek` and `tavol` lists below.
    h.read_fields({"azon", "torthavi", "jut25", "jut95", "nemfiz10", "nemfiz4", "nemfiz3"});
    store::Cursor t = db_.cursor("tkieg");
    t.set_order("azon");
    t.read_fields(engine::k_tkieg_fields);
    store::Cursor potlek = db_.cursor("potlek");
    potlek.set_order("azon");
    potlek.read_fields({"azon", "kod", "ft"});
    store::Cursor tavol = db_.cursor("tavol");
    tavol.set_order("azon");
    tavol.read_fields({"azon", "kod", "ora"});
    // The employee's master record is kept by person, because the same person comes back in each
    // month of the range.
    std::map<std::string, RecordValues> employees;
    const std::string last = cazon_ + req_.ig;
    for (bool at = seek_months(b); at && !b.eof(); b.skip()) {
        const std::string key = b.key();
        // The order is ascending, so the first key of another firm or beyond the last month ends
        // the run.
        if (text::left(key, schema::k_cazon_width) != cazon_ || key > last) break;
        progress(text::trim_right(b.str("azon")));
        // A `nap` of zero in the request means no restriction to one payment day.
        if (req_.nap != 0 && b.num("nap") != Decimal(req_.nap)) continue;
        const std::string code = b.str(v_.group_field);
        if (!in_range(code)) continue;
        const RecordValues ber = RecordValues::read(b);
        const std::string azon21 = text::pad_right(ber.str("azon"), schema::k_month_azon_width);
        const std::string person = text::left(azon21, schema::k_azon_width);
        auto e = employees.find(person);
        if (e == employees.end()) {
            f.seek_exact(person);
            e = employees.emplace(person, RecordValues::read(f)).first;
        }
        // The blank after the identifier is part of the key looked for, so a row whose key
        // continues with something else is not taken. Without a match an empty record is used.
        const RecordValues havi =
            h.seek_exact(azon21 + " ") ? RecordValues::read_listed(h) : RecordValues();
        const RecordValues tkieg =
            t.seek_exact(azon21) ? RecordValues::read_listed(t) : RecordValues();
        // Has to come before the two calls below: it sets the group that count() is given and that
        // pay_record adds to.
        in_group(code);
        count(group_code_, e->second.num("neme") == Decimal(1), false);
        pay_record(ber, e->second, havi, tkieg, azon21, potlek, tavol);
        reading.renew();
    }
}

// Works in two passes: the first uses the month order to find the periods in range, the second
// reads them by record number. The lines have their own "e_mx" keys, so they do not mix with those
// of the payroll records.
void Builder::work_periods() {
    store::ReadingRun reading(db_);
    // The periods of the range in stored order: the first appearance of a line follows it.
    std::vector<std::int64_t> recnos;
    {
        store::Cursor e = db_.cursor("eber");
        e.set_order("evho");
        e.read_fields({"azon", "tol"});
        const std::string last = cazon_ + req_.ig;
        for (bool at = seek_months(e); at && !e.eof(); e.skip()) {
            const std::string key = e.key();
            if (text::left(key, schema::k_cazon_width) != cazon_ || key > last) break;
            recnos.push_back(e.recno());
        }
    }
    // Record numbers were collected in month order; sorting restores the stored order on which the
    // position of new groups and lines depends.
    std::sort(recnos.begin(), recnos.end());
    store::Cursor e = db_.cursor("eber");
    store::Cursor a = db_.cursor("alkt");
    a.set_order("azon");
    a.read_fields({"azon", "neme", "mpaz"});
    for (std::int64_t r : recnos) {
        e.go(r);
        progress(text::trim_right(e.str("azon")));
        const std::string code = e.str(v_.group_field);
        if (!in_range(code)) continue;
        // A person missing from `alkt` is still processed: the head count then goes to `eno`, and
        // the meal voucher amount to the line for non-members of a fund.
        const bool found = a.seek_exact(e.str("azon"));
        const bool fund = found && !text::is_blank(a.str("mpaz"));
        in_group(code);
        count(group_code_, found && a.num("neme") == Decimal(1), true);
        auto field = [&](const char* caption, const char* key, Decimal ft) {
            add(caption, key, 'a', ft);
        };
        // Serves as the base line "e_mx17" and as the base of the 1.5 % line: 100000 gives 1500.
        const Decimal ny33alap = e.num("ny33alap");
        field("E.fog ledolgozott óra", "e_mx01", e.num("ledora"));
        field("E.fog ledolgozott nap", "e_mx02", e.num("lednap"));
        field("E.fog fizetett szabads.", "e_mx03", e.num("szabnap"));
        field("E.fog betegszab.napjai", "e_mx04", e.num("betszab"));
        field("E.fog időbér+pótlék", "e_mx05", e.num("berido") + e.num("potft"));
        field("E.fog szabadság bére", "e_mx06", e.num("berszab"));
        field("E.fog betegszab.bére", "e_mx07", e.num("bszber"));
        field("E.fog bruttó bér", "e_mx08", e.num("bber"));
        add(variant_caption("e_mx09", "E.fog 10% nyugdijjár."), "e_mx09", 'a', e.num("ny8ft"));
        field("E.fog 2+8%**nyugdijjár.", "e_mx1v", e.num("ny2ft") + e.num("ny6ft"));
        field("E.fog 4 % term.egb.jár.", "e_mx12", e.num("tb3ft"));
        field("E.fog 3 % pénzb.egb.jár", "e_mx13", e.num("tb2ft"));
        field("E.fog jövedelem adó", "e_mx14", e.num("jovado"));
        field("E.fog 1.5% m.piaci jár.", "e_mx15", e.num("munjar"));
        field("E.fog kifizetendő össz.", "e_mx16", e.num("kifiz"));
        add(variant_caption("e_mx17", "E.fog szocho      alap"), "e_mx17", 'a', ny33alap);
        add(variant_caption("e_mx18", "E.fog szocho"), "e_mx18", 'a', e.num("esz27"));
        add(variant_caption("e_mx22", "E.fog 1.5% szakkép.hj."), "e_mx22", 'a',
            charge(ny33alap, k_rate_0015));
        // The two lines exclude each other, so a period adds its `ktjegy` to one of them,
        // depending on whether `mpaz` is filled in.
        if (fund)
            add(variant_caption("e_mx23", "E.fog kt.jegy MP.tag"), "e_mx23", 'a', e.num("ktjegy"));
        else
            field("E.fog kt.jegy nem MP.ta", "e_mx24", e.num("ktjegy"));
        reading.renew();
    }
}

// Adds the taxes booked on the firm itself, which belong to no place or cost centre. They go to a
// group of their own and, through add(), into the overall lines. The group range of the request is
// not applied to them.
void Builder::company_taxes() {
    store::Cursor c = db_.cursor("cado");
    c.set_order("evho");
    const std::string last = cazon_ + req_.ig;
    for (bool at = seek_months(c); at && !c.eof(); c.skip()) {
        // The key is cut to firm and month before the comparison, since a longer key that begins
        // with `last` would compare as greater and end the loop before the last month.
        const std::string key = text::left(c.key(), schema::k_cazon_width + schema::k_evho_width);
        if (text::left(key, schema::k_cazon_width) != cazon_ || key > last) break;
        // Called inside the loop, so the company group comes into being only when there is a row
        // for it.
        in_group(v_.company_group());
        if (v_.head_counts) {
            // Indexing creates a zero count if there is none and leaves an existing one as it is;
            // company rows add no heads.
            counts_[text::left(group_code_, schema::k_gyhely_width)];
            counts_[text::left(k_total_group, schema::k_gyhely_width)];
        }
        add("Céges adó szja", "mftr", 'a', c.num("ftja"));
        add(variant_caption("mftre", "Céges EGHJ"), "mftre", 'a',
            c.num("ftegb") + c.num("ftegb10"));
    }
}

// The rows of a table in the order of group and letter; rows of equal keys in creation order.
std::vector<SummaryLine> ordered(std::vector<SummaryLine> rows) {
    // The sort must be stable: letter and group are the only keys, and the order within them is
    // the order of creation.
    std::stable_sort(rows.begin(), rows.end(), [](const SummaryLine& x, const SummaryLine& y) {
        const int g = core::compare_cp1250(x.group, y.group);
        if (g != 0) return g < 0;
        return core::compare_cp1250(x.letter, y.letter) < 0;
    });
    return rows;
}

// Works on copies of the rows, so the dots put on the last overall quantity do not reach the
// collected tables. The total block is asked for only if the range has two different ends, because
// for a single group it would largely repeat it.
std::vector<TextLine> Builder::lay_out() {
    std::vector<SummaryLine> all;
    for (const std::string& g : group_order_)
        for (SummaryLine& l : groups_[g].rows())
            all.push_back(l);
    std::vector<SummaryLine> overall = overall_.rows();
    for (SummaryLine& l : overall)
        if (!last_quantity_.empty() && l.key == last_quantity_) l.caption = dotted(l.caption);
    return lay_out_wage_summary(ordered(std::move(all)), ordered(std::move(overall)),
                                req_.gytol != req_.gyig);
}

// The field names must match the row maps filled in build_wage_summary, including the four counts,
// which both places add under the same condition. `ww` holds two items of 41 characters, so 82 in
// all.
store::TableDef output_table(const WageSummaryVariant& v, const std::string& name) {
    // The names and the firm's lines are as wide as the tables they come from, so that nothing
    // is cut.
    std::vector<store::FieldDef> f = {store::C(v.group_field, v.code_width),
                                      store::C("megn", 30),
                                      store::C("cegnev", schema::k_cegnev_width).cut(),
                                      store::C("tol", schema::k_evho_width),
                                      store::C("ig", schema::k_evho_width),
                                      store::C("gytol", v.range_width),
                                      store::C("gyig", v.range_width),
                                      store::N("nap", 2),
                                      store::C("evho", schema::k_evho_width),
                                      store::C("ww", 2 * k_item_width),
                                      store::C("adoig", schema::k_adoig_width),
                                      store::C("irsz", 4),
                                      store::C("varos", 25).cut(),
                                      store::C("utca", 62).cut(),
                                      store::C("torzs", 10).cut()};
    if (v.head_counts)
        for (const char* n : {"ffi", "no", "effi", "eno"})
            f.push_back(store::N(n, 6));
    return {name, std::move(f), {{v.group_field, v.group_field}}};
}

} // namespace

// Stands in for a group code in the overall lines and in the total head count.
const std::string k_total_group = "˙sum";

// build_wage_summary recognises the company lines by comparing their cut group code with this
// text, so both must be cut to the same width.
std::string WageSummaryVariant::company_group() const {
    const std::string code = kind == WageSummaryKind::CollectionPlace ? "÷CEGES" : "÷CÉGES ";
    return text::left(code, static_cast<std::size_t>(code_width));
}

// The common caption is returned only for keys missing from the table of variant captions.
std::string WageSummaryVariant::caption_of(std::string_view key, const char* common) const {
    for (const VariantCaption& c : k_variant_captions)
        if (key == c.key) return c.caption[static_cast<int>(kind)];
    return common;
}

const WageSummaryVariant& wage_summary_variant(WageSummaryKind kind) {
    return k_variants[static_cast<int>(kind)];
}

// Formats an amount with thousands commas and two decimals, right-aligned in 14 characters:
// 1234567.5 becomes "1,234,567.50" with two blanks in front. The widest positive amount with
// decimals is 999,999,999.99.
std::string item_amount(Decimal ft, std::string_view caption) {
    const Decimal cents = ft.round(2);
    // The sign is taken after rounding, so -0.001 prints as 0.00 without a minus.
    const bool negative = cents < Decimal();
    const std::string plain = cents.abs().str(2); // "1234567.50"
    const std::size_t point = plain.find('.');
    std::string whole = plain.substr(0, point);
    std::string grouped;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // A comma goes in where the number of digits still to come is a multiple of three: for
        // "1234567" before the 2 and before the 5.
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ',';
        grouped += whole[i];
    }
    if (negative) grouped = "-" + grouped;
    constexpr std::size_t k_width = 14;
    std::string out = grouped + plain.substr(point);
    if (out.size() <= k_width) return text::pad_left(out, k_width);
    // Past the picture's nine integer digits a whole amount keeps every digit.
    if (cents.is_integer() && grouped.size() <= k_width) return text::pad_left(grouped, k_width);
    // A longer text would push the second column out of place, and cutting it would print a wrong
    // amount, so the run stops with the caption and the amount named.
    throw std::runtime_error("A(z) \"" + text::trim(caption) + "\" sor összege (" + ft.str(2) +
                             ") nem fér el a bérösszesitő sorában.");
}

// Packs the sorted items two to a line. An item with a dot ends its block: if it stands on the
// left, it is written alone, a blank line follows and the next item starts a new line. Both inputs
// must already be sorted, because a group change is noticed only between neighbouring rows.
std::vector<TextLine> lay_out_wage_summary(const std::vector<SummaryLine>& groups,
                                           const std::vector<SummaryLine>& overall,
                                           bool with_total) {
    std::vector<TextLine> out;
    std::string pending;
    std::string current; // the current group
    auto item = [](const SummaryLine& l) {
        return text::pad_right(l.caption, k_caption_width) + "    " + item_amount(l.ft, l.caption);
    };
    auto write = [&](const std::string& ww) { out.push_back({current, ww}); };
    auto lay = [&](const std::vector<SummaryLine>& rows, const std::string* group) {
        for (const SummaryLine& l : rows) {
            const std::string& g = group ? *group : l.group;
            // A single item left over from the previous group is written out before `current`
            // changes, so that it is still filed under its own group.
            if (g != current && !pending.empty()) {
                write(pending);
                write("");
                pending.clear();
            }
            pending += item(l);
            current = g;
            // Counts characters rather than bytes, since the accented captions take more than one
            // byte per letter in UTF-8. One item is 41 characters and two are 82, so the limit of
            // 60 tells whether the line is full.
            const std::vector<char32_t> chars = text::code_points(pending);
            if (chars.size() <= 60) continue;
            const auto dot = std::find(chars.begin(), chars.end(), U'·');
            // A dot at position 41 or later belongs to the right-hand item, which ends the line
            // anyway, so both are written together. Only a dot in the left-hand item splits the
            // pair.
            if (dot == chars.end() || dot - chars.begin() >= k_item_width) {
                write(pending);
                pending.clear();
            } else {
                write(text::left(pending, k_item_width));
                write("");
                pending = text::substr(pending, k_item_width);
            }
        }
        // Writes even when nothing is pending, so each block closes with a blank line if its last
        // line was full, and the result has at least one line even without any data.
        write(pending);
        pending.clear();
    };
    lay(groups, nullptr);
    if (with_total) {
        // Set before the blank line is written, so that the separator belongs to the total and not
        // to the last group.
        current = k_total_group;
        write("");
        lay(overall, &k_total_group);
    }
    return out;
}

// Returns the number of text lines written, blank ones included, so the result is not a count of
// groups or records. An amount too wide for its column throws from lay_out, before the work table
// is touched.
long build_wage_summary(store::Database& db, const WageSummaryVariant& v,
                        const WageSummaryRequest& req) {
    Builder b(db, v, req);
    b.pay_records();
    b.work_periods();
    b.company_taxes();
    const std::vector<TextLine> lines = b.lay_out();

    const payslips::FirmLines firm = payslips::firm_lines(db, req.cazon);
    const std::string cegnev = v.cegnev_from_context ? req.cegnev : firm.cegnev;
    const std::string name = app::work_table_name(req.workstation, v.output);
    const std::string company = v.company_group();
    // The records first, the head counts' progress with them; then one short write.
    std::vector<std::map<std::string, store::Value>> rows;
    rows.reserve(lines.size());
    const std::string total = text::pad_left(std::to_string(lines.size()), 5);
    for (const TextLine& l : lines) {
        if (v.head_counts && req.progress)
            req.progress(text::pad_left(std::to_string(rows.size() + 1), 5) + "/" + total);
        // Cuts the padded group back to the width of the code field. The name is then chosen in
        // order: the company name for the company group, the stored name for a known code, and
        // k_no_group_name for the total and for unknown codes.
        const std::string code = text::left(l.group, static_cast<std::size_t>(v.code_width));
        std::string megn = k_no_group_name;
        if (code == company) {
            megn = k_company_group_name;
        } else if (l.group != k_total_group) {
            const auto it = b.codes().groups.find(text::pad_right(code, v.code_width));
            if (it != b.codes().groups.end()) megn = it->second;
        }
        std::map<std::string, store::Value> row = {
            {v.group_field, code},
            {"megn", megn},
            {"cegnev", cegnev},
            {"tol", req.tol},
            {"ig", req.ig},
            {"gytol", text::left(req.gytol, static_cast<std::size_t>(v.range_width))},
            {"gyig", text::left(req.gyig, static_cast<std::size_t>(v.range_width))},
            {"nap", Decimal(req.nap)},
            {"evho", req.evho},
            {"ww", l.ww},
            {"adoig", firm.adoig},
            {"irsz", firm.irsz},
            {"varos", firm.varos},
            {"utca", firm.street()},
            {"torzs", firm.torzs}};
        if (v.head_counts) {
            // Uses the same cut as Builder::count. A group without an entry gets four zeros, and
            // every line of a group repeats the same counts.
            const auto c = b.head_counts().find(text::left(code, schema::k_gyhely_width));
            const HeadCount h = c == b.head_counts().end() ? HeadCount{} : c->second;
            row["ffi"] = Decimal(h.ffi);
            row["no"] = Decimal(h.no);
            row["effi"] = Decimal(h.effi);
            row["eno"] = Decimal(h.eno);
        }
        rows.push_back(std::move(row));
    }
    // The empty text follows the last progress message once the rows are ready.
    if (req.progress) req.progress("");
    // The table is created and filled in one transaction that starts only after all reading and
    // formatting is done, which keeps it short.
    store::Transaction tx(db);
    db.create_work_table(output_table(v, name));
    {
        // The inner block closes the output cursor before the commit.
        store::Cursor out = db.cursor(name);
        for (const auto& row : rows)
            out.append(row);
    }
    tx.commit();
    return static_cast<long>(lines.size());
}

} // namespace dax::accounting
