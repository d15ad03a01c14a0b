#pragma once
// `szamfell`: over the firms that the user may choose, the months of a range in which a firm
// has no pay record yet, by firm or by month; and, for every such firm, the number of pay
// records per month of the year, copied to a spreadsheet.
#include <set>

#include "cards/list_form.h"

namespace dax::cards {

class UnpaidFirmsForm : public ListForm {
public:
    static constexpr const char* k_form = "szamfell";
    static constexpr const char* k_caption =
        "Számfejtetlen cégek kimutatása, excelbe adatáadás a számfejtett személyek számáról havi "
        "bontásban";
    static constexpr const char* k_headcount_button =
        "Excelbe adatátadás a számfejtett személyek számáról";

    explicit UnpaidFirmsForm(const forms::AppContext& app);

    // The working month "evho" and the order "sorrend" ("1" by firm, "2" by month).
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    std::vector<forms::Choice> choices(const std::string& box) const override;
    forms::BoxState state(const std::string& box) const override;
    // "letszam" builds the headcount table and copies it.
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    bool by_month() const { return by_month_; }

protected:
    std::vector<forms::Box> own_boxes() const override;
    std::vector<forms::Button> own_buttons() const override;
    bool build(platform::prompt::Ui& ui) override;
    Output output() const override { return {"SZE", "mez1", "szamfell", tolig()}; }
    void after_build(platform::prompt::Ui& ui) override;

private:
    std::string tolig() const;
    // The firms the user may choose (codes as stored) and those of `ceg` left out ("code name").
    struct Firms {
        bool restricted = false;
        std::set<std::string> allowed;
        std::vector<std::string> left_out;
    };
    Firms firms() const;
    void headcount(platform::prompt::Ui& ui);

    bool by_month_ = false;
    std::vector<std::string> left_out_;
};

} // namespace dax::cards
