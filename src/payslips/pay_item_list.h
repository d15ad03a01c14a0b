#pragma once
// The pay-item list `berlis` ("Kifizetési jogcimek listája"): for one month of the firm every
// amount of the ticked pay items and fixed wage kinds, one row per pay record and item, in the
// work table "W" + workstation id + "BL" (rows marked "B"), printed by pay item, by collection
// place or by employee name.
#include <array>
#include <string>
#include <string_view>

#include "payslips/monthly_list.h"
#include "payslips/monthly_list_form.h"

namespace dax::payslips {

// The fixed wage kinds "E01" to "E07", each one wage field (or two) of the pay record.
struct WageKind {
    const char* kod;
    const char* megn;
    const char* first;
    const char* second; // nullptr: one field
};
const std::array<WageKind, 7>& wage_kinds();

struct PayItemListRun {
    std::string month_key;            // "201703"
    int pay_day = 0;                  // 0: every pay record
    const CodeTicks* items = nullptr; // `berkod` codes as stored (three characters)
    const CodeTicks* kinds = nullptr; // "E01" to "E07"
    ListRange range;
};

std::string pay_item_list_table(std::string_view workstation);

// Builds the list table anew in one transaction; returns the rows written.
long build_pay_item_list(platform::store::Database& db, std::string_view workstation,
                         std::string_view cazon, const PayItemListRun& run,
                         platform::prompt::Ui& ui);

class PayItemListForm : public MonthlyListForm {
public:
    static constexpr const char* k_form = "berlis";
    static constexpr const char* k_items = "berkod";
    static constexpr const char* k_kinds = "berek";
    enum Page { Items = 0, Kinds = 1, Range = 2 };

    explicit PayItemListForm(const forms::AppContext& app);

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    std::vector<forms::Choice> choices(const std::string& box) const override;
    forms::BoxState state(const std::string& box) const override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    CodeTicks& items() { return items_; }
    CodeTicks& kinds() { return kinds_; }
    // "Jogcim sorrendben", "Gyüjtőhely szerint", "Dolgozó ABC": 0, 1, 2.
    void set_output(int o) { output_ = o; }

protected:
    void begin(platform::prompt::Ui& ui) override;
    int range_page() const override { return Range; }

private:
    void run(platform::prompt::Ui& ui);
    void search(const std::string& typed, platform::prompt::Ui& ui);

    CodeTicks items_, kinds_;
    int output_ = 0;
    bool searching_ = false;
    bool running_ = false;
};

} // namespace dax::payslips
