#pragma once
// The help-text editor `hlp` ("A program használatára vonatkozó utasitások"): the text of one form,
// kept in table `hlp` and written as typed.
#include <optional>
#include <string>

#include "forms/form.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"

namespace dax::forms {

class HelpTexts : public FormModel {
public:
    static constexpr const char* k_form = "hlp";
    // Works in the calling form's environment, on the text of `form_name`.
    HelpTexts(platform::store::Database& env, std::string form_name);

    Form layout() const override;
    // Finds the form's row; a form without a text gets a row with an empty text.
    bool open(platform::prompt::Ui& ui) override;
    Value value(const std::string& box) const override;
    bool edit(const std::string& box, const Value& v, platform::prompt::Ui& ui) override;

private:
    platform::store::Database& env_;
    std::string form_name_;
    std::optional<platform::store::Cursor> hlp_;
};

} // namespace dax::forms
