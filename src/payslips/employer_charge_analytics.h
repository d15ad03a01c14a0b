#pragma once
// The employer-charge analytics: `fkgp2` ("Analitika a munkáltatói közterh.I.") per paying
// place, cost place and employee in the work table "W" + workstation id + "F2", and `fkgp3`
// ("Analitika a munkáltatói közterh.II ") per chosen code and employee in "W" + id + "F3",
// both over a range of months.
#include <string>
#include <string_view>

#include "payslips/analytics_frame.h"

namespace dax::payslips {

inline constexpr const char* k_employer_charges_caption = "Analitika a munkáltatói közterhekről";

WorkRows fkgp2_rows(const std::string& name);
WorkRows fkgp3_rows(const std::string& name);

// One pay record (with its employee, its own tax-item record, its month's settings and its
// month's absences) added into its row.
void fkgp2(const PayRecord& p, const AnalyticsRun& run, WorkRows& rows);
void fkgp3(const PayRecord& p, const AnalyticsRun& run, Grouping g, WorkRows& rows);
// The pay-record fields that fkgp2 and fkgp3 read, and the records they need.
WalkNeeds employer_charge_needs();

class EmployerChargesForm : public AnalyticsForm {
public:
    static constexpr const char* k_form = "fkgp2";
    explicit EmployerChargesForm(const forms::AppContext& app) : AnalyticsForm(app) {}
    forms::Form layout() const override;

protected:
    std::string table_code() const override { return "F2"; }
    WalkNeeds needs() const override { return employer_charge_needs(); }
    WorkRows rows(const std::string& name) const override { return fkgp2_rows(name); }
    void accumulate(const PayRecord& p, const AnalyticsRun& run, WorkRows& rows) override {
        fkgp2(p, run, rows);
    }
    std::string report() const override { return "fkgp2"; }
    std::string report_order() const override { return "fizh"; }
};

class EmployerChargesByCodeForm : public GroupedAnalyticsForm {
public:
    static constexpr const char* k_form = "fkgp3";
    explicit EmployerChargesByCodeForm(const forms::AppContext& app)
        : GroupedAnalyticsForm(app, "Fizetési helyre") {}
    forms::Form layout() const override;

protected:
    std::string table_code() const override { return "F3"; }
    WalkNeeds needs() const override { return employer_charge_needs(); }
    WorkRows rows(const std::string& name) const override { return fkgp3_rows(name); }
    void accumulate(const PayRecord& p, const AnalyticsRun& run, WorkRows& rows) override {
        fkgp3(p, run, static_cast<Grouping>(grouping()), rows);
    }
    std::string report() const override { return "fkgp3"; }
    std::string report_order() const override { return "k_mez"; }
};

} // namespace dax::payslips
