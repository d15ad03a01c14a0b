#pragma once
// The about box: the program, its version, the distributing and the developing firm, and the
// machine name and current folder that support asks for.
#include <filesystem>
#include <string>

#include "common/forms/form.h"

namespace dax::app {

inline constexpr const char* k_version = "17.1231";

struct NevjegyData {
    std::string machine;          // as the operating system gives it
    std::filesystem::path folder; // the current folder
    std::string distributor_email, distributor_phone, developer_email;
    std::string build_mark; // the build's date
};

class Nevjegy : public common::forms::FormModel {
public:
    explicit Nevjegy(NevjegyData data) : data_(std::move(data)) {}
    // The data of this machine and installation.
    static NevjegyData current();

    common::forms::Form layout() const override;
    common::forms::Value value(const std::string& box) const override;
    bool edit(const std::string&, const common::forms::Value&, platform::ui::Ui&) override {
        return false;
    }
    // "Ok" closes the box.
    void press(const std::string& button, platform::ui::Ui& ui) override;

private:
    NevjegyData data_;
};

} // namespace dax::app
