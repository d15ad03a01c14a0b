#include "accounting/posting_collection.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "accounting/posting_builder.h"
#include "accounting/posting_exports.h"
#include "core/text.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"

namespace dax::accounting {

namespace store = platform::store;

namespace {

// The number of a code cut out of a line code: its digits with the blanks around them; none
// when anything else stands there.
int code_at(const std::string& rm2, std::size_t pos, std::size_t count) {
    const std::string t = text::trim(rm2.substr(std::min(pos, rm2.size()), count));
    if (t.empty() ||
        !std::all_of(t.begin(), t.end(), [](unsigned char c) { return c >= '0' && c <= '9'; }))
        return -1;
    return std::stoi(t);
}

std::string fund_name(store::Database& db, const std::string& mpaz) {
    store::Cursor mp = db.cursor("mp");
    mp.set_order("mpaz");
    return mp.seek_exact(mpaz) ? text::trim(mp.str("nev")) : std::string();
}

} // namespace

Collection collect_postings(store::Database& db, const std::string& fd,
                            const std::string& rule_firm, const CollectionRules& how) {
    const RuleSet rules = RuleSet::load(db, rule_firm);
    Collection out;
    std::map<std::tuple<std::string, std::string, std::string, std::string>, std::size_t> index;
    std::map<std::string, std::string> funds;

    store::Cursor c = db.cursor(fd);
    c.set_order("r1");
    const bool work_numbers = how.by_work_number && c.def().field("msz") != nullptr;
    // What the cost-centre rows of each total hold (rows under a work number are no part of a
    // total): a split rule posts the rest of the total without a cost centre.
    SplitRests rests(how.summarised);
    for (c.go_top(); !c.eof(); c.skip()) {
        if (work_numbers && !text::is_blank(c.str("msz"))) continue;
        const std::string rm1 = c.str("rm1"), rm2 = text::trim_right(c.str("rm2"));
        if (text::is_blank(c.str("khely")))
            rests.total(c.str("honap"), rm1, rm2, c.num("ft"));
        else
            rests.centre(c.str("honap"), rm1, rm2, c.num("ft"));
    }
    for (c.go_top(); !c.eof(); c.skip()) {
        Decimal ft = c.num("ft");
        if (ft.is_zero()) continue;
        const std::string rm1 = c.str("rm1"), rm2 = text::trim_right(c.str("rm2"));
        const std::string own_tfk = text::trim(c.str("tfk")), own_kfk = text::trim(c.str("kfk"));
        const std::string khely = c.str("khely");
        const std::string msz = work_numbers ? text::trim_right(c.str("msz")) : std::string();
        const bool own_blank = own_tfk.empty() && own_kfk.empty();
        // Only the group's own header row: its amount is that of the detail rows under it,
        // which are posted (or listed) each by its own rule.
        if (group_header_line(rm2) && own_blank && text::is_blank(khely) &&
            (!how.header_needs_blank_name || text::is_blank(c.str("megn3"))))
            continue;
        if (rm2 == "020") continue;
        const bool unbooked = text::starts_with(rm2, k_unbooked_group);

        const PostingRule* rule = nullptr;
        bool posted = true;
        std::string tfk, kfk, megn;
        bool own_accounts = false;
        // The code a detail row's rule is looked up by, as the rule tables store it.
        std::string looked_up;
        if (rm1 == "01" || rm1 == "03") {
            if (rm2.size() > 3) {
                looked_up = text::pad_right(rm2.substr(3), 3);
                rule = rules.item(code_at(rm2, 3, 3));
            } else {
                rule = rules.line(text::left(rm2, 3));
            }
        } else if (rm1 == "02") {
            if (rm2.size() >= 4 && rm2.size() <= 6) {
                // The kind is the code / 10: a code below 10 finds the kind " 0".
                const int code = code_at(rm2, 3, 3);
                looked_up = code < 0 ? text::pad_right(rm2.substr(3), 2).substr(0, 2)
                                     : text::pad_left(std::to_string(code / 10), 2);
                rule = code < 0 ? nullptr : rules.deduction_kind(code / 10);
            } else if (!how.own_account_lines.empty()) {
                const std::string line = text::left(rm2, 3);
                own_accounts = std::find(how.own_account_lines.begin(), how.own_account_lines.end(),
                                         line) != how.own_account_lines.end();
                // A total of such a line without any account is listed like one with a single
                // account; its cost-centre rows never carry accounts of their own.
                posted = own_accounts && (!own_blank || text::is_blank(khely));
            } else if (rm2.size() == 3) {
                rule = rules.line(rm2);
            } else if (rm2.size() == 7 && text::starts_with(rm2, "020")) {
                rule = rules.line("020");
                const std::string mpaz = rm2.substr(3, schema::k_mpaz_width);
                auto it = funds.find(mpaz);
                if (it == funds.end()) it = funds.emplace(mpaz, fund_name(db, mpaz)).first;
                megn = it->second;
                kfk = own_kfk; // the line's credit account with the fund's two digits
            } else {
                posted = false;
            }
        } else {
            posted = false;
        }
        if (!posted) continue;
        std::string kod;
        if (own_accounts) {
            tfk = own_tfk;
            kfk = own_kfk;
            megn = text::trim_right(c.str("megn2"));
        } else {
            // A split rule posts its cost-centre rows and, without a cost centre, what they
            // leave of the total; a rule that does not split (or is not found) posts the total,
            // which holds its cost-centre rows too.
            const bool always = !msz.empty() && (rm1 == "01" || rm1 == "03");
            if (!always) {
                const bool split = rule && rule->khbont;
                if (!text::is_blank(khely) && !split) continue;
                if (text::is_blank(khely) && split) {
                    ft = rests.rest(c.str("honap"), rm1, rm2, ft);
                    if (ft.is_zero()) continue;
                }
            }
            if (rule) {
                tfk = rule->tfk;
                if (!(rm1 == "02" && rm2.size() == 7)) {
                    kfk = rule->kfk;
                    megn = rule->megn;
                }
                kod = rule->kod;
            }
        }
        tfk = text::trim(tfk);
        kfk = text::trim(kfk);
        if (tfk.empty() || kfk.empty()) {
            if (unbooked) continue;
            MissingAccountText form;
            // A detail row without a rule names the code whose rule is missing.
            form.kod = rule ? kod : looked_up;
            form.blank_after_name = true;
            out.remarks.push_back(missing_account_line(megn, khely, ft, rm1, form));
            continue;
        }
        const std::string centre = text::trim_right(khely);
        auto [it, fresh] = index.try_emplace({tfk, kfk, centre, msz}, out.sums.size());
        if (fresh)
            out.sums.push_back({rm1, tfk, kfk, text::left(megn, 30), centre, msz, Decimal()});
        out.sums[it->second].ft += ft;
    }
    std::stable_sort(out.sums.begin(), out.sums.end(),
                     [](const CollectedSum& a, const CollectedSum& b) { return a.rm < b.rm; });
    return out;
}

} // namespace dax::accounting
