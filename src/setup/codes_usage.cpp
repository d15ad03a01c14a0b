#include "setup/codes_usage.h"

#include <string>
#include <vector>

#include "core/text.h"
#include "platform/store/value.h"

namespace dax::setup {

namespace store = platform::store;
using store::Value;

namespace {

constexpr std::int64_t k_batch = 2000;

// Reads `ber` in record order, a batch at a time, and asks `hit` about each row's columns.
bool scan_ber(store::Database& db, const std::string& columns,
              const std::function<bool(const store::SqlRow&)>& hit, const ScanProgress& progress) {
    if (!db.has_table("ber")) return false;
    const long total = static_cast<long>(db.count("ber"));
    long done = 0;
    std::int64_t after = 0;
    bool found = false;
    store::Selection batch;
    batch.recno = true;
    batch.limit = k_batch;
    while (!found) {
        batch.after = after;
        const auto rows = db.select("ber", columns, batch);
        if (rows.empty()) break;
        for (const auto& r : rows) {
            ++done;
            if (hit(r)) {
                found = true;
                break;
            }
        }
        after = rows.back().integer(0);
        if (progress) progress(done, total);
    }
    if (progress) progress(0, 0);
    return found;
}

std::string slot_columns(const char* name, int last) {
    std::string cols;
    for (int n = 0; n <= last; ++n)
        cols += std::string(n ? "," : "") + name + std::to_string(n);
    return cols;
}

std::int64_t slot(const store::SqlRow& r, std::size_t i) {
    return r.is_null(i) ? 0 : r.integer(i);
}

// Rows of `table` whose `field` holds `kod` and whose employee key begins with the firm code.
bool named_by_firm(store::Database& db, const char* table, const char* field,
                   std::string_view cazon, std::string_view kod) {
    if (!db.has_table(table)) return false;
    const std::string where = std::string(field) + "=?";
    const store::Selection s(where, {db.sql_value(table, field, Value(std::string(kod)))});
    for (const auto& r : db.select(table, "azon", s))
        if (text::starts_with(r.text(0), cazon)) return true;
    return false;
}

} // namespace

bool pay_item_in_use(store::Database& db, int code, const ScanProgress& progress) {
    return scan_ber(
        db, slot_columns("bkod", 13),
        [&](const store::SqlRow& r) {
            for (std::size_t i = 1; i <= 14; ++i)
                if (slot(r, i) == code) return true;
            return false;
        },
        progress);
}

bool deduction_in_pay_records(store::Database& db, int code, const ScanProgress& progress) {
    return scan_ber(
        db, slot_columns("levkod", 11),
        [&](const store::SqlRow& r) {
            for (std::size_t i = 1; i <= 12; ++i)
                if (slot(r, i) / 10 == code) return true;
            return false;
        },
        progress);
}

bool deduction_scheduled(store::Database& db, int code) {
    if (!db.has_table("levonas")) return false;
    return db.count("levonas", {"levkod>=? AND levkod<=?",
                                {std::int64_t{code} * 10, std::int64_t{code} * 10 + 9}}) > 0;
}

bool absence_in_use(store::Database& db, std::string_view kod) {
    if (!db.has_table("tavol")) return false;
    return db.count("tavol", {"kod=?", {db.sql_value("tavol", "kod", Value(std::string(kod)))}}) >
           0;
}

bool place_in_use(store::Database& db, std::string_view table, std::string_view cazon,
                  std::string_view kod) {
    const std::string code = text::trim_right(kod);
    if (table == "khelykod")
        return named_by_firm(db, "tfeor", "khely", cazon, code) ||
               named_by_firm(db, "ber", "khely", cazon, code);
    if (table == "gyhely")
        return named_by_firm(db, "fotorzs", "gyhely", cazon, code) ||
               named_by_firm(db, "ber", "gyhely", cazon, code);
    if (table == "fizhkod")
        return named_by_firm(db, "fotorzs", "fh", cazon, code) ||
               named_by_firm(db, "ber", "fh", cazon, code);
    return false;
}

} // namespace dax::setup
