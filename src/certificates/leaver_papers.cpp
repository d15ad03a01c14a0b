/*
 * Turns stored person rows into the texts and work table rows that certificates and notices are
 * printed from. A builder fills a WorkRow for a person through put_person, adds its own columns
 * and passes the finished list to write_work_table. The cursors belong to the caller, and seek_row
 * changes both the order and the position of the one it is given.
 */
#include "certificates/leaver_papers.h"

#include "app/workstation.h"
#include "core/text.h"
#include "employees/dependants_list.h"

namespace dax::certificates {

std::string PaperRun::work_table(std::string_view code) const {
    return app::work_table_name(workstation, code);
}

std::string printed_name(const platform::store::Cursor& f) {
    return text::trim(f.str("titul")) + text::trim(f.str("dnev")) + " " +
           text::trim(f.str("dnev1")) + " " + text::trim_right(f.str("dnev2"));
}

std::string three_names(const std::string& a, const std::string& b, const std::string& c) {
    return text::trim(a) + " " + text::trim(b) + " " + text::trim_right(c);
}

bool seek_row(platform::store::Cursor& c, std::string_view tag, std::string_view key) {
    c.set_order(tag);
    return c.seek_exact(key);
}

std::string month_key(Date d) {
    if (d.empty()) return {};
    return std::to_string(d.year()) + text::two_digits(d.month());
}

void put_person(WorkRow& row, const platform::store::Cursor& f, platform::store::Cursor& tfeor) {
    const std::string azon = f.str("azon");
    row["dnev"] = printed_name(f);
    row["anev"] = three_names(f.str("anev"), f.str("anev1"), f.str("anev2"));
    row["adosz"] = f.str("adosz");
    row["lakcim"] = employees::joined(
        {f.str("airsz"), f.str("avaros"), f.str("autca"), f.str("kozter"), f.str("hazszam")});
    row["belep"] = f.date("belep");
    // An employee with no occupation row gets an empty beoszt, whatever row tfeor stood on before.
    row["beoszt"] = employees::go_latest(tfeor, azon) ? tfeor.str("beoszt") : std::string();
    row["rmez"] = text::left(f.str("nevind"), 5) + azon;
}

int write_work_table(platform::store::Database& db, const platform::store::TableDef& def,
                     const std::vector<WorkRow>& rows) {
    // The table is made before the transaction opens, and the rows go in under one commit. An
    // empty list still leaves a new, empty table and returns 0.
    db.create_work_table(def);
    platform::store::Transaction tx(db);
    platform::store::Cursor w = db.cursor(def.name);
    for (const WorkRow& r : rows)
        w.append(r);
    tx.commit();
    return static_cast<int>(rows.size());
}

} // namespace dax::certificates
