#pragma once
// The summary of pay items and deductions `jarle` ("Járandóságok és levonások összesitője"): for
// one month of the working year every pay item, deduction, employee contribution and employer
// charge of the firm's pay records, casual workers' work periods and company taxes, summed by
// cost centre on fixed line codes, with the grand total over every cost centre ("össz."),
// written to `W<ws>JRL` and printed with the report `jarle`.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "forms/report_output.h"
#include "forms/working_form.h"
#include "platform/store/database.h"
#include "timedata/month_spinner.h"

namespace dax::accounting {

// The cost centre of the grand-total rows, blank-padded to the field, and their name.
inline const std::string k_total_khely = "össz.  ";
inline constexpr const char* k_total_megn = "Mindösszesen";

struct PayDeductionRequest {
    std::string workstation, cazon;
    std::string evho;                                 // the chosen month, "201705"
    Date today;                                       // the working date
    std::function<void(const std::string&)> progress; // the key or name being read; may be empty
};

// Builds `W<ws>JRL` anew (in one transaction) and returns its number of rows.
long build_pay_deduction_summary(platform::store::Database& db, const PayDeductionRequest& req);

class PayDeductionSummaryForm : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "jarle";

    explicit PayDeductionSummaryForm(const forms::AppContext& app);
    void set_report_host(std::unique_ptr<forms::LstHost> host) { host_ = std::move(host); }
    void set_reports_dir(std::filesystem::path dir) { reports_dir_ = std::move(dir); }

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    std::optional<forms::SpinBounds> spin_bounds(const std::string& box) const override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    // The information button: builds the summary and prints it; false when nothing was built.
    bool run(platform::prompt::Ui& ui);
    const timedata::MonthSpinner& month() const { return month_; }

protected:
    bool start(platform::prompt::Ui& ui) override;

private:
    timedata::MonthSpinner month_;
    std::string status_;
    std::unique_ptr<forms::LstHost> host_;
    std::filesystem::path reports_dir_ = platform::report::default_reports_dir();
};

} // namespace dax::accounting
