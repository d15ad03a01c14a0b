#include "platform/sheet/xlsx_writer.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <locale.h>
#include <xlsxwriter.h>

#include "core/text.h"

namespace dax::platform::sheet {

namespace {

void check(lxw_error error, const std::filesystem::path& target) {
    if (error == LXW_NO_ERROR) return;
    if (error == LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED)
        throw SheetError("Egy szöveg hosszabb, mint amit egy táblázat cellája elfogad: " +
                         target.string());
    throw SheetError("A táblázat nem írható: " + target.string() + " (" + lxw_strerror(error) +
                     ")");
}

// The library prints the numbers of the workbook (values, column widths, margins) with the C
// library's printf, which follows the process's locale: under a Hungarian desktop that is a
// decimal comma, and a workbook with "0,7" in it is damaged for every spreadsheet program.
// While one is in scope, this thread works in the C locale, as the library expects.
class PointNumbers {
public:
    PointNumbers() {
        static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
        if (!c_locale)
            throw SheetError("A táblázat nem írható: a számok formája nem állítható be.");
        previous_ = uselocale(c_locale);
    }
    ~PointNumbers() { uselocale(previous_); }
    PointNumbers(const PointNumbers&) = delete;
    PointNumbers& operator=(const PointNumbers&) = delete;

private:
    locale_t previous_;
};

// The nearest double to a number's exact text (spreadsheets hold numbers as doubles), read
// with a decimal point whatever the locale.
double to_double(const Decimal& n) {
    const std::string text = n.str();
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size())
        throw SheetError("A szám nem írható a táblázatba: " + text);
    return v;
}

} // namespace

XlsxWriter::XlsxWriter(std::filesystem::path target, std::vector<SheetColumn> columns,
                       const std::string& sheet_name)
    : file_(std::move(target)), columns_(std::move(columns)) {
    const PointNumbers point;
    if (columns_.size() > LXW_COL_MAX)
        throw SheetError("Túl sok oszlop egy táblázathoz: " + std::to_string(columns_.size()));
    // Rows go out as they come, so a large table does not have to fit in memory.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    workbook_ = workbook_new_opt(file_.temporary().c_str(), &options);
    if (!workbook_) throw SheetError("A táblázat nem hozható létre: " + file_.target().string());
    if (workbook_validate_sheet_name(workbook_, sheet_name.c_str()) != LXW_NO_ERROR)
        throw SheetError("Hibás munkalapnév: " + sheet_name);
    sheet_ = workbook_add_worksheet(workbook_, sheet_name.c_str());
    date_format_ = workbook_add_format(workbook_);
    format_set_num_format(date_format_, "yyyy.mm.dd");

    for (std::size_t c = 0; c < columns_.size(); ++c) {
        const auto& col = columns_[c];
        int chars = std::max<int>(col.width, static_cast<int>(text::width(col.name)));
        double width = std::min(std::max(chars + 1, 4), 100);
        auto cc = static_cast<lxw_col_t>(c);
        check(worksheet_set_column(sheet_, cc, cc, width, nullptr), file_.target());
        check(worksheet_write_string(sheet_, 0, cc, col.name.c_str(), nullptr), file_.target());
    }
    next_row_ = 1;
}

XlsxWriter::~XlsxWriter() {
    if (workbook_) lxw_workbook_free(workbook_);
}

lxw_format* XlsxWriter::number_format(int decimals) {
    decimals = std::clamp(decimals, 0, 6);
    if (number_formats_.empty()) number_formats_.assign(7, nullptr);
    auto& f = number_formats_[static_cast<std::size_t>(decimals)];
    if (!f) {
        f = workbook_add_format(workbook_);
        std::string code =
            decimals == 0 ? "0" : "0." + std::string(static_cast<std::size_t>(decimals), '0');
        format_set_num_format(f, code.c_str());
    }
    return f;
}

void XlsxWriter::row(const Row& cells) {
    const PointNumbers point; // the previous row goes out now
    if (cells.size() > columns_.size())
        throw SheetError("A sorban több cella van, mint oszlop: " + file_.target().string());
    if (next_row_ >= LXW_ROW_MAX)
        throw SheetError("Túl sok sor egy táblázathoz: " + file_.target().string());
    const lxw_row_t r = next_row_++;
    for (std::size_t c = 0; c < cells.size(); ++c) {
        const auto cc = static_cast<lxw_col_t>(c);
        const Cell& cell = cells[c];
        lxw_error e = LXW_NO_ERROR;
        if (const auto* s = std::get_if<std::string>(&cell)) {
            if (!s->empty()) e = worksheet_write_string(sheet_, r, cc, s->c_str(), nullptr);
        } else if (const auto* n = std::get_if<Decimal>(&cell)) {
            e = worksheet_write_number(sheet_, r, cc, to_double(*n),
                                       number_format(columns_[c].decimals));
        } else if (const auto* d = std::get_if<Date>(&cell)) {
            if (!d->empty()) {
                lxw_datetime dt{d->year(), d->month(), d->day(), 0, 0, 0.0};
                e = worksheet_write_datetime(sheet_, r, cc, &dt, date_format_);
            }
        } else if (const auto* b = std::get_if<bool>(&cell)) {
            e = worksheet_write_boolean(sheet_, r, cc, *b ? 1 : 0, nullptr);
        }
        check(e, file_.target());
    }
}

void XlsxWriter::commit() {
    const PointNumbers point;
    lxw_workbook* wb = workbook_;
    workbook_ = nullptr; // workbook_close frees it, also when it fails
    check(workbook_close(wb), file_.target());
    file_.commit();
}

} // namespace dax::platform::sheet
