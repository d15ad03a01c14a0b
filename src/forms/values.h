#pragma once
// Reading the values that the view hands a model: each box kind gives its own type, and a model
// reads them without caring whether a text box or a number box sent them.
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "forms/form.h"

namespace dax::forms {

// A text as it is; a number in its shortest form; anything else empty.
std::string text_of(const Value& v);
// A date, or the empty date.
Date date_of(const Value& v);
// A logical, or false.
bool bool_of(const Value& v);
// A number, or a text that reads as one; nullopt otherwise.
std::optional<Decimal> number_of(const Value& v);

// True when `box` is one of the names.
template <std::size_t N> bool is_one_of(const char* const (&names)[N], const std::string& box) {
    for (const char* n : names)
        if (box == n) return true;
    return false;
}

// The lines of an option group: "1", "2", ... in the order of the captions.
std::vector<Choice> numbered(std::initializer_list<const char*> captions);

// The buttons that move to another row or begin an entry: a form refuses them while an entry
// of its own is pending.
bool is_browse_button(const std::string& button);

} // namespace dax::forms
