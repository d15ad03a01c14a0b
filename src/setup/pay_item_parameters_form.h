#pragma once
// The pay-item parameter form `matkrb` ("Kifizetési jogcímek paraméterezése"): the flags and
// deduction-base percentages of one pay-item code at a time and, behind the service code of the
// installation, the item's formula. Changes of every code wait in the form until Ok stores them
// together.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/working_form.h"
#include "schema/install_settings.h"

namespace dax::setup {

// The installation setting that holds the service code of the formula edit.
inline constexpr const char* k_formula_code_setting = "matkrb_service_code";

// The flag check of the form over one record's flags: the message lines, "" when they pass.
std::string matkrb_check(const std::function<bool(std::string_view flag)>& is_set);

// The flags of the two tax pages, each once (the hidden `amutev` included).
const std::vector<std::string>& tax_page_flags();

class PayItemParametersForm : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "matkrb";
    explicit PayItemParametersForm(
        const forms::AppContext& app,
        schema::InstallSettings settings = schema::InstallSettings::installed());

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::BoxState state(const std::string& box) const override;
    std::vector<forms::Choice> choices(const std::string& box) const override;
    int current_page() const override;
    void page_changed(int page, platform::prompt::Ui& ui) override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    // The pay-item code shown (its number; 0 when `berkod` is empty).
    int current_code() const;
    bool unlocked() const { return unlocked_; }
    bool has_pending(int code) const { return pending_.count(code) > 0; }

protected:
    bool start(platform::prompt::Ui& ui) override;
    void moved(platform::prompt::Ui& ui) override;

private:
    using Fields = std::map<std::string, forms::Value>;

    bool has_record(int code) const;
    forms::Value field(int code, const std::string& name) const;
    void set_field(const std::string& name, forms::Value v);
    bool is_matrix_field(const std::string& name) const;
    bool on_locked_pages(const std::string& box) const;

    void lock();
    void find(const std::string& typed, platform::prompt::Ui& ui);
    bool copy_formula(const forms::Value& v);
    // The problem of one record's pending state, or nullopt.
    std::optional<std::string> refusal(int code) const;
    void ok(platform::prompt::Ui& ui);

    schema::InstallSettings settings_;
    mutable std::optional<platform::store::Cursor> berkod_; // tag kod; the navigation moves it
    mutable std::optional<platform::store::Cursor> matrix_;
    std::map<int, Fields> pending_; // by code = record number
    bool unlocked_ = false;
    bool prompt_shown_ = false;
    bool search_shown_ = false;
};

} // namespace dax::setup
