// The class library's buttons: caption, hot key, picture and tooltip of each class.
#include <cctype>
#include <stdexcept>
#include <string_view>

#include "forms/form.h"

namespace dax::forms {

namespace {

// One row of the fixed table that Button::of() searches. The views point at string literals, so a
// row owns nothing and of() copies its texts into the Button.
struct ButtonClass {
    std::string_view cls;
    // Written without '&'; of() has with_hot_key() insert it, so the hot key of a row is changed
    // in hot_key alone.
    std::string_view caption;
    char hot_key; // 0: none
    std::string_view picture;
    std::string_view tooltip;
};

// clang-format off
constexpr ButtonClass k_classes[] = {
    // placed by the forms
    {"c_exit",   "Kilép",   'p', "kilep.bmp",    ""},
    {"c_info",   "Inform.", 'I', "inform.bmp",   ""},
    {"c_megs",   "Mégsem",  'g', "megsem.bmp",   ""},
    {"c_ok",     "Ok",      'O', "rendben.bmp",  ""},
    {"c_keres",  "Keres",   's', "keres.bmp",    ""},
    {"exbe",     "Excelbe", 'c', "ex.bmp",       ""},
    {"c_torol",  "Töröl",   'T', "torol1.bmp",   ""},
    {"c_sum",    "Összes",  'e', "osszes.bmp",   ""},
    {"c_belep",  "Belép",   'B', "belep1.bmp",   ""},
    {"c_modos",  "Módosit", 'M', "modosit.bmp",  ""},
    {"b_torol",  "",        0,   "torol.bmp",    "Törlés"},
    {"b_start",  "",        0,   "lampa.bmp",    ""},
    {"c_exp",    "Export",  'o', "import.bmp",   ""},
    {"c_previ",  "Preview", 'w', "preview.bmp",  ""},
    {"c_print",  "Printer", 'P', "print.bmp",    ""},
    {"b_belep",  "",        0,   "belep.bmp",    "Új adatok felvétele"},
    {"b_modos",  "",        0,   "modos.bmp",    "Módositás"},
    {"a_top",    "",        0,   "uptop.bmp",    "Legelső"},
    {"a_plus",   "",        0,   "right.bmp",    "Következő"},
    {"a_min",    "",        0,   "left.bmp",     "Előző"},
    {"a_bott",   "",        0,   "dnbottom.bmp", "Legutolsó"},
    // the navigation strip
    {"c_elozo",  "Előző",   'l', "elozo.bmp",    ""},
    {"c_elso",   "Első",    'E', "elso.bmp",     ""},
    {"c_kovetk", "Követk.", 'K', "kovetk.bmp",   ""},
    {"c_utolso", "Utolsó",  'U', "utolso.bmp",   ""},
    // kept in the library, placed by no form
    {"a_belep",  "Belép",   0,   "",             ""},
    {"a_modos",  "Módosit", 0,   "",             ""},
    {"a_torol",  "Töröl",   0,   "",             ""},
    {"a_keres",  "",        0,   "find.bmp",     "Keres"},
    {"k_belep",  "Belép",   0,   "",             ""},
    {"k_keres",  "",        0,   "find.bmp",     ""},
    {"k_torol",  "Töröl",   0,   "",             ""},
    {"next",     "",        0,   "next.bmp",     ""},
    {"prev",     "",        0,   "previous.bmp", ""},
    {"vege",     "",        0,   "iclose.bmp",   ""},
    {"hlp",      "",        0,   "hlp.bmp",      ""},
    {"apeh",     "",        0,   "apeh.bmp",     ""},
    {"c_nem",    "",        0,   "nem.bmp",      ""},
    {"b_nem",    "",        0,   "sad1.bmp",     "Érvénytelen"},
    {"b_ok",     "",        0,   "happy1.bmp",   "Ok,rendben"},
    {"b_info",   "",        0,   "info1.bmp",    "Információ,eredmény"},
    {"b_sum",    "",        0,   "sum.bmp",      ""},
    {"b_prew",   "",        0,   "preview.bmp",  "Képernyőre"},
    {"b_print",  "",        0,   "print.bmp",    "Printerre"},
    {"flx",      "",        0,   "save.bmp",     ""},
    {"c_ment",   "Mentés",  'M', "save.bmp",     ""},
};
// clang-format on

char ascii_lower(char c) {
    // The detour through unsigned char is needed because std::tolower is undefined for negative
    // values, which the bytes of accented letters have where char is signed.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

} // namespace

// Works on bytes, not letters: the result is the caption with one '&' inserted at the byte
// position found. For "Kilép" and 'p' the exact search succeeds and gives "Kilé&p".
std::string with_hot_key(const std::string& caption, char key) {
    if (key == 0) return caption;
    auto at = caption.find(key);
    // Second pass, reached when the exact case is absent: "Keres" with 'E' finds no capital E,
    // then matches the 'e' at index 1 and gives "K&eres".
    if (at == std::string::npos) {
        for (std::size_t i = 0; i < caption.size(); ++i)
            if (static_cast<unsigned char>(caption[i]) < 0x80 &&
                ascii_lower(caption[i]) == ascii_lower(key)) {
                // The first match wins, so a letter that occurs twice is marked at its leftmost
                // place.
                at = i;
                break;
            }
    }
    // Neither pass found the letter. Returning here also keeps npos away from substr(), which
    // would throw std::out_of_range.
    if (at == std::string::npos) return caption;
    return caption.substr(0, at) + "&" + caption.substr(at);
}

// Finds the row by a linear search with an exact, case-sensitive comparison and builds a new
// Button from it, which the caller may go on to change.
Button Button::of(const std::string& cls, std::string name) {
    for (const auto& c : k_classes) {
        if (c.cls != cls) continue;
        Button b;
        // A form that places the same class twice can pass its own name to tell the buttons apart;
        // caption, picture and tooltip still come from the class.
        b.name = name.empty() ? cls : std::move(name);
        b.caption = with_hot_key(std::string(c.caption), c.hot_key);
        b.picture = std::string(c.picture);
        b.tooltip = std::string(c.tooltip);
        return b;
    }
    // A mistyped class name ends in this exception while the layout is being built, not in a
    // button without caption or picture.
    throw std::invalid_argument("Button::of: no button class " + cls);
}

// Takes the caption as it is: with_hot_key() is not applied, so the caller writes the '&' itself,
// as in "E&xit". The picture stays empty unless the caller sets it afterwards.
Button Button::own(std::string name, std::string caption, std::string tooltip) {
    Button b;
    b.name = std::move(name);
    b.caption = std::move(caption);
    b.tooltip = std::move(tooltip);
    return b;
}

// The five classes have the different hot keys B, M, T, O and g; a button added here needs a
// letter of its own.
std::vector<Button> Button::sora() {
    return {of("c_belep"), of("c_modos"), of("c_torol"), of("c_ok"), of("c_megs")};
}

// Built from the class table like the edit strip. The names must stay the class names, because
// FormModel::press() documents these five as the ones the strip sends.
std::vector<Button> sor_buttons() {
    return {Button::of("c_elso"), Button::of("c_elozo"), Button::of("c_kovetk"),
            Button::of("c_utolso"), Button::of("c_keres")};
}

} // namespace dax::forms
