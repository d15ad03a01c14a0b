#pragma once
// The personal data sheet `tkar` ("Személyi adatlap"): one sheet per employee of a range of the
// chosen firm, from the work table "W" + workstation id + "SA", printed with the report
// definition `tkar`.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "employees/range_form.h"
#include "forms/report_output.h"
#include "forms/working_form.h"

namespace dax::employees {

// Creates the work table SA afresh.
void create_sa(platform::store::Database& env, std::string_view workstation);
// The program `tkar`: appends the sheet's row of employee `azon` of firm `cazon` to SA.
void tkar(platform::store::Database& env, std::string_view workstation, std::string_view cazon,
          std::string_view azon);

class PersonalSheetForm : public RangeForm {
public:
    static constexpr const char* k_form = "tkar";
    explicit PersonalSheetForm(const forms::AppContext& app);

    forms::Form layout() const override;
    forms::BoxState state(const std::string& box) const override;

    // The print button: builds SA for the range and prints it.
    void print(platform::prompt::Ui& ui);

protected:
    void output(platform::prompt::Ui& ui) override { print(ui); }

private:
    bool printing_ = false;
};

} // namespace dax::employees
