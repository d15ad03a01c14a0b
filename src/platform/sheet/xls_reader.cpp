// The .xls side of the sheet reader, over FreeXL (BIFF5 and BIFF8 workbooks).
#include <charconv>
#include <freexl.h>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/sheet/sheet_reader.h"

namespace dax::platform::sheet {

namespace {

class Workbook {
public:
    explicit Workbook(const std::filesystem::path& file) : file_(file) {
        int rc = freexl_open(file.c_str(), &handle_);
        if (rc != FREEXL_OK) throw SheetError("A fájl nem Excel munkafüzet: " + file.string());
    }
    ~Workbook() {
        if (handle_) freexl_close(handle_);
    }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    const void* handle() const { return handle_; }
    SheetError damaged() const { return SheetError("Sérült Excel munkafüzet: " + file_.string()); }

private:
    std::filesystem::path file_;
    const void* handle_ = nullptr;
};

Decimal from_double(double v) {
    // Fifteen significant digits is what a spreadsheet shows of its doubles; written with a
    // decimal point whatever the locale (printf would give a Hungarian desktop's comma).
    char buf[40];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    if (ec != std::errc()) throw SheetError("Hibás szám a fájlban.");
    return parse_number(std::string_view(buf, static_cast<std::size_t>(end - buf)));
}

} // namespace

Sheet read_xls(const std::filesystem::path& file, std::size_t index) {
    Workbook wb(file);
    unsigned int info = 0;
    if (freexl_get_info(wb.handle(), FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK &&
        info == FREEXL_BIFF_OBFUSCATED)
        throw SheetError("A munkafüzet jelszóval védett: " + file.string());
    unsigned int count = 0;
    if (freexl_get_info(wb.handle(), FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK)
        throw wb.damaged();
    if (index >= count)
        throw SheetError("A munkafüzetben nincs " + std::to_string(index + 1) +
                         ". munkalap: " + file.string());
    const auto sheet_index = static_cast<unsigned short>(index);
    if (freexl_select_active_worksheet(wb.handle(), sheet_index) != FREEXL_OK) throw wb.damaged();

    Sheet out;
    const char* name = nullptr;
    if (freexl_get_worksheet_name(wb.handle(), sheet_index, &name) == FREEXL_OK && name)
        out.name = name;
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(wb.handle(), &rows, &columns) != FREEXL_OK) throw wb.damaged();

    out.rows.resize(rows);
    for (unsigned int r = 0; r < rows; ++r) {
        Row& row = out.rows[r];
        row.resize(columns);
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(wb.handle(), r, c, &v) != FREEXL_OK) throw wb.damaged();
            Cell& cell = row[c];
            switch (v.type) {
            case FREEXL_CELL_INT:
                cell = Decimal(v.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE:
                cell = from_double(v.value.double_value);
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_TIME:
                cell = std::string(v.value.text_value ? v.value.text_value : "");
                break;
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME: {
                auto d = Date::parse(
                    std::string(v.value.text_value ? v.value.text_value : "").substr(0, 10));
                if (!d) throw wb.damaged();
                cell = *d;
                break;
            }
            default:
                break;
            }
        }
        while (!row.empty() && std::holds_alternative<std::monostate>(row.back()))
            row.pop_back();
    }
    return out;
}

Sheet read_sheet(const std::filesystem::path& file, std::size_t index) {
    // Offices save newer workbooks under the old extension and the other way round: the first
    // bytes tell a zip archive from a compound document.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SheetError("A(z) " + file.string() + " fájl nem olvasható.");
    char head[8] = {};
    in.read(head, sizeof head);
    const std::string_view got(head, static_cast<std::size_t>(in.gcount()));
    static constexpr std::string_view k_zip("PK\x03\x04", 4);
    static constexpr std::string_view k_compound("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    if (got == k_compound) return read_xls(file, index);
    if (got.substr(0, k_zip.size()) == k_zip) return read_xlsx(file, index);
    throw SheetError("A fájl nem Excel munkafüzet: " + file.string());
}

} // namespace dax::platform::sheet
