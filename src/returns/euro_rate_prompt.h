#pragma once
// The prompt `kerarf` ("MNB deviza EURO árfolyam"): the central bank's EUR rate of the last day
// of the month before the return's, typed as a whole part and hundredths. It answers a text that
// callers read as a number: "310.05", or " " (no rate) when it was closed without "Kilép".
#include <string>

#include "forms/form.h"

namespace dax::returns {

class EuroRatePrompt : public forms::FormModel {
public:
    static constexpr const char* k_form = "kerarf";
    static constexpr const char* k_rate_page = "/arfolyam-lekerdezes";

    // `site`: the central bank's address without a trailing "/" (setting `mnb_rate_site`).
    explicit EuroRatePrompt(std::string site);
    // The central bank's address of data/install.ini ("https://www.mnb.hu" unless set).
    static std::string installed_site();

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    const std::string& result() const { return result_; }

private:
    std::string site_;
    int whole_ = 0;
    int hundredths_ = 0;
    std::string result_ = " ";
};

// The rate a caller reads from the prompt's answer: 0 for " " (no rate).
Decimal euro_rate(const std::string& answer);

} // namespace dax::returns
