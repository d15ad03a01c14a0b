#pragma once
// The settings form `krb2`: part of the yearly constants, each edit written into the record as
// soon as its box is left; there is nothing to confirm or cancel.
#include <optional>
#include <string>
#include <vector>

#include "common/forms/working_form.h"

namespace dax::setup {

class Krb2 : public common::forms::WorkingForm {
public:
    explicit Krb2(const app::AppContext& app);

    common::forms::Form layout() const override;
    common::forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const common::forms::Value& v, platform::ui::Ui& ui) override;
    common::forms::BoxState state(const std::string& box) const override;
    std::vector<common::forms::Choice> choices(const std::string& box) const override;

protected:
    bool start(platform::ui::Ui& ui) override;

private:
    bool bound(const std::string& box) const;
    mutable std::optional<platform::store::Cursor> kkonst_;
    std::vector<common::forms::Choice> hokozi_;
};

} // namespace dax::setup
