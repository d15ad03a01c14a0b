#include "service/employee_move.h"

#include <utility>
#include <vector>

#include "casual/workers.h"
#include "core/text.h"
#include "employees/numbering.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"
#include "setup/firm_deletion.h"

namespace dax::service {

namespace store = platform::store;

namespace {

struct Mover {
    std::int64_t recno;
    std::string from, to; // 15-character employee keys
};

} // namespace

std::optional<long> move_employees(store::Database& db, std::string_view source,
                                   std::string_view target, const MoveStatus& status) {
    const std::string src = text::pad_right(text::trim(source), schema::k_cazon_width);
    const std::string dst = text::pad_right(text::trim(target), schema::k_cazon_width);
    if (text::is_blank(src) || text::is_blank(dst) || src == dst) return std::nullopt;
    store::Transaction tx(db);
    store::Cursor ceg = db.cursor("ceg");
    ceg.set_order("cazon");
    if (!ceg.seek_exact(src)) return std::nullopt;
    if (!ceg.seek_exact(dst)) return std::nullopt;

    // The new keys first, in record order, from the receiving firm's counter.
    std::vector<Mover> movers;
    std::int64_t counter = ceg.num("azonmx").to_int();
    store::Cursor f = db.cursor("fotorzs");
    for (f.go_top(); !f.eof(); f.skip()) {
        const std::string azon = f.str("azon");
        if (!text::starts_with(azon, src)) continue;
        std::string number;
        do {
            counter = employees::next_counter(counter);
            number = employees::person_number(counter);
        } while (employees::number_clash(db, dst, number));
        movers.push_back({f.recno(), azon, employees::employee_key(dst, number)});
    }
    if (!movers.empty()) ceg.replace("azonmx", Decimal(counter));

    // The casual workers stay with their firm under their own numbers.
    std::vector<setup::FirmKeyedTable> tables;
    for (setup::FirmKeyedTable& t : setup::firm_keyed_tables(db))
        if (t.name != "ceg" && t.name != "hvez" && !casual::is_casual_table(t.name))
            tables.push_back(std::move(t));
    const std::int64_t count = f.reccount();
    for (const Mover& m : movers) {
        status.employee(m.recno, count);
        for (const setup::FirmKeyedTable& t : tables) {
            if (!t.by_azon || t.name == "fotorzs") continue;
            status.table(t.name);
            db.update(t.name, "azon=?1||SUBSTR(azon,16)", {"SUBSTR(azon,1,15)=?2", {m.to, m.from}});
        }
        status.table("fotorzs");
        f.go(m.recno);
        f.replace("azon", m.to);
    }
    // The users' rights by firm stay as granted: a right to the source firm gives none to the
    // receiving firm's own employees.
    if (!movers.empty())
        for (const setup::FirmKeyedTable& t : tables)
            if (t.by_cazon && t.name != "jogc")
                db.update(t.name, "cazon=?1", {"cazon=?2", {dst, src}});
    // A firm that still has casual workers stays for them; only an emptied firm goes.
    if (!casual::firm_has_casual_workers(db, src)) {
        db.update("hvez", "cazon=?1, cegnev=?2",
                  {"cazon=?3",
                   {db.sql_value("hvez", "cazon", std::string()),
                    db.sql_value("hvez", "cegnev", std::string()), src}});
        db.mark_deleted("ceg", {"cazon=?1", {src}});
    }
    tx.commit();
    return static_cast<long>(movers.size());
}

} // namespace dax::service
