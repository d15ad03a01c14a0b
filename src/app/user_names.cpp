#include "app/user_names.h"

#include <memory>
#include <optional>

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/uniset.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>
#include <unicode/uspoof.h>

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

struct CheckerClose {
    void operator()(USpoofChecker* c) const { uspoof_close(c); }
};

// The spoof checker of user names, made once: the characters of the identifier profile (the
// recommended and the inclusion sets of Unicode's security mechanisms) and the plain blank, one
// script, no invisible marks, digits of one system. Null when the library has no data for it.
const USpoofChecker* checker() {
    static const std::unique_ptr<USpoofChecker, CheckerClose> c = [] {
        UErrorCode err = U_ZERO_ERROR;
        std::unique_ptr<USpoofChecker, CheckerClose> sc(uspoof_open(&err));
        if (U_FAILURE(err)) return std::unique_ptr<USpoofChecker, CheckerClose>();
        icu::UnicodeSet chars;
        chars.addAll(*uspoof_getRecommendedUnicodeSet(&err));
        chars.addAll(*uspoof_getInclusionUnicodeSet(&err));
        chars.add(' ');
        chars.freeze();
        uspoof_setAllowedUnicodeSet(sc.get(), &chars, &err);
        uspoof_setChecks(sc.get(),
                         USPOOF_CHAR_LIMIT | USPOOF_INVISIBLE | USPOOF_RESTRICTION_LEVEL |
                             USPOOF_MIXED_NUMBERS,
                         &err);
        uspoof_setRestrictionLevel(sc.get(), USPOOF_HIGHLY_RESTRICTIVE);
        if (U_FAILURE(err)) return std::unique_ptr<USpoofChecker, CheckerClose>();
        return sc;
    }();
    return c.get();
}

// Folded to lower case, a dot above on i or j dropped: in lower case the letter's own dot and
// the added one are one dot ("KATİ" folds to "kati" with a dot on the dot).
icu::UnicodeString folded(icu::UnicodeString s) {
    s.foldCase();
    UErrorCode err = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(err);
    if (U_FAILURE(err)) return s;
    const icu::UnicodeString d = nfd->normalize(s, err);
    if (U_FAILURE(err)) return s;
    icu::UnicodeString out;
    UChar32 before = 0;
    for (int32_t i = 0; i < d.length(); i = d.moveIndex32(i, 1)) {
        const UChar32 c = d.char32At(i);
        if (c == 0x0307 && u_hasBinaryProperty(before, UCHAR_SOFT_DOTTED)) continue;
        out.append(c);
        before = c;
    }
    return out;
}

} // namespace

std::string clean_user_name(std::string_view typed) {
    const auto name = composed(text::trim(typed));
    if (!name) return {};
    for (int32_t i = 0; i < name->length(); i = name->moveIndex32(i, 1))
        if (!allowed(name->char32At(i))) return {};
    const USpoofChecker* sc = checker();
    if (!sc) return {};
    UErrorCode err = U_ZERO_ERROR;
    if (uspoof_check2UnicodeString(sc, *name, nullptr, &err) != 0 || U_FAILURE(err)) return {};
    std::string out;
    name->toUTF8String(out);
    if (text::width(out) > static_cast<std::size_t>(schema::k_usern_width)) return {};
    return out;
}

std::string user_name_key(std::string_view name) {
    const std::string trimmed = text::trim(name);
    const auto s = composed(trimmed);
    UErrorCode err = U_ZERO_ERROR;
    const icu::Normalizer2* nfkc = icu::Normalizer2::getNFKCInstance(err);
    const USpoofChecker* sc = checker();
    if (!s || !sc || U_FAILURE(err)) return trimmed;
    // Full-width, mathematical and other compatibility forms are the letters they stand for;
    // the skeleton makes letters that look alike one ("ı" and "i", "ǀ" and "l").
    const icu::UnicodeString compat = nfkc->normalize(*s, err);
    if (U_FAILURE(err)) return trimmed;
    icu::UnicodeString skeleton;
    uspoof_getSkeletonUnicodeString(sc, 0, folded(compat), skeleton, &err);
    if (U_FAILURE(err)) return trimmed;
    std::string out;
    skeleton.toUTF8String(out);
    return out;
}

} // namespace dax::app
