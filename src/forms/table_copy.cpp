/*
 * Writes one work table to a file in one of six layouts. The kind and posting type of the request
 * become a TableCopyKind once, when TableCopy is built. ok() checks the typed name and the folder,
 * forms the target path and calls write(), which opens a cursor and picks the writer for the kind.
 * The posting writers walk the rows themselves and commit their TextFile last, while spreadsheets
 * and plain fixed-width text go to the platform's copy routines. Exceptions from any of them end
 * in ok(), which shows their text.
 */
#include "forms/table_copy.h"

#include <array>
#include <stdexcept>

#include "core/text.h"
#include "platform/report/definition.h"
#include "platform/report/layout.h"
#include "platform/report/row_source.h"
#include "platform/report/text_output.h"
#include "platform/sheet/table_copy.h"
#include "platform/sheet/text_file.h"

namespace dax::forms {

using platform::sheet::Align;
using platform::sheet::fixed;
using platform::sheet::fixed_number;
using platform::sheet::TextFile;
using platform::store::Cursor;
using platform::store::FieldDef;
using platform::store::FieldType;

namespace {

// The order here is the column order of the file: six leading fields, three groups of seven
// numbered 1 to 3, and a closing one, 6 + 21 + 1 = 28. A name removed without lowering the size
// would leave a null pointer at the end, which field_of() cannot take.
constexpr std::array<const char*, 28> k_tsv_fields = {
    "sorszam",  "datum",    "megnevezes", "bizonylat", "arfolyam", "irany",      "szla1",
    "sumtart1", "sumtkov1", "sumdevt1",   "sumtdevk1", "masodl1",  "gyujtokod1", "szla2",
    "sumtart2", "sumtkov2", "sumdevt2",   "sumtdevk2", "masodl2",  "gyujtokod2", "szla3",
    "sumtart3", "sumtkov3", "sumdevt3",   "sumtdevk3", "masodl3",  "gyujtokod3", "atvezetesi",
};

// The width is that of the file, independent of the field's own width in the table. Changing one
// moves every column after it.
struct RvfColumn {
    const char* field;
    std::size_t width;
};
// Positions 8-142 of a line; positions 1-7 hold the running number.
constexpr std::array<RvfColumn, 11> k_rvf_columns = {{
    {"datum", 8},
    {"bizonylat", 16},
    {"mgj", 40},
    {"msz", 8},
    {"ktgh", 8},
    {"tfk", 8},
    {"kfk", 8},
    {"ft", 12},
    {"dnem", 3},
    {"devert", 12},
    {"arf", 12},
}};

// Both posting writers look up all their fields through this before they open the target, so a
// table that lacks one fails with no file begun. The message reaches the user as it stands,
// through ok().
const FieldDef& field_of(const Cursor& table, std::string_view name) {
    const FieldDef* f = table.def().field(name);
    if (!f)
        throw std::runtime_error("A(z) " + table.def().name + " munkatáblában nincs " +
                                 std::string(name) + " mező.");
    return *f;
}

// The value as an xBase text of the field: a text as stored (blank-padded), a number in the
// field's width and decimals, a date as yyyymmdd.
std::string stored_text(const Cursor& table, const FieldDef& f) {
    switch (f.type) {
    case FieldType::Numeric:
        return fixed_number(table.num(f.name), static_cast<std::size_t>(f.width), f.decimals);
    case FieldType::Date:
        return table.date(f.name).dtos();
    case FieldType::Logical:
        return table.logical(f.name) ? "T" : "F";
    case FieldType::Char:
    case FieldType::Memo:
        break;
    }
    return table.str(f.name);
}

// Names that stay inside the chosen folder: no folder part, no climbing out, no control
// characters that the file system would cut the name at.
bool plain_file_name(std::string_view name) {
    // The test for two points looks anywhere in the name, so "jan..feb" is refused too. A single
    // point would name the folder itself.
    if (name.find_first_of("/\\") != std::string_view::npos) return false;
    if (name.find("..") != std::string_view::npos || name == ".") return false;
    // Unsigned, because where plain char is signed the bytes of accented letters (0x80 and up)
    // would be negative and count as control characters.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}

} // namespace

// Kinds are compared exactly, capitals included, and anything unmatched falls through to
// PostingTsv. The posting type matters for "RLB" alone.
TableCopyKind exbe_kind(std::string_view kind, int feladas) {
    if (kind == "XLS") return TableCopyKind::Xls;
    if (kind == "TXX") return TableCopyKind::Txx;
    if (kind == "REP") return TableCopyKind::Rep;
    if (kind == "RLB") {
        if (feladas == 6) return TableCopyKind::RlbFixed;
        if (feladas == 7) return TableCopyKind::RlbSheet;
        throw std::invalid_argument("exbe: RLB posting type " + std::to_string(feladas));
    }
    return TableCopyKind::PostingTsv;
}

// A name that already has some other extension keeps it: for a spreadsheet "lista" and "lista.xls"
// both become "lista.xlsx", but "lista.csv" stays.
std::string exbe_file_name(std::string_view name, TableCopyKind kind) {
    std::string out(name);
    switch (kind) {
    case TableCopyKind::Xls:
    case TableCopyKind::RlbSheet:
        // The bytes are a workbook of the newer format: a name ending ".xls" would make the
        // spreadsheet programs (and our own reader) take it for the older one.
        if (text::lower(std::filesystem::path(out).extension().string()) == ".xls")
            out = std::filesystem::path(out).replace_extension(".xlsx").string();
        else if (!std::filesystem::path(out).has_extension())
            out += ".xlsx";
        break;
    case TableCopyKind::Txx:
    case TableCopyKind::Rep:
        if (!std::filesystem::path(out).has_extension()) out += ".txt";
        break;
    // A point anywhere is enough here, unlike has_extension() above, which does not count a
    // leading one: ".adat" stays ".adat" for a posting file but becomes ".adat.txt" for the text
    // kinds.
    case TableCopyKind::RlbFixed:
        if (out.find('.') == std::string::npos) out += ".rvf";
        break;
    case TableCopyKind::PostingTsv:
        if (out.find('.') == std::string::npos) out += ".txt";
        break;
    }
    return out;
}

void write_posting_tsv(Cursor& table, const std::filesystem::path& target) {
    std::vector<const FieldDef*> fields;
    for (const char* name : k_tsv_fields)
        fields.push_back(&field_of(table, name));
    TextFile out(target);
    // One buffer serves all rows; the inner loop overwrites each slot, so nothing carries over
    // from the row before.
    std::vector<std::string> values(fields.size());
    std::size_t row = 0;
    for (table.go_top(); !table.eof(); table.skip()) {
        ++row;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            std::string v = stored_text(table, *fields[i]);
            platform::sheet::check_field_text(row, fields[i]->name, v);
            // The date goes as the posting form stored it, eight characters.
            values[i] = fields[i]->name == "datum" ? v : text::trim(v);
        }
        out.line(platform::sheet::delimited(values, '\t'));
    }
    // Reached only when each row went through; an exception from a row leaves the function before
    // the commit.
    out.commit();
}

// Walks the table twice, because the heading stands before the lines yet holds their count. The
// cursor must therefore give the same rows in both passes.
void write_posting_rvf(Cursor& table, const std::filesystem::path& target) {
    std::vector<const FieldDef*> fields;
    for (const auto& c : k_rvf_columns)
        fields.push_back(&field_of(table, c.field));
    const FieldDef& munkalt = field_of(table, "munkalt");

    // The heading's count is that of the lines written, so the two always agree.
    std::int64_t rows = 0;
    std::string firm;
    for (table.go_top(); !table.eof(); table.skip()) {
        // The firm is taken from the first row only. An empty table leaves it empty with a count
        // of 0, and the file is then the heading alone.
        if (rows == 0) firm = stored_text(table, munkalt);
        ++rows;
    }
    platform::sheet::check_field_text(1, munkalt.name, firm);

    TextFile out(target, core::CodePage::Cp1250);
    out.line(fixed(firm, 40) + std::string(40, ' ') + fixed_number(Decimal(rows), 7));
    std::int64_t n = 0;
    for (table.go_top(); !table.eof(); table.skip()) {
        std::string line = fixed_number(Decimal(++n), 7);
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const FieldDef& f = *fields[i];
            const std::size_t width = k_rvf_columns[i].width;
            if (f.type != FieldType::Numeric)
                platform::sheet::check_field_text(static_cast<std::size_t>(n), f.name,
                                                  stored_text(table, f));
            // "ft" is written without decimals when it is numeric. When it is text it is trimmed
            // and set to the right, so that it lines up as a number would: "1500" in 12 positions
            // gets eight blanks before it.
            if (f.type == FieldType::Numeric)
                line += fixed_number(table.num(f.name), width, f.name == "ft" ? 0 : f.decimals);
            else if (f.name == "ft")
                line += fixed(text::trim(stored_text(table, f)), width, Align::Right);
            else
                line += fixed(stored_text(table, f), width);
        }
        out.line(line);
    }
    out.commit();
}

ExbeRender exbe_report_text(std::filesystem::path reports_dir, const platform::expr::Scope& context,
                            std::string name) {
    // The folder and the name are moved into the renderer, but the context is held by reference.
    // The definition is loaded when the renderer runs, so one that cannot be loaded is reported by
    // ok() and not while the dialog is being built.
    return [dir = std::move(reports_dir), &context, name = std::move(name)](Cursor& table) {
        const auto def = platform::report::load_report(dir, name);
        platform::report::CursorSource rows(table);
        return platform::report::render_text(platform::report::layout(def, rows, context));
    };
}

// kind_ is computed from the member request_, since the parameter has been moved from by then.
// This relies on request_ being declared before kind_.
TableCopy::TableCopy(platform::store::Database& env, TableCopyRequest request)
    : env_(env), request_(std::move(request)), kind_(exbe_kind(request_.kind, request_.feladas)) {
    if (kind_ == TableCopyKind::Rep && !request_.render) {
        // Static because the renderer keeps a reference to it and runs long after this constructor
        // has returned.
        static const platform::expr::MapScope no_context;
        request_.render = exbe_report_text(platform::report::default_reports_dir(), no_context);
    }
}

std::string TableCopy::caption() const {
    return kind_ == TableCopyKind::Xls ? "EXCEL táblázatba" : "Másolás TXT fájlba";
}

void TableCopy::choose_folder(platform::prompt::Ui& ui) {
    auto chosen = ui.choose_folder("Könyvtár kiválasztása", folder_);
    if (!chosen) {
        closed_ = true;
        focus_.clear();
        return;
    }
    folder_ = *chosen;
    focus_ = k_file_box;
}

void TableCopy::ok(platform::prompt::Ui& ui) {
    // Cleared first, so that a focus request from an earlier action does not outlast this one.
    focus_.clear();
    if (text::is_blank(file_name_)) {
        ui.message("HIBA", "A fájlnév nincs kitöltve");
        focus_ = k_file_box;
        return;
    }
    if (folder_.empty()) {
        ui.message("HIBA", "Hiányzó könyvtárnév.");
        return;
    }
    // Only trailing blanks go; leading ones remain part of the name.
    const std::string name = text::trim_right(file_name_);
    if (!plain_file_name(name)) {
        ui.message("HIBA", "A fájlnév nem tartalmazhat könyvtárnevet.");
        focus_ = k_file_box;
        return;
    }
    // The name must have passed the check above before it is joined: with an absolute path on the
    // right, the / operator would drop the chosen folder. exbe_file_name() touches only the
    // extension.
    const std::filesystem::path target =
        std::filesystem::path(folder_) / exbe_file_name(name, kind_);
    try {
        write(target);
    } catch (const std::exception& e) {
        ui.message("HIBA", e.what());
        return;
    }
    // Set only once write() has returned, so a failed attempt keeps the path of the last file
    // written.
    written_ = target;
    ui.message("KÖZLEMÉNY", "Az adatátadás megtörtént");
}

void TableCopy::write(const std::filesystem::path& target) {
    Cursor table = env_.cursor(request_.table);
    switch (kind_) {
    case TableCopyKind::Xls:
    case TableCopyKind::RlbSheet:
        platform::sheet::copy_to_xlsx(table, target);
        break;
    case TableCopyKind::Txx:
        platform::sheet::copy_to_sdf(table, target);
        break;
    case TableCopyKind::RlbFixed:
        write_posting_rvf(table, target);
        break;
    case TableCopyKind::PostingTsv:
        write_posting_tsv(table, target);
        break;
    case TableCopyKind::Rep: {
        // The renderer expects the table on its first row. The text is complete before the
        // TextFile is opened, so a failing report begins no file.
        table.go_top();
        const std::string text = request_.render(table);
        // The report's lines end with "\n"; the file's with CR LF. What follows the last line
        // end (the closing form feed) goes as it is.
        TextFile out(target);
        // A view into `text`, shortened line by line. "A\r\nB\n\f" gives the lines "A" and "B" and
        // leaves "\f" for the write after the loop.
        std::string_view rest = text;
        for (auto end = rest.find('\n'); end != std::string_view::npos; end = rest.find('\n')) {
            std::string_view line = rest.substr(0, end);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            out.line(line);
            rest.remove_prefix(end + 1);
        }
        out.write(rest);
        out.commit();
        break;
    }
    }
}

} // namespace dax::forms
