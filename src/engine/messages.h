#pragma once
// What a calculation shows: every message and step display goes to the user interface (when the
// caller gives one) and into the calculation's list of what was shown, in order.
#include <string>
#include <vector>

#include "core/decimal.h"
#include "platform/prompt/ui.h"

namespace dax::engine {

struct Shown {
    std::string title, text;
    friend bool operator==(const Shown&, const Shown&) = default;
};

class Messages {
public:
    explicit Messages(platform::prompt::Ui* ui = nullptr) : ui_(ui) {}
    void show(const std::string& title, const std::string& text) {
        shown_.push_back({title, text});
        if (ui_) ui_->message(title, text);
    }
    // Records a display that was shown another way (a dialog of its own).
    void record(const std::string& title, const std::string& text) {
        shown_.push_back({title, text});
    }
    platform::prompt::Ui* ui() const { return ui_; }
    const std::vector<Shown>& shown() const { return shown_; }
    std::vector<Shown> take() { return std::move(shown_); }

private:
    platform::prompt::Ui* ui_;
    std::vector<Shown> shown_;
};

// A number as the step messages show it: no leading blanks, `places` decimals (-1: as it is).
std::string shown_number(Decimal n, int places = 0);

} // namespace dax::engine
