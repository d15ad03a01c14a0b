#pragma once
// The gross and net analytics `knemls` ("Analitika  a bruttó, nettó bérekről"): per employee of
// the ticked cost places, the month's contract wage, variable pay, gross pay, sick-leave pay and
// net amount, in the work table "W" + workstation id + "KNE" by cost place and name.
#include <string>
#include <string_view>

#include "payslips/monthly_list.h"
#include "payslips/monthly_list_form.h"

namespace dax::payslips {

struct GrossNetRun {
    std::string month_key;
    int pay_day = 0;
    const CodeTicks* places = nullptr; // the firm's `khelykod` codes as stored
    ListRange range;
};

std::string gross_net_table(std::string_view workstation);

// The net amount: gross and sick-leave pay less the advance tax and the employee's
// contributions (the separately taxed income's tax is not taken off).
Decimal gross_net_netto(const platform::store::Cursor& ber);

long build_gross_net(platform::store::Database& db, std::string_view workstation,
                     std::string_view cazon, std::string_view evho, const GrossNetRun& run,
                     platform::prompt::Ui& ui);

class GrossNetForm : public MonthlyListForm {
public:
    static constexpr const char* k_form = "knemls";
    static constexpr const char* k_places = "khely";
    enum Page { Codes = 0, Range = 1 };

    explicit GrossNetForm(const forms::AppContext& app);

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::BoxState state(const std::string& box) const override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    CodeTicks& places() { return places_; }

protected:
    void begin(platform::prompt::Ui& ui) override;

private:
    void run(platform::prompt::Ui& ui);

    CodeTicks places_;
    bool searching_ = false;
    bool running_ = false;
};

} // namespace dax::payslips
