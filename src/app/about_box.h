#pragma once
// The about box `nevjegy` ("Névjegy"): the program, its version, the distributing and the
// developing firm, and the machine name and current folder that support asks for.
#include <filesystem>
#include <string>

#include "forms/form.h"

namespace dax::app {

inline constexpr const char* k_version = "17.1231";

struct AboutBoxData {
    std::string machine;          // as the operating system gives it
    std::filesystem::path folder; // the current folder
    std::string distributor_email, distributor_phone, developer_email;
    std::string build_mark; // the build's date
};

class AboutBox : public forms::FormModel {
public:
    static constexpr const char* k_form = "nevjegy";
    explicit AboutBox(AboutBoxData data) : data_(std::move(data)) {}
    // The data of this machine and installation.
    static AboutBoxData current();

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string&, const forms::Value&, platform::prompt::Ui&) override {
        return false;
    }
    // "Ok" closes the box.
    void press(const std::string& button, platform::prompt::Ui& ui) override;

private:
    AboutBoxData data_;
};

} // namespace dax::app
