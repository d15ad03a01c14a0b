/*
 * Finds the map rows that a list of row numbers does not cover. read_row_numbers() brings the list
 * in as texts, and unmatched_map_rows() turns these into a set of integers and walks the map once
 * against it. The result is a read-only table of texts, ready for the browse window.
 */
#include "service/return_row_check.h"

#include <fstream>
#include <iterator>
#include <unordered_set>

#include "core/text.h"
#include "forms/navigation.h"
#include "platform/sheet/cell.h"
#include "platform/sheet/delimited_reader.h"
#include "platform/store/cursor.h"

namespace dax::service {

namespace store = platform::store;

std::vector<std::string> read_row_numbers(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw platform::sheet::SheetError("A(z) " + file.string() + " fájl nem olvasható.");
    // The whole content is needed to judge the encoding before read_delimited() opens the file
    // again with the code page found.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const core::CodePage cp = text::is_utf8(bytes) ? core::CodePage::Utf8 : core::CodePage::Cp1250;
    std::vector<std::string> numbers;
    // A line with fewer than two fields gives an empty text, so the result has one entry for each
    // line read.
    for (const auto& fields : platform::sheet::read_delimited(file, ',', cp))
        numbers.push_back(fields.size() > 1 ? text::trim(fields[1]) : std::string());
    return numbers;
}

platform::prompt::BrowseTable unmatched_map_rows(store::Database& db,
                                                 const std::vector<std::string>& numbers) {
    std::unordered_set<std::int64_t> listed;
    for (const std::string& n : numbers)
        listed.insert(forms::leading_number(n).int_part());
    platform::prompt::BrowseTable shown;
    shown.read_only = true;
    store::Cursor map = db.cursor(k_field_code_map);
    const std::vector<store::FieldDef>& fields = map.def().fields;
    // The two extra places hold the "!!" added to megn below.
    for (const store::FieldDef& f : fields)
        shown.columns.push_back({f.name, f.name == "megn" ? f.width + 2 : f.width});
    for (map.go_top(); !map.eof(); map.skip()) {
        const Decimal sorsz = map.num("sorsz");
        // int_part() alone would let 12.5 pass as 12, so a sorsz with a fraction is shown even
        // when 12 is listed.
        if (listed.count(sorsz.int_part()) && sorsz.is_integer()) continue;
        std::vector<std::string> row;
        for (const store::FieldDef& f : fields) {
            const store::Value v = map.get(f.name);
            if (f.name == "megn")
                row.push_back(text::trim(map.str("megn")) + "!!");
            else if (const auto* t = std::get_if<std::string>(&v))
                row.push_back(text::trim_right(*t));
            else if (const auto* n = std::get_if<Decimal>(&v))
                row.push_back(n->str(f.decimals));
            else if (const auto* d = std::get_if<Date>(&v))
                row.push_back(d->str());
            else
                row.push_back(std::get<bool>(v) ? "T" : "F");
        }
        shown.rows.push_back(std::move(row));
    }
    return shown;
}

} // namespace dax::service
