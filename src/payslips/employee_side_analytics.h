#pragma once
// The employee-side analytics `fkgp1` ("Analitika a dolgozói járandóságokról, közterhekről és
// egyéb levonásokról."): per chosen code and employee over a range of months, the pay, the
// taxes and contributions withheld, the deductions and the pay-out, in the work table "W" +
// workstation id + "F1".
#include <string>

#include "payslips/analytics_frame.h"

namespace dax::payslips {

WorkRows fkgp1_rows(const std::string& name);

// The row key `neviaz`: the first five characters of the name sort key and the employee key.
std::string neviaz(const PayRecord& p);

// The row of the pay record's group code and `neviaz`, made and filled when new (the layout
// that the employee-side and the hourly-cost tables share).
WorkRows::Row& code_employee_row(const PayRecord& p, const AnalyticsRun& run, Grouping g,
                                 WorkRows& rows);

// One pay record (with its employee and its own tax-item record) added into its row.
void fkgp1(const PayRecord& p, const AnalyticsRun& run, Grouping g, WorkRows& rows);
// The pay-record fields that fkgp1 reads, and the records it needs.
WalkNeeds employee_side_needs();

class EmployeeSideForm : public GroupedAnalyticsForm {
public:
    static constexpr const char* k_form = "fkgp1";
    static constexpr const char* k_caption =
        "Analitika a dolgozói járandóságokról, közterhekről és egyéb levonásokról.";
    explicit EmployeeSideForm(const forms::AppContext& app)
        : GroupedAnalyticsForm(app, "Fizetési helyre", true) {}
    forms::Form layout() const override;

protected:
    std::string table_code() const override { return "F1"; }
    WalkNeeds needs() const override { return employee_side_needs(); }
    WorkRows rows(const std::string& name) const override { return fkgp1_rows(name); }
    void accumulate(const PayRecord& p, const AnalyticsRun& run, WorkRows& rows) override {
        fkgp1(p, run, static_cast<Grouping>(grouping()), rows);
    }
    std::string report() const override { return output() == 0 ? "fkgp1" : "fkgp1a"; }
    std::string report_order() const override { return "k_mez"; }
};

} // namespace dax::payslips
