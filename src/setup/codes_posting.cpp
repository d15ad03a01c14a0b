#include "setup/codes_posting.h"

#include <vector>

#include "core/text.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"

namespace dax::setup {

namespace store = platform::store;

std::set<std::string> rule_firms(store::Database& db, std::string_view table) {
    // The general rules always follow the codes: a new data directory has no firm rules yet.
    std::set<std::string> firms = {std::string(schema::k_cazon_width, ' ')};
    if (!db.has_table(table)) return firms;
    for (const auto& r : db.select(table, "cazon"))
        firms.insert(r.text(0));
    return firms;
}

namespace {

// The rows of the listed firms that hold the code.
std::vector<int> rules_of(const forms::RowBuffer& rules, const std::set<std::string>& firms,
                          const std::string& kod) {
    std::vector<int> out;
    const std::string code = text::trim_right(kod);
    for (int i = 0; i < rules.size(); ++i)
        if (!rules.row(i).deleted && firms.count(rules.str(i, "cazon")) &&
            text::trim_right(rules.str(i, "kod")) == code)
            out.push_back(i);
    return out;
}

} // namespace

void add_rules(forms::RowBuffer& rules, const std::set<std::string>& firms,
               const std::string& kod) {
    const std::string code = text::trim_right(kod);
    for (const auto& firm : firms) {
        const bool has =
            rules
                .find([&](const forms::RowBuffer& b, int i) {
                    return b.str(i, "cazon") == firm && text::trim_right(b.str(i, "kod")) == code;
                })
                .has_value();
        if (!has) rules.append({{"cazon", firm}, {"kod", kod}});
    }
}

void name_rules(forms::RowBuffer& rules, const std::set<std::string>& firms, const std::string& kod,
                const std::string& megn) {
    for (int i : rules_of(rules, firms, kod))
        rules.set(i, "megn", megn);
}

void delete_rules(forms::RowBuffer& rules, const std::set<std::string>& firms,
                  const std::string& kod) {
    auto rows = rules_of(rules, firms, kod);
    // From the last, as removing an added row moves the ones after it.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        rules.remove(*it);
}

int complete_chart(store::Database& db, forms::RowBuffer& tukor,
                   const std::function<void(long, long)>& progress) {
    int added = 0;
    for (const char* table : {"flds", "fldjog", "fldlev"}) {
        if (!db.has_table(table)) continue;
        store::Cursor rule = db.cursor(table);
        const long total = static_cast<long>(rule.count());
        long n = 0;
        for (rule.go_top(); !rule.eof(); rule.skip()) {
            if (progress) progress(++n, total);
            const std::string firm = rule.str("cazon");
            for (const char* side : {"tfk", "kfk"}) {
                const std::string account = rule.str(side);
                if (text::is_blank(account)) continue;
                const std::string fk = text::trim_right(account);
                const bool has = tukor
                                     .find([&](const forms::RowBuffer& b, int i) {
                                         return b.str(i, "cazon") == firm &&
                                                text::trim_right(b.str(i, "fk")) == fk;
                                     })
                                     .has_value();
                if (has) continue;
                const std::string trimmed = text::trim(account);
                const bool named = text::width(trimmed) > 2 && text::right(trimmed, 2) != "00";
                tukor.append({{"cazon", firm},
                              {"fk", account},
                              {"ef", std::string("E")},
                              {"megn", named ? rule.str("megn") : std::string()}});
                ++added;
            }
        }
    }
    if (progress) progress(0, 0);
    return added;
}

} // namespace dax::setup
