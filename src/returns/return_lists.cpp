/*
 * Defines the two work tables a return run fills, adds rows to them, and keeps person file names
 * apart within a run. The adding routines work on a cursor the caller has open on the table; the
 * file list refuses repeats, while the check list takes a row for each labelled field it is
 * handed. Name ownership is held in memory and lasts as long as the `PersonFileNames` object.
 */
#include "returns/return_lists.h"

#include "core/text.h"
#include "returns/import_file.h"
#include "schema/widths.h"

namespace dax::returns {

namespace store = platform::store;

store::TableDef file_list_table(std::string name) {
    return {std::move(name), {store::C("fnev", k_file_list_width)}, {{"fnev", "fnev"}}};
}

store::TableDef check_list_table(std::string name) {
    using store::C;
    return {std::move(name),
            {C("rmez", 20), C("cazon", schema::k_cazon_width), C("adosz", 11), C("dnev", 32).cut(),
             C("evho", schema::k_evho_width), C("megn", 50), C("adat1", 10), C("cegnev", 40).cut()},
            {{"rmez", "rmez"}}};
}

std::string file_list_name(std::string_view workstation) {
    return "W" + std::string(workstation) + "TXT";
}
std::string check_list_name(std::string_view workstation) {
    return "W" + std::string(workstation) + "L08";
}

bool list_file(store::Cursor& files, const std::filesystem::path& path) {
    const std::string p = path.string();
    // Refused before any write, since a cut path would no longer name the file.
    if (p.size() > static_cast<std::size_t>(k_file_list_width))
        throw ImportFileError("A fájl útvonala túl hosszú a fájllistához: " + p);
    files.set_order("fnev");
    if (files.seek_exact(text::pad_right(p, k_file_list_width))) return false;
    files.append_blank();
    files.replace("fnev", p);
    return true;
}

void lstapp1(store::Cursor& list, const CheckListContext& ctx, const CheckListPerson& person,
             const FieldCode& code, const std::string& shown) {
    if (text::trim(code.megn).empty()) return;
    list.append_blank();
    // Key of the tag `rmez`: the name index "KOVACS" with a number of ten digits gives "KOVAC" and
    // the number, 15 of the 20 characters.
    list.replace("rmez", text::left(text::left(person.nevind, 5) + person.adosz, 20));
    list.replace("cazon", ctx.cazon);
    list.replace("adosz", text::left(person.adosz, 11));
    list.replace("dnev", text::left(person.dnev, 32));
    list.replace("evho", ctx.evho);
    list.replace("megn", text::left(code.megn, 50));
    // The list shows the beginning of a long text; the file holds it whole.
    list.replace("adat1", text::left(shown, 10));
    list.replace("cegnev", text::left(ctx.cegnev, 40));
}

std::string PersonFileNames::claim(const std::string& name, std::string_view adosz, Date szido) {
    auto [it, fresh] = owner_.emplace(name, std::string(adosz));
    // The tax number that first took the name gets it back on a repeat call; another one draws
    // until an unused name is entered for it.
    if (fresh || it->second == adosz) return name;
    std::string other;
    do {
        other = unique_person_file_name(szido);
    } while (!owner_.emplace(other, std::string(adosz)).second);
    return other;
}

} // namespace dax::returns
