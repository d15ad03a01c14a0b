#pragma once
// The pay-out list `kifjegy` ("Kifizetési jegyzék"): for one month and a range of the firm's
// paying places, every employee to be paid: the net pay and up to three pay items printed on the
// payslip with the unit "U", in the work table "W" + workstation id + "KIF" by paying place and
// name.
#include <string>
#include <string_view>

#include "payslips/monthly_list.h"
#include "payslips/monthly_list_form.h"

namespace dax::payslips {

std::string payout_table(std::string_view workstation);

// `from` and `to`: the paying places of the range, compared as text over the code's width.
long build_payout_list(platform::store::Database& db, std::string_view workstation,
                       std::string_view cazon, std::string_view month_key, const Date& today,
                       std::string_view from, std::string_view to, platform::prompt::Ui& ui);

class PayoutListForm : public MonthlyListForm {
public:
    static constexpr const char* k_form = "kifjegy";
    static constexpr const char* k_places = "fizhkod";

    explicit PayoutListForm(const forms::AppContext& app);

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    // A click on a paying place: into the first box when it is empty, else into the second when
    // that is empty, else both are cleared and it goes into the first.
    void grid_select(const std::string& grid, int row, platform::prompt::Ui& ui) override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    const std::string& from() const { return from_; }
    const std::string& to() const { return to_; }

protected:
    void begin(platform::prompt::Ui& ui) override;

private:
    void run(platform::prompt::Ui& ui);

    CodeTicks places_; // the grid of paying places; the range is taken by clicks, not ticks
    std::string from_, to_;
    bool running_ = false;
};

} // namespace dax::payslips
