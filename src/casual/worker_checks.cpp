/*
 * Judges a casual worker's guard licence and searches the firm's stored workers for the same TAJ
 * or tax number. The duplicate check copies the matching `alkt` rows into one work table per
 * number, then shows the tables that clash through a `ListWindow`. `BrowsedList` reads such a
 * table back by its own definition and passes it to the prompt interface. Both checks tell the
 * user the reason themselves and return false, so a caller has only to stop storing.
 */
#include "casual/worker_checks.h"

#include "app/workstation.h"
#include "core/text.h"
#include "employees/checks.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"

namespace dax::casual {

namespace store = platform::store;

bool vigsze1(GuardLicence& l, platform::prompt::Ui& ui, bool* bad_number) {
    // Cleared before any test, so a flag reused over several tries does not keep the answer of an
    // earlier refusal.
    if (bad_number) *bad_number = false;
    if (text::is_blank(l.vigsz)) {
        l.vigtol = Date();
        l.vigig = Date();
        return true;
    }
    // An empty result means the licence was accepted; otherwise it carries the box to show and
    // whether the number was at fault.
    const auto refusal = employees::vigsz_ok(l.vigsz, l.vigtol, l.vigig);
    if (!refusal) return true;
    if (bad_number) *bad_number = refusal->bad_number;
    ui.message(refusal->refusal.title, refusal->refusal.text);
    return false;
}

void BrowsedList::show(store::Database& env, const std::string& table) {
    platform::prompt::BrowseTable t;
    // Columns come from the table's definition, so one routine serves both the `taj` and the
    // `adosz` list.
    const store::TableDef& def = env.def(table);
    for (const auto& f : def.fields)
        t.columns.push_back({f.name, f.width});
    store::Cursor c = env.cursor(table);
    for (c.go_top(); !c.eof(); c.skip()) {
        std::vector<std::string> row;
        for (const auto& f : def.fields)
            row.push_back(text::trim_right(c.str(f.name)));
        t.rows.push_back(std::move(row));
    }
    ui_.browse(table, t);
}

namespace {

// The firm's workers whose `field` equals `value` over the whole width, into the work table
// `code`; true when one of them is not the worker being stored.
bool select_clashes(store::Database& env, std::string_view workstation, const std::string& firm,
                    std::string_view own_azon, const char* field, std::string_view value,
                    const char* code, std::string& table) {
    table = app::work_table_name(workstation, code);
    // The width in `alkt` serves twice: for the copied column and for padding the typed value, so
    // with a width of 9 an 8-character value is compared with one blank behind it.
    const int width = env.def("alkt").field(field)->width;
    env.create_work_table({table,
                           {store::C("azon", schema::k_azon_width), store::C(field, width),
                            store::C("tnev", env.def("alkt").field("tnev")->width)},
                           {}});
    // The field name becomes part of the condition's text, so it must be a fixed column name as in
    // `dupell1`; the firm and the value are bound as parameters.
    const std::string where = std::string("SUBSTR(azon, 1, 3) = ?1 AND ") + field + " = ?2";
    store::Selection s(where, {firm, text::pad_right(value, width)});
    s.order = "azon";
    const auto rows = env.select("alkt", std::string("azon, ") + field + ", tnev", s);
    const std::string own = text::pad_right(own_azon, schema::k_azon_width);
    store::Cursor w = env.cursor(table);
    bool other = false;
    for (const auto& r : rows) {
        w.append({{"azon", r.text(0)}, {field, r.text(1)}, {"tnev", r.text(2)}});
        if (r.text(0) != own) other = true;
    }
    // One row that is the worker's own is no clash; one row of somebody else, or two rows with the
    // own one among them, is. For a new worker the blank own key equals no stored worker's key, so
    // a single match is enough.
    return rows.size() > 1 || other;
}

} // namespace

bool dupell1(store::Database& env, platform::prompt::Ui& ui, ListWindow& lists,
             std::string_view workstation, std::string_view cazon, std::string_view own_azon,
             std::string_view taj, std::string_view adosz) {
    const std::string firm = text::pad_right(cazon, schema::k_cazon_width);
    std::string by_taj, by_adosz;
    // Both searches run before the first message, so a clash of the TAJ does not hide one of the
    // tax number.
    const bool taj_clash =
        select_clashes(env, workstation, firm, own_azon, "taj", taj, "WXd", by_taj);
    const bool adosz_clash =
        select_clashes(env, workstation, firm, own_azon, "adosz", adosz, "WXf", by_adosz);
    if (taj_clash) {
        ui.message("HIBA", "Dupla TAJ");
        lists.show(env, by_taj);
    }
    if (adosz_clash) {
        ui.message("HIBA", "Dupla ADÓSZ");
        lists.show(env, by_adosz);
    }
    return !taj_clash && !adosz_clash;
}

} // namespace dax::casual
