#pragma once
// UTF-8 text helpers. Widths count characters (code points), not bytes.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dax::core::text {

// Number of characters.
std::size_t width(std::string_view s);
// The characters [start, start + count) (character positions, 0-based).
std::string substr(std::string_view s, std::size_t start, std::size_t count = std::string::npos);
std::string left(std::string_view s, std::size_t count);
std::string right(std::string_view s, std::size_t count);
// Pads with blanks (or cuts) to exactly `w` characters.
std::string pad_right(std::string_view s, std::size_t w);
std::string pad_left(std::string_view s, std::size_t w);
std::string trim_right(std::string_view s); // TRIM / RTRIM: trailing blanks
std::string trim_left(std::string_view s);  // LTRIM
std::string trim(std::string_view s);       // ALLTRIM
bool is_blank(std::string_view s);
bool starts_with(std::string_view s, std::string_view prefix);

// Upper and lower case including the Hungarian letters á é í ó ö ő ú ü ű (and the other
// letters of code page 1250); other characters are left as they are.
std::string upper(std::string_view s);
std::string lower(std::string_view s);

// Code points of a UTF-8 text; an invalid byte is taken as U+FFFD.
std::vector<char32_t> code_points(std::string_view s);
void append_utf8(std::string& out, char32_t cp);
// True when the text is well-formed UTF-8 (no stray byte, overlong form or surrogate), as the
// store takes it into a text field.
bool is_utf8(std::string_view s);
// The text with each byte that begins no well-formed character replaced by U+FFFD, so that a
// damaged value of an outside file can still be shown and listed.
std::string repair_utf8(std::string_view s);

// A control character: C0 (tab, line feed, carriage return, NUL, ...), DEL or C1 (U+0080 to
// U+009F). In a field of a file a peer reads it would end a line or a field early, or be taken
// as something else; in a one-line box it has no place either.
bool is_control(char32_t c);
// True when the text holds a control character.
bool has_control(std::string_view s);
// The text with each control character written out ("<CR>", "<LF>", "<TAB>", "<NUL>", else
// "<U+0085>"), so that a message can name a value that holds one.
std::string shown_controls(std::string_view s);

// Replaces every occurrence of `from` with `to`.
std::string replace_all(std::string_view s, std::string_view from, std::string_view to);
std::vector<std::string> split(std::string_view s, char sep);
// A month or day number in two digits: 3 -> "03", 12 -> "12".
std::string two_digits(int n);

// The hash of a map keyed by text that is looked up by a view, without a string made for each
// look-up (with std::equal_to<>).
struct ViewHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

} // namespace dax::core::text

namespace dax {
// Every layer says text::trim: the helpers are used on nearly every line that handles a field.
namespace text = core::text;
} // namespace dax
