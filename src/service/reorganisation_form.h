#pragma once
// The form `ind` ("Adatok újraszervezése"): a task button only chooses its task, OK runs it,
// and afterwards only the first status label and the exit are left. It works on every firm's
// data, so it needs no chosen firm but makes the working forms' rights check.
#include <string>

#include "forms/working_form.h"

namespace dax::service {

class ReorganisationForm : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "ind";

    // `source` and `target`: the firms of the employee move (either blank: the move changes
    // nothing).
    explicit ReorganisationForm(const forms::AppContext& app, std::string source = {},
                                std::string target = {});

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string&, const forms::Value&, platform::prompt::Ui&) override {
        return false; // what is typed into the work directory's box is not used
    }
    forms::BoxState state(const std::string& box) const override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    bool done() const { return done_; }

protected:
    bool start(platform::prompt::Ui& ui) override;

private:
    void run(platform::prompt::Ui& ui);
    void reorganise(platform::prompt::Ui& ui);
    void leavers(platform::prompt::Ui& ui);
    void move(platform::prompt::Ui& ui);

    std::string source_, target_;

    std::string chosen_; // the task button still shown; empty: none chosen yet
    bool done_ = false;  // the task has run (or was refused): only a label and the exit stay
    std::string work_dir_;
    std::string status1_, status2_;
};

} // namespace dax::service
