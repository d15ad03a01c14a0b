#pragma once
// The form `bervalt` ("Besorolási bér csoportos változtatása"): every employee of the chosen
// firm whose contract wage is exactly one amount gets another, with the date of the change;
// each change is logged in the run log "W" + id + "MGJ", printed with `mgj`.
#include <filesystem>
#include <memory>
#include <string>

#include "forms/report_output.h"
#include "forms/working_form.h"

namespace dax::employees {

class GroupWageChangeForm : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "bervalt";
    explicit GroupWageChangeForm(const forms::AppContext& app);
    void set_report_host(std::unique_ptr<forms::LstHost> host) { host_ = std::move(host); }
    void set_reports_dir(std::filesystem::path dir) { reports_dir_ = std::move(dir); }

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::BoxState state(const std::string& box) const override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    // "Ok": the checks, the questions, the change and its log. Returns the employees changed.
    int run(platform::prompt::Ui& ui);
    // "Inform.": prints the log.
    void inform(platform::prompt::Ui& ui);
    bool inform_shown() const { return ran_; }

protected:
    bool start(platform::prompt::Ui& ui) override;

private:
    Decimal from_, to_;
    Date datum_;
    bool ran_ = false;
    std::unique_ptr<forms::LstHost> host_;
    std::filesystem::path reports_dir_ = platform::report::default_reports_dir();
};

} // namespace dax::employees
