/*
 * Lets a grid read and tick funds row by row while the ticks live only in memory. Row numbers are
 * positions in the table's `mpaz` order and are looked up anew on each call; ticks are kept by
 * fund key, so a tick stays with its fund when rows move.
 */
#include "accounting/fund_ticks.h"

#include "core/text.h"
#include "forms/values.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"

namespace dax::accounting {

namespace store = platform::store;

namespace {
// Reading, setting and clearing a tick all go through this padding, so a trimmed code and the
// full-width field value name the same tick.
std::string fund_key(const std::string& mpaz) {
    return text::pad_right(mpaz, schema::k_mpaz_width);
}
} // namespace

std::vector<std::int64_t> FundTicks::recnos(store::Database& env) const {
    std::vector<std::int64_t> out;
    store::Cursor c = env.cursor(table_);
    c.set_order("mpaz");
    for (c.go_top(); !c.eof(); c.skip())
        out.push_back(c.recno());
    return out;
}

int FundTicks::rows(store::Database& env) const {
    return static_cast<int>(recnos(env).size());
}

forms::Value FundTicks::value(store::Database& env, int row, const std::string& column) const {
    const auto r = recnos(env);
    // A row outside the grid reads as an empty string, also when the table has shrunk since the
    // row was counted.
    if (row < 0 || row >= static_cast<int>(r.size())) return std::string();
    store::Cursor c = env.cursor(table_);
    c.go(r[static_cast<std::size_t>(row)]);
    if (column == "valaszt") return ticked(c.str("mpaz"));
    return c.get(column);
}

bool FundTicks::edit(store::Database& env, int row, const std::string& column,
                     const forms::Value& v) {
    const auto r = recnos(env);
    if (column != "valaszt" || row < 0 || row >= static_cast<int>(r.size())) return false;
    store::Cursor c = env.cursor(table_);
    c.go(r[static_cast<std::size_t>(row)]);
    tick(c.str("mpaz"), forms::bool_of(v));
    return true;
}

void FundTicks::tick(const std::string& mpaz, bool on) {
    if (on)
        ticked_.insert(fund_key(mpaz));
    else
        ticked_.erase(fund_key(mpaz));
}

// Clearing here drops the ticks of funds now in the table; `clear` empties the set whatever the
// table holds.
void FundTicks::tick_all(store::Database& env, bool on) {
    store::Cursor c = env.cursor(table_);
    for (c.go_top(); !c.eof(); c.skip())
        tick(c.str("mpaz"), on);
}

bool FundTicks::ticked(const std::string& mpaz) const {
    return ticked_.count(fund_key(mpaz)) > 0;
}

} // namespace dax::accounting
