#pragma once
// The form `jae` ("Éves adó adatok módosítása"): one employee of the firm at a time, the yearly
// sums of his tax items over every tax-item row of the year, the year-end correction record
// (a `havi` row of December of kind "+") whose amounts add to them, and the certificate items of
// his yearly record. "Módosit" opens one change of both, "Ok" stores it in one transaction,
// "Mégsem" drops it with any row that "Módosit" added.
#include <map>
#include <optional>
#include <string>

#include "certificates/yearly_record.h"
#include "employees/dependants_list.h"
#include "forms/row_buffer.h"
#include "forms/working_form.h"

namespace dax::certificates {

class YearlyTaxForm : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "jae";
    static constexpr const char* k_year = "2017";

    explicit YearlyTaxForm(const forms::AppContext& app);
    void set_finder(employees::FindEmployee f) { finder_ = std::move(f); }

    // Boxes: "ev"; "fotorzs.<field>" for the employee; "havi.<field>" the correction record,
    // "sum.<field>" the yearly sum, "eves.<field>" the yearly record.
    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::BoxState state(const std::string& box) const override;
    int current_page() const override { return page_; }
    void page_changed(int page, platform::prompt::Ui&) override { page_ = page; }
    // "c_modos", "c_ok", "c_megs"; the record strip and "c_keres" outside a change.
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    bool editing() const { return editing_; }
    // The current employee's key as stored; empty when the firm has none.
    const std::string& employee() const { return key_; }
    // The yearly sum of a tax-item field as last read.
    Decimal sum(const std::string& field) const;
    // The correction record's key: the employee key, the year and "12".
    static std::string correction_key(const std::string& azon);

protected:
    bool start(platform::prompt::Ui& ui) override;
    void moved(platform::prompt::Ui& ui) override;

private:
    void read();
    void modify();
    void ok(platform::prompt::Ui& ui);
    void cancel();
    forms::Value employee_value(const std::string& field) const;

    employees::FirmEmployees list_;
    employees::FindEmployee finder_;
    std::string key_;
    std::map<std::string, Decimal, std::less<>> sums_;
    // The correction record, 0 or 1 row, held with the yearly record until "Ok" or "Mégsem".
    std::optional<forms::RowBuffer> correction_;
    std::optional<YearlyRecord> eves_;
    bool editing_ = false;
    int page_ = 0;
};

} // namespace dax::certificates
