#pragma once
// The monthly closing `berhez` ("Egyéb számfejtési feladatok - Havi számfejtés zárása"): for the
// working month, every firm that takes part in closing and has pay records in the month gets its
// last closed month (`ceg.ndat`) moved forward to it; the state of each firm is listed in the
// remarks table W<xw>MGJ, which "Inform." prints.
#include <filesystem>
#include <memory>
#include <string>

#include "app/firm_rights.h"
#include "forms/report_output.h"
#include "forms/working_form.h"

namespace dax::payroll {

// The list's text for a firm the user may not choose: listed, never closed.
inline constexpr const char* k_closing_no_right = " Nincs jogosultsága a céghez";

class MonthlyClosing : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "berhez";
    explicit MonthlyClosing(const forms::AppContext& app);

    void set_report_host(std::unique_ptr<forms::LstHost> host) { host_ = std::move(host); }
    void set_reports_dir(std::filesystem::path dir) { reports_dir_ = std::move(dir); }
    void set_firm_rights(app::FirmRightsSource r) { rights_ = std::move(r); }

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string&, const forms::Value&, platform::prompt::Ui&) override {
        return false;
    }
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    // "Zárás": false when the question was declined.
    bool close_month(platform::prompt::Ui& ui);
    void inform(platform::prompt::Ui& ui);
    std::string remarks_table() const;

protected:
    bool start(platform::prompt::Ui& ui) override;

private:
    std::unique_ptr<forms::LstHost> host_;
    std::filesystem::path reports_dir_ = platform::report::default_reports_dir();
    app::FirmRightsSource rights_ = app::jogc_rights;
    std::string label_;
};

} // namespace dax::payroll
