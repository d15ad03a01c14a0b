#pragma once
// The automatic calculation `aut` ("Automatikus számfejtés"): every employee of the workstation's
// firm who has a pay record in the previous month gets the working month created from it (pay
// record, tax-item and settings records, carried pay items, deductions and a month-long
// absence), calculated by the engine and marked. Each employee is stored whole or not at all, in
// batches committed about every 100 ms. Under a
// service code the form also changes, in one step, the transfer reference of one deduction code
// or the amount of one pay item in the firm's month.
#include <functional>
#include <string>
#include <vector>

#include "core/date.h"
#include "core/decimal.h"
#include "forms/working_form.h"

namespace dax::platform::store {
class BatchedRun;
}
namespace dax::engine {
class FirmMonthContext;
}

namespace dax::payroll {

inline constexpr const char* k_aut_service_code_setting = "aut_service_code";
// The client firms with their own way of choosing whom to calculate (by tax number).
inline constexpr const char* k_item_source_firm = "73046159580";
inline constexpr const char* k_all_staff_firm = "59170428365";

// The paid public holidays of a month for an employee (`fizunn1`): the days from the month's
// first day (or the entry, when in the month) to its last (or the leaving, when in the month)
// listed in `unnep` ("%yymmdd" entries).
int fizunn1(Date first, Date last, Date belep, Date kilepdat, std::string_view unnep);

struct AutCounts {
    int calculated = 0; // stored and marked
    int stopped = 0;    // the engine stopped, or a write failed: the month as it was
    int skipped = 0;    // no employee record, left before the month, month already there (client)
};

class AutoCalculation : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "aut";
    using DialogRunner = std::function<void(forms::FormModel&, platform::prompt::Ui&)>;

    // `service_code`: the installation's code that uncovers the mass-update panel (empty: never).
    AutoCalculation(const forms::AppContext& app, std::string service_code);

    void set_dialog_runner(DialogRunner r) { run_dialog_ = std::move(r); }

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::BoxState state(const std::string& box) const override;
    std::vector<forms::Choice> choices(const std::string& box) const override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    bool panel_open() const { return panel_open_; }
    const AutCounts& counts() const { return counts_; }
    // The start button's run (after its two questions).
    void run(platform::prompt::Ui& ui);
    // The panel's "Ok".
    void mass_update(platform::prompt::Ui& ui);

private:
    struct PrevRow;
    std::vector<PrevRow> previous_rows(platform::prompt::Ui& ui);
    std::string firm_tax_number() const; // ceg.adoig, trimmed
    PrevRow client_row(const std::string& azon, const std::string& meldd);
    bool calculate(const PrevRow& row, platform::prompt::Ui& ui);
    void progress(platform::prompt::Ui& ui, const std::string& text, long done, long total);

    std::string service_code_;
    DialogRunner run_dialog_;
    std::string szuro_, jelszo_, levkod_, ujhiv_, berkod_;
    Decimal ujosszeg_;
    bool panel_open_ = false;
    std::string label_;
    std::string adoig_; // the firm's tax number, while a run runs
    AutCounts counts_;
    // Employees of the run begun, in all, and up to the last commit (what the progress shows).
    long done_ = 0, total_ = 0, settled_ = 0;
    // The run's batches and what its employees share, while it runs.
    platform::store::BatchedRun* batch_ = nullptr;
    engine::FirmMonthContext* context_ = nullptr;
};

} // namespace dax::payroll
