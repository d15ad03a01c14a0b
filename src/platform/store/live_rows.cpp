// Set-based work on the live rows of a table: the one place outside the store's own layout that
// knows how a row's record number and deleted mark are stored.
#include "platform/store/database.h"
#include "platform/store/layout.h"

namespace dax::platform::store {

namespace {

// " WHERE <live> [AND (where)] [AND after]": the parameters of the condition come first, the
// record number to start after is bound last.
std::string condition(const Selection& s, std::vector<SqlValue>& params) {
    std::string sql = " WHERE _del=0";
    if (!s.where.empty()) sql += " AND (" + std::string(s.where) + ")";
    if (s.after > 0) {
        sql += " AND _recno>?";
        params.emplace_back(std::in_place_type<std::int64_t>, s.after);
    }
    return sql;
}

} // namespace

std::vector<SqlRow> Database::select(std::string_view table, std::string_view columns,
                                     const Selection& s) {
    const auto in = info(table, true);
    std::vector<SqlValue> params = s.params;
    std::string sql = "SELECT ";
    if (s.recno) sql += columns.empty() ? "_recno" : "_recno,";
    sql += std::string(columns) + " FROM " + in->qname + condition(s, params) + " ORDER BY ";
    if (!s.order.empty()) sql += std::string(s.order) + ",";
    sql += "_recno";
    if (s.limit > 0) {
        sql += " LIMIT ?";
        params.emplace_back(std::in_place_type<std::int64_t>, s.limit);
    }
    return query(sql, params);
}

std::int64_t Database::count(std::string_view table, const Selection& s) {
    const auto in = info(table, true);
    std::vector<SqlValue> params = s.params;
    const auto rows = query("SELECT count(*) FROM " + in->qname + condition(s, params), params);
    return rows.empty() ? 0 : rows[0].integer(0);
}

std::int64_t Database::update(std::string_view table, std::string_view assignments,
                              const Selection& s) {
    const auto in = info(table, true);
    std::vector<SqlValue> params = s.params;
    exec("UPDATE " + in->qname + " SET " + std::string(assignments) + condition(s, params), params);
    return changes();
}

std::int64_t Database::mark_deleted(std::string_view table, const Selection& s) {
    return update(table, "_del=1", s);
}

} // namespace dax::platform::store
