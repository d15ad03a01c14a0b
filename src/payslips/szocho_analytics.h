#pragma once
// The social contribution tax analytics `szocho` ("Analitika a szocho kedvezményekről"): per
// employee over a range of months, the tax base, the tax without allowances, each allowance
// and the tax payable, gathered per cost place or collection place, or one row per pay record
// in name order ("Dolgozó ABC"), in the work table "W" + workstation id + "F1B".
#include <string>

#include "payslips/analytics_frame.h"

namespace dax::payslips {

WorkRows szocho_rows(const std::string& name);

// One pay record (with its employee and its month's settings) added into its row: choice 1 by
// cost place, 2 by collection place, 3 a row of its own under its collection place.
void munka1(const PayRecord& p, const AnalyticsRun& run, int choice, WorkRows& rows);
// The pay-record fields that munka1 reads, and the records it needs.
WalkNeeds szocho_needs();

class SzochoAnalyticsForm : public GroupedAnalyticsForm {
public:
    static constexpr const char* k_form = "szocho";
    static constexpr const char* k_caption = "Analitika a szocho kedvezményekről";
    explicit SzochoAnalyticsForm(const forms::AppContext& app)
        : GroupedAnalyticsForm(app, "Dolgozó ABC") {}
    forms::Form layout() const override;

protected:
    std::string table_code() const override { return "F1B"; }
    WalkNeeds needs() const override { return szocho_needs(); }
    WorkRows rows(const std::string& name) const override { return szocho_rows(name); }
    void accumulate(const PayRecord& p, const AnalyticsRun& run, WorkRows& rows) override {
        munka1(p, run, grouping(), rows);
    }
    std::string report() const override { return grouping() == 3 ? "szocho2" : "szocho1"; }
    std::string report_order() const override { return grouping() == 3 ? "nevind" : "k_mez"; }
};

} // namespace dax::payslips
