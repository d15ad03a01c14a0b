/*
 * Moves a table cursor by button name and finds or adds rows from typed text. a_kertxt and
 * k_kertxt let leading_number choose between a search by number and one by name; the order they
 * set stays on the cursor afterwards. A search that finds nothing shows a message, goes to the
 * first row of that order and gives false.
 */
#include "forms/navigation.h"

#include <cctype>

#include "core/text.h"

namespace dax::forms {

using platform::store::Cursor;

namespace {

bool is_one_of(std::string_view b, std::initializer_list<std::string_view> names) {
    for (auto n : names)
        if (b == n) return true;
    return false;
}

// Stepping past the last row leaves the cursor at the end, where no row can be shown, so it is
// brought back to the last one.
void forward(Cursor& t) {
    if (t.eof()) {
        t.go_bottom();
        return;
    }
    t.skip(1);
    if (t.eof()) t.go_bottom();
}

void back(Cursor& t) {
    if (t.bof()) {
        t.go_top();
        return;
    }
    t.skip(-1);
    if (t.bof()) t.go_top();
}

// A seek that failed: the message, then the first row of the order.
bool not_found(Cursor& t, const char* text, platform::prompt::Ui& ui) {
    ui.message("HIBA", text);
    t.go_top();
    return false;
}

// Names are sought as typed once trailing blanks are cut, in upper case.
bool seek_name(Cursor& t, std::string_view text, platform::prompt::Ui& ui) {
    t.set_order("megn");
    // A blank text is no error: it goes to the first name, and gives false only when there is no
    // row at all.
    if (text::is_blank(text)) {
        t.go_top();
        return !t.eof();
    }
    if (t.seek(text::upper(text::trim_right(text)))) return true;
    return not_found(t, "Nincs ilyen Név", ui);
}

} // namespace

// False means that the name is no navigation button, not that the cursor was already at an end.
bool navigate(Cursor& t, std::string_view b) {
    if (is_one_of(b, {"c_elso", "a_top"}))
        t.go_top();
    else if (is_one_of(b, {"c_utolso", "a_bott"}))
        t.go_bottom();
    else if (is_one_of(b, {"c_kovetk", "a_plus", "next"}))
        forward(t);
    else if (is_one_of(b, {"c_elozo", "a_min", "prev"}))
        back(t);
    else
        return false;
    return true;
}

// What follows the number is ignored: "12 abc" gives 12, "-3.x" gives -3. "abc" gives 0, so
// callers can't tell it from a typed zero.
Decimal leading_number(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    const std::size_t start = i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    const std::size_t digits = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
        ++i;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
            ++i;
    }
    std::string number(text.substr(start, i - start));
    if (i == digits || number == "-" || number == "+" || number == "." || number == "-." ||
        number == "+.")
        return Decimal(0);
    if (number.front() == '+') number.erase(0, 1);
    if (number.back() == '.') number.pop_back();
    Decimal d;
    return Decimal::try_parse(number, d) ? d : Decimal(0);
}

bool a_kertxt(Cursor& t, std::string_view text, platform::prompt::Ui& ui) {
    // A negative number is sought as a name here.
    if (leading_number(text) > Decimal(0)) {
        t.set_order("azon");
        if (t.seek(text::trim(text))) return true;
        return not_found(t, "Nincs ilyen azonositó", ui);
    }
    return seek_name(t, text, ui);
}

bool k_kertxt(Cursor& t, KodMode mode, std::string_view text, platform::prompt::Ui& ui) {
    if (mode == KodMode::NewCode) {
        // Refused without a message: zero, or a text that doesn't start with a number.
        if (leading_number(text).is_zero()) return false;
        t.set_order("kod");
        // Exact: a new code "1" must not be refused because "10" exists.
        if (t.seek_exact(text)) {
            ui.message("HIBA", "Már van ilyen kód");
            return false;
        }
        t.append_blank();
        t.replace("kod", text);
        return true;
    }
    // Unlike in a_kertxt, "-5" is sought as a code; "0" goes to the name search.
    if (!leading_number(text).is_zero()) {
        t.set_order("kod");
        if (t.seek(text::trim_right(text))) return true;
        return not_found(t, "Nincs ilyen kód", ui);
    }
    return seek_name(t, text, ui);
}

} // namespace dax::forms
