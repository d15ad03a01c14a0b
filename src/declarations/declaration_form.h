#pragma once
// The declaration forms: a range of the firm's employees, "Inform." builds one row per employee
// in the form's work table and prints it with the form's report. What sets one declaration
// apart from another is its kind: caption, work-table code, layout, report and who is passed
// over. The family-allowance declaration adds the dependants and the overflow sheet "Pótlap",
// the pension-fund declaration lists the fund members only, `ny29` prints once per opening and
// `berny` tells the years counted from the current employee's birth date.
#include <memory>
#include <string>
#include <vector>

#include "declarations/declaration_rows.h"
#include "employees/range_form.h"

namespace dax::declarations {

struct DeclarationKind {
    const char* form;
    const char* caption;
    const char* code; // the work table "W" + workstation id + code
    const char* report;
    Layout layout;
    Selection selection;
};

// The nine declarations of the menu and the seven older ones that only their names open.
const std::vector<DeclarationKind>& declaration_kinds();
// The kind of a form name; throws std::out_of_range for another name.
const DeclarationKind& declaration_kind(const std::string& form);

class DeclarationForm : public employees::RangeForm {
public:
    DeclarationForm(const forms::AppContext& app, const DeclarationKind& kind)
        : RangeForm(app), kind_(kind) {}
    forms::Form layout() const override;
    // The work table's name on this workstation.
    std::string work_table() const;

protected:
    void output(platform::prompt::Ui& ui) override;
    // The walk: one row per selected employee, written in one transaction. Returns the rows.
    virtual int fill(platform::prompt::Ui& ui);
    // `okfil` and `lst` with the form's report.
    void print(platform::prompt::Ui& ui, const std::string& code, const std::string& report);

    const DeclarationKind& kind_;
};

// `cskny`: the dependants on the main sheet and the overflow sheet behind "Pótlap".
class FamilyAllowanceForm : public DeclarationForm {
public:
    static constexpr const char* k_form = "cskny";
    explicit FamilyAllowanceForm(const forms::AppContext& app)
        : DeclarationForm(app, declaration_kind(k_form)) {}
    forms::Form layout() const override;
    forms::BoxState state(const std::string& name) const override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

protected:
    bool start(platform::prompt::Ui& ui) override;
    void output(platform::prompt::Ui& ui) override;
    int fill(platform::prompt::Ui& ui) override;

private:
    void crea1();
    bool overflow_shown_ = false;
};

// `mpany`: the fund members marked at the start, the list restricted to them.
class PensionFundForm : public DeclarationForm {
public:
    static constexpr const char* k_form = "mpany";
    explicit PensionFundForm(const forms::AppContext& app)
        : DeclarationForm(app, declaration_kind(k_form)) {}

protected:
    bool start(platform::prompt::Ui& ui) override;
};

// `ny29`: "Inform." serves once per opening; the dialog opens also over an empty table.
class Ny29Form : public DeclarationForm {
public:
    static constexpr const char* k_form = "ny29";
    explicit Ny29Form(const forms::AppContext& app)
        : DeclarationForm(app, declaration_kind(k_form)) {}

protected:
    void output(platform::prompt::Ui& ui) override;
};

// `berny`: "Command1" shows the years counted from the current employee's birth date.
class TaxCreditForm : public DeclarationForm {
public:
    static constexpr const char* k_form = "berny";
    explicit TaxCreditForm(const forms::AppContext& app)
        : DeclarationForm(app, declaration_kind(k_form)) {}
    forms::Form layout() const override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;
};

// The form of a declaration name, of its own class where it has one.
std::unique_ptr<DeclarationForm> make_declaration_form(const forms::AppContext& app,
                                                       const std::string& form);

} // namespace dax::declarations
