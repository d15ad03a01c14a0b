#pragma once
// The duplicate check `ellen` ("Az adatok ellenőrzése "): the month records of every employee of
// every firm (pay records, settings, tax-item records) that exist twice under one key are
// listed, the months whose pay record is doubled marked for recalculation, and, when asked, the
// doubles deleted keeping the first of each key. Records without a key and firms without code
// and name are deleted on the way. A repair for the administrator alone; every deletion of a
// check is one transaction.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "forms/context.h"
#include "forms/form.h"
#include "forms/report_output.h"
#include "platform/store/database.h"

namespace dax::payroll {

// One doubled month key of the list.
struct DoubledMonth {
    std::string azon; // the month key, 21 characters
    std::string tnev; // the employee's name
    std::string jel;  // "B": the pay record is doubled, the month must be calculated again
    std::string ido;  // the month's calculation date and time: "2017.03.31 10:15:00"
};

class DuplicateCheck : public forms::FormModel {
public:
    static constexpr const char* k_form = "ellen";
    explicit DuplicateCheck(const forms::AppContext& app);
    ~DuplicateCheck() override;

    void set_report_host(std::unique_ptr<forms::LstHost> host) { host_ = std::move(host); }
    void set_reports_dir(std::filesystem::path dir) { reports_dir_ = std::move(dir); }
    // The date written into the remarks (the machine's by default).
    void set_today(Date d) { today_ = d; }

    bool open(platform::prompt::Ui& ui) override;
    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::BoxState state(const std::string& box) const override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    // "Ok": false when the question was declined or the check failed.
    bool check(platform::prompt::Ui& ui);
    void print(platform::prompt::Ui& ui);
    const std::vector<DoubledMonth>& doubles() const { return doubles_; }
    std::string remarks_table() const;

private:
    void scan(const char* table, const std::string& azon, const std::string& tnev,
              std::vector<std::int64_t>& deletions);
    DoubledMonth& row_for(const std::string& month_key, const std::string& tnev);
    std::string calculation_time(const std::string& month_key);

    const forms::AppContext& app_;
    std::unique_ptr<platform::store::Database> env_;
    std::unique_ptr<forms::LstHost> host_;
    std::filesystem::path reports_dir_ = platform::report::default_reports_dir();
    Date today_;
    bool torol_ = false;   // "A program a dupla tételeket törölje"
    bool checked_ = false; // a check ran: the start button hides
    bool ujra_ = false;    // a pay record was doubled
    std::string label_;
    std::vector<DoubledMonth> doubles_;
};

} // namespace dax::payroll
