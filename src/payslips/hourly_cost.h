#pragma once
// The cost per worked hour `fkgp4` ("Kimutatás a dolgozói járandóságokról, levonásokról,
// közterhekről és 1 órai költség"): per chosen code and employee over a range of months, the
// worked hours and days, the pay, the withholdings, the deductions, the social contribution
// tax and vocational training contribution, the total cost and the cost of one worked hour, in
// the work table "W" + workstation id + "F4".
#include <string>

#include "payslips/analytics_frame.h"

namespace dax::payslips {

WorkRows fkgp4_rows(const std::string& name);

// One pay record (with its employee, its own tax-item record and its month's settings) added
// into its row; the row's total and hourly cost are made again from its sums.
void fkgp4(const PayRecord& p, const AnalyticsRun& run, Grouping g, WorkRows& rows);
// The pay-record fields that fkgp4 reads, and the records it needs.
WalkNeeds hourly_cost_needs();

class HourlyCostForm : public GroupedAnalyticsForm {
public:
    static constexpr const char* k_form = "fkgp4";
    static constexpr const char* k_caption =
        "Kimutatás a dolgozói járandóságokról, levonásokról, közterhekről és 1 órai költség";
    explicit HourlyCostForm(const forms::AppContext& app)
        : GroupedAnalyticsForm(app, "Fizetési helyre", true) {}
    forms::Form layout() const override;

protected:
    std::string table_code() const override { return "F4"; }
    WalkNeeds needs() const override { return hourly_cost_needs(); }
    WorkRows rows(const std::string& name) const override { return fkgp4_rows(name); }
    void accumulate(const PayRecord& p, const AnalyticsRun& run, WorkRows& rows) override {
        fkgp4(p, run, static_cast<Grouping>(grouping()), rows);
    }
    std::string report() const override { return output() == 0 ? "fkgp4" : "fkgp4a"; }
    std::string report_order() const override { return "k_mez"; }
};

} // namespace dax::payslips
