#pragma once
// The tool `modimk`: the map repair of the monthly return's field-code maps, started by hand.
// No return run calls it.
#include "forms/context.h"
#include "forms/form.h"

namespace dax::returns {

class FieldCodeRepairForm : public forms::FormModel {
public:
    static constexpr const char* k_form = "modimk";
    static constexpr const char* k_caption = "Mezőkód-táblázatok pótlása (1708)";

    explicit FieldCodeRepairForm(const forms::AppContext& ctx) : ctx_(ctx) {}

    forms::Form layout() const override;
    bool open(platform::prompt::Ui& ui) override;
    forms::Value value(const std::string&) const override { return std::string(); }
    bool edit(const std::string&, const forms::Value&, platform::prompt::Ui&) override {
        return false;
    }
    // "start" runs the repair and says how many rows it added.
    void press(const std::string& button, platform::prompt::Ui& ui) override;

private:
    const forms::AppContext& ctx_;
};

} // namespace dax::returns
