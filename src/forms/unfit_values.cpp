/*
 * Finds texts that a character field cannot take as they are and words the report about them.
 * unfit_value() judges one value and records what it found; unfit_lines() turns such records into
 * text without checking again.
 */
#include "forms/unfit_values.h"

#include "core/text.h"

namespace dax::forms {

std::optional<UnfitValue> unfit_value(const platform::store::TableDef& def, std::string_view field,
                                      std::size_t row, std::string_view value) {
    const platform::store::FieldDef* f = def.field(field);
    // An unknown field or another type counts as fitting.
    if (!f || f->type != platform::store::FieldType::Char) return std::nullopt;
    // A value that is not UTF-8 is reported as that alone: its control flag stays false and its
    // width is not measured.
    const bool bad = !text::is_utf8(value);
    const bool control = !bad && text::has_control(value);
    if (!bad && !control && text::width(value) <= static_cast<std::size_t>(f->width))
        return std::nullopt;
    return UnfitValue{row,      f->name, bad ? text::repair_utf8(value) : std::string(value),
                      f->width, bad,     control};
}

std::string unfit_lines(const std::vector<UnfitValue>& values, std::size_t shown) {
    std::string out;
    for (std::size_t i = 0; i < values.size() && i < shown; ++i) {
        const UnfitValue& v = values[i];
        // A cell of thousands of characters is named by its beginning.
        constexpr std::size_t k_shown_chars = 60;
        // Counts the whole value, so 75 characters print as 60 and three dots, while exactly 60
        // print without dots.
        const std::size_t chars = text::width(v.value);
        const std::string why = v.bad_text  ? "nem UTF-8 szöveg"
                                : v.control ? "vezérlőkaraktert tartalmaz"
                                            : std::to_string(chars) + " karakter, " +
                                                  std::to_string(v.width) + " fér el";
        out += std::to_string(v.row) + ". sor, " + v.field + " (" + why +
               "): " + text::shown_controls(text::left(v.value, k_shown_chars)) +
               (chars > k_shown_chars ? "..." : "") + "\n";
    }
    // With 25 values and a limit of 20 the last line speaks of 5 more.
    if (values.size() > shown)
        out += "... és még " + std::to_string(values.size() - shown) + " érték\n";
    return out;
}

} // namespace dax::forms
