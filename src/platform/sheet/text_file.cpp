#include "platform/sheet/text_file.h"

#include "core/text.h"
#include "platform/sheet/cell.h"

namespace dax::platform::sheet {

std::string fixed(std::string_view text, std::size_t width, Align align) {
    if (align == Align::Left) return text::pad_right(text, width);
    std::size_t w = text::width(text);
    if (w > width) return text::right(text, width);
    return text::pad_left(text, width);
}

std::string fixed_number(Decimal value, std::size_t width, int decimals) {
    std::string s = value.str(decimals < 0 ? 0 : decimals);
    if (s.size() > width)
        throw SheetError("A szám nem fér el " + std::to_string(width) + " karakteren: " + s);
    return std::string(width - s.size(), ' ') + s;
}

std::string delimited(const std::vector<std::string>& values, char separator) {
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i].find(separator) != std::string::npos || text::has_control(values[i]))
            throw SheetError("Az érték elválasztó jelet vagy vezérlőkaraktert tartalmaz: " +
                             text::shown_controls(values[i]));
        if (i > 0) out += separator;
        out += values[i];
    }
    return out;
}

void check_field_text(std::size_t row, std::string_view field, std::string_view value) {
    if (!text::has_control(value)) return;
    throw SheetError(std::to_string(row) + ". sor: a(z) \"" + std::string(field) +
                     "\" mező vezérlőkaraktert (pl. sortörést) tartalmaz: \"" +
                     text::shown_controls(text::trim_right(value)) + "\"");
}

TextFile::TextFile(std::filesystem::path target, std::optional<core::CodePage> codepage,
                   std::string line_end)
    : file_(std::move(target)), codepage_(codepage), line_end_(std::move(line_end)),
      out_(file_.temporary(), std::ios::binary | std::ios::trunc) {
    if (!out_) throw SheetError("A fájl nem hozható létre: " + file_.target().string());
}

void TextFile::write(std::string_view utf8) {
    if (codepage_)
        out_ << core::to_codepage(utf8, *codepage_);
    else
        out_ << utf8;
}

void TextFile::line(std::string_view utf8) {
    write(utf8);
    out_ << line_end_;
}

void TextFile::commit() {
    out_.close();
    if (!out_) throw SheetError("A fájl nem írható: " + file_.target().string());
    file_.commit();
}

} // namespace dax::platform::sheet
