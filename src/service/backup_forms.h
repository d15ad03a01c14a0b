#pragma once
// The backup form `mentes` ("Adatok mentése") and the send form `kuldes` ("Tömöritett adatok
// küldése "): both work on the data directory as a whole, so neither needs a chosen firm, and
// both make the rights check of a working form, as they read every firm's data.
#include <filesystem>
#include <functional>
#include <string>

#include "forms/working_form.h"
#include "service/data_backup.h"

namespace dax::service {

class BackupForm : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "mentes";

    // `next_program`: the next year's program file, which the new-year opening needs.
    explicit BackupForm(const forms::AppContext& app, std::function<Date()> clock = Date::today,
                        std::filesystem::path next_program = {});

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string&, const forms::Value&, platform::prompt::Ui&) override {
        return false;
    }
    forms::BoxState state(const std::string& box) const override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

protected:
    bool start(platform::prompt::Ui& ui) override;

private:
    void open_year(platform::prompt::Ui& ui);

    bool year_opened_ = false; // the next year's folder holds its database: the button hides
    std::function<Date()> clock_;
    std::filesystem::path next_program_;
    std::string status_;
};

class SendForm : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "kuldes";

    // `to` is the developers' support address.
    SendForm(const forms::AppContext& app, std::string to,
             forms::MailSend send = platform::mail::send);

    forms::Form layout() const override;
    forms::Value value(const std::string&) const override { return std::string(); }
    bool edit(const std::string&, const forms::Value&, platform::prompt::Ui&) override {
        return false;
    }
    forms::BoxState state(const std::string& box) const override;
    // Page 1 shown, page 2 disabled: the sending is this program's own on every system.
    int current_page() const override { return 0; }
    bool page_enabled(int page) const override { return page == 0; }
    void press(const std::string& button, platform::prompt::Ui& ui) override;

private:
    bool script_present() const;

    std::string to_;
    forms::MailSend send_;
};

} // namespace dax::service
