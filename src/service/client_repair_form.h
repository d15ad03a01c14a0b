#pragma once
// The one-client repair `quvjav` ("Quvin javitás 2017"): fills the missing supplementary
// personal, occupation and monthly supplementary records of the year, of every firm, from the
// client's previous-year data directory, which is only read. It never changes a record that
// exists; an employee without last year's record is logged in "W" + workstation id + "MGJ".
#include <filesystem>
#include <string>

#include "platform/store/earlier_year.h"
#include "timedata/list_form.h"

namespace dax::service {

// The installation setting of the previous-year folder, and its value when unset.
inline constexpr const char* k_repair_folder_setting = "quvin_previous_year";
inline constexpr const char* k_repair_folder_default = "~/quvin/dax16w/";

std::string repair_log_table(std::string_view workstation);

// The repair over this year's store and last year's tables; one transaction. `today` dates the
// log rows. Returns the rows logged.
long repair_from_earlier_year(platform::store::Database& db, platform::store::EarlierYear& last,
                              std::string_view workstation, Date today, platform::prompt::Ui& ui);

class ClientRepairForm : public timedata::ListForm {
public:
    static constexpr const char* k_form = "quvjav";

    ClientRepairForm(const forms::AppContext& app, std::filesystem::path previous_year);

    forms::Form layout() const override;
    forms::Value value(const std::string&) const override { return std::string(); }
    bool edit(const std::string&, const forms::Value&, platform::prompt::Ui&) override {
        return false;
    }
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    long logged() const { return logged_; }

protected:
    bool start(platform::prompt::Ui& ui) override;

private:
    std::filesystem::path previous_year_;
    long logged_ = 0;
};

} // namespace dax::service
