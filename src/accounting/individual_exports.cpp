/*
 * Turns the collected wage amounts into the work tables of three export layouts. Two of them sum
 * the posting table through the shared collection rules; the third reads its input rows directly
 * and builds balanced blocks of debit and credit lines. Each computes its lines in memory first,
 * then creates its tables and writes them together with the remarks in one transaction. A layout
 * that stops early, for want of a posting table or on the clerk's answer, returns before that
 * transaction and without setting `ran`.
 */
#include "accounting/individual_exports.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include "accounting/posting_collection.h"
#include "accounting/posting_exports.h"
#include "app/workstation.h"
#include "core/text.h"
#include "platform/sheet/text_file.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"

namespace dax::accounting {

namespace store = platform::store;
using platform::sheet::fixed_number;
using store::C;
using store::N;

namespace {

constexpr const char* k_address_fields[] = {"irsz", "varos", "utca", "ktjell", "hazsz"};

// The character of code 255 in the tables' code page: it sorts a class subtotal after the
// accounts of its class and the grand total after everything.
const std::string k_high = "\u02D9";

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

store::TableDef errors_table(const std::string& ws) {
    return {app::work_table_name(ws, "MGJ"), {C("datum", 6), C("ww", 100)}, {}};
}

// Expects the caller to have created the `MGJ` table in the running transaction. Each remark
// becomes a row stamped with `evho` and is cut to the 100 characters of the column.
void write_remarks(store::Database& db, const IndividualContext& ctx,
                   const std::vector<std::string>& remarks) {
    store::Cursor m = db.cursor(app::work_table_name(ctx.workstation, "MGJ"));
    for (const std::string& line : remarks)
        m.append({{"datum", ctx.evho}, {"ww", text::left(line, 100)}});
}

// The start of the two layouts that sum by the rules: the work table, and the chart's empty
// names, which the clerk may decide to fill first.
bool may_collect(store::Database& db, const IndividualContext& ctx, platform::prompt::Ui& ui) {
    if (!db.has_work_table(app::work_table_name(ctx.workstation, "FD"))) {
        ui.message(k_no_postings_title, k_no_postings);
        return false;
    }
    // The key is padded to the field width because the loop below compares it with the stored
    // `cazon`; the walk ends at the first row of another firm.
    const std::string firm = text::pad_right(ctx.rule_firm, schema::k_cazon_width);
    store::Cursor t = db.cursor("tukor");
    t.set_order("fk");
    long empty = 0;
    for (t.seek(firm); !t.eof() && t.str("cazon") == firm; t.skip())
        if (text::is_blank(t.str("megn"))) ++empty;
    if (empty == 0) return true;
    // Blank names do not block the run by themselves: with 3 blank names the clerk is asked once,
    // and the answer decides whether the layout goes on.
    return ui.ask("KÖZLEMÉNY", "A számlarendben " + std::to_string(empty) +
                                   " kitöltetlen megnevezés van.\n"
                                   "Pótlására a BEÁLLITÁSOK,KÓDÁLLOMÁNYOK KARBANTARTÁSA,SZLAREND\n"
                                   "kartonfülön van lehetőség.\n"
                                   "FOLYTATJA?\n");
}

Collection collect(store::Database& db, const IndividualContext& ctx) {
    CollectionRules how;
    how.header_needs_blank_name = true;
    how.own_account_lines = k_individual_own_account_lines;
    how.summarised = ctx.summarised;
    return collect_postings(db, app::work_table_name(ctx.workstation, "FD"), ctx.rule_firm, how);
}

} // namespace

std::string account_summary_table(const std::string& workstation) {
    return app::work_table_name(workstation, "QSU");
}

// Writes one row per collected sum with both accounts on it. The amount stands as text without
// decimals in `tft`, while `kft` is a fixed "0". The running number fills both `biz1` and `biz2`,
// so the third sum has "3" in each.
LayoutResult libra_text(store::Database& db, const IndividualContext& ctx,
                        platform::prompt::Ui& ui) {
    LayoutResult result;
    if (!may_collect(db, ctx, ui)) return result;
    const Collection c = collect(db, ctx);
    const std::string qub = app::work_table_name(ctx.workstation, "QUB");
    store::Transaction tx(db);
    db.create_work_table(errors_table(ctx.workstation));
    db.create_work_table(
        {qub,
         {C("biz1", 7), C("biz2", 10), C("szv", 40), C("tfk", 9), C("kfk", 9), C("szla2", 9),
          C("eszla2", 9), C("tft", 18), C("kft", 18), C("utk", 9), C("eutk", 9), C("uzem", 9),
          C("euzem", 9), C("ervdat", 8), C("ures", 74)},
         {}});
    write_remarks(db, ctx, c.remarks);
    store::Cursor q = db.cursor(qub);
    long n = 0;
    for (const CollectedSum& s : c.sums) {
        const std::string number = std::to_string(++n);
        q.append({{"biz1", number},
                  {"biz2", number},
                  {"szv", s.megn},
                  {"tfk", s.tfk},
                  {"kfk", s.kfk},
                  {"tft", s.ft.str(0)},
                  {"kft", std::string("0")},
                  {"utk", s.khely},
                  {"ervdat", ctx.today.empty() ? std::string() : ctx.today.dtos()}});
    }
    tx.commit();
    result.ran = true;
    result.remarks = static_cast<long>(c.remarks.size());
    result.rows = n;
    return result;
}

// Each collected sum gives a debit line, and each distinct pair of accounts gives one credit line
// for its total. Two sums of 100 and 50 on the same pair become debit lines of 100 and 50 and,
// after all the debits, a credit line of 150. The account summary is gathered from the same sums
// in the same loop.
LayoutResult other_sheet(store::Database& db, const IndividualContext& ctx,
                         platform::prompt::Ui& ui) {
    LayoutResult result;
    if (!may_collect(db, ctx, ui)) return result;
    const Collection c = collect(db, ctx);

    struct Line {
        std::string megn, tfk, kfk, khely;
        Decimal debit, credit;
        bool pair = false;
    };
    std::vector<Line> lines;
    struct Pair {
        std::string megn;
        Decimal ft;
    };
    // Keyed by debit and credit account, so the credit lines come out in that order. The name is
    // taken from the first sum of the pair; later ones add only their amount.
    std::map<std::pair<std::string, std::string>, Pair> pairs;
    struct Summary {
        std::string megn;
        Decimal tft, kft;
    };
    std::map<std::string, Summary> summary; // by `fk` in byte order

    // The summary holds the firm's whole name and address: the name as `ceg` holds it, the five
    // parts of the address with a blank between each two.
    std::string cegnev, cegcim;
    // Both widths come from the definition of `ceg`, so the summary columns have room for the
    // longest stored value. Each address part counts one more for the blank between parts.
    int name_width = 0, address_width = 0;
    {
        store::Cursor f = db.cursor("ceg");
        name_width = f.def().field("nev")->width;
        for (const char* field : k_address_fields)
            address_width += f.def().field(field)->width + 1;
        f.set_order("cazon");
        // When the firm is not found, name and address stay empty and the layout still runs.
        if (f.seek_exact(ctx.cazon)) {
            cegnev = text::trim_right(f.str("nev"));
            for (const char* field : k_address_fields)
                cegcim +=
                    (field == k_address_fields[0] ? "" : " ") + text::trim_right(f.str(field));
        }
    }
    store::Cursor chart = db.cursor("tukor");
    chart.set_order("fk");
    const std::string firm = text::pad_right(ctx.rule_firm, schema::k_cazon_width);
    // Adds an amount to three rows at once: the account, its class and the grand total. For
    // "38100000" these are the account itself, "3" followed by seven high characters, and eight
    // high characters, which sort in that order. The chart is searched only when an account first
    // appears; an account missing from it gets an empty name.
    auto add_to_summary = [&](const std::string& account, Decimal ft, bool debit) {
        const std::string key = text::pad_right(account, 9);
        const std::string class_key = text::left(account, 1) + repeat(k_high, 7);
        const std::string total_key = repeat(k_high, 8);
        for (const std::string* k : {&key, &class_key, &total_key}) {
            auto [it, fresh] = summary.try_emplace(*k);
            if (fresh) {
                if (k == &key)
                    it->second.megn = chart.seek_exact(firm + text::pad_right(account, 8))
                                          ? text::trim_right(chart.str("megn"))
                                          : std::string();
                else
                    it->second.megn = k == &class_key ? "összesen:" : "Mindösszesen:";
            }
            (debit ? it->second.tft : it->second.kft) += ft;
        }
    };
    for (const CollectedSum& s : c.sums) {
        // Accounts are cut to 8 characters before they serve as keys, so sums that differ only
        // beyond that fall into the same pair and the same summary row.
        Line l{s.megn, text::left(s.tfk, 8), text::left(s.kfk, 8), s.khely, s.ft, s.ft, false};
        lines.push_back(l);
        auto [it, fresh] = pairs.try_emplace({l.tfk, l.kfk});
        if (fresh) it->second.megn = l.megn;
        it->second.ft += s.ft;
        add_to_summary(l.tfk, s.ft, true);
        add_to_summary(l.kfk, s.ft, false);
    }
    for (const auto& [key, p] : pairs)
        lines.push_back({p.megn, key.first, key.second, {}, Decimal(), p.ft, true});

    const std::string qub = app::work_table_name(ctx.workstation, "QUB");
    const std::string qsu = account_summary_table(ctx.workstation);
    store::Transaction tx(db);
    db.create_work_table(errors_table(ctx.workstation));
    std::vector<store::FieldDef> fields = {N("a", 6), C("b", 3), N("c", 3), C("d", 10),
                                           C("e", 3), C("f", 5), C("g", 1)};
    for (const char* h : {"h", "i", "j", "k", "l", "m", "n", "o", "p"})
        fields.push_back(C(h, 3));
    for (const store::FieldDef& f :
         {N("q", 14, 2), N("r", 14, 2), C("s", 3), C("t", 3), C("u", 3), C("v", 10)})
        fields.push_back(f);
    db.create_work_table({qub, fields, {}});
    db.create_work_table({qsu,
                          {C("fk", 9), C("megn", 40), N("tft", 12), N("kft", 12), N("egy", 12),
                           C("tolig", 21), C("cegnev", name_width), C("cegcim", address_width)},
                          {{"fk", "fk"}}});
    write_remarks(db, ctx, c.remarks);
    store::Cursor q = db.cursor(qub);
    long n = 0;
    for (const Line& l : lines) {
        const std::string d = l.pair ? l.kfk : l.tfk;
        // Lines on accounts starting with 1 to 4 carry fixed zeros in place of the cost centre.
        const bool balance_sheet = !d.empty() && d[0] >= '1' && d[0] <= '4';
        // The line number steps by ten: 10, 20, 30. Elsewhere the cost centre is split into its
        // first 3 and next 4 characters, "1234567" giving "123" and "4567"; the length test keeps
        // `substr` from throwing on a shorter code. Credit lines have no cost centre, so outside
        // accounts 1 to 4 both parts are blank.
        q.append({{"a", Decimal(++n * 10)},
                  {"c", Decimal(10)},
                  {"d", d},
                  {"e", balance_sheet ? std::string("000") : text::left(l.khely, 3)},
                  {"f", balance_sheet ? std::string("0000")
                                      : text::trim_right(text::left(
                                            l.khely.size() > 3 ? l.khely.substr(3) : "", 4))},
                  {"g", std::string("0")},
                  {"q", l.pair ? Decimal() : l.debit},
                  {"r", l.pair ? l.credit : Decimal()}});
    }
    store::Cursor s = db.cursor(qsu);
    // The map hands the rows over already in key order, subtotals in place. Each sum was added
    // once as debit and once as credit, so the grand total row has a balance of zero.
    for (const auto& [fk, row] : summary)
        s.append({{"fk", fk},
                  {"megn", row.megn},
                  {"tft", row.tft},
                  {"kft", row.kft},
                  {"egy", row.tft - row.kft},
                  {"tolig", ctx.tolig},
                  {"cegnev", cegnev},
                  {"cegcim", cegcim}});
    tx.commit();
    result.ran = true;
    result.remarks = static_cast<long>(c.remarks.size());
    result.rows = n;
    return result;
}

namespace {

// The built-in chart of the TRAVO layout.
const std::map<std::string, std::string>& travo_chart() {
    // Searched by the exact account; one that is not listed here is exported with an empty
    // description.
    static const std::map<std::string, std::string> chart = {
        {"64111000", "Bruttó bérköltség"},
        {"42110000", "Kereset elszámolási számla"},
        {"42500000", "Munkabér előlegek"},
        {"42710000", "Levonás munkavállalótól"},
        {"42863100", "Szakképzési hozzájárulás"},
        {"43112000", "Munkaerőp.és egészségb.járulék"},
        {"43700000", "Melegétel utalvány"},
        {"43703000", "Egyéb utalványok"},
        {"43710000", "Nyugdijbiztositáási járulék"},
        {"44780000", "Start kártya járulék"},
        {"44781000", "SZJA munkaviszonyból"},
        {"44781020", "SZJA béren kivüli tételek"},
        {"44781040", "Egészségügyi hozzájárulás"},
        {"63330000", "Szakképzési hozzájárulás"},
        {"63380000", "Egészségügyi hozzájárulás %-os"},
        {"63782300", "Természetbeni szja egyéb"},
        {"64141000", "Utazási ktg tér.(bérlet)"},
        {"64142530", "Természetbeni juttatás"},
        {"64514000", "Munkaerőp.és egészségb.járulék"},
        {"64514200", "Start kártya"},
        {"64531000", "Nyugdijbiztositási járulék"},
        {"64840000", "Étkezési hozzájárulás"},
    };
    return chart;
}

// The two accounts are trimmed on reading, so `empty()` is enough to tell that one is missing; the
// text fields are kept as stored, and code that tests them uses `is_blank`.
struct InputRow {
    std::string honap, rm1, rm2, megn2, megn3, tfk, kfk, khely, gyhely, qubi, tolig;
    Decimal ft;
};

// `s1` numbers the block and `s2` the reversed pair within the whole run, 0 for lines outside such
// a pair. With `closing` they form the sort key that keeps each block, and each pair in it,
// together.
struct SapLine {
    long s1 = 0, s2 = 0;
    bool closing = false; // "K"
    std::string account, centre, business, key;
    Decimal amount;
};

bool deduction_or_charge(const std::string& rm2) {
    return text::starts_with(rm2, "02") || text::starts_with(rm2, "03");
}

} // namespace

// Rows with both accounts open blocks, and rows of the same month and codes supply the lines of
// each block. Every block balances: its positive lines are closed by one credit, and each negative
// amount is written as a pair of its own.
LayoutResult sap_sheet(store::Database& db, const IndividualContext& ctx, bool travo,
                       platform::prompt::Ui& ui) {
    LayoutResult result;
    const std::string input = app::work_table_name(ctx.workstation, travo ? "FD" : "QBT");
    if (!db.has_work_table(input)) {
        ui.message(k_no_postings_title, k_no_postings);
        return result;
    }
    std::vector<InputRow> rows;
    {
        store::Cursor c = db.cursor(input);
        c.set_order("r1");
        // The column is looked up in the table definition first, since an input without `qubi`
        // must still be readable; its rows then get an empty value.
        const bool has_qubi = c.def().field("qubi") != nullptr;
        for (c.go_top(); !c.eof(); c.skip())
            rows.push_back({c.str("honap"), c.str("rm1"), c.str("rm2"), c.str("megn2"),
                            c.str("megn3"), text::trim(c.str("tfk")), text::trim(c.str("kfk")),
                            c.str("khely"), c.str("gyhely"),
                            has_qubi ? c.str("qubi") : std::string(), c.str("tolig"), c.num("ft")});
    }
    // The text comes from the first row alone, with the dots taken out: a `tolig` of "2017.01"
    // gives "BÉR201701". Only the layout without `travo` writes it.
    std::string descript = "BÉR";
    if (!rows.empty())
        for (char ch : text::trim(rows.front().tolig))
            if (ch != '.') descript += ch;

    // First pass: the rows that carry both accounts open a block; rule rows without accounts
    // are listed, and so is every other amount that no block posts.
    // A block split by cost centre posts, without a cost centre, what its centres leave.
    SplitRests rests(travo && ctx.summarised);
    // All rows must be entered before the views are built, because a total row may come before its
    // cost centres and `has_centres` is asked about it below.
    for (const InputRow& r : rows) {
        const std::string rm2 = text::trim_right(r.rm2);
        if (text::is_blank(r.khely))
            rests.total(r.honap, r.rm1, rm2, r.ft);
        else
            rests.centre(r.honap, r.rm1, rm2, r.ft);
    }
    // Kept parallel to `rows`: the same index addresses a row, its view and its `unposted` flag,
    // and `blocks` stores these indexes too. No row may be left out here.
    std::vector<WorkRowView> views;
    for (const InputRow& r : rows) {
        const bool accounts = !r.tfk.empty() && !r.kfk.empty();
        const std::string rm2 = text::trim_right(r.rm2);
        views.push_back({r.honap, r.rm1, rm2, r.khely, r.ft, accounts, accounts && !r.ft.is_zero(),
                         text::is_blank(r.khely) && rests.has_centres(r.honap, r.rm1, rm2)});
    }
    std::vector<bool> unposted(rows.size(), false);
    for (std::size_t i : unposted_rows(views, travo && ctx.summarised))
        unposted[i] = true;
    std::vector<std::string> remarks;
    std::vector<std::size_t> blocks;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const InputRow& r = rows[i];
        MissingAccountText form;
        form.blank_after_name = true;
        form.section = false;
        form.trailing_blank = false;
        // Stands before the zero test, so a named rule row without accounts is listed even when
        // its amount is zero.
        if (!text::is_blank(r.megn3) && r.tfk.empty() && r.kfk.empty()) {
            remarks.push_back(missing_account_line(r.megn3, "", r.ft, r.rm1, form));
            continue;
        }
        if (unposted[i]) {
            // A detail row names its code too: its rule is missing or lacks an account.
            if (views[i].rm2.size() > 3) form.kod = text::trim(views[i].rm2.substr(3));
            remarks.push_back(missing_account_line(text::is_blank(r.megn3) ? r.megn2 : r.megn3, "",
                                                   r.ft, r.rm1, form));
            continue;
        }
        if (r.ft.is_zero()) continue;
        if (views[i].posted) blocks.push_back(i);
    }
    // Leaves the cost centre out of the comparison on purpose of grouping: the rows of one posting
    // line match whatever place they carry.
    auto same_line = [](const InputRow& a, const InputRow& b) {
        return a.honap == b.honap && a.rm1 == b.rm1 && a.rm2 == b.rm2;
    };

    const char klass = travo ? '6' : '5';
    std::vector<SapLine> lines;
    long pair = 0;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const InputRow& head = rows[blocks[b]];
        const long s1 = static_cast<long>(b) + 1;
        // Gathered from all rows, not just those that opened a block, so centre rows without
        // accounts are found; the head itself is always among them.
        std::vector<const InputRow*> members;
        for (const InputRow& r : rows)
            if (same_line(r, head)) members.push_back(&r);
        const bool split = members.size() > 1;
        // Matters only for heads with `rm1` "01": if neither account is in the class, their lines
        // carry no cost centre.
        const bool in_class = (!head.tfk.empty() && head.tfk[0] == klass) ||
                              (!head.kfk.empty() && head.kfk[0] == klass);
        Decimal positive;
        // One line of the block, or a reversed pair for a negative amount; a row without its
        // place (the rest of a split block) posts without one.
        auto post = [&](Decimal ft, const InputRow* placed) {
            if (ft.is_zero()) return;
            SapLine l;
            l.s1 = s1;
            if (placed && !(head.rm1 == "01" && !in_class)) {
                if (travo) {
                    l.centre = text::trim_right(placed->gyhely);
                } else {
                    l.centre = text::trim_right(text::left(placed->khely, 5));
                    if (!text::is_blank(placed->khely))
                        l.business = text::trim_right(text::left(placed->qubi, 4));
                }
            }
            if (ft > Decimal()) {
                l.key = "40";
                l.account = head.tfk;
                l.amount = ft;
                positive += ft;
                lines.push_back(l);
            } else {
                // An amount of -250 becomes two lines of 250: key "50" on the debit account, and
                // "40" or "24" on the credit account. It stays out of `positive`, otherwise the
                // closing credit would count it again.
                l.s2 = ++pair;
                l.amount = -ft;
                SapLine credit = l;
                credit.closing = true;
                credit.key = "50";
                credit.account = head.tfk;
                lines.push_back(credit);
                l.key = deduction_or_charge(head.rm2) ? "24" : "40";
                l.account = head.kfk;
                lines.push_back(l);
            }
        };
        for (const InputRow* r : members) {
            // In a split block the rows with an account, the head included, are passed over and
            // only the rest is posted for them. With a head of 1000, centres of 600 and 300 and a
            // rest of 100, the lines are 600, 300 and 100, closed by 1000.
            if (split && (!r->tfk.empty() || !r->kfk.empty())) continue;
            post(r->ft, r);
        }
        if (split)
            post(rests.rest(head.honap, head.rm1, text::trim_right(head.rm2), head.ft), nullptr);
        // The closing credit of the block's positive rows; a negative row balances itself.
        if (positive > Decimal()) {
            SapLine l;
            l.s1 = s1;
            l.closing = true;
            l.key = deduction_or_charge(head.rm2) ? "34" : "50";
            l.account = head.kfk;
            l.amount = positive;
            lines.push_back(l);
        }
    }
    // Within a block the positive lines come first, then their closing credit, then the reversed
    // pairs, each with its credit second. The sort must be stable because the positive lines share
    // one key and would otherwise lose their input order.
    std::stable_sort(lines.begin(), lines.end(), [](const SapLine& a, const SapLine& b) {
        return std::tie(a.s1, a.s2, a.closing) < std::tie(b.s1, b.s2, b.closing);
    });
    // Reaches the credit side of reversed pairs as well as the closing credits. The key is no part
    // of the sort, so changing it here leaves the order as it is.
    if (!travo)
        for (SapLine& l : lines)
            if (l.closing && l.key == "50" && text::starts_with(l.account, "6")) l.key = "34";

    const std::string qub = app::work_table_name(ctx.workstation, "QUB");
    store::Transaction tx(db);
    db.create_work_table(errors_table(ctx.workstation));
    if (travo)
        db.create_work_table({qub,
                              {C("dt_ct", 2), C("vend_code", 9), N("amount", 14, 2),
                               C("cost_centr", 10), C("int_ord", 10), C("descript", 50)},
                              {}});
    else
        db.create_work_table(
            {qub,
             {C("descript", 50), C("vend_code", 9), C("cost_centr", 5), N("amount", 14, 2),
              C("dt_ct", 2), C("int_ord", 10), C("copa_div", 2), C("copa_ref", 8), C("not_used", 4),
              C("copa_cust", 10), C("business", 4)},
             {}});
    write_remarks(db, ctx, remarks);
    store::Cursor q = db.cursor(qub);
    store::Cursor places = db.cursor("gyhely");
    places.set_order("kod");
    // Places are looked up under the firm's own `cazon`, unlike the chart in the other layouts,
    // which is read under `rule_firm`.
    const std::string firm = text::pad_right(ctx.cazon, schema::k_cazon_width);
    for (const SapLine& l : lines) {
        if (!travo) {
            q.append({{"descript", descript},
                      {"vend_code", text::left(l.account, 9)},
                      {"cost_centr", l.centre},
                      {"amount", l.amount},
                      {"dt_ct", l.key},
                      {"business", l.business}});
            continue;
        }
        std::string place, name;
        const auto it = travo_chart().find(l.account);
        if (it != travo_chart().end()) name = it->second;
        // The column receives the first 10 characters of the place's name, not its code. It stays
        // empty for accounts outside class 6, for lines without a centre and for a place that is
        // not found.
        if (text::starts_with(l.account, "6") && !l.centre.empty() &&
            places.seek_exact(firm +
                              text::pad_right(text::left(l.centre, 6), schema::k_gyhely_width)))
            place = text::left(text::trim_right(places.str("megn")), 10);
        q.append({{"dt_ct", l.key},
                  {"vend_code", text::left(l.account, 9)},
                  {"amount", l.amount},
                  {"cost_centr", place},
                  {"descript", name}});
    }
    tx.commit();
    result.ran = true;
    result.remarks = static_cast<long>(remarks.size());
    result.rows = static_cast<long>(lines.size());
    return result;
}

} // namespace dax::accounting
