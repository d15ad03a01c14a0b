/*
 * Reads tax ids and e-mail addresses from the first two columns of a spreadsheet and writes the
 * addresses to the matching employees. Everything up to the last question only reads and collects,
 * so an early return leaves the store untouched. The transaction at the end then writes the
 * collected record numbers. One result struct is filled along the way, so a declined run still
 * reports its counts, with stored left false.
 */
#include "employees/email_import.h"

#include <filesystem>
#include <set>

#include "app/firm_rights.h"
#include "core/text.h"
#include "forms/navigation.h"
#include "forms/unfit_values.h"
#include "platform/sheet/sheet_reader.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"

namespace dax::employees {

namespace store = platform::store;

std::string bad_filename_characters(std::string_view stem) {
    std::string bad;
    for (char32_t cp : text::code_points(stem)) {
        // Accented letters, spaces, dots and hyphens fail this test too: the stem "lista 2" is
        // refused for its space. Walking code points instead of bytes puts a whole accented letter
        // into the message.
        const bool ok =
            (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z') || (cp >= '0' && cp <= '9');
        if (!ok) text::append_utf8(bad, cp);
    }
    return bad;
}

EmailImportResult email_import(store::Database& db, std::string_view user,
                               platform::prompt::Ui& ui) {
    EmailImportResult res;
    const auto answer = ui.input("VÁLASSZON", "Email cim átvét=E)", "E");
    // An answer with an E anywhere in it, in either case, goes on. Cancelling the box, or an
    // answer without an E, returns the zeroed result.
    if (!answer || text::upper(*answer).find('E') == std::string::npos) return res;
    if (!ui.ask("INDULHAT?", "Az excel tábla oszlopai a következők:\n"
                             "A = a dolgozó adószáma\n"
                             "B = a dolgozó email cime\n"
                             "Email cimek átvétele excel táblából,AZ ÖSSZES CÉGRE"))
        return res;
    const auto file = ui.choose_open_file("Személyi adatok EXCEL fájlból",
                                          {{"Excel táblázat", "*.xls *.xlsx *.XLS *.XLSX"}});
    if (!file || file->empty()) {
        ui.message("HIBA", "Hiányzó EXCEL fájl");
        return res;
    }
    const std::filesystem::path path(*file);
    std::string stem = path.filename().string();
    // One extension at most is taken off, in either case of letters. "lista.xls.xlsx" becomes
    // "lista.xls", and the dot that remains is then refused as a bad character.
    for (const char* ext : {".xlsx", ".xls"})
        if (text::lower(text::right(stem, std::string(ext).size())) == ext) {
            stem = stem.substr(0, stem.size() - std::string(ext).size());
            break;
        }
    if (const std::string bad = bad_filename_characters(stem); !bad.empty()) {
        ui.message("HIBÁS KARAKTER A FÁJLNÉVBEN,NEVEZZE ÁT!", stem + "\n" + bad);
        return res;
    }
    platform::sheet::Sheet sheet;
    std::string reason;
    try {
        sheet = platform::sheet::read_sheet(path);
    } catch (const platform::sheet::SheetError& e) {
        // A reader failure is turned into an empty sheet, so it ends in the same message as a
        // sheet without usable rows, with the reader's reason added.
        sheet.rows.clear();
        reason = std::string("\n") + e.what();
    }
    struct Incoming {
        std::size_t row;
        std::string adosz, email;
    };
    std::vector<Incoming> rows;
    for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
        const std::string adosz =
            text::left(text::repair_utf8(text::trim(platform::sheet::cell_text(sheet.at(r, 0)))),
                       schema::k_adosz_width);
        // Kept whole: an address longer than the employee's field is named, never cut.
        const std::string email = text::trim(platform::sheet::cell_text(sheet.at(r, 1)));
        if (adosz.empty() && email.empty()) continue;
        // The row number is kept one-based, as a spreadsheet shows it: r = 0 is reported as row 1
        // if its address does not fit.
        rows.push_back({r + 1, adosz, email});
    }
    if (rows.empty()) {
        ui.message("HIBA", "Nem sikerült az adatátvét\nEllenőrizze a " + path.filename().string() +
                               " táblát!" + reason);
        return res;
    }
    // The two columns are judged separately over the whole sheet: one id ten wide and one '@' are
    // enough, even in different rows. A heading row therefore does not fail the check.
    bool has_id = false, has_at = false;
    for (const Incoming& row : rows) {
        has_id = has_id || text::width(row.adosz) == 10;
        has_at = has_at || row.email.find('@') != std::string::npos;
    }
    if (!has_id || !has_at) {
        ui.message("HIBA", "Az excel fájl nem a megadott forma szerinti.");
        return res;
    }

    // Only the employees of firms that this user may choose are changed.
    std::set<std::string> firms;
    for (const auto& f : app::choosable_firms(db, user))
        firms.insert(text::pad_right(f.cazon, schema::k_cazon_width));
    std::vector<std::pair<std::int64_t, std::string>> changes;
    std::vector<forms::UnfitValue> unfit;
    store::Cursor f = db.cursor("fotorzs");
    f.set_order("adosz");
    for (const Incoming& row : rows) {
        // Such rows are dropped before counting, so the incoming count can be smaller than the
        // number of rows read.
        if (forms::leading_number(row.adosz).is_zero()) continue;
        ++res.incoming;
        // Several employees can share a tax id, so the walk goes on past records of firms outside
        // the set. Two sheet rows with the same id give two changes, both counted, and the later
        // address is the one that remains.
        for (bool at = f.seek(row.adosz); at && !f.eof() && text::trim(f.str("adosz")) == row.adosz;
             f.skip()) {
            if (!firms.count(text::left(f.str("azon"), schema::k_cazon_width))) continue;
            if (auto u = forms::unfit_value(f.def(), "email", row.row, row.email)) {
                unfit.push_back(std::move(*u));
                break;
            }
            changes.emplace_back(f.recno(), row.email);
            ++res.changed;
            break;
        }
    }
    if (!unfit.empty())
        ui.message("HIBA", "A(z) " + path.string() + " fájl ezen email cimei nem vehetők át:\n" +
                               forms::unfit_lines(unfit));
    const std::string counts = "Bejövő tétel=" + std::to_string(res.incoming) +
                               "  Módosítva=" + std::to_string(res.changed);
    if (res.changed == 0) {
        ui.message("KÖZLEMÉNY", counts);
        return res;
    }
    if (!ui.ask("INDULHAT?", counts + "\nRendben van?")) return res;
    store::Transaction tx(db);
    for (const auto& [recno, email] : changes) {
        f.go(recno);
        f.replace("email", email);
    }
    tx.commit();
    res.stored = true;
    ui.message("KÖZLEMÉNY", counts);
    return res;
}

} // namespace dax::employees
