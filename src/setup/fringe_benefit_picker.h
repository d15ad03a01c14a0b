#pragma once
// Fringe-benefit groups of the pay items: the picker `kodkr1` ("Válassza azt a sort, ahová a béren
// kívüli juttatás tartozik!") of the favoured lines with their yearly caps, the marking of a pay
// item, and the flags that a marked item of group 1 gets in its parameter record.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/decimal.h"
#include "forms/form.h"
#include "platform/prompt/ui.h"
#include "platform/store/database.h"

namespace dax::setup {

// One favoured line (group 1): `tj_max` is its number.
struct FringeLine {
    int line;
    std::string_view text;
    long cap; // the yearly cap in forints
};
const std::array<FringeLine, 4>& fringe_lines();

// The flags the propagation sets and clears in the parameter record of a group-1 item.
const std::vector<std::string>& fringe_set_flags();
const std::vector<std::string>& fringe_cleared_flags();

// The modal picker: a click on a line closes it with "1" + the line number in two digits + the
// line's text ("103Széchenyi ..."); closing it otherwise leaves the answer empty.
class FringeBenefitPicker : public forms::FormModel {
public:
    static constexpr const char* k_form = "kodkr1";
    forms::Form layout() const override;
    forms::Value value(const std::string&) const override { return std::string(); }
    bool edit(const std::string&, const forms::Value&, platform::prompt::Ui&) override {
        return false;
    }
    void press(const std::string& button, platform::prompt::Ui& ui) override;
    const std::string& answer() const { return answer_; }

private:
    std::string answer_;
};

// What the pay item's `tj`, `tj_csop` and `tj_max` become.
struct FringeMark {
    bool tj = false;
    int tj_csop = 0;
    int tj_max = 0;
    friend bool operator==(const FringeMark&, const FringeMark&) = default;
};

// The marking when the box of pay item `kod` (`megn`) was ticked or cleared: a cleared box
// unmarks the item; a ticked one asks `pick` for a line (the picker's answer) and then whether
// it is right (yes/no titled "RENDBEN VAN?"). Anything but a chosen line confirmed with yes
// leaves the item unmarked, with both numbers 0.
FringeMark tj_mark(bool ticked, std::string_view kod, std::string_view megn,
                   const std::function<std::string(platform::prompt::Ui&)>& pick,
                   platform::prompt::Ui& ui);

// A pay item as the propagation reads it.
struct FringeItem {
    int kod = 0;
    bool tj = false;
    int tj_csop = 0;
};

// For each marked item of group 1, in the order given (code order), sets and clears the flags
// of its parameter record at once; other items, codes without a record and marked items of
// another group leave `matrix` as it is. Returns the codes whose records were written.
std::vector<int> tj_propagate(platform::store::Database& db, const std::vector<FringeItem>& items);

} // namespace dax::setup
