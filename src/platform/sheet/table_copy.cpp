/*
 * Copies the records of a table cursor, from first to last, into a worksheet or into a text file
 * without separators between the fields. Both copies move the caller's cursor and leave it at the
 * end, convert each field by its declared type, and call commit() on the output only after the
 * last record, so an exception on the way skips it.
 */
#include "platform/sheet/table_copy.h"

#include "core/text.h"
#include "platform/sheet/text_file.h"
#include "platform/sheet/xlsx_writer.h"

namespace dax::platform::sheet {

using store::FieldType;

void copy_to_xlsx(store::Cursor& table, const std::filesystem::path& target) {
    const auto& fields = table.def().fields;
    std::vector<SheetColumn> columns;
    // A memo gets a fixed column width of 40; the other types use the width the table declares.
    for (const auto& f : fields)
        columns.push_back({f.name, f.type == FieldType::Memo ? 40 : f.width, f.decimals});
    // A worksheet name has at most 31 characters; a long workstation id makes a longer table name.
    XlsxWriter out(target, std::move(columns), text::left(table.def().name, 31));
    // One row serves all records: each field type has a case that overwrites its cell, so no value
    // of the previous record remains.
    Row row(fields.size());
    for (table.go_top(); !table.eof(); table.skip()) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const auto& f = fields[i];
            switch (f.type) {
            case FieldType::Char:
                row[i] = text::trim_right(table.str(f.name));
                break;
            case FieldType::Memo:
                row[i] = table.str(f.name);
                break;
            case FieldType::Numeric:
                row[i] = table.num(f.name);
                break;
            case FieldType::Date:
                row[i] = table.date(f.name);
                break;
            case FieldType::Logical:
                row[i] = table.logical(f.name);
                break;
            }
        }
        out.row(row);
    }
    out.commit();
}

void copy_to_sdf(store::Cursor& table, const std::filesystem::path& target,
                 std::optional<core::CodePage> codepage) {
    TextFile out(target, codepage);
    std::size_t row = 0;
    for (table.go_top(); !table.eof(); table.skip()) {
        ++row;
        std::string line;
        for (const auto& f : table.def().fields) {
            const auto width = static_cast<std::size_t>(f.width);
            switch (f.type) {
            case FieldType::Char: {
                const std::string s = table.str(f.name);
                check_field_text(row, f.name, s);
                line += fixed(s, width);
                break;
            }
            case FieldType::Numeric:
                line += fixed_number(table.num(f.name), width, f.decimals);
                break;
            case FieldType::Date:
                line += table.date(f.name).dtos();
                break;
            case FieldType::Logical:
                line += table.logical(f.name) ? "T" : "F";
                break;
            // A memo adds nothing, not even spaces, so the next field follows directly on the one
            // before the memo. Column positions in the file must be worked out without the memo
            // fields.
            case FieldType::Memo:
                break;
            }
        }
        out.line(line);
    }
    out.commit();
}

} // namespace dax::platform::sheet
