/*
 * Declares a form that holds the frame's parameters between edits and starts the build and the
 * export from press().
 */
#pragma once
// The working-time frame balance form `mrlis` ("Munkaidőkeret lista").
#include <string>

#include "timedata/frame_balance.h"
#include "timedata/list_form.h"

namespace dax::timedata {

class FrameBalanceForm : public ListForm {
public:
    static constexpr const char* k_form = "mrlis";

    explicit FrameBalanceForm(const forms::AppContext& app);

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::BoxState state(const std::string& box) const override;
    std::vector<forms::Choice> choices(const std::string& box) const override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    int month() const { return m_; }
    int frame() const { return n_; }

private:
    void run(platform::prompt::Ui& ui);

    // 0 means not yet filled in; frame_error() refuses to run with it.
    int m_ = 0, n_ = 0;
    FrameGrouping grouping_ = FrameGrouping::CostPlace;
    // True once a build has finished; state() shows the export button by it.
    bool ran_ = false;
};

} // namespace dax::timedata
