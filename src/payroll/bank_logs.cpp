/*
 * Numbers new bank files from the rows of both logs, formats debit accounts for display, and
 * defines and part-fills the transfer list. Nothing is kept between calls: the numbers are counted
 * afresh each time, and the list lines go through cursors the caller has already positioned.
 */
#include "payroll/bank_logs.h"

#include "core/text.h"
#include "platform/store/cursor.h"

namespace dax::payroll {

namespace store = platform::store;

namespace {

// Relies on the key order: the walk starts at the sought prefix and ends at the first key without
// it, so an empty stretch counts 0.
int count_logs(store::Database& env, const std::string& prefix) {
    int n = 0;
    for (const char* table : {"bbinf", "ebinf"}) {
        store::Cursor c = env.cursor(table);
        c.set_order("cazon");
        for (c.seek(prefix); !c.eof() && text::starts_with(c.key(), prefix); c.skip())
            ++n;
    }
    return n;
}

} // namespace

// Dropping the two day digits widens the count to the month: for 15 March 2024 the prefixes end in
// 202403 and 20240315. With 4 rows in the month, 1 of them today's, the result is {5, 2}. `firm`
// must come as the key stores it, since nothing pads it here.
BankFileNumbers bank_file_numbers(store::Database& env, const std::string& firm, Date today) {
    const std::string day = firm + today.dtos();
    return {1 + count_logs(env, day.substr(0, day.size() - 2)), 1 + count_logs(env, day)};
}

std::string shown_debit_account(const std::string& stored) {
    if (text::is_blank(stored) || stored.find('-') != std::string::npos) return stored;
    return text::substr(stored, 0, 8) + "-" + text::substr(stored, 8, 8) + "-" +
           text::substr(stored, 16, 8);
}

store::TableDef bank_list_table(const std::string& name) {
    using store::C;
    using store::D;
    using store::N;
    return {name,
            {C("adoig", 11),      C("cegnev", 40).cut(), C("irsz", 4),    C("varos", 20).cut(),
             C("utca", 20).cut(), C("hazsz", 7),         C("honnan", 8),  N("sorsz", 6),
             N("tsz", 6),         N("ttt", 6),           D("utdat"),      C("bank", 26),
             C("levbank", 26),    C("azon", 15),         C("levked", 35), C("dnev", 32).cut(),
             N("levhav", 10),     C("leval", 18),        N("ft", 10),     D("ternap"),
             C("alair", 30),      C("torzs", 9).cut()},
            {}};
}

void append_bank_list_line(store::Cursor& out, const store::Cursor& ceg, const store::Cursor& log,
                           const std::string& honnan, int ttt) {
    out.append_blank();
    out.replace("adoig", ceg.str("adoig"));
    out.replace("cegnev", ceg.str("nev"));
    out.replace("irsz", ceg.str("irsz"));
    out.replace("varos", ceg.str("varos"));
    // Trimmed so that the stored padding does not part the street from `ktjell`.
    out.replace("utca", text::trim(ceg.str("utca")) + " " + ceg.str("ktjell"));
    out.replace("hazsz", ceg.str("hazsz"));
    out.replace("torzs", ceg.str("torzs"));
    out.replace("alair", ceg.str("alair"));
    out.replace("honnan", honnan);
    out.replace("utdat", log.date("datum"));
    out.replace("sorsz", log.num("sorsz"));
    out.replace("tsz", log.num("tsz"));
    out.replace("ft", log.num("ft"));
    out.replace("ttt", Decimal(ttt));
}

} // namespace dax::payroll
