#pragma once
// The form `adoelny` ("Lista az adóelszámolás módja szerint"): the option of the employees wanted
// and the run that lists them by the previous year's settlement mode (`ADE`, report `adoelny`).
// No menu opens it; it is one of the tools reached by name.
#include <optional>

#include "cards/list_form.h"
#include "cards/tax_settlement_list.h"

namespace dax::cards {

class TaxSettlementForm : public ListForm {
public:
    static constexpr const char* k_form = "adoelny";
    static constexpr const char* k_caption = "Lista az adóelszámolás módja szerint";

    explicit TaxSettlementForm(const forms::AppContext& app);

    // The option group "opcio": "" while none is chosen (everybody), else "1" to "4".
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    std::vector<forms::Choice> choices(const std::string& box) const override;

protected:
    void begin(platform::prompt::Ui& ui) override;
    std::vector<forms::Box> own_boxes() const override;
    bool build(platform::prompt::Ui& ui) override;
    Output output() const override { return {"ADE", "rmez1", "adoelny"}; }

private:
    int option_ = 0;
    // Found at the first run that finds it, kept while the form is open.
    std::optional<PreviousYear> previous_;
};

} // namespace dax::cards
