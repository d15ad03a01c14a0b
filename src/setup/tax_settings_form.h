#pragma once
// The settings form `krb2` ("Adózási alapadatok, NAV adatszogláltatás beállításai"): part of the
// yearly constants, each edit written into the record as soon as its box is left; there is nothing
// to confirm or cancel.
#include <optional>
#include <string>
#include <vector>

#include "forms/working_form.h"

namespace dax::setup {

class TaxSettingsForm : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "krb2";
    explicit TaxSettingsForm(const forms::AppContext& app);

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::BoxState state(const std::string& box) const override;
    std::vector<forms::Choice> choices(const std::string& box) const override;

protected:
    bool start(platform::prompt::Ui& ui) override;

private:
    bool bound(const std::string& box) const;
    mutable std::optional<platform::store::Cursor> kkonst_;
    std::vector<forms::Choice> hokozi_;
};

} // namespace dax::setup
