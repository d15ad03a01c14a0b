#pragma once
// The dialog `abevbe` ("ABEV beállitások"): where the form filler and its start script stand
// and which folder it imports from, each stored in the workstation row at once. It answers
// whether the settings are complete when it closes.
#include "forms/working_form.h"
#include "returns/form_filler.h"

namespace dax::returns {

class FormFillerSettingsForm : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "abevbe";

    explicit FormFillerSettingsForm(const forms::AppContext& app,
                                    FormFillerConfig cfg = FormFillerConfig::installed());

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string&, const forms::Value&, platform::prompt::Ui&) override {
        return false;
    }
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    // Both folders set and the start script in the start folder, as the row holds them now;
    // false before the form has opened.
    bool result() const;

private:
    void start_place(platform::prompt::Ui& ui);
    void import_place(platform::prompt::Ui& ui);
    bool browse_import(platform::prompt::Ui& ui);
    bool store(const char* field, const std::string& value, platform::prompt::Ui& ui);

    FormFillerConfig cfg_;
    bool opened_ = false;

protected:
    bool start(platform::prompt::Ui&) override {
        opened_ = true;
        return true;
    }
};

} // namespace dax::returns
