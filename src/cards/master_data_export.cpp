/*
 * Writes employees and code tables to xlsx workbooks, one per ticked box, leaving out firms the
 * user may not choose where rows carry a firm code. A single list of column sources drives the
 * employee export: it gives the sheet's columns, the fields read from `fotorzs` and `tstb`, and
 * the structure of the older dbf table. The form has the user choose a folder first, which brings
 * up the Ok button; the run then works out the firms and writes the ticked workbooks in turn.
 * Exceptions from the exporters end the run with a message.
 */
#include "cards/master_data_export.h"

#include <unordered_map>

#include "app/firm_rights.h"
#include "app/rights.h"
#include "core/text.h"
#include "platform/sheet/table_copy.h"
#include "platform/sheet/xlsx_writer.h"
#include "platform/store/cursor.h"
#include "platform/store/dbf/dbf.h"
#include "platform/store/errors.h"

namespace dax::cards {

namespace store = platform::store;
namespace sheet = platform::sheet;
namespace text = core::text;
namespace fs = std::filesystem;
using platform::prompt::Ui;

namespace {

// Where a column of the employee export comes from: a field of `fotorzs` ('f') or `tstb` ('t'),
// nothing ('-'), the firm code ('c') or the sex as a letter ('n').
struct Source {
    const char* column;
    // For 'f' and 't' columns of type D or L this must match the stored field's type: the export
    // takes the value with std::get, which throws on another type.
    store::FieldType type;
    // Text is cut to this many characters; date columns get their sheet width separately.
    int width;
    char from;
    const char* field;
    bool dated = false; // an empty date goes out as 1888.01.01
};

constexpr store::FieldType C = store::FieldType::Char;
constexpr store::FieldType D = store::FieldType::Date;
constexpr store::FieldType L = store::FieldType::Logical;

// The order here is the column order of the workbook and of the older table, so moving an entry
// moves the column in both.
const std::vector<Source>& sources() {
    static const std::vector<Source> s = {
        {"cazon", C, 3, 'c', ""},
        {"titul", C, 5, 'f', "titul"},
        {"dnev1", C, 30, 'f', "dnev"},
        {"dnev2", C, 30, 'f', "dnev1"},
        {"dnev3", C, 30, 'f', "dnev2"},
        {"tnev", C, 35, 'f', "tnev"},
        {"atitul", C, 5, '-', ""},
        {"anev1", C, 30, 'f', "anev"},
        {"anev2", C, 30, 'f', "anev1"},
        {"anev3", C, 30, 'f', "anev2"},
        {"sznev1", C, 30, 't', "lnev"},
        {"sznev2", C, 30, 't', "lnev1"},
        {"sznev3", C, 30, 't', "lnev2"},
        {"etitul", C, 5, 't', "etitul"},
        {"enev1", C, 30, 't', "enev"},
        {"enev2", C, 30, 't', "enev1"},
        {"enev3", C, 30, '-', ""},
        {"szhely", C, 20, 'f', "szhely"},
        {"szido", D, 8, 'f', "szido"},
        {"adosz", C, 11, 'f', "adosz"},
        {"taj", C, 9, 'f', "taj"},
        {"neme", C, 1, 'n', "neme"},
        {"allamp", C, 3, 't', "allampe"},
        {"cskod", C, 1, 't', "cskod"},
        {"oepjog", C, 10, 't', "oepjog"},
        {"meid", D, 8, 't', "meid"},
        {"nydijd", D, 8, 'f', "nydijd"},
        {"fogymer", C, 20, 't', "fogymer"},
        {"fogysz", C, 20, 't', "fogysz"},
        {"fogykezd", D, 8, 't', "fogykezd", true},
        {"fogyvege", D, 8, 't', "fogyvege", true},
        {"szigsz", C, 10, 'f', "szigsz"},
        {"utlev", C, 15, 'f', "utlev"},
        {"nyszam", C, 10, 't', "nyszam"},
        {"snyugk", D, 8, 't', "snyugk", true},
        {"fofogaig", C, 11, 't', "fofogaig"},
        {"fofog", C, 30, 't', "fofog"},
        {"fofogcim", C, 40, 't', "fofogcim"},
        {"kulhigsz", C, 12, 't', "kulhigsz"},
        {"kulhigd", D, 8, 't', "kulhigd", true},
        {"kulf2", C, 3, 'f', "kulf2"},
        {"pkezd", L, 1, 't', "pkezd"},
        {"emod", C, 1, 't', "emod"},
        {"emid", D, 8, 't', "emid", true},
        {"airsz", C, 4, 'f', "airsz"},
        {"avaros", C, 25, 'f', "avaros"},
        {"autca", C, 25, 'f', "autca"},
        {"akozt", C, 20, '-', ""},
        {"ahazsz", C, 10, 'f', "hazszam"},
        {"aker", C, 5, 'f', "ker"},
        {"aepulet", C, 5, 'f', "epulet"},
        {"alepcso", C, 5, 'f', "lepcso"},
        {"aemelet", C, 5, 'f', "emelet"},
        {"aajto", C, 5, 'f', "ajto"},
        {"iirsz", C, 4, 't', "iirsz"},
        {"ivaros", C, 25, 't', "ivaros"},
        {"iutca", C, 25, 't', "iutca"},
        {"ikozt", C, 20, '-', ""},
        {"ihazsz", C, 10, 't', "hazszam"},
        {"iker", C, 5, 't', "ker"},
        {"iepulet", C, 5, 't', "epulet"},
        {"ilepcso", C, 5, 't', "lepcso"},
        {"iemelet", C, 5, 't', "emelet"},
        {"iajto", C, 5, 't', "ajto"},
        {"levcim", C, 50, '-', ""},
        {"tel", C, 20, '-', ""},
        {"email", C, 30, '-', ""},
        {"foxaz", C, 15, 'f', "azon"},
        {"htsnev", C, 40, 't', "htsnev"},
        {"htsadosz", C, 11, 't', "htsadosz"},
    };
    return s;
}

// The date that stands for "none" in the dated columns.
const Date k_no_date(1888, 1, 1);

// A spreadsheet's dates begin with 1900: an earlier one (the placeholder among them) goes out as
// its text, so that it reaches the other system as it stands.
sheet::Cell date_cell(Date d) {
    // The empty test comes first, so an empty date leaves a blank cell and never reaches the year
    // test.
    if (d.empty()) return std::monostate();
    if (d.year() < 1900) return d.str();
    return d;
}

// The fields of a table that a source list reads, in order, without repeats.
std::vector<std::string> fields_from(char table) {
    // Table 'f' also supplies the 'c' and 'n' columns. The first source, `cazon`, therefore puts
    // "azon" in the list, and `foxaz`, which reads the same field, adds nothing.
    std::vector<std::string> out;
    for (const Source& s : sources())
        if (s.from == table || (table == 'f' && (s.from == 'c' || s.from == 'n')))
            if (std::find(out.begin(), out.end(), s.from == 'c' ? "azon" : s.field) == out.end())
                out.push_back(s.from == 'c' ? "azon" : s.field);
    return out;
}

// Only trailing blanks go, and they go before the cut. A value that is not text gives an empty
// string instead of an error.
sheet::Cell text_cell(const store::Value& v, int width) {
    if (const auto* s = std::get_if<std::string>(&v))
        return text::left(text::trim_right(*s), width);
    return std::string();
}

// The firm code is the first three characters of the person key; trimming makes it comparable with
// the entries of the firm set.
std::string firm_of(const std::string& azon) {
    return text::trim(text::left(azon, 3));
}

// No set means every firm, while an empty set means none. Only `cazon` is trimmed here, so the
// set's entries must be without padding to match.
bool exported(const ExportFirms& firms, const std::string& cazon) {
    return !firms || firms->count(text::trim(cazon)) > 0;
}

// The code tables with the firm code in front.
bool is_place_table(const std::string& table) {
    // Decides both whether the workbook gets a `cazon` column and whether its rows are filtered by
    // firm.
    return table == "khelykod" || table == "fizhkod" || table == "gyhely";
}

// The export boxes: caption, workbook.
struct ExportBox {
    const char* caption;
    // Serves as file name, as the check box name after "x_", and, except for "fotorzs" and
    // "matrix", as the table name passed to export_code_table.
    const char* workbook;
};
constexpr ExportBox k_boxes[] = {
    {"fotorzs,tstb", "fotorzs"}, {"apeho", "apeho"},       {"cskod", "cskod"},
    {"fogjel", "fogjel"},        {"emod", "emod"},         {"liskod", "liskod"},
    {"szkkod", "szkkod"},        {"feor", "feor"},         {"alkmin", "alkmin"},
    {"berszkod", "berszkod"},    {"khelykod", "khelykod"}, {"fizhkod", "fizhkod"},
    {"gyhely", "gyhely"},        {"matrix", "matrix"},
};

} // namespace

ExportFirms export_firms(store::Database& db, const std::string& user) {
    // Administrators get no set at all, which exported() reads as no restriction; a user without
    // choosable firms gets an empty set and so no firm rows.
    if (app::is_administrator(user)) return std::nullopt;
    std::set<std::string> out;
    for (const app::FirmChoice& f : app::choosable_firms(db, user))
        out.insert(f.cazon);
    return out;
}

const std::vector<EmployeeColumn>& employee_export_columns() {
    static const std::vector<EmployeeColumn> columns = [] {
        std::vector<EmployeeColumn> c;
        for (const Source& s : sources())
            c.push_back({s.column, s.type, s.width});
        return c;
    }();
    return columns;
}

// Leaves out five columns of the current export and keeps the rest in the same order, all with
// zero decimals.
std::vector<store::FieldDef> older_employee_fields() {
    std::vector<store::FieldDef> out;
    for (const Source& s : sources()) {
        const std::string name = s.column;
        if (name == "alepcso" || name == "ilepcso" || name == "foxaz" || name == "htsnev" ||
            name == "htsadosz")
            continue;
        out.push_back({name, s.type, s.width, 0});
    }
    return out;
}

// Works in two passes: `tstb` is read into memory by person key, then each `fotorzs` record is
// joined to it and written as a row. The commit comes only after the last row.
void export_employees(store::Database& db, const ExportFirms& firms, const fs::path& target,
                      const ExportProgress& progress) {
    const std::vector<std::string> f_fields = fields_from('f');
    const std::vector<std::string> t_fields = fields_from('t');
    std::vector<sheet::SheetColumn> columns;
    for (const Source& s : sources())
        columns.push_back({s.column, s.type == D ? 10 : s.width, 0});
    sheet::XlsxWriter out(target, columns, "fotorzs");

    store::ReadingRun reading(db);
    // The further data by person key, read in one pass.
    std::unordered_map<std::string, std::vector<store::Value>> further;
    {
        store::Cursor t = db.cursor("tstb");
        std::vector<std::string_view> names(t_fields.begin(), t_fields.end());
        // The key is read along with the fields but is not in `t_fields`, so it is not stored
        // among the values.
        names.push_back("azon");
        t.read_fields(names);
        std::vector<int> at;
        for (const std::string& n : t_fields)
            at.push_back(t.position(n));
        const int azon = t.position("azon");
        for (t.go_top(); !t.eof(); t.skip()) {
            std::string key = t.str(azon);
            // The first record of a person wins and later ones are skipped. Testing the firm here
            // keeps data that no row will use out of memory.
            if (!exported(firms, firm_of(key)) || further.count(key)) continue;
            std::vector<store::Value> v;
            v.reserve(at.size());
            // Values are stored in the order of `t_fields`; `t_index` below relies on that to find
            // a field by name.
            for (int p : at)
                v.push_back(t.get(p));
            further.emplace(std::move(key), std::move(v));
        }
    }
    std::unordered_map<std::string, std::size_t> t_index;
    for (std::size_t i = 0; i < t_fields.size(); ++i)
        t_index[t_fields[i]] = i;

    store::Cursor e = db.cursor("fotorzs");
    e.read_fields(std::vector<std::string_view>(f_fields.begin(), f_fields.end()));
    std::unordered_map<std::string, int> f_at;
    for (const std::string& n : f_fields)
        f_at[n] = e.position(n);
    const long total = static_cast<long>(e.count());
    long done = 0;
    // One row is reused for all employees, so every path through the column loop must assign its
    // cell, or the previous employee's value would stay in it.
    sheet::Row row(sources().size());
    for (e.go_top(); !e.eof(); e.skip()) {
        const std::string azon = e.str(f_at.at("azon"));
        if (!exported(firms, firm_of(azon))) continue;
        const auto t = further.find(azon);
        for (std::size_t i = 0; i < sources().size(); ++i) {
            const Source& s = sources()[i];
            sheet::Cell& cell = row[i];
            store::Value v;
            bool has = true;
            // The `continue` statements go on to the next column and skip the type conversion
            // below; only 'f' and 't' values reach it through `break`.
            switch (s.from) {
            case 'c':
                // Taken straight from the key without trimming, unlike the code used for the firm
                // test.
                cell = text::left(azon, 3);
                continue;
            case 'n':
                // Only the value 1 gives "F"; anything else, zero included, gives "N".
                cell = std::string(e.num(f_at.at("neme")) == Decimal(1) ? "F" : "N");
                continue;
            case '-':
                cell = std::string();
                continue;
            case 'f':
                v = e.get(f_at.at(s.field));
                break;
            default:
                // An employee without a `tstb` record is still exported: text comes out empty,
                // logicals false, and dates as if they were empty.
                if (t == further.end())
                    has = false;
                else
                    v = t->second[t_index.at(s.field)];
            }
            if (s.type == D) {
                const Date d = has ? std::get<Date>(v) : Date();
                // An empty `fogykezd` is dated, so it becomes 1888-01-01 and date_cell writes it
                // as text; an empty `szido` is not, so its cell stays blank.
                cell = date_cell(d.empty() && s.dated ? k_no_date : d);
            } else if (s.type == L) {
                cell = has && std::get<bool>(v);
            } else {
                cell = has ? text_cell(v, s.width) : sheet::Cell(std::string());
            }
        }
        out.row(row);
        // Counts written rows only; employees of skipped firms do not move the progress.
        ++done;
        if (progress) progress(text::trim(e.str(f_at.at("tnev"))), done, total);
        reading.renew([] {});
    }
    out.commit();
}

// Writes `kod` and `megn`, with `cazon` in front for the place tables, in the cursor's order.
void export_code_table(store::Database& db, const std::string& table, const ExportFirms& firms,
                       const fs::path& target, const ExportProgress& progress) {
    const store::TableDef& def = db.def(table);
    const bool place = is_place_table(table);
    std::vector<std::string> fields;
    if (place) fields.push_back("cazon");
    fields.push_back("kod");
    fields.push_back("megn");
    std::vector<sheet::SheetColumn> columns;
    // For "apeho" the widths are fixed at 3 and 30 and the definition's fields are not consulted;
    // any other table must define every listed field, since the pointer is used unchecked.
    for (const std::string& f : fields)
        columns.push_back({f, table == "apeho" ? (f == "kod" ? 3 : 30) : def.field(f)->width, 0});
    if (table == "apeho") {
        columns.push_back({"kod1", 3, 0});
        columns.push_back({"kod2", 3, 0});
    }
    sheet::XlsxWriter out(target, columns, table);
    store::Cursor c = db.cursor(table);
    const long total = static_cast<long>(c.reccount());
    for (c.go_top(); !c.eof(); c.skip()) {
        // Reported before the firm test, so skipped rows move it too. Record 5 of 120 shows as "
        // 5/   120".
        if (progress)
            progress(text::pad_left(std::to_string(c.recno()), 6) + "/" +
                         text::pad_left(std::to_string(total), 6),
                     c.recno(), total);
        if (place && !exported(firms, c.str("cazon"))) continue;
        // apeho's kod1 and kod2 stay empty.
        sheet::Row row(columns.size(), sheet::Cell(std::string()));
        // The columns begin with the fields in the same order, so one index serves both.
        for (std::size_t i = 0; i < fields.size(); ++i)
            row[i] = text_cell(c.get(fields[i]), columns[i].width);
        out.row(row);
    }
    out.commit();
}

MasterDataExportForm::MasterDataExportForm(const forms::AppContext& app)
    : WorkingForm(app, false) {}

const std::vector<std::string>& MasterDataExportForm::workbooks() {
    static const std::vector<std::string> w = [] {
        std::vector<std::string> out;
        for (const ExportBox& b : k_boxes)
            out.push_back(b.workbook);
        return out;
    }();
    return w;
}

forms::Form MasterDataExportForm::layout() const {
    forms::Page p;
    p.add(forms::TextBox("mappa", "", 60).readonly());
    p.add(forms::Button::own("export", "&Export"));
    for (const ExportBox& b : k_boxes)
        p.add(forms::CheckBox(std::string("x_") + b.workbook, b.caption));
    p.add(forms::Label("inf", ""));
    return forms::Form(k_form, "Adatexport excelbe")
        .page(std::move(p))
        .with_buttons({forms::Button::own("c_ok", "&Ok"), forms::Button::of("c_exit")});
}

// The data folder is the starting proposal for the folder dialog. The slash is added only when
// missing, and an empty path becomes "/".
bool MasterDataExportForm::start(Ui&) {
    std::string dir = app().data_dir.string();
    if (dir.empty() || dir.back() != '/') dir += '/';
    folder_ = dir;
    return true;
}

forms::Value MasterDataExportForm::value(const std::string& box) const {
    if (box == "mappa") return folder_;
    if (box == "inf") return progress_;
    // A prefix test: "x_cskod" is ticked when "cskod" is in the set.
    if (box.rfind("x_", 0) == 0) return ticked_.count(box.substr(2)) > 0;
    return std::string();
}

// Accepts every edit, but only a bool for an "x_" box changes anything.
bool MasterDataExportForm::edit(const std::string& box, const forms::Value& v, Ui&) {
    if (box.rfind("x_", 0) == 0 && std::holds_alternative<bool>(v)) {
        if (std::get<bool>(v))
            ticked_.insert(box.substr(2));
        else
            ticked_.erase(box.substr(2));
    }
    return true;
}

forms::BoxState MasterDataExportForm::state(const std::string& name) const {
    forms::BoxState s;
    if (name == "c_ok") s.visible = ok_shown_;
    if (name == "export") s.enabled = !folder_chosen_;
    return s;
}

// Repeats the conditions of state(), so a press that arrives while the button is hidden or
// disabled goes to the base form instead of acting.
void MasterDataExportForm::press(const std::string& button, Ui& ui) {
    if (button == "export" && !folder_chosen_)
        choose_folder(ui);
    else if (button == "c_ok" && ok_shown_)
        run(ui);
    else
        WorkingForm::press(button, ui);
}

void MasterDataExportForm::choose_folder(Ui& ui) {
    const auto chosen = ui.choose_folder("Export", folder_);
    // A cancelled or empty choice hides Ok but leaves `folder_chosen_` unset, so Export can be
    // pressed again. A successful choice disables Export, which settles the folder.
    if (!chosen || chosen->empty()) {
        ui.message("KÖZLEMÉNY", "Jelöljön ki export könyvtárat!");
        ok_shown_ = false;
        return;
    }
    folder_ = *chosen;
    if (folder_.back() != '/') folder_ += '/';
    ok_shown_ = true;
    folder_chosen_ = true;
}

// Workbooks follow the order of `k_boxes`, not the order of ticking. The first failure ends the
// run; workbooks finished before it stay, and the remaining ones are not started.
void MasterDataExportForm::run(Ui& ui) {
    const ExportFirms firms = export_firms(env(), app().session_user);
    // Keeps the text in `progress_` as well, because the label "inf" reads it from there.
    const auto show = [&](const std::string& s, long done, long total) {
        progress_ = s;
        ui.progress(s, done, total);
    };
    for (const ExportBox& b : k_boxes) {
        const std::string name = b.workbook;
        if (!ticked_.count(name)) continue;
        const fs::path target = fs::path(folder_) / (name + ".xlsx");
        try {
            if (name == "fotorzs") {
                export_employees(env(), firms, target, show);
            } else if (name == "matrix") {
                // Copied directly from the cursor, with neither the firm set nor the progress
                // callback.
                store::Cursor m = env().cursor("matrix");
                sheet::copy_to_xlsx(m, target);
            } else {
                export_code_table(env(), name, firms, target, show);
                if (name != "apeho") progress_ = "** OK **";
            }
        } catch (const std::exception& e) {
            ui.progress("", 0, 0);
            ui.message("HIBA", e.what());
            return;
        }
    }
    // Clears only the Ui's progress; `progress_` keeps its last text for the label.
    ui.progress("", 0, 0);
}

void OlderEmployeeTable::run(Ui& ui) {
    // Without the right to open the form nothing is written.
    if (!app_.may_open(k_form, ui)) return;
    try {
        // Writes the structure from older_employee_fields() with no rows given, into the data
        // folder and not the chosen export folder.
        store::dbf::write(app_.data_dir / "wfotorzs.dbf", older_employee_fields(), {});
    } catch (const std::exception& e) {
        ui.message("HIBA", e.what());
    }
}

} // namespace dax::cards
