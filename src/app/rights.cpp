#include "app/rights.h"

#include <algorithm>
#include <set>

#include "app/dependants_conversion.h"
#include "core/text.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"

namespace dax::app {

namespace store = platform::store;

namespace {

constexpr std::size_t k_ablak_width = 8;
constexpr std::size_t k_megn_width = 40;

// Forms that check the right of another form's name.
struct Declared {
    std::string_view form;
    std::string_view rights;
};
constexpr Declared k_declared[] = {
    {"k4te", "K4L"},     {"gyszabny", "GYNAPNY"}, {"apanap", "TVOSZ"}, {"k58", "K1358"},
    {"bernyk", "BERNY"}, {"sglis", "BERLIS"},     {"ny29", "CSKNY"},   {"quvjav", "JARUL"},
};

std::string ablak_key(std::string_view name) {
    return text::pad_right(text::upper(text::trim(name)), k_ablak_width);
}

} // namespace

bool is_administrator(std::string_view user) {
    return text::upper(text::trim_right(user)) == k_administrator;
}

std::string rights_key(std::string_view form) {
    const std::string name = text::lower(text::trim(form));
    for (const Declared& d : k_declared)
        if (d.form == name) return std::string(d.rights);
    return text::upper(name);
}

bool rights_exempt(std::string_view form) {
    const std::string name = text::lower(text::trim(form));
    return name == "jog" || name == "nevjegy" || name == "vege";
}

bool has_right(store::Database& db, std::string_view user, std::string_view form) {
    if (is_administrator(user)) return true;
    store::Cursor jog = db.cursor("jog");
    jog.set_order("usern");
    const std::string key =
        text::pad_right(user, schema::k_usern_width) + ablak_key(rights_key(form));
    // The whole key, compared exactly: a user whose name begins with another's gets nothing.
    return jog.seek_exact(key) && jog.logical("jog");
}

bool check_right(const forms::AppContext& ctx, std::string_view form, platform::prompt::Ui& ui) {
    if (rights_exempt(form)) return true;
    bool allowed = false;
    {
        auto env = ctx.open_env();
        allowed = !text::is_blank(ctx.session_user) && has_right(*env, ctx.session_user, form);
    }
    if (!allowed) ui.message(k_no_right_title, k_no_right_text);
    return allowed;
}

void install_rights_check(forms::AppContext& ctx) {
    forms::AppContext* c = &ctx;
    ctx.check_right = [c](const std::string& form, platform::prompt::Ui& ui) {
        return check_right(*c, form, ui);
    };
}

std::vector<AblakRow> menu_ablak_rows(const Menu& menu) {
    std::vector<AblakRow> out;
    std::set<std::string> listed;
    // The rebuild takes a description in the 40 characters the forms list holds: a menu's
    // prompt may be longer, and the first 40 characters name the form well enough.
    for (const MenuForm& f : menu.menu_forms()) {
        out.push_back({text::upper(f.form), text::left(f.prompt, k_megn_width)});
        listed.insert(out.back().ablak);
    }
    // A tool that shares another form's right stands in the list by that right, once.
    for (const MenuForm& f : menu.tools)
        if (listed.insert(text::upper(rights_key(f.form))).second)
            out.push_back({text::upper(rights_key(f.form)), text::left(f.prompt, k_megn_width)});
    return out;
}

bool seed_ablak(store::Database& db) {
    store::Cursor ablak = db.cursor("ablak");
    if (ablak.reccount() > 0) return false;
    store::Transaction tx(db);
    for (const AblakRow& r : menu_ablak_rows()) {
        ablak.append_blank();
        ablak.replace("ablak", r.ablak);
        ablak.replace("megn", r.megn);
    }
    tx.commit();
    return true;
}

std::vector<AblakRow> abkr(store::Database& db, const Menu& menu) {
    const std::vector<AblakRow> pairs = menu_ablak_rows(menu);
    std::set<std::string> names;
    for (const AblakRow& p : pairs)
        names.insert(ablak_key(p.ablak));

    store::Transaction tx(db);
    store::Cursor ablak = db.cursor("ablak");
    ablak.set_order("ablak");
    for (const AblakRow& p : pairs) {
        if (ablak.seek_exact(ablak_key(p.ablak))) continue;
        ablak.append_blank();
        ablak.replace("ablak", p.ablak);
        ablak.replace("megn", p.megn);
    }
    ablak.set_order("");
    for (ablak.go_top(); !ablak.eof(); ablak.skip())
        if (!names.count(ablak_key(ablak.str("ablak")))) ablak.del();
    store::Cursor jog = db.cursor("jog");
    for (jog.go_top(); !jog.eof(); jog.skip())
        if (!names.count(ablak_key(jog.str("ablak")))) jog.del();
    tx.commit();

    db.pack("ablak");
    db.pack("jog");
    db.reindex("ablak");

    std::vector<AblakRow> out;
    store::Cursor list = db.cursor("ablak");
    list.set_order("ablak");
    for (list.go_top(); !list.eof(); list.skip())
        out.push_back({text::trim_right(list.str("ablak")), text::trim_right(list.str("megn"))});
    return out;
}

} // namespace dax::app
