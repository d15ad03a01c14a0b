#include "setup/codes_import.h"

#include <cctype>
#include <fstream>

#include "core/text.h"
#include "platform/sheet/sheet_reader.h"
#include "platform/store/cursor.h"

namespace dax::setup {

namespace sheet = platform::sheet;

namespace {

std::string cell(const sheet::Sheet& s, std::size_t row, std::size_t column) {
    return text::trim(sheet::cell_text(s.at(row, column)));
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
    for (std::size_t r = 0; r < s.rows.size(); ++r)
        rows.push_back({text::left(cell(s, r, 0), 30), text::left(cell(s, r, 1), 6), {}});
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
        rows.push_back({cell(s, r, 1), kod, cell(s, r, 2)});
    }
    return rows;
}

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
    auto keep = [&rows](std::string kod, std::string megn) {
        if (four_digits(kod) && !megn.empty())
            rows.push_back({std::move(megn), std::move(kod), {}});
    };
    const std::string ext = text::lower(file.extension().string());
    if (ext == ".xls" || ext == ".xlsx") {
        const auto s = sheet::read_sheet(file.string());
        for (std::size_t r = 0; r < s.rows.size(); ++r)
            keep(cell(s, r, 0), cell(s, r, 1));
    } else {
        std::ifstream in(file);
        if (!in) throw store::StoreError("A(z) " + file.string() + " fájl nem olvasható.");
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            auto cells = text::split(line, line.find('\t') != std::string::npos ? '\t' : ';');
            if (cells.size() >= 2) keep(text::trim(cells[0]), text::trim(cells[1]));
        }
    }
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
