#pragma once
// `adatlap` "Adatlap": one payroll preparation sheet per employee of a range: person number,
// name, TAJ number, tax id, entry and leaving dates and the leave entitled in the year.
#include "cards/list_form.h"

namespace dax::cards {

// The leave an employee is entitled to in `year` by the holiday account `szabi` (0 without a
// row of the year): basic leave and correction, less the two reductions, and the other kinds.
Decimal entitled_leave(platform::store::Cursor& szabi, std::string_view azon,
                       std::string_view year);

class DataSheetForm : public ListForm {
public:
    static constexpr const char* k_form = "adatlap";
    static constexpr const char* k_caption = "Adatlap";

    explicit DataSheetForm(const forms::AppContext& app);

protected:
    // One row of "LAP" per employee of the range, sorted by `rmez` of the chosen order.
    bool build(platform::prompt::Ui& ui) override;
    Output output() const override { return {"LAP", "rmez", "adatlap", year()}; }

private:
    std::string year() const;
};

} // namespace dax::cards
