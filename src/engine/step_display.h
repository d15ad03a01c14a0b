#pragma once
// The calculation's step display: a collector of up to 30 labelled amounts that a step fills
// while it computes, and the modal list `dsp` that shows them.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/decimal.h"
#include "engine/messages.h"
#include "forms/form.h"

namespace dax::engine {

inline constexpr int k_display_rows = 30;

// The list form: the caption, one row per pair up to the first blank label, each amount in the
// mask "999 999 999.99", and one "OK" button; the window box does not close it.
class Dsp : public forms::FormModel {
public:
    static constexpr const char* k_form = "dsp";
    Dsp(std::vector<std::pair<std::string, Decimal>> pairs, std::string caption);

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string&, const forms::Value&, platform::prompt::Ui&) override {
        return false;
    }
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    // The rows shown: label and amount as masked.
    const std::vector<std::pair<std::string, std::string>>& rows() const { return rows_; }
    std::string text() const; // the rows as lines, for the record of what was shown

private:
    std::string caption_;
    std::vector<std::pair<std::string, std::string>> rows_;
};

// Shows a dialog model through the caller's view; empty: the display is only recorded.
using RunDialog = std::function<void(forms::FormModel&, platform::prompt::Ui&)>;

// One step's collector: inactive when the firm's switch is off (nothing is collected).
class StepCollector {
public:
    StepCollector(bool active, std::string caption)
        : active_(active), caption_(std::move(caption)) {}
    // "***vége***" shows the list; any other label is stored while at most 30 were given.
    void add(const std::string& label, Decimal value, Messages& m, const RunDialog& run);
    const std::vector<std::pair<std::string, Decimal>>& pairs() const { return pairs_; }

private:
    bool active_;
    std::string caption_;
    int count_ = 0;
    std::vector<std::pair<std::string, Decimal>> pairs_;
};

} // namespace dax::engine
