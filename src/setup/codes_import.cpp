#include "setup/codes_import.h"

#include <cctype>
#include <fstream>

#include "core/text.h"
#include "platform/sheet/delimited_reader.h"
#include "platform/sheet/sheet_reader.h"
#include "platform/store/cursor.h"

namespace dax::setup {

namespace sheet = platform::sheet;

namespace {

std::string cell(const sheet::Sheet& s, std::size_t row, std::size_t column) {
    return text::trim(sheet::cell_text(s.at(row, column)));
}

// A text cut to `width`, as the list keeps it; a longer one is named in `cut`.
std::string cut_to(const std::string& value, std::size_t width, std::size_t row, const char* field,
                   std::vector<forms::UnfitValue>& cut) {
    if (text::width(value) > width) cut.push_back({row, field, value, static_cast<int>(width)});
    return text::left(value, width);
}

bool four_digits(const std::string& s) {
    if (s.size() != 4) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

} // namespace

std::vector<CodeRow> read_collection_places(const std::filesystem::path& file) {
    const sheet::Sheet s = sheet::read_sheet(file, 0);
    std::vector<CodeRow> rows;
    for (std::size_t r = 0; r < s.rows.size(); ++r) {
        CodeRow row;
        row.row = r + 1;
        row.megn = cut_to(cell(s, r, 0), 30, row.row, "megn", row.cut);
        row.kod = cut_to(cell(s, r, 1), 6, row.row, "kod", row.cut);
        rows.push_back(std::move(row));
    }
    return rows;
}

int add_collection_places(forms::RowBuffer& gyhely, const std::string& cazon,
                          const std::vector<CodeRow>& rows) {
    int added = 0;
    for (const auto& row : rows) {
        const std::string kod = text::upper(text::trim(row.kod));
        if (kod.empty()) continue;
        const bool has =
            gyhely
                .find([&](const forms::RowBuffer& b, int i) {
                    return b.str(i, "cazon") == cazon && text::trim_right(b.str(i, "kod")) == kod;
                })
                .has_value();
        if (has) continue;
        gyhely.append({{"cazon", cazon}, {"kod", kod}, {"megn", row.megn}});
        ++added;
    }
    return added;
}

std::vector<CodeRow> read_occupations(const std::filesystem::path& file) {
    const sheet::Sheet s = sheet::read_sheet(file, 0);
    std::vector<CodeRow> rows;
    for (std::size_t r = 0; r < s.rows.size(); ++r) {
        const std::string kod = cell(s, r, 0);
        if (!four_digits(kod)) continue;
        rows.push_back({cell(s, r, 1), kod, cell(s, r, 2), r + 1, {}});
    }
    return rows;
}

std::vector<forms::UnfitValue> unfit_code_values(const platform::store::TableDef& def,
                                                 const std::vector<CodeRow>& rows) {
    std::vector<forms::UnfitValue> out;
    for (const CodeRow& r : rows)
        for (const auto& [field, value] : {std::pair{"kod", &r.kod}, std::pair{"megn", &r.megn}})
            if (auto u = forms::unfit_value(def, field, r.row, *value))
                out.push_back(std::move(*u));
    return out;
}

UnfitValuesError::UnfitValuesError(const std::filesystem::path& file,
                                   const std::vector<forms::UnfitValue>& values)
    : StoreError("A(z) " + file.string() +
                 " fájl ezen értékei nem vehetők át, a fájlból semmi sem került át:\n" +
                 forms::unfit_lines(values)) {}

int add_occupations(forms::RowBuffer& feor, const std::vector<CodeRow>& rows) {
    int added = 0;
    for (const auto& row : rows) {
        const bool has = feor.find([&](const forms::RowBuffer& b, int i) {
                                 return text::trim_right(b.str(i, "kod")) == row.kod;
                             })
                             .has_value();
        if (has) continue;
        std::map<std::string, forms::Value> values{{"kod", row.kod}, {"megn", row.megn}};
        Decimal hours;
        if (!row.extra.empty() && Decimal::try_parse(row.extra, hours) && hours > Decimal(0) &&
            hours < Decimal(100))
            values["hetiido"] = hours;
        feor.append(values);
        ++added;
    }
    return added;
}

long import_postcodes(platform::store::Database& db, const std::filesystem::path& file) {
    namespace store = platform::store;
    std::vector<CodeRow> rows;
    std::vector<forms::UnfitValue> unfit;
    const store::TableDef& def = db.def("oepir");
    auto keep = [&](std::size_t row, std::string kod, std::string megn) {
        if (!four_digits(kod) || megn.empty()) return;
        if (auto u = forms::unfit_value(def, "megn", row, megn)) unfit.push_back(std::move(*u));
        rows.push_back({std::move(megn), std::move(kod), {}, row, {}});
    };
    const std::string ext = text::lower(file.extension().string());
    if (ext == ".xls" || ext == ".xlsx") {
        const auto s = sheet::read_sheet(file.string());
        for (std::size_t r = 0; r < s.rows.size(); ++r)
            keep(r + 1, cell(s, r, 0), cell(s, r, 1));
    } else {
        std::ifstream in(file);
        if (!in) throw store::StoreError("A(z) " + file.string() + " fájl nem olvasható.");
        // Tab-separated when the first line holds a tab: a tab in a field of a file separated
        // by semicolons is a control character the reader names.
        std::string first;
        std::getline(in, first);
        const char separator = first.find('\t') != std::string::npos ? '\t' : ';';
        const auto lines = sheet::read_delimited(file, separator, core::CodePage::Utf8);
        for (std::size_t r = 0; r < lines.size(); ++r)
            if (lines[r].size() >= 2) keep(r + 1, text::trim(lines[r][0]), text::trim(lines[r][1]));
    }
    if (!unfit.empty()) throw UnfitValuesError(file, unfit);
    // A file that holds no postcode must not empty the table.
    if (rows.empty()) return 0;
    store::Transaction tx(db);
    db.mark_deleted("oepir");
    store::Cursor c = db.cursor("oepir");
    for (const auto& r : rows) {
        c.append_blank();
        c.replace("kod", r.kod);
        c.replace("megn", r.megn);
    }
    tx.commit();
    return static_cast<long>(rows.size());
}

} // namespace dax::setup
