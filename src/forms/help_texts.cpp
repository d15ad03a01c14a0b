#include "common/forms/hlp.h"

#include "common/text.h"

namespace dax::common::forms {

namespace {
constexpr int k_ablak_width = 10;
}

Hlp::Hlp(platform::store::Database& env, std::string form_name)
    : env_(env), form_name_(std::move(form_name)) {}

Form Hlp::layout() const {
    return Form("hlp", "A program használatára vonatkozó utasitások")
        .page(Page().add(Box("adat", "", BoxKind::Memo)))
        .with_buttons({Button::of("c_exit")})
        .as_dialog();
}

bool Hlp::open(platform::ui::Ui&) {
    const std::string key = text::pad_right(text::upper(form_name_), k_ablak_width);
    hlp_.emplace(env_.cursor("hlp"));
    hlp_->set_order("ablak");
    // Exact: the text of "ROG" must not open the row of "ROGX".
    if (!hlp_->seek_exact(key)) {
        hlp_->append_blank();
        hlp_->replace("ablak", key);
    }
    return true;
}

Value Hlp::value(const std::string& box) const {
    if (box == "adat" && hlp_) return hlp_->str("adat");
    return std::string();
}

bool Hlp::edit(const std::string& box, const Value& v, platform::ui::Ui&) {
    if (box != "adat" || !hlp_) return false;
    hlp_->replace("adat", v);
    return true;
}

} // namespace dax::common::forms
