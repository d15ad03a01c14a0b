/*
 * Splits names kept in one field into their parts, first in the master records and then for the
 * birth names of the further records. Rows already split are passed over, so a second run leaves
 * them alone. DirectoryNameSplit::run checks the rights, opens the environment and shows a
 * StoreError to the user.
 */
#include "service/directory_name_split.h"

#include "core/helpers.h"
#include "core/text.h"
#include "platform/store/cursor.h"
#include "platform/store/errors.h"
#include "schema/widths.h"
#include "service/name_split.h"

namespace dax::service {

namespace store = platform::store;

DirectorySplit split_directory_names(store::Database& db) {
    DirectorySplit done;
    store::Transaction tx(db);
    store::Cursor f = db.cursor("fotorzs");
    for (f.go_top(); !f.eof(); f.skip()) {
        if (!text::is_blank(f.str("dnev1"))) continue;
        // Only a record whose dnev1 is blank gets here, so an employee already split is never
        // deleted, even with these three fields blank.
        if (text::is_blank(f.str("dnev")) && text::is_blank(f.str("anev")) &&
            text::is_blank(f.str("szhely"))) {
            f.del();
            ++done.removed;
            continue;
        }
        const NameParts name = split_name(f.str("dnev"), k_employee_name);
        if (!name.titul.empty()) f.replace("titul", name.titul);
        f.replace("dnev", name.nev);
        f.replace("dnev1", name.nev1);
        f.replace("dnev2", name.nev2);
        // A mother's name that already has its given name is kept as it stands; splitting it again
        // could move its parts.
        if (text::is_blank(f.str("anev1"))) {
            const NameParts mother = split_name(f.str("anev"), k_parent_name);
            f.replace("anev", mother.nev);
            f.replace("anev1", mother.nev1);
            f.replace("anev2", mother.nev2);
        }
        f.replace("nevind",
                  core::nevind(name.nev, name.nev1, name.nev2, schema::k_fotorzs_nevind_width));
        ++done.employees;
    }
    store::Cursor t = db.cursor("tstb");
    for (t.go_top(); !t.eof(); t.skip()) {
        if (text::is_blank(t.str("lnev")) || !text::is_blank(t.str("lnev1"))) continue;
        const NameParts birth = split_name(t.str("lnev"), k_parent_name);
        t.replace("lnev", birth.nev);
        t.replace("lnev1", birth.nev1);
        t.replace("lnev2", birth.nev2);
        ++done.birth_names;
    }
    tx.commit();
    return done;
}

void DirectoryNameSplit::run(platform::prompt::Ui& ui) {
    if (!app_.may_open(k_form, ui)) return;
    try {
        auto db = app_.open_env();
        split_directory_names(*db);
    } catch (const store::StoreError& e) {
        ui.message("HIBA", e.what());
    }
}

} // namespace dax::service
