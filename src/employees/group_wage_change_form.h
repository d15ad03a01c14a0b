#pragma once
// The form `bervalt` ("Besorolási bér csoportos változtatása"): every employee of the chosen
// firm whose contract wage is exactly one amount gets another, with the date of the change;
// each change is logged in the run log "W" + id + "MGJ", printed with `mgj`.
#include <filesystem>
#include <memory>
#include <string>

#include "common/forms/working_form.h"
#include "common/lst.h"

namespace dax::employees {

class Bervalt : public common::forms::WorkingForm {
public:
    explicit Bervalt(const app::AppContext& app);
    void set_report_host(std::unique_ptr<common::LstHost> host) { host_ = std::move(host); }
    void set_reports_dir(std::filesystem::path dir) { reports_dir_ = std::move(dir); }

    common::forms::Form layout() const override;
    common::forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const common::forms::Value& v, platform::ui::Ui& ui) override;
    common::forms::BoxState state(const std::string& box) const override;
    void press(const std::string& button, platform::ui::Ui& ui) override;

    // "Ok": the checks, the questions, the change and its log. Returns the employees changed.
    int run(platform::ui::Ui& ui);
    // "Inform.": prints the log.
    void inform(platform::ui::Ui& ui);
    bool inform_shown() const { return ran_; }

protected:
    bool start(platform::ui::Ui& ui) override;

private:
    Decimal from_, to_;
    Date datum_;
    bool ran_ = false;
    std::unique_ptr<common::LstHost> host_;
    std::filesystem::path reports_dir_ = platform::report::default_reports_dir();
};

} // namespace dax::employees
