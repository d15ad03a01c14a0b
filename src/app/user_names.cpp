#include "app/user_names.h"

#include <optional>

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>

#include "core/text.h"
#include "schema/widths.h"

namespace dax::app {

namespace {

// Empty when the text is not valid UTF-8 or cannot be composed.
std::optional<icu::UnicodeString> composed(std::string_view text) {
    UErrorCode err = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(err);
    if (U_FAILURE(err)) return std::nullopt;
    const icu::UnicodeString s = icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    // fromUTF8 turns a broken sequence into U+FFFD, which no name holds.
    if (s.indexOf(static_cast<UChar32>(0xFFFD)) >= 0) return std::nullopt;
    icu::UnicodeString out = nfc->normalize(s, err);
    if (U_FAILURE(err)) return std::nullopt;
    return out;
}

bool allowed(UChar32 c) {
    if (c == ' ') return true;
    if (u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT)) return false; // zero-width
    switch (u_charType(c)) {
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
    case U_SPACE_SEPARATOR:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
    case U_PRIVATE_USE_CHAR:
    case U_SURROGATE:
    case U_UNASSIGNED:
        return false;
    default:
        break;
    }
    UErrorCode err = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(c, &err);
    if (U_FAILURE(err)) return false;
    return script == USCRIPT_LATIN || script == USCRIPT_COMMON || script == USCRIPT_INHERITED;
}

} // namespace

std::string clean_user_name(std::string_view typed) {
    const auto name = composed(text::trim(typed));
    if (!name) return {};
    for (int32_t i = 0; i < name->length(); i = name->moveIndex32(i, 1))
        if (!allowed(name->char32At(i))) return {};
    std::string out;
    name->toUTF8String(out);
    if (text::width(out) > static_cast<std::size_t>(schema::k_usern_width)) return {};
    return out;
}

std::string user_name_key(std::string_view name) {
    auto s = composed(text::trim(name));
    if (!s) return std::string(text::trim(name));
    // Folding may leave a letter and its accent apart again.
    const auto folded = composed([&] {
        std::string f;
        s->foldCase().toUTF8String(f);
        return f;
    }());
    std::string out;
    (folded ? *folded : *s).toUTF8String(out);
    return out;
}

} // namespace dax::app
