#pragma once
// Lines of the casual workers' import file as the other system writes them.
#include <map>
#include <string>

#include "casual/import_file.h"
#include "core/codepage.h"
#include "core/text.h"

namespace dax::casual::testing {

using Line = std::map<std::string, std::string>;

// A line's text in UTF-8: the fields blank-filled to their widths.
inline std::string line_text(Line v) {
    const Line base = {{"adoig", "12345676243"}, {"dnev", "Kovács"},    {"dnev1", "Béla"},
                       {"adosz", "8123456789"},  {"taj", "123456788"},  {"szido", "1980.01.01"},
                       {"irsz", "1111"},         {"varos", "Budapest"}, {"utca", "Fő"},
                       {"kozter", "utca"},       {"hazsz", "1"},        {"fogjel", "05"},
                       {"tol", "2017.03.06"},    {"ig", "2017.03.07"},  {"neme", "1"},
                       {"feor", "9111"},         {"allamp", "HUN"},     {"ledora", "8"},
                       {"oraber", "1000"},       {"napiber", "8000"}};
    for (const auto& [k, x] : base)
        v.emplace(k, x);
    std::string out;
    for (const ImportField& f : k_import_layout)
        out += text::pad_right(v[f.name], static_cast<std::size_t>(f.width));
    return out;
}

// A line as the other system writes it, in 1250.
inline std::string file_line(const Line& v) {
    return core::to_codepage(line_text(v), core::CodePage::Cp1250);
}

} // namespace dax::casual::testing
