/*
 * Turns one firm's stored survey into a pair of dBase files or a pair of spreadsheets. Both
 * outputs read the firm's rows through the same filtered cursor. The dBase pair is first written
 * whole under temporary names and then renamed in one step that can be undone, with a guard object
 * per file clearing up whatever was not placed. Store errors on that path are turned into
 * SurveyFileError, while the spreadsheet copy lets errors through as they come.
 */
#include "statistics/wage_survey_files.h"

#include <initializer_list>
#include <vector>

#include "core/text.h"
#include "platform/sheet/table_copy.h"
#include "platform/store/cursor.h"
#include "platform/store/dbf/dbf.h"

namespace dax::statistics {

namespace store = platform::store;
namespace fs = std::filesystem;

namespace {

// The firm's rows of a survey table: `afszf` by its firm code, `afsza` by the person key.
store::Cursor firm_rows(store::Database& db, const std::string& table, const std::string& cazon) {
    store::Cursor c = db.cursor(table);
    const std::string field = table == "afszf" ? "cazon" : "azon";
    // Padding to three characters keeps a short code from matching a longer one: "12" becomes "12
    // ", which is not the start of a key beginning "123".
    const std::string firm = core::text::pad_right(cazon, 3);
    c.set_filter([field, firm](const store::Cursor& r) {
        return core::text::starts_with(r.str(field), firm);
    });
    if (table == "afsza") c.set_order("dnev");
    // write_table and the test for a missing sheet start from the current row, so the cursor has
    // to stand on the first matching row once filter and order are set.
    c.go_top();
    return c;
}

std::vector<store::Value> values_of(const store::Cursor& c,
                                    const std::vector<store::FieldDef>& fields) {
    std::vector<store::Value> out;
    out.reserve(fields.size());
    for (const store::FieldDef& f : fields)
        out.push_back(c.get(f.name));
    return out;
}

// A file written under another name, removed unless it has taken its own name.
struct Pending {
    fs::path temporary, target;
    bool placed = false;
    // Runs on exceptions too, so an interrupted write leaves no temporary file. The error_code
    // form of remove is used because a destructor must not throw.
    ~Pending() {
        std::error_code ec;
        if (!placed) fs::remove(temporary, ec);
    }
};

void write_table(store::Cursor& rows, const std::vector<store::FieldDef>& fields,
                 const fs::path& file) {
    store::dbf::WriteOptions o;
    o.code_page = core::CodePage::Cp852;
    store::dbf::Writer w(file, fields, o);
    for (; !rows.eof(); rows.skip())
        w.add(values_of(rows, fields));
    w.finish();
}

// Puts the written files in their places as one step: the older files of those names are moved
// aside first and come back when any of the new ones cannot take its name, so that a failure
// leaves the folder's files of those names as they were. Only a regular file is replaced.
void place_both(std::initializer_list<Pending*> files) {
    struct Aside {
        fs::path file, kept;
    };
    std::vector<Aside> aside;
    std::vector<fs::path> placed;
    // New files go first, then the older ones return. If the .dbb was placed and the .dbf fails,
    // the new .dbb is removed and "12345678.dbb~" gets its name back. Errors are ignored here so
    // that the caller's own message is the one reported.
    const auto undo = [&] {
        std::error_code ec;
        for (const fs::path& p : placed)
            fs::remove(p, ec);
        for (const Aside& a : aside)
            fs::rename(a.kept, a.file, ec);
    };
    std::error_code ec;
    for (Pending* f : files) {
        // symlink_status does not follow links, so a link under the target name counts as
        // something other than a regular file and is refused.
        const fs::file_status st = fs::symlink_status(f->target, ec);
        if (!fs::exists(st)) continue;
        if (!fs::is_regular_file(st)) {
            undo();
            throw SurveyFileError(f->target.string() + ": nem fájl.");
        }
        fs::path kept = f->target;
        kept += "~";
        fs::rename(f->target, kept, ec);
        if (ec) {
            undo();
            throw SurveyFileError(f->target.string() + ": " + ec.message());
        }
        // Recorded only after the rename succeeded, so undo moves back just what was really moved.
        aside.push_back({f->target, kept});
    }
    for (Pending* f : files) {
        fs::rename(f->temporary, f->target, ec);
        if (ec) {
            undo();
            throw SurveyFileError(f->target.string() + ": " + ec.message());
        }
        placed.push_back(f->target);
        f->placed = true;
    }
    // The older files are given up only when every new file has its name; until then undo still
    // needs them.
    for (const Aside& a : aside)
        fs::remove(a.kept, ec);
}

} // namespace

const std::vector<std::string>& survey_file_fields() {
    static const std::vector<std::string> fields = [] {
        std::vector<std::string> f = {"tsz", "szk", "tel"};
        for (int n = 2; n <= 26; ++n) {
            std::string name(1, 'v');
            name += core::text::two_digits(n);
            f.push_back(std::move(name));
        }
        return f;
    }();
    return fields;
}

// The text becomes a file name, so anything but digits is refused, including spaces, dots and path
// separators.
bool is_tax_base(std::string_view tsz) {
    if (tsz.size() != 8) return false;
    for (char ch : tsz)
        if (ch < '0' || ch > '9') return false;
    return true;
}

SurveyFiles write_survey_files(store::Database& db, const std::string& cazon,
                               const std::string& tsz, const fs::path& folder) {
    if (!is_tax_base(tsz))
        throw SurveyFileError("A törzsszám nem nyolc számjegy: \"" + tsz + "\".");
    SurveyFiles out{folder / (tsz + ".dbb"), folder / (tsz + ".dbf")};
    // Declared outside the try block so that the guards last until place_both has run. The
    // temporary names are in the target folder itself, which makes placing a plain rename within
    // one folder.
    Pending sheet{folder / (tsz + ".dbb.new"), out.dbb};
    Pending rows{folder / (tsz + ".dbf.new"), out.dbf};
    try {
        store::Cursor firm = firm_rows(db, "afszf", cazon);
        if (firm.eof()) throw SurveyFileError("A cégnek nincs AFSZ adatlapja.");
        write_table(firm, db.def("afszf").fields, sheet.temporary);
        std::vector<store::FieldDef> fields;
        const store::TableDef& def = db.def("afsza");
        // Copies the definitions in the order of the list, which fixes the column order of the
        // .dbf. Each listed name must exist in `afsza`.
        for (const std::string& name : survey_file_fields())
            fields.push_back(*def.field(name));
        store::Cursor persons = firm_rows(db, "afsza", cazon);
        write_table(persons, fields, rows.temporary);
    } catch (const store::StoreError& e) {
        throw SurveyFileError(e.what());
    }
    place_both({&sheet, &rows});
    return out;
}

void copy_survey_to_sheets(store::Database& db, const std::string& cazon, const fs::path& folder) {
    for (const char* table : {"afszf", "afsza"}) {
        store::Cursor c = firm_rows(db, table, cazon);
        platform::sheet::copy_to_xlsx(c, folder / (std::string(table) + ".xlsx"));
    }
}

} // namespace dax::statistics
