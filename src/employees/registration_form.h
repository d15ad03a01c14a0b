#pragma once
// The form `nytv` ("Nyilvántartásba vétel"): a range of the firm's employees gets the firm's
// next registration numbers (each employee once, at the first printing) and its registration
// sheets, printed with the report definition `nytv` over the work table "W" + id + "NYT".
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "employees/range_form.h"
#include "forms/report_output.h"
#include "forms/working_form.h"

namespace dax::employees {

// The employee's registration number: the one stored in `tstb.nytv`, or, when it is 0, the
// firm's counter `ceg.nyszam` raised by one and stored in both in one transaction (the counter
// is raised in place, so two workstations never give the same number). 0 when the employee has
// no further-data row.
std::int64_t registration_number(platform::store::Database& db, std::string_view cazon,
                                 std::string_view azon);

// "napi 8 óra" from 36 weekly hours on, else "heti" followed by the hours in two characters.
std::string munkisz(int hetiido);

// Builds the work table of the sheets for the employees `recnos` (in that order), numbering
// those without a number; `by_name` chooses the sheets' order key. Returns the lines written.
long build_nytv(platform::store::Database& env, std::string_view workstation,
                std::string_view cazon, const std::vector<std::int64_t>& recnos, bool by_name,
                platform::prompt::Ui& ui);

class RegistrationForm : public RangeForm {
public:
    static constexpr const char* k_form = "nytv";
    explicit RegistrationForm(const forms::AppContext& app);

    forms::Form layout() const override;

    // "Inform.": builds and prints.
    void inform(platform::prompt::Ui& ui);

protected:
    void output(platform::prompt::Ui& ui) override { inform(ui); }
};

} // namespace dax::employees
