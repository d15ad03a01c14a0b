#pragma once
// `abc` "ABC lista": the employees of a range with their master data; one or two ticked columns
// are printed beside the name, more go to a spreadsheet only. Three buttons write the hour items,
// the gross pay and the shared TAJ numbers into the data directory.
#include "cards/abc_list.h"
#include "cards/list_form.h"

namespace dax::cards {

class AbcForm : public ListForm {
public:
    static constexpr const char* k_form = "abc";
    static constexpr const char* k_caption = "ABC lista";

    explicit AbcForm(const forms::AppContext& app);

    forms::Form layout() const override;
    forms::BoxState state(const std::string& box) const override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

protected:
    void begin(platform::prompt::Ui& ui) override;
    std::vector<forms::Button> own_buttons() const override;
    // The 30 columns, by number, their names as the items' names.
    void load_items(payslips::CodeTicks& items) override;
    bool build(platform::prompt::Ui& ui) override;
    Output output() const override { return {"ABC", "rmez1", "abc"}; }

private:
    AbcExport exports(platform::prompt::Ui& ui);
    bool sheet_only_ = false; // the last run had more than two columns: "Excelbe" shows
};

} // namespace dax::cards
