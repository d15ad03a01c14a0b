#pragma once
// The form `kerki` ("Kereseti kimutatás"): the earnings statement or the employment certificate
// of a range of employees over a period of months, printed with the report `kerki`; a single
// employee's statement is also exported into a document filled from the template `kerki`.
#include <optional>
#include <string>

#include "certificates/earnings_statement.h"
#include "employees/contract.h"
#include "employees/range_form.h"

namespace dax::certificates {

class EarningsStatementForm : public employees::RangeForm {
public:
    static constexpr const char* k_form = "kerki";
    explicit EarningsStatementForm(const forms::AppContext& app);
    // The installation's word processor and how programs are started (tests replace them).
    void set_word_processor(std::string default_program, employees::ProgramStarter start) {
        default_program_ = std::move(default_program);
        start_ = std::move(start);
    }

    forms::Form layout() const override;
    // Besides the range: the period "ev1", "ho1", "ev2", "ho2" and the kind "tipus" ("1", "2").
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    std::vector<forms::Choice> choices(const std::string& box) const override;
    // "Export" shows only after a run of one employee's statement.
    forms::BoxState state(const std::string& name) const override;
    // A click in the employee list hides "Export".
    void grid_select(const std::string& grid, int row, platform::prompt::Ui& ui) override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

protected:
    bool start(platform::prompt::Ui& ui) override;
    std::string range_message() const override { return "Hibás választás(dolgozó)."; }
    // "Inform.": builds `KER` and prints it.
    void output(platform::prompt::Ui& ui) override;

private:
    // The previous year's tables, opened once; false (after the message) when missing.
    bool open_previous(platform::prompt::Ui& ui);
    void export_document(platform::prompt::Ui& ui);
    void list_left_out(const std::vector<std::string>& lines, platform::prompt::Ui& ui);
    int working_year() const;

    StatementPeriod period_;
    StatementKind kind_ = StatementKind::Earnings;
    bool export_ready_ = false;
    std::optional<platform::store::EarlierYear> previous_;
    std::string default_program_;
    employees::ProgramStarter start_;
};

} // namespace dax::certificates
