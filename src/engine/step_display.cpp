/*
 * Collects labelled amounts while a step computes and presents them as a read-only list.
 * StepCollector::add stores pairs until the closing label arrives, then builds a Dsp from them,
 * runs it if a view is available and records its text. Dsp masks the amounts once, in its
 * constructor, and serves layout, box values and text from those rows.
 */
#include "engine/step_display.h"

#include "core/text.h"
#include "platform/expr/expression.h"

namespace dax::engine {

namespace {

std::string masked(Decimal v) {
    platform::expr::MapScope s;
    s.set("v", v);
    // Static, so the mask expression is built on the first call and reused; v is supplied anew
    // through the scope.
    static const platform::expr::Expression k_mask("TRANSFORM(v, '999 999 999.99')");
    return k_mask.string(s);
}

} // namespace

Dsp::Dsp(std::vector<std::pair<std::string, Decimal>> pairs, std::string caption)
    : caption_(std::move(caption)) {
    // A blank label ends the list, and pairs after it are not shown.
    for (std::size_t i = 0; i < pairs.size() && i < k_display_rows; ++i) {
        if (text::trim_right(pairs[i].first).empty()) break;
        rows_.emplace_back(pairs[i].first, masked(pairs[i].second));
    }
}

forms::Form Dsp::layout() const {
    forms::Page p;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        // Box names count from 1 and must match those that value() compares.
        const std::string n = std::to_string(i + 1);
        p.add(forms::Label("label" + n, rows_[i].first));
        // The width of 14 is the length of the mask "999 999 999.99".
        p.add(forms::TextBox("value" + n, "", 14).readonly());
    }
    return forms::Form(k_form, caption_)
        .page(std::move(p))
        .with_buttons({forms::Button::own("ok", "OK")})
        .as_dialog()
        .not_frame_closable();
}

forms::Value Dsp::value(const std::string& box) const {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        if (box == "label" + n) return rows_[i].first;
        if (box == "value" + n) return rows_[i].second;
    }
    // A box that belongs to no row, such as the button, reads as empty text.
    return std::string();
}

void Dsp::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "ok")
        request_close();
    else
        forms::FormModel::press(button, ui);
}

std::string Dsp::text() const {
    std::string t;
    for (const auto& [label, value] : rows_)
        t += (t.empty() ? "" : "\n") + label + " " + value;
    return t;
}

void StepCollector::add(const std::string& label, Decimal value, Messages& m,
                        const RunDialog& run) {
    if (!active_) return;
    if (label == "***vége***") {
        Dsp dsp(pairs_, caption_);
        // The dialog needs both a runner and a user interface; the record below is made either
        // way.
        if (run && m.ui()) run(dsp, *m.ui());
        m.record(caption_, dsp.text());
        return;
    }
    if (++count_ <= k_display_rows) pairs_.emplace_back(label, value);
}

} // namespace dax::engine
