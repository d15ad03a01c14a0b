#pragma once
// The form `thki` ("Ki-belépő dolgozók"): the firm's employees who entered or left within a range
// of months of the working year, with their occupation code and the private pension fund of the
// period, in the work table `THK` printed with the report `thki`.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "forms/report_output.h"
#include "forms/working_form.h"
#include "platform/report/definition.h"

namespace dax::certificates {

// Builds `THK` under `name` (created anew, tag `dnev` on `nevind`) for the months `from` to `to`
// of `year`; `progress` gets "nnnnn/nnnnn" before each employee and "" at the end. Returns the
// rows written.
int build_entrants_leavers(platform::store::Database& db, const std::string& name,
                           const std::string& cazon, int year, int from, int to,
                           const std::function<void(const std::string&)>& progress);

class EntrantsLeaversForm : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "thki";
    explicit EntrantsLeaversForm(const forms::AppContext& app) : WorkingForm(app) {}
    void set_report_host(std::unique_ptr<forms::LstHost> host) { host_ = std::move(host); }
    void set_reports_dir(std::filesystem::path dir) { reports_dir_ = std::move(dir); }

    forms::Form layout() const override;
    // The spinners "ho1" and "ho2" and the progress label "inf1".
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::BoxState state(const std::string& name) const override;
    // "Inform.": builds `THK` and prints it.
    void press(const std::string& button, platform::prompt::Ui& ui) override;

protected:
    bool start(platform::prompt::Ui& ui) override;

private:
    void run(platform::prompt::Ui& ui);

    int from_ = 0, to_ = 0;
    std::string progress_;
    bool running_ = false;
    std::unique_ptr<forms::LstHost> host_;
    std::filesystem::path reports_dir_ = platform::report::default_reports_dir();
};

} // namespace dax::certificates
