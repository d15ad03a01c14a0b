/*
 * Finds or creates the row that holds one form's help text, then reads and writes it through a
 * single cursor. open has to run first: until it has placed the cursor, value gives an empty text
 * and edit refuses.
 */
#include "forms/help_texts.h"

#include "core/text.h"

namespace dax::forms {

namespace {
constexpr int k_ablak_width = 10;
}

HelpTexts::HelpTexts(platform::store::Database& env, std::string form_name)
    : env_(env), form_name_(std::move(form_name)) {}

Form HelpTexts::layout() const {
    return Form(k_form, "A program használatára vonatkozó utasitások")
        .page(Page().add(Box("adat", "", BoxKind::Memo)))
        .with_buttons({Button::of("c_exit")})
        .as_dialog();
}

bool HelpTexts::open(platform::prompt::Ui&) {
    // "rog" becomes "ROG" and seven blanks, a full-width key for the exact seek.
    const std::string key = text::pad_right(text::upper(form_name_), k_ablak_width);
    hlp_.emplace(env_.cursor("hlp"));
    hlp_->set_order("ablak");
    // Exact: the text of "ROG" must not open the row of "ROGX".
    if (!hlp_->seek_exact(key)) {
        // The new row gets its key at once, so the next open finds it instead of adding another.
        hlp_->append_blank();
        hlp_->replace("ablak", key);
    }
    return true;
}

Value HelpTexts::value(const std::string& box) const {
    if (box == "adat" && hlp_) return hlp_->str("adat");
    return std::string();
}

bool HelpTexts::edit(const std::string& box, const Value& v, platform::prompt::Ui&) {
    if (box != "adat" || !hlp_) return false;
    hlp_->replace("adat", v);
    return true;
}

} // namespace dax::forms
