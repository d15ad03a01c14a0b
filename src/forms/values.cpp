/*
 * Turns the variant value of a box into the type a model wants. The readers test the held type and
 * fall back to an empty, false or nullopt result, so a value of another type does not throw.
 */
#include "forms/values.h"

namespace dax::forms {

std::string text_of(const Value& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    if (const auto* d = std::get_if<Decimal>(&v)) return d->str();
    return {};
}

Date date_of(const Value& v) {
    if (const auto* d = std::get_if<Date>(&v)) return *d;
    return {};
}

bool bool_of(const Value& v) {
    if (const auto* b = std::get_if<bool>(&v)) return *b;
    return false;
}

std::optional<Decimal> number_of(const Value& v) {
    if (const auto* d = std::get_if<Decimal>(&v)) return *d;
    if (const auto* s = std::get_if<std::string>(&v)) {
        Decimal d;
        if (Decimal::try_parse(*s, d)) return d;
    }
    // Keeps "no number" apart from a real 0, so callers must test the result before using it.
    return std::nullopt;
}

std::vector<Choice> numbered(std::initializer_list<const char*> captions) {
    std::vector<Choice> out;
    int n = 1;
    for (const char* c : captions)
        out.push_back({std::to_string(n++), c});
    return out;
}

bool is_browse_button(const std::string& b) {
    return b == "c_belep" || b == "c_torol" || b == "c_elozo" || b == "c_elso" || b == "c_kovetk" ||
           b == "c_utolso" || b == "c_keres";
}

} // namespace dax::forms
